#pragma once

// Small helpers of the hand-drawn views: tinted icons, faded colours and
// labels of plain text.

#include <QColor>
#include <QPixmap>
#include <QString>
#include <Qt>

class ElidedLabel;
class QFont;
class QLabel;
class QLayout;
class QListView;
class QWidget;

// The icon `size` logical pixels square in the colour, at the application's
// device pixel ratio.
QPixmap iconOf(const QString &name, int size, const QColor &color);
// The colour at the given opacity (0 to 1) of its own.
QColor faded(QColor color, qreal opacity);
// The colour `t` of the way from `from` to `to` (0 to 1), alpha included.
QColor mix(const QColor &from, const QColor &to, qreal t);
// The solid colour `top` gives where it is laid over the solid `base`.
QColor over(const QColor &base, const QColor &top);
// Style-sheet rules for a faint box of the hue on white, its fill and border
// the hue at those alphas (0 to 255). The border is laid solid: a style sheet
// draws a rounded border's edges and corners one by one, and a see-through
// colour would come out darker where they meet.
QString tintedBoxStyle(const QColor &hue, int fillAlpha, int borderAlpha, int radius);

// A label of plain text in the font and colour.
QLabel *plainLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr);
// The same word-wrapped, its lines from the top left.
QLabel *wrappedLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr);
// One line of plain text in the font and colour, cut with an ellipsis when
// short of room.
ElidedLabel *elidedLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr);
// A label that shows only the icon, `size` pixels square.
QLabel *iconLabel(const QString &name, int size, const QColor &color, QWidget *parent = nullptr);
// A rounded square of `size` in the fill with the icon of `iconSize` centred.
QWidget *iconTile(const QString &icon, int size, int iconSize, const QColor &fill, const QColor &color, qreal radius);
// A small tinted pill with a label.
QLabel *badgeLabel(const QString &text, const QFont &font, const QColor &textColor, const QColor &fill, int padX, int padY,
                   int radius);
// A filled circle of the diameter.
QWidget *roundDot(int diameter, const QColor &color);
void setTextColor(QLabel *label, const QColor &color);
// Sets the accessible name or description only when it changes: Qt tells a
// reader's bus of every one set, the same or not, and a card re-bound as a
// list scrolls sets many.
void setReaderName(QWidget *widget, const QString &name);
void setReaderDescription(QWidget *widget, const QString &description);
// The widget paints its own background in the colour.
void fillBackground(QWidget *widget, const QColor &color);
// The light grey page behind the cards.
void setPageBackground(QWidget *page);
// A line one pixel thick in the colour, across or upright.
QWidget *hairline(Qt::Orientation orientation, const QColor &color);
// Lays the widget and the widgets in it out at their sizes now, shown or
// not, so that a widget built only to be measured tells where its parts stand.
void layOutNow(QWidget *widget);
// Puts `now` in the place of `old`, in the layout and in the Tab order, and
// deletes `old` at once, so nothing of it is left to find.
void replaceWidget(QLayout *layout, QWidget *old, QWidget *now);

// A list of painted rows on white that opens a row on a click: no frame and
// no selection, the hover followed, scrolled by pixels, never sideways.
void setUpClickableRows(QListView *list);
