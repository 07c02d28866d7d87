/*
 * Re-keys a hash of cards as records shift, and picks by index arithmetic which cards to reuse or
 * drop. No widget is made or deleted here: cards leaving the hash are handed back or become
 * spares. recycle() and overBudget() return plans and change nothing until the moves or removals
 * are made through calls such as move() and take(). Both rank candidates with farFirst(), so the
 * cards farthest from the view are considered first.
 */
#include "widgets/card_pool.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

int CardPool::indexOf(const QWidget *card) const
{
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) {
        if (it.value() == card)
            return it.key();
    }
    return -1;
}

QList<int> CardPool::indices() const
{
    QList<int> made = cards_.keys();
    std::sort(made.begin(), made.end());
    return made;
}

void CardPool::move(int from, int to)
{
    // The index `from` must be live and `to` free: a card already at `to` would leave the pool
    // without being returned.
    cards_.insert(to, cards_.take(from));
}

QList<QWidget *> CardPool::takeFrom(int count)
{
    QList<QWidget *> gone;
    for (auto it = cards_.begin(); it != cards_.end();) {
        if (it.key() >= count) {
            gone << it.value();
            it = cards_.erase(it);
        } else {
            ++it;
        }
    }
    return gone;
}

void CardPool::insertRows(int first, int added)
{
    // Built apart, since shifting keys in place could overwrite a neighbour: with one row added at
    // 3, card 3 would land on card 4 before that had moved.
    Cards moved;
    moved.reserve(cards_.size());
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it)
        moved.insert(it.key() >= first ? it.key() + added : it.key(), it.value());
    cards_ = std::move(moved);
}

QList<QWidget *> CardPool::removeRows(int first, int last)
{
    // Both ends are included: removing 2..4 takes three rows, so the card at 5 moves to 2.
    const int removed = last - first + 1;
    QList<QWidget *> gone;
    Cards kept;
    kept.reserve(cards_.size());
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) {
        if (it.key() < first)
            kept.insert(it.key(), it.value());
        else if (it.key() > last)
            kept.insert(it.key() - removed, it.value());
        else
            gone << it.value();
    }
    cards_ = std::move(kept);
    return gone;
}

QList<int> CardPool::farFirst(int from, int to) const
{
    QList<int> far;
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) {
        if (it.key() < from || it.key() >= to)
            far.push_back(it.key());
    }
    // For the range [10, 20), index 7 is 3 away and index 25 is 5 away, so 25 comes first.
    const auto distance = [from, to](int index) { return index < from ? from - index : index - to; };
    std::sort(far.begin(), far.end(), [&](int a, int b) { return distance(a) > distance(b); });
    return far;
}

QList<CardPool::Move> CardPool::recycle(const QList<int> &entering, int from, int to, int spared, const Kinds &kindOf,
                                        int kept) const
{
    if (entering.isEmpty())
        return {};
    // The focus stays where it is, on a card far away or not, and Tab and
    // Shift+Tab from there find the cards either side of it.
    QList<int> far = farFirst(from, to);
    // The spared card stays too: 40 keeps 39, 40 and 41.
    if (spared >= 0)
        far.removeIf([spared](int index) { return std::abs(index - spared) <= 1; });
    if (kept >= 0)
        far.removeAll(kept);
    std::vector<int> farKinds;
    if (kindOf) {
        farKinds.reserve(std::size_t(far.size()));
        for (int index : std::as_const(far))
            farKinds.push_back(kindOf(index));
    }
    // Cards are marked rather than removed, so `far` and `farKinds` keep matching positions.
    std::vector<bool> taken(std::size_t(far.size()), false);
    QList<Move> moves;
    for (qsizetype used = 0; used < entering.size() && used < far.size(); ++used) {
        const int index = entering.at(used);
        qsizetype pick = -1;
        if (kindOf) {
            const int kind = kindOf(index);
            for (qsizetype i = 0; i < far.size() && pick < 0; ++i) {
                if (!taken[std::size_t(i)] && farKinds[std::size_t(i)] == kind)
                    pick = i;
            }
        }
        // No card of the same kind is left. Each round takes one card and the loop stops at
        // far.size(), so one is still free and `pick` is valid below.
        for (qsizetype i = 0; i < far.size() && pick < 0; ++i) {
            if (!taken[std::size_t(i)])
                pick = i;
        }
        taken[std::size_t(pick)] = true;
        moves << Move{far.at(pick), index};
    }
    return moves;
}

QList<int> CardPool::overBudget(int from, int to, const std::function<bool(const QWidget *card)> &held) const
{
    const int budget = CardPool::budget(from, to);
    if (size() <= budget)
        return {};
    QList<int> drop;
    const int excess = size() - budget;
    for (int index : farFirst(from, to)) {
        if (drop.size() >= excess)
            break;
        // Held cards are passed over without counting, so the result may fall short of the excess
        // and leave the pool above its budget.
        if (!held(cards_.value(index)))
            drop << index;
    }
    return drop;
}

void CardPool::spare(int index)
{
    if (QWidget *card = cards_.take(index))
        spares_.append(Spare{index, card});
}

QWidget *CardPool::takeSpare(int index, bool any)
{
    for (qsizetype i = 0; i < spares_.size(); ++i) {
        if (any || spares_.at(i).index == index)
            return spares_.takeAt(i).card;
    }
    return nullptr;
}

QList<QWidget *> CardPool::spares() const
{
    QList<QWidget *> cards;
    cards.reserve(spares_.size());
    for (const Spare &spare : spares_)
        cards << spare.card;
    return cards;
}

QList<QWidget *> CardPool::takeSpares()
{
    return takeSparesPast(0);
}

QList<QWidget *> CardPool::takeSparesPast(int kept)
{
    QList<QWidget *> gone;
    // Spares are appended as they are made, so the front one is the earliest; a negative `kept`
    // counts as zero.
    while (spares_.size() > std::max(0, kept))
        gone << spares_.takeFirst().card;
    return gone;
}
