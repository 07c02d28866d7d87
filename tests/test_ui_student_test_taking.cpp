// The road through a timed test on the fake service, as a student takes it:
// the instructions and their "Start Test Now", the taking page with its
// countdown driven tick by tick, the automatic submission at zero with the
// exact body, one submission for a double press, failures that keep the
// student on the page, and tests the page cannot run.

#include "test_support.h"

#include "accessibility_support.h"
#include "screens/student/student_test_start_screen.h"
#include "screens/student/student_test_submitted_screen.h"
#include "screens/student/student_test_take_screen.h"
#include "screens/student/student_tests_views.h"
#include "student_test_stage.h"
#include "widgets/busy_button.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The id is inserted without quotes, so the caller decides its JSON type: `501` becomes a number
// and `"q-7"`, passed with its quotes, a string. The text is not escaped and must hold no quotes
// or backslashes.
QByteArray question(const QString &id, const QString &text, int marks = 4)
{
    return uR"({"id":%1,"question_text":"%2","options":["Newton","Joule","Watt","Pascal"],"marks":%3})"_s.arg(id, text)
        .arg(marks)
        .toUtf8();
}

// A test of `minutes` with the questions given as JSON objects.
TestModel testOf(int minutes, const QList<QByteArray> &questions)
{
    QByteArray json = R"({"id":31,"title":"Motion and Force","duration_minutes":)" + QByteArray::number(minutes)
        + R"(,"questions":[)";
    // The comma goes before every question but the first, so an empty list gives a valid empty
    // array, which the unusable tests rely on.
    for (qsizetype i = 0; i < questions.size(); ++i)
        json += (i ? "," : "") + questions.at(i);
    json += "]}";
    return TestModel::fromJson(*Json::parseObject(json));
}

// The last question is worth 2 marks and the others 4, so a page that failed to refresh the marks
// would be noticed. One minute is the default because it takes just 60 ticks to use up.
TestModel threeQuestions(int minutes = 1)
{
    return testOf(minutes, {question(u"501"_s, u"SI unit of force?"_s), question(u"502"_s, u"Unit of work?"_s),
                            question(u"503"_s, u"Unit of power?"_s, 2)});
}

// The counts here are fixed and do not depend on what a case has answered; a case that compares
// the submitted page's count with them must choose two of the three answers.
const QByteArray submitted = R"({"attempt":{"attempted_questions":2,"total_questions":3}})";

// A stack with a first page standing for the student frame.
struct Harness : StudentTestStage
{
    Harness() { show(QSize(1000, 800)); }

    // Opens the taking page directly, without the instructions or a fetch. The returned pointer is
    // for use only while the page is on the stack; a successful submission replaces it.
    StudentTestTakeScreen *take(const TestModel &test)
    {
        auto *page = new StudentTestTakeScreen(test);
        stack.push(page);
        return page;
    }
    // Gives null when the top page is of another type, so it can be polled to wait for one page to
    // take the place of another.
    template<typename T>
    T *top() const
    {
        return qobject_cast<T *>(stack.top());
    }
    // Looks the tiles up anew on each call and only on the top page, so the result belongs to the
    // question shown at that moment. Their order is the order of the options.
    QList<QAbstractButton *> options() const { return stack.top()->findChildren<QAbstractButton *>(u"optionTile"_s); }
    // Options count from zero. `value` gives null for an index with no tile, where `at` would
    // assert.
    void choose(int option) const { click(options().value(option)); }
    // On the last question this same button submits the test, so one call too many here sends a
    // request.
    void next() const { click(named(u"nextQuestion"_s)); }
    QString title() const { return text(u"pageTitle"_s); }
    TestsViews::Pill *chip() const { return named<TestsViews::Pill>(u"timerChip"_s); }
};

} // namespace

// The slots move the countdown themselves by firing `harness.ticker`; each tick takes one second
// off. The ticker exists only once a usable taking page has been opened, so it must not be touched
// before `take`.
class TestUiStudentTestTaking : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiStudentTestTaking()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    void instructions()
    {
        Harness harness;
        // Passing marks of 14.5 are shown as 15, but the penalty of 0.5 keeps its fraction, since
        // rounding it would change the rule the student reads. The empty chapter leaves the
        // separator after the subject.
        const TestModel test = TestModel::fromJson(*Json::parseObject(
            R"({"id":31,"title":"Motion and Force","subject":"Physics","chapter":"","total_questions":10,"total_marks":40,
                "passing_marks":14.5,"duration_minutes":45,"has_negative_marking":true,"negative_marking_per_question":0.5})"));
        harness.stack.push(new StudentTestStartScreen(test));
        QCOMPARE(harness.title(), u"Test Instructions"_s);
        QCOMPARE(harness.text(u"startSubject"_s), u"Physics • "_s);
        QStringList values;
        for (QLabel *label : harness.stack.top()->findChildren<QLabel *>(u"infoValue"_s))
            values << label->text();
        QCOMPARE(values, QStringList({u"10"_s, u"40"_s, u"15"_s, u"45 minutes"_s, u"-0.5 per wrong answer"_s}));
        // A reader hears each fact with its caption, once.
        QCOMPARE(Accessibility::figureNames(harness.stack.top()),
                 QStringList({u"Total Questions: 10"_s, u"Total Marks: 40"_s, u"Passing Marks: 15"_s, u"Duration: 45 minutes"_s,
                              u"Negative Marking: -0.5 per wrong answer"_s}));
        // A label left on automatic format would render text that looks like markup. Titles and
        // subjects come from the service, so each label with text must be set to plain; the
        // failure message prints the label at fault.
        for (const QLabel *label : harness.stack.top()->findChildren<QLabel *>())
            QVERIFY2(label->text().isEmpty() || label->textFormat() == Qt::PlainText, qPrintable(label->text()));
    }

    // One fetch for two quick presses; the taking page takes the start page's place.
    void startLoadsOnceAndHandsOver()
    {
        Harness harness;
        // The reply differs from the test the start page was given: one question and two minutes
        // against three questions and one minute. What the taking page shows therefore tells which
        // of the two it used.
        StubReply reply = StubReply::json(200, R"({"test":{"id":31,"title":"Motion and Force","duration_minutes":2,
            "questions":[{"id":501,"question_text":"SI unit of force?","options":["Newton","Joule"]}]}})");
        // Holding the reply keeps the load open, so the busy button can be inspected and pressed
        // again before any answer arrives.
        reply.held = true;
        service->on("GET", u"/student/tests/31"_s, reply);
        harness.stack.push(new StudentTestStartScreen(threeQuestions()));
        auto *start = harness.named<BusyButton>(u"startTest"_s);
        harness.click(start);
        QVERIFY(start->isBusy());
        QVERIFY(!start->isEnabled());
        harness.click(start);
        // The request must have reached the service before it is released; otherwise there would
        // be nothing to let go and the count below would not be 1.
        QTRY_COMPARE(service->heldCount("GET", u"/student/tests/31"_s), 1);
        QCOMPARE(service->release("GET", u"/student/tests/31"_s), 1);
        QTRY_VERIFY(harness.top<StudentTestTakeScreen>());
        QCOMPARE(service->count("GET", u"/student/tests/31"_s), 1);
        // Frame and taking page only: the start page was replaced, not covered, so going back can
        // never land on the instructions again.
        QCOMPARE(harness.stack.depth(), 2);
        // One question and two minutes are the values of the reply, not of the model passed to the
        // start page.
        QCOMPARE(harness.title(), u"Question 1 / 1"_s);
        QCOMPARE(harness.chip()->text(), u"02:00"_s);
    }

    // A refusal shows the service's own message. A successful status with an unusable body,
    // whether the test is missing or has a value of the wrong type, shows the general one instead
    // of opening a broken page.
    void startFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 403 << QByteArray(R"({"message":"You have already attempted this test."})")
                                 << u"You have already attempted this test."_s;
        QTest::newRow("reply without the test") << 200 << QByteArray("{}") << u"Could not reach the server. Please try again."_s;
        QTest::newRow("wrong kind of value") << 200 << QByteArray(R"({"test":{"id":31,"duration_minutes":"long"}})")
                                             << u"Could not reach the server. Please try again."_s;
    }
    void startFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        Harness harness;
        service->onJson("GET", u"/student/tests/31"_s, status, body);
        harness.stack.push(new StudentTestStartScreen(threeQuestions()));
        auto *start = harness.named<BusyButton>(u"startTest"_s);
        harness.click(start);
        QTRY_COMPARE(harness.message(), message);
        QVERIFY(harness.top<StudentTestStartScreen>());
        // Polled separately, as the button may recover a moment after the message appears. The
        // page must remain usable, so that the student can try again.
        QTRY_VERIFY(start->isEnabled());
        QVERIFY(!start->isBusy());
    }

    // Pressed as a reader presses it, the start button reads busy while the
    // test loads and says so; a refusal makes it usable, and not busy, again.
    void startButtonReadsBusy()
    {
        Harness harness;
        StubReply refused = StubReply::json(403, R"({"message":"You have already attempted this test."})");
        refused.held = true;
        service->on("GET", u"/student/tests/31"_s, refused);
        harness.stack.push(new StudentTestStartScreen(threeQuestions()));
        auto *start = harness.named<BusyButton>(u"startTest"_s);
        // The interface belongs to Qt's accessibility cache and is not deleted here. It is asked
        // for its state again at each check, so one pointer serves before, during and after the
        // load.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(start);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Button);
        QVERIFY(!face->state().busy);
        // The log has to exist before the press, or the change to busy would go unrecorded.
        const Accessibility::EventLog log;
        QVERIFY(Accessibility::perform(start, QAccessibleActionInterface::pressAction()).offered);
        QTRY_COMPARE(service->heldCount("GET", u"/student/tests/31"_s), 1);
        QVERIFY(face->state().busy);
        QVERIFY(face->state().disabled);
        // While busy the press is withdrawn from the list of actions, so a reader is not offered
        // something that would do nothing.
        QVERIFY(!face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QCOMPARE(service->release("GET", u"/student/tests/31"_s), 1);
        QTRY_COMPARE(harness.message(), u"You have already attempted this test."_s);
        QTRY_VERIFY(!face->state().busy);
        QVERIFY(!face->state().disabled);
        QList<bool> told;
        // State events are also sent for other flags, such as disabled, so only entries that
        // changed the busy flag are kept, each with its new value.
        for (const Accessibility::EventLog::Entry &entry : log.about(start, QAccessible::StateChanged)) {
            if (entry.changed.busy)
                told << bool(entry.state.busy);
        }
        // Exactly one change each way: a repeated announcement would fail as surely as a missing
        // one.
        QCOMPARE(told, QList<bool>({true, false}));
    }

    // Going back while the test loads drops the test that arrives afterwards.
    void backWhileLoading()
    {
        Harness harness;
        StubReply reply = StubReply::json(200, R"({"test":{"id":31,"questions":[{"id":501,"options":["a"]}]}})");
        reply.held = true;
        service->on("GET", u"/student/tests/31"_s, reply);
        harness.stack.push(new StudentTestStartScreen(threeQuestions()));
        harness.click(harness.named<BusyButton>(u"startTest"_s));
        // The page is left while its reply is still held. The request arrives at the service all
        // the same, which is why it is waited for and released afterwards.
        QVERIFY(harness.stack.maybePop());
        QTRY_COMPARE(service->heldCount("GET", u"/student/tests/31"_s), 1);
        QCOMPARE(service->release("GET", u"/student/tests/31"_s), 1);
        // The depth is already 1 at this point, so polling for it would prove nothing. Settling
        // first gives the late reply its chance to open a page wrongly.
        QVERIFY(settle());
        QCOMPARE(harness.stack.depth(), 1);
        QCOMPARE(harness.stack.top(), harness.frame);
    }

    // The chip turns red at 60 seconds and not at 61. Six minutes less 55 ticks is 305 seconds, or
    // 05:05, which checks the padding of both parts; a hundred minutes stays in minutes and is not
    // turned into hours.
    void countdown_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("red");
        QTest::newRow("start of two minutes") << 2 << 0 << u"02:00"_s << false;
        QTest::newRow("one tick") << 2 << 1 << u"01:59"_s << false;
        QTest::newRow("61 left") << 2 << 59 << u"01:01"_s << false;
        QTest::newRow("60 left") << 2 << 60 << u"01:00"_s << true;
        QTest::newRow("five and five") << 6 << 55 << u"05:05"_s << false;
        QTest::newRow("a hundred minutes") << 100 << 0 << u"100:00"_s << false;
        QTest::newRow("one minute is red at once") << 1 << 0 << u"01:00"_s << true;
        QTest::newRow("zero") << 2 << 120 << u"00:00"_s << true;
    }
    void countdown()
    {
        QFETCH(int, minutes);
        QFETCH(int, ticks);
        QFETCH(QString, label);
        QFETCH(bool, red);
        Harness harness;
        harness.take(threeQuestions(minutes));
        QVERIFY(harness.ticker && harness.ticker->isActive());
        // Zero ticks are allowed and leave the chip as the page first drew it.
        harness.ticker->fire(ticks);
        QCOMPARE(harness.chip()->text(), label);
        QCOMPARE(harness.chip()->color() == QColor(0xE11D48), red);
        // This holds for the "zero" row too: after 120 ticks of two minutes the chip reads 00:00
        // but nothing has been sent, since submission belongs to the tick after.
        QVERIFY(service->requests().isEmpty());
    }

    // Red says "a minute left" only to the eye: the reader is alerted once,
    // with the time, when the timer turns red, and not at every tick after.
    void timerAlertsAtTheLastMinute_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QStringList>("alerts");
        QTest::newRow("61 left") << 2 << 59 << QStringList();
        QTest::newRow("60 left") << 2 << 60 << QStringList({u"Time left 01:00"_s});
        QTest::newRow("later ticks") << 2 << 90 << QStringList({u"Time left 01:00"_s});
        // A one-minute test is red as soon as it opens, so its alert comes before any tick and
        // names 01:00 even though five ticks follow.
        QTest::newRow("red from the start") << 1 << 5 << QStringList({u"Time left 01:00"_s});
    }
    void timerAlertsAtTheLastMinute()
    {
        QFETCH(int, minutes);
        QFETCH(int, ticks);
        QFETCH(QStringList, alerts);
        // Created before the harness, because a one-minute test raises its alert while the page is
        // opening.
        const Accessibility::EventLog log;
        Harness harness;
        harness.take(threeQuestions(minutes));
        QVERIFY(harness.ticker && harness.ticker->isActive());
        harness.ticker->fire(ticks);
        QStringList heard;
        // Each entry keeps the name as it was when the event was sent. After 90 of 120 ticks the
        // chip itself reads 00:30, but the single alert still says 01:00.
        for (const Accessibility::EventLog::Entry &entry : log.about(harness.chip(), QAccessible::Alert))
            heard << entry.name;
        QCOMPARE(heard, alerts);
        QCOMPARE(Accessibility::read(harness.chip()).name, u"Time left "_s + harness.chip()->text());
    }

    // At zero the next tick sends the answers as they stand, in question order.
    void submitsAtZeroWithTheExactBody()
    {
        Harness harness;
        service->onJson("POST", u"/student/tests/31/submit"_s, 200, submitted);
        harness.take(threeQuestions(1));
        // Question 2 is answered before question 1 and question 3 not at all. The body must list
        // them in the test's order all the same, with null for the one left open.
        harness.next();
        harness.choose(2);
        harness.choose(0); // changed: only the last choice is sent
        harness.click(harness.named(u"previousQuestion"_s));
        harness.choose(1);
        // Sixty ticks use up the minute and show 00:00. Settling and then finding no request shows
        // that reaching zero does not submit by itself; the 61st tick does, and stops the ticker.
        harness.ticker->fire(60);
        QCOMPARE(harness.chip()->text(), u"00:00"_s);
        QVERIFY(settle());
        QVERIFY(service->requests().isEmpty());
        harness.ticker->fire();
        QVERIFY(!harness.ticker->isActive());
        QTRY_VERIFY(harness.top<StudentTestSubmittedScreen>());
        QCOMPARE(service->count("POST", u"/student/tests/31/submit"_s), 1);
        // The bytes are compared whole, so key order, the null and the absence of extra fields all
        // count. The time taken is 60, not 61: the tick that submits adds no second.
        QCOMPARE(toBytes(*service->last().json()),
                 QByteArray(R"({"answers":[{"question_id":501,"selected_index":1},{"question_id":502,"selected_index":0},)"
                            R"({"question_id":503,"selected_index":null}],"time_taken_seconds":60})"));
        QCOMPARE(harness.text(u"submittedCount"_s), u"2 of 3 questions attempted"_s);
        QCOMPARE(harness.stack.depth(), 2);
    }

    void zeroMinutesSubmitsAtTheFirstTick()
    {
        Harness harness;
        service->onJson("POST", u"/student/tests/31/submit"_s, 200, submitted);
        // With no time at all the chip starts at 00:00, so the first tick is already the one that
        // submits, with 0 seconds taken and each answer null.
        harness.take(threeQuestions(0));
        QCOMPARE(harness.chip()->text(), u"00:00"_s);
        harness.ticker->fire();
        QTRY_VERIFY(harness.top<StudentTestSubmittedScreen>());
        const boost::json::object body = *service->last().json();
        QCOMPARE(body.at("time_taken_seconds").as_int64(), 0);
        for (const auto &answer : body.at("answers").as_array())
            QVERIFY(answer.as_object().at("selected_index").is_null());
    }

    // A double press, and a press just as the time runs out, send one request.
    void oneSubmissionOnly()
    {
        Harness harness;
        StubReply reply = StubReply::json(200, submitted);
        reply.held = true;
        service->on("POST", u"/student/tests/31/submit"_s, reply);
        // With a single question the first is also the last: there is nothing to go back to, and
        // the main button submits from the start.
        harness.take(testOf(1, {question(u"501"_s, u"Only question"_s)}));
        QVERIFY(!harness.named(u"previousQuestion"_s)->isEnabled());
        auto *submit = harness.named<BusyButton>(u"nextQuestion"_s);
        QCOMPARE(submit->text(), u"Submit Test"_s);
        // The clock stands at zero when the button is pressed, so the next tick would be the one
        // to submit automatically. The two ticks fired while the reply is held must not add a
        // second request.
        harness.ticker->fire(60);
        harness.click(submit);
        QVERIFY(submit->isBusy());
        harness.click(submit);
        harness.ticker->fire(2);
        QTRY_COMPARE(service->heldCount("POST", u"/student/tests/31/submit"_s), 1);
        QCOMPARE(service->release("POST", u"/student/tests/31/submit"_s), 1);
        QTRY_VERIFY(harness.top<StudentTestSubmittedScreen>());
        // Leaves time for a stray second request to arrive before the total is counted.
        QVERIFY(settle());
        QCOMPARE(service->count("POST", u"/student/tests/31/submit"_s), 1);
        QCOMPARE(service->last().json()->at("time_taken_seconds").as_int64(), 60);
    }

    // A failed submission keeps the page, stops the clock for good and sends
    // the same time taken again.
    void failedSubmissionStopsTheClock()
    {
        Harness harness;
        service->onJson("POST", u"/student/tests/31/submit"_s, 500, R"({"message":"Server busy"})");
        StudentTestTakeScreen *page = harness.take(threeQuestions(2));
        // 95 of 120 seconds are used, leaving 00:25. Both submissions must report 95, although the
        // second is sent later.
        harness.ticker->fire(95);
        // Two steps lead to the third question, where the button becomes the one that submits.
        harness.next();
        harness.next();
        auto *submit = harness.named<BusyButton>(u"nextQuestion"_s);
        harness.click(submit);
        QTRY_COMPARE(harness.message(), u"Could not submit test: Server busy"_s);
        QTRY_VERIFY(submit->isEnabled());
        QVERIFY(!page->isSubmitting());
        // The clock does not resume after the failure, so the student is not charged for time
        // spent on a failed request and no automatic submission follows.
        QVERIFY(!harness.ticker->isActive());
        QCOMPARE(harness.chip()->text(), u"00:25"_s);
        // Answers can still be changed after a failure, and the second request must carry the new
        // choice for question 3.
        harness.choose(3);
        // Setting the same route again replaces the failing reply, so only the second attempt
        // succeeds. The count of 2 below includes the failed one.
        service->onJson("POST", u"/student/tests/31/submit"_s, 200, submitted);
        harness.click(submit);
        QTRY_VERIFY(harness.top<StudentTestSubmittedScreen>());
        QCOMPARE(service->count("POST", u"/student/tests/31/submit"_s), 2);
        const boost::json::object body = *service->last().json();
        QCOMPARE(body.at("time_taken_seconds").as_int64(), 95);
        QCOMPARE(body.at("answers").as_array().at(2).as_object().at("selected_index").as_int64(), 3);
    }

    void failedAutomaticSubmission()
    {
        Harness harness;
        service->onJson("POST", u"/student/tests/31/submit"_s, 422, R"({"message":"Too late"})");
        harness.take(threeQuestions(1));
        // Sixty ticks empty the clock and one more submits, all in a single call.
        harness.ticker->fire(61);
        QTRY_COMPARE(harness.message(), u"Could not submit test: Too late"_s);
        QCOMPARE(harness.chip()->text(), u"00:00"_s);
        QCOMPARE(harness.chip()->color(), QColor(0xE11D48));
        // Further ticks must not send the test again by themselves; after an automatic submission
        // fails, only the student's own press may repeat it.
        harness.ticker->fire(3);
        QVERIFY(settle());
        QCOMPARE(service->count("POST", u"/student/tests/31/submit"_s), 1);
        // The student is still on question 1, so it takes two steps to reach the button that
        // submits. The time taken stays at the full 60 seconds.
        harness.next();
        harness.next();
        harness.click(harness.named(u"nextQuestion"_s));
        QTRY_COMPARE(service->count("POST", u"/student/tests/31/submit"_s), 2);
        QCOMPARE(service->last().json()->at("time_taken_seconds").as_int64(), 60);
    }

    void questionsAndNavigation()
    {
        Harness harness;
        harness.take(threeQuestions(5));
        QCOMPARE(harness.title(), u"Question 1 / 3"_s);
        QCOMPARE(harness.text(u"questionText"_s), u"SI unit of force?"_s);
        QCOMPARE(harness.text(u"questionMarks"_s), u"4 marks"_s);
        QStringList names;
        for (QAbstractButton *tile : harness.options())
            names << tile->accessibleName();
        QCOMPARE(names, QStringList({u"A. Newton"_s, u"B. Joule"_s, u"C. Watt"_s, u"D. Pascal"_s}));
        auto *previous = harness.named(u"previousQuestion"_s);
        // Both buttons are looked up once and used across questions, so the page has to keep them
        // and change only their text and state.
        auto *main = harness.named(u"nextQuestion"_s);
        QVERIFY(!previous->isEnabled());
        QCOMPARE(main->text(), u"Next"_s);
        harness.choose(1);
        QCOMPARE(harness.options().at(1)->accessibleDescription(), u"Chosen"_s);
        harness.next();
        harness.next();
        QCOMPARE(harness.title(), u"Question 3 / 3"_s);
        QCOMPARE(harness.text(u"questionMarks"_s), u"2 marks"_s);
        QCOMPARE(main->text(), u"Submit Test"_s);
        QVERIFY(previous->isEnabled());
        // Two steps back from question 3 reach question 1, where the choice made before leaving
        // must still be marked.
        harness.click(previous);
        harness.click(previous);
        QVERIFY(harness.options().at(1)->accessibleDescription() == u"Chosen"_s);
        // Progress counts the question being shown, not those answered or visited: question 1 of 3
        // gives a third even after the last one was seen.
        QCOMPARE(harness.named<TestsViews::LinearBar>(u"questionProgress"_s)->fraction(), 1.0 / 3);
    }

    void backIsRefused()
    {
        Harness harness;
        harness.take(threeQuestions(5));
        // Leaving is tried in two ways, by a request to the stack and by the platform's Back key.
        // Neither may remove the page, as that would drop the running test and its answers.
        QVERIFY(!harness.stack.maybePop());
        QTest::keyClick(&harness.stack, Qt::Key_Back);
        QCOMPARE(harness.stack.depth(), 2);
        QVERIFY(harness.top<StudentTestTakeScreen>());
    }

    // A reply without the counts still leaves the page, with what was sent.
    void replyWithoutCounts()
    {
        Harness harness;
        // The attempted count is a word instead of a number and the total is missing. The
        // submission did succeed, so the page falls back on its own figures: one choice made,
        // three questions.
        service->onJson("POST", u"/student/tests/31/submit"_s, 200, R"({"attempt":{"attempted_questions":"two"}})");
        harness.take(threeQuestions(1));
        harness.choose(0);
        harness.next();
        harness.next();
        harness.click(harness.named(u"nextQuestion"_s));
        QTRY_VERIFY(harness.top<StudentTestSubmittedScreen>());
        QCOMPARE(harness.text(u"submittedCount"_s), u"1 of 3 questions attempted"_s);
    }

    // Tests the page cannot run say so with a way back, before any time counts.
    void unusableTests_data()
    {
        // A single bad id is enough: the second row has one good question beside one whose id is a
        // string, and the whole test is turned away rather than run with the rest.
        QTest::addColumn<QList<QByteArray>>("questions");
        QTest::newRow("no questions") << QList<QByteArray>();
        QTest::newRow("an id that is no whole number")
            << QList<QByteArray>({question(u"501"_s, u"Fine"_s), question(u"\"q-7\""_s, u"Odd id"_s)});
    }
    void unusableTests()
    {
        QFETCH(QList<QByteArray>, questions);
        Harness harness;
        StudentTestTakeScreen *page = harness.take(testOf(5, questions));
        QVERIFY(!page->isUsable());
        // No ticker is created at all, so time cannot run out behind the notice and submit a test
        // that was never shown.
        QVERIFY(!harness.ticker);
        QVERIFY(!harness.named(u"nextQuestion"_s));
        QVERIFY(harness.named<QWidget>(u"unusableTest"_s));
        harness.click(harness.named(u"backToTests"_s));
        QTRY_COMPARE(harness.stack.depth(), 1);
        // Neither opening such a test nor leaving it may contact the service.
        QVERIFY(service->requests().isEmpty());
    }
};

QTEST_MAIN(TestUiStudentTestTaking)
#include "test_ui_student_test_taking.moc"
