// The student dashboard in its frame, on the fake service, used as a student
// would: what the page shows for a reply and a user, where each control
// leads, the calendar's months and days, one request per visit, and the
// breakpoints that follow a block's own width.

#include "scoped_sign_in.h"
#include "test_support.h"

#include "accessibility_support.h"
#include "screens/student/month_calendar.h"
#include "screens/student/student_dashboard_screen.h"
#include "screens/student/student_dashboard_views.h"
#include "student_destination_harness.h"
#include "utils/clock.h"
#include "widgets/elided_label.h"
#include "widgets/failure_text.h"
#include "widgets/progress_ring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Opens the student dashboard in its frame on a fake service and checks its texts, navigation,
// calendar, requests and breakpoints. The harness fixes today's date, registers the dashboard
// reply, loads the signed-in user if there is one, and then opens the page and waits for it; that
// order matters because the page is checked as soon as it has loaded. Tests find widgets by object
// name or accessible name, act on them, and read the frame's tab, the stack's depth or the
// service's request count. The layout breakpoints are also tried on single blocks resized by hand.
QByteArray fixture()
{
    return recordedReply(u"student_dashboard.json"_s);
}

// The name is pasted into the JSON as it is, so it must hold no double quote or backslash. The
// initial is fixed at Z, which matches none of the names used here, so a test can tell an initial
// sent by the service from one taken from the name.
QByteArray userReply(const QString &name)
{
    return R"({"user":{"name":")" + name.toUtf8() + R"(","role":"student","avatar_initial":"Z"}})";
}

// A student frame at the dashboard above nothing, on a fixed local date.
struct Harness : StudentDestination<StudentDashboardScreen>
{
    // An absent user and an empty name are different cases: nullopt skips the /me request and
    // leaves no user loaded, while an empty string loads a user whose name is empty.
    explicit Harness(FakeService &service, int width = 1280, const QByteArray &reply = fixture(),
                     const std::optional<QString> &user = u"Aarav Sharma"_s)
    {
        // Set before the page opens, so that the date line, the calendar's month and its marked
        // day agree on March 3, 2026, a Tuesday.
        Clock::setTodayForTesting([] { return QDate(2026, 3, 3); });
        service.onJson("GET", u"/student/dashboard"_s, 200, reply);
        if (user) {
            service.onJson("GET", u"/me"_s, 200, userReply(*user));
            // Waits for the user before the page is opened, so the first greeting read by a test
            // already has the name.
            await(auth.reloadUser());
        }
        open(StudentTab::dashboard, QSize(width, 1400));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 20000);
    }
    // The date override is global and would leak into later tests. The destructor also runs when a
    // failed check returns early from a test.
    ~Harness() { Clock::setTodayForTesting({}); }

    QString text(const QString &objectName) const
    {
        QLabel *label = find<QLabel>(objectName);
        return label ? label->text() : u"<missing %1>"_s.arg(objectName);
    }
    // Gathers the texts of labels that share one object name, in child order. Tests read a single
    // one with value(), which yields an empty string when the index is missing.
    QStringList texts(const QString &objectName) const
    {
        QStringList out;
        for (QLabel *label : screen()->findChildren<QLabel *>(objectName))
            out << label->text();
        return out;
    }
    // Skips buttons hidden within the screen, so a control that exists but is not shown at this
    // width counts as missing.
    QAbstractButton *button(const QString &accessibleName) const
    {
        for (QAbstractButton *button : screen()->findChildren<QAbstractButton *>()) {
            if (button->accessibleName() == accessibleName && button->isVisibleTo(screen()))
                return button;
        }
        return nullptr;
    }
    // F5, the desktop's refresh.
    void pressF5()
    {
        auto *scroll = find<QScrollArea>(u"dashboardScroll"_s);
        QVERIFY(scroll);
        stack.activateWindow();
        scroll->setFocus();
        QTest::keyClick(scroll, Qt::Key_F5);
    }
    MonthCalendar *calendar() const { return find<MonthCalendar>(u"dashboardCalendar"_s); }
    // A day number can occur twice in the grid: the March page also shows April 1 to 4. Those
    // cells are disabled, so asking for an enabled one finds the day of the shown month.
    QAbstractButton *day(int number) const
    {
        for (QAbstractButton *cell : calendar()->cellButtons()) {
            if (cell->isEnabled() && cell->text() == QString::number(number))
                return cell;
        }
        return nullptr;
    }
    // An unmarked day has an empty description, so a day that is not there returns a marker text
    // instead and cannot pass for an unmarked one.
    QString stateOf(int number) const
    {
        QAbstractButton *cell = day(number);
        return cell ? cell->accessibleDescription() : u"<no day %1>"_s.arg(number);
    }
};

} // namespace

// Several tests expect an exact number of dashboard requests. Opening the harness accounts for one
// of them, so an extra load by the page or by a helper shows up as a failure.
class TestUiStudentDashboard : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiStudentDashboard()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    void showsTheReply()
    {
        Harness harness(*service);
        QCOMPARE(harness.text(u"dashboardDate"_s), u"Tuesday, March 3, 2026"_s);
        QCOMPARE(harness.text(u"dashboardGreeting"_s), u"Hello, Aarav Sharma!"_s);
        QCOMPARE(harness.texts(u"statValue"_s), QStringList({u"17 Lessons"_s, u"3 Courses"_s, u"5 Lectures"_s}));
        QCOMPARE(harness.text(u"performanceGrowth"_s), u"-3% this month"_s);
        QCOMPARE(harness.texts(u"quickActionSubtitle"_s).value(0), u"2 new tests available!"_s);
        // Completed, in progress and not started, in that order; the three shares add up to 100.
        QCOMPARE(harness.texts(u"progressFigure"_s), QStringList({u"29%"_s, u"47%"_s, u"24%"_s}));
        QCOMPARE(Accessibility::figuresMissingValues(harness.screen()), QStringList());
        // Names as a reader hears them, each joining a caption and its value. On failure the whole
        // list is printed, so a changed wording is easy to spot.
        const QStringList heard = Accessibility::figureNames(harness.screen());
        for (const QString &name : {u"TOTAL LESSONS: 17 Lessons"_s, u"ACTIVE COURSES: 3 Courses"_s, u"COMPLETED: 5 Lectures"_s,
                                    u"Points: 250"_s, u"Lessons: 17"_s, u"Completed: 29%"_s, u"In Progress: 47%"_s,
                                    u"Not Started: 24%"_s})
            QVERIFY2(heard.contains(name), qPrintable(heard.join(u" | ")));

        auto *points = harness.find<ProgressRing>(u"performanceRing"_s);
        QCOMPARE(points->numberLabel()->text(), u"250"_s);
        QCOMPARE(points->fraction(), 0.5);
        auto *progress = harness.find<ProgressRing>(u"progressRing"_s);
        QCOMPARE(progress->numberLabel()->text(), u"17"_s);
        // This ring shows two different things: the number in the middle is the lesson total, 17,
        // while the arc is the completed share, 29 percent.
        QCOMPARE(progress->fraction(), 0.29);

        // Whatever the page shows of the service is plain text.
        QCOMPARE(harness.richLabels(), QStringList());
        // Every control can be told apart by name.
        QCOMPARE(harness.unnamedButtons(), QStringList());
    }

    void statsAndTestsLine_data()
    {
        QTest::addColumn<QByteArray>("stats");
        QTest::addColumn<QString>("courses");
        QTest::addColumn<QString>("tests");
        QTest::addColumn<QString>("growth");
        // Zero takes the singular, "0 Course", and a plus sign on its growth. With no new tests
        // the line describes the section and gives no count.
        QTest::newRow("nothing yet") << QByteArray("{}") << u"0 Course"_s << u"Practice tests, exams & scorecard"_s
                                     << u"+0% this month"_s;
        QTest::newRow("one of each") << QByteArray(R"({"enrolled_courses":1,"student_new_tests_count":1,"growth_percent":7})")
                                     << u"1 Course"_s << u"1 new test available!"_s << u"+7% this month"_s;
        QTest::newRow("two of each") << QByteArray(R"({"enrolled_courses":2,"student_new_tests_count":2,"growth_percent":-3})")
                                     << u"2 Courses"_s << u"2 new tests available!"_s << u"-3% this month"_s;
    }

    void statsAndTestsLine()
    {
        QFETCH(QByteArray, stats);
        QFETCH(QString, courses);
        QFETCH(QString, tests);
        QFETCH(QString, growth);
        // The reply has a stats object and nothing else; the first row sends {"stats":{}}. The
        // harness waits for the load to succeed, so the page must accept a reply without its other
        // sections and treat missing figures as zero.
        Harness harness(*service, 1280, "{\"stats\":" + stats + "}");
        QCOMPARE(harness.texts(u"statValue"_s).value(1), courses);
        QCOMPARE(harness.texts(u"quickActionSubtitle"_s).value(0), tests);
        QCOMPARE(harness.text(u"performanceGrowth"_s), growth);
    }

    void greetsTheUser_data()
    {
        QTest::addColumn<std::optional<QString>>("user");
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("name");
        // With no user both the name and the initial come from the fallback word, Student.
        QTest::newRow("no user") << std::optional<QString>() << u"Hello, Student!"_s << u"S"_s << u"Student"_s;
        // The name falls back to Student, but the initial is still the Z sent by the service.
        QTest::newRow("empty name") << std::optional<QString>(QString()) << u"Hello, Student!"_s << u"Z"_s << u"Student"_s;
        // A name that is not empty supplies its own first letter, R, ahead of the Z in the reply.
        QTest::newRow("named") << std::optional<QString>(u"Riya Verma"_s) << u"Hello, Riya Verma!"_s << u"R"_s
                               << u"Riya Verma"_s;
        // An override in the name turns the name around, never our words.
        QTest::newRow("a right-to-left override in the name")
            << std::optional<QString>(u"Riya \u202E4321"_s) << u"Hello, \u2068Riya \u202E4321\u2069!"_s << u"R"_s
            << u"Riya \u202E4321"_s;
    }

    void greetsTheUser()
    {
        QFETCH(std::optional<QString>, user);
        QFETCH(QString, greeting);
        QFETCH(QString, initial);
        QFETCH(QString, name);
        Harness harness(*service, 1280, fixture(), user);
        QCOMPARE(harness.text(u"dashboardGreeting"_s), greeting);
        auto *pill = harness.find<DashboardViews::ProfilePill>(u"dashboardProfile"_s);
        QCOMPARE(pill->shownInitial(), initial);
        QCOMPARE(pill->nameLabel()->text(), name);
        // The default width of 1280 is wide enough for the name to stand beside the initial.
        QVERIFY(pill->nameLabel()->isVisibleTo(pill));
    }

    void followsTheSignedInUser()
    {
        Harness harness(*service);
        // Replaces the earlier /me reply. The greeting is compared without a retry, so the open
        // page must have followed the user by the time the reload is awaited.
        service->onJson("GET", u"/me"_s, 200, userReply(u"Kabir Rao"_s));
        await(harness.auth.reloadUser());
        QCOMPARE(harness.text(u"dashboardGreeting"_s), u"Hello, Kabir Rao!"_s);
        QCOMPARE(harness.find<DashboardViews::ProfilePill>(u"dashboardProfile"_s)->shownInitial(), u"K"_s);
        // A new user name is no reason to load the reply again.
        QCOMPARE(service->count("GET", u"/student/dashboard"_s), 1);
    }

    void narrowHeaderShowsOnlyTheInitial()
    {
        Harness harness(*service, 420);
        auto *pill = harness.find<DashboardViews::ProfilePill>(u"dashboardProfile"_s);
        QVERIFY(pill->isCompact());
        // In the compact pill the name label still exists but is hidden, so visibility is checked
        // and not presence.
        QVERIFY(!pill->nameLabel()->isVisibleTo(pill));
        QCOMPARE(pill->shownInitial(), u"A"_s);
    }

    void headerNarrowBelow560_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compact");
        QTest::newRow("560") << 560 << false;
        QTest::newRow("559") << 559 << true;
    }

    void headerNarrowBelow560()
    {
        QFETCH(int, width);
        QFETCH(bool, compact);
        // The row is built on its own, without a page or a service, which shows that its own width
        // decides: 560 still has the name and 559 does not.
        auto *pill = new DashboardViews::ProfilePill;
        pill->setUser(u"A"_s, u"Aarav"_s);
        DashboardViews::HeaderRow header(new QWidget, {}, pill);
        header.resize(width, 60);
        // A hidden widget gets its resize event when it is shown, so the compact state is read
        // after this.
        header.show();
        QCOMPARE(pill->isCompact(), compact);
    }

    void continueLearning_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("opened");
        const QByteArray courses = R"("courses":[{"id":301,"title":"Physics"},{"id":305,"title":"Science"}])";
        // Course 305 is in the list, though not first, so opening 301 here would mean the
        // continue-learning id was ignored.
        QTest::newRow("the continue-learning course")
            << R"({"continue_learning":{"course":{"id":305}},)" + courses + "}" << u"305"_s;
        // Id 7 is not in the list, so the first listed course, 301, opens instead.
        QTest::newRow("unknown id: the first course")
            << R"({"continue_learning":{"course":{"id":7}},)" + courses + "}" << u"301"_s;
        QTest::newRow("no continue-learning course: Courses") << "{" + courses + "}" << QString();
        // An id alone is not enough: with no course list to find 305 in, the button leads to the
        // Courses tab.
        QTest::newRow("no courses: Courses") << QByteArray(R"({"continue_learning":{"course":{"id":305}}})") << QString();
    }

    void continueLearning()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, opened);
        Harness harness(*service, 1280, reply);
        harness.click(harness.button(u"Continue Learning"_s));
        // An empty expectation means a change of tab: the frame stays alone on the stack and shows
        // Courses, with no player pushed over it.
        if (opened.isEmpty()) {
            QCOMPARE(harness.stack.depth(), 1);
            QCOMPARE(harness.frame->index(), StudentTab::courses);
            return;
        }
        QCOMPARE(harness.stack.depth(), 2);
        QCOMPARE(harness.stack.top()->objectName(), u"StudentCoursePlayerScreen"_s);
        QCOMPARE(harness.stack.top()->property("courseId").toString(), opened);
        // Nothing reloads when the player closes.
        harness.stack.pop();
        // Gives a reload the chance to reach the service first; without it the count could be read
        // too early and pass by mistake.
        QVERIFY(settle());
        QCOMPARE(service->count("GET", u"/student/dashboard"_s), 1);
    }

    void controlsLeadTo_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("tab");
        QTest::newRow("search") << u"Search"_s << StudentTab::courses;
        // The profile button bears the user's name, so this row depends on the harness's default
        // user, as the three stat rows below depend on the figures in the recorded reply.
        QTest::newRow("profile") << u"Aarav Sharma"_s << StudentTab::settings;
        QTest::newRow("total lessons") << u"TOTAL LESSONS: 17 Lessons"_s << StudentTab::courses;
        QTest::newRow("active courses") << u"ACTIVE COURSES: 3 Courses"_s << StudentTab::courses;
        QTest::newRow("completed") << u"COMPLETED: 5 Lectures"_s << StudentTab::courses;
        QTest::newRow("test") << u"Test"_s << StudentTab::tests;
        QTest::newRow("message") << u"Message"_s << StudentTab::doubts;
        QTest::newRow("setting") << u"Setting"_s << StudentTab::settings;
        QTest::newRow("notifications do nothing") << u"Notifications"_s << StudentTab::dashboard;
    }

    void controlsLeadTo()
    {
        QFETCH(QString, control);
        QFETCH(int, tab);
        Harness harness(*service);
        harness.click(harness.button(control));
        QCOMPARE(harness.frame->index(), tab);
        // These controls change the tab inside the frame and push nothing on the stack.
        QCOMPARE(harness.stack.depth(), 1);
    }

    // The days are one Tab stop, today's while none is chosen: the arrow
    // keys go from day to day within the month, and Enter or Space chooses
    // the day reached as a click does.
    void calendarDaysOnTheArrowKeys_data()
    {
        // The keys are pressed in turn from day 3. The second column is the day that then has
        // focus and the third the day selected, which the arrow keys leave at 3.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("reached");
        QTest::addColumn<int>("chosen");
        QTest::newRow("tab") << QList<int>{} << 3 << 3;
        QTest::newRow("right") << QList<int>{Qt::Key_Right} << 4 << 3;
        QTest::newRow("left") << QList<int>{Qt::Key_Left} << 2 << 3;
        QTest::newRow("down") << QList<int>{Qt::Key_Down} << 10 << 3;
        // A week before March 3 lies in February, so Up stays where it is and does not change the
        // month.
        QTest::newRow("up at the top") << QList<int>{Qt::Key_Up} << 3 << 3;
        QTest::newRow("home") << QList<int>{Qt::Key_Home} << 1 << 3;
        QTest::newRow("end") << QList<int>{Qt::Key_End} << 31 << 3;
        QTest::newRow("past the end") << QList<int>{Qt::Key_End, Qt::Key_Right} << 31 << 3;
        // Down goes from 3 to 10, Right to 11, and Enter selects 11.
        QTest::newRow("enter") << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Return} << 11 << 11;
        QTest::newRow("space") << QList<int>{Qt::Key_Down, Qt::Key_Space} << 10 << 10;
    }
    void calendarDaysOnTheArrowKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, reached);
        QFETCH(int, chosen);
        Harness harness(*service);
        MonthCalendar *calendar = harness.calendar();
        QList<QAbstractButton *> stops;
        for (QAbstractButton *cell : calendar->cellButtons()) {
            // Tests the Tab bit alone, so a cell that takes focus by click but not by Tab is not
            // counted as a stop.
            if (cell->focusPolicy() & Qt::TabFocus)
                stops << cell;
        }
        QCOMPARE(stops, QList<QAbstractButton *>{harness.day(3)});
        harness.stack.activateWindow();
        // The next-month chevron comes just before the days in the Tab order, so a Tab from here
        // enters them.
        calendar->nextButton()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(calendar->nextButton(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), harness.day(3));
        // The focused widget is asked for again at each key, because the key before it may have
        // moved the focus to another cell.
        for (int key : std::as_const(keys))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), harness.day(reached));
        QCOMPARE(QApplication::focusWidget()->accessibleName(), u"%1 March 2026"_s.arg(reached));
        QCOMPARE(harness.screen()->selectedDay(), std::optional<int>(chosen));
        // Day 3 is left out because it is today as well as selected, and a day that is both reads
        // Today.
        if (chosen != 3)
            QCOMPARE(harness.stateOf(chosen), u"Selected"_s);
        // Shift+Tab leaves the days at once, for the chevron above them.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), calendar->nextButton());
        // Tab comes back to the day it left.
        QTest::keyClick(calendar->nextButton(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), harness.day(reached));
    }

    void calendarMonthsAndDays()
    {
        Harness harness(*service);
        MonthCalendar *calendar = harness.calendar();
        QCOMPARE(calendar->titleLabel()->text(), u"March 2026"_s);
        // March 2026 starts on a Sunday: 31 days fill five rows.
        QCOMPARE(calendar->cellButtons().size(), 35);
        QCOMPARE(harness.stateOf(3), u"Today"_s);
        // Opening the page selects today, so a selection exists before any click.
        QCOMPARE(harness.screen()->selectedDay(), std::optional<int>(3));

        harness.click(harness.day(10));
        QCOMPARE(harness.screen()->selectedDay(), std::optional<int>(10));
        QCOMPARE(harness.stateOf(10), u"Selected"_s);
        QCOMPARE(harness.stateOf(3), u"Today"_s);

        // Days of the neighbouring months do not respond.
        QAbstractButton *lead = calendar->cellButtons().constLast();
        // 35 cells less 31 days leaves four, so the last cell is April 4.
        QCOMPARE(lead->text(), u"4"_s);
        QVERIFY(!lead->isEnabled());
        harness.click(lead);
        QCOMPARE(harness.screen()->selectedDay(), std::optional<int>(10));

        harness.click(calendar->previousButton());
        QCOMPARE(calendar->titleLabel()->text(), u"February 2026"_s);
        // Changing the month drops the selection; day 10 does not carry over to February.
        QCOMPARE(harness.screen()->selectedDay(), std::nullopt);
        // February 2026 also starts on a Sunday and its 28 days would fit in four rows, yet the
        // grid has five, so it does not shrink below 35 cells.
        QCOMPARE(calendar->cellButtons().size(), 35);
        // Neither mark may follow the bare number into another month: February 3 is not today, and
        // February 10 was not chosen.
        for (int number : {3, 10})
            QCOMPARE(harness.stateOf(number), QString());

        // Two steps back from February cross the new year, so the year must change along with the
        // month.
        harness.click(calendar->previousButton());
        harness.click(calendar->previousButton());
        QCOMPARE(calendar->titleLabel()->text(), u"December 2025"_s);
        QCOMPARE(harness.screen()->calendarYear(), 2025);

        // Three steps lead from December through January and February to March.
        for (int i = 0; i < 3; ++i)
            harness.click(calendar->nextButton());
        // Back at the current month: today, and no selection.
        QCOMPARE(calendar->titleLabel()->text(), u"March 2026"_s);
        QCOMPARE(harness.stateOf(3), u"Today"_s);
        QCOMPARE(harness.screen()->selectedDay(), std::nullopt);

        harness.click(calendar->nextButton());
        harness.click(harness.day(20));
        // A refresh keeps the month and the day: they are the screen's.
        harness.pressF5();
        QTRY_COMPARE(harness.screen()->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        // The calendar is looked up again here, so the check does not rest on the earlier widget
        // having survived the refresh.
        QCOMPARE(harness.calendar()->titleLabel()->text(), u"April 2026"_s);
        QCOMPARE(harness.stateOf(20), u"Selected"_s);
        QCOMPARE(harness.calendar()->cellButtons().size(), 35);
    }

    void sixthRowForALongMonth()
    {
        Harness harness(*service);
        MonthCalendar *calendar = harness.calendar();
        // May 2026 starts on a Friday.
        harness.click(calendar->nextButton());
        harness.click(calendar->nextButton());
        QCOMPARE(calendar->titleLabel()->text(), u"May 2026"_s);
        // Five leading cells and 31 days make 36, one more than five rows hold, so a sixth row
        // brings the count to 42.
        QCOMPARE(calendar->cellButtons().size(), 42);
        // May 31 is the one day of the month in the sixth row. The next check makes sure the
        // calendar grew to hold that row and did not cut it off.
        QVERIFY(harness.day(31)->isVisibleTo(calendar));
        QVERIFY(calendar->cellButtons().constLast()->geometry().bottom() < calendar->height());
    }

    void oneRequestPerVisit()
    {
        Harness harness(*service);
        QCOMPARE(service->count("GET", u"/student/dashboard"_s), 1);
        // Leaving the dashboard must not cause a request; coming back to it counts as a new visit
        // and makes one.
        StudentNav::to(harness.screen(), StudentTab::courses);
        QVERIFY(settle());
        QCOMPARE(service->count("GET", u"/student/dashboard"_s), 1);
        // Navigation starts from the page now shown, since the dashboard has been left.
        StudentNav::to(harness.frame->adaptiveShell()->page(), StudentTab::dashboard);
        // The screen is checked for null first, because it may not stand yet while the tab is
        // changing.
        QTRY_VERIFY(harness.screen() && harness.screen()->asyncView()->phase() == AsyncViewBase::Phase::loaded);
        QCOMPARE(service->count("GET", u"/student/dashboard"_s), 2);
        harness.pressF5();
        // F5 keeps the page shown while it loads again.
        QCOMPARE(harness.screen()->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        // The phase stays at loaded throughout a refresh and cannot tell when it ends, so the busy
        // flag is waited for.
        QTRY_VERIFY(!harness.screen()->asyncView()->isBusy());
        QCOMPARE(service->count("GET", u"/student/dashboard"_s), 3);
    }

    void replyOfTheWrongShapeFails()
    {
        // The request succeeds with status 200, but text stands where a number belongs. The
        // harness would wait for a load that cannot come, so the screen is built without it.
        service->onJson("GET", u"/student/dashboard"_s, 200, R"({"stats":{"total_points":"many"}})");
        ScopedSignIn auth;
        StudentDashboardScreen screen;
        screen.show();
        QTRY_COMPARE(screen.asyncView()->phase(), AsyncViewBase::Phase::failed);
        // The service answered: its reply could not be read.
        QCOMPARE(screen.asyncView()->errorMessage(), FailureText::unreadable());
    }

    void bodyColumnsFrom980_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("980") << 980 << true;
        QTest::newRow("979") << 979 << false;
    }

    void bodyColumnsFrom980()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        using DashboardViews::BodyLayout;
        QWidget body;
        auto *layout = new BodyLayout(&body);
        QList<QWidget *> blocks;
        for (int block = 0; block < BodyLayout::blockCount; ++block) {
            auto *widget = new QWidget;
            // With a fixed height of 100 for each block, the positions below show the layout's
            // gaps directly.
            widget->setFixedHeight(100);
            layout->setBlock(BodyLayout::Block(block), widget);
            blocks << widget;
        }
        body.resize(width, layout->heightForWidth(width));
        body.show();
        QCOMPARE(layout->isWide(), wide);
        // When narrow, the blocks stand in one column in the order of their enum values, each at
        // full width. The step of 116 is a block's 100 and a gap of 16.
        if (!wide) {
            for (int block = 0; block < BodyLayout::blockCount; ++block)
                QCOMPARE(blocks.at(block)->geometry(), QRect(0, block * 116, width, 100));
            return;
        }
        // 640 for the left column, so its rows stand side by side too.
        QCOMPARE(blocks.at(BodyLayout::hero)->geometry(), QRect(0, 0, 404, 100));
        // The left column's first row is 404 and 218 with a gap of 18, which makes 640.
        QCOMPARE(blocks.at(BodyLayout::performance)->geometry(), QRect(422, 0, 218, 100));
        // One block of 100 and a gap of 18 put the second row at 118, and the same step again puts
        // the third at 236.
        QCOMPARE(blocks.at(BodyLayout::stats)->geometry(), QRect(0, 118, 640, 100));
        QCOMPARE(blocks.at(BodyLayout::activity)->geometry().topLeft(), QPoint(0, 236));
        QCOMPARE(blocks.at(BodyLayout::progress)->geometry().y(), 236);
        // The right column starts after the left one's 640 and a gap of 20; its own 320 brings the
        // total to 980.
        QCOMPARE(blocks.at(BodyLayout::calendar)->geometry(), QRect(660, 0, 320, 100));
        QCOMPARE(blocks.at(BodyLayout::quickActions)->geometry(), QRect(660, 118, 320, 100));
        // The height is that of the taller column: the left ends at 236 + 100 = 336, the right at
        // 118 + 100 = 218.
        QCOMPARE(layout->heightForWidth(width), 336);
    }

    void statCardsInARowFrom640_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("row");
        QTest::newRow("640") << 640 << true;
        QTest::newRow("639") << 639 << false;
    }

    void statCardsInARowFrom640()
    {
        QFETCH(int, width);
        QFETCH(bool, row);
        Harness harness(*service);
        QWidget *stats = harness.find<QWidget>(u"dashboardStats"_s);
        // The block is resized by hand inside a page opened at 1280, so it must follow its own
        // width and not the window's.
        stats->resize(width, stats->heightForWidth(width));
        const QList<QAbstractButton *> cards = stats->findChildren<QAbstractButton *>(u"statCard"_s);
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards.at(1)->y() == cards.at(0)->y(), row);
        // Stacked cards take the block's full width, while cards in a row share it, so exactly one
        // of the two expectations holds at each width.
        QCOMPARE(cards.at(0)->width() == width, !row);
    }
};

QTEST_MAIN(TestUiStudentDashboard)
#include "test_ui_student_dashboard.moc"
