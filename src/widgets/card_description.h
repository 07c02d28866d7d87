#pragma once

#include <QString>

class QWidget;

// What a card tells a reader of itself, set at any time: on a card a grid
// holds, the place the grid gave it ("card 12 of 300") stays after it, so a
// card that changes its description in place (a state shown, a count) is
// not left without its place until it is re-bound.
namespace CardDescription {

void set(QWidget *card, const QString &description);

} // namespace CardDescription
