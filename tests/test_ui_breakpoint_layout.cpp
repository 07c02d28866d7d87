// The layout that arranges blocks by its own width: rows and stacks, shares
// by stretch, a short last row, the gap after the last row, hidden blocks,
// and a height for a width that matches what it places.

#include "widgets/breakpoint_layout.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks where the layout puts its blocks and how tall it says it is, using plain fixed-height
// widgets so that every expected number can be worked out by hand. A test builds a harness from a
// rule and one stretch per block, places it at a width, then compares block geometry with
// heightForWidth. Wrapped text is tested without the harness, because its height depends on its
// width.
QWidget *block(int height)
{
    auto *widget = new QWidget;
    widget->setFixedHeight(height);
    return widget;
}

// Three blocks 40, 60 and 50 high.
struct Harness
{
    // Declared before the layout, so it is already constructed when the layout receives its
    // address.
    QWidget host;
    BreakpointLayout *layout;
    QList<QWidget *> blocks;

    Harness(BreakpointLayout::Rule rule, QList<int> stretch = {1, 1, 1})
        : layout(new BreakpointLayout(std::move(rule), &host))
    {
        const int heights[] = {40, 60, 50};
        // The stretch list sets the number of blocks: {65, 35} makes two, 40 and 60 high. The
        // modulo repeats the heights for longer lists.
        for (int i = 0; i < stretch.size(); ++i) {
            blocks << block(heights[i % 3]);
            layout->addWidget(blocks.last(), stretch.at(i));
        }
    }

    void place(int width)
    {
        host.resize(width, layout->heightForWidth(width));
        // Sets the geometry directly, so the blocks can be checked without showing the host or
        // running the event loop.
        layout->setGeometry(QRect(0, 0, width, layout->heightForWidth(width)));
    }
};

BreakpointLayout::Rule grid(int columns, int columnGap, int rowGap, bool gapAfterLast = false)
{
    // Ignores the width, so the column count holds at any size; captures by value because the rule
    // outlives this call.
    return [=](int) { return BreakpointArrangement{columns, columnGap, rowGap, gapAfterLast}; };
}

} // namespace

class TestBreakpointLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sideBySideOrStacked_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QRect>>("cells");
        QTest::addColumn<int>("height");
        // 65 and 35 parts of 600 less the 18 between.
        QTest::newRow("at the breakpoint") << 600 << QList<QRect>{QRect(0, 0, 378, 40), QRect(396, 0, 204, 60)} << 60;
        // At 600 the cells share 582: 65% is 378.3, taken as 378, leaving 204 from x 396. At 599
        // they stack: 40 + 16 puts the second at 56, and 56 + 60 gives 116.
        QTest::newRow("one below") << 599 << QList<QRect>{QRect(0, 0, 599, 40), QRect(0, 56, 599, 60)} << 116;
    }

    void sideBySideOrStacked()
    {
        QFETCH(int, width);
        QFETCH(QList<QRect>, cells);
        QFETCH(int, height);
        Harness harness(BreakpointLayout::sideBySideFrom(600, 2, 18, 16), {65, 35});
        harness.place(width);
        QCOMPARE(harness.layout->heightForWidth(width), height);
        for (int i = 0; i < cells.size(); ++i)
            QCOMPARE(harness.blocks.at(i)->geometry(), cells.at(i));
    }

    void rowsOfAGrid()
    {
        // Two columns: the third block alone in its row keeps the other cell empty.
        Harness harness(grid(2, 14, 14));
        harness.place(314);
        QCOMPARE(harness.blocks.at(0)->geometry(), QRect(0, 0, 150, 40));
        QCOMPARE(harness.blocks.at(1)->geometry(), QRect(164, 0, 150, 60));
        // The first row is as tall as its tallest block, so this one starts at 60 + 14 = 74 and
        // ends at 124.
        QCOMPARE(harness.blocks.at(2)->geometry(), QRect(0, 74, 150, 50));
        QCOMPARE(harness.layout->heightForWidth(314), 124);
    }

    void gapAfterTheLastRow()
    {
        Harness withGap(grid(1, 0, 12, true));
        Harness without(grid(1, 0, 12, false));
        QCOMPARE(withGap.layout->heightForWidth(300), 40 + 12 + 60 + 12 + 50 + 12);
        QCOMPARE(without.layout->heightForWidth(300), 40 + 12 + 60 + 12 + 50);
    }

    void hiddenBlocksTakeNoPlace()
    {
        Harness harness(grid(1, 0, 10));
        harness.host.show();
        harness.blocks.at(1)->hide();
        // The hidden block gives up its gap as well as its 60, and this must hold before anything
        // is placed again.
        QCOMPARE(harness.layout->heightForWidth(200), 40 + 10 + 50);
        harness.place(200);
        QCOMPARE(harness.blocks.at(2)->y(), 50);
    }

    void wrappedTextGrowsItsRow()
    {
        QWidget host;
        auto *layout = new BreakpointLayout(BreakpointLayout::sideBySideFrom(500, 2, 10, 10), &host);
        auto *text = new QLabel(u"A caption long enough to wrap onto several lines in a narrow cell of the row."_s);
        text->setWordWrap(true);
        layout->addWidget(text);
        layout->addWidget(block(20));
        // Narrower cells wrap the text onto more lines.
        QVERIFY(layout->heightForWidth(500) > 20);
        // 900 is wider than the whole row, so the text in its cell must need more height than it
        // does there.
        QVERIFY(layout->heightForWidth(500) > text->heightForWidth(900));
        // One below the breakpoint the text gets the full 499, with the gap and the 20 high block
        // beneath it.
        QCOMPARE(layout->heightForWidth(499), text->heightForWidth(499) + 10 + 20);
    }
};

QTEST_MAIN(TestBreakpointLayout)
#include "test_ui_breakpoint_layout.moc"
