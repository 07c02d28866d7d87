#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class CardGrid;
class CardPool;

// Where Tab goes in a card grid: from the header through the controls of
// the one card Tab reaches to the footer, and on past the grid (a grid on
// a card goes on with that card's next control). It keeps the live cards'
// stops in the window's focus chain in the cards' order, whatever order
// they were made in.
class CardGridTabs
{
public:
    CardGridTabs(CardGrid &grid, const CardPool &cards);

    // The card whose controls Tab reaches, or nullptr.
    QWidget *card() const { return card_; }
    // Gives Tab to the controls of the card (or to none), and takes it from
    // those of the card it reached before.
    void reach(QWidget *card);
    // The card shows another record, or goes: Tab no longer reaches it.
    void forget(const QWidget *card)
    {
        if (card == card_)
            card_ = nullptr;
    }
    // The header changed: the next new cards put every card's stops in order.
    void setStale() { stale_ = true; }
    // What Tab goes through in the grid: the header's stops, then those of
    // the card Tab reaches (from `cardsAt`), then the footer's.
    QList<QWidget *> sequence(qsizetype *cardsAt) const;
    // Where Tab (or Shift+Tab) goes from the widget, or nullptr for Qt's own way.
    QWidget *target(QWidget *from, bool next) const;
    // Puts the stops of the fresh cards in the focus chain after the last
    // stop before them.
    void order(QList<int> fresh);
    // The card's stops in the order Tab takes them, the card itself first
    // while it stands as its own.
    static QList<QWidget *> chainStops(QWidget *card);

private:
    void checkPlace();
    QWidget *headerLastStop() const;

    CardGrid &grid_;
    const CardPool &cards_;
    QPointer<QWidget> card_;
    bool stale_ = true;
    // A look, once the event loop runs, at whether the cards still follow the grid in the Tab order.
    bool checkDue_ = false;
};
