// The student's card pages, "Courses" and "My Tests", on a far bigger
// account than any seen and on a title that runs to a megabyte: the page
// shows the count at once in a grid no taller than the window, few cards
// live, the last card is reached from the keyboard and opens what it says,
// and a cut title leaves the page answering.

#include "hostile_replies.h"
#include "screens/student/student_courses_screen.h"
#include "screens/student/student_exam_history.h"
#include "screens/student/student_test_card.h"
#include "screens/student/student_test_result_screen.h"
#include "screens/student/student_test_start_screen.h"
#include "screens/student/student_tests_screen.h"
#include "student_destination_harness.h"
#include "test_support.h"
#include "widgets/card_grid.h"
#include "widgets/display_text.h"
#include "widgets/limited_text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Entry count of the generated replies. Expected literals such as "100000 items", "Course 100000"
// and the path /student/tests/100000/result spell the same number out, so a change here has to be
// carried into them.
constexpr int flood = 100000;

// Ids and titles count from 1 while the loop counts from 0, so card 0 is "Course 1" and card 99999
// is "Course 100000". The tests rely on this to tell which card they reached.
QByteArray manyCourses()
{
    QByteArray json = "{\"courses\":[";
    for (int i = 0; i < flood; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        // The comma goes before each entry but the first, which leaves no trailing comma to break
        // the JSON. Wrapping it in a QByteArray makes + join strings, as two plain char pointers
        // can't be added.
        json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"title\":\"Course " + n
            + "\",\"teacher_name\":\"Dr. Rao\",\"total_lessons\":8,\"progress\":0.5}";
    }
    return json + "]}";
}

// Each test is "running", so the count of open tests must equal the whole flood. The single
// attempt at the end gives the history below the cards a row to show.
QByteArray manyTests()
{
    QByteArray json = "{\"tests\":[";
    for (int i = 0; i < flood; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"title\":\"Test " + n
            + "\",\"subject\":\"Physics\",\"status\":\"running\",\"total_questions\":5,\"total_marks\":20}";
    }
    return json + R"(],"attempts":[{"test_id":7,"test_title":"Motion","course_title":"Physics","is_approved":true,"is_passed":true}]})";
}

// Opens the frame at the page on the reply and waits for the page's grid.
template<typename Screen>
CardGrid *openOn(StudentDestination<Screen> &shown, FakeService &service, int tab, const QString &path, const QByteArray &reply,
                 const QString &grid)
{
    // The reply is registered before the page opens, so it is in place by the time the page asks
    // for it.
    service.onJson("GET", path, 200, reply);
    shown.open(tab, QSize(1280, 1000));
    CardGrid *found = nullptr;
    // The condition also stores the grid it finds. screen() is tested first because it may still
    // be null, and a timeout yields null, which callers check with QVERIFY, since that macro can't
    // return from a function with a result.
    const bool shows = QTest::qWaitFor(
        [&] { return shown.screen() && (found = shown.screen()->template findChild<CardGrid *>(grid)); }, Hostile::floodMs);
    return shows ? found : nullptr;
}

// Gives the first card's first control the focus, then End: the focus on
// the last card's.
QWidget *focusTheLastCard(CardGrid *grid)
{
    // A widget reports hasFocus() only while its window is active, so the window is activated
    // before the wait below.
    grid->window()->activateWindow();
    grid->setFocus();
    if (!QTest::qWaitFor([grid] { return grid->hasFocus(); }))
        return nullptr;
    QTest::keyClick(grid, Qt::Key_Down);
    if (grid->currentIndex() != 0)
        return nullptr;
    // After Down the focus sits inside the first card, so End is sent to the focused control
    // rather than to the grid. This also tests that the key works from within a card.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    return grid->currentIndex() == grid->count() - 1 ? grid->cardAt(grid->count() - 1) : nullptr;
}

} // namespace

class TestUiHostileStudentGrids : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostileStudentGrids()
        : FakeServiceCase(u"student-token"_s)
    {
    }

private Q_SLOTS:
    // Follows one path through the page: full count, first card, jump to the last card by
    // keyboard, then opening that card's course.
    void aHundredThousandCourses()
    {
        StudentDestination<StudentCoursesScreen> shown;
        CardGrid *grid = openOn(shown, *service, StudentTab::courses, u"/student/courses"_s, manyCourses(), u"coursesGrid"_s);
        QVERIFY(grid);
        QCOMPARE(grid->count(), flood);
        QCOMPARE(grid->accessibleDescription(), u"100000 items"_s);
        QVERIFY(grid->height() <= shown.stack.height());
        auto *first = qobject_cast<EnrolledCourseCard *>(grid->cardAt(0));
        QVERIFY(first);
        QCOMPARE(first->findChild<LimitedText *>(u"courseTitle"_s)->text(), u"Course 1"_s);

        auto *last = qobject_cast<EnrolledCourseCard *>(focusTheLastCard(grid));
        QVERIFY(last);
        QCOMPARE(last->course().title, u"Course 100000"_s);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), u"Continue Learning: Course 100000"_s);
        // Holds only if the whole card lies in the viewport; a card cut at an edge fails.
        QVERIFY(grid->viewport()->rect().contains(last->geometry()));
        // Retried rather than checked once, so cards left behind by the jump have time to be
        // deleted. The bound of 200 is far below the 100000 entries counted.
        QTRY_VERIFY(shown.screen()->findChildren<EnrolledCourseCard *>().size() <= 200);
        QVERIFY(grid->height() <= shown.stack.height());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_COMPARE(shown.stack.depth(), 2);
        // The id is read by property name and compared as text, which proves that the opened page
        // belongs to the last card and not just to some card.
        QCOMPARE(shown.stack.top()->property("courseId").toString(), u"100000"_s);
    }

    void aHundredThousandTests()
    {
        StudentDestination<StudentTestsScreen> shown;
        CardGrid *grid = openOn(shown, *service, StudentTab::tests, u"/student/tests"_s, manyTests(), u"testsGrid"_s);
        QVERIFY(grid);
        QCOMPARE(grid->count(), flood);
        QCOMPARE(shown.find<QLabel>(u"openCount"_s)->text(), u"100000 Open to Attempt"_s);
        QVERIFY(grid->height() <= shown.stack.height());
        auto *first = qobject_cast<StudentTestCard *>(grid->cardAt(0));
        QVERIFY(first);
        QCOMPARE(first->findChild<LimitedText *>(u"testTitle"_s)->text(), u"Test 1"_s);

        auto *last = qobject_cast<StudentTestCard *>(focusTheLastCard(grid));
        QVERIFY(last);
        QCOMPARE(last->test().title, u"Test 100000"_s);
        QCOMPARE(last->findChild<LimitedText *>(u"testTitle"_s)->text(), u"Test 100000"_s);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"startExam"_s);
        QVERIFY(grid->viewport()->rect().contains(last->geometry()));
        QTRY_VERIFY(shown.screen()->findChildren<StudentTestCard *>().size() <= 200);
        // The history below the cards stands within the window too.
        auto *history = shown.screen()->findChild<StudentExamHistory *>();
        QVERIFY(history);
        // The history comes after the cards, so the grid is scrolled to its end before visibility
        // is checked.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QTRY_VERIFY(history->isVisible());
        QVERIFY(history->height() <= shown.stack.height());

        // The focus must have survived the scroll: Space goes to whichever control holds it, and
        // the title checked next shows that it is still the last card's.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(qobject_cast<StudentTestStartScreen *>(shown.stack.top()));
        QCOMPARE(shown.stack.top()->findChild<QLabel *>(u"startTitle"_s)->text(), u"Test 100000"_s);
    }

    // A hundred thousand attempts below the cards: the history stands within
    // the window at the end of the page, and the last one's scorecard opens.
    void aHundredThousandAttemptsBelowTheCards()
    {
        QByteArray body = R"({"tests":[{"id":1,"title":"Test 1","status":"running"},{"id":2,"title":"Test 2"}],"attempts":[)";
        for (int i = 0; i < flood; ++i) {
            body += QByteArray(i ? "," : "") + "{\"test_id\":" + QByteArray::number(i + 1) + ",\"test_title\":\"Test "
                + QByteArray::number(i + 1) + "\",\"course_title\":\"Physics\",\"total_marks_obtained\":9,\"is_approved\":true}";
        }
        body += "]}";
        StudentDestination<StudentTestsScreen> shown;
        CardGrid *grid = openOn(shown, *service, StudentTab::tests, u"/student/tests"_s, body, u"testsGrid"_s);
        QVERIFY(grid);
        auto *history = shown.screen()->findChild<StudentExamHistory *>();
        QVERIFY(history);
        QVERIFY(grid->footer()->isAncestorOf(history));
        // Waits for the layout to settle: either the history already shows, or there is a range to
        // scroll through to reach it.
        QTRY_VERIFY(history->isVisible() || grid->verticalScrollBar()->maximum() > 0);
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QTRY_VERIFY(history->isVisible());
        QVERIFY2(history->height() <= grid->viewport()->height(), qPrintable(QString::number(history->height())));
        // At the end of the page, the history's foot is in view and it fills the view above it.
        const QRect seen(history->mapTo(grid->viewport(), QPoint(0, 0)), history->size());
        // QRect::bottom() is the last row inside the rectangle: in a viewport 900 high, a history
        // of 900 at top 0 ends at 899 and passes. With the next check, a history that is 850 high
        // and starts at 10 fails.
        QVERIFY(seen.bottom() < grid->viewport()->height());
        QVERIFY(seen.top() <= 0);

        QAbstractItemView *rows = history->currentView();
        QCOMPARE(rows->model()->rowCount(), flood);
        const QModelIndex last = rows->model()->index(flood - 1, 0);
        rows->scrollTo(last);
        // Reaching the scroll bar's maximum shows that the last row can really be scrolled to.
        QTRY_COMPARE(rows->verticalScrollBar()->value(), rows->verticalScrollBar()->maximum());
        // The path carries the test_id of the last attempt, 100000, so the scorecard gets this
        // reply only if the right row was opened.
        service->onJson("GET", u"/student/tests/100000/result"_s, 200,
                        R"({"result":{"test_id":100000,"test_title":"Test 100000","score_obtained":9,"total_marks":10,"answers":[]}})");
        rows->setFocus();
        rows->setCurrentIndex(last);
        QTest::keyClick(rows, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<StudentTestResultScreen *>(shown.stack.top()), 20000);
    }

    // A test whose texts run to a megabyte: its card shows them cut, and
    // its button works right after the page is painted.
    void aTestTitleOfAMegabyte()
    {
        // The phrase is 17 bytes with its trailing space, so 61681 copies make 1048577 bytes.
        const QByteArray huge = QByteArray("Motion and Force ").repeated(61681);
        QVERIFY(huge.size() > 1'000'000);
        service->onJson("GET", u"/student/tests"_s, 200,
                        "{\"tests\":[{\"id\":31,\"title\":\"" + huge + "\",\"course_title\":\"" + huge + "\",\"teacher_name\":\""
                            + huge + "\",\"status\":\"running\"}]}");
        StudentDestination<StudentTestsScreen> shown;
        shown.open(StudentTab::tests, QSize(1280, 1000));
        QTRY_VERIFY_WITH_TIMEOUT(shown.loaded(), 20000);
        auto *card = shown.screen()->findChild<StudentTestCard *>();
        QVERIFY(card);
        auto *title = card->findChild<LimitedText *>(u"testTitle"_s);
        QVERIFY(title);
        QVERIFY(title->text().size() <= displayTextLength);
        // An empty title would pass the length check as well, so the text must also keep its
        // beginning words.
        QVERIFY(title->text().contains(u"Motion and Force"_s));
        QVERIFY(title->accessibleName().size() <= displayTextLength);
        QVERIFY(title->shownLines().size() <= 2);
        // The name is passed as the failure message, to tell which of the two labels broke the
        // limit.
        for (const QString &name : {u"testCourseText"_s, u"testInstructor"_s}) {
            auto *label = card->findChild<QLabel *>(name);
            QVERIFY2(label, qPrintable(name));
            QVERIFY2(label->text().size() <= displayTextLength, qPrintable(name));
            QVERIFY(label->text().contains(u"Motion and Force"_s));
            QVERIFY(label->toolTip().size() <= displayTextLength);
        }
        QVERIFY(card->accessibleName().size() <= displayTextLength);
        QVERIFY(card->accessibleName().startsWith(u"Motion and Force"_s));
        // repaint() paints at once instead of queueing an update, so the click below comes
        // straight after a full paint of the long texts.
        shown.stack.repaint();
        auto *start = card->findChild<QAbstractButton *>(u"startExam"_s);
        QVERIFY(start);
        QTest::mouseClick(start, Qt::LeftButton, {}, start->rect().center());
        QTRY_VERIFY(qobject_cast<StudentTestStartScreen *>(shown.stack.top()));
    }
};

QTEST_MAIN(TestUiHostileStudentGrids)
#include "test_ui_hostile_student_grids.moc"
