// A student's road through a test when the service answers badly: starting
// the test, submitting it, opening the scorecard and the certificate each
// show their own text for every fault, keep the student where they were with
// the answers given, and go through once a healthy reply comes.

#include "hostile_replies.h"
#include "public_pages_test_support.h"
#include "screens/student/student_exam_history.h"
#include "screens/student/student_test_card.h"
#include "screens/student/student_test_certificate_screen.h"
#include "screens/student/student_test_result_screen.h"
#include "screens/student/student_test_start_screen.h"
#include "screens/student/student_test_submitted_screen.h"
#include "screens/student/student_test_take_screen.h"
#include "screens/student/student_tests_screen.h"
#include "screens/student/student_tests_views.h"
#include "student_destination_harness.h"
#include "student_test_stage.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "widgets/card_grid.h"
#include "widgets/async_view.h"
#include "widgets/busy_button.h"
#include "widgets/display_text.h"
#include "widgets/failure_text.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;
using Hostile::Fault;

namespace {

// Serves twice: parsed into the model a screen is opened with, and pasted as the body of the
// healthy reply in start(). Two minutes leave room for the 30 seconds that submit() lets pass
// without the time running out.
const QByteArray testJson = R"({"id":31,"title":"Motion and Force","duration_minutes":2,"questions":[
    {"id":501,"question_text":"SI unit of force?","options":["Newton","Joule","Watt","Pascal"],"marks":4},
    {"id":502,"question_text":"Unit of work?","options":["Newton","Joule","Watt","Pascal"],"marks":4}]})";

// The parse result is dereferenced unchecked, so testJson has to stay a valid JSON object. Callers
// get a fresh model without asking the service.
TestModel twoQuestions()
{
    return TestModel::fromJson(*Json::parseObject(testJson));
}

// A place that cannot go on without the reply says so for all but the
// service's refusals.
QString messageFor(Fault fault, const QString &prefix, const QString &unreachable)
{
    // A null unreachable text sends every fault through Hostile::failureText with the prefix. The
    // test is isNull(), not isEmpty(): an empty but non-null string would count as the fixed text
    // and be returned for everything but the two refusals.
    const bool refused = fault == Fault::serverMessage || fault == Fault::serverBare;
    return refused || unreachable.isNull() ? Hostile::failureText(fault, prefix) : unreachable;
}

// The window is shown in the constructor, before a screen is pushed, so the screens under test are
// laid out at a real size and can be clicked.
struct TestStage : StudentTestStage
{
    TestStage() { show(QSize(1100, 900)); }
};

// Both scorecard tests look for the test with id 35 in this recording and press its scorecard
// button, so a new recording must keep that entry.
QByteArray testsPage()
{
    return recordedReply(u"student_tests_page.json"_s);
}

} // namespace

// Qt Test runs each private slot as a test of its own; a slot ending in _data runs first and gives
// the rows, and its partner then runs once per row. Replies are set on the inherited service
// before the step that asks for them.
class TestUiHostileTests : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostileTests()
        : FakeServiceCase(u"student-token"_s)
    {
    }

private Q_SLOTS:
    void start_data()
    {
        Hostile::addRows([](Fault fault) {
            // The service's refusal in its own words, everything else in the
            // one fixed text.
            const QString unreachable = u"Could not reach the server. Please try again."_s;
            // The empty prefix leaves the service's words standing alone. The other faults never
            // reach messageFor here, because the fixed text is returned below.
            if (fault == Fault::serverMessage || fault == Fault::serverBare)
                return messageFor(fault, QString(), QString());
            return unreachable;
        });
    }

    void start()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        TestStage stage;
        // The body parses as JSON but does not fit a test: duration_minutes is a word where
        // testJson has a number.
        Hostile::script(*service, "GET", u"/student/tests/31"_s, fault, R"({"test":{"id":31,"duration_minutes":"long"}})");
        // The screen already holds a full model, yet pressing start asks the service for test 31
        // again, and the questions only open once that reply is good.
        stage.stack.push(new StudentTestStartScreen(twoQuestions()));
        auto *start = stage.named<BusyButton>(u"startTest"_s);
        click(start);
        // Replies arrive through the event loop, so the outcome is polled for rather than compared
        // once.
        QTRY_COMPARE(stage.message(), expected);
        QVERIFY(qobject_cast<StudentTestStartScreen *>(stage.stack.top()));
        // The second click below needs an enabled button, so this wait has to come before it.
        QTRY_VERIFY(start->isEnabled());
        QVERIFY(!start->isBusy());

        // Takes the place of the faulty reply for the same path. The reply wraps the test in a
        // "test" object, whereas twoQuestions() parses the bare one.
        service->onJson("GET", u"/student/tests/31"_s, 200, R"({"test":)" + testJson + "}");
        click(start);
        QTRY_VERIFY(qobject_cast<StudentTestTakeScreen *>(stage.stack.top()));
    }

    void submit_data()
    {
        // A dropped connection gets its own text because the service may already have stored the
        // answers. The null last argument gives all other faults the prefixed text.
        Hostile::addRows([](Fault fault) {
            return fault == Fault::dropped ? Hostile::mayHaveGoneThrough(u"Your test"_s)
                                           : messageFor(fault, u"Could not submit test: "_s, QString());
        });
    }

    void submit()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        TestStage stage;
        Hostile::script(*service, "POST", u"/student/tests/31/submit"_s, fault, R"({"attempt":[2,3]})");
        auto *page = new StudentTestTakeScreen(twoQuestions());
        stage.stack.push(page);
        // Tiles are looked up by object name and again after each change of question, so that no
        // click lands on a tile of the question before.
        QList<QAbstractButton *> options = page->findChildren<QAbstractButton *>(u"optionTile"_s);
        // The indexes chosen are what the sent body is checked for: 2 (Watt) for question 501,
        // then 1 (Joule) for question 502.
        click(options.value(2));
        click(stage.named(u"nextQuestion"_s));
        options = page->findChildren<QAbstractButton *>(u"optionTile"_s);
        click(options.value(1));
        // Moves the test's clock by 30 seconds out of 120, which gives a known time to find in the
        // request and does not end the test.
        stage.ticker->fire(30);
        // On the last question the button named nextQuestion is the one that submits, so the same
        // name is looked up again here.
        auto *submit = stage.named<BusyButton>(u"nextQuestion"_s);
        click(submit);

        QTRY_VERIFY2(Hostile::matches(stage.message(), expected), qPrintable(stage.message()));
        if (fault == Fault::dropped) {
            // It may have gone through, and sent again it could only be
            // refused: the test closes onto the page below.
            QTRY_COMPARE(stage.stack.depth(), 1);
            // The count is taken after things have settled, so that a second POST sent on its own
            // a little later would be caught too.
            QVERIFY(settle());
            QCOMPARE(service->count("POST", u"/student/tests/31/submit"_s), 1);
            return;
        }
        QTRY_VERIFY(submit->isEnabled());
        QCOMPARE(stage.stack.top(), page);
        QVERIFY(!page->isSubmitting());

        // Nothing is chosen again before the next click, so the answers in the second request can
        // only come from what the page kept.
        service->onJson("POST", u"/student/tests/31/submit"_s, 200, R"({"attempt":{"attempted_questions":2,"total_questions":2}})");
        click(submit);
        QTRY_VERIFY(qobject_cast<StudentTestSubmittedScreen *>(stage.stack.top()));
        // The answers and the time taken are the ones given before the failure.
        const boost::json::object body = *service->last().json();
        // The last request is the second submit. The ticker was fired only once, so the time is
        // still 30 and the failed try added nothing.
        QCOMPARE(body.at("time_taken_seconds").as_int64(), 30);
        QCOMPARE(body.at("answers").as_array().at(0).as_object().at("selected_index").as_int64(), 2);
        QCOMPARE(body.at("answers").as_array().at(1).as_object().at("selected_index").as_int64(), 1);
    }

    // A hundred thousand attempts in the exam history: it stays within the
    // window, and the last attempt's scorecard opens with Enter.
    void aHundredThousandAttempts()
    {
        // Ids run from 1 to count, so the row at index 99999 carries test_id 100000, the id in the
        // scorecard path scripted further down.
        constexpr int count = 100000;
        QByteArray body = "{\"tests\":[],\"attempts\":[";
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                body += ',';
            body += "{\"test_id\":" + QByteArray::number(i + 1) + ",\"test_title\":\"Test " + QByteArray::number(i + 1)
                    + "\",\"course_title\":\"Physics\",\"total_marks_obtained\":9,\"is_approved\":true,\"is_passed\":true}";
        }
        body += "]}";
        StudentDestination<StudentTestsScreen> page;
        service->onJson("GET", u"/student/tests"_s, 200, body);
        page.open(StudentTab::tests, QSize(1280, 1000));
        // Reading a body this large can outlast the five seconds QTRY macros wait by default,
        // hence the longer limit.
        QTRY_VERIFY_WITH_TIMEOUT(page.loaded(), 20000);
        StudentExamHistory *history = nullptr;
        // The lookup sits inside the polled condition so that it is repeated until the history
        // exists and is visible; a single lookup could come too early.
        QTRY_VERIFY((history = page.screen()->findChild<StudentExamHistory *>()) && history->isVisible());
        QVERIFY(history->showsTable());
        QAbstractItemView *rows = history->currentView();
        QCOMPARE(rows->model()->rowCount(), count);
        QCOMPARE(rows->model()->index(0, 0).data().toString(), u"Test 1"_s);
        // The rows have to scroll inside the view. A history that grew with its rows would be far
        // taller than the window.
        QVERIFY2(history->height() <= page.stack.window()->height(), qPrintable(QString::number(history->height())));

        const QModelIndex last = rows->model()->index(count - 1, 0);
        rows->scrollTo(last);
        QTRY_COMPARE(rows->verticalScrollBar()->value(), rows->verticalScrollBar()->maximum());
        // visualRect() is relative to the viewport, so it is read only after scrolling has come to
        // rest. QRect::bottom() is top + height - 1: a row of height 40 at the top of a viewport
        // of height 40 has bottom 39, which is why the check is a strict less-than.
        const QRect row = rows->visualRect(last);
        QVERIFY(row.top() >= 0 && row.bottom() < rows->viewport()->height());
        service->onJson("GET", u"/student/tests/100000/result"_s, 200,
                        R"({"result":{"test_id":100000,"test_title":"Test 100000","score_obtained":9,"total_marks":10,"answers":[]}})");
        // The key goes to the view and acts on its current row, so focus and current index are
        // both set before Enter is sent.
        rows->setFocus();
        rows->setCurrentIndex(last);
        QTest::keyClick(rows, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<StudentTestResultScreen *>(page.stack.top()), 20000);
    }

    // A scorecard of a hundred thousand answers: few cards live, the first
    // and the last shown, and the way back below the last one.
    void aScorecardOfAHundredThousandAnswers()
    {
        constexpr int count = 100000;
        StudentDestination<StudentTestsScreen> page;
        service->onJson("GET", u"/student/tests"_s, 200, testsPage());
        // Hostile::answers supplies the whole array; the two closing braces end the result object
        // and the reply around it.
        service->onJson("GET", u"/student/tests/35/result"_s, 200,
                        R"({"result":{"test_id":35,"test_title":"Acids and Bases","score_obtained":9,"total_marks":10,"answers":)"
                            + Hostile::answers(count) + "}}");
        page.open(StudentTab::tests, QSize(1280, 1000));
        QTRY_VERIFY(page.loaded());
        StudentTestCard *card = nullptr;
        // Cards are matched by test id rather than position, so the order of the recorded page
        // does not matter.
        for (StudentTestCard *each : page.screen()->findChildren<StudentTestCard *>()) {
            if (each->test().id == u"35"_s)
                card = each;
        }
        QVERIFY(card);
        click(card->findChild<QAbstractButton *>(u"testScorecard"_s));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<StudentTestResultScreen *>(page.stack.top()), Hostile::floodMs);
        auto *review = page.stack.top()->findChild<CardGrid *>(u"resultScroll"_s);
        Hostile::checkAnswerReview(review, count);
        // A failed check inside the helper returns only from the helper. Without this test the
        // slot would go on with a review already known to be wrong.
        if (QTest::currentTestFailed())
            return;
        // Fewer than 5000 widgets for 100000 answers is under one widget per twenty answers, which
        // rules out a card being kept for each.
        QVERIFY(page.stack.top()->findChildren<QWidget *>().size() < 5000);

        // "Back to Dashboard" stands below the last answer.
        review->verticalScrollBar()->setValue(review->verticalScrollBar()->maximum());
        auto *back = page.stack.top()->findChild<QAbstractButton *>(u"backToDashboard"_s);
        QVERIFY(back && back->isVisible());
        // The button's corner is mapped into viewport coordinates first. mapTo() needs the
        // viewport to be an ancestor of the button, so this also relies on the button living
        // inside the scrolled content.
        QVERIFY(review->viewport()->rect().contains(QRect(back->mapTo(review->viewport(), QPoint(0, 0)), back->size())));
        click(back);
        QTRY_COMPARE(page.stack.depth(), 1);
    }

    // A scorecard whose texts run to a megabyte: the answer shows them cut,
    // at the height they take, and the way back answers at once.
    void aScorecardOfMegabyteTexts()
    {
        // The text is pasted into the JSON unescaped, so it must hold no quotes, backslashes or
        // control characters. The size check keeps the test from passing on a short text.
        const QByteArray huge = Hostile::megabyteText();
        QVERIFY(huge.size() > 1'000'000);
        // The long text stands in four places: title, question, first option and explanation.
        // Option 1 is selected and option 0 is correct, so the long option is the right answer the
        // student missed.
        const QByteArray json = "{\"test_id\":35,\"test_title\":\"" + huge + "\",\"score_obtained\":9,\"total_marks\":10,"
                                "\"is_passed\":true,\"answers\":[{\"question_text\":\"" + huge + "\",\"options\":[\"" + huge
                                + "\",\"b\"],\"selected_index\":1,\"correct_index\":0,\"explanation\":\"" + huge + "\"}]}";
        TestStage stage;
        stage.stack.push(new StudentTestResultScreen(TestResult::fromJson(*Json::parseObject(json))));
        auto *review = stage.stack.top()->findChild<CardGrid *>(u"resultScroll"_s);
        Hostile::checkCutAnswer(review);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(review->cardAt(0)->findChild<QWidget *>(u"explanation"_s));
        // The header is checked on its own because the long title belongs to the scorecard as a
        // whole and not to an answer card.
        for (const QLabel *label : review->header()->findChildren<QLabel *>())
            QVERIFY(label->text().size() <= displayTextLength);
        // repaint() paints at once instead of queueing, so the cut texts are really drawn before
        // the click.
        stage.stack.repaint();
        click(stage.named(u"backToDashboard"_s));
        QTRY_COMPARE(stage.stack.depth(), 1);
    }

    // A test of a hundred thousand questions opens at its first question
    // with its four options, and all its answers go out when the time is up.
    void aTestOfAHundredThousandQuestions()
    {
        constexpr int count = 100000;
        QByteArray json = "{\"id\":31,\"title\":\"Motion and Force\",\"duration_minutes\":1,\"questions\":[";
        // The separator is wrapped in a QByteArray because two plain string literals cannot be
        // joined with +. It is empty for the first question only.
        for (int i = 0; i < count; ++i)
            json += QByteArray(i ? "," : "") + "{\"id\":" + QByteArray::number(i + 1) + ",\"question_text\":\"Question "
                    + QByteArray::number(i + 1) + "\",\"options\":[\"Newton\",\"Joule\",\"Watt\",\"Pascal\"],\"marks\":1}";
        json += "]}";
        TestStage stage;
        // Scripted before the page opens, because this submit is set off by the clock and not by a
        // click.
        service->onJson("POST", u"/student/tests/31/submit"_s, 200, R"({"attempt":{"attempted_questions":2,"total_questions":100000}})");
        auto *page = new StudentTestTakeScreen(TestModel::fromJson(*Json::parseObject(json)));
        stage.stack.push(page);
        QCOMPARE(stage.text(u"pageTitle"_s), u"Question 1 / 100000"_s);
        QCOMPARE(stage.text(u"questionText"_s), u"Question 1"_s);
        QList<QAbstractButton *> options = page->findChildren<QAbstractButton *>(u"optionTile"_s);
        // Four tiles in the whole page means that only the current question has its options built,
        // not all hundred thousand.
        QCOMPARE(options.size(), 4);
        click(options.value(2));
        click(stage.named(u"nextQuestion"_s));
        QCOMPARE(stage.text(u"pageTitle"_s), u"Question 2 / 100000"_s);
        options = page->findChildren<QAbstractButton *>(u"optionTile"_s);
        QCOMPARE(options.size(), 4);
        click(options.value(1));

        // One second past the single minute the test allows, so the page submits by itself while
        // still on question 2.
        stage.ticker->fire(61);
        QTRY_VERIFY(qobject_cast<StudentTestSubmittedScreen *>(stage.stack.top()));
        const boost::json::array answers = service->last().json()->at("answers").as_array();
        // Unanswered questions are sent as well, with their id and a null selected_index. Only the
        // first two carry a choice; the last entry has question_id 100000 and null.
        QCOMPARE(int(answers.size()), count);
        QCOMPARE(answers.at(0).as_object().at("selected_index").as_int64(), 2);
        QCOMPARE(answers.at(1).as_object().at("selected_index").as_int64(), 1);
        QCOMPARE(answers.at(count - 1).as_object().at("question_id").as_int64(), count);
        QVERIFY(answers.at(count - 1).as_object().at("selected_index").is_null());
    }

    // A question and options of a megabyte show cut, and choosing answers at once.
    void aQuestionOfAMegabyte()
    {
        const QByteArray huge = Hostile::megabyteText();
        const QByteArray json = "{\"id\":31,\"title\":\"Motion and Force\",\"duration_minutes\":2,\"questions\":[{\"id\":501,"
                                "\"question_text\":\"" + huge + "\",\"options\":[\"" + huge + "\",\"Joule\"],\"marks\":4}]}";
        TestStage stage;
        auto *page = new StudentTestTakeScreen(TestModel::fromJson(*Json::parseObject(json)));
        stage.stack.push(page);
        QVERIFY(stage.text(u"questionText"_s).size() <= displayTextLength);
        QList<QAbstractButton *> options = page->findChildren<QAbstractButton *>(u"optionTile"_s);
        QCOMPARE(options.size(), 2);
        // The accessible name may be three characters longer than the cut text, while the labels
        // below have to keep to the limit itself.
        QVERIFY(options.at(0)->accessibleName().size() <= displayTextLength + 3);
        for (const QLabel *label : page->findChildren<QLabel *>())
            QVERIFY(label->text().size() <= displayTextLength);
        stage.stack.repaint();
        click(options.at(0));
        // The tiles are fetched anew after the click, so the state is read from those now on the
        // page. The choice is visible to assistive technology through the accessible description.
        options = page->findChildren<QAbstractButton *>(u"optionTile"_s);
        QCOMPARE(options.at(0)->accessibleDescription(), u"Chosen"_s);
    }

    void scorecard_data()
    {
        Hostile::addRows([](Fault fault) { return messageFor(fault, u"Could not load test scorecard: "_s, QString()); });
    }

    void scorecard()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        StudentDestination<StudentTestsScreen> page;
        // The list itself loads well, so the fault can only come from the scorecard request.
        service->onJson("GET", u"/student/tests"_s, 200, testsPage());
        Hostile::script(*service, "GET", u"/student/tests/35/result"_s, fault, R"({"result":{"test_id":35,"score_obtained":"high"}})");
        page.open(StudentTab::tests, QSize(1280, 1000));
        QTRY_VERIFY(page.loaded());
        StudentTestsScreen *screen = page.screen();
        // Looks the card up at each use instead of holding a pointer across the failed request.
        // The cast on the last return gives both returns one type, which the lambda needs to
        // deduce its result.
        auto card = [&] {
            for (StudentTestCard *card : screen->findChildren<StudentTestCard *>()) {
                if (card->test().id == u"35"_s)
                    return card;
            }
            return static_cast<StudentTestCard *>(nullptr);
        };
        QVERIFY(card());

        click(card()->findChild<QAbstractButton *>(u"testScorecard"_s));
        QTRY_VERIFY2(Hostile::matches(page.message(), expected), qPrintable(page.message()));
        // The spinner is searched for from the window, since it need not be a child of the screen.
        // One left behind would still cover the list.
        QTRY_VERIFY(!page.stack.window()->findChild<TestsViews::ModalSpinner *>());
        QCOMPARE(page.stack.depth(), 1);
        // The failure is told in a message only: the list below keeps its loaded phase and does
        // not turn into an error view.
        QCOMPARE(screen->asyncView()->phase(), AsyncViewBase::Phase::loaded);

        service->onJson("GET", u"/student/tests/35/result"_s, 200,
                        R"({"result":{"test_id":35,"test_title":"Acids and Bases","score_obtained":18,"total_marks":20,"answers":[]}})");
        click(card()->findChild<QAbstractButton *>(u"testScorecard"_s));
        QTRY_VERIFY(qobject_cast<StudentTestResultScreen *>(page.stack.top()));
    }

    void certificate_data()
    {
        Hostile::addRows([](Fault fault) {
            // The helper gives a null text where the outcome depends on the screen's own reply.
            // Here that case counts as unreadable, as the screen needs the certificate object.
            const QString text = Hostile::asyncViewText(fault, AsyncViewBase::unreachableText());
            // A reply without its certificate object does not fit either.
            return text.isNull() ? FailureText::unreadable() : text;
        });
    }

    void certificate()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        TestStage stage;
        Hostile::script(*service, "GET", u"/student/tests/35/certificate"_s, fault, R"({"certificate":{"student_name":7}})");
        auto *page = new StudentTestCertificateScreen(u"35"_s);
        stage.stack.push(page);
        auto *view = page->asyncView();
        // No click comes before this: the screen asks for its certificate by itself, and the fault
        // shows in the view's phase and error text rather than in a message bar.
        QTRY_COMPARE(view->phase(), AsyncViewBase::Phase::failed);
        QCOMPARE(view->errorMessage(), expected);

        service->onJson("GET", u"/student/tests/35/certificate"_s, 200,
                        R"({"certificate":{"certificate_number":"KB-35-7","student_name":"Aarav Sharma","test_title":"Acids and Bases"}})");
        // The healthy reply is in place before the retry is pressed, and the same view must then
        // go from failed to loaded without the screen being opened again.
        QAbstractButton *retry = Hostile::retryButton(view);
        click(retry);
        QTRY_COMPARE(view->phase(), AsyncViewBase::Phase::loaded);
        QVERIFY(allShownTexts(page).contains(u"Aarav Sharma"_s));
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestUiHostileTests)
#include "test_ui_hostile_tests.moc"
