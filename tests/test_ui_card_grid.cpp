// The card grid as the long pages use it: only the rows in view are made,
// the live cards stay few from the top of a long list to its end, the
// columns follow the width, the header and the footer scroll with the cards,
// cards may stand shorter than their rows, and the keyboard reaches every
// card: the grid is one Tab stop whose current card the arrow keys move.

#include "function_cards.h"
#include "test_support.h"

#include "widgets/card_grid.h"
#include "widgets/card_grid_focus.h"
#include "widgets/limited_text.h"
#include "widgets/line_heights.h"
#include "widgets/record_list_view.h"
#include "widgets/tab_chain.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int rowHeight = 200;
constexpr int gap = 10;

int columnsFor(int width)
{
    return width >= 900 ? 3 : width >= 500 ? 2 : 1;
}

// A card with one button, its index in its name.
QWidget *makeCard(int index, QWidget *parent = nullptr)
{
    auto *card = new QWidget(parent);
    card->setObjectName(u"card%1"_s.arg(index));
    auto *column = new QVBoxLayout(card);
    auto *button = new QPushButton(u"Open %1"_s.arg(index + 1));
    button->setObjectName(u"open%1"_s.arg(index));
    column->addWidget(button);
    return card;
}

// A card with two buttons, "Open" and "More", its index in their names.
QWidget *makeTwoButtonCard(int index, QWidget *parent)
{
    QWidget *card = makeCard(index, parent);
    auto *more = new QPushButton(u"More %1"_s.arg(index + 1));
    more->setObjectName(u"more%1"_s.arg(index));
    card->layout()->addWidget(more);
    return card;
}

// Shows another index on a card makeCard or makeTwoButtonCard built.
void rebindCard(int index, QWidget *card)
{
    card->setObjectName(u"card%1"_s.arg(index));
    auto *button = card->findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    button->setObjectName(u"open%1"_s.arg(index));
    button->setText(u"Open %1"_s.arg(index + 1));
    const QList<QPushButton *> buttons = card->findChildren<QPushButton *>();
    if (buttons.size() > 1) {
        buttons.at(1)->setObjectName(u"more%1"_s.arg(index));
        buttons.at(1)->setText(u"More %1"_s.arg(index + 1));
    }
}

struct Stage
{
    explicit Stage(int count, QSize size = QSize(1000, 700), bool withHeader = false, bool recycling = false,
                   FunctionCards::Make make = &makeCard)
    {
        grid = FunctionCards::grid(
            count, &columnsFor, gap, [](int, int, int) { return rowHeight; },
            [this, make](int index, QWidget *parent) {
                made << index;
                return make(index, parent);
            });
        if (recycling)
            FunctionCards::of(grid)->setRebind(&rebindCard);
        if (withHeader) {
            auto *header = new QWidget;
            header->setObjectName(u"header"_s);
            auto *column = new QVBoxLayout(header);
            column->setContentsMargins(0, 0, 0, 0);
            auto *title = new QLabel(u"Heading"_s);
            title->setFixedHeight(120);
            column->addWidget(title);
            auto *filter = new QPushButton(u"Filter"_s);
            filter->setObjectName(u"filter"_s);
            column->addWidget(filter);
            grid->setHeader(header);
        }
        window.reset(grid);
        grid->resize(size);
        grid->show();
        ok = QTest::qWaitForWindowExposed(grid);
    }

    int cards() const
    {
        int count = 0;
        for (QObject *child : grid->viewport()->children())
            count += child->objectName().startsWith(u"card"_s);
        return count;
    }
    // The rows that show any part of themselves in the viewport.
    QSet<int> seenRows() const
    {
        QSet<int> rows;
        const int columns = grid->columns();
        for (int i = 0; i < grid->count(); i += columns) {
            if (grid->cardRect(i).intersects(grid->viewport()->rect()))
                rows << i / columns;
        }
        return rows;
    }

    CardGrid *grid;
    std::unique_ptr<QWidget> window;
    QList<int> made;
    bool ok = false;
};

} // namespace

class TestUiCardGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void makesTheRowsInViewOnly()
    {
        Stage stage(1000);
        QVERIFY(stage.ok);
        QCOMPARE(stage.grid->count(), 1000);
        QCOMPARE(stage.grid->columns(), 3);
        const QSet<int> seen = stage.seenRows();
        QVERIFY(!seen.isEmpty());
        const int lastSeen = *std::max_element(seen.begin(), seen.end());
        // The rows in view and one beyond, nothing else.
        for (int index : std::as_const(stage.made))
            QVERIFY2(index / 3 <= lastSeen + 1, qPrintable(QString::number(index)));
        QCOMPARE(stage.grid->madeCount(), (lastSeen + 2) * 3);
        QCOMPARE(stage.grid->cardAt(0)->geometry(), stage.grid->cardRect(0));
        QVERIFY(!stage.grid->cardAt(500));
    }

    void liveCardsStayFewFromTopToBottom()
    {
        Stage stage(3000, QSize(1000, 700));
        QVERIFY(stage.ok);
        // A focused card stays, however far: here none is.
        stage.grid->setFocus();
        QScrollBar *bar = stage.grid->verticalScrollBar();
        int most = 0;
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + bar->pageStep() / 2);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            most = std::max(most, stage.cards());
            QVERIFY(stage.grid->madeCount() <= CardGrid::liveBudget);
            // What shows is there.
            for (int row : stage.seenRows())
                QVERIFY2(stage.grid->cardAt(row * 3), qPrintable(QString::number(row)));
        }
        QVERIFY2(most <= CardGrid::liveBudget, qPrintable(QString::number(most)));
        QVERIFY(stage.grid->cardAt(2999));
        QVERIFY(!stage.grid->cardAt(0));
        // The end of the list is the end of the scroll.
        QCOMPARE(stage.grid->cardRect(2999).bottom(), stage.grid->viewport()->height() - 1);
    }

    void aHundredThousandCardsJumpToTheEnd()
    {
        Stage stage(100000);
        QVERIFY(stage.ok);
        QVERIFY(stage.grid->height() <= 700);
        QWidget *last = stage.grid->ensureCard(99999);
        QVERIFY(last);
        QCOMPARE(last->objectName(), u"card99999"_s);
        QVERIFY(stage.grid->viewport()->rect().contains(last->geometry()));
        QTRY_VERIFY(stage.cards() <= CardGrid::liveBudget);
        QVERIFY(stage.made.size() < 200);
    }

    void theFocusedCardStaysWhenScrolledAway()
    {
        Stage stage(3000);
        QVERIFY(stage.ok);
        stage.grid->activateWindow();
        QWidget *card = stage.grid->ensureCard(1);
        card->findChild<QPushButton *>()->setFocus();
        QTRY_VERIFY(card->isAncestorOf(QApplication::focusWidget()));
        QPointer<QWidget> kept = card;
        QScrollBar *bar = stage.grid->verticalScrollBar();
        while (bar->value() < bar->maximum())
            bar->setValue(bar->value() + bar->pageStep());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(kept);
        QVERIFY(!stage.grid->cardAt(0));
        QVERIFY(stage.grid->madeCount() <= CardGrid::liveBudget + 1);
    }

    void resizeChangesColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("wide") << 1000 << 3;
        QTest::newRow("medium") << 700 << 2;
        QTest::newRow("narrow") << 400 << 1;
    }

    void resizeChangesColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        Stage stage(30);
        QVERIFY(stage.ok);
        stage.grid->resize(width, 700);
        QTRY_COMPARE(stage.grid->columns(), columns);
        QWidget *first = stage.grid->cardAt(0);
        QTRY_COMPARE(first->geometry(), stage.grid->cardRect(0));
        if (columns > 1)
            QCOMPARE(stage.grid->cardAt(1)->geometry().top(), first->geometry().top());
        else
            QCOMPARE(stage.grid->cardAt(1)->geometry().top(), first->geometry().bottom() + 1 + gap);
        const int cardWidth = (stage.grid->viewport()->width() - (columns - 1) * gap) / columns;
        QCOMPARE(first->width(), cardWidth);
    }

    // A new width rewraps the rows: the row at the top of the view stays
    // at the top, as far into it as before, and so the cards seen stay seen.
    void aNewWidthKeepsTheCardsInView_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("three columns to two") << 1000 << 700;
        QTest::newRow("three columns to one") << 1000 << 400;
        QTest::newRow("one column to three") << 400 << 1000;
    }

    void aNewWidthKeepsTheCardsInView()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        Stage stage(300, QSize(from, 700), true);
        QVERIFY(stage.ok);
        QScrollBar *bar = stage.grid->verticalScrollBar();
        bar->setValue(bar->value() + stage.grid->cardRect(124).top() + 30);
        const int first = 124 / stage.grid->columns() * stage.grid->columns();
        QCOMPARE(stage.grid->cardRect(first).top(), -30);
        stage.grid->resize(to, 700);
        QTRY_COMPARE(stage.grid->columns(), columnsFor(stage.grid->viewport()->width()));
        QCOMPARE(stage.grid->cardRect(first).top(), -30);
        QVERIFY(stage.grid->viewport()->rect().intersects(stage.grid->cardRect(124)));
        QVERIFY(stage.grid->cardAt(124));
        // A list scrolled within its header keeps its position as it is.
        bar->setValue(40);
        stage.grid->resize(from, 700);
        QTRY_COMPARE(stage.grid->columns(), columnsFor(stage.grid->viewport()->width()));
        QCOMPARE(bar->value(), 40);
    }

    void aShortListKeepsEveryCardAndStandsAtItsRows()
    {
        Stage stage(6, QSize(400, 700));
        QVERIFY(stage.ok);
        for (int i = 0; i < 6; ++i)
            QVERIFY(stage.grid->ensureCard(i));
        QPointer<QWidget> first = stage.grid->cardAt(0);
        stage.grid->verticalScrollBar()->setValue(stage.grid->verticalScrollBar()->maximum());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first);
        QCOMPARE(stage.grid->verticalScrollBar()->maximum(), 6 * rowHeight + 5 * gap - stage.grid->viewport()->height());
    }

    // In a page, a grid that follows its rows stands as tall as they are up
    // to the page's visible height (never below its first rows) and scrolls
    // itself past that, making only the cards in its own view.
    void followsItsRowsInAPage_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("two rows") << 2;
        QTest::newRow("ten rows") << 10;
        QTest::newRow("a hundred thousand rows") << 100000;
    }

    void followsItsRowsInAPage()
    {
        QFETCH(int, count);
        QScrollArea page;
        page.setWidgetResizable(true);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        auto *grid = FunctionCards::grid(
            count, [](int) { return 1; }, gap, [](int, int, int) { return rowHeight; },
            [](int index, QWidget *parent) { return makeCard(index, parent); });
        grid->setFollowsRows(true);
        layout->addWidget(grid);
        layout->addWidget(new QLabel(u"After"_s));
        page.setWidget(column);
        page.resize(600, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const int rows = count * rowHeight + (count - 1) * gap;
        const int room = page.viewport()->height();
        const int firstRows = RecordListView::wholeRows * rowHeight + (RecordListView::wholeRows - 1) * gap;
        QTRY_COMPARE(grid->height(), std::min(rows, std::max(room, firstRows)));
        QCOMPARE(grid->verticalScrollBar()->maximum() > 0, rows > grid->height());
        QVERIFY(grid->madeCount() <= grid->height() / (rowHeight + gap) + 3);
        // The last card is reached in the grid's own view, and shown in the page.
        QWidget *last = grid->ensureCard(count - 1);
        QVERIFY(last);
        QCOMPARE(last->objectName(), u"card%1"_s.arg(count - 1));
        QVERIFY(grid->viewport()->rect().contains(last->geometry()));
        QTRY_VERIFY(page.viewport()->rect().contains(QRect(last->mapTo(page.viewport(), QPoint(0, 0)), last->size())));
        QTRY_VERIFY(grid->madeCount() <= CardGrid::liveBudget);
    }

    // In a page that shows only part of it, a grid that follows its rows
    // makes the cards of the rows the page shows (and one row either side),
    // makes more as the page scrolls, and still reaches and reveals every
    // card by the keyboard, with a reader's node for every record.
    void makesOnlyTheRowsThePageShows_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("recycling");
        QTest::newRow("one column") << 1 << false;
        QTest::newRow("one column, cards re-bound") << 1 << true;
        QTest::newRow("three columns, cards re-bound") << 3 << true;
    }

    void makesOnlyTheRowsThePageShows()
    {
        QFETCH(int, columns);
        QFETCH(bool, recycling);
        constexpr int count = 300;
        QScrollArea page;
        page.setWidgetResizable(true);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        auto *above = new QLabel(u"Above"_s);
        above->setFixedHeight(300);
        layout->addWidget(above);
        auto *grid = FunctionCards::grid(
            count, [columns](int) { return columns; }, gap, [](int, int, int) { return rowHeight; },
            [](int index, QWidget *parent) { return makeCard(index, parent); });
        if (recycling)
            FunctionCards::of(grid)->setRebind(&rebindCard);
        FunctionCards::of(grid)->setKeys([](int index) { return u"Record %1"_s.arg(index + 1); });
        grid->setFollowsRows(true);
        layout->addWidget(grid);
        page.setWidget(column);
        page.resize(1000, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(grid->height() > page.viewport()->height());
        QTRY_VERIFY(page.verticalScrollBar()->maximum() > grid->height() / 2);
        // The rows the page shows, by where their cards stand in it.
        const auto seenRows = [&] {
            QSet<int> rows;
            for (int i = 0; i < count; i += columns) {
                const QRect inView = grid->cardRect(i).intersected(grid->viewport()->rect());
                const QRect at(grid->viewport()->mapTo(page.viewport(), inView.topLeft()), inView.size());
                if (!inView.isEmpty() && at.intersects(page.viewport()->rect()))
                    rows << i / columns;
            }
            return rows;
        };
        const auto onlyNearTheSeen = [&] {
            const QSet<int> seen = seenRows();
            if (seen.isEmpty())
                return u"no row seen"_s;
            const int first = *std::min_element(seen.begin(), seen.end());
            const int last = *std::max_element(seen.begin(), seen.end());
            for (int i = 0; i < count; ++i) {
                const int row = i / columns;
                const bool near = row >= first - 1 && row <= last + 1;
                if (seen.contains(row) && !grid->cardAt(i))
                    return u"card %1 seen, not made"_s.arg(i);
                if (!near && grid->cardAt(i))
                    return u"card %1 made, rows %2 to %3 seen"_s.arg(i).arg(first).arg(last);
            }
            return QString();
        };
        QCOMPARE(onlyNearTheSeen(), QString());
        QVERIFY(grid->madeCount() < grid->viewport()->height() / (rowHeight + gap) * columns);
        // The page scrolls: the rows it comes to are made. The grid's own
        // scroll makes those it brings into the page's sight.
        page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
        QVERIFY(!seenRows().isEmpty());
        for (int row : seenRows())
            QVERIFY2(grid->cardAt(row * columns), qPrintable(QString::number(row)));
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
        for (int row : seenRows())
            QVERIFY2(grid->cardAt(row * columns), qPrintable(QString::number(row)));
        page.verticalScrollBar()->setValue(0);
        grid->verticalScrollBar()->setValue(0);
        QVERIFY(!seenRows().isEmpty());
        for (int row : seenRows())
            QVERIFY2(grid->cardAt(row * columns), qPrintable(QString::number(row)));

        // A reader finds every record, a made card as its own node.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid->viewport());
        QVERIFY(list);
        QCOMPARE(list->childCount(), count);
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface *node = list->child(i);
            QVERIFY2(node && node->isValid(), qPrintable(QString::number(i)));
            if (QWidget *card = grid->cardAt(i))
                QCOMPARE(node->object(), card);
            else
                QCOMPARE(node->text(QAccessible::Name), u"Record %1"_s.arg(i + 1));
        }

        // The arrows reach every card, each brought into the page's sight.
        page.activateWindow();
        grid->setCurrentIndex(0);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), u"open0"_s);
        for (int i = 1; i < count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QCOMPARE(QApplication::focusWidget()->objectName(), u"open%1"_s.arg(i));
            QCoreApplication::processEvents();
            QWidget *card = grid->cardAt(i);
            QVERIFY(card);
            const QRect at(card->mapTo(page.viewport(), QPoint(0, 0)), card->size());
            QVERIFY2(page.viewport()->rect().contains(at), qPrintable(QString::number(i)));
        }
        QTRY_VERIFY(grid->madeCount() <= CardGrid::liveBudget + 1);
    }

    // A grid on a card stands no taller than the page it is seen in: the
    // view of a grid that fills its place, the page of one that stands in a
    // page as tall as its rows.
    void aGridOnACardTakesThePagesRoom_data()
    {
        QTest::addColumn<bool>("outerInPage");
        QTest::newRow("on a grid that fills its place") << false;
        QTest::newRow("on a grid that stands in a page") << true;
    }

    void aGridOnACardTakesThePagesRoom()
    {
        QFETCH(bool, outerInPage);
        QScrollArea page;
        page.setWidgetResizable(true);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        QPointer<CardGrid> inner;
        auto *outer = FunctionCards::grid(
            3, [](int) { return 1; }, gap, [](int first, int, int) { return first == 1 ? 3 * rowHeight : rowHeight; },
            [&inner](int index, QWidget *parent) {
                QWidget *card = makeCard(index, parent);
                if (index == 1) {
                    inner = FunctionCards::grid(
                        100000, [](int) { return 1; }, 0, [](int, int, int) { return 40; },
                        [](int row, QWidget *rowParent) { return makeCard(row, rowParent); });
                    inner->setFollowsRows(true);
                    card->layout()->addWidget(inner);
                }
                return card;
            });
        outer->setFollowsRows(outerInPage);
        if (!outerInPage)
            outer->setFixedHeight(500);
        layout->addWidget(outer);
        page.setWidget(column);
        page.resize(600, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(inner && inner->isVisible());
        const int room = outerInPage ? page.viewport()->height() : outer->viewport()->height();
        QTRY_COMPARE(inner->roomHeight(), room);
        QTRY_COMPARE(inner->height(), std::max(room, RecordListView::wholeRows * 40));
        QVERIFY(inner->madeCount() <= CardGrid::liveBudget);
    }

    // In a page too the grid is one Tab stop: Tab goes from the control
    // before it through its current card's controls to the control after
    // it, and the arrow keys move the current card.
    void tabGoesThroughAGridInAPage()
    {
        QScrollArea page;
        page.setWidgetResizable(true);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        auto *before = new QPushButton(u"Before"_s);
        before->setObjectName(u"before"_s);
        layout->addWidget(before);
        auto *grid = FunctionCards::grid(
            3, [](int) { return 1; }, gap, [](int, int, int) { return 60; },
            [](int index, QWidget *parent) { return makeCard(index, parent); });
        grid->setFollowsRows(true);
        layout->addWidget(grid);
        auto *after = new QPushButton(u"After"_s);
        after->setObjectName(u"after"_s);
        layout->addWidget(after);
        page.setWidget(column);
        page.resize(600, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_VERIFY(grid->cardAt(2));
        page.activateWindow();
        before->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), before);
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            return QApplication::focusWidget()->objectName();
        };
        QCOMPARE(press(Qt::Key_Tab), u"open0"_s);
        QCOMPARE(press(Qt::Key_Tab), u"after"_s);
        QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), u"open0"_s);
        QCOMPARE(press(Qt::Key_Down), u"open1"_s);
        QCOMPARE(press(Qt::Key_Down), u"open2"_s);
        QCOMPARE(press(Qt::Key_Down), u"open2"_s);
        QCOMPARE(grid->currentIndex(), 2);
        QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), u"before"_s);
        // Back in, at the card it left.
        QCOMPARE(press(Qt::Key_Tab), u"open2"_s);
    }

    // Cards made as the view scrolls join the window's focus chain at its
    // end, and the window may put the grid in its Tab order only after the
    // current card is made; Tab still goes from the current card to what
    // follows the grid, and back.
    void tabLeavesACardMadeLateForTheWidgetAfterTheGrid_data()
    {
        QTest::addColumn<bool>("recycling");
        QTest::addColumn<bool>("orderedLate");
        QTest::newRow("cards made anew") << false << false;
        QTest::newRow("cards re-bound") << true << false;
        QTest::newRow("grid put in the Tab order after its current card is made") << true << true;
    }

    void tabLeavesACardMadeLateForTheWidgetAfterTheGrid()
    {
        QFETCH(bool, recycling);
        QFETCH(bool, orderedLate);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QPushButton(u"Before"_s);
        before->setObjectName(u"before"_s);
        auto *after = new QPushButton(u"After"_s, &window);
        after->setObjectName(u"after"_s);
        constexpr int count = 200;
        auto *grid = FunctionCards::grid(
            count, [](int) { return 1; }, gap, [](int, int, int) { return 60; },
            [](int index, QWidget *parent) { return makeTwoButtonCard(index, parent); });
        if (recycling)
            FunctionCards::of(grid)->setRebind(&rebindCard);
        layout->addWidget(before);
        layout->addWidget(grid, 1);
        layout->addWidget(after);
        if (!orderedLate)
            chainTabOrder({before, grid, after});
        window.resize(500, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(grid->cardAt(0));
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QTRY_VERIFY(grid->cardAt(count - 1));
        window.activateWindow();
        auto *last = grid->cardAt(count - 1)->findChild<QPushButton *>(u"more%1"_s.arg(count - 1));
        QVERIFY(last);
        last->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(last));
        if (orderedLate) {
            chainTabOrder({before, grid, after});
            QCoreApplication::processEvents();
        }
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            return QApplication::focusWidget()->objectName();
        };
        QCOMPARE(press(Qt::Key_Tab), u"after"_s);
        QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), u"more%1"_s.arg(count - 1));
        QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), u"open%1"_s.arg(count - 1));
        QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), u"before"_s);
        QCOMPARE(press(Qt::Key_Tab), u"open%1"_s.arg(count - 1));
        QCOMPARE(press(Qt::Key_Tab), u"more%1"_s.arg(count - 1));
        QCOMPARE(press(Qt::Key_Tab), u"after"_s);
        // Round from the widget after the grid to the one before it and in again.
        QCOMPARE(press(Qt::Key_Tab), u"before"_s);
        QCOMPARE(press(Qt::Key_Tab), u"open%1"_s.arg(count - 1));
    }

    // Another list on the same cards: the live cards show the new records
    // at their places, and those past the new count go.
    void anotherListOnTheSameCards()
    {
        Stage stage(30, QSize(400, 700), false, true);
        QVERIFY(stage.ok);
        QPointer<QWidget> first = stage.grid->cardAt(0);
        QPointer<QWidget> second = stage.grid->cardAt(1);
        QVERIFY(first && second);
        const int made = int(stage.made.size());
        FunctionCards::of(stage.grid)->reset(1, [](int, int, int) { return rowHeight; });
        QCOMPARE(stage.grid->count(), 1);
        QCOMPARE(stage.grid->cardAt(0), first.data());
        QCOMPARE(first->objectName(), u"card0"_s);
        QVERIFY(!stage.grid->cardAt(1));
        QTRY_VERIFY(!second);
        QCOMPARE(int(stage.made.size()), made);
        QCOMPARE(stage.grid->verticalScrollBar()->maximum(), 0);
    }

    // Rows whose height changes (a card opens) move their cards when told.
    void updateRowsMovesTheCards()
    {
        auto heights = std::make_shared<QList<int>>(QList<int>(5, rowHeight));
        auto *grid = FunctionCards::grid(
            5, [](int) { return 1; }, gap, [heights](int first, int, int) { return heights->at(first); },
            [](int index, QWidget *parent) { return makeCard(index, parent); });
        std::unique_ptr<QWidget> window(grid);
        grid->resize(400, 2000);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid));
        QPointer<QWidget> second = grid->cardAt(1);
        QVERIFY(second);
        QCOMPARE(grid->cardAt(2)->y(), 2 * (rowHeight + gap));
        (*heights)[1] = 3 * rowHeight;
        grid->updateRows();
        QCOMPARE(grid->cardAt(1), second.data());
        QCOMPARE(second->height(), 3 * rowHeight);
        QCOMPARE(grid->cardAt(2)->y(), 4 * rowHeight + 2 * gap);
    }

    void theHeaderScrollsWithTheCards()
    {
        Stage stage(60, QSize(1000, 700), true);
        QVERIFY(stage.ok);
        auto *header = stage.grid->header();
        QVERIFY(header);
        QCOMPARE(header->geometry().top(), 0);
        QCOMPARE(stage.grid->cardRect(0).top(), header->height());
        stage.grid->verticalScrollBar()->setValue(50);
        QCOMPARE(header->geometry().top(), -50);
        QCOMPARE(stage.grid->cardAt(0)->geometry().top(), header->height() - 50);
    }

    // Below the last row, flush, and its new height taken in when its
    // content grows.
    void theFooterScrollsBelowTheCards()
    {
        Stage stage(60, QSize(1000, 700), true);
        QVERIFY(stage.ok);
        auto *footer = new QWidget;
        auto *column = new QVBoxLayout(footer);
        column->setContentsMargins(0, 0, 0, 0);
        auto *block = new QLabel(u"Below"_s);
        block->setFixedHeight(150);
        column->addWidget(block);
        stage.grid->setFooter(footer);
        QCOMPARE(stage.grid->footer(), footer);
        QScrollBar *bar = stage.grid->verticalScrollBar();
        const int rows = 20 * rowHeight + 19 * gap;
        QCOMPARE(bar->maximum(), stage.grid->header()->height() + rows + 150 - stage.grid->viewport()->height());
        bar->setValue(bar->maximum());
        QCOMPARE(footer->geometry().top(), stage.grid->cardRect(59).bottom() + 1);
        QCOMPARE(footer->geometry().bottom(), stage.grid->viewport()->height() - 1);
        QCOMPARE(footer->width(), stage.grid->viewport()->width());
        block->setFixedHeight(250);
        QTRY_COMPARE(bar->maximum(), stage.grid->header()->height() + rows + 250 - stage.grid->viewport()->height());
        // Focus in the footer is no card's.
        auto *button = new QPushButton(u"Below"_s);
        column->addWidget(button);
        stage.grid->activateWindow();
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        QCOMPARE(stage.grid->currentIndex(), -1);
    }

    // A long list below the cards stands no taller than the grid's view
    // and scrolls its own rows.
    void aLongListInTheFooterStandsWithinTheView()
    {
        Stage stage(6, QSize(1000, 700));
        QVERIFY(stage.ok);
        auto *list = new RecordListView;
        QStringList rows;
        for (int i = 0; i < 5000; ++i)
            rows << u"Row %1"_s.arg(i);
        list->setModel(new QStringListModel(rows, list));
        auto *footer = new QWidget;
        auto *column = new QVBoxLayout(footer);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(list);
        stage.grid->setFooter(footer);
        QTRY_VERIFY(list->height() > 0);
        QTRY_VERIFY2(list->height() <= stage.grid->viewport()->height(), qPrintable(QString::number(list->height())));
        QVERIFY(list->verticalScrollBar()->maximum() > 0);
        // A row the list scrolls to comes into the grid's view too.
        QCOMPARE(stage.grid->verticalScrollBar()->value(), 0);
        const QModelIndex last = list->model()->index(4999, 0);
        list->scrollTo(last);
        QTRY_VERIFY(stage.grid->verticalScrollBar()->value() > 0);
        const QRect row = list->visualRect(last).translated(list->viewport()->mapTo(stage.grid->viewport(), QPoint(0, 0)));
        QVERIFY(stage.grid->viewport()->rect().contains(row));
    }

    // Given their heights, cards keep them at the top of a taller row.
    void cardsStandAtTheirOwnHeights()
    {
        Stage stage(30, QSize(1000, 700));
        QVERIFY(stage.ok);
        const auto height = [](int index, int) { return 100 + index % 3 * 50; };
        FunctionCards::show(
            stage.grid, 30, [height](int first, int last, int width) { return std::max(height(first, width), height(last, width)); },
            &makeCard);
        FunctionCards::of(stage.grid)->setCardHeight(height);
        QTRY_VERIFY(stage.grid->cardAt(2));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(stage.grid->cardAt(i)->height(), height(i, 0));
            QCOMPARE(stage.grid->cardAt(i)->y(), stage.grid->cardAt(0)->y());
        }
        QCOMPARE(stage.grid->cardRect(3).top(), stage.grid->cardRect(0).top() + 200 + gap);
    }

    // A page is built in steps (its cards, header, padding) before it
    // shows: its rows are counted once it shows, at the width it has then.
    void rowsAreCountedWhenShown()
    {
        QList<int> widths;
        std::unique_ptr<CardGrid> grid(FunctionCards::grid(
            3000, &columnsFor, gap,
            [&widths](int, int, int width) {
                widths << width;
                return rowHeight;
            },
            &makeCard));
        grid->setHeader(new QLabel(u"Heading"_s));
        grid->setPadding([] { return QMargins(20, 20, 20, 20); });
        grid->resize(1000, 700);
        QVERIFY(widths.isEmpty());
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        QVERIFY(!widths.isEmpty());
        const int cardWidth = (grid->viewport()->width() - 40 - 2 * gap) / 3;
        QTRY_COMPARE(widths.last(), cardWidth);
        // Each width once for all its rows.
        QVERIFY2(widths.size() <= 2 * 1000, qPrintable(QString::number(widths.size())));
    }

    // The keyboard reaches every card of a long grid and every button on
    // it, in order, each card in view when it is reached and telling where
    // it stands; from any card the grid is left in as many presses of Tab
    // as the card has controls, and Shift+Tab goes back the same way.
    void keyboardWalksEveryCard_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("recycling");
        QTest::newRow("three columns") << 1000 << false;
        QTest::newRow("three columns, cards re-bound") << 1000 << true;
        QTest::newRow("one column, cards re-bound") << 400 << true;
    }

    void keyboardWalksEveryCard()
    {
        QFETCH(int, width);
        QFETCH(bool, recycling);
        constexpr int count = 300;
        Stage stage(count, QSize(width, 700), true, recycling, &makeTwoButtonCard);
        QVERIFY(stage.ok);
        auto *footer = new QWidget;
        auto *below = new QPushButton(u"Below"_s, footer);
        below->setObjectName(u"below"_s);
        (new QVBoxLayout(footer))->addWidget(below);
        stage.grid->setFooter(footer);
        stage.grid->activateWindow();
        auto *filter = stage.grid->findChild<QPushButton *>(u"filter"_s);
        filter->setFocus();
        QTRY_VERIFY(filter->hasFocus());
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            return QApplication::focusWidget()->objectName();
        };
        const auto inView = [&stage](int index) {
            return stage.grid->viewport()->rect().contains(stage.grid->cardRect(index));
        };
        QStringList walked;
        QStringList expected;
        walked << press(Qt::Key_Tab);
        for (int i = 0; i < count; ++i) {
            expected << u"open%1"_s.arg(i) << u"more%1"_s.arg(i);
            QVERIFY2(inView(i), qPrintable(QString::number(i)));
            QCOMPARE(stage.grid->currentIndex(), i);
            QCOMPARE(stage.grid->cardAt(i)->accessibleDescription(), CardGridFocus::positionText(i, count));
            walked << press(Qt::Key_Tab);
            if (i + 1 < count) {
                // Back to the card's first control, then on to the next card.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
                walked << press(Qt::Key_Right);
            }
        }
        QCOMPARE(walked, expected);
        QCOMPARE(stage.grid->cardAt(count - 1)->accessibleDescription(), u"card 300 of 300"_s);
        // Past the grid in one press from the last card's last control, and back.
        QCOMPARE(press(Qt::Key_Tab), u"below"_s);
        QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), u"more299"_s);
        QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), u"open299"_s);
        QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), u"filter"_s);
        // Tab comes back to the card it left, though the view went to the
        // top with the focus. Up and Down keep the column, the page keys go
        // a page of rows, Home and End to the ends; Tab leaves from any card
        // in two.
        QCOMPARE(press(Qt::Key_Tab), u"open299"_s);
        QVERIFY(inView(299));
        const int columns = stage.grid->columns();
        QCOMPARE(press(Qt::Key_Up), u"open%1"_s.arg(299 - columns));
        QCOMPARE(press(Qt::Key_Home), u"open0"_s);
        QCOMPARE(press(Qt::Key_Down), u"open%1"_s.arg(columns));
        QCOMPARE(press(Qt::Key_PageDown), u"open%1"_s.arg(stage.grid->currentIndex()));
        const int paged = stage.grid->currentIndex();
        QVERIFY(paged > columns);
        QCOMPARE(paged % columns, columns % columns);
        QVERIFY(inView(paged));
        QCOMPARE(press(Qt::Key_Tab), u"more%1"_s.arg(paged));
        QCOMPARE(press(Qt::Key_Tab), u"below"_s);
        QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), u"more%1"_s.arg(paged));
        QVERIFY(inView(paged));
        QCOMPARE(press(Qt::Key_End), u"open299"_s);
        QVERIFY(inView(299));
        if (recycling)
            QVERIFY2(stage.made.size() < 100, qPrintable(QString::number(stage.made.size())));
        QTRY_VERIFY(stage.cards() <= CardGrid::liveBudget);
    }

    // A card with no control of its own is its own stop while it is the
    // current one, so the keyboard and a reader still meet it.
    void aCardWithoutControlsIsItsOwnStop()
    {
        Stage stage(
            10, QSize(400, 700), true, false, [](int index, QWidget *parent) {
                if (index % 2 == 0)
                    return makeCard(index, parent);
                auto *card = new QWidget(parent);
                card->setObjectName(u"card%1"_s.arg(index));
                card->setAccessibleName(u"Plain %1"_s.arg(index + 1));
                (new QVBoxLayout(card))->addWidget(new QLabel(u"No button"_s));
                return card;
            });
        QVERIFY(stage.ok);
        stage.grid->activateWindow();
        auto *filter = stage.grid->findChild<QPushButton *>(u"filter"_s);
        filter->setFocus();
        QTRY_VERIFY(filter->hasFocus());
        QTest::keyClick(filter, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"open0"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), stage.grid->cardAt(1));
        QCOMPARE(stage.grid->cardAt(1)->accessibleDescription(), u"card 2 of 10"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(filter));
        QTest::keyClick(filter, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stage.grid->cardAt(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"open2"_s);
        // The card left is no stop any more.
        QVERIFY(!(stage.grid->cardAt(1)->focusPolicy() & Qt::TabFocus));
    }

    void arrowsPagesAndEndReachEveryCard()
    {
        Stage stage(100000);
        QVERIFY(stage.ok);
        QCOMPARE(stage.grid->accessibleDescription(), u"100000 items"_s);
        stage.grid->activateWindow();
        stage.grid->setFocus();
        QTRY_VERIFY(stage.grid->hasFocus());
        QTest::keyClick(stage.grid, Qt::Key_Down);
        QCOMPARE(stage.grid->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"open0"_s);
        // A card's control passes on the keys it does not use.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        const int paged = stage.grid->currentIndex();
        QVERIFY(paged >= 3);
        QCOMPARE(paged % 3, 0);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"open%1"_s.arg(paged));
        QVERIFY(stage.grid->viewport()->rect().contains(stage.grid->cardRect(paged)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(stage.grid->currentIndex(), 99999);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"open99999"_s);
        QCOMPARE(stage.grid->verticalScrollBar()->value(), stage.grid->verticalScrollBar()->maximum());
        // Back on the grid, an arrow enters at the card it left.
        stage.grid->setFocus();
        QTest::keyClick(stage.grid, Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"open99999"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"open0"_s);
        QCOMPARE(stage.grid->verticalScrollBar()->value(), 0);
        QTRY_VERIFY(stage.cards() <= CardGrid::liveBudget);
    }

    void cardsThatLeaveShowTheOnesThatCome()
    {
        Stage stage(100000, QSize(1000, 700), false, true);
        QVERIFY(stage.ok);
        stage.grid->activateWindow();
        stage.grid->setFocus();
        QTRY_VERIFY(stage.grid->hasFocus());
        QScrollBar *bar = stage.grid->verticalScrollBar();
        const auto showsItsRecords = [&stage] {
            for (int row : stage.seenRows()) {
                for (int i = row * 3; i < std::min(stage.grid->count(), row * 3 + 3); ++i) {
                    QWidget *card = stage.grid->cardAt(i);
                    if (!card || card->objectName() != u"card%1"_s.arg(i) || card->geometry() != stage.grid->cardRect(i)
                        || card->findChild<QPushButton *>()->text() != u"Open %1"_s.arg(i + 1))
                        return false;
                }
            }
            return true;
        };
        for (int value : {bar->pageStep() / 3, bar->maximum() / 3, bar->maximum() / 3 + bar->pageStep(), bar->maximum()}) {
            bar->setValue(value);
            QVERIFY2(showsItsRecords(), qPrintable(QString::number(value)));
            // No card went: each one made is live, and they are those of the rows in view and one either side.
            QCOMPARE(stage.grid->madeCount(), stage.made.size());
            QCOMPARE(stage.cards(), stage.grid->madeCount());
            QVERIFY(stage.grid->madeCount() <= (stage.grid->viewport()->height() / (rowHeight + gap) + 4) * 3);
        }
        // The keyboard enters at the first card in view and moves with the cards shown.
        QTest::keyClick(stage.grid, Qt::Key_Down);
        const int entered = stage.grid->currentIndex();
        QVERIFY(entered >= 99900);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"open%1"_s.arg(entered));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        const int paged = stage.grid->currentIndex();
        QVERIFY(paged < entered);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"open%1"_s.arg(paged));
        QVERIFY(showsItsRecords());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(stage.grid->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"open0"_s);
        QCOMPARE(qobject_cast<QPushButton *>(QApplication::focusWidget())->text(), u"Open 1"_s);
        QVERIFY(showsItsRecords());
        // The card with the focus keeps its record when the view leaves it.
        bar->setValue(bar->maximum());
        QVERIFY(showsItsRecords());
        QCOMPARE(QApplication::focusWidget()->objectName(), u"open0"_s);
        QCOMPARE(stage.grid->cardAt(0), QApplication::focusWidget()->parentWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(stage.grid->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"open1"_s);
        QVERIFY(showsItsRecords());
    }

    // A card leaving the view goes to an entering record of the kind it
    // showed while one is left, so what a kind keeps is not built again.
    void cardsGoToRecordsOfTheirKind()
    {
        Stage stage(100000);
        QVERIFY(stage.ok);
        const auto kind = [](int index) { return index % 2; };
        int rebound = 0;
        int ofAnotherKind = 0;
        FunctionCards::of(stage.grid)->setRebind(
            [&](int index, QWidget *card) {
                const int was = card->objectName().mid(4).toInt();
                ++rebound;
                ofAnotherKind += kind(was) != kind(index);
                rebindCard(index, card);
            },
            kind);
        QScrollBar *bar = stage.grid->verticalScrollBar();
        // The first jump leaves the cards of the top, which may hold one
        // more of a kind than the records entering need; from then on every
        // jump leaves as many cards of each kind as enter.
        bar->setValue(bar->maximum() / 8);
        rebound = 0;
        ofAnotherKind = 0;
        for (int value : {bar->maximum() / 4, bar->maximum() / 2, bar->maximum() / 2 + bar->pageStep(), bar->maximum()}) {
            bar->setValue(value);
            for (int row : stage.seenRows()) {
                for (int i = row * 3; i < std::min(stage.grid->count(), row * 3 + 3); ++i) {
                    QWidget *card = stage.grid->cardAt(i);
                    QVERIFY(card);
                    QCOMPARE(card->objectName(), u"card%1"_s.arg(i));
                    QCOMPARE(card->geometry(), stage.grid->cardRect(i));
                }
            }
        }
        QVERIFY(rebound > 50);
        QCOMPARE(ofAnotherKind, 0);
        QCOMPARE(stage.grid->madeCount(), stage.made.size());
    }

    void newCardsReplaceTheOld()
    {
        Stage stage(500);
        QVERIFY(stage.ok);
        QPointer<QWidget> old = stage.grid->cardAt(0);
        FunctionCards::show(stage.grid, 2, [](int, int, int) { return rowHeight; }, &makeCard);
        QCOMPARE(stage.grid->count(), 2);
        QTRY_VERIFY(!old);
        QCOMPARE(stage.grid->madeCount(), 2);
        QCOMPARE(stage.grid->accessibleDescription(), u"2 items"_s);
        QCOMPARE(stage.grid->verticalScrollBar()->maximum(), 0);
    }
};

QTEST_MAIN(TestUiCardGrid)
#include "test_ui_card_grid.moc"
