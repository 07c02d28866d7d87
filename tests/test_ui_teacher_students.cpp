// The teacher's student roster in its frame, on the fake service, used as a
// teacher would: what the page shows for a reply, what each filter, the
// search, "Reset" and "Try Again" send, that only the latest reply shows
// and an earlier one stays while a newer loads, and the breakpoints of the
// counters and the enrolment card.

#include "test_support.h"

#include "accessibility_support.h"
#include "screens/teacher/teacher_roster_view.h"
#include "screens/teacher/teacher_students_screen.h"
#include "teacher_destination_harness.h"
#include "widgets/drop_down.h"
#include "widgets/empty_state.h"

#include "local_zone.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The fixtures' times are checked as a user in UTC sees them, whatever
// the machine's zone.
const LocalZone shownInUtc("UTC");

// The recorded reply lists four students, while the totals it brings are far larger. Tests that
// count four rows depend on it.
QByteArray fixture()
{
    return recordedReply(u"teacher_students.json"_s);
}

const QString route = u"/teacher/students"_s;

// The queries of the roster requests, in the order sent.
QStringList queries(const FakeService &service)
{
    // A request without filters gives an empty string rather than no entry, so the size of the
    // list is also the number of loads sent.
    return service.queries("GET", route);
}

// Opens the students tab and waits for its first reply, so a test starts with a loaded page and
// one request already recorded. Its finders look the widgets up anew on each call instead of
// keeping pointers across a reload.
struct Harness : TeacherDestination<TeacherStudentsScreen>
{
    explicit Harness(FakeService &service, int width = 1280, const QByteArray &reply = fixture())
    {
        // The answer must be in place before open(), because opening the page sends the first
        // request. A later on() or onJson() for the same route changes what the next loads get.
        service.onJson("GET", route, 200, reply);
        open(TeacherTab::students, QSize(width, 1400));
        QTRY_VERIFY_WITH_TIMEOUT(screen() && screen()->hasReply() && !screen()->isLoading(), 20000);
    }

    QStringList texts(const QString &objectName) const
    {
        QStringList out;
        for (QLabel *label : screen()->findChildren<QLabel *>(objectName))
            out << label->text();
        return out;
    }
    QLineEdit *search() const { return find<QLineEdit>(u"rosterSearch"_s); }
    DropDown *courses() const { return find<DropDown>(u"rosterCourse"_s); }
    // The chips share one object name, so they are told apart by their accessible name, which is
    // also the label a user reads.
    QAbstractButton *chip(const QString &label) const
    {
        for (QAbstractButton *chip : screen()->findChildren<QAbstractButton *>(u"statusChip"_s)) {
            if (chip->accessibleName() == label)
                return chip;
        }
        return nullptr;
    }
    QAbstractButton *reset() const { return find<QAbstractButton>(u"rosterReset"_s); }
    QAbstractButton *clear() const { return find<QAbstractButton>(u"rosterSearchClear"_s); }
    // Visibility is asked relative to the screen, so it does not depend on the window itself being
    // on show. A widget that does not exist counts as not shown, which lets tests pass the result
    // of a finder straight in.
    bool shown(QWidget *widget) const { return widget && widget->isVisibleTo(screen()); }
    TeacherRosterView *roster() const { return find<TeacherRosterView>(u"rosterView"_s); }
    // Reads the texts from the model behind the view, so the result is the same for the table and
    // the blocks. Without a roster it returns a marker, and the comparison fails with a readable
    // value instead of following a null pointer.
    QStringList column(int column) const
    {
        TeacherRosterView *view = roster();
        if (!view)
            return {u"<no roster>"_s};
        return columnTexts(view->rows(), column);
    }
    // Selecting the text first makes the typed keys replace an earlier search instead of adding to
    // it. Return is what sends the search; typing alone does not.
    void submitSearch(const QString &text)
    {
        search()->setFocus();
        search()->selectAll();
        QTest::keyClicks(search(), text);
        QTest::keyClick(search(), Qt::Key_Return);
    }
    // Can be called right after a click, since the page is already loading when the click returns.
    // The reply flag alone would not do, because it may still be set from the earlier load.
    void waitLoaded() const { QTRY_VERIFY_WITH_TIMEOUT(screen()->hasReply() && !screen()->isLoading(), 20000); }
};

} // namespace

// The token given to the base class is the one the page's requests carry, as the first test checks
// in the Authorization header. The fake service the tests stub comes from the base class.
class TestUiTeacherStudents : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherStudents()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    void showsTheReply()
    {
        Harness harness(*service);
        // Opening the page sends exactly one request, and the "all" filters are not written into
        // its query.
        QCOMPARE(queries(*service), QStringList({QString()}));
        QCOMPARE(service->last().target(), route);
        QCOMPARE(service->last().header("Authorization"), QByteArray("Bearer teacher-token"));

        QCOMPARE(harness.texts(u"rosterTotal"_s), QStringList({u"57 Total"_s}));
        // The counters show the totals from the reply, not the number of rows listed: 57 students
        // against four rows.
        QCOMPARE(harness.texts(u"rosterCounterValue"_s), QStringList({u"57"_s, u"41"_s, u"2"_s}));
        // An empty name stays empty in the model, and names keep the case they came in.
        QCOMPARE(harness.column(RosterModel::student), QStringList({u"Aarav Sharma"_s, QString(), u"rohan Mehta"_s, u"Sneha Kulkarni"_s}));
        // Progress over 100 is shown as it is, not capped: the second student reads 120%.
        QCOMPARE(harness.column(RosterModel::progress),
                 QStringList({u"62% completed"_s, u"120% completed"_s, u"99% completed"_s, u"0% completed"_s}));
        QCOMPARE(harness.column(RosterModel::mobile), QStringList({u"67******35"_s, u"—"_s, u"—"_s, u"70******58"_s}));
        // The day depends on the zone the time is shown in, so these dates hold only because the
        // zone is set to UTC above.
        QCOMPARE(harness.column(RosterModel::enrolled),
                 QStringList({u"14 Feb 2025"_s, u"8 Jan 2025"_s, u"2 Mar 2025"_s, u"31 Dec 2024"_s}));
        // A missing status is active; an empty one is not.
        QCOMPARE(harness.column(RosterModel::status),
                 QStringList({u"Active Access"_s, u"Expired"_s, u"Active Access"_s, u"Expired"_s}));
        QVERIFY(harness.roster()->showsTable());

        QStringList labels;
        for (int i = 0; i < harness.courses()->count(); ++i)
            labels << harness.courses()->itemText(i);
        // The first entry is the page's own and stands for no filter. A long title is cut after 25
        // characters and given three dots, while "Class 12 Physics" with 16 stays whole.
        QCOMPARE(labels, QStringList({u"All Courses"_s, u"Class 12 Physics"_s, u"JEE Mathematics Crash Cou..."_s}));
        QCOMPARE(harness.courses()->currentText(), u"All Courses"_s);
        QVERIFY(harness.chip(u"All"_s)->isChecked());
        QVERIFY(!harness.shown(harness.reset()));
        QVERIFY(!harness.shown(harness.clear()));

        QCOMPARE(harness.richLabels(), QStringList());
        QCOMPARE(Accessibility::read(harness.search()).name, u"Search by student name, email, or mobile..."_s);
        QCOMPARE(Accessibility::read(harness.courses()).name, u"Course: All Courses"_s);
        QCOMPARE(Accessibility::read(harness.roster()->table()).name, u"Student enrollments"_s);
        // A screen reader's toggle has to do the same as a click, so the test waits for the
        // request it causes and does not stop at the action being offered.
        const Accessibility::Outcome pressed = Accessibility::perform(harness.chip(u"Expired"_s), QAccessibleActionInterface::toggleAction());
        QVERIFY(pressed.offered);
        QTRY_COMPARE(queries(*service).constLast(), u"status=expired"_s);
    }

    void statusChips()
    {
        Harness harness(*service);
        harness.click(harness.chip(u"Active Access"_s));
        // The filter changes with the click itself, before a reply has come.
        QCOMPARE(harness.screen()->statusFilter(), u"active"_s);
        harness.waitLoaded();
        QCOMPARE(queries(*service).constLast(), u"status=active"_s);
        QVERIFY(harness.chip(u"Active Access"_s)->isChecked());
        QVERIFY(!harness.chip(u"All"_s)->isChecked());
        QVERIFY(harness.shown(harness.reset()));

        // The chosen chip again sends nothing and stays chosen.
        harness.click(harness.chip(u"Active Access"_s));
        // Nothing can be waited for when no request is expected. Settling first gives a stray one
        // time to arrive, so the count of two means something.
        QVERIFY(settle());
        QCOMPARE(queries(*service).size(), 2);
        QVERIFY(harness.chip(u"Active Access"_s)->isChecked());

        harness.click(harness.chip(u"All"_s));
        harness.waitLoaded();
        // Going back to "All" loads again without a status, instead of filtering the rows already
        // there.
        QCOMPARE(queries(*service), QStringList({QString(), u"status=active"_s, QString()}));
        QVERIFY(!harness.shown(harness.reset()));
    }

    // Another status opens the roster at its top, not at the row the one
    // before was scrolled to.
    void anotherStatusOpensAtTheTop()
    {
        QByteArray rows = "[";
        for (int i = 0; i < 500; ++i) {
            if (i)
                rows += ',';
            // The rows have no status and the same stub answers each load, so the second reply is
            // just as long as the first. A position of 0 afterwards therefore cannot come from a
            // list too short to scroll.
            rows += "{\"name\":\"Student " + QByteArray::number(i + 1) + "\",\"course_title\":\"Physics\",\"progress\":0.5}";
        }
        Harness harness(*service, 1280, "{\"students\":" + rows + "]}");
        QAbstractItemView *view = harness.roster()->currentView();
        QTRY_VERIFY(view->verticalScrollBar()->maximum() > 0);
        // Half way is a position that differs from both the top and the end, so the check below
        // can tell a kept position from a reset one. The wait before it is needed because the
        // range is 0 until the view is laid out.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
        const QScrollBar *page = harness.screen()->findChild<QScrollArea *>()->verticalScrollBar();
        harness.click(harness.chip(u"Active Access"_s));
        harness.waitLoaded();
        QVERIFY(settle());
        // The view is asked for again rather than kept from before the load, so the check reads
        // the one on show now. The page's own scroll bar is checked as well, since either could
        // hide the first row.
        QCOMPARE(harness.roster()->currentView()->verticalScrollBar()->value(), 0);
        QCOMPARE(page->value(), 0);
    }

    void courseFilter()
    {
        Harness harness(*service);
        DropDown *box = harness.courses();
        QVERIFY(harness.shown(box));
        // Choosing the current course sends nothing.
        box->setCurrentIndex(0);
        // Setting the index in code does not count as a choice by the user. The activated signal
        // does, so the tests emit it by hand after setting the index.
        Q_EMIT box->activated(0);
        QVERIFY(settle());
        QCOMPARE(queries(*service).size(), 1);

        box->setCurrentIndex(2);
        Q_EMIT box->activated(2);
        // Index 2 is the second course, after the "All Courses" entry, and the filter holds its id
        // rather than its title or position.
        QCOMPARE(harness.screen()->courseFilter(), u"302"_s);
        harness.waitLoaded();
        QCOMPARE(queries(*service).constLast(), u"course_id=302"_s);
        QCOMPARE(harness.courses()->currentText(), u"JEE Mathematics Crash Cou..."_s);

        harness.click(harness.chip(u"Expired"_s));
        harness.waitLoaded();
        // A new status keeps the chosen course, so both filters go out together.
        QCOMPARE(queries(*service).constLast(), u"course_id=302&status=expired"_s);
    }

    void chosenCourseMissingFromANewerReply()
    {
        Harness harness(*service);
        DropDown *box = harness.courses();
        box->setCurrentIndex(1);
        // The stub is changed between setting the index and emitting the signal, so that the load
        // for course 301 is answered by a list without it. Emitted earlier, the request could
        // still meet the old reply.
        service->onJson("GET", route, 200, R"({"students":[],"courses":[{"id":302,"title":"JEE Mathematics"}]})");
        Q_EMIT box->activated(1);
        harness.waitLoaded();
        // The filter stays as chosen; the list simply shows no course as chosen.
        QCOMPARE(harness.screen()->courseFilter(), u"301"_s);
        // "All Courses" and course 302 are left, so there is no entry for the chosen 301. Showing
        // "All Courses" instead would hide that a filter is on.
        QCOMPARE(harness.courses()->count(), 2);
        QCOMPARE(harness.courses()->currentIndex(), -1);
        QVERIFY(harness.shown(harness.reset()));
        harness.click(harness.chip(u"Expired"_s));
        harness.waitLoaded();
        // The next load still sends the course the list cannot show. The filter is kept apart from
        // the list's current entry, and "Reset" stays visible as the way out.
        QCOMPARE(queries(*service).constLast(), u"course_id=301&status=expired"_s);
    }

    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("query");
        // Spaces alone trim to nothing, so the request has no search in its query. The field still
        // holds text, though, and the row expects both "Clear" and "Reset" to be shown for it.
        QTest::newRow("spaces only") << u"   "_s << QString();
        // The ends are trimmed and the space between the words is sent as a plus sign.
        QTest::newRow("two words") << u" rohan mehta "_s << u"search=rohan+mehta"_s;
        // These characters separate the parts of a query, so they must be encoded: unencoded,
        // "a&b=c" would read as a search for "a" and a second parameter "b".
        QTest::newRow("reserved characters") << u"a&b=c"_s << u"search=a%26b%3Dc"_s;
    }

    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QString, query);
        Harness harness(*service);
        harness.search()->setFocus();
        QTest::keyClicks(harness.search(), typed);
        // Typing alone neither loads nor redraws.
        QVERIFY(settle());
        QCOMPARE(queries(*service).size(), 1);
        // The clear button follows the submitted search, not the typing, so it is still hidden
        // here.
        QVERIFY(!harness.shown(harness.clear()));
        QTest::keyClick(harness.search(), Qt::Key_Return);
        harness.waitLoaded();
        QCOMPARE(queries(*service).constLast(), query);
        QVERIFY(harness.shown(harness.clear()));
        QVERIFY(harness.shown(harness.reset()));
    }

    void clearAndReset()
    {
        Harness harness(*service);
        harness.submitSearch(u"kabir"_s);
        harness.waitLoaded();
        harness.click(harness.clear());
        QCOMPARE(harness.search()->text(), QString());
        harness.waitLoaded();
        // Clearing sends a load of its own at once, without Return: three requests in all, the
        // last without a search.
        QCOMPARE(queries(*service), QStringList({QString(), u"search=kabir"_s, QString()}));
        QVERIFY(!harness.shown(harness.clear()));

        harness.submitSearch(u"asha"_s);
        harness.waitLoaded();
        harness.click(harness.chip(u"Expired"_s));
        harness.waitLoaded();
        DropDown *box = harness.courses();
        box->setCurrentIndex(1);
        Q_EMIT box->activated(1);
        harness.waitLoaded();
        // The query has a fixed order of search, course and status, whatever the order of
        // choosing; here the status was chosen before the course.
        QCOMPARE(queries(*service).constLast(), u"search=asha&course_id=301&status=expired"_s);

        harness.click(harness.reset());
        harness.waitLoaded();
        // "Reset" must undo all three filters before it loads. One left behind would still stand
        // in this query.
        QCOMPARE(queries(*service).constLast(), QString());
        QCOMPARE(harness.search()->text(), QString());
        QCOMPARE(harness.screen()->courseFilter(), u"all"_s);
        QCOMPARE(harness.screen()->statusFilter(), u"all"_s);
        QCOMPARE(harness.courses()->currentText(), u"All Courses"_s);
        QVERIFY(!harness.shown(harness.reset()));
    }

    // A held reply keeps the load open until the test releases it, so the state in between can be
    // checked without depending on timing.
    void earlierRowsStayWhileANewerLoads()
    {
        Harness harness(*service);
        StubReply late = StubReply::json(200, QByteArray(R"({"students":[{"name":"Priya Nair","status":"expired"}]})"));
        late.held = true;
        service->on("GET", route, late);
        harness.click(harness.chip(u"Expired"_s));
        // Checked twice, once straight after the click and once when the request has reached the
        // service, so that the rows are seen to stay through both stages.
        QVERIFY(harness.screen()->isLoading());
        QVERIFY(!harness.shown(harness.find(u"rosterSpinner"_s)));
        QCOMPARE(harness.column(RosterModel::student).size(), 4);
        // Releasing works on requests that have already arrived, so the test must wait for this
        // one to be held first. The count returned by release() confirms that exactly one was let
        // go.
        QTRY_COMPARE(service->heldCount("GET", route), 1);
        QVERIFY(harness.screen()->isLoading());
        QCOMPARE(harness.column(RosterModel::student).size(), 4);
        QCOMPARE(service->release("GET", route), 1);
        QTRY_VERIFY(!harness.screen()->isLoading());
        QCOMPARE(harness.column(RosterModel::student), QStringList({u"Priya Nair"_s}));
        // Without "stats" the counters count the rows and the courses.
        QCOMPARE(harness.texts(u"rosterCounterValue"_s), QStringList({u"1"_s, u"0"_s, u"0"_s}));
        // Without courses there is no course filter.
        QVERIFY(!harness.shown(harness.courses()));
    }

    // Two loads overlap and the older one is answered last. Its rows must not replace the newer
    // ones, or the list would no longer match the chosen chip.
    void onlyTheLatestLoadShows()
    {
        Harness harness(*service);
        StubReply slow = StubReply::json(200, QByteArray(R"({"students":[{"name":"Slow Reply"}]})"));
        slow.held = true;
        service->on("GET", route, slow);
        harness.click(harness.chip(u"Active Access"_s));
        // The route answers at once only after the older load has met the held reply.
        QTRY_COMPARE(service->heldCount("GET", route), 1);
        service->onJson("GET", route, 200, R"({"students":[{"name":"Fast Reply"}]})");
        harness.click(harness.chip(u"Expired"_s));
        // Loading ends with the newer reply although the older request is still held, so the state
        // follows the latest load and not the number of open ones.
        QTRY_VERIFY(!harness.screen()->isLoading());
        QCOMPARE(harness.column(RosterModel::student), QStringList({u"Fast Reply"_s}));
        QCOMPARE(service->release("GET", route), 1);
        // The old reply needs time to reach the page. Without settling, the comparison could pass
        // simply because it had not arrived yet.
        QVERIFY(settle());
        QCOMPARE(harness.column(RosterModel::student), QStringList({u"Fast Reply"_s}));
        QCOMPARE(queries(*service).constLast(), u"status=expired"_s);
    }

    // Two loads follow each other here without a wait. Only the later one, the search, decides
    // what is shown, so it does not matter how the chip's own load is answered.
    void failureAndTryAgain()
    {
        Harness harness(*service);
        harness.click(harness.chip(u"Expired"_s));
        service->onJson("GET", route, 500, R"({"message":"Roster is unavailable"})");
        harness.submitSearch(u"asha"_s);
        QTRY_VERIFY(harness.screen()->error().has_value());
        // The message is a fixed opening followed by the text the service sent, so the user also
        // learns the service's reason.
        QCOMPARE(*harness.screen()->error(), u"Failed to load students: Roster is unavailable"_s);
        auto *text = harness.find<QLabel>(u"failureText"_s);
        QVERIFY(harness.shown(text));
        QCOMPARE(text->text(), u"Failed to load students: Roster is unavailable"_s);

        StubReply late = StubReply::json(200, fixture());
        // The reply is held so that the spinner stays long enough to be seen.
        late.held = true;
        service->on("GET", route, late);
        harness.click(harness.find<QPushButton>(u"retryButton"_s));
        // No earlier rows kept after a failure: the spinner, with the same filters.
        QTRY_VERIFY(harness.shown(harness.find(u"rosterSpinner"_s)));
        QTRY_COMPARE(service->heldCount("GET", route), 1);
        QCOMPARE(service->release("GET", route), 1);
        harness.waitLoaded();
        // Trying again repeats the failed request with both its search and its status, not the
        // plain roster.
        QCOMPARE(queries(*service).constLast(), u"search=asha&status=expired"_s);
        QVERIFY(!harness.screen()->error());
        QCOMPARE(harness.column(RosterModel::student).size(), 4);
    }

    void refreshKeyLoadsAgain()
    {
        Harness harness(*service);
        harness.click(harness.chip(u"Expired"_s));
        // The first load must be finished before F5, so that the third request can only come from
        // the key and the rows on show are those of the filtered list.
        harness.waitLoaded();
        auto *scroll = harness.find<QScrollArea>(u"rosterScroll"_s);
        StubReply again = StubReply::json(200, QByteArray(R"({"students":[{"name":"Priya Nair","status":"expired"}]})"));
        again.held = true;
        service->on("GET", route, again);
        // Qt gives keyboard focus, and runs window shortcuts, only in the active window, so the
        // window is activated before the key is sent.
        harness.stack.activateWindow();
        scroll->setFocus();
        QTest::keyClick(scroll, Qt::Key_F5);
        // The rows shown stay while the reload runs.
        QTRY_COMPARE(service->heldCount("GET", route), 1);
        QVERIFY(harness.screen()->isLoading());
        QVERIFY(!harness.shown(harness.find(u"rosterSpinner"_s)));
        QCOMPARE(harness.column(RosterModel::student).size(), 4);
        QCOMPARE(service->release("GET", route), 1);
        harness.waitLoaded();
        QCOMPARE(harness.column(RosterModel::student), QStringList({u"Priya Nair"_s}));
        // The reload repeats the current filter, which is why the last two queries are the same.
        QCOMPARE(queries(*service), QStringList({QString(), u"status=expired"_s, u"status=expired"_s}));
    }

    void searchKeepsItsFocusAcrossTheReply()
    {
        Harness harness(*service);
        // hasFocus() is true only inside the active window, so without this the last check could
        // fail although the field had kept its place.
        harness.stack.activateWindow();
        harness.submitSearch(u"asha"_s);
        harness.waitLoaded();
        QCOMPARE(queries(*service).constLast(), u"search=asha"_s);
        QCOMPARE(harness.search()->text(), u"asha"_s);
        // A user can go on typing after the reply: loading must neither take the focus from the
        // field nor put another text into it.
        QVERIFY(harness.search()->hasFocus());
    }

    void emptyRoster()
    {
        // The reply has a course but no stats, so the page can tell an empty roster from an empty
        // reply and the counters have to be worked out.
        Harness harness(*service, 1280, R"({"students":[],"courses":[{"id":1,"title":"Physics"}]})");
        auto *none = harness.find<EmptyState>(u"rosterNone"_s);
        QVERIFY(harness.shown(none));
        QCOMPARE(none->titleLabel()->text(), u"No student enrollments found."_s);
        QCOMPARE(none->messageLabel()->text(), u"Try clearing your search or status filters to view all enrolled students."_s);
        // The roster view is not merely hidden but absent, so code that uses roster() on an empty
        // page has to expect null.
        QVERIFY(!harness.roster());
        // No rows give 0 students and 0 active, and the one course in the reply is still counted.
        QCOMPARE(harness.texts(u"rosterCounterValue"_s), QStringList({u"0"_s, u"0"_s, u"1"_s}));
    }

    void tableFrom750_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("table");
        // The two widths sit on either side of the breakpoint: 750 itself already gets the table.
        QTest::newRow("750") << 750 << true;
        QTest::newRow("749") << 749 << false;
    }

    void tableFrom750()
    {
        QFETCH(int, width);
        QFETCH(bool, table);
        Harness harness(*service);
        // Alone, so that only the width given here counts.
        std::unique_ptr<TeacherRosterView> view(harness.roster());
        // Without a parent the view is a window of its own and no layout changes its width. It
        // then belongs to the unique_ptr, which is declared after the harness and so frees it
        // first.
        view->setParent(nullptr);
        // The height is taken from the view's own answer for this width, and the last check
        // compares it with the height worked out from the rows.
        view->resize(width, view->heightForWidth(width));
        view->show();
        QCoreApplication::processEvents();
        QCOMPARE(view->width(), width);
        QCOMPARE(view->showsTable(), table);
        // Both forms exist at either width and just one is visible, so table() and blocks() can be
        // used without asking first which one is on show.
        QCOMPARE(view->table()->isVisibleTo(view.get()), table);
        QCOMPARE(view->blocks()->isVisibleTo(view.get()), !table);
        // The table needs its header and four rows, while the blocks have no header: four block
        // heights are enough for the four students.
        const int expected = table ? TeacherRosterView::headerHeight + 4 * TeacherRosterView::rowHeight
                                   : 4 * TeacherRosterView::blockHeight;
        // A horizontal scroll bar takes room below the rows, so its height is added when it shows.
        // Otherwise it would cover part of the last row.
        QCOMPARE(view->height(), expected + (table && view->table()->horizontalScrollBar()->isVisible()
                                                 ? view->table()->horizontalScrollBar()->height()
                                                 : 0));
    }

    // At the window's widths the roster fits its card: the table's columns
    // fill its width without scrolling sideways, the status pills whole at
    // the right, also when the page and the rows scroll; narrower, the
    // blocks stand in its place.
    void rosterFitsItsCard_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("table");
        QTest::newRow("1280") << 1280 << true;
        // A window of 760 is wider than the table's breakpoint of 750 and still gets the blocks,
        // because it is the roster's own width inside the page that counts, not the window's.
        QTest::newRow("760") << 760 << false;
        QTest::newRow("420") << 420 << false;
    }

    void rosterFitsItsCard()
    {
        QFETCH(int, width);
        QFETCH(bool, table);
        QByteArray rows;
        // Each object after the first is preceded by a comma. The long course title puts pressure
        // on the columns, so the table has to share out its width rather than just fit short
        // texts.
        for (int i = 0; i < 12; ++i)
            rows += QByteArray(i ? "," : "") + "{\"name\":\"Student " + QByteArray::number(i + 1)
                    + "\",\"mobile\":\"98******41\",\"course_title\":\"Class 12 Physics: Mechanics to Modern Physics\","
                      "\"progress\":0.5,\"enrolled_at\":\"2025-02-14T10:12:00+05:30\",\"status\":\"active\"}";
        Harness harness(*service, width, "{\"students\":[" + rows + "]}");
        // Short enough for the page to scroll.
        harness.stack.resize(width, 800);
        TeacherRosterView *view = harness.roster();
        QVERIFY(view);
        // The new size reaches the roster through the layouts, so the form is waited for and not
        // read at once.
        QTRY_COMPARE(view->showsTable(), table);
        QAbstractItemView *shown = view->currentView();
        QTRY_VERIFY(!shown->horizontalScrollBar()->isVisible());
        // The remaining checks are about table columns and say nothing for the blocks, which only
        // have to fit without scrolling sideways.
        if (!table)
            return;
        QTableView *grid = view->table();
        int sum = 0;
        for (int column = 0; column < RosterModel::columnCount_; ++column)
            sum += grid->columnWidth(column);
        // The sum must be exact: less would leave a gap at the right, and more would make the
        // table scroll sideways.
        QCOMPARE(sum, grid->viewport()->width());
        const int status = RosterModel::status;
        // The right edge of the status column has to lie inside the viewport. The width is checked
        // next as well, since a column squeezed too narrow would pass this and still cut its pill.
        QVERIFY(grid->columnViewportPosition(status) + grid->columnWidth(status) <= grid->viewport()->width());
        QVERIFY(grid->columnWidth(status) >= view->look().minimumWidths.at(status));
        QVERIFY(view->width() <= harness.find(u"rosterCard"_s)->width());
    }

    void countersInThreeColumnsFrom650_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("row");
        QTest::newRow("650") << 650 << true;
        QTest::newRow("649") << 649 << false;
    }

    void countersInThreeColumnsFrom650()
    {
        QFETCH(int, width);
        QFETCH(bool, row);
        Harness harness(*service);
        QWidget *counters = harness.find(u"rosterCounters"_s);
        // The counters are resized directly instead of through the window, so the page's margins
        // do not shift the breakpoint under test.
        counters->resize(width, counters->heightForWidth(width));
        const QList<QWidget *> cards = counters->findChildren<QWidget *>(u"rosterCounter"_s);
        QCOMPARE(cards.size(), 3);
        // Cards in one row share the same top, and stacked ones do not, so comparing the first two
        // tells the layouts apart.
        QCOMPARE(cards.at(1)->y() == cards.at(0)->y(), row);
        // Two gaps of 12 lie between three cards: at 650 that leaves 626, and a third of it in
        // whole pixels is 208. At 649 each card takes the full width.
        QCOMPARE(cards.at(0)->width(), row ? (width - 2 * 12) / 3 : width);
    }

    void fiveThousandRowsShowQuickly()
    {
        QByteArray rows = "[";
        for (int i = 0; i < 5000; ++i) {
            if (i)
                rows += ',';
            // The "#" marks where the row's number goes, and it appears only in the name, so
            // replacing it leaves the rest of the object as written.
            rows += QByteArray(R"({"name":"Student #","mobile":"98******41","course_title":"Physics","progress":0.5,)"
                               R"("enrolled_at":"2025-02-14T10:12:00+05:30"})")
                        .replace('#', QByteArray::number(i));
        }
        const std::optional<Json::Object> reply = Json::parseObject("{\"students\":" + rows + "]}");
        QVERIFY(reply);
        // The text is parsed once, but the payload and the view are built anew for each width, so
        // both the table and the blocks go through the full path with 5000 rows.
        for (int width : {1200, 600}) {
            const TeacherStudentsPayload payload = TeacherStudentsPayload::fromJson(*reply);
            TeacherRosterView view(payload.students);
            view.resize(width, 700);
            view.show();
            // Painting is forced here instead of waiting for the event loop, so drawing the view
            // is part of what the test runs.
            view.repaint();
            QCOMPARE(view.rows()->rowCount(), 5000);
            // The breakpoint is read from the view's own constant: 1200 lies above it and 600
            // below, so each form is built once.
            QCOMPARE(view.showsTable(), width >= TeacherRosterView::tableFrom);
        }
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestUiTeacherStudents)
#include "test_ui_teacher_students.moc"
