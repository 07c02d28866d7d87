#pragma once

#include <QStringList>

#include <functional>

class CardGrid;

class QWidget;

// What a reader and the eye find on a card: each named part shown, where it
// stands, what it says and its accessible name, sorted; a card re-bound to
// a record and one made for it read the same.
QStringList cardParts(QWidget *card);

// What a reader hears of every part shown in the card, in order: its accessible
// name, description and the state it tells (the "state" property).
QStringList cardReading(QWidget *card);

// How a long grid's cards stand after its view went to each of `steps`
// places through it, card by card, as `made` (each a grid of the same
// records, at the grid's size, opened at that place) made them: the parts,
// the reading and the pixels of each card in view, and whether any was a
// card it made before going there. Empty where they all agree.
struct ReboundCards
{
    QStringList differences;
    int compared = 0;
    int reused = 0;
};
ReboundCards compareRebound(CardGrid &grid, int steps, const std::function<CardGrid *()> &made);
