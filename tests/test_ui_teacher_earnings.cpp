// The earnings page in its frame, on the fake service, used as a teacher
// would: what it shows for a reply, what each filter sends, the table and
// the narrow list with the slips they open, the payout form and its
// result, the service's bad replies, and 5,000 sales at once.

#include "test_support.h"

#include "accessibility_support.h"
#include "hostile_replies.h"
#include "screens/teacher/payout_slip_dialog.h"
#include "screens/teacher/teacher_earnings_rules.h"
#include "screens/teacher/teacher_earnings_screen.h"
#include "screens/teacher/teacher_earnings_views.h"
#include "screens/teacher/teacher_payout_details_screen.h"
#include "teacher_destination_harness.h"
#include "widgets/drop_down.h"
#include "widgets/failure_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace TeacherEarningsViews;
using Hostile::Fault;

namespace {

// Drives the teacher's earnings page inside its frame against a fake service that records
// requests, so a test can compare both what the page shows and what it asked for. A Harness
// scripts the reply, opens the page and waits for it to load; the tests then act through its
// finders and read the requests back with `queries`. Replies for payout slips must be scripted
// before the press that asks for them. Widgets are looked up again after a load, because a new
// page may have replaced them.
const QString route = u"/teacher/earnings"_s;

// The expected figures below come from this recorded reply. Its four sales start with the ids
// 9001, 9006 and 9007, and its two courses are 301 and 302.
QByteArray fixture()
{
    return recordedReply(u"teacher_earnings.json"_s);
}

// The query strings of the page's own loads, oldest first, so the size of the list is the number
// of loads. Slip requests go to other paths and do not count.
QStringList queries(const FakeService &service)
{
    return service.queries("GET", route);
}

// A teacher frame at "Earnings" above nothing.
struct Harness : TeacherDestination<TeacherEarningsScreen>
{
    // The reply is scripted before the frame opens, since opening starts the load. The default
    // width of 1280 gives the table, while 420 gives the narrow list.
    explicit Harness(FakeService &service, int width = 1280, const QByteArray &reply = fixture())
    {
        service.onJson("GET", route, 200, reply);
        open(TeacherTab::earnings, QSize(width, 1400));
        waitLoaded();
    }

    // The screen is checked first because it may not exist yet. This returns at once when the
    // phase already reads loaded, so a caller waiting for a reload must be sure that one has
    // begun.
    void waitLoaded() const
    {
        QTRY_VERIFY_WITH_TIMEOUT(screen() && screen()->asyncView()->phase() == AsyncViewBase::Phase::loaded, 20000);
    }
    // Returns the first match that is not hidden within the screen. Null therefore means absent or
    // hidden, and tests use it to show that something is not offered.
    template<typename T = QWidget>
    T *find(const QString &objectName) const
    {
        for (T *found : screen()->template findChildren<T *>(objectName)) {
            if (found->isVisibleTo(screen()))
                return found;
        }
        return nullptr;
    }
    // A missing label gives a marker with its name instead of a null access, so the failed
    // comparison tells which one was absent.
    QString text(const QString &objectName) const
    {
        QLabel *label = find<QLabel>(objectName);
        return label ? label->text() : u"<missing %1>"_s.arg(objectName);
    }
    QList<MetricCard *> cards() const { return screen()->findChildren<MetricCard *>(); }
    MetricCard *card(const QString &caption) const
    {
        for (MetricCard *card : cards()) {
            if (card->caption() == caption)
                return card;
        }
        return nullptr;
    }
    QList<FilterChip *> chips() const { return screen()->findChildren<FilterChip *>(); }
    FilterChip *chip(const QString &value) const
    {
        for (FilterChip *chip : chips()) {
            if (chip->value() == value)
                return chip;
        }
        return nullptr;
    }
    // Null when the page shows no sales list, as with an empty reply.
    SalesView *sales() const { return find<SalesView>(u"salesView"_s); }
    // Reads the rows' model and not the painted view, so it does not matter which of the two forms
    // is showing.
    QStringList column(int column) const
    {
        SalesView *view = sales();
        if (!view)
            return {u"<no sales>"_s};
        return columnTexts(view->rows(), column);
    }
    // Selecting the old text first makes the typed text replace it instead of adding to it; Return
    // then submits the search.
    void search(const QString &text) const
    {
        QLineEdit *box = screen()->searchField();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Found as a child of the screen, so it turns null once a closed dialog has been destroyed,
    // not merely hidden. That is why tests wait after reject().
    PayoutSlipDialog *dialog() const { return screen()->findChild<PayoutSlipDialog *>(); }
};

// The columns an action on the page fills in: what it does, and the query
// of the load it starts.
using Action = std::function<void(Harness &)>;

} // namespace

// QtTest keeps column values as meta types, so a std::function needs this before addColumn and
// QFETCH accept it. The macro specialises a Qt template and has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Action)

class TestUiTeacherEarnings : public FakeServiceCase
{
    Q_OBJECT

public:
    // The token is the one the requests must carry; showsTheReply looks for it behind "Bearer" in
    // the header.
    TestUiTeacherEarnings()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    // "View Payout Slip" opens the slip for a reader's press as for a click,
    // in the table's cell and on the narrow entries alike; only the hidden
    // one of the two views reads as not shown.
    void slipsOpenForAReader_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("table") << 1280;
        QTest::newRow("entries") << 420;
    }
    void slipsOpenForAReader()
    {
        QFETCH(int, width);
        QStringList ids;
        {
            // This page is opened just to read the sale ids. The block closes it before the pages
            // under test open.
            Harness first(*service, width);
            for (int row = 0; row < first.sales()->rows()->rowCount(); ++row)
                ids << first.sales()->rows()->index(row, 0).data(SalesModel::idRole).toString();
        }
        // Each sale needs its own slip reply, since every row will be pressed.
        for (const QString &id : ids)
            service->onJson("GET", u"/teacher/earnings/payments/%1/payout-slip"_s.arg(id), 200,
                            R"({"payout_slip":{"slip_number":"PS-1","net_payout":1}})");
        // The callable builds a fresh page for a stage, so one row's dialog cannot affect the
        // next. The shared pointer is held by both the stage and its result callback, which keeps
        // the page alive until the outcome has been read.
        const Accessibility::PressedAndClicked done = Accessibility::pressEveryRow([this, width] {
            auto harness = std::make_shared<Harness>(*service, width);
            SalesView *sales = harness->sales();
            return Accessibility::RowStage{harness, sales->currentView(), [this, harness] {
                // The outcome is a string: the path that was asked for, or "no slip" when no
                // dialog came up in time. A failure thus shows up in the comparison of the lists
                // below.
                if (!QTest::qWaitFor([&harness] { return harness->dialog() != nullptr; }, 20000))
                    return u"no slip"_s;
                // Lets the slip's request go out first; otherwise the last recorded request could
                // still be the page's own load.
                settle();
                const QString path = service->requests().constLast().path;
                harness->dialog()->reject();
                return path;
            }};
        });
        Harness harness(*service, width);
        SalesView *sales = harness.sales();
        const int rows = sales->rows()->rowCount();
        // With a single row, a view that opened the first sale's slip for whatever was pressed
        // would go unnoticed.
        QVERIFY(rows > 1);
        QCOMPARE(done.pressed.size(), rows);
        // The table is pressed in its action column, the narrow list in its one column 0. There
        // the first entry reads "0,0: /teacher/earnings/payments/9001/payout-slip".
        const int column = width == 1280 ? int(SalesModel::action) : 0;
        for (int row = 0; row < rows; ++row)
            QCOMPARE(done.pressed.at(row), u"%1,%2: /teacher/earnings/payments/%3/payout-slip"_s.arg(row).arg(column).arg(ids.at(row)));
        QCOMPARE(done.pressed, done.clicked);
        // The list and table views are sibling classes, so one branch needs the cast to give the
        // conditional a common type.
        QAbstractItemView *hidden = sales->showsTable() ? static_cast<QAbstractItemView *>(sales->blocks()) : sales->table();
        QCOMPARE(Accessibility::shownNodes(hidden), QStringList());
        QVERIFY(!Accessibility::shownNodes(sales->currentView()).isEmpty());
    }

    void showsTheReply()
    {
        Harness harness(*service);
        const RecordedRequest request = service->requests().constLast();
        QCOMPARE(request.path, route);
        // With the filters at their defaults, the query is empty and does not spell the defaults
        // out.
        QCOMPARE(request.query, QString());
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer teacher-token"));

        QCOMPARE(harness.text(u"earningsSplit"_s),
                 u"Transparent 80% instructor revenue split. Platform fee is 20%, your net share is 80%."_s);
        QStringList values;
        for (MetricCard *card : harness.cards())
            values << card->caption() + u"="_s + card->value();
        // Whole rupees need not add up: 3,839 pending and 3,838 settled make 7,677, one less than
        // the net total shown.
        QCOMPARE(values, QStringList({u"TOTAL NET EARNINGS=₹7,678"_s, u"PENDING PAYOUT=₹3,839"_s, u"PAID / SETTLED=₹3,838"_s,
                                      u"GROSS COURSE SALES=₹9,597"_s}));
        // The net card stands for the "all" filter, so it is the selected one on a fresh page.
        QVERIFY(harness.card(u"TOTAL NET EARNINGS"_s)->isSelected());
        QVERIFY(!harness.card(u"PENDING PAYOUT"_s)->isSelected());
        QCOMPARE(harness.text(u"payoutDestination"_s), u"Payout Destination: BANK ACCOUNT"_s);
        QCOMPARE(harness.text(u"payoutDetail"_s),
                 u"A/C: 30214567891 (State Bank of India, IFSC: SBIN0001234) • Holder: Meera Iyer"_s);
        QVERIFY(harness.find(u"payoutIconBank"_s));

        QStringList chips;
        for (FilterChip *chip : harness.chips())
            chips << chip->accessibleName() + (chip->isChecked() ? u"*"_s : QString());
        // The asterisk is added by the loop above to mark the checked chip; it is not part of the
        // chip's name.
        QCOMPARE(chips, QStringList({u"All (4)*"_s, u"Pending (2)"_s, u"Paid / Settled (2)"_s}));

        auto *courses = harness.find<DropDown>(u"earningsCourse"_s);
        QVERIFY(courses);
        QStringList entries;
        for (int index = 0; index < courses->count(); ++index)
            entries << courses->itemText(index);
        QCOMPARE(entries, QStringList({u"All Courses"_s, u"Class 12 Physics: Mechanics to Modern Physics"_s,
                                       u"JEE Mathematics Crash Course"_s}));
        QCOMPARE(courses->currentText(), u"All Courses"_s);
        QCOMPARE(courses->size(), QSize(160, 38));

        // The table, in the reply's order; "processing" is still due.
        QVERIFY(harness.sales()->showsTable());
        QCOMPARE(harness.column(SalesModel::order),
                 QStringList({u"ORD-2025-0412"_s, u"ORD-2025-0741"_s, u"ORD-2025-0902"_s, u"ORD-2025-0950"_s}));
        // The cut carries a minus sign. In the first row 400 and 1,599 add up to 1,999, of which
        // 80% is 1,599.2.
        QCOMPARE(harness.column(SalesModel::cut), QStringList({u"-₹400"_s, u"-₹700"_s, u"-₹260"_s, u"-₹560"_s}));
        QCOMPARE(harness.column(SalesModel::share), QStringList({u"₹1,599"_s, u"₹2,799"_s, u"₹1,040"_s, u"₹2,239"_s}));
        QCOMPARE(harness.column(SalesModel::status),
                 QStringList({u"Paid / Settled"_s, u"Pending Due"_s, u"Pending Due"_s, u"Paid / Settled"_s}));
        QCOMPARE(harness.sales()->rows()->index(0, SalesModel::action).data(Qt::ToolTipRole).toString(), u"View Payout Slip"_s);
        QCOMPARE(harness.sales()->rows()->headerData(SalesModel::cut, Qt::Horizontal).toString(), u"PLATFORM CUT"_s);
        // The table never shows the payout reference.
        for (int column = 0; column < SalesModel::columnCount_; ++column)
            QVERIFY(!harness.column(column).join(u"|"_s).contains(u"UTR"_s));

        QCOMPARE(harness.richLabels(), QStringList());
    }

    // Every filter travels in one order, each left out at its default.
    void filtersTravel_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("chosenChip");
        // These helpers return actions that look the widget up when they run, because the rows are
        // built before any page exists.
        const auto tapCard = [](const QString &caption) {
            return Action([caption](Harness &h) { h.click(h.card(caption)); });
        };
        const auto tapChip = [](const QString &value) { return Action([value](Harness &h) { h.click(h.chip(value)); }); };
        QTest::newRow("pending card") << tapCard(u"PENDING PAYOUT"_s) << u"payout_status=pending"_s << u"pending"_s;
        QTest::newRow("paid card") << tapCard(u"PAID / SETTLED"_s) << u"payout_status=paid"_s << u"paid"_s;
        QTest::newRow("paid chip") << tapChip(u"paid"_s) << u"payout_status=paid"_s << u"paid"_s;
        // "All" is already chosen on a fresh page, yet pressing it still loads again, with the
        // same empty query.
        QTest::newRow("all chip") << tapChip(u"all"_s) << QString() << u"all"_s;
        // The outer spaces are dropped and the inner one is sent as %20.
        QTest::newRow("search, trimmed and encoded")
            << Action([](Harness &h) { h.search(u"  Kabir Singh "_s); }) << u"search=Kabir%20Singh"_s << u"all"_s;
        // Spaces alone trim to nothing, so the search is left out of the query, but Return still
        // starts a load.
        QTest::newRow("blank search") << Action([](Harness &h) { h.search(u"   "_s); }) << QString() << u"all"_s;
        // One step down from "All Courses" lands on the first course, 301, and loads at once with
        // no further key.
        QTest::newRow("a course") << Action([](Harness &h) {
            auto *box = h.find<DropDown>(u"earningsCourse"_s);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down);
        }) << u"course_id=301"_s << u"all"_s;
        QTest::newRow("refresh button")
            << Action([](Harness &h) { h.click(h.find<QAbstractButton>(u"earningsRefresh"_s)); }) << QString() << u"all"_s;
        // The key is sent to the scroll area, which shows that the shortcut works without the
        // refresh button having the focus.
        QTest::newRow("F5") << Action([](Harness &h) {
            QWidget *scroll = h.find(u"earningsScroll"_s);
            scroll->setFocus();
            QTest::keyClick(scroll, Qt::Key_F5);
        }) << QString() << u"all"_s;
    }

    void filtersTravel()
    {
        QFETCH(Action, action);
        QFETCH(QString, query);
        QFETCH(QString, chosenChip);
        Harness harness(*service);
        action(harness);
        // The first query came from opening the page. Waiting for the second comes before
        // waitLoaded, which could otherwise pass on the first load's phase.
        QTRY_COMPARE(queries(*service).size(), 2);
        QCOMPARE(queries(*service).constLast(), query);
        harness.waitLoaded();
        QCOMPARE(harness.screen()->statusFilter(), chosenChip);
        QVERIFY(harness.chip(chosenChip)->isChecked());
        // Chips and cards show one shared status filter, so whichever was pressed, both must
        // agree: "paid" checks the paid chip and selects "PAID / SETTLED".
        if (MetricCard *card = harness.card(chosenChip == u"pending"_s ? u"PENDING PAYOUT"_s
                                            : chosenChip == u"paid"_s ? u"PAID / SETTLED"_s
                                                                      : u"TOTAL NET EARNINGS"_s))
            QVERIFY(card->isSelected());
    }

    // The filters stack up and return to their defaults, as the service sees them.
    void filtersCombineAndReset()
    {
        Harness harness(*service);
        // The focus checks below need an active window, since hasFocus() is false in an inactive
        // one.
        harness.stack.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&harness.stack));
        harness.click(harness.card(u"PENDING PAYOUT"_s));
        harness.waitLoaded();
        harness.search(u"ORD 09"_s);
        harness.waitLoaded();
        // Waits for the search field to have the focus on the new page before the test moves it to
        // the drop-down.
        QTRY_VERIFY(harness.screen()->searchField()->hasFocus());
        auto *box = harness.find<DropDown>(u"earningsCourse"_s);
        box->setFocus();
        // End jumps to the last entry, course 302.
        QTest::keyClick(box, Qt::Key_End);
        harness.waitLoaded();
        // The order in the query is fixed and not the order of use: here the status was chosen
        // first, then the search, then the course.
        QCOMPARE(queries(*service).constLast(), u"course_id=302&payout_status=pending&search=ORD%2009"_s);
        // The search text and the course survive each new page.
        QTRY_VERIFY(!harness.screen()->searchField()->hasFocus());
        QCOMPARE(harness.screen()->searchField()->text(), u"ORD 09"_s);
        QCOMPARE(harness.find<DropDown>(u"earningsCourse"_s)->currentText(), u"JEE Mathematics Crash Course"_s);
        QVERIFY(harness.card(u"PENDING PAYOUT"_s)->isSelected());

        harness.click(harness.find<QAbstractButton>(u"earningsSearchClear"_s));
        harness.waitLoaded();
        QCOMPARE(queries(*service).constLast(), u"course_id=302&payout_status=pending"_s);
        // The clear button is offered just while there is search text to clear.
        QVERIFY(!harness.find<QAbstractButton>(u"earningsSearchClear"_s));
        // Looked up again, since the loads in between may have replaced the drop-down found
        // earlier.
        box = harness.find<DropDown>(u"earningsCourse"_s);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        harness.waitLoaded();
        harness.click(harness.card(u"TOTAL NET EARNINGS"_s));
        harness.waitLoaded();
        // Seven loads in all: opening, status, search, course, clearing, first entry and net card.
        // Skipping five leaves the last two, where the course and then the status drop out of the
        // query.
        QCOMPARE(queries(*service).mid(5), QStringList({u"payout_status=pending"_s, QString()}));
    }

    // The cards share the grid's own width by the column rule.
    void metricGridFollowsItsWidth_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("wide") << 1600;
        QTest::newRow("desktop") << 1280;
        QTest::newRow("narrow") << 420;
    }

    void metricGridFollowsItsWidth()
    {
        QFETCH(int, window);
        Harness harness(*service, window);
        QWidget *grid = harness.find(u"earningsMetrics"_s);
        QVERIFY(grid);
        // The expected layout is computed from the grid's measured width and not from the
        // window's, which also holds the frame and margins.
        const int columns = TeacherEarningsRules::metricColumns(grid->width());
        const int expected = TeacherEarningsRules::metricCardWidth(grid->width(), columns);
        const QList<MetricCard *> cards = harness.cards();
        // One pixel of slack allows for a width that does not divide evenly among the columns.
        for (MetricCard *card : cards)
            QVERIFY2(qAbs(card->width() - expected) <= 1, qPrintable(u"%1 vs %2"_s.arg(card->width()).arg(expected)));
        // The last card of the first row must stand level with the first card.
        QCOMPARE(cards.at(columns - 1)->y(), cards.at(0)->y());
        // With two columns, card 2 opens the second row and must clear card 0 by at least 14
        // pixels. With four columns there is no next row, and the index would run past the last
        // card.
        if (columns < 4)
            QVERIFY(cards.at(columns)->y() >= cards.at(0)->y() + cards.at(0)->height() + 14);
    }

    void emptyListsAndNoCourses()
    {
        // The stats claim seven sales while the list is empty, and the reply has neither courses
        // nor payout details.
        Harness harness(*service, 1280,
                        R"({"stats":{"total_earned":5,"total_count":7,"pending_count":3,"paid_count":4},"earnings":[]})");
        QCOMPARE(harness.text(u"earningsNoneText"_s), u"No earnings or payout transactions found."_s);
        QVERIFY(!harness.sales());
        // The chip takes its count from the stats, not from the rows: 3 pending although no sale
        // is listed.
        QCOMPARE(harness.chip(u"pending"_s)->accessibleName(), u"Pending (3)"_s);
        QCOMPARE(harness.card(u"TOTAL NET EARNINGS"_s)->value(), u"₹5"_s);
        // Without courses there is nothing to choose, so the drop-down is gone while the search
        // field stays.
        QVERIFY(!harness.find(u"earningsCourse"_s));
        QVERIFY(harness.screen()->searchField()->isVisibleTo(harness.screen()));
        // Defaults of a bare reply: the split and the not-configured UPI line.
        QCOMPARE(harness.text(u"earningsSplit"_s),
                 u"Transparent 80% instructor revenue split. Platform fee is 20%, your net share is 80%."_s);
        QCOMPARE(harness.text(u"payoutDestination"_s), u"Payout Destination: UPI ID"_s);
        QVERIFY(harness.text(u"payoutDetail"_s).startsWith(u"No UPI or Bank Account configured yet."_s));
    }

    void tableButtonOpensTheSlip()
    {
        Harness harness(*service);
        // Sale 9006 is the second row of the reply, hence row 1 in the clicks below.
        service->onJson("GET", u"/teacher/earnings/payments/9006/payout-slip"_s, 200,
                        R"({"payout_slip":{"slip_number":"PS-9006","net_payout":2799.2}})");
        QTableView *table = harness.sales()->table();
        const QRect cell = table->visualRect(harness.sales()->rows()->index(1, SalesModel::action));
        // Item views get their mouse events through the viewport, and visualRect() is given in the
        // viewport's coordinates, so the click has to go there.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_VERIFY(harness.dialog());
        QVERIFY(harness.dialog()->isModal());
        QTRY_COMPARE(harness.dialog()->phase(), PayoutSlipDialog::Phase::loaded);
        QCOMPARE(service->requests().constLast().path, u"/teacher/earnings/payments/9006/payout-slip"_s);
        // Another cell of the row opens nothing.
        harness.dialog()->reject();
        QTRY_VERIFY(!harness.dialog());
        const int before = int(service->requests().size());
        const QRect name = table->visualRect(harness.sales()->rows()->index(1, SalesModel::student));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, name.center());
        // Gives a wrongly started request time to show up before the test asserts that there was
        // none.
        QVERIFY(settle());
        QVERIFY(!harness.dialog());
        QCOMPARE(int(service->requests().size()), before);
        // The keyboard reaches the button with the arrows and presses it with Enter.
        service->onJson("GET", u"/teacher/earnings/payments/9001/payout-slip"_s, 200, R"({"payout_slip":{}})");
        table->setFocus();
        // Return acts on the current cell, so the action cell is made current and not merely the
        // row.
        table->setCurrentIndex(harness.sales()->rows()->index(0, SalesModel::action));
        QTest::keyClick(table, Qt::Key_Return);
        QTRY_VERIFY(harness.dialog());
        // The dialog can appear before its request is recorded, so the path is waited for as well.
        QTRY_COMPARE(service->requests().constLast().path, u"/teacher/earnings/payments/9001/payout-slip"_s);
        // The page did not load again for the slips.
        QCOMPARE(queries(*service).size(), 1);
    }

    void narrowListOpensTheSlip()
    {
        Harness harness(*service, 420);
        SalesView *sales = harness.sales();
        QVERIFY(!sales->showsTable());
        QListView *list = sales->blocks();
        QVERIFY(list->isVisibleTo(harness.screen()));
        // The reference line makes a paid entry with a reference taller.
        QCOMPARE(list->visualRect(sales->rows()->index(0, 0)).height(), SalesView::entryHeight + SalesView::referenceHeight);
        // The last sale is paid too but has no reference, so it keeps the plain height: it is the
        // reference that adds the line, not the status.
        QCOMPARE(list->visualRect(sales->rows()->index(3, 0)).height(), SalesView::entryHeight);
        // The view is as tall as its content: four entries plus the one reference line. An entry
        // measured wrongly would cut off the last one or leave a gap.
        QCOMPARE(sales->height(), 4 * SalesView::entryHeight + SalesView::referenceHeight);
        QVERIFY(sales->rows()->index(0, 0).data(Qt::AccessibleTextRole).toString().endsWith(u"Ref: UTR5102938471"_s));
        QVERIFY(!sales->rows()->index(3, 0).data(Qt::AccessibleTextRole).toString().contains(u"Ref: "_s));

        service->onJson("GET", u"/teacher/earnings/payments/9007/payout-slip"_s, 200, R"({"payout_slip":{}})");
        // In the narrow form the whole entry opens the slip, so its centre will do; the table
        // answers only in its action cell.
        const QRect entry = list->visualRect(sales->rows()->index(2, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
        QTRY_VERIFY(harness.dialog());
        QTRY_COMPARE(service->requests().constLast().path, u"/teacher/earnings/payments/9007/payout-slip"_s);
        harness.dialog()->reject();
        QTRY_VERIFY(!harness.dialog());
        // The keyboard opens the entry that has the focus.
        service->onJson("GET", u"/teacher/earnings/payments/9001/payout-slip"_s, 200, R"({"payout_slip":{}})");
        list->setFocus();
        list->setCurrentIndex(sales->rows()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(harness.dialog());
        QTRY_COMPARE(service->requests().constLast().path, u"/teacher/earnings/payments/9001/payout-slip"_s);
    }

    // The two buttons push the form with the reply's details; only true reloads.
    void payoutFormReloadsOnTrue_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<int>("loads");
        // The loads include the first one, so 2 means that the page loaded again and 1 that it did
        // not.
        QTest::newRow("header, saved") << u"earningsPayoutInfo"_s << QVariant(true) << 2;
        QTest::newRow("banner, saved") << u"earningsUpdatePayout"_s << QVariant(true) << 2;
        QTest::newRow("header, false") << u"earningsPayoutInfo"_s << QVariant(false) << 1;
        // An invalid QVariant stands for leaving the form without a result; the test turns it into
        // nullopt.
        QTest::newRow("banner, back") << u"earningsUpdatePayout"_s << QVariant() << 1;
    }

    void payoutFormReloadsOnTrue()
    {
        QFETCH(QString, button);
        QFETCH(QVariant, result);
        QFETCH(int, loads);
        Harness harness(*service);
        harness.stack.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&harness.stack));
        auto *opener = harness.find<QAbstractButton>(button);
        QVERIFY(opener);
        // The button is focused and pressed by keyboard, so the check at the end has a definite
        // place for the focus to return to.
        opener->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(opener->hasFocus());
        QTest::keyClick(opener, Qt::Key_Space);
        QTRY_VERIFY(qobject_cast<TeacherPayoutDetailsScreen *>(harness.stack.top()));
        // Popping the form directly hands its result to the page without filling in or saving
        // anything.
        harness.stack.pop(result.isValid() ? NavigationStack::Result(result) : std::nullopt);
        QTRY_COMPARE(harness.stack.top(), harness.frame.data());
        // Lets a reload begin before the loads are counted; without it, an unwanted one in the
        // rows that expect 1 could come too late to be seen.
        QVERIFY(settle());
        QTRY_COMPARE(queries(*service).size(), loads);
        // A reload may still be running here, and the focus can be judged only once the page has
        // settled.
        QTRY_VERIFY_WITH_TIMEOUT(!harness.screen()->asyncView()->isBusy(), 20000);
        harness.waitLoaded();
        // The focus is back on the button that opened the form, the page
        // loaded again or not.
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        QCOMPARE(now->objectName(), button);
    }

    void accessibleControls()
    {
        Harness harness(*service);
        QCOMPARE(Accessibility::read(harness.find<QAbstractButton>(u"earningsRefresh"_s)).name, u"Refresh Earnings"_s);
        QCOMPARE(Accessibility::read(harness.find<QAbstractButton>(u"earningsPayoutInfo"_s)).name, u"Bank / UPI Payout Info"_s);
        QCOMPARE(Accessibility::read(harness.screen()->searchField()).name, u"Search order #, student, mobile..."_s);
        // The name read out includes the current choice, while the widget's own accessible name is
        // just "Course", as the tab order test sees it.
        QCOMPARE(Accessibility::read(harness.find(u"earningsCourse"_s)).name, u"Course: All Courses"_s);
        QCOMPARE(Accessibility::read(harness.chip(u"paid"_s)).name, u"Paid / Settled (2)"_s);
        QCOMPARE(Accessibility::read(harness.card(u"PENDING PAYOUT"_s)).name, u"PENDING PAYOUT: ₹3,839"_s);
        // The pending card works as a filter, so it must not be announced as plain text.
        QVERIFY(Accessibility::read(harness.card(u"PENDING PAYOUT"_s)).role != QAccessible::StaticText);
        // The sales card filters nothing, so it is no button.
        QCOMPARE(Accessibility::read(harness.card(u"GROSS COURSE SALES"_s)).role, QAccessible::StaticText);
        QCOMPARE(Accessibility::read(harness.card(u"GROSS COURSE SALES"_s)).name, u"GROSS COURSE SALES: ₹9,597"_s);
        QCOMPARE(Accessibility::read(harness.sales()->table()).name, u"Sales & Payout History"_s);
        // Each painted cell reads as text: the order cell its number and date (and the row's sum).
        const PaymentModel &first = harness.sales()->rows()->sale(0);
        const QStringList cells = Accessibility::rowCells(harness.sales()->table(), 0);
        QCOMPARE(cells.size(), int(SalesModel::columnCount_));
        QVERIFY2(cells.at(SalesModel::order).startsWith(first.orderRef + u", "_s + first.date()), qPrintable(cells.at(0)));
        // The first and last columns are left out: the order cell reads more than its column text,
        // and the action cell is compared by its own label below.
        for (int column = SalesModel::student; column < SalesModel::action; ++column)
            QCOMPARE(cells.at(column), harness.column(column).value(0));
        QCOMPARE(cells.at(SalesModel::share), u"₹1,599"_s);
        QCOMPARE(cells.at(SalesModel::status), u"Paid / Settled"_s);
        QCOMPARE(cells.at(SalesModel::action), u"View Payout Slip"_s);
    }

    void tabOrderFollowsThePage()
    {
        Harness harness(*service);
        harness.stack.activateWindow();
        QWidget *first = harness.find(u"earningsRefresh"_s);
        first->setFocus(Qt::TabFocusReason);
        QStringList order;
        // Each step notes the focused widget before pressing Tab, so the starting button comes
        // first in the list.
        for (int step = 0; step < 12; ++step) {
            QWidget *focus = QApplication::focusWidget();
            // Widgets without an accessible name are listed by object name, and a lost focus shows
            // as "-".
            order << (focus ? (focus->accessibleName().isEmpty() ? focus->objectName() : focus->accessibleName()) : u"-"_s);
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // The gross sales card is missing because it is no button, and the table takes a single
        // stop however many cells it has.
        QCOMPARE(order, QStringList({u"Refresh Earnings"_s, u"Bank / UPI Payout Info"_s, u"TOTAL NET EARNINGS: ₹7,678"_s,
                                     u"PENDING PAYOUT: ₹3,839"_s, u"PAID / SETTLED: ₹3,838"_s, u"Update Payout Details"_s,
                                     u"All (4)"_s, u"Pending (2)"_s, u"Paid / Settled (2)"_s,
                                     u"Search order #, student, mobile..."_s, u"Course"_s, u"Sales & Payout History"_s}));
        // Tab leaves the table at once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != harness.sales()->table());
    }

    void loadFailures_data()
    {
        // A reply without "stats" fails, an empty body among them.
        Hostile::addRows([](Fault fault) {
            // These two bodies get the unreadable-reply text on this page; the other faults share
            // the usual wording of the async view.
            if (fault == Fault::emptyBody || fault == Fault::listBody)
                return FailureText::unreadable();
            return Hostile::asyncViewText(fault, AsyncViewBase::unreachableText());
        });
    }

    void loadFailures()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        // The last argument is a reply shaped like the real one, but with a word where a count
        // belongs.
        Hostile::script(*service, "GET", route, fault, R"({"stats":{"total_count":"four"}})");
        // The page is opened without Harness, whose constructor waits for a successful load and
        // would run into its timeout here.
        TeacherDestination<TeacherEarningsScreen> page;
        page.open(TeacherTab::earnings, QSize(1280, 1000));
        TeacherEarningsScreen *screen = page.screen();
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->asyncView()->phase() == AsyncViewBase::Phase::failed, 20000);
        QCOMPARE(screen->asyncView()->errorMessage(), expected);
        // The message must also be visible on the page, not just stored in the view.
        QVERIFY(Hostile::anyMatches(Hostile::seenTexts(screen), expected));

        // The good reply has to be in place before the retry is pressed, as that press sends the
        // request again.
        service->onJson("GET", route, 200, fixture());
        QAbstractButton *retry = Hostile::retryButton(screen);
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(screen->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        QVERIFY(Hostile::anyMatches(Hostile::seenTexts(screen), u"ORD-2025-0412"_s));
    }

    // 5,000 sales stand and paint in both forms (bench_lists times them).
    void manySalesShowAtOnce_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("table") << 1000;
        QTest::newRow("list") << 400;
    }

    void manySalesShowAtOnce()
    {
        QFETCH(int, width);
        QList<PaymentModel> sales;
        // The rows vary so that entry heights do too: every third sale is paid and every odd one
        // has a reference, so row 0 is paid without one and row 3 paid with one.
        for (int row = 0; row < 5000; ++row) {
            PaymentModel sale;
            sale.id = QString::number(row);
            sale.orderRef = u"ORD-%1"_s.arg(row);
            sale.studentName = u"Student %1"_s.arg(row);
            sale.courseTitle = u"Course %1"_s.arg(row % 7);
            sale.amount = 1999;
            sale.teacherAmount = 1599.2;
            sale.adminAmount = 399.8;
            sale.payoutStatus = row % 3 ? PayoutStatus::pending : PayoutStatus::paid;
            sale.payoutReference = row % 2 ? std::optional<QString>(u"UTR%1"_s.arg(row)) : std::nullopt;
            sales << sale;
        }
        QScrollArea page;
        // Makes the view follow the page's width, which decides between table and list.
        page.setWidgetResizable(true);
        page.resize(width, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *view = new SalesView(sales);
        // The scroll area takes ownership of the view, so it is not deleted here.
        page.setWidget(view);
        // grab() renders at once, so the painting happens within the test instead of waiting for a
        // paint event.
        page.grab();
        // The threshold is inclusive and comes from the view itself: a width of 1000 is meant to
        // give the table, 400 the list.
        QCOMPARE(view->showsTable(), width >= SalesView::tableFrom);
        QCOMPARE(view->rows()->rowCount(), 5000);
    }
};

QTEST_MAIN(TestUiTeacherEarnings)
#include "test_ui_teacher_earnings.moc"
