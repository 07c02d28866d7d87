#include "widgets/card_grid_tabs.h"

#include "widgets/card_grid.h"
#include "widgets/card_grid_focus.h"
#include "widgets/card_pool.h"

#include <algorithm>

namespace {

// Whether Tab already goes from `previous` to `stop`, as it does for cards
// made in their order: Qt's own test of that walks the window's focus chain.
// The other cards' controls count, though Tab passes them by for now.
bool nextStop(const QWidget *previous, const QWidget *stop)
{
    for (const QWidget *next = previous->nextInFocusChain(); next && next != previous; next = next->nextInFocusChain()) {
        if (next == stop)
            return true;
        if (CardGridFocus::takesTab(next) || (next->focusPolicy() & Qt::TabFocus))
            return false;
    }
    return false;
}

// The grid the grid stands in (on one of its cards), or nullptr.
CardGrid *outerGrid(const CardGrid &grid)
{
    for (QWidget *at = grid.parentWidget(); at; at = at->parentWidget()) {
        if (auto *outer = qobject_cast<CardGrid *>(at))
            return outer;
    }
    return nullptr;
}

} // namespace

CardGridTabs::CardGridTabs(CardGrid &grid, const CardPool &cards)
    : grid_(grid)
    , cards_(cards)
{
}

void CardGridTabs::reach(QWidget *reached)
{
    if (reached == card_)
        return;
    if (QWidget *was = card_) {
        for (QWidget *list : CardGridFocus::setReached(was, false))
            static_cast<CardGrid *>(list)->syncTabCard();
    }
    card_ = reached;
    if (!reached)
        return;
    const bool wasStop = reached->focusPolicy() & Qt::TabFocus;
    for (QWidget *list : CardGridFocus::setReached(reached, true))
        static_cast<CardGrid *>(list)->syncTabCard();
    // A card that is now its own stop takes its place in the chain.
    if (!wasStop && (reached->focusPolicy() & Qt::TabFocus))
        order({cards_.indexOf(reached)});
}

QList<QWidget *> CardGridTabs::sequence(qsizetype *cardsAt) const
{
    QList<QWidget *> sequence = CardGridFocus::blockStops(grid_.header());
    *cardsAt = sequence.size();
    if (card_) {
        for (QWidget *stop : chainStops(card_)) {
            if (CardGridFocus::tabLands(stop))
                sequence << stop;
        }
    }
    sequence += CardGridFocus::blockStops(grid_.footer());
    return sequence;
}

QWidget *CardGridTabs::target(QWidget *from, bool next) const
{
    qsizetype cardsAt = 0;
    const QList<QWidget *> stops = sequence(&cardsAt);
    qsizetype to = -1;
    if (from == &grid_) {
        // From the grid itself: into its current card, or back before it.
        to = next ? cardsAt : cardsAt - 1;
    } else {
        qsizetype at = -1;
        for (const QWidget *widget = from; widget && widget != &grid_ && at < 0; widget = widget->parentWidget())
            at = stops.indexOf(widget);
        // Not a stop Tab reaches here (a card going): Qt's own way.
        if (at < 0)
            return nullptr;
        to = next ? at + 1 : at - 1;
    }
    if (to >= 0 && to < stops.size())
        return stops.at(to);
    // Past the grid: a grid on a card goes on with the card's next control.
    if (CardGrid *outer = outerGrid(grid_)) {
        if (QWidget *target = outer->tabTarget(&grid_, next))
            return target;
    }
    return CardGridFocus::stopBeside(&grid_, next);
}

QList<QWidget *> CardGridTabs::chainStops(QWidget *card)
{
    QList<QWidget *> stops = CardGridFocus::stops(card);
    // A card standing as its own stop, while it is the one Tab reaches.
    if ((card->focusPolicy() & Qt::TabFocus) && !stops.contains(card))
        stops.prepend(card);
    return stops;
}

QWidget *CardGridTabs::headerLastStop() const
{
    QWidget *last = nullptr;
    if (QWidget *header = grid_.header()) {
        for (QWidget *stop : header->findChildren<QWidget *>()) {
            if ((stop->focusPolicy() & Qt::TabFocus) && stop->isVisibleTo(header))
                last = stop;
        }
    }
    return last;
}

void CardGridTabs::order(QList<int> fresh)
{
    // Tab goes from the header to the cards in their order, whatever order
    // they were made in. Each link walks the window's focus chain, so only
    // the new cards are put in place, each after the last stop before it.
    const QList<int> made = cards_.indices();
    if (stale_) {
        stale_ = false;
        fresh = made;
    }
    std::sort(fresh.begin(), fresh.end());
    QWidget *const first = headerLastStop();
    for (int index : std::as_const(fresh)) {
        QWidget *card = cards_.at(index);
        if (!card)
            continue;
        QWidget *previous = nullptr;
        for (auto it = std::lower_bound(made.cbegin(), made.cend(), index); it != made.cbegin() && !previous;) {
            --it;
            const QList<QWidget *> before = chainStops(cards_.at(*it));
            if (!before.isEmpty())
                previous = before.back();
        }
        if (!previous)
            previous = first ? first : static_cast<QWidget *>(&grid_);
        for (QWidget *stop : chainStops(card)) {
            if (previous && !nextStop(previous, stop))
                QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
    // The screen may yet put the grid elsewhere in its Tab order, which
    // leaves the cards made meanwhile where the grid stood.
    if (!checkDue_) {
        checkDue_ = true;
        QMetaObject::invokeMethod(&grid_, [this] { checkPlace(); }, Qt::QueuedConnection);
    }
}

void CardGridTabs::checkPlace()
{
    checkDue_ = false;
    const QList<int> made = cards_.indices();
    QWidget *const first = headerLastStop();
    for (int index : std::as_const(made)) {
        const QList<QWidget *> stops = chainStops(cards_.at(index));
        if (stops.isEmpty())
            continue;
        if (!nextStop(first ? first : static_cast<QWidget *>(&grid_), stops.front())) {
            stale_ = true;
            checkDue_ = true;
            order({});
            checkDue_ = false;
        }
        return;
    }
}
