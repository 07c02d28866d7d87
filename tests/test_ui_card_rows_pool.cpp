// Where a card grid's rows stand, and which of its live cards follow their
// records, go to entering records or go, asked of the pieces themselves.

#include "widgets/card_pool.h"
#include "widgets/card_rows.h"

#include <QTest>
#include <QWidget>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Rows of two columns at 210 pixels, 10 apart, cards 100 wide; row r is as
// tall as `heights[r]`.
CardRows twoColumns(const QList<int> &heights, QList<QList<int>> *asked = nullptr)
{
    // Two cards of 100 and a gap of 10 just fit 210 pixels. The heights are copied into the
    // function, while `asked` is only pointed to and must outlive the rows. Row r starts at card 2
    // * r, hence first / 2.
    return CardRows([](int width) { return width >= 210 ? 2 : 1; }, 10, [heights, asked](int first, int last, int cardWidth) {
        if (asked)
            *asked << QList<int>{first, last, cardWidth};
        return heights.value(first / 2, 0);
    });
}

// A pool with a card at each index, the widgets owned by `owner`.
CardPool poolOf(const QList<int> &indices, QWidget &owner)
{
    // The cards go in in the order given, which need not be sorted. The owner deletes the widgets,
    // so it has to be declared before the pool and outlive its use.
    CardPool pool;
    for (int index : indices)
        pool.insert(index, new QWidget(&owner));
    return pool;
}

} // namespace

class TestCardRowsPool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A gap belongs to the row above it, a place below the last row counts as the last row, and -1
    // means above the first row or no rows at all.
    void rowAt_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("y");
        QTest::addColumn<int>("row");
        // Rows of 100, 50 and 30 stand at 0, 110 and 170.
        QTest::newRow("above the first") << 5 << qint64(-1) << -1;
        QTest::newRow("first's top") << 5 << qint64(0) << 0;
        QTest::newRow("first's last pixel") << 5 << qint64(99) << 0;
        QTest::newRow("gap below the first") << 5 << qint64(100) << 0;
        // The second row starts at 100 + 10 = 110, so 109 is the last pixel that still gives row
        // 0.
        QTest::newRow("gap's last pixel") << 5 << qint64(109) << 0;
        QTest::newRow("second's top") << 5 << qint64(110) << 1;
        QTest::newRow("last's top") << 5 << qint64(170) << 2;
        QTest::newRow("last's last pixel") << 5 << qint64(199) << 2;
        // Far below the total height of 200 the answer stays at the last row, not one past it.
        QTest::newRow("below the last") << 5 << qint64(5000) << 2;
        QTest::newRow("no rows") << 0 << qint64(0) << -1;
    }
    void rowAt()
    {
        QFETCH(int, count);
        QFETCH(qint64, y);
        QFETCH(int, row);
        CardRows rows = twoColumns({100, 50, 30});
        rows.setCount(count);
        // The count is set before the fit, which lays the rows out for a width. Five cards in two
        // columns make three rows.
        rows.fit(210);
        QCOMPARE(rows.rowAt(y), row);
    }

    // The second column starts at 100 + 10 = 110. Each card has the height of its row.
    void slot_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qint64>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("height");
        QTest::newRow("first") << 0 << qint64(0) << 0 << 100;
        QTest::newRow("second column") << 1 << qint64(0) << 110 << 100;
        QTest::newRow("second row") << 2 << qint64(110) << 0 << 50;
        QTest::newRow("second row, second column") << 3 << qint64(110) << 110 << 50;
        // A card without a neighbour keeps the width of one column, 100, and does not spread over
        // the row.
        QTest::newRow("alone in the last row") << 4 << qint64(170) << 0 << 30;
    }
    void slot()
    {
        QFETCH(int, index);
        QFETCH(qint64, top);
        QFETCH(int, left);
        QFETCH(int, height);
        CardRows rows = twoColumns({100, 50, 30});
        rows.setCount(5);
        rows.fit(210);
        QCOMPARE(rows.columns(), 2);
        // 100 + 10 + 50 + 10 + 30 = 200: gaps stand between rows, with none after the last.
        QCOMPARE(rows.total(), qint64(200));
        const CardRows::Slot slot = rows.slot(index);
        QCOMPARE(slot.top, top);
        QCOMPARE(slot.left, left);
        QCOMPARE(slot.width, 100);
        QCOMPARE(slot.height, height);
    }

    // The span is of card indices, with `to` one past the last, and takes in one row beyond those
    // touched on either side. For 0 to 50 only row 0 is touched, row 1 is added, and cards 0 to 3
    // give the span 0 to 4.
    void near_data()
    {
        QTest::addColumn<qint64>("top");
        QTest::addColumn<qint64>("bottom");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Rows of 100, 50 and 30 stand at 0, 110 and 170; the last holds one card.
        QTest::newRow("first row only") << qint64(0) << qint64(50) << 0 << 4;
        QTest::newRow("in the first gap") << qint64(100) << qint64(105) << 0 << 4;
        // Row 1 is touched and rows 0 and 2 are added. The last row holds one card, so the span
        // ends at the count, 5, and not at 6.
        QTest::newRow("second row") << qint64(120) << qint64(160) << 0 << 5;
        QTest::newRow("last row") << qint64(180) << qint64(190) << 2 << 5;
        // Nothing is touched, yet the nearest row is still given: row 0 alone above the list, and
        // the last two rows below it.
        QTest::newRow("above all") << qint64(-500) << qint64(-400) << 0 << 2;
        QTest::newRow("below all") << qint64(900) << qint64(1000) << 2 << 5;
    }
    void near()
    {
        QFETCH(qint64, top);
        QFETCH(qint64, bottom);
        QFETCH(int, from);
        QFETCH(int, to);
        CardRows rows = twoColumns({100, 50, 30});
        rows.setCount(5);
        rows.fit(210);
        const CardRows::Span span = rows.near(top, bottom);
        QCOMPARE(span.from, from);
        QCOMPARE(span.to, to);
    }

    // Heights are asked once per row and kept until the width, the count or an invalidation makes
    // them stale. The running size of `asked` shows each new round.
    void asksHeightsOncePerWidth()
    {
        QList<QList<int>> asked;
        CardRows rows = twoColumns({100, 50, 30}, &asked);
        rows.setCount(5);
        rows.fit(210);
        // Both indices are inclusive, so the last row, with its one card, is asked as 4 to 4.
        QCOMPARE(asked, (QList<QList<int>>{{0, 1, 100}, {2, 3, 100}, {4, 4, 100}}));
        // The same width again adds no calls.
        rows.fit(210);
        QCOMPARE(asked.size(), 3);
        // One column at a narrower width: a row per card.
        rows.fit(150);
        // Five rows of one card add five calls to the three made before, 8 in all.
        QCOMPARE(rows.rowCount(), 5);
        QCOMPARE(asked.size(), 8);
        // The width stays at 150, so without this the next fit would ask nothing. After it the
        // five rows are asked again, making 13.
        rows.invalidate();
        rows.fit(150);
        QCOMPARE(asked.size(), 13);
        // A new count makes the heights stale too, even for the two rows that stay: 13 + 2 = 15.
        rows.setCount(2);
        rows.fit(150);
        QCOMPARE(asked.size(), 15);
        QCOMPARE(rows.rowCount(), 2);
    }

    // Cards at or after `first` move down by `added`, those before it stay. Inserting 3 at 5 turns
    // 2, 5, 9 into 2, 8, 12: the card at 5 moves, as the new records take its place.
    void shiftsOnInsert_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("added");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("before all") << 0 << 2 << QList<int>{4, 7, 11};
        QTest::newRow("at a card") << 5 << 3 << QList<int>{2, 8, 12};
        QTest::newRow("between cards") << 6 << 1 << QList<int>{2, 5, 10};
        QTest::newRow("after all") << 10 << 4 << QList<int>{2, 5, 9};
    }
    void shiftsOnInsert()
    {
        QFETCH(int, first);
        QFETCH(int, added);
        QFETCH(QList<int>, after);
        QWidget owner;
        CardPool pool = poolOf({2, 5, 9}, owner);
        // Held by pointer, since the card's index is about to change.
        QWidget *atFive = pool.at(5);
        pool.insertRows(first, added);
        QCOMPARE(pool.indices(), after);
        // The card follows its record.
        QCOMPARE(pool.at(after.at(1)), atFive);
    }

    // `last` is itself removed. Taking out 5 and 6 returns those two cards and moves the one at 9
    // up by two, to 7.
    void shiftsOnRemove_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QList<int>>("gone");
        QTest::newRow("two cards") << 5 << 6 << QList<int>{2, 7} << QList<int>{5, 6};
        // Rows without a card still count: nothing is returned, but 5, 6 and 9 each move up by
        // two.
        QTest::newRow("no card") << 3 << 4 << QList<int>{2, 3, 4, 7} << QList<int>{};
        QTest::newRow("the first") << 0 << 2 << QList<int>{2, 3, 6} << QList<int>{2};
        QTest::newRow("past all") << 10 << 12 << QList<int>{2, 5, 6, 9} << QList<int>{};
        // No card is left, so the closing check asks for index -1 and expects null.
        QTest::newRow("all") << 0 << 9 << QList<int>{} << QList<int>{2, 5, 6, 9};
    }
    void shiftsOnRemove()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QList<int>, after);
        QFETCH(QList<int>, gone);
        QWidget owner;
        CardPool pool = poolOf({2, 5, 6, 9}, owner);
        // The copy holds the same widgets under their old indices, so it can still tell which card
        // stood where after the removal.
        const CardPool before = pool;
        QList<QWidget *> expected;
        for (int index : gone)
            expected << before.at(index);
        QList<QWidget *> went = pool.removeRows(first, last);
        // Both lists are sorted by pointer, so the order in which the removed cards come back is
        // left open.
        std::sort(went.begin(), went.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(pool.indices(), after);
        QCOMPARE(went, expected);
        // The card after the removed ones follows its record.
        QCOMPARE(pool.at(after.isEmpty() ? -1 : after.last()), after.isEmpty() ? nullptr : before.at(9));
    }

    // Far cards are those outside `from` up to but not including `to`, given with the farthest
    // first, whatever order they were put in.
    void farFirst_data()
    {
        QTest::addColumn<QList<int>>("live");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("far");
        QTest::newRow("above") << QList<int>{3, 1, 2, 10, 11} << 10 << 12 << QList<int>{1, 2, 3};
        QTest::newRow("below") << QList<int>{0, 1, 4, 9, 6} << 0 << 2 << QList<int>{9, 6, 4};
        // Card 20 is much farther from the range 5 to 7 than card 0, so distance counts and not
        // the side.
        QTest::newRow("either side") << QList<int>{0, 5, 6, 20} << 5 << 7 << QList<int>{20, 0};
        QTest::newRow("none far") << QList<int>{5, 6} << 5 << 7 << QList<int>{};
    }
    void farFirst()
    {
        QFETCH(QList<int>, live);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, far);
        QWidget owner;
        QCOMPARE(poolOf(live, owner).farFirst(from, to), far);
    }

    // Each entering record takes a far card of its own kind if there is one, else the farthest
    // card left. A move pairs the index a card leaves with the one it goes to.
    void recyclesKindFirst_data()
    {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QList<int>>("entering");
        QTest::addColumn<int>("spared");
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<QList<int>>("to");
        // Live cards at 0..3, the view at [10, 14): 0 is the farthest. Kinds
        // by index; none: any card serves.
        QTest::newRow("no kinds: farthest first") << QList<int>{} << QList<int>{10, 11} << -1 << QList<int>{0, 1}
                                                  << QList<int>{10, 11};
        // Records 10 and 11 are of kind 1, as are cards 1 and 3. Card 0 is farther but of kind 0,
        // so it is passed over.
        QTest::newRow("farthest of its kind") << QList<int>{0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1} << QList<int>{10, 11}
                                              << -1 << QList<int>{1, 3} << QList<int>{10, 11};
        // Record 10 is of kind 2, which no live card has, so it takes card 0, the farthest. Record
        // 11 is of kind 1 and takes card 1.
        QTest::newRow("no card of its kind: farthest left")
            << QList<int>{0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 2, 1} << QList<int>{10, 11} << -1 << QList<int>{0, 1}
            << QList<int>{10, 11};
        // Four cards serve the first four records. Record 14 gets no move, so a caller has to
        // expect fewer moves than records.
        QTest::newRow("more entering than far") << QList<int>{} << QList<int>{10, 11, 12, 13, 14} << -1
                                                << QList<int>{0, 1, 2, 3} << QList<int>{10, 11, 12, 13};
        // Sparing 1 also keeps 0 and 2, which leaves only card 3. It goes to record 10, and 11
        // gets none.
        QTest::newRow("the focused card and its neighbours stay")
            << QList<int>{} << QList<int>{10, 11} << 1 << QList<int>{3} << QList<int>{10};
        QTest::newRow("nothing entering") << QList<int>{} << QList<int>{} << -1 << QList<int>{} << QList<int>{};
    }
    void recyclesKindFirst()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(QList<int>, entering);
        QFETCH(int, spared);
        QFETCH(QList<int>, from);
        QFETCH(QList<int>, to);
        QWidget owner;
        // The pool is const: recycle() only says which moves to make and changes nothing itself.
        const CardPool pool = poolOf({0, 1, 2, 3}, owner);
        // An empty function stands for no kinds at all, which differs from a function giving one
        // kind for each index.
        const CardPool::Kinds kindOf = kinds.isEmpty() ? CardPool::Kinds() : [kinds](int index) { return kinds.value(index); };
        QList<CardPool::Move> expected;
        for (qsizetype i = 0; i < from.size(); ++i)
            expected << CardPool::Move{from.at(i), to.at(i)};
        QCOMPARE(pool.recycle(entering, 10, 14, spared, kindOf), expected);
    }

    // The cases are written in terms of the pool's own budget, so they follow it if it changes.
    void dropsPastBudget_data()
    {
        QTest::addColumn<int>("live");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("held");
        QTest::addColumn<QList<int>>("dropped");
        // In the last case `to` is budget / 2 + 2. Twice that is at least budget + 3, even when
        // the halving rounds down, so the raised limit covers the live cards and none is dropped.
        const int budget = CardPool::liveBudget;
        QTest::newRow("at the budget") << budget << 10 << -1 << QList<int>{};
        // Cards stand at 0 to budget + 2 and the view is at the start, so the three with the
        // highest indices go, farthest first.
        QTest::newRow("three past it") << budget + 3 << 10 << -1
                                       << QList<int>{budget + 2, budget + 1, budget};
        // The held card is skipped but the number to drop stays three, so the next nearer card, at
        // budget - 1, goes in its place.
        QTest::newRow("a held card stays") << budget + 3 << 10 << budget + 1
                                           << QList<int>{budget + 2, budget, budget - 1};
        // Twice the cards near the view, when that is more than the budget.
        QTest::newRow("many near the view") << budget + 3 << budget / 2 + 2 << -1 << QList<int>{};
    }
    void dropsPastBudget()
    {
        QFETCH(int, live);
        QFETCH(int, to);
        QFETCH(int, held);
        QFETCH(QList<int>, dropped);
        QWidget owner;
        QList<int> indices(live);
        // One card at each index from 0 to live - 1, without holes.
        std::iota(indices.begin(), indices.end(), 0);
        const CardPool pool = poolOf(indices, owner);
        // For -1 there is no card and this is null, which matches no live card, so nothing is
        // held.
        const QWidget *heldCard = pool.at(held);
        // Which cards are held is asked through a function, so the pool needs to know nothing of
        // the reason, such as focus.
        QCOMPARE(pool.overBudget(0, to, [heldCard](const QWidget *card) { return card == heldCard; }), dropped);
    }
};

QTEST_MAIN(TestCardRowsPool)
#include "test_ui_card_rows_pool.moc"
