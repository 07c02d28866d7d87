#pragma once

#include <QHash>
#include <QList>

#include <algorithm>
#include <functional>
#include <utility>

class QWidget;

// A grid's live cards by the index of the record each shows, and what
// becomes of them as records come and go and the view moves: which cards
// follow their records to new indices, which far card an entering record
// takes, and which go once more are live than the budget. It holds the
// cards; the grid makes, binds and lets them go.
class CardPool
{
public:
    using Cards = QHash<int, QWidget *>;
    // The kind of the record at the index (the model's kind role).
    using Kinds = std::function<int(int index)>;

    // More live cards than this (or than twice those near the view, if that
    // is more) and the farthest go; a list no longer keeps every card it made.
    static constexpr int liveBudget = 120;

    // A far card that goes to show the record at another index.
    struct Move
    {
        int from = -1;
        int to = -1;
        bool operator==(const Move &other) const = default;
    };

    QWidget *at(int index) const { return cards_.value(index); }
    bool contains(int index) const { return cards_.contains(index); }
    int size() const { return int(cards_.size()); }
    // The index of the card, or -1.
    int indexOf(const QWidget *card) const;
    // The indices of the live cards, in order.
    QList<int> indices() const;
    Cards::const_iterator begin() const { return cards_.cbegin(); }
    Cards::const_iterator end() const { return cards_.cend(); }

    void insert(int index, QWidget *card) { cards_.insert(index, card); }
    QWidget *take(int index) { return cards_.take(index); }
    // The card at `from` now shows the record at `to`.
    void move(int from, int to);
    Cards takeAll() { return std::exchange(cards_, {}); }
    // The cards at `count` and past it.
    QList<QWidget *> takeFrom(int count);

    // `added` records came in at `first`: the cards there and after follow theirs.
    void insertRows(int first, int added);
    // The records first..last went: returns their cards, and the cards after
    // them follow their records.
    QList<QWidget *> removeRows(int first, int last);

    // The live cards outside [from, to), the farthest first.
    QList<int> farFirst(int from, int to) const;
    // Which far card (outside [from, to)) each entering index takes, in the
    // order they enter: the farthest of its kind, else the farthest left,
    // while there are any. The cards either side of `spared` stay where they
    // are, as does the one at `kept`, and with no kinds any card serves.
    QList<Move> recycle(const QList<int> &entering, int from, int to, int spared, const Kinds &kindOf, int kept = -1) const;
    // The far cards to let go, farthest first, for no more than the budget
    // to stay live with [from, to) near the view; a card `held` stays.
    QList<int> overBudget(int from, int to, const std::function<bool(const QWidget *card)> &held) const;
    // How many cards, live and spare, may stay with [from, to) near the view.
    static int budget(int from, int to) { return std::max(liveBudget, 2 * (to - from)); }

    // Spares: cards of records that went, kept to show records that come
    // near the view rather than bound again while no one sees them.
    // The card at the index becomes a spare.
    void spare(int index);
    int spareCount() const { return int(spares_.size()); }
    // The spare that showed the index, or with `any` the first one; nullptr when none.
    QWidget *takeSpare(int index, bool any);
    QList<QWidget *> spares() const;
    QList<QWidget *> takeSpares();
    // The spares past `kept` of them, the earliest made spare first.
    QList<QWidget *> takeSparesPast(int kept);

private:
    struct Spare
    {
        int index = -1;
        QWidget *card = nullptr;
    };

    Cards cards_;
    QList<Spare> spares_;
};
