// The teacher's test list in the teacher frame, on the fake service: the
// counts and cards, the filters that travel to the service (tabs, course,
// search, reset), the empty states, the card actions and their menus, the
// reloads after the pages it opens, and a long list shown at once.

#include "teacher_destination_harness.h"
#include "test_support.h"
#include "ui_test_support.h"

#include "accessibility_support.h"
#include "screens/public/public_views.h"
#include "screens/teacher/teacher_all_results_screen.h"
#include "screens/teacher/teacher_question_dialog.h"
#include "screens/teacher/teacher_shell.h"
#include "screens/teacher/teacher_test_card.h"
#include "screens/teacher/teacher_test_create_screen.h"
#include "screens/teacher/teacher_test_questions_screen.h"
#include "screens/teacher/teacher_test_results_screen.h"
#include "screens/teacher/teacher_tests_screen.h"
#include "screens/teacher/teacher_tests_views.h"
#include "widgets/adaptive_shell.h"
#include "widgets/back_button.h"
#include "widgets/card_grid.h"
#include "widgets/drop_down.h"
#include "widgets/filter_chips.h"
#include "widgets/limited_text.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/search_field.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Returns the raw bytes of the shared JSON list that the harness serves unless a test passes its
// own reply. QFINDTESTDATA looks the file up relative to the test's source and build places, so
// the working directory does not matter. A file that can't be opened ends the whole run through
// qFatal, since most expectations below quote its ids, titles and counts.
QByteArray fixture()
{
    QFile file(QFINDTESTDATA(u"data/teacher_tests.json"_s));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture teacher_tests.json");
    return file.readAll();
}

// The list as the service gives it once the new test 900 has that many questions.
QByteArray listWithNewTest(int questions)
{
    // The number is spliced between two raw string pieces, so listWithNewTest(1) reads
    // "total_questions":1 for test 900. The stats stay at one draft whatever the number, so two
    // replies differ in that one figure alone.
    return R"({"tests":[{"id":900,"title":"Unit 9","status":"draft","total_questions":)" + QByteArray::number(questions)
           + R"(}],"stats":{"all_count":1,"draft_count":1}})";
}

// A list of `count` running tests with ids from 1, and the counts for it;
// without the test of id `gone`.
QByteArray manyTests(int count, int gone = 0)
{
    // The loop counts from 0 while ids count from 1, so place i holds id i + 1 and place 123 holds
    // test 124. Because no id is 0, the default for `gone` leaves every test in.
    QByteArray json = "{\"tests\":[";
    bool first = true;
    for (int i = 0; i < count; ++i) {
        // The comma goes by `first` and not by i, because with gone = 1 the first entry written is
        // the one for i = 1, and a comma before it would break the JSON.
        if (i + 1 == gone)
            continue;
        const QByteArray n = QByteArray::number(i + 1);
        json += QByteArray(first ? "" : ",") + "{\"id\":" + n + ",\"title\":\"Test " + n
            + "\",\"status\":\"running\",\"total_questions\":5}";
        first = false;
    }
    return json + "],\"stats\":{\"all_count\":" + QByteArray::number(count) + "}}";
}

// Picks the list loads out of everything the service recorded. Calls to longer paths such as
// /teacher/tests/900/questions are not among them, which the tests rely on when they compare load
// counts after opening a test's own pages.
QList<RecordedRequest> listRequests(const FakeService &service)
{
    return service.sent("GET", u"/teacher/tests"_s);
}

// A teacher frame at "Tests & Exams".
struct Harness : TeacherDestination<TeacherTestsScreen>
{
    // Refers to the case's service and does not own it. Tests swap replies on that same service
    // after the harness is up, and the next request gets the new one.
    FakeService &service;

    // Leaves the screen shown with its first load finished, so a test can read cards and counts at
    // once. The height is 1000 throughout; the width is what the layout tests vary.
    explicit Harness(FakeService &fake, int width = 1280, const QByteArray &reply = fixture())
        : service(fake)
    {
        // The reply must be in place before open, because opening the page sends the first list
        // request by itself.
        service.onJson("GET", u"/teacher/tests"_s, 200, reply);
        open(TeacherTab::tests, QSize(width, 1000));
        QTRY_VERIFY_WITH_TIMEOUT(screen() && !screen()->loading(), 20000);
    }

    int loads() const { return int(listRequests(service).size()); }
    // The query of the newest list request as sent, without the path, and empty when no filter is
    // set. It needs at least one recorded load, which the constructor has waited for.
    QString lastQuery() const { return listRequests(service).last().query; }
    // Waits for the next reply after a user action.
    void settle(int loadsBefore) const
    {
        // The two waits need this order. Right after an action loading() may still be false
        // because the request has not gone out, so waiting for it alone could pass too early. For
        // the same reason `loadsBefore` must be read before the action, not after it.
        QTRY_VERIFY_WITH_TIMEOUT(loads() > loadsBefore, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!screen()->loading(), 20000);
    }
    // Asks the grid for a card at each place, in the list's order. With no grid, as in an empty
    // state, the loop does not run and the result is empty. The tests on long lists use the grid's
    // cardAt instead, which gives null where no card stands and so leaves the number of cards as
    // it was.
    QList<TeacherTestCard *> cards() const
    {
        QList<TeacherTestCard *> out;
        CardGrid *grid = screen()->grid();
        for (int i = 0; grid && i < grid->count(); ++i)
            out << qobject_cast<TeacherTestCard *>(grid->ensureCard(i));
        return out;
    }
    // Looks the card up by its test's id and returns null when no card shows that test. The
    // pointer is best fetched anew after a reload, since the list behind the cards may have
    // changed.
    TeacherTestCard *card(const QString &id) const
    {
        for (TeacherTestCard *card : cards()) {
            if (card->test().id == id)
                return card;
        }
        return nullptr;
    }
    // Searches below the screen only, so the sidebar and pages on top of the stack are not found.
    // A null result means that no such widget exists, which is how the tests below check that
    // "Reset", the drop-down or the spinner is absent rather than merely hidden.
    template<typename T = QLabel>
    T *find(const QString &name) const
    {
        return screen()->findChild<T *>(name);
    }
    // Reads the figures above the list as text, in the order findChildren meets them, so one
    // comparison covers both their values and their order.
    QStringList metricValues() const
    {
        QStringList out;
        for (QLabel *label : screen()->findChildren<QLabel *>(u"metricValue"_s))
            out << label->text();
        return out;
    }
    FilterChips *tabs() const { return find<FilterChips>(u"testsTabs"_s); }
    // Triggers the entry directly, without opening the menu. It goes by the action's data and not
    // its text, because the text changes with the test's status: "toggle_publish" reads "Publish
    // Test" on a draft and "Move to Draft" on a running test. A value that no entry carries fails
    // the test.
    static void chooseMenu(TeacherTestCard *card, const QString &value)
    {
        QVERIFY(card);
        for (QAction *action : card->menu()->actions()) {
            if (action->data().toString() == value) {
                action->trigger();
                return;
            }
        }
        QFAIL(qPrintable(u"no menu entry "_s + value));
    }
    // The dialog is a window of its own, so it is sought among the application's top-level widgets
    // and not below the screen. One that has been closed may still exist for a while, hence the
    // check that it is visible; `!dialog()` therefore means closed, not destroyed.
    static TeacherTestsViews::ConfirmDialog *dialog()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<TeacherTestsViews::ConfirmDialog *>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    // The text of the message bar that belongs to the stack. It compares equal to QString() when
    // there is no message, which is how a test checks that an action succeeded quietly.
    QString message() const { return MessageBar::containing(&stack)->text(); }
};

} // namespace

// Every slot that needs the screen builds its own Harness on the case's `service`, then follows
// one pattern: set the reply, note the number of loads, act, and wait for the load to finish.
// Where nothing should be sent, the slot lets the event loop settle and checks that the count has
// not moved.
class TestUiTeacherTests : public FakeServiceCase
{
    Q_OBJECT

public:
    // The string given here is the session's token: showsCountsAndCards finds it in the list
    // request as "Bearer t-1".
    TestUiTeacherTests()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    // A reader opens a card's "More actions" through the button, named
    // after the card's test, and finds its entries below the button;
    // pressing one does what choosing it does.
    void cardMenuForAReader()
    {
        Harness harness(*service);
        TeacherTestCard *card = harness.card(u"503"_s);
        QVERIFY(card);
        auto *button = card->findChild<QPushButton *>(u"testMenuButton"_s);
        QCOMPARE(Accessibility::read(button).role, QAccessible::ButtonMenu);
        // Named after its test, so that the list's buttons tell apart; its tooltip stays short.
        QCOMPARE(Accessibility::read(button).name, u"More actions: "_s + card->test().title);
        QCOMPARE(button->toolTip(), u"More actions"_s);
        QVERIFY(Accessibility::perform(button, QAccessibleActionInterface::showMenuAction()).offered);
        QStringList entries;
        for (QAction *action : card->menu()->actions())
            entries << action->text();
        // Compares what the reader is offered with the menu's own actions, text by text and in
        // order, so an entry missing from either side or out of place is noticed.
        QCOMPARE(Accessibility::menuItems(button), entries);
        QVERIFY(entries.contains(u"Delete Test"_s));
        QVERIFY(Accessibility::pressMenuItem(button, u"Delete Test"_s));
        QTRY_VERIFY(Harness::dialog());
        // Once an entry is pressed the menu has closed, so the reader finds no entries below the
        // button any more.
        QCOMPARE(Accessibility::menuItems(button), QStringList());
        // Cancelling keeps the delete request from being sent. The wait after it matters too,
        // because Harness::dialog() searches all windows of the application and would find a
        // dialog left open here.
        Harness::click(Harness::dialog()->cancelButton());
        QTRY_VERIFY(!Harness::dialog());
    }

    void showsCountsAndCards()
    {
        Harness harness(*service);
        // Opening the page costs exactly one request, and with the default filters it carries no
        // parameters at all, not even "tab=all".
        QCOMPARE(harness.loads(), 1);
        QCOMPARE(harness.lastQuery(), QString());
        QCOMPARE(listRequests(*service).last().header("Authorization"), QByteArray("Bearer t-1"));
        QCOMPARE(harness.metricValues(), QStringList({u"4"_s, u"2"_s, u"1"_s, u"1"_s, u"37"_s}));
        // The order of these labels fixes the chip numbers used elsewhere: 0 is all tests, 1
        // published, 2 running, 3 draft and 4 completed.
        QCOMPARE(harness.tabs()->labels(), QStringList({u"All Tests (4)"_s, u"Published (1)"_s, u"Running (1)"_s,
                                                        u"Draft (1)"_s, u"Completed (1)"_s}));
        QCOMPARE(harness.tabs()->selected(), 0);

        QList<QString> order;
        for (TeacherTestCard *card : harness.cards())
            order << card->test().id;
        QCOMPARE(order, QList<QString>({u"501"_s, u"502"_s, u"503"_s, u"504"_s}));

        TeacherTestCard *live = harness.card(u"501"_s);
        QCOMPARE(live->findChild<QWidget *>(u"testStatus"_s)->accessibleName(), u"RUNNING"_s);
        QCOMPARE(live->findChild<QLabel *>(u"testCourse"_s)->text(), u"Class 12 Physics: Mechanics"_s);
        QCOMPARE(live->findChild<QLabel *>(u"testSubject"_s)->text(), u"Physics • Kinematics"_s);
        QCOMPARE(live->findChild<QLabel *>(u"testMarks"_s)->text(), u"12"_s);
        QCOMPARE(live->findChild<QLabel *>(u"testDuration"_s)->text(), u"30m"_s);
        QCOMPARE(live->findChild<QLabel *>(u"testNegative"_s)->text(), u"-1.00 per wrong"_s);
        QCOMPARE(live->findChild<QPushButton *>(u"testQuestionsButton"_s)->text(), u"Questions (3)"_s);
        QCOMPARE(Accessibility::figureNames(live), QStringList({u"Questions: 3"_s, u"Marks: 12"_s, u"Duration: 30m"_s,
                                                              u"Passing Marks: 6"_s, u"Negative Marking: -1.00 per wrong"_s}));

        // The counterpart to test 501: the subject line has no chapter, so it reads "Physics"
        // without a bullet, and with no negative marking the card says "None" rather than a zero.
        TeacherTestCard *quiz = harness.card(u"502"_s);
        QCOMPARE(quiz->findChild<QWidget *>(u"testStatus"_s)->accessibleName(), u"PUBLISHED"_s);
        QCOMPARE(quiz->findChild<QLabel *>(u"testMarks"_s)->text(), u"13"_s);
        QCOMPARE(quiz->findChild<QLabel *>(u"testPassing"_s)->text(), u"5"_s);
        QCOMPARE(quiz->findChild<QLabel *>(u"testNegative"_s)->text(), u"None"_s);
        QCOMPARE(quiz->findChild<QLabel *>(u"testSubject"_s)->text(), u"Physics"_s);

        TeacherTestCard *draft = harness.card(u"503"_s);
        QVERIFY2(!draft->findChild<QLabel *>(u"testSubject"_s), "a chapter without a subject shows no line");
        QCOMPARE(draft->findChild<QLabel *>(u"testCourse"_s)->text(), u"All Students"_s);

        // Titles and course names come from the service. Under Qt's default text format a label
        // would render a title that looks like HTML as rich text, so each label that shows text
        // must be set to plain text.
        for (const QLabel *label : harness.screen()->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
        }
        for (const QAbstractButton *button : harness.screen()->findChildren<QAbstractButton *>()) {
            // The search field's own icon buttons are the field's, named by it.
            if (button->isVisibleTo(harness.screen()) && !qobject_cast<QLineEdit *>(button->parentWidget()))
                QVERIFY2(!button->accessibleName().isEmpty() || !button->text().isEmpty(),
                         qPrintable(button->objectName() + u' ' + QString::fromLatin1(button->metaObject()->className())));
        }
        const Accessibility::Reading search = Accessibility::read(harness.screen()->searchField());
        QCOMPARE(search.name, u"Search tests, subjects, chapters..."_s);
        QCOMPARE(Accessibility::read(live->menuButton()).name, u"More actions: Kinematics Chapter Test"_s);
        // The name a reader hears adds the test's title to the button's visible text, since
        // "Questions (3)" alone would not tell which card it belongs to.
        QCOMPARE(Accessibility::read(live->findChild<QPushButton *>(u"testQuestionsButton"_s)).name,
                 u"Questions (3): Kinematics Chapter Test"_s);

        // A screen reader's press opens the form as a click does.
        auto *create = harness.find<QPushButton>(u"createTest"_s);
        QCOMPARE(Accessibility::read(create).name, u"+ Create New Test"_s);
        QVERIFY(Accessibility::perform(create, QAccessibleActionInterface::pressAction()).offered);
        QTRY_VERIFY(qobject_cast<TeacherTestCreateScreen *>(harness.stack.top()));
    }

    void courseFilter()
    {
        Harness harness(*service);
        auto *course = harness.find<DropDown>(u"testsCourse"_s);
        QVERIFY(course);
        // Each item is written as text=data, so the shown name and the id that travels to the
        // service are checked together.
        QStringList items;
        for (int i = 0; i < course->count(); ++i)
            items << course->itemText(i) + u'=' + course->itemData(i).toString();
        // The drop-down shortens long titles to 20 characters and three dots. "Class 10
        // Mathematics" has exactly 20 and stays whole, while "Class 12 Physics: Mechanics" has 27
        // and ends after "Me". The card of test 501 shows that same title in full.
        QCOMPARE(items, QStringList({u"All Courses=all"_s, u"Class 12 Physics: Me...=301"_s, u"Class 10 Mathematics=302"_s,
                                     u"Course=303"_s}));
        const int before = harness.loads();
        // Choosing the course already shown sends nothing.
        course->activated(0);
        QVERIFY(TestSupport::settle());
        QCOMPARE(harness.loads(), before);
        // Setting the index only changes what is shown; the activated signal, emitted by hand
        // here, stands for the user's choice and is what sends the request. Both are needed for
        // the drop-down to look and act as after a real choice.
        course->setCurrentIndex(2);
        course->activated(2);
        harness.settle(before);
        QCOMPARE(harness.lastQuery(), u"course_id=302"_s);
        QCOMPARE(harness.screen()->courseFilter(), u"302"_s);
        // The drop-down is looked up again after the reload instead of using the earlier pointer,
        // so the test holds whether the widget was kept or built anew. The choice has to survive
        // either way.
        QCOMPARE(harness.find<DropDown>(u"testsCourse"_s)->currentData().toString(), u"302"_s);
        QVERIFY(harness.find<QPushButton>(u"testsReset"_s));
    }

    void tabsSearchAndReset()
    {
        Harness harness(*service);
        // "Reset" exists only while some filter is set, so it is missing at the start and must be
        // gone again at the end.
        QVERIFY(!harness.find<QPushButton>(u"testsReset"_s));
        int before = harness.loads();
        // Choosing the tab that is already selected sends nothing, as with the course.
        harness.tabs()->chipClicked(0);
        QVERIFY(TestSupport::settle());
        QCOMPARE(harness.loads(), before);

        harness.tabs()->chipClicked(3);
        harness.settle(before);
        QCOMPARE(harness.lastQuery(), u"tab=draft"_s);
        QCOMPARE(harness.tabs()->selected(), 3);

        SearchField *search = harness.screen()->searchField();
        search->setFocus();
        QTest::keyClicks(search, u" motion "_s);
        QVERIFY(TestSupport::settle());
        // `before` still dates from before the tab was chosen, so before + 1 means the tab's own
        // load and none for the typing. The search goes out with Return, not with each key.
        QCOMPARE(harness.loads(), before + 1);
        before = harness.loads();
        QTest::keyClick(search, Qt::Key_Return);
        harness.settle(before);
        // The spaces are trimmed from what is sent but left in the field, so " motion " travels as
        // "motion" while the teacher still sees what was typed. The search adds to the chosen tab
        // instead of replacing it.
        QCOMPARE(harness.lastQuery(), u"search=motion&tab=draft"_s);
        QCOMPARE(search->text(), u" motion "_s);
        QVERIFY(search->clearAction()->isVisible());
        QVERIFY(search->hasFocus());

        before = harness.loads();
        Harness::click(harness.find<QPushButton>(u"testsReset"_s));
        harness.settle(before);
        // One press clears the tab and the search together, and the load that follows carries
        // neither.
        QCOMPARE(harness.lastQuery(), QString());
        QCOMPARE(harness.screen()->tab(), u"all"_s);
        QCOMPARE(search->text(), QString());
        QVERIFY(!harness.find<QPushButton>(u"testsReset"_s));
    }

    // Tab walks the filters as they read, left to right and line by line:
    // the status chips, the course, the search, then "Reset"; and Shift+Tab
    // walks them back. The filters stand as the window's width has them.
    void tabFollowsTheFilters_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1280") << 1280;
        QTest::newRow("760") << 760;
        QTest::newRow("420") << 420;
    }

    // Walks the focus with real Tab presses from the first chip, then compares the position of
    // each control with that of the one before it. Checking geometry instead of a fixed order lets
    // the same test serve all three widths, where the filters wrap differently.
    void tabFollowsTheFilters()
    {
        QFETCH(int, width);
        Harness harness(*service, width);
        const int before = harness.loads();
        auto *course = harness.find<DropDown>(u"testsCourse"_s);
        // A course is chosen first because "Reset" appears only with a filter set, and the walk
        // has to pass over it too.
        course->setCurrentIndex(2);
        course->activated(2);
        harness.settle(before);
        QWidget *filters = harness.find<QWidget>(u"testsFilters"_s);
        course = harness.find<DropDown>(u"testsCourse"_s);
        QWidget *search = harness.screen()->searchField();
        QWidget *reset = harness.find<QPushButton>(u"testsReset"_s);
        QVERIFY(course && search && reset);
        QWidget *firstChip = harness.tabs()->findChildren<QAbstractButton *>().value(0);
        QVERIFY(firstChip);

        // Where a control stands in the filters, and which controls Tab reaches from the first chip.
        const auto place = [filters](QWidget *control) { return QRect(control->mapTo(filters, QPoint()), control->size()); };
        QWidgetList walked;
        firstChip->setFocus(Qt::TabFocusReason);
        // The walk ends when the focus leaves the filters. The check against controls already
        // visited also ends it if Tab circles inside them, which would otherwise loop for ever.
        for (QWidget *at = QApplication::focusWidget(); at && filters->isAncestorOf(at) && !walked.contains(at);
             at = QApplication::focusWidget()) {
            walked << at;
            QTest::keyClick(at, Qt::Key_Tab);
        }
        for (int i = 1; i < walked.size(); ++i) {
            const QRect was = place(walked.at(i - 1));
            const QRect now = place(walked.at(i));
            // On a later line, or further along the same one.
            const bool readsOn = now.top() >= was.bottom() || (now.top() < was.bottom() && now.left() >= was.right());
            QVERIFY2(readsOn, qPrintable(u"%1 at %2,%3 after %4 at %5,%6"_s.arg(walked.at(i)->objectName())
                                             .arg(now.left()).arg(now.top()).arg(walked.at(i - 1)->objectName())
                                             .arg(was.left()).arg(was.top())));
        }
        for (QWidget *control : QWidgetList{course, search, reset})
            QVERIFY2(walked.contains(control), qPrintable(control->objectName()));
        QVERIFY(walked.indexOf(course) < walked.indexOf(search));
        QVERIFY(walked.indexOf(search) < walked.indexOf(reset));

        search->setFocus(Qt::TabFocusReason);
        QTest::keyClick(search, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(course));
    }

    void blankSearchIsLeftOutButCountsAsAFilter()
    {
        Harness harness(*service);
        // The new reply holds no tests and no courses although all_count says 4. That is what a
        // filter matching nothing looks like, and the missing courses make the drop-down go away.
        service->onJson("GET", u"/teacher/tests"_s, 200, R"({"tests":[],"stats":{"all_count":4}})");
        SearchField *search = harness.screen()->searchField();
        QTest::keyClicks(search, u"   "_s);
        const int before = harness.loads();
        QTest::keyClick(search, Qt::Key_Return);
        harness.settle(before);
        // Three spaces trim to nothing, so no search parameter is sent. The screen still treats
        // the field as filled: it offers the reset and says that no tests match, where an
        // unfiltered empty list says "No Tests Found".
        QCOMPARE(harness.lastQuery(), QString());
        QCOMPARE(harness.find(u"emptyTitle"_s)->text(), u"No Tests Match Filters"_s);
        QCOMPARE(harness.find<QPushButton>(u"emptyAction"_s)->text(), u"Reset All Filters"_s);
        QVERIFY(harness.find<QPushButton>(u"testsReset"_s));
        QVERIFY2(!harness.find<DropDown>(u"testsCourse"_s), "no courses, no drop-down");
        QVERIFY(search->clearAction()->isVisible());
        const int cleared = harness.loads();
        // The field's clear button sends a load by itself, without Return.
        search->clearAction()->trigger();
        harness.settle(cleared);
        QCOMPARE(search->text(), QString());
    }

    void emptyReplyWithoutStats()
    {
        Harness harness(*service, 1280, R"({"tests":[{"id":1,"title":"Only"},{"id":2,"title":"Two"}]})");
        // Without stats in the reply the total falls back to the length of the list, here 2. The
        // other figures stay 0, as nothing is derived for them from the tests.
        QCOMPARE(harness.metricValues(), QStringList({u"2"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
        QCOMPARE(harness.tabs()->labels().first(), u"All Tests (2)"_s);

        // An empty object is a valid reply: no tests and no stats give zeros and the empty state,
        // not a failure. With no filter set, its button offers to create a test instead of
        // resetting filters.
        service->onJson("GET", u"/teacher/tests"_s, 200, "{}");
        const int before = harness.loads();
        harness.screen()->fetchTests();
        harness.settle(before);
        QCOMPARE(harness.find(u"emptyTitle"_s)->text(), u"No Tests Found"_s);
        QCOMPARE(harness.metricValues(), QStringList({u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
        QPushButton *create = harness.find<QPushButton>(u"emptyAction"_s);
        QCOMPARE(create->text(), u"Create Your First Test"_s);
        Harness::click(create);
        QTRY_VERIFY(qobject_cast<TeacherTestCreateScreen *>(harness.stack.top()));
        QVERIFY(!qobject_cast<TeacherTestCreateScreen *>(harness.stack.top())->isEdit());
    }

    void reloadKeepsCardsUntilTheReply()
    {
        Harness harness(*service);
        StubReply late = StubReply::json(200, fixture());
        // A held reply keeps its request unanswered until release is called, which makes the state
        // in between last long enough to be checked.
        late.held = true;
        service->on("GET", u"/teacher/tests"_s, late);
        harness.screen()->fetchTests();
        QTRY_COMPARE(service->heldCount("GET", u"/teacher/tests"_s), 1);
        // While the reload is under way the screen is loading, yet the grid stays and no spinner
        // takes its place. Tests that wait for the grid alone would therefore pass before the new
        // reply is in.
        QVERIFY(harness.screen()->loading());
        QVERIFY(harness.screen()->grid());
        QVERIFY(!harness.find<QWidget>(u"testsLoading"_s));
        QCOMPARE(service->release("GET", u"/teacher/tests"_s), 1);
        QTRY_VERIFY(!harness.screen()->loading());

        // After a failure, the next load shows the spinner again.
        service->onJson("GET", u"/teacher/tests"_s, 500, R"({"message":"Down"})");
        harness.screen()->fetchTests();
        // The label does not exist until the failure is shown, and this expression runs again at
        // each try, so it has to cope with a null pointer. The service's own message follows the
        // screen's fixed words.
        QTRY_COMPARE(harness.find(u"failureText"_s) ? harness.find(u"failureText"_s)->text() : QString(),
                     u"Failed to load tests: Down"_s);
        // The reply is held again so that the spinner is still there when the test looks for it.
        // The failure had replaced the cards, so this time there is nothing to keep on show.
        service->on("GET", u"/teacher/tests"_s, late);
        Harness::click(harness.find<QPushButton>(u"retryButton"_s));
        QTRY_VERIFY(harness.find<QWidget>(u"testsLoading"_s));
        QTRY_COMPARE(service->heldCount("GET", u"/teacher/tests"_s), 1);
        QCOMPARE(service->release("GET", u"/teacher/tests"_s), 1);
        QTRY_VERIFY(harness.screen()->grid());
    }

    void f5KeepsTheCardsUntilTheNewReply()
    {
        Harness harness(*service);
        const int shown = int(harness.cards().size());
        // The new reply has a single test, so the old list must have more than one for the change
        // to be visible.
        QVERIFY(shown > 1);
        StubReply fewer = StubReply::json(200, R"({"tests":[{"id":9,"title":"Only"}]})");
        fewer.held = true;
        service->on("GET", u"/teacher/tests"_s, fewer);
        harness.stack.activateWindow();
        SearchField *search = harness.screen()->searchField();
        search->setFocus();
        // F5 is pressed inside the search field to show that the refresh works while the teacher
        // is typing there, not only from the cards.
        QTest::keyClick(search, Qt::Key_F5);
        QTRY_COMPARE(service->heldCount("GET", u"/teacher/tests"_s), 1);
        QVERIFY(harness.screen()->loading());
        QVERIFY(!harness.find<QWidget>(u"testsLoading"_s));
        QCOMPARE(harness.cards().size(), shown);
        QCOMPARE(service->release("GET", u"/teacher/tests"_s), 1);
        QTRY_VERIFY(!harness.screen()->loading());
        QCOMPARE(harness.cards().size(), 1);
        QCOMPARE(harness.cards().constFirst()->test().id, u"9"_s);
    }

    void onlyTheLatestSearchShows()
    {
        Harness harness(*service);
        StubReply slow = StubReply::json(200, R"({"tests":[{"id":7,"title":"Slow"}]})");
        slow.held = true;
        service->on("GET", u"/teacher/tests"_s, slow);
        SearchField *search = harness.screen()->searchField();
        search->setFocus();
        QTest::keyClicks(search, u"slow"_s);
        QTest::keyClick(search, Qt::Key_Return);
        // The first search must have reached the service before the reply is swapped on the next
        // line. Otherwise it could be answered with "Fast" as well and nothing would be left to
        // arrive late.
        QTRY_COMPARE(service->heldCount("GET", u"/teacher/tests"_s), 1);
        service->onJson("GET", u"/teacher/tests"_s, 200, R"({"tests":[{"id":8,"title":"Fast"}]})");
        search->clear();
        QTest::keyClicks(search, u"fast"_s);
        const int before = harness.loads();
        QTest::keyClick(search, Qt::Key_Return);
        // This wait ends although the first request is still unanswered, so loading() has to
        // follow the newest request only.
        harness.settle(before);
        QCOMPARE(harness.lastQuery(), u"search=fast"_s);
        QCOMPARE(harness.cards().size(), 1);
        QCOMPARE(harness.cards().constFirst()->test().id, u"8"_s);
        // The older reply is let go last and the event loop is given time to deliver it. Test 8
        // must still be the one on show, or a slow answer would replace the results of a later
        // search.
        QCOMPARE(service->release("GET", u"/teacher/tests"_s), 1);
        QVERIFY(TestSupport::settle());
        QCOMPARE(harness.cards().size(), 1);
        QCOMPARE(harness.cards().constFirst()->test().id, u"8"_s);
        QCOMPARE(search->text(), u"fast"_s);
    }

    void togglePublishAndDelete()
    {
        Harness harness(*service);
        service->onJson("POST", u"/teacher/tests/503/toggle-publish"_s, 200, R"({"test":{"id":503,"status":"running"}})");
        int before = harness.loads();
        Harness::chooseMenu(harness.card(u"503"_s), u"toggle_publish"_s);
        harness.settle(before);
        // The newest request is the reload that follows the change, so the change itself is the
        // one before it, at size - 2. The same holds for the delete at the end.
        QCOMPARE(service->requests().at(service->requests().size() - 2).path, u"/teacher/tests/503/toggle-publish"_s);
        QCOMPARE(service->requests().at(service->requests().size() - 2).body, QByteArray("{}"));
        QCOMPARE(harness.message(), QString());

        // When the service refuses, its message is shown as it came and the list is not loaded
        // again, since nothing has changed.
        service->onJson("POST", u"/teacher/tests/501/toggle-publish"_s, 403, R"({"message":"Not your test"})");
        before = harness.loads();
        Harness::chooseMenu(harness.card(u"501"_s), u"toggle_publish"_s);
        QTRY_COMPARE(harness.message(), u"Not your test"_s);
        QVERIFY(TestSupport::settle());
        QCOMPARE(harness.loads(), before);

        // Cancel sends nothing.
        Harness::chooseMenu(harness.card(u"504"_s), u"delete"_s);
        QTRY_VERIFY(Harness::dialog());
        QCOMPARE(Harness::dialog()->findChild<QLabel *>(u"confirmText"_s)->text(),
                 u"This permanently deletes \"Algebra Term Exam\" and all its questions."_s);
        // Counts all requests and not only list loads, so that a DELETE sent in spite of the
        // cancel would show up.
        const qsizetype sent = service->requests().size();
        Harness::click(Harness::dialog()->cancelButton());
        QTRY_VERIFY(!Harness::dialog());
        QVERIFY(TestSupport::settle());
        QCOMPARE(service->requests().size(), sent);

        service->onJson("DELETE", u"/teacher/tests/504"_s, 200, R"({"message":"Test deleted."})");
        before = harness.loads();
        Harness::chooseMenu(harness.card(u"504"_s), u"delete"_s);
        QTRY_VERIFY(Harness::dialog());
        Harness::click(Harness::dialog()->confirmButton());
        harness.settle(before);
        QCOMPARE(service->requests().at(service->requests().size() - 2).method, QByteArray("DELETE"));
    }

    void deleteEntryIsRed()
    {
        Harness harness(*service);
        QMenu *menu = harness.card(u"501"_s)->menu();
        Harness::click(harness.card(u"501"_s)->menuButton());
        // The menu has to be on screen before its picture is taken and its entries are measured.
        QTRY_VERIFY(menu->isVisible());
        const QImage picture = menu->grab().toImage();
        QAction *remove = menu->actions().last();
        QCOMPARE(remove->text(), u"Delete Test"_s);
        const QRect row = menu->actionGeometry(remove);
        const QRect first = menu->actionGeometry(menu->actions().first());
        // Counts the pixels in a row that are strongly red, leaving out its first 40 columns. A
        // pixel of 200, 40, 60 counts; a grey one of 160, 160, 160 does not, as its green is not
        // below 110. The row is given in the menu's coordinates, which match the picture's pixels
        // at a device pixel ratio of 1.
        const auto reddish = [&picture](const QRect &area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left() + 40; x <= area.right(); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    count += c.red() > 150 && c.green() < 110 && c.blue() < 130;
                }
            }
            return count;
        };
        QVERIFY2(reddish(row) > 10, "the delete entry's text is red");
        // The first entry must have no red at all. Without this, a menu drawn red throughout would
        // pass the check above.
        QCOMPARE(reddish(first), 0);
        menu->hide();
    }

    // Goes through the pages in turn and checks which of them make the list load again on return:
    // the question editor does, both results pages do not, and the edit form does only when it
    // hands back true.
    void pagesItOpens()
    {
        Harness harness(*service);
        service->onJson("GET", u"/teacher/tests/501/questions"_s, 200, R"({"test":{"id":501,"questions":[]}})");
        int before = harness.loads();
        Harness::click(harness.card(u"501"_s)->findChild<QPushButton *>(u"testQuestionsButton"_s));
        QTRY_VERIFY(qobject_cast<TeacherTestQuestionsScreen *>(harness.stack.top()));
        QCOMPARE(qobject_cast<TeacherTestQuestionsScreen *>(harness.stack.top())->test().id, u"501"_s);
        harness.stack.pop();
        // The question counts may have changed: the list loads again.
        harness.settle(before);

        before = harness.loads();
        Harness::click(harness.card(u"501"_s)->findChild<QPushButton *>(u"testResultsButton"_s));
        QTRY_VERIFY(qobject_cast<TeacherTestResultsScreen *>(harness.stack.top()));
        harness.stack.pop();
        Harness::click(harness.find<QPushButton>(u"studentResults"_s));
        QTRY_VERIFY(qobject_cast<TeacherAllResultsScreen *>(harness.stack.top()));
        harness.stack.pop();
        // One check covers both results pages, as `before` was read ahead of the first. The
        // settling gives an unwanted reload time to go out before the count is compared.
        QVERIFY(TestSupport::settle());
        QCOMPARE(harness.loads(), before);

        Harness::chooseMenu(harness.card(u"502"_s), u"edit"_s);
        QTRY_VERIFY(qobject_cast<TeacherTestCreateScreen *>(harness.stack.top()));
        // Popping without a value is what leaving the form unsaved looks like, and nothing is
        // reloaded. A few lines down QVariant(true) reports a saved change, and the list follows.
        harness.stack.pop();
        QVERIFY(TestSupport::settle());
        QCOMPARE(harness.loads(), before);
        Harness::chooseMenu(harness.card(u"502"_s), u"edit"_s);
        QTRY_VERIFY(qobject_cast<TeacherTestCreateScreen *>(harness.stack.top()));
        harness.stack.pop(QVariant(true));
        harness.settle(before);
    }

    // A new test goes on to its question editor; the list loads again once
    // the teacher is back on it, not before, and counts the question added.
    void newTestCountsTheQuestionsAddedInItsEditor()
    {
        Harness harness(*service);
        service->onJson("GET", u"/teacher/courses"_s, 200, R"({"courses":[]})");
        service->onJson("POST", u"/teacher/tests"_s, 200, R"({"test":{"id":900,"title":"Unit 9","status":"draft"}})");
        service->onJson("GET", u"/teacher/tests/900/questions"_s, 200, R"({"test":{"id":900,"questions":[]}})");
        service->onJson("POST", u"/teacher/tests/900/questions"_s, 200, R"({"message":"Question added."})");
        Harness::click(harness.find<QPushButton>(u"createTest"_s));
        QTRY_VERIFY(qobject_cast<TeacherTestCreateScreen *>(harness.stack.top()));
        auto *form = static_cast<TeacherTestCreateScreen *>(harness.stack.top());
        // The form loads its courses when it opens; typing and saving wait until that is done.
        QTRY_VERIFY_WITH_TIMEOUT(!form->loadingCourses(), 20000);
        QTest::keyClicks(form->findChild<QLineEdit *>(u"testFormTitle"_s), u"Unit 9"_s);
        // Noted before the save, so that a reload on saving the test or on adding the question
        // would be caught by the comparison further down.
        const int before = harness.loads();
        service->onJson("GET", u"/teacher/tests"_s, 200, listWithNewTest(0));
        Harness::click(form->findChild<QPushButton *>(u"testFormSave"_s));
        QTRY_VERIFY(qobject_cast<TeacherTestQuestionsScreen *>(harness.stack.top()));
        auto *editor = static_cast<TeacherTestQuestionsScreen *>(harness.stack.top());
        QTRY_COMPARE_WITH_TIMEOUT(editor->asyncView()->phase(), AsyncViewBase::Phase::loaded, 20000);

        Harness::click(editor->findChild<QPushButton *>(u"addQuestion"_s));
        TeacherQuestionDialog *dialog = nullptr;
        // The pointer is assigned inside the condition, so each try looks for the dialog again
        // until it exists and is visible.
        QTRY_VERIFY((dialog = editor->findChild<TeacherQuestionDialog *>()) && dialog->isVisible());
        QTest::keyClicks(dialog->questionInput(), u"2 + 2?"_s);
        // Fills the four options with 3, 4, 5 and 6.
        for (int i = 0; i < 4; ++i)
            QTest::keyClicks(dialog->optionInput(i), QString::number(i + 3));
        // From here the list would report one question. It is set before the save, so the reply is
        // ready whenever the list asks for it.
        service->onJson("GET", u"/teacher/tests"_s, 200, listWithNewTest(1));
        Harness::click(dialog->saveButton());
        QTRY_VERIFY(!editor->findChild<TeacherQuestionDialog *>());
        QVERIFY(TestSupport::settle());
        QCOMPARE(harness.loads(), before);

        Harness::click(editor->findChild<BackButton *>());
        QTRY_COMPARE(harness.stack.top(), static_cast<QWidget *>(harness.frame.data()));
        harness.settle(before);
        QVERIFY(TestSupport::settle());
        // The first wait proves at least one load, and settling gives a second one time to appear.
        // Coming back therefore costs exactly one load, although both a test and a question were
        // added.
        QCOMPARE(harness.loads(), before + 1);
        QVERIFY(harness.card(u"900"_s));
        QCOMPARE(harness.card(u"900"_s)->findChild<QPushButton *>(u"testQuestionsButton"_s)->text(), u"Questions (1)"_s);
    }

    // At 420 a long title stands in two lines, the second cut with an
    // ellipsis, and a reader hears it whole.
    void longTitleAt420()
    {
        const QString title = u"Kinematics Chapter Test: Motion in One and Two Dimensions, Projectiles and Relative Velocity"_s;
        QByteArray reply = fixture();
        // The new title begins with the text it replaces. That is fine, because the replacement
        // goes on behind what it has put in and does not search it again.
        reply.replace("Kinematics Chapter Test", title.toUtf8());
        Harness harness(*service, 420, reply);
        TeacherTestCard *card = harness.card(u"501"_s);
        QVERIFY(card);
        auto *shown = card->findChild<LimitedText *>(u"testTitle"_s);
        TestSupport::verifyCutInTwoLines(shown, title);
    }

    // Compares tops and heights in the screen's coordinates, because the button and the title may
    // have different parents. At 1600 the button starts above the title's lower edge, so they
    // share a row; at 560 it starts below that edge. The waits allow for the layout settling after
    // the window is shown.
    void headerStacksBelow700()
    {
        Harness wide(*service, 1600);
        QWidget *results = wide.find<QPushButton>(u"studentResults"_s);
        QWidget *title = wide.find(u"testsTitle"_s);
        QTRY_VERIFY2(results->mapTo(wide.screen(), QPoint()).y() < title->mapTo(wide.screen(), QPoint()).y() + title->height(),
                     qPrintable(u"%1 %2 %3"_s.arg(results->mapTo(wide.screen(), QPoint()).y())
                                    .arg(title->mapTo(wide.screen(), QPoint()).y())
                                    .arg(title->height())));
        Harness narrow(*service, 560);
        QTRY_VERIFY(narrow.find<QPushButton>(u"studentResults"_s)->mapTo(narrow.screen(), QPoint()).y()
                    > narrow.find(u"testsTitle"_s)->mapTo(narrow.screen(), QPoint()).y() + narrow.find(u"testsTitle"_s)->height());
        QCOMPARE(narrow.screen()->grid()->columns(), 1);
        QCOMPARE(wide.screen()->grid()->columns(), 3);
    }

    void fiveThousandTestsShowAtOnce()
    {
        QByteArray json = "{\"tests\":[";
        for (int i = 0; i < 5000; ++i) {
            if (i)
                json += ',';
            const QByteArray n = QByteArray::number(i + 1);
            json += "{\"id\":" + n + ",\"title\":\"Test " + n
                + "\",\"subject\":\"Physics\",\"status\":\"running\",\"total_questions\":5,\"total_marks\":20}";
        }
        json += "]}";
        // The screen opens on an empty list first, so that the long one arrives as a reload whose
        // request can be waited for separately.
        Harness harness(*service, 1280, R"({"tests":[]})");
        service->onJson("GET", u"/teacher/tests"_s, 200, json);
        const int before = harness.loads();
        harness.screen()->fetchTests();
        QTRY_VERIFY(harness.loads() > before);
        QTRY_VERIFY_WITH_TIMEOUT(harness.screen()->grid() && harness.screen()->grid()->count() == 5000, 20000);
        qApp->processEvents();
        CardGrid *grid = harness.screen()->grid();
        int made = 0;
        // cardAt only reports the cards that stand at a place and makes none, so counting with it
        // does not change the result. Fewer than 100 for 5000 tests shows that cards exist only
        // around the view.
        for (int i = 0; i < grid->count(); ++i)
            made += grid->cardAt(i) != nullptr;
        QVERIFY2(made < 100, qPrintable(QString::number(made)));
        // The grid is the page's scroll.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        // Places count from 0, so 4999 is the last test. Its card appears once the grid is
        // scrolled to the end.
        QTRY_VERIFY(grid->cardAt(4999));
    }

    // Narrowing the window rewraps the cards into fewer columns: the cards
    // in view before stay in view.
    void narrowingKeepsTheCardsInView()
    {
        Harness harness(*service, 1280, manyTests(400));
        CardGrid *grid = harness.screen()->grid();
        QVERIFY(grid);
        const int wide = grid->columns();
        QScrollBar *bar = grid->verticalScrollBar();
        // cardRect is relative to the view, so adding its top to the present scroll value brings
        // that card exactly to the upper edge. With the value at 0 and the card at 5000, the bar
        // goes to 5000 and the card's top becomes 0.
        bar->setValue(bar->value() + grid->cardRect(123).top());
        QCOMPARE(grid->cardRect(123).top(), 0);
        harness.stack.resize(760, 1000);
        QTRY_VERIFY(grid->columns() < wide);
        for (int index : {123, 124})
            QVERIFY2(grid->viewport()->rect().intersects(grid->cardRect(index)), qPrintable(QString::number(index)));
        // Place 123 still holds test 124: wrapping changes the columns, never the order.
        QCOMPARE(qobject_cast<TeacherTestCard *>(grid->cardAt(123))->test().id, u"124"_s);
    }

    // After each action that loads the list again, the focus stays on the
    // control that was used, on the card of the same test (or of the test
    // now in its place when it was deleted), never passing to the sidebar,
    // and the tests in view stay in view.
    void aReloadKeepsTheFocusAndThePlace_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("focusedTest");
        QTest::newRow("publish") << u"publish"_s << u"testMenuButton"_s << u"126"_s;
        // The one row where the focus ends on another test: with 126 deleted, 127 moves into its
        // place and gets the focus on the same button.
        QTest::newRow("delete") << u"delete"_s << u"testMenuButton"_s << u"127"_s;
        QTest::newRow("edit") << u"edit"_s << u"testMenuButton"_s << u"126"_s;
        QTest::newRow("back from the question editor") << u"questions"_s << u"testQuestionsButton"_s << u"126"_s;
        QTest::newRow("F5") << u"refresh"_s << u"testMenuButton"_s << u"126"_s;
    }

    void aReloadKeepsTheFocusAndThePlace()
    {
        QFETCH(QString, action);
        QFETCH(QString, control);
        QFETCH(QString, focusedTest);
        Harness harness(*service, 1280, manyTests(400));
        harness.stack.activateWindow();
        CardGrid *grid = harness.screen()->grid();
        QScrollBar *bar = grid->verticalScrollBar();
        // Test 125 at the top of the view, its top 30 pixels above it.
        bar->setValue(bar->value() + grid->cardRect(124).top() + 30);
        // The grid's keys are the tests' ids, so "126" gives place 125. cardAt returns a card here
        // because the scroll above has brought its row into view.
        auto *card = qobject_cast<TeacherTestCard *>(grid->cardAt(grid->indexOfKey(u"126"_s)));
        QVERIFY(card);
        QWidget *used = card->findChild<QWidget *>(control);
        used->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(used->hasFocus());

        // What took the focus on the way, as it was then.
        QStringList foreign;
        // `watch` ties the connection to this function. It is declared after the harness and
        // `foreign`, so it is destroyed before them, and focus changes while the window is torn
        // down no longer reach the lambda.
        QObject watch;
        connect(qApp, &QApplication::focusChanged, &watch, [&](QWidget *, QWidget *now) {
            // Keeps only widgets of the frame that lie outside the screen. Another window, such as
            // the dialog, fails the first check, and a page opened on the stack is not inside the
            // frame.
            if (now && now->window() == harness.stack.window() && harness.frame->isAncestorOf(now)
                && !harness.screen()->isAncestorOf(now))
                foreign << QString::fromLatin1(now->metaObject()->className()) + u' ' + now->objectName();
        });
        const int before = harness.loads();
        if (action == u"publish") {
            service->onJson("POST", u"/teacher/tests/126/toggle-publish"_s, 200, R"({"test":{"id":126}})");
            Harness::chooseMenu(card, u"toggle_publish"_s);
        } else if (action == u"delete") {
            service->onJson("DELETE", u"/teacher/tests/126"_s, 200, R"({"message":"Test deleted."})");
            // The shorter list must be in place before the delete is confirmed, because the reload
            // follows it at once.
            service->onJson("GET", u"/teacher/tests"_s, 200, manyTests(400, 126));
            Harness::chooseMenu(card, u"delete"_s);
            QTRY_VERIFY(Harness::dialog());
            Harness::click(Harness::dialog()->confirmButton());
        } else if (action == u"edit") {
            Harness::chooseMenu(card, u"edit"_s);
            QTRY_VERIFY(qobject_cast<TeacherTestCreateScreen *>(harness.stack.top()));
            harness.stack.pop(QVariant(true));
        } else if (action == u"questions") {
            service->onJson("GET", u"/teacher/tests/126/questions"_s, 200, R"({"test":{"id":126,"questions":[]}})");
            Harness::click(static_cast<QPushButton *>(used));
            QTRY_VERIFY(qobject_cast<TeacherTestQuestionsScreen *>(harness.stack.top()));
            harness.stack.pop();
        } else {
            QTest::keyClick(used, Qt::Key_F5);
        }
        harness.settle(before);
        QVERIFY(TestSupport::settle());
        // Back in the window after a dialog.
        harness.stack.activateWindow();
        // While no window of the application is active there is no focus widget, so the test waits
        // for one before reading it.
        QTRY_VERIFY(QApplication::focusWidget());

        grid = harness.screen()->grid();
        QVERIFY(grid);
        QWidget *now = QApplication::focusWidget();
        QCOMPARE(now->objectName(), control);
        // Goes from the focused button back to the card that holds it, and so to the test it now
        // acts on. The button's name alone is the same on every card.
        auto *holder = qobject_cast<TeacherTestCard *>(grid->cardAt(grid->cardIndexOf(now)));
        QVERIFY(holder);
        QCOMPARE(holder->test().id, focusedTest);
        // The frame's other widgets (the sidebar's) never took it on the way;
        // a dialog or a page the action opened may have.
        QCOMPARE(foreign, QStringList());
        // Test 125 stands exactly where it was, 30 pixels above the edge. It comes before the
        // deleted test, so its place in the list is the same in every row of the data.
        QCOMPARE(grid->cardRect(grid->indexOfKey(u"125"_s)).top(), -30);
    }

    // Another filter or search opens its list at the top, the focus staying
    // on the control that asked for it.
    void aNewQueryOpensAtTheTop_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("a tab") << u"tab"_s;
        QTest::newRow("a search") << u"search"_s;
    }

    void aNewQueryOpensAtTheTop()
    {
        QFETCH(QString, query);
        Harness harness(*service, 1280, manyTests(400));
        harness.stack.activateWindow();
        CardGrid *grid = harness.screen()->grid();
        // Starting halfway down makes the final 0 meaningful. The service gives the same 400 tests
        // for any query, so the jump to the top can't come from a shorter list.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
        const int before = harness.loads();
        QWidget *used = nullptr;
        if (query == u"tab") {
            // The second chip, the published tests. It is pressed with the space bar so that the
            // focus is on the chip when the load starts.
            used = harness.tabs()->findChildren<QAbstractButton *>(u"filterChip"_s).at(1);
            used->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(used->hasFocus());
            QTest::keyClick(used, Qt::Key_Space);
        } else {
            SearchField *search = harness.screen()->searchField();
            used = search;
            search->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(search->hasFocus());
            QTest::keyClicks(search, u"Test"_s);
            QTest::keyClick(search, Qt::Key_Return);
        }
        harness.settle(before);
        QVERIFY(TestSupport::settle());
        grid = harness.screen()->grid();
        QVERIFY(grid);
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        if (query == u"tab") {
            // The chips are looked up again, so this also holds if they were rebuilt with new
            // counts. The search field, in contrast, must be the very same widget, or the
            // teacher's typing would be interrupted.
            QCOMPARE(now, harness.tabs()->findChildren<QAbstractButton *>(u"filterChip"_s).at(1));
            QVERIFY(static_cast<QAbstractButton *>(now)->isChecked());
        } else {
            QCOMPARE(now, used);
        }
    }

    // A re-bound card's menu is the one a card made for its test has, kept
    // or filled anew, and each entry tells its choice once.
    void aReboundCardsMenuIsItsTests()
    {
        TestModel test;
        test.id = u"1"_s;
        test.title = u"Test"_s;
        TeacherTestCard card(test);
        // "completed" comes twice in a row to cover binding a test whose status has not changed,
        // and "draft" returns at the end to cover going back to an earlier menu.
        for (TestStatus status : {TestStatus::draft, TestStatus::running, TestStatus::upcoming, TestStatus::completed,
                                  TestStatus::completed, TestStatus::draft}) {
            test.status = status;
            card.bind(test);
            TeacherTestCard fresh(test);
            const auto entries = [](const TeacherTestCard &shown) {
                QStringList out;
                for (const QAction *action : shown.menu()->actions())
                    out << action->text() + u'=' + action->data().toString();
                return out;
            };
            QCOMPARE(entries(card), entries(fresh));
            // The spy is made anew for each status, so it counts this round's choices only. An
            // entry connected again at every bind would be reported more than once and push the
            // count above the number of actions.
            QSignalSpy chosen(&card, &TeacherTestCard::menuChosen);
            for (QAction *action : card.menu()->actions())
                action->trigger();
            QCOMPARE(chosen.size(), card.menu()->actions().size());
            QCOMPARE(chosen.last().first().toString(), u"delete"_s);
        }
    }

    // Far down a long list the cards in view are those the grid made for its
    // top, each showing the test at its place and acting on that test.
    void reusedCardsShowTheirOwnTest()
    {
        QByteArray json = "{\"tests\":[";
        for (int i = 0; i < 400; ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            // Every figure follows from the place: test n has n questions, and odd places are
            // drafts without a subject while even ones are running with "Physics". Anything a
            // reused card kept from its earlier test would therefore stand out.
            json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"title\":\"Test " + n + "\",\"total_questions\":" + n
                + (i % 2 ? ",\"status\":\"draft\"" : ",\"status\":\"running\",\"subject\":\"Physics\"") + '}';
        }
        json += "]}";
        Harness harness(*service, 1280, json);
        CardGrid *grid = harness.screen()->grid();
        QVERIFY(grid);
        QCOMPARE(grid->count(), 400);
        // A QPointer turns null when its widget is deleted. That is what lets the test tell below
        // that this card was moved and not thrown away.
        QPointer<QWidget> first = grid->cardAt(0);
        QVERIFY(first);
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        // The top's cards moved down rather than staying beside new ones.
        QVERIFY(!grid->cardAt(0));
        QVERIFY(first);
        QVERIFY(first->isVisible());
        // The last two places cover both kinds: 398 is test 399, running with a subject, and 399
        // is test 400, a draft without one. The draft's subject line has to be absent even if the
        // card showed one before.
        for (int index : {398, 399}) {
            auto *card = qobject_cast<TeacherTestCard *>(grid->cardAt(index));
            QVERIFY(card);
            const QString n = QString::number(index + 1);
            QCOMPARE(card->test().id, n);
            QCOMPARE(card->accessibleName(), u"Test "_s + n);
            QCOMPARE(card->findChild<LimitedText *>(u"testTitle"_s)->text(), u"Test "_s + n);
            QCOMPARE(card->findChild<QPushButton *>(u"testQuestionsButton"_s)->text(), u"Questions ("_s + n + u')');
            const bool draft = index % 2;
            QCOMPARE(card->findChild<QWidget *>(u"testStatus"_s)->accessibleName(), draft ? u"DRAFT"_s : u"RUNNING"_s);
            QCOMPARE(bool(card->findChild<QLabel *>(u"testSubject"_s)), !draft);
            QCOMPARE(card->menu()->actions().first()->text(), draft ? u"Publish Test"_s : u"Move to Draft"_s);
            QCOMPARE(Accessibility::read(card->menuButton()).name, u"More actions: Test "_s + n);
        }
        service->onJson("GET", u"/teacher/tests/400/questions"_s, 200, R"({"test":{"id":400,"questions":[]}})");
        // Pressing the button shows that the card's actions were re-bound too, not only its texts:
        // the page must open for test 400.
        Harness::click(grid->cardAt(399)->findChild<QPushButton *>(u"testQuestionsButton"_s));
        QTRY_VERIFY(qobject_cast<TeacherTestQuestionsScreen *>(harness.stack.top()));
        QCOMPARE(qobject_cast<TeacherTestQuestionsScreen *>(harness.stack.top())->test().id, u"400"_s);
    }
};

// QTEST_MAIN supplies the QApplication the widgets need. The class with Q_OBJECT lives in this
// source file, so the generated moc code is included below it.
QTEST_MAIN(TestUiTeacherTests)
#include "test_ui_teacher_tests.moc"
