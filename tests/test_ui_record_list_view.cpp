// The kit's list of records: only the rows in sight are painted, the list
// stands no taller than its rows nor than the page that holds it (unless
// that shows fewer than ten rows), and a row
// opens on a click, on Enter and on its cell's accessible default action.

#include "widgets/record_list_view.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>

#include <set>

using namespace Qt::StringLiterals;

namespace {

constexpr int rowHeight = 40;

// Notes the rows it paints.
class CountingDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painted.insert(index.row());
        QStyledItemDelegate::paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {200, rowHeight}; }

    mutable std::set<int> painted;
};

QStringList names(int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << u"Row %1"_s.arg(i + 1);
    return out;
}

// A page of a heading and the list, scrolled as the screens' pages are.
struct Page
{
    QScrollArea scroll;
    RecordListView *list = new RecordListView;
    CountingDelegate *delegate = new CountingDelegate(list);
    QStringListModel *model = new QStringListModel(list);

    explicit Page(int rows)
    {
        model->setStringList(names(rows));
        list->setItemDelegate(delegate);
        list->setModel(model);
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->addSpacing(120);
        column->addWidget(list);
        column->addStretch(1);
        scroll.setWidgetResizable(true);
        scroll.setWidget(page);
        scroll.resize(400, 600);
        scroll.show();
    }
};

} // namespace

class TestUiRecordListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paintsOnlyTheRowsInSight()
    {
        Page page(100000);
        QVERIFY(QTest::qWaitForWindowExposed(&page.scroll));
        QTRY_VERIFY(!page.delegate->painted.empty());
        const int shown = page.list->viewport()->height() / rowHeight + 1;
        QVERIFY2(int(page.delegate->painted.size()) <= shown, qPrintable(QString::number(page.delegate->painted.size())));
        QVERIFY(*page.delegate->painted.rbegin() < shown);

        page.delegate->painted.clear();
        // Going to the last row scrolls the list, then the page, so it is in sight.
        const QModelIndex last = page.model->index(99999);
        page.list->scrollTo(last);
        QTRY_VERIFY(page.delegate->painted.count(99999) == 1);
        const QRect row = page.list->visualRect(last).translated(page.list->viewport()->mapTo(page.scroll.viewport(), QPoint()));
        QVERIFY(page.scroll.viewport()->rect().contains(row));
        QVERIFY(int(page.delegate->painted.size()) <= shown + 1);
        QVERIFY(*page.delegate->painted.begin() >= 99999 - shown);
    }

    void standsAsTallAsItsRowsUpToThePage_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << 0;
        QTest::newRow("three") << 3;
        QTest::newRow("a page and more") << 40;
        QTest::newRow("a hundred thousand") << 100000;
    }

    void standsAsTallAsItsRowsUpToThePage()
    {
        QFETCH(int, rows);
        Page page(rows);
        QVERIFY(QTest::qWaitForWindowExposed(&page.scroll));
        const int room = page.scroll.viewport()->height();
        const int expected = std::min(rows * rowHeight, std::max(room, RecordListView::wholeRows * rowHeight));
        QTRY_COMPARE(page.list->height(), expected);
        QCOMPARE(page.list->sizeHint().height(), expected);
        QCOMPARE(page.list->verticalScrollBar()->isVisible(), rows * rowHeight > room);

        // A taller window gives a long list more room, a short one nothing.
        page.scroll.resize(400, 900);
        QTRY_COMPARE(page.list->height(), std::min(rows * rowHeight, page.scroll.viewport()->height()));
        // A short window still shows ten rows whole.
        page.scroll.resize(400, 200);
        QTRY_COMPARE(page.list->height(), std::min(rows, RecordListView::wholeRows) * rowHeight);

        // New rows fit the list again.
        page.model->setStringList(names(2));
        QTRY_COMPARE(page.list->height(), 2 * rowHeight);
    }

    void opensARow()
    {
        Page page(50);
        QVERIFY(QTest::qWaitForWindowExposed(&page.scroll));
        QSignalSpy opened(page.list, &RecordListView::rowActivated);

        const QModelIndex second = page.model->index(1);
        QTest::mouseClick(page.list->viewport(), Qt::LeftButton, {}, page.list->visualRect(second).center());
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.takeFirst().at(0).toModelIndex(), second);

        page.list->setFocus();
        page.list->setCurrentIndex(page.model->index(4));
        QTest::keyClick(page.list, Qt::Key_Return);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.takeFirst().at(0).toModelIndex().row(), 4);
        // Moving with the arrows opens nothing.
        QTest::keyClick(page.list, Qt::Key_Down);
        QCOMPARE(opened.count(), 0);
        QCOMPARE(page.list->currentIndex().row(), 5);

        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(page.list);
        QVERIFY(list);
        QAccessibleInterface *third = nullptr;
        for (int i = 0; i < list->childCount() && !third; ++i) {
            QAccessibleInterface *child = list->child(i);
            if (child && child->text(QAccessible::Name) == u"Row 3"_s)
                third = child;
        }
        QVERIFY(third);
        QAccessibleActionInterface *actions = third->actionInterface();
        QVERIFY(actions);
        QVERIFY(!actions->actionNames().isEmpty());
        actions->doAction(actions->actionNames().constFirst());
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.takeFirst().at(0).toModelIndex().row(), 2);
        // The row reads as before: no selection is left behind.
        QVERIFY(page.list->selectionModel()->selectedIndexes().isEmpty());
    }

    // A reader meets the rows in sight as shown, those scrolled below the
    // window as offscreen, and none while the page is hidden; a list no one
    // opens offers no press.
    void rowsReadAsShownOnlyInSight()
    {
        Page page(50);
        QVERIFY(QTest::qWaitForWindowExposed(&page.scroll));
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(page.list);
        QVERIFY(list);
        QCOMPARE(list->childCount(), 50);
        const auto state = [list](int row) { return list->child(row)->state(); };
        QVERIFY(!state(0).invisible && !state(0).offscreen);
        QVERIFY(!state(49).invisible && state(49).offscreen);
        // Nobody listens for opened rows.
        QVERIFY(!list->child(0)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        page.scroll.hide();
        QVERIFY(state(0).invisible && state(0).offscreen);
    }
};

QTEST_MAIN(TestUiRecordListView)
#include "test_ui_record_list_view.moc"
