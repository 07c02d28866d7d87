// The teacher facade's test, question and result operations against the fake
// service over real HTTP.

#include "services/teacher_api.h"
#include "teacher_api_test_support.h"
#include "test_support.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace TeacherTests;

namespace {

// Flattens the payload to one line so that a single comparison covers eight values. With no
// courses the last part is empty and the line ends in a bar, as in "1|1|0|0|0|0|0|".
QString testsLine(const TeacherTestsPayload &p)
{
    QStringList ids;
    for (const CourseFilterOption &course : p.courses)
        ids << course.id + u':' + course.title;
    return QStringList{QString::number(p.tests.size()),       QString::number(p.allCount),
                       QString::number(p.publishedCount),     QString::number(p.runningCount),
                       QString::number(p.draftCount),         QString::number(p.completedCount),
                       QString::number(p.totalAttemptsCount), ids.join(u',')}
        .join(u'|');
}

// The switch has no default, so compilers that check enum switches can warn when a status is
// added. A value outside the four falls through to an empty string.
QString statusName(TestStatus status)
{
    switch (status) {
    case TestStatus::draft:
        return u"draft"_s;
    case TestStatus::upcoming:
        return u"upcoming"_s;
    case TestStatus::running:
        return u"running"_s;
    case TestStatus::completed:
        return u"completed"_s;
    }
    return {};
}

QString testLine(const TestModel &test)
{
    return test.id + u'|' + test.title + u'|' + statusName(test.status);
}

// Pairs each identifier with its correct index, so two questions read as "1:2,2:-1". An empty list
// gives an empty string.
QString questionsLine(const QList<TestQuestionModel> &questions)
{
    QStringList out;
    for (const TestQuestionModel &q : questions)
        out << q.id + u':' + QString::number(q.correctIndex);
    return out.join(u',');
}

// A missing test title shows as "-", which keeps the number of parts fixed. Scores keep their
// fraction only when they have one: 12/12, but 3.5/12.
QString summaryLine(const TeacherAttemptSummary &a)
{
    return QStringList{a.id, a.studentName, opt(a.testTitle), num(a.scoreObtained) + u'/' + num(a.totalMarks),
                       a.isPassed ? u"pass"_s : u"fail"_s, a.isApproved ? u"released"_s : u"held"_s}
        .join(u':');
}

QString summariesLine(const QList<TeacherAttemptSummary> &attempts)
{
    QStringList out;
    for (const TeacherAttemptSummary &a : attempts)
        out << summaryLine(a);
    return out.join(u',');
}

// Adapts calls without a result to the table's text column. The action is captured by value
// because the row runs long after this function has returned, and the word is produced only if the
// action didn't throw.
Operation done(std::function<void()> action)
{
    return [action] {
        action();
        return u"done"_s;
    };
}

// What the test form sends, in its order.
Json::Object testBody()
{
    // Key order and number types both count, because rows compare against the serialized text.
    // Marks are written as reals and the duration as an integer; changing either can change the
    // text. The values must stay in step with testDraft() below.
    return Json::Object{{"title", "Algebra"},
                        {"course_id", 12},
                        {"subject", "Mathematics"},
                        {"chapter", "Quadratics"},
                        {"test_type", "mcq"},
                        {"total_marks", 20.0},
                        {"passing_marks", 8.0},
                        {"duration_minutes", 30},
                        {"has_negative_marking", true},
                        {"negative_marking_per_question", 0.25},
                        {"status", "draft"},
                        {"one_attempt_only", true},
                        {"show_result_immediately", false},
                        {"instructions", "Read every question twice."}};
}

// What the question dialog sends with the third option correct.
Json::Object questionBody()
{
    // The third option has index 2 and is sent as the letter C. The type and the empty explanation
    // are sent although questionDraft() sets neither, so the facade has to supply them.
    return Json::Object{{"question_text", "2 + 2 ="}, {"question_type", "mcq"}, {"option_a", "3"},
                        {"option_b", "5"},           {"option_c", "4"},         {"option_d", "22"},
                        {"correct_answer", "C"},     {"marks", 4.0},            {"explanation", ""}};
}

// The body in its order with one key left out or one value changed.
Json::Object without(const Json::Object &body, std::string_view key)
{
    // Builds a new object entry by entry, which keeps the remaining keys in order. A key that
    // isn't present leaves a plain copy.
    Json::Object out;
    for (const auto &entry : body)
        if (entry.key() != key)
            out[entry.key()] = entry.value();
    return out;
}

// The body is taken by value, so the caller's object is untouched. Rows use it with a key that
// already exists, which replaces the value and leaves its position alone.
Json::Object with(Json::Object body, std::string_view key, Json::Value value)
{
    body[key] = std::move(value);
    return body;
}

// The same test as the form hands it over.
TestDraft testDraft()
{
    // Each value here has its counterpart in testBody(), so a change to one side must be made on
    // the other. Rows that need a smaller request reset optional fields on the result.
    TestDraft test;
    test.title = u"Algebra"_s;
    test.courseId = 12;
    test.subject = u"Mathematics"_s;
    test.chapter = u"Quadratics"_s;
    test.testType = u"mcq"_s;
    test.totalMarks = 20;
    test.passingMarks = 8;
    test.durationMinutes = 30;
    test.hasNegativeMarking = true;
    test.negativeMarkingPerQuestion = 0.25;
    test.status = u"draft"_s;
    test.oneAttemptOnly = true;
    test.showResultImmediately = false;
    test.instructions = u"Read every question twice."_s;
    return test;
}

// The index isn't checked here, which lets the refusal test pass -1 and 4. The explanation is left
// unset to show what is sent in that case.
TestQuestionDraft questionDraft(int correctIndex = 2)
{
    TestQuestionDraft question;
    question.questionText = u"2 + 2 ="_s;
    question.options = {u"3"_s, u"5"_s, u"4"_s, u"22"_s};
    question.correctIndex = correctIndex;
    question.marks = 4;
    return question;
}

// Holds just the fields that testLine() prints. The identifier is a JSON number and is expected
// back as the text 601.
const QByteArray testReply = R"({"test":{"id":601,"title":"Algebra","status":"draft"}})";
// The score equals the total and both flags are true, so the summary line must read pass and
// released; a flag that was dropped would show as fail or held.
const QByteArray attemptReply =
    R"({"attempt":{"id":7001,"student_name":"Aarav","test_title":"Kinematics","score_obtained":12,"total_marks":12,
        "is_passed":true,"is_approved":true}})";

} // namespace

// The base class receives the session token, and requests() checks that the same token goes out in
// the authorization header. Tests set up replies on the service first, then call the facade and
// look at what arrived.
class TestTeacherApiTests : public FakeServiceCase
{
    Q_OBJECT

public:
    TestTeacherApiTests()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    // A row gives, in order, the operation, the method, path, query and body expected on the wire,
    // the reply to send, and the line that the parsed result must produce. The order has to match
    // addRequestColumns().
    void requests_data()
    {
        addRequestColumns();
        // A default QByteArray stands for no body, either expected in the request or sent in the
        // reply. It is kept apart from emptyObject, since GET and DELETE send nothing while a POST
        // without content sends {}.
        const QByteArray none;
        const QByteArray emptyObject = "{}";

        // The arguments are captured by copy. The returned operation runs after this lambda's
        // parameters have ended, so references would dangle.
        const auto tests = [](QString course, QString search, QString tab) {
            return Operation([=] { return testsLine(await(TeacherApi::testsPayload(course, search, tab))); });
        };
        // One test and a count of 1 are enough here, because these rows are about the query
        // string. The missing counters read as 0, which gives "1|1|0|0|0|0|0|".
        const QByteArray listReply = R"({"tests":[{"id":1}],"stats":{"all_count":1}})";
        // The word all for course and tab and an empty search mean no filter, so the query must be
        // empty and not carry tab=all.
        QTest::newRow("tests without filters") << tests(u"all"_s, u""_s, u"all"_s) << QByteArray("GET")
                                               << u"/teacher/tests"_s << QString() << none << listReply
                                               << u"1|1|0|0|0|0|0|"_s;
        // The query puts search first, then tab, then course_id, although the call takes the
        // course first.
        QTest::newRow("tests with every filter, in order")
            << tests(u"12"_s, u"algebra"_s, u"draft"_s) << QByteArray("GET") << u"/teacher/tests"_s
            << u"search=algebra&tab=draft&course_id=12"_s << none << listReply << u"1|1|0|0|0|0|0|"_s;
        // Spaces at both ends are removed and the inner one becomes a plus sign. Empty course and
        // tab strings are left out, just as all is.
        QTest::newRow("tests: trimmed search, form-encoded")
            << tests(u""_s, u"  linear algebra  "_s, u""_s) << QByteArray("GET") << u"/teacher/tests"_s
            << u"search=linear+algebra"_s << none << listReply << u"1|1|0|0|0|0|0|"_s;

        // The reply's test is parsed and returned, so this row checks the request body and the
        // reading of the record together.
        QTest::newRow("create test")
            << Operation([] { return testLine(await(TeacherApi::createTest(testDraft()))); }) << QByteArray("POST")
            << u"/teacher/tests"_s << QString() << Json::serialize(testBody()) << testReply << u"601|Algebra|draft"_s;
        QTest::newRow("update test is a PUT with the same body")
            << Operation([] { return testLine(await(TeacherApi::updateTest(u"601"_s, testDraft()))); })
            << QByteArray("PUT") << u"/teacher/tests/601"_s << QString() << Json::serialize(testBody()) << testReply
            << u"601|Algebra|draft"_s;
        // Resetting the course must remove the key from the body altogether. Sending null would be
        // a different request, and comparing with without() tells the two apart.
        QTest::newRow("a test linked to no course sends no course_id")
            << Operation([] {
                   TestDraft test = testDraft();
                   test.courseId.reset();
                   return testLine(await(TeacherApi::createTest(test)));
               })
            << QByteArray("POST") << u"/teacher/tests"_s << QString() << Json::serialize(without(testBody(), "course_id"))
            << testReply << u"601|Algebra|draft"_s;
        // Three optional fields are cleared, so three keys drop out of the 14 and the other 11
        // keep their order.
        QTest::newRow("an update without the type, result rule or instructions leaves them out")
            << Operation([] {
                   TestDraft test = testDraft();
                   test.testType.reset();
                   test.showResultImmediately.reset();
                   test.instructions.reset();
                   return testLine(await(TeacherApi::updateTest(u"601"_s, test)));
               })
            << QByteArray("PUT") << u"/teacher/tests/601"_s << QString()
            << Json::serialize(without(without(without(testBody(), "test_type"), "show_result_immediately"), "instructions"))
            << testReply << u"601|Algebra|draft"_s;
        // The reply is empty too, so the facade must accept a success without any JSON to parse.
        QTest::newRow("delete test") << done([] { await(TeacherApi::deleteTest(u"601"_s)); }) << QByteArray("DELETE")
                                     << u"/teacher/tests/601"_s << QString() << none << none << u"done"_s;
        // The status comes from the reply and isn't worked out locally: the service answers
        // running and that is what the line shows.
        QTest::newRow("toggle publish posts {}")
            << Operation([] { return testLine(await(TeacherApi::togglePublish(u"601"_s)).value()); }) << QByteArray("POST")
            << u"/teacher/tests/601/toggle-publish"_s << QString() << emptyObject
            << QByteArray(R"({"test":{"id":601,"title":"Algebra","status":"running"}})") << u"601|Algebra|running"_s;

        // The second question has no options and no correct_index. It must still be read, with -1
        // for no correct option known; 0 would wrongly point at the first option.
        QTest::newRow("questions")
            << Operation([] { return questionsLine(await(TeacherApi::testQuestions(u"601"_s))); }) << QByteArray("GET")
            << u"/teacher/tests/601/questions"_s << QString() << none
            << QByteArray(R"({"test":{"id":601,"questions":[{"id":1,"options":["3","5","4"],"correct_index":2},{"id":2}]}})")
            << u"1:2,2:-1"_s;
        // A test without a questions key gives an empty list, not a failure.
        QTest::newRow("questions of a test without any")
            << Operation([] { return questionsLine(await(TeacherApi::testQuestions(u"601"_s))); }) << QByteArray("GET")
            << u"/teacher/tests/601/questions"_s << QString() << none << QByteArray(R"({"test":{"id":601}})")
            << QString();
        QTest::newRow("add question")
            << done([] { await(TeacherApi::addQuestion(u"601"_s, questionDraft())); }) << QByteArray("POST")
            << u"/teacher/tests/601/questions"_s << QString() << Json::serialize(questionBody()) << none << u"done"_s;
        // The path carries the test's identifier first and the question's second; 601 and 9
        // differ, so swapped arguments would show.
        QTest::newRow("update question is a PUT")
            << done([] { await(TeacherApi::updateQuestion(u"601"_s, u"9"_s, questionDraft())); }) << QByteArray("PUT")
            << u"/teacher/tests/601/questions/9"_s << QString() << Json::serialize(questionBody()) << none
            << u"done"_s;
        // Tests the low end of the index to letter conversion, where 0 must become A.
        QTest::newRow("the first option correct is A")
            << done([] { await(TeacherApi::addQuestion(u"601"_s, questionDraft(0))); }) << QByteArray("POST")
            << u"/teacher/tests/601/questions"_s << QString()
            << Json::serialize(with(questionBody(), "correct_answer", "A")) << none << u"done"_s;
        // Tests the high end, where 3 must become D. An offset of one would show up here or in the
        // row for A.
        QTest::newRow("the last option correct is D")
            << done([] { await(TeacherApi::addQuestion(u"601"_s, questionDraft(3))); }) << QByteArray("POST")
            << u"/teacher/tests/601/questions"_s << QString()
            << Json::serialize(with(questionBody(), "correct_answer", "D")) << none << u"done"_s;
        QTest::newRow("delete question")
            << done([] { await(TeacherApi::deleteQuestion(u"601"_s, u"9"_s)); }) << QByteArray("DELETE")
            << u"/teacher/tests/601/questions/9"_s << QString() << none << none << u"done"_s;

        // Each record leaves out a different flag to show that a missing one reads as false: the
        // first has no is_approved and is held, the second has no is_passed and counts as fail.
        // The first also lacks a title, which prints as "-".
        const QByteArray resultsReply =
            R"({"results":[{"id":7001,"student_name":"Aarav","score_obtained":12,"total_marks":12,"is_passed":true},
                {"id":7002,"student_name":"Rohan","test_title":"Kinematics","score_obtained":3.5,"total_marks":12,
                 "is_approved":true}]})";
        const QString resultsLine = u"7001:Aarav:-:12/12:pass:held,7002:Rohan:Kinematics:3.5/12:fail:released"_s;
        QTest::newRow("results of a test")
            << Operation([] { return summariesLine(await(TeacherApi::testResults(u"601"_s))); }) << QByteArray("GET")
            << u"/teacher/tests/601/results"_s << QString() << none << resultsReply << resultsLine;
        // The returned number is the approved_count from the reply, here 3.
        QTest::newRow("release all has no body but the client's {}")
            << Operation([] { return QString::number(await(TeacherApi::bulkApprove(u"601"_s))); })
            << QByteArray("POST") << u"/teacher/tests/601/bulk-approve"_s << QString() << emptyObject
            << QByteArray(R"({"approved_count":3})") << u"3"_s;
        // Uses the default argument, which must add no status to the query.
        QTest::newRow("all results")
            << Operation([] { return summariesLine(await(TeacherApi::allResults())); }) << QByteArray("GET")
            << u"/teacher/results"_s << QString() << none << resultsReply << resultsLine;
        QTest::newRow("passed results")
            << Operation([] { return summariesLine(await(TeacherApi::allResults(u"pass"_s))); }) << QByteArray("GET")
            << u"/teacher/results"_s << u"status=pass"_s << none << QByteArray(R"({"results":[]})") << QString();
        // The ampersand, equals sign and space must be escaped as %26, %3D and %20, so the whole
        // text stays the value of status. Here the space becomes %20, unlike the plus sign in the
        // test search. A reply of {} also shows that missing results read as an empty list.
        QTest::newRow("a status cannot add query pairs")
            << Operation([] { return summariesLine(await(TeacherApi::allResults(u"fail&tab=x y"_s))); })
            << QByteArray("GET") << u"/teacher/results"_s << u"status=fail%26tab%3Dx%20y"_s << none
            << QByteArray("{}") << QString();

        // The answer has a null selected_index and must still be counted, so the last part of the
        // line is 1. The rest of the line checks the summary and the extra fields that only the
        // detail carries.
        QTest::newRow("attempt detail")
            << Operation([] {
                   const TeacherAttemptDetail d = await(TeacherApi::attemptDetail(u"7001"_s));
                   return summaryLine(d.summary) + u'|' + QString::number(d.timeTakenSeconds) + u'|'
                       + QString::number(d.correctAnswers) + u'|' + QString::number(d.wrongAnswers) + u'|'
                       + opt(d.teacherFeedback) + u'|' + QString::number(d.answers.size());
               })
            << QByteArray("GET") << u"/teacher/attempts/7001"_s << QString() << none
            << QByteArray(R"({"attempt":{"id":7001,"student_name":"Aarav","score_obtained":8,"total_marks":12,
                "is_passed":true,"time_taken_seconds":1140,"correct_answers":2,"wrong_answers":1,
                "teacher_feedback":"Good","answers":[{"question_text":"Q","selected_index":null,"correct_index":1}]}})")
            << u"7001:Aarav:-:8/12:pass:held|1140|2|1|Good|1"_s;

        // The feedback is optional so that no feedback and empty feedback can be told apart; the
        // next three rows depend on that difference.
        const auto toggle = [](std::optional<QString> feedback) {
            return Operation([=] { return summaryLine(await(TeacherApi::toggleApproval(u"7001"_s, feedback)).value()); });
        };
        const QString toggled = u"7001:Aarav:Kinematics:12/12:pass:released"_s;
        // With no feedback the key is missing and the body is just {}.
        QTest::newRow("toggle approval without feedback posts {}")
            << toggle(std::nullopt) << QByteArray("POST") << u"/teacher/attempts/7001/toggle-approval"_s << QString()
            << emptyObject << attemptReply << toggled;
        // An empty text is sent as a value, not dropped.
        QTest::newRow("toggle approval with empty feedback")
            << toggle(u""_s) << QByteArray("POST") << u"/teacher/attempts/7001/toggle-approval"_s << QString()
            << QByteArray(R"({"teacher_feedback":""})") << attemptReply << toggled;
        // Quotes inside the text must arrive escaped, or the body would no longer be valid JSON.
        QTest::newRow("toggle approval with feedback")
            << toggle(u"Well done \"Aarav\""_s) << QByteArray("POST") << u"/teacher/attempts/7001/toggle-approval"_s
            << QString() << QByteArray("{\"teacher_feedback\":\"Well done \\\"Aarav\\\"\"}") << attemptReply << toggled;
    }

    // One runner serves the whole table. The header text must match the token given in the
    // constructor.
    void requests()
    {
        checkRequestRow(*service, "Bearer teacher-token");
    }

    // These rows vary only the reply. The expected column holds either the line from testsLine()
    // or the word fail when the reply has to be rejected.
    void testsReading_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");

        // tests|all|published|running|draft|completed|attempts|courses
        QTest::newRow("all counted when stats is absent, the rest 0")
            << QByteArray(R"({"tests":[{"id":1},{"id":2},{"id":3},{"id":4},{"id":5,"status":"draft"}]})")
            << u"5|5|0|0|0|0|0|"_s;
        // Fractions are cut off and not rounded, so 3.9 reads as 3 and 0.2 as 0. A given all_count
        // wins over the list's length: it is 2 although one test is present.
        QTest::newRow("given counts drop fractions")
            << QByteArray(R"({"tests":[{"id":1}],"stats":{"all_count":2,"published_count":3.9,"running_count":1,
                "draft_count":0.2,"completed_count":4,"total_attempts_count":17.0}})")
            << u"1|2|3|1|0|4|17|"_s;
        // A numeric identifier becomes text, an unknown key is ignored, and a course without a
        // title is named Course.
        QTest::newRow("course items read as filter options")
            << QByteArray(R"({"courses":[{"id":301,"title":"Physics","extra":[1]},{"id":"x"}]})")
            << u"0|0|0|0|0|0|0|301:Physics,x:Course"_s;
        // Null is treated like a missing key, for the lists as well as for stats.
        QTest::newRow("null stats and lists") << QByteArray(R"({"tests":null,"stats":null,"courses":null})")
                                              << u"0|0|0|0|0|0|0|"_s;

        // From here on a value has the wrong type. That must reject the whole reply; skipping the
        // item or using a default would hide the mistake.
        QTest::newRow("course item that is text") << QByteArray(R"({"courses":["Physics"]})") << u"fail"_s;
        QTest::newRow("courses as an object") << QByteArray(R"({"courses":{"id":1}})") << u"fail"_s;
        QTest::newRow("stats as text") << QByteArray(R"({"stats":"5"})") << u"fail"_s;
        // Numbers in quotes aren't converted, even when the text would read as a valid number.
        QTest::newRow("count as text") << QByteArray(R"({"stats":{"draft_count":"1"}})") << u"fail"_s;
        QTest::newRow("test with a numeric title") << QByteArray(R"({"tests":[{"title":5}]})") << u"fail"_s;
    }

    // The answer is set up before the call, and readOrFail() turns a rejected reply into the word
    // fail, so good and bad replies share one comparison.
    void testsReading()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        service->onJson("GET", u"/teacher/tests"_s, 200, reply);
        QCOMPARE(readOrFail([] { return testsLine(await(TeacherApi::testsPayload(u"all"_s, {}, u"all"_s))); }),
                 expected);
    }

    // The reply's named objects are required, but for the toggles' records; the count must be a JSON integer.
    void replyShapes_data()
    {
        // The expected text is a kind of failure: record when the reply can't be read as required,
        // none when the call succeeds.
        QTest::addColumn<Action>("operation");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");

        const Action create = [] { await(TeacherApi::createTest(testDraft())); };
        const Action update = [] { await(TeacherApi::updateTest(u"601"_s, testDraft())); };
        const Action publish = [] { await(TeacherApi::togglePublish(u"601"_s)); };
        const Action questions = [] { await(TeacherApi::testQuestions(u"601"_s)); };
        const Action detail = [] { await(TeacherApi::attemptDetail(u"7001"_s)); };
        const Action toggle = [] { await(TeacherApi::toggleApproval(u"7001"_s)); };
        QTest::newRow("created test absent") << create << QByteArray("{}") << u"record"_s;
        QTest::newRow("updated test as text") << update << QByteArray(R"({"test":"ok"})") << u"record"_s;
        // The service's yes stands without the toggled record; a broken one still fails.
        const Action publishedNothing = [] { QVERIFY(!await(TeacherApi::togglePublish(u"601"_s))); };
        // QVERIFY inside the lambda leaves only the lambda, but Qt Test still records the failure.
        // So the row fails if a record is returned, even though failureKind() then reports none.
        QTest::newRow("toggled test absent") << publishedNothing << QByteArray(R"({"message":"Published"})") << u"none"_s;
        QTest::newRow("toggled test null") << publishedNothing << QByteArray(R"({"test":null})") << u"none"_s;
        QTest::newRow("toggled test as text") << publish << QByteArray(R"({"test":"ok"})") << u"record"_s;
        // A list of questions at the top level isn't accepted as a replacement for the test object
        // that should hold it.
        QTest::newRow("questions without test") << questions << QByteArray(R"({"questions":[]})") << u"record"_s;
        QTest::newRow("questions as an object") << questions << QByteArray(R"({"test":{"questions":{}}})")
                                                << u"record"_s;
        QTest::newRow("attempt absent") << detail << QByteArray("{}") << u"record"_s;
        // Seconds must be an integer, so 10.5 is refused. That is stricter than the counters in
        // the tests list, where a fraction is cut off.
        QTest::newRow("attempt with a real time taken")
            << detail << QByteArray(R"({"attempt":{"time_taken_seconds":10.5}})") << u"record"_s;
        const Action toggledNothing = [] { QVERIFY(!await(TeacherApi::toggleApproval(u"7001"_s))); };
        // Here the body is completely empty, not {}, and the toggle still counts as done.
        QTest::newRow("toggled attempt absent") << toggledNothing << QByteArray() << u"none"_s;
        QTest::newRow("toggled attempt as a list") << toggle << QByteArray(R"({"attempt":[]})") << u"record"_s;
        QTest::newRow("toggled attempt with a text score")
            << toggle << QByteArray(R"({"attempt":{"score_obtained":"8"}})") << u"record"_s;

        // The expected count is compared inside the action, because the runner sees only the kind
        // of failure and not the returned number.
        const auto approve = [](int expected) {
            return Action([expected] { QCOMPARE(await(TeacherApi::bulkApprove(u"601"_s)), expected); });
        };
        // A missing count reads as 0, and null does the same in the next row.
        QTest::newRow("released count absent") << approve(0) << QByteArray("{}") << u"none"_s;
        QTest::newRow("released count null") << approve(0) << QByteArray(R"({"approved_count":null})") << u"none"_s;
        // Even 2.0 is refused because it is written as a real. The call throws before the
        // comparison, so the 0 passed to approve() is never used in this row or the next.
        QTest::newRow("released count as a real") << approve(0) << QByteArray(R"({"approved_count":2.0})")
                                                  << u"record"_s;
        QTest::newRow("released count as text") << approve(0) << QByteArray(R"({"approved_count":"3"})")
                                                << u"record"_s;
    }

    void replyShapes()
    {
        QFETCH(Action, operation);
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        // Answers whatever method and path arrive, so one runner fits operations with different
        // routes.
        service->onAny(StubReply::json(200, reply));
        QCOMPARE(failureKind(operation), expected);
        // One recorded request shows that the failure came from reading the reply, not from a
        // refusal before sending, and that the call wasn't repeated.
        QCOMPARE(service->requests().size(), 1);
    }

    // Operations with two identifiers appear with one of them empty at a time where both positions
    // are tested, as for updating a question. A check on just the first argument would not pass.
    void emptyIdentifiersAreRefused_data()
    {
        QTest::addColumn<Action>("operation");
        QTest::newRow("update") << Action([] { await(TeacherApi::updateTest({}, testDraft())); });
        QTest::newRow("delete") << Action([] { await(TeacherApi::deleteTest({})); });
        QTest::newRow("toggle publish") << Action([] { await(TeacherApi::togglePublish({})); });
        QTest::newRow("questions") << Action([] { await(TeacherApi::testQuestions({})); });
        QTest::newRow("add question") << Action([] { await(TeacherApi::addQuestion({}, questionDraft())); });
        QTest::newRow("update question of no test")
            << Action([] { await(TeacherApi::updateQuestion({}, u"9"_s, questionDraft())); });
        QTest::newRow("update of no question")
            << Action([] { await(TeacherApi::updateQuestion(u"601"_s, {}, questionDraft())); });
        QTest::newRow("delete of no question") << Action([] { await(TeacherApi::deleteQuestion(u"601"_s, {})); });
        QTest::newRow("results") << Action([] { await(TeacherApi::testResults({})); });
        QTest::newRow("release all") << Action([] { await(TeacherApi::bulkApprove({})); });
        QTest::newRow("attempt") << Action([] { await(TeacherApi::attemptDetail({})); });
        QTest::newRow("toggle approval") << Action([] { await(TeacherApi::toggleApproval({}, u"x"_s)); });
    }

    void emptyIdentifiersAreRefused()
    {
        QFETCH(Action, operation);
        // A readable success is set up on purpose. If a request did go out, the update would
        // succeed and the comparison below would fail.
        service->onAny(StubReply::json(200, QByteArray(testReply)));
        QCOMPARE(failureKind(operation), u"record"_s);
        // The refusal has to come before anything is sent. An empty identifier would otherwise
        // shorten the path, so that tests/601 became the address of the list.
        QVERIFY(service->requests().isEmpty());
    }

    // These are the nearest values on each side of the valid range of 0 to 3.
    void correctOptionOutsideAToDIsRefused_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("below A") << -1;
        QTest::newRow("past D") << 4;
    }

    // Adding and updating are both tried, since each has to convert the index to a letter. The
    // check on requests comes last and covers the two calls together.
    void correctOptionOutsideAToDIsRefused()
    {
        QFETCH(int, index);
        service->onAny(StubReply::json(200, QByteArray("{}")));
        QCOMPARE(failureKind([index] { await(TeacherApi::addQuestion(u"601"_s, questionDraft(index))); }), u"record"_s);
        QCOMPARE(failureKind([index] { await(TeacherApi::updateQuestion(u"601"_s, u"9"_s, questionDraft(index))); }),
                 u"record"_s);
        QVERIFY(service->requests().isEmpty());
    }

    // The slashes in the identifier must be sent as %2F. Left as they are, the dots would be path
    // steps and the delete could reach a different address. The dots themselves need no escaping
    // once the slashes are encoded.
    void questionIdStaysOneSegment()
    {
        service->onAny(StubReply::json(200, QByteArray("{}")));
        await(TeacherApi::deleteQuestion(u"601"_s, u"9/../../1"_s));
        QCOMPARE(service->last().path, u"/teacher/tests/601/questions/9%2F..%2F..%2F1"_s);
    }

    // Covers two forms of error reply: a plain message with 404, and field errors with 422 where
    // no message is given and the field's first text is shown instead.
    void serviceErrorsPassThrough()
    {
        service->onJson("GET", u"/teacher/attempts/7001"_s, 404, R"({"message":"Attempt not found."})");
        QCOMPARE(failureKind([] { await(TeacherApi::attemptDetail(u"7001"_s)); }), u"api: Attempt not found."_s);
        service->onJson("PUT", u"/teacher/tests/601"_s, 422, R"({"errors":{"passing_marks":["Too high."]}})");
        QCOMPARE(failureKind([] { await(TeacherApi::updateTest(u"601"_s, testDraft())); }), u"api: Too high."_s);
    }
};

// Runs with a QCoreApplication and its event loop, which the network calls need, and without a
// display.
QTEST_GUILESS_MAIN(TestTeacherApiTests)
#include "test_teacher_api_tests.moc"
