// The teacher dashboard in its frame, on the fake service, used as a teacher
// would: what the page shows for a reply and a user, where each card and
// button leads, the search field that filters nothing, one request per
// visit, and the breakpoints that follow each block's own width.

#include "teacher_destination_harness.h"
#include "test_support.h"

#include "accessibility_support.h"
#include "screens/teacher/teacher_dashboard_screen.h"
#include "screens/teacher/teacher_dashboard_views.h"
#include "screens/teacher/teacher_recent_activity_table.h"
#include "screens/teacher/teacher_shell.h"
#include "utils/clock.h"
#include "widgets/adaptive_shell.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state.h"
#include "widgets/failure_text.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace TeacherDashboardViews;

namespace {

// The reply most tests load. qFatal ends the whole run when it cannot be opened, since an empty
// reply would only show up as a row of puzzling mismatches.
QByteArray fixture()
{
    QFile file(QFINDTESTDATA(u"data/teacher_dashboard.json"_s));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture teacher_dashboard.json");
    return file.readAll();
}

// The name is pasted into the JSON unescaped, so it must not hold quotes or backslashes. The
// initial is Z, which none of the test names would give, so a test can tell an initial taken from
// the name from the one sent.
QByteArray userReply(const QString &name)
{
    return R"({"user":{"name":")" + name.toUtf8() + R"(","role":"teacher","avatar_initial":"Z"}})";
}

// A teacher frame at the dashboard above nothing, on a fixed local date.
struct Harness : TeacherDestination<TeacherDashboardScreen>
{
    // The reply and the user are in place before the frame opens, because opening the dashboard is
    // what sends its request. The constructor then waits for the loaded page, so a test can read
    // the widgets straight away. Passing std::nullopt as the user skips the sign-in, which is not
    // the same as a user with an empty name.
    explicit Harness(FakeService &service, int width = 1280, const QByteArray &reply = fixture(),
                     const std::optional<QString> &user = u"Dr. Meera Iyer"_s)
    {
        // Pins the day that the date line shows: January 5, 2026 is a Monday.
        Clock::setTodayForTesting([] { return QDate(2026, 1, 5); });
        service.onJson("GET", u"/teacher/dashboard"_s, 200, reply);
        if (user)
            auth.signIn(service, userReply(*user));
        open(TeacherTab::dashboard, QSize(width, 1400));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 20000);
    }
    // Hands the clock an empty function in place of the pinned day, so the date does not reach
    // into the next test.
    ~Harness() { Clock::setTodayForTesting({}); }

    // A label that is not there gives a marker with its object name, so the comparison fails with
    // a readable text and not with a null pointer.
    QString text(const QString &objectName) const
    {
        QLabel *label = find<QLabel>(objectName);
        return label ? label->text() : u"<missing %1>"_s.arg(objectName);
    }
    // Several labels share one object name, such as the three statValue figures. They come in the
    // order of the widget tree, which the tests count on when they take value 2 for the earnings.
    QStringList texts(const QString &objectName) const
    {
        QStringList out;
        for (QLabel *label : screen()->findChildren<QLabel *>(objectName))
            out << label->text();
        return out;
    }
    // The pill texts inside the named block.
    QString pillIn(const QString &objectName) const
    {
        QWidget *block = find<QWidget>(objectName);
        // Both payout pills carry the same object name, so the search starts from their block and
        // not from the screen.
        QLabel *label = block ? block->findChild<QLabel *>(u"pillText"_s) : nullptr;
        return label ? label->text() : u"<missing %1>"_s.arg(objectName);
    }
    // Finds a button the way a screen reader knows it, by its accessible name. Hidden buttons are
    // passed over, and the result is null when none matches.
    QAbstractButton *button(const QString &accessibleName) const
    {
        for (QAbstractButton *button : screen()->findChildren<QAbstractButton *>()) {
            if (button->accessibleName() == accessibleName && button->isVisibleTo(screen()))
                return button;
        }
        return nullptr;
    }
    RecentActivityTable *table() const { return find<RecentActivityTable>(u"recentActivityTable"_s); }
    // Reads the shown text of one column through the model, from the top row down. Without a table
    // it returns a marker, which no expected list equals.
    QStringList tableColumn(int column) const
    {
        QStringList out;
        RecentActivityTable *shown = table();
        if (!shown)
            return {u"<no table>"_s};
        for (int row = 0; row < shown->rows()->rowCount(); ++row)
            out << shown->rows()->index(row, column).data().toString();
        return out;
    }
    void pressF5()
    {
        auto *scroll = find<QScrollArea>(u"dashboardScroll"_s);
        QVERIFY(scroll);
        // Qt matches shortcuts against the active window and the focus, so both are set before the
        // key is sent.
        stack.activateWindow();
        scroll->setFocus();
        QTest::keyClick(scroll, Qt::Key_F5);
    }
};

} // namespace

// Each test builds its own Harness on the fake service of the base class, so requests, user and
// frame start anew with it. Tests that count requests count the first load as one.
class TestUiTeacherDashboard : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherDashboard()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    void showsTheReply()
    {
        Harness harness(*service);
        // The last request recorded once the page has loaded must be the dashboard's own, so a
        // further request after it would fail here.
        const RecordedRequest request = service->requests().constLast();
        QCOMPARE(request.path, u"/teacher/dashboard"_s);
        QCOMPARE(request.query, QString());
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer teacher-token"));

        QCOMPARE(harness.text(u"dashboardDate"_s), u"Monday, January 5, 2026"_s);
        // The greeting leaves out the title and the family name: "Dr. Meera Iyer" becomes Meera.
        QCOMPARE(harness.text(u"dashboardGreeting"_s), u"Hello, Meera!"_s);
        QCOMPARE(harness.texts(u"statValue"_s), QStringList({u"244"_s, u"3"_s, u"₹16313.60"_s}));
        QCOMPARE(harness.texts(u"statCaption"_s).value(2), u"93% Share (7% Cut)"_s);
        QCOMPARE(harness.pillIn(u"payoutShare"_s), u"93% Share"_s);
        QCOMPARE(harness.pillIn(u"payoutStatus"_s), u"Due for Transfer"_s);
        // The two payout figures add up to the earnings above: 6637.60 + 9676.00 = 16313.60.
        QCOMPARE(harness.text(u"payoutPending"_s), u"₹6637.60"_s);
        QCOMPARE(harness.text(u"payoutSettled"_s), u"₹9676.00"_s);
        // The helper lists the figures it finds without a value, so an empty list is the passing
        // result.
        QCOMPARE(Accessibility::figuresMissingValues(harness.screen()), QStringList());
        // A reader must hear caption and value as one name, for a number alone says nothing. The
        // loop asks only that each name is among those heard, and prints them all on a failure.
        const QStringList heard = Accessibility::figureNames(harness.screen());
        for (const QString &name : {u"TOTAL STUDENTS: 244"_s, u"ACTIVE COURSES: 3"_s, u"MY NET EARNINGS: ₹16313.60"_s,
                                    u"Pending Payout: ₹6637.60"_s, u"Total Settled: ₹9676.00"_s})
            QVERIFY2(heard.contains(name), qPrintable(heard.join(u" | ")));
        // The pill between the pending caption and its amount is still met.
        QVERIFY(Accessibility::findInTree(harness.screen(), QAccessible::StaticText, u"Due for Transfer"_s));
        // The method is the bank: the UPI ID stays unused.
        QCOMPARE(harness.text(u"payoutAccountText"_s), u"A/C: ••••9012"_s);

        // The submissions, each value as sent or its fallback.
        QCOMPARE(harness.tableColumn(RecentActivityModel::student),
                 QStringList({u"Aarav Sharma"_s, u"ishita Verma"_s, u"Enrolled Student"_s}));
        QCOMPARE(harness.tableColumn(RecentActivityModel::task),
                 QStringList({u"Newton's Laws"_s, u"Calculus Weekly Test 3"_s, u"Lecture Video"_s}));
        QCOMPARE(harness.tableColumn(RecentActivityModel::status), QStringList({u"Watched"_s, u"Submitted"_s, u"Watched"_s}));
        QCOMPARE(harness.tableColumn(RecentActivityModel::time), QStringList({u"2 hours ago"_s, u"5 hours ago"_s, u"Recently"_s}));
        // The name is shown as sent, "ishita Verma", but its initial is put in capitals.
        QCOMPARE(harness.table()->rows()->index(1, RecentActivityModel::student).data(RecentActivityModel::initialRole).toString(),
                 u"I"_s);

        auto *chart = harness.find<TeachingActivityChart>(u"teachingActivityChart"_s);
        QCOMPARE(chart->columns().size(), 6);
        // Apr has nothing: the short grey bar; Jul's quizzes past the labels are not shown.
        QVERIFY(chart->columns().at(2).empty());
        // The last column is checked by its total, which is what a quiz left out beyond the labels
        // must not change.
        QCOMPARE(chart->columns().at(5).total, 29);
        QVERIFY(chart->barRect(1).height() > chart->barRect(0).height());
        // The short bar of the empty month stands on the same baseline as the others.
        QCOMPARE(chart->barRect(2).bottom(), chart->barRect(0).bottom());

        // Names and tasks come from the service. A label left to detect its format would render
        // markup inside them, so every label with a text must be set to plain text.
        for (const QLabel *label : harness.screen()->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
        }
        // An icon button has no text for a reader to fall back on, so each visible button needs a
        // name; the object name tells which one failed.
        for (const QAbstractButton *button : harness.screen()->findChildren<QAbstractButton *>()) {
            if (button->isVisibleTo(harness.screen()))
                QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
        }
    }

    // Every figure reads whole, and the header's controls all stand in
    // sight, at each width the window takes.
    void figuresWholeAtEachWidth_data()
    {
        QTest::addColumn<int>("width");
        // Narrower, the header's controls scroll sideways by design.
        QTest::addColumn<bool>("headerFits");
        QTest::newRow("1280") << 1280 << true;
        QTest::newRow("760") << 760 << true;
        QTest::newRow("420") << 420 << false;
    }

    void figuresWholeAtEachWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, headerFits);
        Harness harness(*service, width);
        // A text is whole when the label's inner width is at least the advance of the full text in
        // the label's own font. Anything less would cut or elide it.
        const auto whole = [](const QLabel *label) {
            return label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text());
        };
        // Three cards give three values and three captions. Counting them first keeps the loop
        // from passing on an empty list, and the wait inside it gives the layout time to settle.
        for (const QString &name : {u"statValue"_s, u"statCaption"_s}) {
            const QList<QLabel *> labels = harness.screen()->findChildren<QLabel *>(name);
            QCOMPARE(labels.size(), 3);
            for (const QLabel *label : labels)
                QTRY_VERIFY2_WITH_TIMEOUT(whole(label), qPrintable(label->text()), 20000);
        }
        if (!headerFits)
            return;
        auto *actions = harness.find<QWidget>(u"dashboardHeader"_s)->findChild<TeacherDashboardViews::SidewaysScroll *>();
        QVERIFY(actions);
        // A maximum of 0 means the scroll area has nothing beyond its edge, so all the controls
        // are in sight.
        QTRY_COMPARE_WITH_TIMEOUT(actions->horizontalScrollBar()->maximum(), 0, 20000);
    }

    void mainControlsThroughAssistiveTechnology()
    {
        Harness harness(*service);
        QCOMPARE(Accessibility::read(harness.find<QLineEdit>(u"dashboardSearch"_s)).name, u"Search student or task..."_s);
        QCOMPARE(Accessibility::read(harness.table()).name, u"Recent Student Activity"_s);
        QCOMPARE(Accessibility::read(harness.button(u"Create Course"_s)).role, QAccessible::Button);
        // Presses the card through its accessibility interface and not with the mouse. The action
        // has to be offered as well as work, so both the outcome and the tab it leads to are
        // checked.
        const Accessibility::Outcome pressed
            = Accessibility::perform(harness.button(u"TOTAL STUDENTS: 244"_s), QAccessibleActionInterface::pressAction());
        QVERIFY(pressed.offered);
        QCOMPARE(harness.frame->index(), TeacherTab::students);
    }

    // The recent rows only report: a reader is offered neither a press nor a
    // toggle on them, only the focus, and they read as not shown once a page
    // covers the frame.
    void recentActivityForAReader()
    {
        Harness harness(*service);
        RecentActivityTable *table = harness.table();
        QVERIFY(table);
        QVERIFY(Accessibility::cellsOffering(table, QAccessibleActionInterface::pressAction()).isEmpty());
        QVERIFY(Accessibility::cellsOffering(table, QAccessibleActionInterface::toggleAction()).isEmpty());
        // Every cell takes the focus: three rows times the number of columns.
        QCOMPARE(Accessibility::cellsOffering(table, QAccessibleActionInterface::setFocusAction()).size(),
                 3 * RecentActivityModel::columnCount_);
        const QStringList second = Accessibility::rowCells(table, 1);
        // The first cell speaks for the whole row, so it is compared apart from the others, which
        // hold just their own text.
        QCOMPARE(second.mid(1), QStringList({u"Calculus Weekly Test 3"_s, u"Submitted"_s, u"5 hours ago"_s}));
        QVERIFY2(second.first().startsWith(u"ishita Verma, Calculus Weekly Test 3, "_s), qPrintable(second.first()));

        // The action must move both the keyboard focus and the table's current cell, or a reader
        // and the keyboard would stand in different places.
        QVERIFY(Accessibility::performOnCell(table, 1, RecentActivityModel::student, QAccessibleActionInterface::setFocusAction()));
        QVERIFY(table->hasFocus());
        QCOMPARE(table->currentIndex(), table->rows()->index(1, RecentActivityModel::student));

        // Shows that the table does have nodes to begin with; otherwise the empty list after the
        // push would prove nothing.
        QVERIFY(!Accessibility::shownNodes(table).isEmpty());
        harness.stack.push(new QLabel(u"Above"_s));
        QTRY_VERIFY(!table->isVisible());
        QCOMPARE(Accessibility::shownNodes(harness.stack.page(0)), QStringList());
    }

    void payoutAndShareFallbacks_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("pending");
        QTest::addColumn<QString>("account");
        // An empty object is a valid reply: each figure falls back by itself, and the share to 80
        // percent.
        QTest::newRow("nothing sent") << QByteArray("{}") << u"80% Share"_s << u"All Clear"_s << u"₹0.00"_s << u"Set Account"_s;
        // The smallest amount above zero already turns the status to due. A share of 120 is shown
        // as sent, not capped at 100, and with both accounts given but no method named, the UPI ID
        // is the one shown.
        QTest::newRow("a paisa due, UPI")
            << QByteArray(R"({"stats":{"pending_payout":0.01,"teacher_share_percentage":120},
                             "payout_details":{"upi_id":"meera@okaxis","bank_account_number":"123"}})")
            << u"120% Share"_s << u"Due for Transfer"_s << u"₹0.01"_s << u"UPI: meera@okaxis"_s;
        // paid_out and total_earned are accepted for the settled amount and the earnings. The
        // table has no columns for those two, so the test checks them for this row only.
        QTest::newRow("older names") << QByteArray(R"({"stats":{"paid_out":12.5,"total_earned":1000}})") << u"80% Share"_s
                                     << u"All Clear"_s << u"₹0.00"_s << u"Set Account"_s;
    }

    void payoutAndShareFallbacks()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, share);
        QFETCH(QString, status);
        QFETCH(QString, pending);
        QFETCH(QString, account);
        Harness harness(*service, 1280, reply);
        QCOMPARE(harness.pillIn(u"payoutShare"_s), share);
        QCOMPARE(harness.pillIn(u"payoutStatus"_s), status);
        QCOMPARE(harness.text(u"payoutPending"_s), pending);
        QCOMPARE(harness.text(u"payoutAccountText"_s), account);
        // currentDataTag returns a plain C string; comparing it with a QByteArray compares the
        // characters and not the pointers.
        if (QTest::currentDataTag() == QByteArrayLiteral("older names")) {
            QCOMPARE(harness.text(u"payoutSettled"_s), u"₹12.50"_s);
            QCOMPARE(harness.texts(u"statValue"_s).value(2), u"₹1000.00"_s);
        }
    }

    void recentRowsOrNone_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("students");
        // The activities are used because the list of submissions is empty. The row has only a
        // name, which is enough for it to be shown.
        QTest::newRow("activities when no submissions")
            << QByteArray(R"({"recent_submissions":[],"recent_activities":[{"student_name":"Kabir Singh"}]})")
            << QStringList{u"Kabir Singh"_s};
        QTest::newRow("nothing") << QByteArray(R"({"recent_submissions":[],"recent_activities":[]})") << QStringList();
    }

    void recentRowsOrNone()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, students);
        Harness harness(*service, 1280, reply);
        // Either the table or the empty state is built, never both, so each branch also checks
        // that the other one is absent.
        auto *none = harness.find<EmptyState>(u"recentNone"_s);
        if (students.isEmpty()) {
            QVERIFY(!harness.table());
            QVERIFY(none && none->isVisibleTo(harness.screen()));
            QCOMPARE(none->titleLabel()->text(), u"No student activity recorded yet"_s);
            QCOMPARE(none->messageLabel()->text(), u"Student progress and task submissions will appear here live."_s);
            return;
        }
        QVERIFY(!none);
        QCOMPARE(harness.tableColumn(RecentActivityModel::student), students);
    }

    void searchFiltersNothing()
    {
        Harness harness(*service);
        auto *search = harness.find<QLineEdit>(u"dashboardSearch"_s);
        QVERIFY(search);
        QCOMPARE(search->placeholderText(), u"Search student or task..."_s);
        search->setFocus();
        // Typed key by key, so that a rebuild of the page after any letter would show up as a lost
        // focus or a text cut short.
        QTest::keyClicks(search, u"zzz"_s);
        QCOMPARE(search->text(), u"zzz"_s);
        QVERIFY(search->hasFocus());
        QCOMPARE(harness.screen()->searchText(), u"zzz"_s);
        QCOMPARE(harness.table()->rows()->rowCount(), 3);
        // Still the one request of the first load: typing asks the service for nothing.
        QCOMPARE(service->count("GET", u"/teacher/dashboard"_s), 1);
    }

    void greetsTheUser_data()
    {
        QTest::addColumn<std::optional<QString>>("user");
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("name");
        // With no user both the name and its initial come from the word Instructor.
        QTest::newRow("no user") << std::optional<QString>() << u"Hello, Instructor!"_s << u"I"_s << u"Instructor"_s;
        // A user with an empty name is still greeted as Instructor, but the initial is the Z that
        // userReply sends.
        QTest::newRow("empty name") << std::optional<QString>(QString()) << u"Hello, Instructor!"_s << u"Z"_s << u"Instructor"_s;
        // The initial follows the first name without its title, so it is R: neither the P of Prof.
        // nor the Z that was sent.
        QTest::newRow("named") << std::optional<QString>(u"Prof. Ravi Kumar"_s) << u"Hello, Ravi!"_s << u"R"_s
                               << u"Prof. Ravi Kumar"_s;
    }

    void greetsTheUser()
    {
        QFETCH(std::optional<QString>, user);
        QFETCH(QString, greeting);
        QFETCH(QString, initial);
        QFETCH(QString, name);
        Harness harness(*service, 1280, fixture(), user);
        QCOMPARE(harness.text(u"dashboardGreeting"_s), greeting);
        auto *chip = harness.find<ProfileChip>(u"dashboardProfile"_s);
        QCOMPARE(chip->shownInitial(), initial);
        QCOMPARE(chip->nameLabel()->text(), name);
    }

    void followsTheSignedInUser()
    {
        Harness harness(*service);
        // The user changes while the page is open. Greeting and chip must follow the new user, and
        // the count at the end shows that the dashboard itself is not loaded again for it.
        service->onJson("GET", u"/me"_s, 200, userReply(u"Kabir Rao"_s));
        await(harness.auth.reloadUser());
        QCOMPARE(harness.text(u"dashboardGreeting"_s), u"Hello, Kabir!"_s);
        QCOMPARE(harness.find<ProfileChip>(u"dashboardProfile"_s)->shownInitial(), u"K"_s);
        QCOMPARE(service->count("GET", u"/teacher/dashboard"_s), 1);
    }

    // The controls are looked up by accessible name, and several of those hold figures or the
    // account from the fixture, so a change there has to be made here as well.
    void controlsLeadTo_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("tab");
        QTest::newRow("search") << u"Search"_s << TeacherTab::courses;
        QTest::newRow("bell") << u"Notifications"_s << TeacherTab::messages;
        QTest::newRow("profile") << u"Dr. Meera Iyer"_s << TeacherTab::settings;
        QTest::newRow("start teaching") << u"Start Teaching"_s << TeacherTab::courses;
        QTest::newRow("my students") << u"My Students"_s << TeacherTab::students;
        QTest::newRow("payout account") << u"A/C: ••••9012"_s << TeacherTab::settings;
        QTest::newRow("payout history") << u"View Payout Details & History"_s << TeacherTab::earnings;
        QTest::newRow("total students") << u"TOTAL STUDENTS: 244"_s << TeacherTab::students;
        QTest::newRow("active courses") << u"ACTIVE COURSES: 3"_s << TeacherTab::courses;
        QTest::newRow("net earnings") << u"MY NET EARNINGS: ₹16313.60"_s << TeacherTab::earnings;
        QTest::newRow("tests") << u"Tests & Exams"_s << TeacherTab::tests;
        QTest::newRow("message") << u"Message"_s << TeacherTab::messages;
    }

    void controlsLeadTo()
    {
        QFETCH(QString, control);
        QFETCH(int, tab);
        Harness harness(*service);
        harness.click(harness.button(control));
        QCOMPARE(harness.frame->index(), tab);
        // A control switches the tab inside the frame; a depth of 1 shows that no page was pushed
        // over it.
        QCOMPARE(harness.stack.depth(), 1);
    }

    void courseFormOpensWithoutReload_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("header") << u"Create Course"_s;
        QTest::newRow("quick action") << u"Add Course"_s;
    }

    void courseFormOpensWithoutReload()
    {
        QFETCH(QString, control);
        Harness harness(*service);
        harness.click(harness.button(control));
        QCOMPARE(harness.stack.depth(), 2);
        QCOMPARE(harness.stack.top()->objectName(), u"TeacherCourseCreateScreen"_s);
        // Closes the form with true as its result, which must not make the dashboard load again.
        harness.stack.pop(QVariant(true));
        // Gives a request that was still on its way the chance to go out before the requests are
        // counted.
        QVERIFY(settle());
        QCOMPARE(harness.frame->index(), TeacherTab::dashboard);
        QCOMPARE(service->count("GET", u"/teacher/dashboard"_s), 1);
    }

    void oneRequestPerVisit()
    {
        Harness harness(*service);
        TeacherNav::to(harness.screen(), TeacherTab::courses);
        // Lets the switch to the courses finish before the way back starts.
        QCoreApplication::processEvents();
        // By now another tab is shown, so the way back starts from the shell's current page and
        // not from the dashboard's.
        TeacherNav::to(harness.frame->adaptiveShell()->page(), TeacherTab::dashboard);
        // The wait checks the pointer first, because the dashboard may not be there yet while the
        // tab changes.
        QTRY_VERIFY(harness.screen() && harness.screen()->asyncView()->phase() == AsyncViewBase::Phase::loaded);
        QCOMPARE(service->count("GET", u"/teacher/dashboard"_s), 2);
        harness.pressF5();
        // F5 keeps the page shown while it loads again.
        QCOMPARE(harness.screen()->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        // The phase stays loaded all through a refresh, so the end of the request shows only in
        // isBusy.
        QTRY_VERIFY(!harness.screen()->asyncView()->isBusy());
        QCOMPARE(service->count("GET", u"/teacher/dashboard"_s), 3);
    }

    void replyOfTheWrongShapeFails_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("count as text") << QByteArray(R"({"stats":{"total_students":"many"}})");
        // One wrong entry in a list is enough to fail the whole reply; it is not skipped.
        QTest::newRow("month not a text") << QByteArray(R"({"teaching_activity":{"months":["Jan",2]}})");
        QTest::newRow("recent row not an object") << QByteArray(R"({"recent_submissions":["Aarav"]})");
        // The block is checked for its kind even though the page keeps nothing from it.
        QTest::newRow("unkept block of the wrong kind") << QByteArray(R"({"calendar":[1]})");
    }

    void replyOfTheWrongShapeFails()
    {
        QFETCH(QByteArray, reply);
        service->onJson("GET", u"/teacher/dashboard"_s, 200, reply);
        // The screen is built without the Harness, whose constructor waits for a loaded page that
        // never comes here. The sign-in is declared first, so it outlives the screen.
        ScopedSignIn auth;
        TeacherDashboardScreen screen;
        screen.show();
        QTRY_COMPARE(screen.asyncView()->phase(), AsyncViewBase::Phase::failed);
        // The service answered: its reply could not be read.
        QCOMPARE(screen.asyncView()->errorMessage(), FailureText::unreadable());
    }

    void bandsSideBySideFrom980_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("row");
        QTest::newRow("980") << 980 << true;
        QTest::newRow("979") << 979 << false;
    }

    void bandsSideBySideFrom980()
    {
        QFETCH(int, width);
        QFETCH(bool, row);
        Harness harness(*service);
        for (const QString &band : {u"heroAndPayout"_s, u"activityAndQuickActions"_s}) {
            // Alone, so that only the width given here counts.
            std::unique_ptr<QWidget> pair(harness.find<QWidget>(band));
            // Cuts the band loose from the page, whose layout would otherwise set its width again.
            // From here the unique_ptr is its only owner.
            pair->setParent(nullptr);
            pair->resize(width, pair->heightForWidth(width));
            pair->show();
            QCoreApplication::processEvents();
            QCOMPARE(pair->width(), width);
            // Direct children only, since the cards have many widgets inside them that would spoil
            // the count.
            const QList<QWidget *> cards = pair->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            QCOMPARE(cards.size(), 2);
            // Two cards with the same top edge stand side by side.
            QCOMPARE(cards.at(0)->y() == cards.at(1)->y(), row);
            // At 980 the gap leaves 960, of which 65 percent is 624; the one pixel of tolerance is
            // for rounding.
            if (row) {
                // 65 to 35 of what the 20 between them leaves.
                QVERIFY(std::abs(cards.at(0)->width() - (width - 20) * 65 / 100) <= 1);
                // QRect::right() is the last pixel inside the card, x + width - 1, so one more is
                // taken off to get the gap itself.
                QCOMPARE(cards.at(1)->x() - cards.at(0)->geometry().right() - 1, 20);
            } else {
                QCOMPARE(cards.at(0)->width(), width);
                // bottom() counts in the same way as right(). Stacked, the gap between the cards
                // is 16 and not 20.
                QCOMPARE(cards.at(1)->y() - cards.at(0)->geometry().bottom() - 1, 16);
            }
        }
    }

    void statCardsInARowFrom720_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("row");
        QTest::newRow("720") << 720 << true;
        QTest::newRow("719") << 719 << false;
    }

    void statCardsInARowFrom720()
    {
        QFETCH(int, width);
        QFETCH(bool, row);
        Harness harness(*service);
        QWidget *stats = harness.find<QWidget>(u"dashboardStats"_s);
        // The block stays in the page and is resized in place, since its children follow its own
        // width and not the window's.
        stats->resize(width, stats->heightForWidth(width));
        const QList<QAbstractButton *> cards = stats->findChildren<QAbstractButton *>(u"statCard"_s);
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards.at(1)->y() == cards.at(0)->y(), row);
        // A stacked card fills the whole width, and a card in the row must not.
        QCOMPARE(cards.at(0)->width() == width, !row);
    }

    void headerAndSearchStackBelowTheirWidths_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("stacked");
        // As with the bands, the limit itself still belongs to the wide layout and one pixel less
        // stacks it.
        QTest::newRow("header 720") << u"dashboardHeader"_s << 720 << false;
        QTest::newRow("header 719") << u"dashboardHeader"_s << 719 << true;
        QTest::newRow("recent head 650") << u"recentHead"_s << 650 << false;
        QTest::newRow("recent head 649") << u"recentHead"_s << 649 << true;
    }

    void headerAndSearchStackBelowTheirWidths()
    {
        QFETCH(QString, block);
        QFETCH(int, width);
        QFETCH(bool, stacked);
        Harness harness(*service);
        std::unique_ptr<ResponsiveRow> row(harness.find<ResponsiveRow>(block));
        QVERIFY(row);
        // Found before the row leaves the screen: the search field sits inside the recent head,
        // and a search from the screen would no longer reach it afterwards.
        auto *search = harness.find<QLineEdit>(u"dashboardSearch"_s);
        row->setParent(nullptr);
        row->resize(width, row->sizeHint().height());
        row->show();
        QCoreApplication::processEvents();
        QCOMPARE(row->isStacked(), stacked);
        if (block == u"recentHead"_s) {
            // The visible box around the line edit is two parents up, and that box is what changes
            // its width: 220 in the row, the full width when stacked.
            QWidget *field = search->parentWidget()->parentWidget();
            QCOMPARE(field->width() == 220, !stacked);
            QCOMPARE(field->width() == width, stacked);
        }
    }

    void heroPictureFollowsTheCard_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("520") << 520 << QSize(140, 112);
        QTest::newRow("519") << 519 << QSize(105, 88);
    }

    void heroPictureFollowsTheCard()
    {
        QFETCH(int, width);
        QFETCH(QSize, picture);
        Harness harness(*service);
        auto *hero = harness.find<HeroCard>(u"dashboardHero"_s);
        // Only the width decides the picture's size; the height is the same for both rows.
        hero->resize(width, 215);
        QCOMPARE(hero->picture()->size(), picture);
        // Narrow, the two buttons wrap onto a second line.
        auto *buttons = harness.find<WrapRow>(u"heroButtons"_s);
        buttons->resize(200, buttons->heightForWidth(200));
        QCOMPARE(buttons->lineCount(), 2);
        // Widened again, the same row must go back to one line, so the wrapping is worked out anew
        // at each size.
        buttons->resize(400, buttons->heightForWidth(400));
        QCOMPARE(buttons->lineCount(), 1);
    }
};

// These tests show real widgets, so they need the full application and not just the core one.
QTEST_MAIN(TestUiTeacherDashboard)
#include "test_ui_teacher_dashboard.moc"
