// The tests page in the student frame, on the fake service: the cards with
// their badges and footer actions, the open count, the grid's columns by its
// own width, the exam history as a table or as cards, the scorecard behind
// its modal spinner, the certificate, and the reloads around a test flow.

#include "test_support.h"
#include "ui_test_support.h"

#include "accessibility_support.h"
#include "card_parts.h"
#include "screens/student/student_exam_history.h"
#include "screens/student/student_test_card.h"
#include "screens/student/student_test_card_heights.h"
#include "screens/student/student_test_certificate_screen.h"
#include "screens/student/student_test_result_screen.h"
#include "screens/student/student_test_start_screen.h"
#include "screens/student/student_test_submitted_screen.h"
#include "screens/student/student_test_take_screen.h"
#include "screens/student/student_tests_screen.h"
#include "screens/student/student_tests_views.h"
#include "student_destination_harness.h"
#include "widgets/busy_button.h"
#include "widgets/card_grid.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state.h"
#include "widgets/limited_text.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/record_list_view.h"

#include "local_zone.h"
#include "utils/json_tree.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The fixtures' times are checked as a user in UTC sees them, whatever
// the machine's zone.
const LocalZone shownInUtc("UTC");

QByteArray fixture()
{
    return recordedReply(u"student_tests_page.json"_s);
}

const QByteArray resultReply = R"({"result":{"test_id":35,"test_title":"Acids and Bases","score_obtained":18,
    "total_marks":20,"is_passed":true,"correct_answers":9,"answers":[]}})";

// The fixture's tests, and the same again with the texts that change a
// card's height: titles of no, two and more lines, one unbroken word, a
// line break, and service texts in a script the font lacks.
QList<TestModel> testsOfEveryShape()
{
    const QList<TestModel> base = StudentTestsPayload::fromJson(*Json::parseObject(fixture())).tests;
    QList<TestModel> all = base;
    const QStringList titles{QString(), u"Motion and Force: the whole term's chapters again, with answers"_s,
                             u"Motion and Force: the whole term's chapters again, with worked answers to every question set"_s,
                             u"Kinematics"_s.repeated(6), u"Motion\nForce"_s, u"रासायनिक अभिक्रियाएँ — अध्याय परीक्षा"_s};
    for (int i = 0; i < titles.size(); ++i) {
        TestModel test = base.at(i % base.size());
        test.title = titles.at(i);
        all << test;
        test = base.at((i + 3) % base.size());
        test.courseTitle = u"कक्षा 10 विज्ञान (Class 10 Science, Hindi Medium)"_s;
        test.teacherName = u"Pt. Rakesh Tiwari"_s;
        test.subject = u"विज्ञान"_s;
        all << test;
    }
    // One of the two texts of the instructor's line in that script, beside
    // the other as the list has it.
    TestModel test = base.at(0);
    test.teacherName = u"पं. राकेश तिवारी"_s;
    all << test;
    test = base.at(0);
    test.subject = u"विज्ञान"_s;
    all << test;
    return all;
}

// Counts the widgets made while it filters the application's events.
class WidgetsMade : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Create && object->isWidgetType())
            ++count;
        return false;
    }
};

// The height the card takes at the width.
int natural(QWidget *card, int width)
{
    return card->hasHeightForWidth() ? card->heightForWidth(width) : card->sizeHint().height();
}

// Lays the card out at the width as the page does, its footer settled.
void layOut(StudentTestCard *card, int width)
{
    for (int pass = 0; pass < 3; ++pass) {
        card->resize(width, natural(card, width));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        card->layout()->activate();
    }
}

// `count` running tests with ids from 1, each to be started.
QByteArray manyTests(int count)
{
    QByteArray json = "{\"tests\":[";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"title\":\"Test " + n
            + "\",\"subject\":\"Physics\",\"status\":\"running\",\"duration_minutes\":30,\"total_questions\":10}";
    }
    return json + "]}";
}

// Counts the windows shown while it lives.
struct WindowsShown : QObject
{
    WindowsShown() { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
            ++count;
        return false;
    }
    int count = 0;
};

// A student frame at "My Tests".
struct Harness : StudentDestination<StudentTestsScreen>
{
    explicit Harness(FakeService &service, int width = 1280, const QByteArray &reply = fixture())
    {
        service.onJson("GET", u"/student/tests"_s, 200, reply);
        open(StudentTab::tests, QSize(width, 1000));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 20000);
    }

    StudentTestCard *card(const QString &testId) const
    {
        for (StudentTestCard *card : screen()->findChildren<StudentTestCard *>()) {
            if (card->test().id == testId)
                return card;
        }
        return nullptr;
    }
    static QString text(const QWidget *in, const QString &objectName)
    {
        auto *label = in ? in->findChild<QLabel *>(objectName) : nullptr;
        return label ? label->text() : u"<missing %1>"_s.arg(objectName);
    }
    // The footer's right-hand part: the buttons' names, or the pill's text.
    static QStringList footerRight(const StudentTestCard *card)
    {
        QStringList out;
        const QWidget *footer = card->findChild<QWidget *>(u"testFooter"_s);
        for (const QAbstractButton *button : footer->findChildren<QAbstractButton *>())
            out << button->accessibleName();
        if (auto *pill = footer->findChild<TestsViews::Pill *>(u"testFooterPill"_s))
            out << pill->text();
        return out;
    }
    StudentExamHistory *history() const { return screen()->findChild<StudentExamHistory *>(); }
    void clickAction(int row, StudentExamHistory::Action action) const
    {
        StudentExamHistory *shown = history();
        QVERIFY(shown);
        const std::optional<QPoint> at = shown->actionCentre(row, action);
        QVERIFY(at);
        QTest::mouseClick(shown->currentView()->viewport(), Qt::LeftButton, {}, *at);
    }
};

} // namespace

class TestUiStudentTests : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiStudentTests()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    void showsTheCards()
    {
        Harness harness(*service);
        QCOMPARE(service->count("GET", u"/student/tests"_s), 1);
        QCOMPARE(Harness::text(harness.screen(), u"openCount"_s), u"2 Open to Attempt"_s);
        QList<QString> order;
        for (StudentTestCard *card : harness.screen()->findChildren<StudentTestCard *>())
            order << card->test().id;
        QCOMPARE(order, QList<QString>({u"31"_s, u"32"_s, u"33"_s, u"34"_s, u"35"_s, u"36"_s, u"37"_s}));

        StudentTestCard *live = harness.card(u"31"_s);
        QCOMPARE(Harness::text(live, u"testCourseText"_s), u"Class 9 Science"_s);
        QCOMPARE(Harness::text(live, u"testDuration"_s), u"45m"_s);
        QCOMPARE(live->findChild<TestsViews::Pill *>(u"testBadge"_s)->text(), u"LIVE"_s);
        QCOMPARE(Harness::text(live, u"testInstructor"_s), u"Instructor: Ravi Kumar • Physics"_s);
        QCOMPARE(Harness::text(live, u"testScheduleText"_s), u"Schedule: 5 Mar, 9:05 AM – 5 Mar, 12:30 PM"_s);
        QStringList stats;
        for (QLabel *label : live->findChildren<QLabel *>(u"testStat"_s))
            stats << label->text();
        QCOMPARE(stats, QStringList({u"10"_s, u"40"_s, u"15"_s}));
        // The strip's figures and the negative marking (its pill too) read
        // with their captions, not the captions twice.
        QCOMPARE(Accessibility::figureNames(live), QStringList({u"Questions: 10"_s, u"Total Marks: 40"_s, u"Pass Marks: 15"_s,
                                                               u"Negative Marking: -0.25 per wrong"_s}));
        QCOMPARE(Accessibility::read(live->findChild<QLabel *>(u"testDuration"_s)).name, u"Duration: 45 minutes"_s);
        QCOMPARE(live->findChild<TestsViews::Pill *>(u"testNegative"_s)->text(), u"-0.25 per wrong"_s);

        StudentTestCard *quiz = harness.card(u"32"_s);
        QCOMPARE(Harness::text(quiz, u"testCourseText"_s), u"General Exam"_s);
        QCOMPARE(Harness::text(quiz, u"testInstructor"_s), u"Instructor: Instructor"_s);
        QCOMPARE(Harness::text(quiz, u"testScheduleText"_s), u"Opens: 17 Nov, 12:30 PM"_s);
        QCOMPARE(Harness::text(quiz, u"testNegative"_s), u"None"_s);
        QCOMPARE(Accessibility::figureNames(quiz).value(3), u"Negative Marking: None"_s);
        QCOMPARE(Harness::text(harness.card(u"33"_s), u"testScheduleText"_s), u"Deadline: 2 Jan, 12:07 AM"_s);
        QVERIFY(!harness.card(u"34"_s)->findChild<QWidget *>(u"testSchedule"_s));

        QCOMPARE(harness.richLabels(), QStringList());
        QCOMPARE(harness.unnamedButtons(), QStringList());
    }

    void footerActions_data()
    {
        QTest::addColumn<QString>("testId");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QStringList>("right");
        QTest::newRow("open") << u"31"_s << u"LIVE"_s << u"1 Attempt Allowed"_s << QStringList{u"Start Exam"_s};
        QTest::newRow("upcoming") << u"32"_s << u"UPCOMING"_s << u"Starts 17 Nov, 12:30 PM"_s << QStringList{u"Upcoming"_s};
        QTest::newRow("expired and upcoming") << u"33"_s << u"EXPIRED"_s << u"Time Over"_s << QStringList{u"Closed"_s};
        QTest::newRow("in review") << u"34"_s << u"LIVE"_s << u"Submitted (In Review)"_s
                                   << QStringList{u"Evaluation Pending"_s};
        QTest::newRow("expired, passed") << u"35"_s << u"EXPIRED"_s << u"Attempt Completed"_s
                                         << QStringList{u"Certificate"_s, u"Scorecard"_s};
        QTest::newRow("score at the pass marks") << u"36"_s << u"LIVE"_s << u"Attempt Completed"_s
                                                 << QStringList{u"Certificate"_s, u"Scorecard"_s};
        QTest::newRow("several attempts") << u"37"_s << u"LIVE"_s << u"1 Attempt Allowed"_s << QStringList{u"Start Exam"_s};
    }
    void footerActions()
    {
        QFETCH(QString, testId);
        QFETCH(QString, badge);
        QFETCH(QString, left);
        QFETCH(QStringList, right);
        Harness harness(*service);
        StudentTestCard *card = harness.card(testId);
        QVERIFY(card);
        QCOMPARE(card->findChild<TestsViews::Pill *>(u"testBadge"_s)->text(), badge);
        QCOMPARE(Harness::text(card, u"testFooterText"_s), left);
        QCOMPARE(Harness::footerRight(card), right);
    }

    // A card too narrow for the state and its actions on one line puts the
    // actions below: the state reads whole at every width.
    void footerTextWholeAtEachWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1280") << 1280;
        QTest::newRow("760") << 760;
        QTest::newRow("420") << 420;
    }

    void footerTextWholeAtEachWidth()
    {
        QFETCH(int, width);
        Harness harness(*service, width);
        const QList<StudentTestCard *> cards = harness.screen()->findChildren<StudentTestCard *>();
        QVERIFY(!cards.isEmpty());
        for (StudentTestCard *card : cards) {
            auto *text = card->findChild<ElidedLabel *>(u"testFooterText"_s);
            QVERIFY(text);
            QTRY_VERIFY2_WITH_TIMEOUT(text->width() > 0 && !text->isElided(), qPrintable(text->text()), 20000);
            for (const QAbstractButton *button : card->findChild<QWidget *>(u"testFooter"_s)->findChildren<QAbstractButton *>())
                QVERIFY2(button->isVisibleTo(card) && button->width() >= button->sizeHint().width(), qPrintable(button->accessibleName()));
        }
    }

    void emptyReply()
    {
        Harness harness(*service, 1280, R"({"tests":[],"attempts":[]})");
        QCOMPARE(Harness::text(harness.screen(), u"openCount"_s), u"0 Open to Attempt"_s);
        auto *empty = harness.screen()->findChild<EmptyState *>(u"emptyTests"_s);
        QVERIFY(empty);
        QCOMPARE(empty->titleLabel()->text(), u"No Active Tests Available"_s);
        QVERIFY(!harness.history());
        QStringList sections;
        for (QLabel *label : harness.screen()->findChildren<QLabel *>(u"sectionTitle"_s))
            sections << label->text();
        QCOMPARE(sections, QStringList{u"AVAILABLE & ASSIGNED EXAMS"_s});
    }

    // The grid counts columns by its own width: three from 1100, two from 680.
    void gridColumns_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("wide") << 1500;
        QTest::newRow("middle") << 1100;
        QTest::newRow("narrow") << 760;
        QTest::newRow("phone") << 420;
    }
    void gridColumns()
    {
        QFETCH(int, window);
        Harness harness(*service, window);
        auto *grid = harness.screen()->findChild<CardGrid *>(u"testsGrid"_s);
        QTRY_VERIFY(grid->width() > 0);
        // The grid's own width is its content's, inside the page's padding,
        // as wide as the heading above the cards.
        const int width = grid->header()->width();
        const int columns = width >= 1100 ? 3 : width >= 680 ? 2 : 1;
        QSet<int> lefts;
        for (StudentTestCard *card : grid->findChildren<StudentTestCard *>())
            lefts.insert(card->x());
        QCOMPARE(int(lefts.size()), columns);
        StudentTestCard *first = harness.card(u"31"_s);
        StudentTestCard *fourth = harness.card(u"34"_s);
        if (columns == 3)
            QCOMPARE(fourth->x(), first->x());
        if (columns > 1)
            QCOMPARE(harness.card(u"32"_s)->y(), first->y());
    }

    // Start Exam opens the instructions; the list loads again when they hand
    // over to the test, and once more on the way back from the submission.
    void startExamFlow()
    {
        Harness harness(*service);
        service->onJson("GET", u"/student/tests/31"_s, 200,
                        R"({"test":{"id":31,"title":"Motion and Force","duration_minutes":1,
                            "questions":[{"id":501,"question_text":"Q","options":["a","b"]}]}})");
        service->onJson("POST", u"/student/tests/31/submit"_s, 200, R"({"attempt":{"attempted_questions":1,"total_questions":1}})");
        Harness::click(harness.card(u"31"_s)->findChild<QAbstractButton *>(u"startExam"_s));
        QTRY_VERIFY(qobject_cast<StudentTestStartScreen *>(harness.stack.top()));
        QCOMPARE(harness.stack.depth(), 2);
        Harness::click(harness.stack.top()->findChild<BusyButton *>(u"startTest"_s));
        QTRY_VERIFY(qobject_cast<StudentTestTakeScreen *>(harness.stack.top()));
        QTRY_COMPARE(service->count("GET", u"/student/tests"_s), 2);
        QCOMPARE(harness.stack.depth(), 2);
        Harness::click(harness.stack.top()->findChildren<QAbstractButton *>(u"optionTile"_s).value(0));
        Harness::click(harness.stack.top()->findChild<QAbstractButton *>(u"nextQuestion"_s));
        QTRY_VERIFY(qobject_cast<StudentTestSubmittedScreen *>(harness.stack.top()));
        Harness::click(harness.stack.top()->findChild<QAbstractButton *>(u"backToDashboard"_s));
        QTRY_COMPARE(harness.stack.depth(), 1);
        QCOMPARE(harness.frame->index(), StudentTab::tests);
        QTRY_COMPARE(service->count("GET", u"/student/tests"_s), 3);
        QVERIFY(settle());
        QCOMPARE(service->count("GET", u"/student/tests"_s), 3);
    }

    // A submission whose connection broke after it went out is sent once,
    // never again by itself (a second copy came back "You have already
    // attempted this test"): the student is told it may have gone through,
    // and the test closes onto the list, loaded again to show whether it
    // was recorded.
    void submissionThatMayHaveGoneThrough()
    {
        Harness harness(*service);
        service->onJson("GET", u"/student/tests/31"_s, 200,
                        R"({"test":{"id":31,"title":"Motion and Force","duration_minutes":1,
                            "questions":[{"id":501,"question_text":"Q","options":["a","b"]}]}})");
        service->onRaw("POST", u"/student/tests/31/submit"_s, RawReply::unanswered());
        Harness::click(harness.card(u"31"_s)->findChild<QAbstractButton *>(u"startExam"_s));
        QTRY_VERIFY(qobject_cast<StudentTestStartScreen *>(harness.stack.top()));
        Harness::click(harness.stack.top()->findChild<BusyButton *>(u"startTest"_s));
        QTRY_VERIFY(qobject_cast<StudentTestTakeScreen *>(harness.stack.top()));
        QTRY_COMPARE(service->count("GET", u"/student/tests"_s), 2);
        Harness::click(harness.stack.top()->findChildren<QAbstractButton *>(u"optionTile"_s).value(0));
        Harness::click(harness.stack.top()->findChild<QAbstractButton *>(u"nextQuestion"_s));

        QTRY_COMPARE(harness.stack.depth(), 1);
        QCOMPARE(MessageBar::containing(&harness.stack)->text(),
                 u"Your test may have gone through: the connection broke before the reply came. Check before you try again."_s);
        QCOMPARE(harness.frame->index(), StudentTab::tests);
        QTRY_COMPARE(service->count("GET", u"/student/tests"_s), 3);
        QVERIFY(settle());
        QCOMPARE(service->count("POST", u"/student/tests/31/submit"_s), 1);
        QCOMPARE(service->count("GET", u"/student/tests"_s), 3);
    }

    void backFromInstructionsReloadsOnce()
    {
        Harness harness(*service);
        Harness::click(harness.card(u"31"_s)->findChild<QAbstractButton *>(u"startExam"_s));
        QTRY_VERIFY(qobject_cast<StudentTestStartScreen *>(harness.stack.top()));
        QVERIFY(harness.stack.maybePop());
        QTRY_COMPARE(service->count("GET", u"/student/tests"_s), 2);
        QVERIFY(settle());
        QCOMPARE(service->count("GET", u"/student/tests"_s), 2);
    }

    // Back from a test's start page the list loads again at the student's
    // place: the tests in view stay in view, and the focus is back on the
    // button that opened it.
    void backFromAStartPageKeepsThePlace()
    {
        Harness harness(*service, 1280, manyTests(300));
        harness.stack.activateWindow();
        auto *grid = harness.screen()->findChild<CardGrid *>(u"testsGrid"_s);
        QVERIFY(grid);
        QScrollBar *bar = grid->verticalScrollBar();
        bar->setValue(bar->value() + grid->cardRect(124).top() + 30);
        QCOMPARE(grid->cardRect(124).top(), -30);
        auto *card = qobject_cast<StudentTestCard *>(grid->cardAt(grid->indexOfKey(u"126"_s)));
        QVERIFY(card);
        QAbstractButton *start = card->findChild<QAbstractButton *>(u"startExam"_s);
        start->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(start->hasFocus());
        QTest::keyClick(start, Qt::Key_Space);
        QTRY_VERIFY(qobject_cast<StudentTestStartScreen *>(harness.stack.top()));
        QVERIFY(harness.stack.maybePop());
        QTRY_COMPARE(service->count("GET", u"/student/tests"_s), 2);
        QTRY_VERIFY(harness.loaded() && harness.screen()->findChild<CardGrid *>(u"testsGrid"_s) != grid);
        QVERIFY(settle());
        grid = harness.screen()->findChild<CardGrid *>(u"testsGrid"_s);
        QCOMPARE(grid->cardRect(grid->indexOfKey(u"125"_s)).top(), -30);
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        QCOMPARE(now->objectName(), u"startExam"_s);
        QCOMPARE(qobject_cast<StudentTestCard *>(grid->cardAt(grid->cardIndexOf(now)))->test().id, u"126"_s);
    }

    void scorecardAndCertificateFromACard()
    {
        Harness harness(*service);
        StubReply reply = StubReply::json(200, resultReply);
        reply.held = true;
        service->on("GET", u"/student/tests/35/result"_s, reply);
        Harness::click(harness.card(u"35"_s)->findChild<QAbstractButton *>(u"testScorecard"_s));
        auto *spinner = harness.stack.window()->findChild<TestsViews::ModalSpinner *>();
        QVERIFY(spinner && spinner->isVisible());
        QTest::keyClick(spinner, Qt::Key_Escape);
        QVERIFY(spinner->isVisible());
        QTRY_COMPARE(service->heldCount("GET", u"/student/tests/35/result"_s), 1);
        QVERIFY(spinner->isVisible());
        QCOMPARE(service->release("GET", u"/student/tests/35/result"_s), 1);
        QTRY_VERIFY(qobject_cast<StudentTestResultScreen *>(harness.stack.top()));
        QTRY_VERIFY(!harness.stack.window()->findChild<TestsViews::ModalSpinner *>());
        harness.stack.pop();
        QTRY_COMPARE(harness.stack.depth(), 1);

        service->onJson("GET", u"/student/tests/35/certificate"_s, 404, R"({"message":"Certificate not found."})");
        Harness::click(harness.card(u"35"_s)->findChild<QAbstractButton *>(u"testCertificate"_s));
        QTRY_VERIFY(qobject_cast<StudentTestCertificateScreen *>(harness.stack.top()));
        QTRY_COMPARE(service->count("GET", u"/student/tests/35/certificate"_s), 1);
    }

    void scorecardFailure()
    {
        Harness harness(*service);
        service->onJson("GET", u"/student/tests/36/result"_s, 403,
                        R"({"message":"Your result has not been released by the teacher yet."})");
        Harness::click(harness.card(u"36"_s)->findChild<QAbstractButton *>(u"testScorecard"_s));
        QTRY_COMPARE(harness.message(), u"Could not load test scorecard: Your result has not been released by the teacher yet."_s);
        QVERIFY(!harness.stack.window()->findChild<TestsViews::ModalSpinner *>());
        QCOMPARE(harness.stack.depth(), 1);
    }

    // The spinner closes even when the page went while the result loaded.
    void scorecardSpinnerClosesWhenThePageHasGone()
    {
        Harness harness(*service);
        StubReply reply = StubReply::json(200, resultReply);
        reply.held = true;
        service->on("GET", u"/student/tests/35/result"_s, reply);
        service->onJson("GET", u"/student/dashboard"_s, 200, "{}");
        harness.screen()->openScorecard(u"35"_s);
        QVERIFY(harness.stack.window()->findChild<TestsViews::ModalSpinner *>());
        QPointer<StudentTestsScreen> page = harness.screen();
        StudentNav::to(page, StudentTab::dashboard);
        QTRY_VERIFY(!page);
        QTRY_COMPARE(service->heldCount("GET", u"/student/tests/35/result"_s), 1);
        QCOMPARE(service->release("GET", u"/student/tests/35/result"_s), 1);
        QTRY_VERIFY(!harness.stack.window()->findChild<TestsViews::ModalSpinner *>());
        QVERIFY(settle());
        QCOMPARE(harness.stack.depth(), 1);
    }

    void historyRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("status");
        QTest::newRow("passed, utc") << 0 << u"10 Jan, 2025 9:25 AM"_s << u"7 / 8"_s << u"81%"_s << QColor(0x16A34A) << u"PASS"_s;
        QTest::newRow("failed under the line, offset") << 1 << u"5 Mar, 2025 3:37 PM"_s << u"12 / 25"_s << u"50%"_s
                                                      << QColor(0xDC2626) << u"FAIL"_s;
        QTest::newRow("failed above the line") << 2 << u"1 Feb, 2025 8:00 AM"_s << u"18 / 25"_s << u"72%"_s
                                               << QColor(0x16A34A) << u"FAIL"_s;
        QTest::newRow("under review") << 3 << u"—"_s << u"—"_s << u"—"_s << QColor(0x94A3B8) << u"Under Review"_s;
    }
    void historyRows()
    {
        QFETCH(int, row);
        QFETCH(QString, date);
        QFETCH(QString, score);
        QFETCH(QString, percentage);
        QFETCH(QColor, colour);
        QFETCH(QString, status);
        Harness harness(*service);
        QTableView *table = harness.history()->table();
        QVERIFY(harness.history()->showsTable());
        QAbstractItemModel *model = table->model();
        QCOMPARE(model->data(model->index(row, 2)).toString(), date);
        QCOMPARE(model->data(model->index(row, 3)).toString(), score);
        QCOMPARE(model->data(model->index(row, 4)).toString(), percentage);
        QCOMPARE(model->data(model->index(row, 4), Qt::ForegroundRole).value<QColor>(), colour);
        QCOMPARE(model->data(model->index(row, 6)).toString(), status);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), u"TEST TITLE"_s);
        QCOMPARE(model->headerData(7, Qt::Horizontal).toString(), u"ACTION"_s);
    }

    void historyActions_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("table") << 1280;
        QTest::newRow("cards") << 420;
    }
    void historyActions()
    {
        QFETCH(int, window);
        Harness harness(*service, window);
        StudentExamHistory *history = harness.history();
        QCOMPARE(history->showsTable(), window == 1280);
        QCOMPARE(history->currentView()->isVisible(), true);
        // Only approved attempts offer the scorecard, only passed ones the certificate.
        QVERIFY(history->actionCentre(0, StudentExamHistory::Action::certificate));
        QVERIFY(!history->actionCentre(1, StudentExamHistory::Action::certificate));
        QVERIFY(history->actionCentre(1, StudentExamHistory::Action::view));
        QVERIFY(!history->actionCentre(3, StudentExamHistory::Action::view));

        service->onJson("GET", u"/student/tests/35/result"_s, 200, resultReply);
        harness.clickAction(0, StudentExamHistory::Action::view);
        QTRY_VERIFY(qobject_cast<StudentTestResultScreen *>(harness.stack.top()));
        harness.stack.pop();
        QTRY_COMPARE(harness.stack.depth(), 1);
        service->onJson("GET", u"/student/tests/35/certificate"_s, 404, R"({"message":"Certificate not found."})");
        harness.clickAction(0, StudentExamHistory::Action::certificate);
        QTRY_VERIFY(qobject_cast<StudentTestCertificateScreen *>(harness.stack.top()));
        QCOMPARE(service->count("GET", u"/student/tests/35/result"_s), 1);
    }

    // A reader opens an attempt's scorecard from any of its cells, as Enter
    // does, and finds the row's buttons by name in its menu (the cell's
    // showMenu action or the Menu key); the hidden one of the two views
    // reads as not shown.
    void historyRowsForAReader_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("table") << 1280;
        QTest::newRow("cards") << 420;
    }
    void historyRowsForAReader()
    {
        QFETCH(int, window);
        const QString press = QAccessibleActionInterface::pressAction();
        const QString showMenu = QAccessibleActionInterface::showMenuAction();
        Harness harness(*service, window);
        StudentExamHistory *history = harness.history();
        QAbstractItemView *view = history->currentView();
        QAbstractItemView *hidden = history->showsTable() ? static_cast<QAbstractItemView *>(history->cards()) : history->table();
        QCOMPARE(Accessibility::shownNodes(hidden), QStringList());
        QVERIFY(!Accessibility::shownNodes(view).isEmpty());

        const int columns = history->showsTable() ? view->model()->columnCount() : 1;
        QList<std::pair<int, int>> opening;
        for (int row : {0, 1, 2})
            for (int column = 0; column < columns; ++column)
                opening.append({row, column});
        // The attempt under review offers nothing.
        QCOMPARE(Accessibility::cellsOffering(view, press), opening);

        service->onJson("GET", u"/student/tests/35/result"_s, 200, resultReply);
        QVERIFY(Accessibility::performOnCell(view, 0, columns - 1, press));
        QTRY_VERIFY(qobject_cast<StudentTestResultScreen *>(harness.stack.top()));
        // The covered page reads as not shown.
        QCOMPARE(Accessibility::shownNodes(harness.stack.page(0)), QStringList());
        harness.stack.pop();
        QTRY_COMPARE(harness.stack.depth(), 1);

        QVERIFY(Accessibility::performOnCell(view, 0, 0, showMenu));
        QCOMPARE(Accessibility::menuItems(view), QStringList({u"Certificate"_s, u"View scorecard"_s}));
        service->onJson("GET", u"/student/tests/35/certificate"_s, 404, R"({"message":"Certificate not found."})");
        QVERIFY(Accessibility::pressMenuItem(view, u"Certificate"_s));
        QTRY_VERIFY(qobject_cast<StudentTestCertificateScreen *>(harness.stack.top()));
        QCOMPARE(Accessibility::menuItems(view), QStringList());
        harness.stack.pop();
        QTRY_COMPARE(harness.stack.depth(), 1);

        // The keyboard's way to the same menu, on the failed attempt's row.
        view->setFocus(Qt::TabFocusReason);
        view->setCurrentIndex(view->model()->index(1, 0));
        QTest::keyClick(view, Qt::Key_Menu);
        QCOMPARE(Accessibility::menuItems(view), QStringList({u"View scorecard"_s}));
        service->onJson("GET", u"/student/tests/36/result"_s, 200, resultReply);
        QVERIFY(Accessibility::pressMenuItem(view, u"View scorecard"_s));
        QTRY_VERIFY(qobject_cast<StudentTestResultScreen *>(harness.stack.top()));
        harness.stack.pop();
        QTRY_COMPARE(harness.stack.depth(), 1);
        view->setFocus(Qt::TabFocusReason);
        view->setCurrentIndex(view->model()->index(0, 0));
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(Accessibility::menuItems(view), QStringList({u"Certificate"_s, u"View scorecard"_s}));
    }

    // The table from exactly 768 of the card's own width, cards at 767.
    void historyBreakpoint()
    {
        QList<StudentTestAttemptModel> attempts(3);
        StudentExamHistory history(attempts);
        history.resize(768, 10);
        QVERIFY(history.showsTable());
        history.resize(767, 10);
        QVERIFY(!history.showsTable());
        history.show();
        QVERIFY(history.cards()->isVisible());
        QVERIFY(!history.table()->isVisible());
    }

    // A card is made without a window showing for a moment: a pill's icon
    // shows once it stands in the pill.
    void aCardShowsNoWindowOfItsOwn()
    {
        const QList<TestModel> tests = testsOfEveryShape();
        WindowsShown shown;
        for (const TestModel &test : tests) {
            StudentTestCard card(test);
            TestsViews::Pill pill(u"schedule_rounded"_s, u"Upcoming"_s, Qt::darkYellow, Qt::yellow);
        }
        QCOMPARE(shown.count, 0);
    }

    // At 420 a long title stands in two lines, the second cut with an
    // ellipsis, and a reader hears it whole.
    void longTitleAt420()
    {
        const QString title = u"Motion and Force: Newton's Laws, Friction, Circular Motion, Work, Energy and Power, with Solved Numericals"_s;
        QByteArray reply = fixture();
        reply.replace("Motion and Force - Unit Test", title.toUtf8());
        Harness harness(*service, 420, reply);
        StudentTestCard *card = harness.card(u"31"_s);
        QVERIFY(card);
        auto *shown = card->findChild<LimitedText *>(u"testTitle"_s);
        TestSupport::verifyCutInTwoLines(shown, title);
    }

    // The grid knows each card's height before it is made: the height of a
    // card of every kind and text, laid out at the width.
    void cardHeightsKnownBeforehand_data()
    {
        QTest::addColumn<int>("width");
        for (int width : {240, 301, 377, 420, 477, 560, 700})
            QTest::newRow(qPrintable(QString::number(width))) << width;
    }
    void cardHeightsKnownBeforehand()
    {
        QFETCH(int, width);
        const QList<TestModel> tests = testsOfEveryShape();
        StudentTestCardHeights heights(tests);
        QWidget host;
        host.resize(1000, 1000);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        for (int i = 0; i < tests.size(); ++i) {
            StudentTestCard card(tests.at(i), &host);
            card.show();
            layOut(&card, width);
            QVERIFY2(heights.at(i, width) == natural(&card, width),
                     qPrintable(u"%1: %2, laid out %3"_s.arg(tests.at(i).title).arg(heights.at(i, width)).arg(natural(&card, width))));
        }
        QCOMPARE(heights.tallest(0, 2, width), std::max({heights.at(0, width), heights.at(1, width), heights.at(2, width)}));
    }

    // The heights at a new width are told without a widget being made: each
    // made is a cost, and one a reader's bus hears of.
    void cardHeightsMakeNoWidget()
    {
        const QList<TestModel> tests = testsOfEveryShape();
        StudentTestCardHeights heights(tests);
        // The text engine's own probes are made once, at the first width.
        for (int i = 0; i < tests.size(); ++i)
            heights.at(i, 300);
        WidgetsMade made;
        qApp->installEventFilter(&made);
        for (int width : {260, 420, 761, 1200})
            for (int i = 0; i < tests.size(); ++i)
                heights.at(i, width);
        qApp->removeEventFilter(&made);
        QCOMPARE(made.count, 0);
    }

    // A card's height told without a card is the laid-out card's to the
    // pixel, for every kind of footer, with and without the parts a test may
    // lack, for short, long and widely spaced titles, at every width.
    void cardHeightAtEveryWidth_data()
    {
        QTest::addColumn<TestsRules::Footer>("state");
        QTest::addColumn<bool>("certificate");
        QTest::addColumn<bool>("extras");
        QTest::addColumn<QString>("title");
        const struct
        {
            const char *name;
            TestsRules::Footer state;
            bool certificate;
        } kinds[] = {{"closed", TestsRules::Footer::timeOver, false},     {"open", TestsRules::Footer::open, false},
                     {"upcoming", TestsRules::Footer::upcoming, false},   {"in review", TestsRules::Footer::inReview, false},
                     {"completed", TestsRules::Footer::completed, false}, {"certificate", TestsRules::Footer::completed, true}};
        const struct
        {
            const char *name;
            QString title;
        } titles[] = {{"short", u"Optics"_s},
                      {"long", u"Motion and Force: Newton's Laws, Friction, Circular Motion, Work, Energy and Power, with Solved Numericals"_s},
                      {"spaced", u"W   A   V   E       M O T I O N      &      S O U N D      —      U N I T      T E S T"_s}};
        for (const auto &kind : kinds) {
            for (const auto &title : titles) {
                for (bool extras : {false, true}) {
                    QTest::addRow("%s, %s title%s", kind.name, title.name, extras ? ", schedule and negative marking" : "")
                        << kind.state << kind.certificate << extras << title.title;
                }
            }
        }
    }
    void cardHeightAtEveryWidth()
    {
        QFETCH(TestsRules::Footer, state);
        QFETCH(bool, certificate);
        QFETCH(bool, extras);
        QFETCH(QString, title);
        TestModel test = StudentTestsPayload::fromJson(*Json::parseObject(fixture())).tests.at(0);
        test.title = title;
        test.attempted = state == TestsRules::Footer::inReview || state == TestsRules::Footer::completed;
        test.oneAttemptOnly = true;
        test.isApproved = state == TestsRules::Footer::completed;
        test.isPassed = certificate;
        test.scoreObtained.reset();
        test.isExpired = state == TestsRules::Footer::timeOver;
        test.isUpcoming = state == TestsRules::Footer::upcoming;
        test.hasNegativeMarking = extras;
        test.startTime.reset();
        test.endTime.reset();
        if (extras)
            test.startTime = QDateTime(QDate(2027, 3, 1), QTime(9, 30));
        QCOMPARE(TestsRules::footer(test), state);
        QCOMPARE(TestsRules::offersCertificate(test), certificate);
        StudentTestCardHeights heights({test});
        QWidget host;
        host.resize(1300, 1000);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        StudentTestCard card(test, &host);
        card.show();
        for (int width = 260; width <= 1200; ++width) {
            layOut(&card, width);
            QVERIFY2(heights.at(0, width) == natural(&card, width) && natural(&card, width) == card.height(),
                     qPrintable(u"at %1: %2, laid out %3"_s.arg(width).arg(heights.at(0, width)).arg(card.height())));
        }
    }

    // A card the grid re-binds to another test stands as one made for it,
    // its footer kept or not: upcoming tests of other dates, or none, share
    // the footer's kind but not its text, which decides where the actions go.
    void aReboundCardIsAsANewOne_data()
    {
        QTest::addColumn<int>("width");
        for (int width : {240, 300, 420})
            QTest::newRow(qPrintable(QString::number(width))) << width;
    }
    void aReboundCardIsAsANewOne()
    {
        QFETCH(int, width);
        QList<TestModel> tests = testsOfEveryShape();
        QList<TestModel> afters{tests.at(0), tests.at(1), tests.at(4), tests.at(9), tests.at(12)};
        TestModel upcoming = tests.at(0);
        upcoming.isUpcoming = true;
        upcoming.attempted = false;
        upcoming.isExpired = false;
        upcoming.startTime = QDateTime(QDate(2027, 3, 1), QTime(9, 30));
        afters << upcoming;
        tests << upcoming;
        upcoming.startTime = QDateTime(QDate(2027, 11, 28), QTime(18, 45));
        afters << upcoming;
        upcoming.startTime.reset();
        afters << upcoming;
        QWidget host;
        host.resize(1000, 1000);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        for (const TestModel &before : std::as_const(tests)) {
            for (const TestModel &after : std::as_const(afters)) {
                StudentTestCard rebound(before, &host);
                rebound.show();
                layOut(&rebound, width);
                rebound.bind(after);
                StudentTestCard fresh(after, &host);
                fresh.show();
                layOut(&rebound, width);
                layOut(&fresh, width);
                QCOMPARE(rebound.test().id, after.id);
                QCOMPARE(rebound.accessibleName(), fresh.accessibleName());
                QCOMPARE(cardParts(&rebound), cardParts(&fresh));
            }
        }
    }

    // The keyboard walks the cards as in the other grids: into the grid,
    // the arrows from card to card (a card without a control is its own
    // stop), Tab through the current card's controls and then past the
    // grid, End to the last, and Space opens it.
    void keyboardWalksTheCards()
    {
        Harness harness(*service);
        auto *grid = harness.screen()->findChild<CardGrid *>(u"testsGrid"_s);
        QVERIFY(grid);
        QCOMPARE(grid->accessibleName(), u"AVAILABLE & ASSIGNED EXAMS"_s);
        harness.stack.activateWindow();
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(grid->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"startExam"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(grid->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), grid->cardAt(1));
        QCOMPARE(QApplication::focusWidget()->accessibleName(), u"Weekly Quiz"_s);
        QCOMPARE(QApplication::focusWidget()->accessibleDescription(), u"card 2 of 7"_s);
        // On to the fifth card, its certificate and its scorecard, and past the grid.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), u"Certificate"_s);
        QCOMPARE(grid->currentIndex(), 4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), u"Scorecard"_s);
        QCOMPARE(grid->currentIndex(), 4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), u"Exam history"_s);
        // Back on the grid, an arrow enters at the card it left.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), u"Certificate"_s);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(grid->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"startExam"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(grid->currentIndex(), 6);
        QCOMPARE(qobject_cast<StudentTestCard *>(grid->cardAt(6))->test().id, u"37"_s);
        QVERIFY(grid->cardAt(6)->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(qobject_cast<StudentTestStartScreen *>(harness.stack.top()));
    }

    // Thousands of attempts stand in a few item views, not thousands of
    // widgets, and scroll their own rows inside the page.
    void longHistory_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("table") << 1000;
        QTest::newRow("cards") << 400;
    }
    void longHistory()
    {
        QFETCH(int, width);
        QList<StudentTestAttemptModel> attempts(5000);
        for (int i = 0; i < attempts.size(); ++i) {
            attempts[i].testTitle = u"Test %1"_s.arg(i);
            attempts[i].isApproved = i % 2;
            attempts[i].isPassed = i % 3;
        }
        QScrollArea scroll;
        scroll.setWidgetResizable(true);
        scroll.resize(width, 800);
        auto *history = new StudentExamHistory(attempts);
        scroll.setWidget(history);
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        QCoreApplication::processEvents();
        QVERIFY(history->findChildren<QWidget *>().size() < 60);
        QCOMPARE(history->currentView()->model()->rowCount(), 5000);
        // The history stands within the page (ten rows always whole) and
        // scrolls its own rows.
        QAbstractItemView *shown = history->currentView();
        const int rowHeight = shown->visualRect(shown->model()->index(0, 0)).height();
        QVERIFY(history->height() <= std::max(scroll.viewport()->height(), RecordListView::wholeRows * rowHeight + 60));
        QScrollBar *rows = history->currentView()->verticalScrollBar();
        QVERIFY(rows->maximum() > 5000 * 50 - scroll.viewport()->height());
        for (int step = 0; step < 20; ++step) {
            rows->setValue(rows->value() + 700);
            history->currentView()->viewport()->repaint();
        }
    }
};

QTEST_MAIN(TestUiStudentTests)
#include "test_ui_student_tests.moc"
