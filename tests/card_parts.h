#pragma once

#include <QStringList>

class QWidget;

// What a reader and the eye find on a card: each named part shown, where it
// stands, what it says and its accessible name, sorted; a card re-bound to
// a record and one made for it read the same.
QStringList cardParts(QWidget *card);

// What a reader hears of every part shown in the card, in order: its accessible
// name, description and the state it tells (the "state" property).
QStringList cardReading(QWidget *card);
