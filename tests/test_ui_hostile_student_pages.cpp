// The student frame's loading destinations (dashboard, courses, payments,
// analytics, tests) when the service answers badly: each shows the loading
// view's text for the fault with "Retry", an empty reply shows the page of an
// empty reply, and "Retry" with a healthy reply fills the page.

#include "hostile_replies.h"
#include "public_pages_test_support.h"
#include "screens/student/order_history_table.h"
#include "screens/student/student_shell.h"
#include "screens/student/subscription_grid.h"
#include "student_destination_harness.h"
#include "test_support.h"
#include "widgets/adaptive_shell.h"
#include "widgets/async_view.h"
#include "widgets/card_grid.h"
#include "widgets/display_text.h"
#include "widgets/limited_text.h"
#include "widgets/navigation_stack.h"
#include "widgets/record_list_view.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;
using Hostile::Fault;

namespace {

// One page of the loads() table. destination() fills it from a row's page name. loads() then opens
// `tab`, answers GET `path` with the fault (passing wrongKinds for its body), swaps in `healthy`
// before "Retry", and looks for healthyText among the shown texts.
struct Destination
{
    int tab = StudentTab::dashboard;
    QString path;
    // Valid JSON in which some values have another kind than the healthy reply's, such as the
    // string "three" where a number belongs or a list where a title belongs.
    QByteArray wrongKinds;
    QByteArray healthy;
    // Must be a text the page shows only with the healthy reply: loads() also checks that it is
    // absent when a reply reads as empty, so a default such as a bare zero would not do.
    QString healthyText;
    // Read as loose keys: values of other kinds take their fallbacks.
    bool loose = false;
};

// The names are those of `destinations`, and each needs its own branch here. An unknown name falls
// through and returns the dashboard tab with an empty path and empty replies.
Destination destination(const QString &name)
{
    Destination d;
    if (name == u"dashboard"_s) {
        d.tab = StudentTab::dashboard;
        d.path = u"/student/dashboard"_s;
        d.wrongKinds = R"({"stats":{"enrolled_courses":"three"}})";
        d.healthy = R"({"stats":{"total_lessons":17,"enrolled_courses":3}})";
        // Made from total_lessons in the reply above: 17 becomes "17 Lessons".
        d.healthyText = u"17 Lessons"_s;
    } else if (name == u"analytics"_s) {
        d.tab = StudentTab::analytics;
        // The analytics page loads from the same path as the dashboard, so only the tab and the
        // replies tell the two cases apart.
        d.path = u"/student/dashboard"_s;
        d.wrongKinds = R"({"my_progress":[{"completed":true}]})";
        d.healthy = R"({"stats":{"total_points":250}})";
        d.healthyText = u"250"_s;
    } else if (name == u"courses"_s) {
        d.tab = StudentTab::courses;
        d.path = u"/student/courses"_s;
        d.wrongKinds = R"({"courses":[{"id":14,"title":["Physics"]}]})";
        d.healthy = R"({"courses":[{"id":14,"title":"Organic Chemistry","total_lessons":8}]})";
        d.healthyText = u"Organic Chemistry"_s;
    } else if (name == u"payments"_s) {
        d.tab = StudentTab::subscription;
        d.path = u"/student/payments"_s;
        d.wrongKinds = R"({"orders":[{"id":"first","amount":"lots"}],"stats":{"active_courses_count":"two"}})";
        d.healthy = R"({"stats":{"active_courses_count":2,"total_spent":2999}})";
        d.healthyText = u"₹2999"_s;
        // Makes loads() expect a loaded page for wrongKinds here, where the other pages take the
        // text that asyncViewText() gives.
        d.loose = true;
    } else if (name == u"tests"_s) {
        d.tab = StudentTab::tests;
        d.path = u"/student/tests"_s;
        d.wrongKinds = R"({"tests":[{"id":31,"title":["Motion"]}]})";
        d.healthy = R"({"tests":[{"id":31,"title":"Motion and Force - Unit Test","status":"running"}]})";
        d.healthyText = u"Motion and Force - Unit Test"_s;
    }
    return d;
}

// Each name serves twice: as the start of a row's label in loads_data() and as the key that
// destination() looks up.
const QStringList destinations{u"dashboard"_s, u"analytics"_s, u"courses"_s, u"payments"_s, u"tests"_s};

} // namespace

// The base class supplies `service`, the fake that records requests and gives the registered
// replies. Each test registers its replies first, then opens a StudentDestination of its own,
// since opening the tab is what starts the load. Qt Test runs the private slots, and takes the
// rows of loads() from loads_data().
class TestUiHostileStudentPages : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostileStudentPages()
        : FakeServiceCase(u"student-token"_s)
    {
    }

private Q_SLOTS:
    // Crosses the five pages with the faults, so a new fault or page gets its rows without a
    // change here. A row's label reads like "courses: " followed by the fault's name, which lets a
    // single case be run from the command line.
    void loads_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<Fault>("fault");
        for (const QString &page : destinations) {
            for (Fault fault : Hostile::allFaults())
                QTest::newRow(qPrintable(page + u": "_s + QLatin1String(Hostile::name(fault)))) << page << fault;
        }
    }

    // A hundred thousand orders: the history stays within the window and
    // the last order's receipt opens.
    void aHundredThousandOrders()
    {
        constexpr int count = 100000;
        QByteArray body = "{\"orders\":[";
        for (int i = 0; i < count; ++i) {
            // JSON allows no comma after the last element, so one goes before each order except
            // the first.
            if (i > 0)
                body += ',';
            // Ids and order numbers count from 1 while rows count from 0: row 0 holds KB-ORD-1 and
            // row 99999 holds KB-ORD-100000, which the checks below rely on.
            body += "{\"id\":" + QByteArray::number(i + 1) + ",\"order_number\":\"KB-ORD-" + QByteArray::number(i + 1)
                    + "\",\"course_title\":\"Class 12 Physics\",\"amount\":999,\"status\":\"paid\"}";
        }
        body += "]}";
        service->onJson("GET", u"/student/payments"_s, 200, body);
        StudentDestination<QWidget> shown;
        shown.open(StudentTab::subscription, QSize(1280, 1000));
        OrderHistoryTable *table = nullptr;
        // The lookup sits inside the polled condition because the table may not exist until the
        // reply has been read. `table` keeps the pointer of the last try, and floodMs is the limit
        // for replies of this size.
        QTRY_VERIFY_WITH_TIMEOUT((table = shown.screen()->findChild<OrderHistoryTable *>()) && table->isVisible(), Hostile::floodMs);
        // The model holds the whole reply; it is only the view on it that has to stay small.
        QCOMPARE(table->orders()->rowCount(), count);
        QCOMPARE(table->orders()->index(0, OrderHistoryModel::orderId).data().toString(), u"KB-ORD-1"_s);
        QVERIFY2(table->height() <= shown.screen()->window()->height(), qPrintable(QString::number(table->height())));

        // The index names the receipt cell of the last row; siblingAtColumn() reads the order
        // number of that same row, which proves the right row is at hand before it is clicked.
        const QModelIndex last = table->orders()->index(count - 1, OrderHistoryModel::invoice);
        QCOMPARE(last.siblingAtColumn(OrderHistoryModel::orderId).data().toString(), u"KB-ORD-100000"_s);
        table->scrollTo(last);
        // Waits until the bar rests at its end, because receiptRect() below is read in viewport
        // coordinates and would change with any later scrolling.
        QTRY_COMPARE(table->verticalScrollBar()->value(), table->verticalScrollBar()->maximum());
        const QRect receipt = table->receiptRect(count - 1);
        // The click goes to the viewport at this rectangle's centre, so the receipt has to lie
        // within the viewport from top to bottom or the click would miss it.
        QVERIFY(receipt.top() >= 0 && receipt.bottom() < table->viewport()->height());
        // The spy has to be connected before the click, as it records only signals emitted after
        // it was made.
        QSignalSpy opened(table, &OrderHistoryTable::receiptRequested);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, receipt.center());
        QCOMPARE(opened.count(), 1);
        // The signal carries the row and not the order number: 99999 for the order KB-ORD-100000.
        QCOMPARE(opened.at(0).at(0).toInt(), count - 1);
    }

    // A hundred thousand subscriptions: the cards stand within the window,
    // few live, and the last one's receipt opens.
    void aHundredThousandSubscriptions()
    {
        constexpr int count = 100000;
        QByteArray body = "{\"enrollments\":[";
        for (int i = 0; i < count; ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            // One number feeds the id, the course, the title and the order number, so the card at
            // index i can be recognised by the title "Course i+1".
            body += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"course_id\":" + n + ",\"course_title\":\"Course " + n
                    + "\",\"order_number\":\"KB-ORD-" + n + "\"}";
        }
        body += "]}";
        service->onJson("GET", u"/student/payments"_s, 200, body);
        StudentDestination<QWidget> shown;
        shown.open(StudentTab::subscription, QSize(1280, 1000));
        CardGrid *grid = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((grid = shown.screen()->findChild<CardGrid *>(u"subscriptionGrid"_s)) && grid->isVisible(),
                                 Hostile::floodMs);
        // count() covers the whole reply, whether or not a card has been built for an entry.
        QCOMPARE(grid->count(), count);
        // Cards are built as they are needed, so the first one may still be missing when the grid
        // is already visible and its count is full.
        QTRY_VERIFY(grid->cardAt(0));
        QCOMPARE(grid->cardAt(0)->findChild<QLabel *>(u"cardTitle"_s)->text(), u"Course 1"_s);
        // No taller than the window, or than its first rows where these take more.
        const int firstRows = RecordListView::wholeRows * SubscriptionGrid::cardHeight + (RecordListView::wholeRows - 1) * 18;
        QVERIFY2(grid->height() <= std::max(shown.screen()->window()->height(), firstRows), qPrintable(QString::number(grid->height())));
        // Asks for the card at the far end directly, without scrolling through those between. The
        // viewport check below shows that the card was brought into view as well as built.
        QWidget *last = grid->ensureCard(count - 1);
        QVERIFY(last);
        QCOMPARE(last->findChild<QLabel *>(u"cardTitle"_s)->text(), u"Course 100000"_s);
        QVERIFY(grid->viewport()->rect().contains(last->geometry()));
        // Polled, because surplus cards may go only after events have run. madeCount() is the
        // grid's own tally; the search by object name on the next line counts the widgets that
        // really exist, so a card dropped from the tally but left alive would show there.
        QTRY_VERIFY(grid->madeCount() <= CardGrid::liveBudget);
        QTRY_VERIFY(grid->findChildren<QWidget *>(u"subscriptionCard"_s).size() <= CardGrid::liveBudget);
        // Taken before the click, so that the check asks for exactly one more page, whatever the
        // stack held before.
        const int depth = shown.stack.depth();
        auto *receipt = last->findChild<QAbstractButton *>(u"cardReceipt"_s);
        QTest::mouseClick(receipt, Qt::LeftButton, {}, receipt->rect().center());
        QTRY_COMPARE(shown.stack.depth(), depth + 1);
    }

    // A subscription whose texts run to a megabyte: the card shows them cut,
    // and its button works right after the page is painted.
    void subscriptionWithHugeTexts()
    {
        // The phrase has 18 bytes with its space, so 18 * 58255 = 1,048,590 bytes. It holds only
        // letters and spaces and can go into the JSON without escaping.
        const QByteArray huge = QByteArray("Organic Chemistry ").repeated(58255);
        QVERIFY(huge.size() > 1'000'000);
        service->onJson("GET", u"/student/payments"_s, 200,
                        "{\"enrollments\":[{\"id\":1,\"course_id\":14,\"course_title\":\"" + huge + "\",\"teacher_name\":\"" + huge
                            + "\",\"medium\":\"" + huge + "\",\"enrolled_at\":\"" + huge + "\"}]}");
        StudentDestination<QWidget> shown;
        shown.open(StudentTab::subscription, QSize(1280, 1000));
        CardGrid *grid = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((grid = shown.screen()->findChild<CardGrid *>(u"subscriptionGrid"_s)) && grid->cardAt(0),
                                 Hostile::floodMs);
        for (QLabel *label : grid->cardAt(0)->findChildren<QLabel *>()) {
            // The extra 20 characters leave room for what a label may carry beside the cut value.
            // The card's own accessible name, checked after the loop, gets no such room.
            QVERIFY2(label->text().size() <= displayTextLength + 20, qPrintable(label->objectName()));
            QVERIFY(label->accessibleName().size() <= displayTextLength + 20);
        }
        QVERIFY(grid->cardAt(0)->accessibleName().size() <= displayTextLength);
        // repaint() paints at once instead of queueing an update, and the click follows without a
        // wait. Text that was costly to lay out would be felt here.
        shown.stack.repaint();
        const int depth = shown.stack.depth();
        auto *receipt = grid->cardAt(0)->findChild<QAbstractButton *>(u"cardReceipt"_s);
        QTest::mouseClick(receipt, Qt::LeftButton, {}, receipt->rect().center());
        QTRY_COMPARE(shown.stack.depth(), depth + 1);
    }

    // A hundred thousand enrolled courses on the analytics page: the cards
    // stand within the window, few live, and the last one continues.
    void aHundredThousandCoursesOfProgress()
    {
        constexpr int count = 100000;
        QByteArray body = "{\"courses\":[";
        for (int i = 0; i < count; ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            // Only the fields that the card and its button need are sent. The title counts from 1,
            // so index 99999 is "Course 100000".
            body += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"title\":\"Course " + n + "\",\"teacher_name\":\"Teacher "
                    + n + "\",\"total_lessons\":8}";
        }
        body += "]}";
        service->onJson("GET", u"/student/dashboard"_s, 200, body);
        StudentDestination<QWidget> shown;
        shown.open(StudentTab::analytics, QSize(1280, 1000));
        CardGrid *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = shown.screen()->findChild<CardGrid *>(u"courseProgressList"_s)) && list->isVisible(),
                                 Hostile::floodMs);
        QCOMPARE(list->count(), count);
        QTRY_VERIFY(list->cardAt(0));
        QCOMPARE(list->cardAt(0)->findChild<QLabel *>(u"courseTitle"_s)->text(), u"Course 1"_s);
        // The bound is the window alone here; the subscription grid is also allowed the height of
        // its first rows.
        QVERIFY2(list->height() <= shown.screen()->window()->height(), qPrintable(QString::number(list->height())));
        QWidget *last = list->ensureCard(count - 1);
        QVERIFY(last);
        QCOMPARE(last->findChild<QLabel *>(u"courseTitle"_s)->text(), u"Course 100000"_s);
        QVERIFY(list->viewport()->rect().contains(last->geometry()));
        QTRY_VERIFY(list->madeCount() <= CardGrid::liveBudget);
        QTRY_VERIFY(list->findChildren<QWidget *>(u"courseProgressCard"_s).size() <= CardGrid::liveBudget);
        const int depth = shown.stack.depth();
        auto *resume = last->findChild<QAbstractButton *>(u"courseContinue"_s);
        // The button's accessible name carries the course title, which shows that the button
        // belongs to the last card before it is pressed.
        QCOMPARE(resume->accessibleName(), u"Continue Course 100000"_s);
        QTest::mouseClick(resume, Qt::LeftButton, {}, resume->rect().center());
        QTRY_COMPARE(shown.stack.depth(), depth + 1);
    }

    // A course whose title and teacher run to a megabyte on the analytics
    // page: the card shows them cut, and "Continue" works.
    void courseOfProgressWithHugeTexts()
    {
        const QByteArray huge = QByteArray("Organic Chemistry ").repeated(58255);
        service->onJson("GET", u"/student/dashboard"_s, 200,
                        "{\"courses\":[{\"id\":14,\"title\":\"" + huge + "\",\"teacher_name\":\"" + huge + "\",\"total_lessons\":8}]}");
        StudentDestination<QWidget> shown;
        shown.open(StudentTab::analytics, QSize(1280, 1000));
        CardGrid *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = shown.screen()->findChild<CardGrid *>(u"courseProgressList"_s)) && list->cardAt(0),
                                 Hostile::floodMs);
        QWidget *card = list->cardAt(0);
        for (const QString &name : {u"courseTitle"_s, u"courseInstructor"_s}) {
            auto *label = card->findChild<QLabel *>(name);
            QVERIFY2(label->text().size() <= displayTextLength, qPrintable(name));
            // contains() and not startsWith(), so a label may put words of its own before the
            // value.
            QVERIFY(label->text().contains(u"Organic Chemistry"_s));
        }
        // The card has the height its cut texts need at its present width; with less they would be
        // clipped, with more the card would have a gap.
        QCOMPARE(card->height(), card->heightForWidth(card->width()));
        shown.stack.repaint();
        const int depth = shown.stack.depth();
        auto *resume = card->findChild<QAbstractButton *>(u"courseContinue"_s);
        QTest::mouseClick(resume, Qt::LeftButton, {}, resume->rect().center());
        QTRY_COMPARE(shown.stack.depth(), depth + 1);
    }

    // Runs one page through one fault. A reply that reads as empty ends the test at the loaded
    // page; any other fault has to show its text, and then the same view is led to the healthy
    // page through "Retry".
    void loads()
    {
        QFETCH(QString, page);
        QFETCH(Fault, fault);
        const Destination d = destination(page);
        // A null text marks a fault that reads as an empty reply, and the branch below turns on
        // it. For example, wrongKinds on "payments" is null because that page is loose, while on
        // "courses" it is whatever asyncViewText() gives.
        const QString expected = d.loose && fault == Fault::wrongKinds
            ? QString()
            : Hostile::asyncViewText(fault, AsyncViewBase::unreachableText());

        StudentDestination<QWidget> shown;
        // The fault must be in place before open(), since the page asks for its data when it is
        // opened.
        Hostile::script(*service, "GET", d.path, fault, d.wrongKinds);
        shown.open(d.tab, QSize(1280, 1000));
        QWidget *screen = shown.screen();
        auto *view = screen->findChild<AsyncViewBase *>();
        QVERIFY(view);

        // A reply that hangs ends only when the client gives up on it, so this limit has to be
        // longer than the client's own deadline.
        QTRY_VERIFY_WITH_TIMEOUT(view->phase() != AsyncViewBase::Phase::loading, 20000);
        if (expected.isNull()) {
            // An empty or unreadable 2xx reads as an empty reply: the page of
            // its defaults.
            QCOMPARE(view->phase(), AsyncViewBase::Phase::loaded);
            // Shows that the page stands on its defaults and has not picked up data from anywhere
            // else.
            QVERIFY(!allShownTexts(view).contains(d.healthyText));
            return;
        }
        QCOMPARE(view->phase(), AsyncViewBase::Phase::failed);
        // The stored message and the texts on screen are checked separately, as a view could hold
        // the right message without showing it.
        QCOMPARE(view->errorMessage(), expected);
        QVERIFY(allShownTexts(view).contains(expected));
        // The frame around stays usable: its other destinations still open.
        QVERIFY(shown.frame->adaptiveShell()->isEnabled());

        // Replaces the scripted fault before the click; otherwise "Retry" would run into the same
        // fault again.
        service->onJson("GET", d.path, 200, d.healthy);
        QAbstractButton *retry = Hostile::retryButton(view);
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(view->phase(), AsyncViewBase::Phase::loaded, 20000);
        // Waited for apart from the phase, since the page's texts may appear after the phase has
        // changed. On failure the message lists the texts that were shown.
        QTRY_VERIFY2_WITH_TIMEOUT(allShownTexts(view).contains(d.healthyText),
                                  qPrintable(allShownTexts(view).join(u" | "_s)), 20000);
    }

    // A course whose texts run to a megabyte: the card shows them cut, and
    // its button works right after the page is painted.
    void coursesWithHugeTexts()
    {
        const QByteArray huge = QByteArray("Organic Chemistry ").repeated(58255);
        QVERIFY(huge.size() > 1'000'000);
        service->onJson("GET", u"/student/courses"_s, 200,
                        "{\"courses\":[{\"id\":14,\"title\":\"" + huge + "\",\"teacher_name\":\"" + huge + "\",\"language\":\""
                            + huge + "\",\"total_lessons\":8}]}");
        StudentDestination<QWidget> shown;
        shown.open(StudentTab::courses, QSize(1280, 1000));
        auto *view = shown.screen()->findChild<AsyncViewBase *>();
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(view->phase(), AsyncViewBase::Phase::loaded, 20000);
        auto *title = shown.screen()->findChild<LimitedText *>(u"courseTitle"_s);
        QVERIFY(title);
        QVERIFY(title->text().size() <= displayTextLength);
        QVERIFY(title->text().startsWith(u"Organic Chemistry"_s));
        QVERIFY(title->accessibleName().size() <= displayTextLength);
        // A cut text can still be long enough to wrap many times, so the number of lines is
        // bounded as well as the length.
        QVERIFY(title->shownLines().size() <= 2);
        for (const QString &name : {u"courseTeacher"_s, u"languagePill"_s}) {
            auto *label = shown.screen()->findChild<QLabel *>(name);
            QVERIFY2(label, qPrintable(name));
            QVERIFY2(label->text().size() <= displayTextLength, qPrintable(name));
            QVERIFY(label->text().startsWith(u"Organic Chemistry"_s));
            QVERIFY(label->accessibleName().size() <= displayTextLength);
            // The tool tip is checked too, as it is another place where the full megabyte could
            // reach the screen.
            QVERIFY(label->toolTip().size() <= displayTextLength);
        }
        shown.stack.repaint();
        auto *play = shown.screen()->findChild<QAbstractButton *>(u"continueLearning"_s);
        QVERIFY(play);
        QTest::mouseClick(play, Qt::LeftButton, {}, play->rect().center());
        // Depth 2 is the student frame with the page that the button opened on top of it.
        QTRY_COMPARE(shown.stack.depth(), 2);
    }
};

// The class is declared in a .cpp file, so the code that moc generates for its Q_OBJECT has to be
// included here, after the class.
QTEST_MAIN(TestUiHostileStudentPages)
#include "test_ui_hostile_student_pages.moc"
