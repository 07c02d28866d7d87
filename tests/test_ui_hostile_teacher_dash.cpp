// The teacher dashboard and the student roster when the service answers
// badly: the dashboard shows the loading view's text with "Retry", the
// roster its own "Failed to load students: " line with "Try Again"; an
// empty reply shows the page of an empty reply, and trying again with a
// healthy reply fills the page.

#include "hostile_replies.h"
#include "screens/teacher/teacher_recent_activity_table.h"
#include "screens/teacher/teacher_roster_view.h"
#include "screens/teacher/teacher_shell.h"
#include "screens/teacher/teacher_students_screen.h"
#include "teacher_destination_harness.h"
#include "test_support.h"
#include "widgets/adaptive_shell.h"
#include "widgets/async_view.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using Hostile::Fault;

namespace {

// What the roster shows for each fault; null for the page of an empty reply.
QString rosterText(Fault fault)
{
    // Each failing fault yields this prefix followed by the detail text, so a changed prefix in
    // the roster breaks five of the seven cases here.
    const QString prefix = u"Failed to load students: "_s;
    switch (fault) {
    case Fault::serverMessage: return prefix + Hostile::serviceMessage;
    case Fault::serverBare: return prefix + Hostile::statusFallback;
    // rosterLoad chooses its branch with isNull(), so these two cases must give a null QString; an
    // empty but non-null string would send the row down the failure branch.
    case Fault::emptyBody:
    case Fault::listBody: return QString();
    // The detail is a single ellipsis character. rosterLoad hands this text to Hostile::matches
    // and Hostile::anyMatches and does not compare it with QCOMPARE.
    case Fault::wrongKinds: return prefix + QChar(0x2026);
    case Fault::hang: return prefix + Hostile::timeoutText;
    case Fault::dropped: return prefix + Hostile::droppedText;
    }
    // The switch has no default, so a compiler can warn about a new Fault without a case; this
    // return covers a value outside the listed ones.
    return QString();
}

// Finds the first descendant button whose text equals the given text exactly, case included.
// isVisibleTo(root) skips buttons hidden somewhere below root, yet works even if root itself is
// not on screen. Returns null when none fits, so callers verify the result before clicking.
QAbstractButton *buttonNamed(const QWidget *root, const QString &text)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(root) && button->text() == text)
            return button;
    }
    return nullptr;
}

// Its page is whichever the tab shows.
struct Frame : TeacherDestination<QWidget>
{
    // Opens the tab at once in a 1280 by 1000 window, so each test sets the service's reply before
    // it builds a Frame.
    explicit Frame(int tab) { open(tab, QSize(1280, 1000)); }
    QWidget *page() const { return screen(); }
};

} // namespace

// Every test sets a reply for one path, opens the matching tab, waits for the load to end and then
// checks the page. The slots ending in _data give Qt Test the rows for the slot of the same name,
// which runs once per row and fetches "fault" and "expected".
class TestUiHostileTeacherDash : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostileTeacherDash()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    void dashboardLoad_data()
    {
        // A null text from asyncViewText marks a row where the page is to load as empty;
        // dashboardLoad tests for that with isNull().
        Hostile::addRows([](Fault fault) { return Hostile::asyncViewText(fault, AsyncViewBase::unreachableText()); });
    }

    void dashboardLoad()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        const QString path = u"/teacher/dashboard"_s;
        // The last argument is a body with the wrong kind of value: total_students is a string
        // here and a number in the healthy reply below.
        Hostile::script(*service, "GET", path, fault, R"({"stats":{"total_students":"many"}})");
        Frame shown(TeacherTab::dashboard);
        auto *view = shown.page()->findChild<AsyncViewBase *>();
        QVERIFY(view);
        // Waits for either outcome, loaded or failed. The 20 seconds leave slow faults more room
        // than the five that QTRY_VERIFY gives by default.
        QTRY_VERIFY_WITH_TIMEOUT(view->phase() != AsyncViewBase::Phase::loading, 20000);
        // A reply that reads as empty counts as a successful load, so there is no retry to try and
        // the row ends here.
        if (expected.isNull()) {
            QCOMPARE(view->phase(), AsyncViewBase::Phase::loaded);
            QVERIFY(Hostile::anyMatches(Hostile::seenTexts(view), u"Set Account"_s));
            return;
        }
        QCOMPARE(view->phase(), AsyncViewBase::Phase::failed);
        QCOMPARE(view->errorMessage(), expected);
        QVERIFY(Hostile::anyMatches(Hostile::seenTexts(view), expected));
        // A failed load must leave the shell around the page usable, so the teacher can still go
        // to another tab.
        QVERIFY(shown.frame->adaptiveShell()->isEnabled());

        // The healthy reply has to be in place before the click, or the retry could meet the same
        // fault again.
        service->onJson("GET", path, 200, R"({"stats":{"total_students":244}})");
        QAbstractButton *retry = buttonNamed(view, u"Retry"_s);
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(view->phase(), AsyncViewBase::Phase::loaded);
        QTRY_VERIFY(Hostile::anyMatches(Hostile::seenTexts(view), u"TOTAL STUDENTS: 244"_s));
    }

    void rosterLoad_data()
    {
        Hostile::addRows(rosterText);
    }

    void rosterLoad()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        const QString path = u"/teacher/students"_s;
        Hostile::script(*service, "GET", path, fault, R"({"students":[{"name":"Asha","progress":"most"}]})");
        Frame shown(TeacherTab::students);
        auto *screen = qobject_cast<TeacherStudentsScreen *>(shown.page());
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 20000);
        if (expected.isNull()) {
            // error() is tested for a value before it is dereferenced further down; a failing
            // QVERIFY returns from the test, so the dereference is not reached without one.
            QVERIFY(!screen->error());
            QVERIFY(Hostile::anyMatches(Hostile::seenTexts(screen), u"No student enrollments found."_s));
            return;
        }
        QVERIFY(screen->error());
        QVERIFY2(Hostile::matches(*screen->error(), expected), qPrintable(*screen->error()));
        QVERIFY(Hostile::anyMatches(Hostile::seenTexts(screen), expected));

        service->onJson("GET", path, 200, R"({"students":[{"name":"Asha Rao","status":"active"}]})");
        QAbstractButton *again = buttonNamed(screen, u"Try Again"_s);
        QVERIFY(again);
        QTest::mouseClick(again, Qt::LeftButton);
        // Not loading is already true before the click, as the failed load has ended, so
        // hasReply() is needed to tell that the second reply has arrived.
        QTRY_VERIFY(!screen->isLoading() && screen->hasReply());
        QVERIFY(!screen->error());
        QTRY_VERIFY(Hostile::anyMatches(Hostile::seenTexts(screen), u"Asha Rao"_s));
    }

    // A hundred thousand recent submissions: the table stays within the
    // window and scrolls down to the last one.
    void recentActivityOfAHundredThousand()
    {
        constexpr int count = 100000;
        // Builds the JSON by hand with a comma before each record except the first. Names count
        // from one: i = 0 gives "Student 1" and i = 99999 gives "Student 100000".
        QByteArray body = "{\"stats\":{\"total_students\":3},\"recent_submissions\":[";
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                body += ',';
            body += "{\"student_name\":\"Student " + QByteArray::number(i + 1)
                    + "\",\"title\":\"Kinematics Test\",\"course_title\":\"Physics\",\"status\":\"Submitted\"}";
        }
        body += "]}";
        service->onJson("GET", u"/teacher/dashboard"_s, 200, body);
        Frame shown(TeacherTab::dashboard);
        TeacherDashboardViews::RecentActivityTable *table = nullptr;
        // The lookup is repeated at each poll because the table may not exist until the reply has
        // been shown; the assignment keeps the pointer for the checks below, and && stops a null
        // one from being used.
        QTRY_VERIFY_WITH_TIMEOUT((table = shown.page()->findChild<TeacherDashboardViews::RecentActivityTable *>())
                                     && table->isVisible(),
                                 Hostile::floodMs);
        QCOMPARE(table->rows()->rowCount(), count);
        QVERIFY(table->rows()->index(0, 0).data().toString().contains(u"Student 1"_s));
        // The table has to scroll inside the window instead of growing to the height of all its
        // rows.
        QVERIFY2(table->height() <= shown.stack.height(), qPrintable(QString::number(table->height())));
        const QModelIndex last = table->rows()->index(count - 1, 0);
        QVERIFY(last.data().toString().contains(u"Student 100000"_s));
        table->scrollTo(last);
        QTRY_COMPARE(table->verticalScrollBar()->value(), table->verticalScrollBar()->maximum());
        const QRect row = table->visualRect(last);
        // visualRect is in viewport coordinates and bottom() is the last pixel inside the row,
        // hence the strict comparison: a row 40 high at the end of a 400 high viewport has top 360
        // and bottom 399.
        QVERIFY(row.top() >= 0 && row.bottom() < table->viewport()->height());
        QCOMPARE(table->indexAt(row.center()), last);
    }

    // A roster of a hundred thousand enrolments: the card stays within the
    // window and its table scrolls down to the last student.
    void rosterOfAHundredThousand()
    {
        constexpr int count = 100000;
        QByteArray body = "{\"total_students\":100000,\"students\":[";
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                body += ',';
            // The mobile number keeps ten digits, as its tail runs from 10000 to 99999: i = 0
            // gives 9876510000, i = 89999 gives 9876599999, and i = 90000 starts again at
            // 9876510000, so numbers repeat within the roster.
            body += "{\"name\":\"Student " + QByteArray::number(i + 1)
                    + "\",\"course_title\":\"Physics\",\"progress\":40,\"status\":\"active\",\"mobile\":\"98765"
                    + QByteArray::number(10000 + i % 90000) + "\"}";
        }
        body += "]}";
        service->onJson("GET", u"/teacher/students"_s, 200, body);
        Frame shown(TeacherTab::students);
        auto *screen = qobject_cast<TeacherStudentsScreen *>(shown.page());
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading() && screen->hasReply(), Hostile::floodMs);
        auto *roster = screen->findChild<TeacherRosterView *>(u"rosterView"_s);
        QVERIFY(roster);
        // The roster can be visible without showing its table, and the checks below work on the
        // table, so both are awaited.
        QTRY_VERIFY_WITH_TIMEOUT(roster->isVisible() && roster->showsTable(), Hostile::floodMs);
        QCOMPARE(roster->rows()->rowCount(), count);
        QCOMPARE(roster->rows()->index(0, RosterModel::student).data().toString(), u"Student 1"_s);
        QVERIFY2(roster->height() <= shown.stack.height(), qPrintable(QString::number(roster->height())));

        QTableView *table = roster->table();
        const QModelIndex last = roster->rows()->index(count - 1, RosterModel::student);
        QCOMPARE(last.data().toString(), u"Student 100000"_s);
        table->scrollTo(last);
        // Once the last row lies wholly inside the viewport the scrolling is over, so the scroll
        // bar and the hit test can be compared without waiting.
        QTRY_VERIFY(table->viewport()->rect().contains(table->visualRect(last)));
        QCOMPARE(table->verticalScrollBar()->value(), table->verticalScrollBar()->maximum());
        QCOMPARE(table->indexAt(table->visualRect(last).center()), last);
    }
};

QTEST_MAIN(TestUiHostileTeacherDash)
#include "test_ui_hostile_teacher_dash.moc"
