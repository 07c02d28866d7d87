#pragma once

#include <QList>
#include <QString>

class QWidget;

// How a CardGrid stands as one Tab stop (docs/architecture.md, "A long list
// and the keyboard"): only its current card's controls take Tab; those of
// the other cards keep a click's focus, so whatever walks the window's focus
// chain passes them by, and the arrow keys move the current card.
namespace CardGridFocus {

// The controls of the card Tab may stop at, in the order they were made:
// the card itself when it takes Tab, then its controls. A list inside the
// card (another grid) is one stop, its own cards its own.
QList<QWidget *> stops(QWidget *card);
// Whether the control is one, as it was before setReached took Tab from it.
bool takesTab(const QWidget *control);
// Whether Tab may land on the control now: it takes Tab, it shows, it is enabled.
bool tabLands(const QWidget *control);
// Gives Tab to the card's stops, or takes it from them; a click still focuses
// them. A card with no control of its own is its own stop while reached.
// Returns the lists inside the card, whose own cards follow.
QList<QWidget *> setReached(QWidget *card, bool reached);
// The stops of the header or the footer in the order Tab takes them.
QList<QWidget *> blockStops(QWidget *block);
// The first stop Tab lands on after (or before) the widget and everything in it.
QWidget *stopBeside(QWidget *widget, bool next);
// Whether the control keeps the arrow keys for itself (a text, a list, a
// drop-down), so they do not move the grid's current card.
bool keepsArrows(const QWidget *control);
// "card 12 of 300", after what the card tells of itself.
void describe(QWidget *card, int index, int count);
QString positionText(int index, int count);

} // namespace CardGridFocus
