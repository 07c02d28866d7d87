// The student facade against the fake service: each operation's request and
// what it reads back, the dashboard's blocks and fallbacks, required reply
// objects, identifier checks and the profile upload.

#include "services/student_api.h"
#include "test_support.h"
#include "utils/api_exception.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace TestSupport;

// Runs one operation and describes what it read back.
using Call = std::function<QCoro::Task<QString>()>;
// Test data columns store their values through Qt's meta-type system, which has to know the
// function type before addColumn and QFETCH can use it. Keeping a function in the row, not a task,
// also means that nothing is sent while the table is being built.
Q_DECLARE_METATYPE(Call)

namespace {

// The second question left unanswered.
QList<TestAnswer> sampleAnswers()
{
    // The selected index is optional. The second answer never sets it, and the "submit test" row
    // expects it to be sent as null and not left out.
    TestAnswer first;
    first.questionId = 1;
    first.selectedIndex = 2;
    TestAnswer second;
    second.questionId = 2;
    return {first, second};
}

} // namespace

// Each test sets the fake service's reply, runs a facade operation and compares what was read
// back, what was recorded as sent, or both. Two kinds of failure are kept apart: ApiException for
// an error status from the service, RecordError for a reply of the wrong shape or an argument
// refused before sending. Tables pair a _data slot with the slot of the same name, which runs once
// for each row.
class TestStudentApi : public FakeServiceCase
{
    Q_OBJECT

    StudentDashboardData dashboardOf(const QByteArray &reply)
    {
        // Set for this method and path, so the tests that use this helper also depend on the
        // dashboard being fetched from this address.
        service->onJson("GET", u"/student/dashboard"_s, 200, reply);
        return await(StudentApi::dashboard());
    }

private Q_SLOTS:
    void operations_data()
    {
        // The values in each row follow this column order: the call, then the expected method,
        // path and body, then the reply to give and the text the call should make of it.
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("readBack");

        // Three numbers in one text: 3 enrolled courses, 41 percent, and one listed course. The
        // course has nothing but an id, so its other members may be absent.
        QTest::newRow("dashboard")
            << Call([]() -> QCoro::Task<QString> {
                   const StudentDashboardData d = co_await StudentApi::dashboard();
                   co_return QStringLiteral("%1 %2 %3").arg(d.enrolledCourses).arg(d.overallProgressPercent).arg(d.courses.size());
               })
            << QByteArray("GET") << u"/student/dashboard"_s << QByteArray()
            << QByteArray(R"({"stats":{"enrolled_courses":3,"overall_progress_percent":41},"courses":[{"id":7}]})") << u"3 41 1"_s;
        // The id arrives as the JSON number 7 and is read as the text "7", the form used for ids
        // throughout the facade.
        QTest::newRow("my courses")
            << Call([]() -> QCoro::Task<QString> {
                   const QList<Course> courses = co_await StudentApi::myCourses();
                   co_return courses.first().id + u':' + courses.first().title;
               })
            << QByteArray("GET") << u"/student/courses"_s << QByteArray()
            << QByteArray(R"({"courses":[{"id":7,"title":"Class 12 Physics"}]})") << u"7:Class 12 Physics"_s;
        QTest::newRow("course detail")
            << Call([]() -> QCoro::Task<QString> { co_return (co_await StudentApi::courseDetail(u"7"_s)).title; })
            << QByteArray("GET") << u"/student/courses/7"_s << QByteArray()
            << QByteArray(R"({"course":{"id":7,"title":"Class 12 Physics"}})") << u"Class 12 Physics"_s;
        // A slash inside an id is encoded, which keeps the id a single path segment. Unencoded it
        // would address /student/courses/a/b, a different route.
        QTest::newRow("course detail one segment")
            << Call([]() -> QCoro::Task<QString> { co_return (co_await StudentApi::courseDetail(u"a/b"_s)).id; })
            << QByteArray("GET") << u"/student/courses/a%2Fb"_s << QByteArray()
            << QByteArray(R"({"course":{"id":"a/b"}})") << u"a/b"_s;
        // The id is passed as the text "17" but sent as the JSON number 17. The reply here has a
        // member of an unexpected kind, and the operation must still succeed because it reads
        // nothing from it.
        QTest::newRow("update progress")
            << Call([]() -> QCoro::Task<QString> { co_await StudentApi::updateProgress(u"17"_s); co_return QString(); })
            << QByteArray("POST") << u"/student/progress"_s << QByteArray(R"({"lesson_id":17,"is_completed":true})")
            << QByteArray(R"({"progress":"ignored"})") << QString();
        QTest::newRow("doubts")
            << Call([]() -> QCoro::Task<QString> {
                   const QList<Doubt> doubts = co_await StudentApi::doubts();
                   co_return doubts.first().id + u':' + doubts.first().subject;
               })
            << QByteArray("GET") << u"/student/doubts"_s << QByteArray()
            << QByteArray(R"({"doubts":[{"id":3,"subject":"Vectors"}]})") << u"3:Vectors"_s;
        // The course id turns from text into a number here too, while the question goes out
        // unchanged, with its blanks and signs.
        QTest::newRow("create doubt")
            << Call([]() -> QCoro::Task<QString> {
                   co_return (co_await StudentApi::createDoubt(u"12"_s, u"Vectors"_s, u"Why is i x j = k?"_s)).id;
               })
            << QByteArray("POST") << u"/student/doubts"_s
            << QByteArray(R"({"course_id":12,"subject":"Vectors","question":"Why is i x j = k?"})")
            << QByteArray(R"({"doubt":{"id":9,"subject":"Vectors"}})") << u"9"_s;
        // The reply carries the whole doubt with both messages, so the count read back is 2 and
        // not just the message that was sent.
        QTest::newRow("reply doubt")
            << Call([]() -> QCoro::Task<QString> {
                   co_return QString::number((co_await StudentApi::replyDoubt(u"9"_s, u"Thank you"_s)).value().replies.size());
               })
            << QByteArray("POST") << u"/student/doubts/9/reply"_s << QByteArray(R"({"message":"Thank you"})")
            << QByteArray(R"({"doubt":{"id":9,"replies":[{"message":"See page 12"},{"message":"Thank you"}]}})") << u"2"_s;
        // A value of -1 stands for "not given": the total is present, the course count is not. The
        // orders list holds an object and the number 3, and only the object is kept, so the size
        // is 1. Stray entries in this list are skipped and not treated as an error.
        QTest::newRow("subscriptions")
            << Call([]() -> QCoro::Task<QString> {
                   const StudentSubscriptions s = co_await StudentApi::subscriptions();
                   co_return QStringLiteral("%1 %2 %3 %4")
                       .arg(s.totalSpent.value_or(-1))
                       .arg(s.activeCoursesCount.value_or(-1))
                       .arg(s.orders.size())
                       .arg(s.orders.isEmpty() ? QString() : s.orders.first().orderNumber.value_or(QString()));
               })
            << QByteArray("GET") << u"/student/payments"_s << QByteArray()
            << QByteArray(R"({"stats":{"total_spent":1499},"orders":[{"order_number":"KB-1"},3]})") << u"1499 -1 1 KB-1"_s;
        // The invoice is taken from its own member and the unknown "x" beside it is ignored. The
        // missing student name stays unset and shows as "-".
        QTest::newRow("invoice")
            << Call([]() -> QCoro::Task<QString> {
                   const StudentInvoice invoice = co_await StudentApi::invoice(u"5"_s);
                   co_return invoice.invoiceNumber.value_or(QString()) + u' ' + invoice.studentName.value_or(u"-"_s);
               })
            << QByteArray("GET") << u"/student/invoice/5"_s << QByteArray()
            << QByteArray(R"({"invoice":{"invoice_number":"INV-2025-0005"},"x":1})") << u"INV-2025-0005 -"_s;
        // The PIN code and the medium come as numbers and are read as the texts "110001" and "2".
        // The picture is found inside the user object, the other fields at the top level, and the
        // missing city stays unset.
        QTest::newRow("profile detail")
            << Call([]() -> QCoro::Task<QString> {
                   const StudentProfileDetail p = co_await StudentApi::profileDetail();
                   co_return p.pinCode.value_or(u"-"_s) + u' ' + p.mediumId.value_or(u"-"_s) + u' '
                       + p.avatarUrl.value_or(u"-"_s) + u' ' + p.city.value_or(u"-"_s);
               })
            << QByteArray("GET") << u"/student/profile"_s << QByteArray()
            << QByteArray(R"({"bio":"Hi","pin_code":110001,"medium_id":2,"user":{"avatar_url":"/uploads/a.png"}})")
            << u"110001 2 /uploads/a.png -"_s;
        // The caller gives the new PIN once; the facade repeats it as the confirmation the service
        // asks for.
        QTest::newRow("change pin")
            << Call([]() -> QCoro::Task<QString> { co_await StudentApi::changePin(u"1234"_s, u"5678"_s); co_return QString(); })
            << QByteArray("POST") << u"/student/change-pin"_s
            << QByteArray(R"({"current_pin":"1234","new_pin":"5678","new_pin_confirmation":"5678"})")
            << QByteArray(R"({"message":"PIN changed."})") << QString();
        // The attempt has no title, and "Exam" is what the reading falls back to.
        QTest::newRow("tests data")
            << Call([]() -> QCoro::Task<QString> {
                   const StudentTestsPayload p = co_await StudentApi::testsData();
                   co_return QStringLiteral("%1 %2 %3").arg(p.tests.size()).arg(p.attempts.size()).arg(p.attempts.first().testTitle);
               })
            << QByteArray("GET") << u"/student/tests"_s << QByteArray()
            << QByteArray(R"({"tests":[{"id":1},{"id":2}],"attempts":[{"test_id":1}]})") << u"2 1 Exam"_s;
        QTest::newRow("test detail")
            << Call([]() -> QCoro::Task<QString> { co_return QString::number((co_await StudentApi::testDetail(u"4"_s)).questions.size()); })
            << QByteArray("GET") << u"/student/tests/4"_s << QByteArray()
            << QByteArray(R"({"test":{"id":4,"questions":[{"id":1},{"id":2}]}})") << u"2"_s;
        // Both answers are sent, the open one with a null index, so the service can tell two
        // questions from one attempted. That is what the 1 and 2 in the reply stand for.
        QTest::newRow("submit test")
            << Call([]() -> QCoro::Task<QString> {
                   const TestSubmission sent = co_await StudentApi::submitTest(u"4"_s, sampleAnswers(), 95);
                   co_return QStringLiteral("%1 %2").arg(sent.attemptedQuestions.value_or(-1)).arg(sent.totalQuestions.value_or(-1));
               })
            << QByteArray("POST") << u"/student/tests/4/submit"_s
            << QByteArray(R"({"answers":[{"question_id":1,"selected_index":2},{"question_id":2,"selected_index":null}],"time_taken_seconds":95})")
            << QByteArray(R"({"attempt":{"attempted_questions":1,"total_questions":2}})") << u"1 2"_s;
        QTest::newRow("test result")
            << Call([]() -> QCoro::Task<QString> { co_return QString::number((co_await StudentApi::testResult(u"4"_s)).scoreObtained); })
            << QByteArray("GET") << u"/student/tests/4/result"_s << QByteArray()
            << QByteArray(R"({"result":{"test_id":4,"score_obtained":8.5}})") << u"8.5"_s;
        // A blank in the id becomes %20, and the fixed "/result" part still follows it.
        QTest::newRow("test result one segment")
            << Call([]() -> QCoro::Task<QString> { co_return (co_await StudentApi::testResult(u"x y"_s)).testId; })
            << QByteArray("GET") << u"/student/tests/x%20y/result"_s << QByteArray()
            << QByteArray(R"({"result":{"test_id":"x y"}})") << u"x y"_s;
        QTest::newRow("test certificate")
            << Call([]() -> QCoro::Task<QString> { co_return (co_await StudentApi::testCertificate(u"4"_s)).certificateNumber; })
            << QByteArray("GET") << u"/student/tests/4/certificate"_s << QByteArray()
            << QByteArray(R"({"certificate":{"certificate_number":"KB-CERT-0004"}})") << u"KB-CERT-0004"_s;
    }

    void operations()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, reply);
        QFETCH(QString, readBack);

        // Set before the call so that the Authorization header can be checked for each operation.
        await(ApiClient::instance().setToken(u"student-token"_s));
        // The same reply is given whatever is asked. An operation that uses a wrong path therefore
        // gets its answer, and the path comparison below reports the difference.
        service->onAny(StubReply::json(200, reply));
        QCOMPARE(await(call()), readBack);
        // Exactly one request: a repeated or an additional one would fail here even if the result
        // was right.
        QCOMPARE(service->requests().size(), 1);
        const RecordedRequest request = service->last();
        QCOMPARE(request.method, method);
        // Compared in its encoded form, as recorded, which is what the "one segment" rows depend
        // on. The query must be empty, so nothing may be passed that way.
        QCOMPARE(request.path, path);
        QCOMPARE(request.query, QString());
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer student-token"));
        // The body is compared byte for byte, so the order of the JSON members counts as well. The
        // GET rows leave their body column empty and it is not looked at.
        if (method == "POST")
            QCOMPARE(request.body, body);
    }

    void requiredObjects_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("reply");
        // Adds two rows for an operation: one with the object missing altogether, one with an
        // empty list in its place. For the key "course" the second reply is {"course":[]}. The key
        // has to be the member the operation reads, otherwise both rows test the same thing.
        const auto both = [](const char *name, Call call, const char *key) {
            QTest::addRow("%s absent", name) << call << QByteArray("{}");
            QTest::addRow("%s not an object", name) << call << QByteArray("{\"") + key + "\":[]}";
        };
        both("course", [] () -> QCoro::Task<QString> { co_await StudentApi::courseDetail(u"7"_s); co_return QString(); }, "course");
        both("new doubt", [] () -> QCoro::Task<QString> { co_await StudentApi::createDoubt(u"7"_s, u"s"_s, u"q"_s); co_return QString(); }, "doubt");
        // A reply without its doubt is a stored reply (see replyWithoutTheDoubt).
        QTest::addRow("doubt reply not an object")
            << Call([] () -> QCoro::Task<QString> { co_await StudentApi::replyDoubt(u"7"_s, u"m"_s); co_return QString(); })
            << QByteArray(R"({"doubt":[]})");
        both("invoice", [] () -> QCoro::Task<QString> { co_await StudentApi::invoice(u"7"_s); co_return QString(); }, "invoice");
        both("test", [] () -> QCoro::Task<QString> { co_await StudentApi::testDetail(u"7"_s); co_return QString(); }, "test");
        // An empty answer list is accepted for sending; the failure expected here comes from the
        // reply.
        both("attempt", [] () -> QCoro::Task<QString> { co_await StudentApi::submitTest(u"7"_s, {}, 1); co_return QString(); }, "attempt");
        both("result", [] () -> QCoro::Task<QString> { co_await StudentApi::testResult(u"7"_s); co_return QString(); }, "result");
        both("certificate", [] () -> QCoro::Task<QString> { co_await StudentApi::testCertificate(u"7"_s); co_return QString(); }, "certificate");
    }

    // A 2xx without the doubt stored the reply all the same: nothing to show, no failure.
    void replyWithoutTheDoubt_data()
    {
        // The status varies as well as the body, because a 201 has to be treated like a 200. An
        // absent doubt and a null one mean the same, whereas a doubt of the wrong kind is an error
        // and is covered in requiredObjects_data.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("200, empty") << 200 << QByteArray("{}");
        QTest::newRow("201, no doubt") << 201 << QByteArray(R"({"ok":true})");
        QTest::newRow("null doubt") << 200 << QByteArray(R"({"doubt":null})");
    }

    void replyWithoutTheDoubt()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        service->onAny(StubReply::json(status, reply));
        // Nothing is thrown and the optional is empty, so callers must check it before they use
        // the doubt.
        QCOMPARE(await(StudentApi::replyDoubt(u"7"_s, u"m"_s)).has_value(), false);
    }

    void requiredObjects()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, reply);
        service->onAny(StubReply::json(200, reply));
        // The status is 200, so the error can only come from reading the reply. The single
        // recorded request confirms that the call was really sent, in contrast to
        // refusedBeforeSending.
        QVERIFY_THROWS_EXCEPTION(RecordError, await(call()));
        QCOMPARE(service->requests().size(), 1);
    }

    void refusedBeforeSending_data()
    {
        QTest::addColumn<Call>("call");
        // The id is captured by value in the function object, and the coroutine reads it from
        // there, not from a copy in its own frame. The function object must therefore outlive the
        // task; in the test that holds because the fetched call is a local that lives until the
        // wait is over.
        const auto progress = [](QString id) {
            return Call([id]() -> QCoro::Task<QString> { co_await StudentApi::updateProgress(id); co_return QString(); });
        };
        QTest::newRow("lesson id letters") << progress(u"abc"_s);
        // The lesson id is sent as a JSON number, but not everything that has a numeric value will
        // do: "17.0" and "0x11" both equal 17 and are still refused.
        QTest::newRow("lesson id fraction") << progress(u"17.0"_s);
        QTest::newRow("lesson id empty") << progress(u""_s);
        QTest::newRow("lesson id hexadecimal") << progress(u"0x11"_s);
        // Here the course id goes into the body as a number, so letters are refused. In
        // courseDetail it is a path segment and may be a text such as "a/b".
        QTest::newRow("doubt course id") << Call([]() -> QCoro::Task<QString> { co_await StudentApi::createDoubt(u"physics"_s, u"s"_s, u"q"_s); co_return QString(); });
        // An empty id would leave /student/courses/ with nothing after it, which could be taken
        // for the list instead of one course. The same holds for the other empty ids below.
        QTest::newRow("empty course id") << Call([]() -> QCoro::Task<QString> { co_await StudentApi::courseDetail(u""_s); co_return QString(); });
        QTest::newRow("empty doubt id") << Call([]() -> QCoro::Task<QString> { co_await StudentApi::replyDoubt(u""_s, u"m"_s); co_return QString(); });
        QTest::newRow("empty payment id") << Call([]() -> QCoro::Task<QString> { co_await StudentApi::invoice(u""_s); co_return QString(); });
        // Two dots are a parent step in a path: /student/tests/../result would resolve to
        // /student/result. Percent-encoding does not help, as dots are not encoded, so the id has
        // to be refused.
        QTest::newRow("dot test id") << Call([]() -> QCoro::Task<QString> { co_await StudentApi::testResult(u".."_s); co_return QString(); });
        QTest::newRow("empty test id") << Call([]() -> QCoro::Task<QString> { co_await StudentApi::submitTest(u""_s, {}, 1); co_return QString(); });
    }

    void refusedBeforeSending()
    {
        QFETCH(Call, call);
        // The reply is there so that a call which gets through still ends. For many of these
        // operations "{}" would raise a RecordError too, so the exception alone proves little; the
        // empty request list is what shows that nothing was sent.
        service->onAny(StubReply::json(200, QByteArray("{}")));
        QVERIFY_THROWS_EXCEPTION(RecordError, await(call()));
        QVERIFY(service->requests().isEmpty());
    }

    void listsFallBackToEmpty_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("fails");
        // Missing, null and even an entirely empty body are read as "no entries". A member that is
        // present with the wrong kind is an error, as the last row shows. The null and object rows
        // name all four lists, so one reply serves all three operations.
        QTest::newRow("empty object") << QByteArray("{}") << false;
        QTest::newRow("empty body") << QByteArray() << false;
        QTest::newRow("null list") << QByteArray(R"({"courses":null,"doubts":null,"tests":null,"attempts":null})") << false;
        QTest::newRow("objects in place of lists") << QByteArray(R"({"courses":{},"doubts":{},"tests":{},"attempts":{}})") << true;
    }

    void listsFallBackToEmpty()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, fails);
        service->onAny(StubReply::json(200, reply));
        // Each operation is tried separately, since the first exception would otherwise hide
        // whether the other two refuse the reply as well.
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(RecordError, await(StudentApi::myCourses()));
            QVERIFY_THROWS_EXCEPTION(RecordError, await(StudentApi::doubts()));
            QVERIFY_THROWS_EXCEPTION(RecordError, await(StudentApi::testsData()));
            return;
        }
        QVERIFY(await(StudentApi::myCourses()).isEmpty());
        QVERIFY(await(StudentApi::doubts()).isEmpty());
        // One request fills both lists, and each has to fall back independently.
        const StudentTestsPayload tests = await(StudentApi::testsData());
        QVERIFY(tests.tests.isEmpty());
        QVERIFY(tests.attempts.isEmpty());
    }

    void failuresPassThrough()
    {
        // An error status is reported as an ApiException, and the facade must not turn it into a
        // RecordError although neither body has the shape of a normal reply.
        service->onJson("POST", u"/student/change-pin"_s, 422,
                        R"({"message":"The current PIN is incorrect.","errors":{"current_pin":["The current PIN is incorrect."]}})");
        QVERIFY_THROWS_EXCEPTION(ApiException, await(StudentApi::changePin(u"0000"_s, u"5678"_s)));
        service->onJson("GET", u"/student/dashboard"_s, 401, R"({"message":"Unauthenticated."})");
        QVERIFY_THROWS_EXCEPTION(ApiException, await(StudentApi::dashboard()));
    }

    void dashboardFallbacks()
    {
        // An empty object is a valid dashboard: numbers become 0, lists are empty and there is no
        // course to continue. The screen can thus be shown for a student without data.
        const StudentDashboardData d = dashboardOf("{}");
        QCOMPARE(d.enrolledCourses, 0);
        QCOMPARE(d.totalLessons, 0);
        QCOMPARE(d.completedLessons, 0);
        QCOMPARE(d.remainingLessons, 0);
        QCOMPARE(d.overallProgressPercent, 0);
        QCOMPARE(d.totalPoints, 0);
        QCOMPARE(d.growthPercent, 0);
        QCOMPARE(d.studentNewTestsCount, 0);
        QVERIFY(!d.continueCourse);
        QVERIFY(d.months.isEmpty());
        QVERIFY(d.videoActivity.isEmpty());
        QVERIFY(d.quizActivity.isEmpty());
        QCOMPARE(d.completedPercent, 0);
        QCOMPARE(d.notStartedPercent, 0);
        QVERIFY(d.courses.isEmpty());
    }

    void dashboardFull()
    {
        // The block with all members present. Members that the checks below do not mention, such
        // as the calendar, must at least be readable, because a wrong kind in them makes the whole
        // reply fail.
        const StudentDashboardData d = dashboardOf(R"({
            "stats":{"enrolled_courses":3,"total_lessons":48,"completed_lessons":20,"remaining_lessons":28,
                     "overall_progress_percent":42,"overall_progress":41.7,"total_points":1260,"growth_percent":12,
                     "student_new_tests_count":2},
            "continue_learning":{"course":{"id":7,"title":"Physics"},"lesson":{"id":71}},
            "learning_activity":{"months":["Jan","Feb","Mar"],
                                 "activity_data":{"video":[3,4.9,0],"reading":[1,2],"assignment":[],"quiz":[-1.5]}},
            "my_progress":{"completed_percent":42,"in_progress_percent":33,"not_started_percent":25},
            "calendar":{"month_name":"March","current_day":5,"days_in_month":31,"start_day_of_week":6,"year":2025,"month":3},
            "assignments":[],"schedule_items":[{"x":1}],"recent_activities":[],
            "courses":[{"id":7,"title":"Physics"},{"id":8,"title":"Chemistry"}]})");
        QCOMPARE(d.enrolledCourses, 3);
        QCOMPARE(d.totalLessons, 48);
        QCOMPARE(d.completedLessons, 20);
        QCOMPARE(d.remainingLessons, 28);
        QCOMPARE(d.overallProgressPercent, 42);
        QCOMPARE(d.totalPoints, 1260);
        QCOMPARE(d.growthPercent, 12);
        QCOMPARE(d.studentNewTestsCount, 2);
        QVERIFY(d.continueCourse);
        // Taken from the list of courses by the id 7; the lesson beside it does not change the
        // choice.
        QCOMPARE(d.continueCourse->id, u"7"_s);
        QCOMPARE(d.continueCourse->title, u"Physics"_s);
        QCOMPARE(d.months, (QStringList{u"Jan"_s, u"Feb"_s, u"Mar"_s}));
        // Fractions in a series are cut off towards zero: 4.9 becomes 4, not 5, and further down
        // -1.5 becomes -1, where rounding down would give -2. This differs from the overall
        // progress, which is rounded.
        QCOMPARE(d.videoActivity, (QList<int>{3, 4, 0}));
        // Two values against three months: a series is kept as long as it came, neither padded nor
        // cut, so code that draws it must not assume equal lengths.
        QCOMPARE(d.readingActivity, (QList<int>{1, 2}));
        QVERIFY(d.assignmentActivity.isEmpty());
        QCOMPARE(d.quizActivity, (QList<int>{-1}));
        QCOMPARE(d.completedPercent, 42);
        QCOMPARE(d.inProgressPercent, 33);
        QCOMPARE(d.notStartedPercent, 25);
        QCOMPARE(d.courses.size(), 2);
        QCOMPARE(d.courses.at(1).title, u"Chemistry"_s);
    }

    // The listed course "Continue Learning" reopens, found by the id of the
    // continue-learning course; only that id is read of it.
    void continueCourse_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("course");
        // Shared by the rows with courses. The wanted course stands second, so picking 305 proves
        // a match by id, while 301 shows the fallback to the first.
        const QByteArray courses = R"("courses":[{"id":301,"title":"Physics"},{"id":305,"title":"Science"}])";
        QTest::newRow("matching id") << R"({"continue_learning":{"course":{"id":305}},)" + courses + "}" << u"305 Science"_s;
        // Ids are compared as texts, so "305" and 305 find the same course.
        QTest::newRow("id as text") << R"({"continue_learning":{"course":{"id":"305"}},)" + courses + "}" << u"305 Science"_s;
        // An id that is not in the list still gives a course, since the student does have
        // something to continue.
        QTest::newRow("unknown id: the first") << R"({"continue_learning":{"course":{"id":999}},)" + courses + "}"
                                               << u"301 Physics"_s;
        QTest::newRow("no id: the first") << R"({"continue_learning":{"course":{"title":"Science"}},)" + courses + "}"
                                          << u"301 Physics"_s;
        QTest::newRow("null id: the first") << R"({"continue_learning":{"course":{"id":null}},)" + courses + "}"
                                            << u"301 Physics"_s;
        // A list as the id counts as no id and is not an error. Title and progress are of the
        // wrong kind as well and must not matter, because they are never read from this object.
        QTest::newRow("id of another kind: the first")
            << R"({"continue_learning":{"course":{"id":[305],"title":7,"progress":"half"}},)" + courses + "}" << u"301 Physics"_s;
        QTest::newRow("empty continue-learning course: the first") << R"({"continue_learning":{"course":{}},)" + courses + "}"
                                                                   << u"301 Physics"_s;
        // Null differs from the empty object in the row before: {} says there is a course but not
        // which, so the first is taken; null says there is none.
        QTest::newRow("null continue-learning course") << R"({"continue_learning":{"course":null},)" + courses + "}"
                                                       << QString();
        QTest::newRow("no continue-learning course") << "{" + courses + "}" << QString();
        // The id alone is not enough. Without a listed course to point to, nothing is offered,
        // even though the reply names one.
        QTest::newRow("no courses") << QByteArray(R"({"continue_learning":{"course":{"id":305}}})") << QString();
        QTest::newRow("empty courses") << QByteArray(R"({"continue_learning":{"course":{"id":305}},"courses":[]})") << QString();
    }

    void continueCourse()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, course);
        const std::optional<Course> chosen = dashboardOf(reply).continueCourse;
        // An unset course shows as an empty text, which is how the rows express "none".
        QCOMPARE(chosen ? chosen->id + u' ' + chosen->title : QString(), course);
    }

    void overallProgress_data()
    {
        QTest::addColumn<QByteArray>("stats");
        QTest::addColumn<int>("percent");
        // The whole-number percent wins when both are given: 40, although 62.5 would round to 63.
        QTest::newRow("percent given") << QByteArray(R"({"overall_progress_percent":40,"overall_progress":62.5})") << 40;
        QTest::newRow("half rounds up") << QByteArray(R"({"overall_progress":62.5})") << 63;
        // Halves go away from zero, so -2.5 gives -3. Adding a half and rounding down would give
        // -2.
        QTest::newRow("negative half away from zero") << QByteArray(R"({"overall_progress":-2.5})") << -3;
        QTest::newRow("below half") << QByteArray(R"({"overall_progress":62.4})") << 62;
        QTest::newRow("integer") << QByteArray(R"({"overall_progress":7})") << 7;
        QTest::newRow("neither") << QByteArray(R"({})") << 0;
        // A null percent counts as absent, so the other value is used: 9.5 rounds to 10.
        QTest::newRow("percent null") << QByteArray(R"({"overall_progress_percent":null,"overall_progress":9.5})") << 10;
    }

    void overallProgress()
    {
        QFETCH(QByteArray, stats);
        QFETCH(int, percent);
        QCOMPARE(dashboardOf("{\"stats\":" + stats + "}").overallProgressPercent, percent);
    }

    void dashboardRejects_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // Whole-number fields take only JSON integers. 62.0 has the value 62 but is written as a
        // real number, and is refused. The current day, the completed percent and the lesson count
        // below follow the same rule.
        QTest::newRow("real percent") << QByteArray(R"({"stats":{"overall_progress_percent":62.0}})");
        // The second value is checked even though the first one decides the result, so a usable
        // percent does not hide a malformed neighbour.
        QTest::newRow("text progress beside percent") << QByteArray(R"({"stats":{"overall_progress_percent":62,"overall_progress":"62"}})");
        QTest::newRow("stats not an object") << QByteArray(R"({"stats":[]})");
        // A series may hold fractions but no gaps: null is not read as 0, as that would draw a
        // value the service never sent.
        QTest::newRow("series with null") << QByteArray(R"({"learning_activity":{"activity_data":{"video":[1,null]}}})");
        QTest::newRow("series with text") << QByteArray(R"({"learning_activity":{"activity_data":{"reading":["2"]}}})");
        QTest::newRow("series not a list") << QByteArray(R"({"learning_activity":{"activity_data":{"quiz":3}}})");
        QTest::newRow("activity data not an object") << QByteArray(R"({"learning_activity":{"activity_data":[]}})");
        QTest::newRow("months not a list") << QByteArray(R"({"learning_activity":{"months":"Jan"}})");
        QTest::newRow("month label not a text") << QByteArray(R"({"learning_activity":{"months":[1]}})");
        QTest::newRow("calendar month name") << QByteArray(R"({"calendar":{"month_name":9}})");
        QTest::newRow("calendar real day") << QByteArray(R"({"calendar":{"current_day":5.0}})");
        QTest::newRow("continue course not an object") << QByteArray(R"({"continue_learning":{"course":"Physics"}})");
        // The lesson is checked for its kind although it plays no part in choosing the course.
        QTest::newRow("continue lesson not an object") << QByteArray(R"({"continue_learning":{"lesson":71}})");
        QTest::newRow("assignments not a list") << QByteArray(R"({"assignments":{}})");
        QTest::newRow("schedule not a list") << QByteArray(R"({"schedule_items":"none"})");
        QTest::newRow("activities not a list") << QByteArray(R"({"recent_activities":1})");
        QTest::newRow("progress real") << QByteArray(R"({"my_progress":{"completed_percent":4.5}})");
        // One malformed course makes the whole dashboard fail; it is not dropped from the list.
        QTest::newRow("bad course") << QByteArray(R"({"courses":[{"total_lessons":12.0}]})");
    }

    void dashboardRejects()
    {
        QFETCH(QByteArray, reply);
        // The error is raised for the reply as a whole, so callers get either a complete dashboard
        // or none.
        service->onJson("GET", u"/student/dashboard"_s, 200, reply);
        QVERIFY_THROWS_EXCEPTION(RecordError, await(StudentApi::dashboard()));
    }

    void profileDetailReading()
    {
        service->onJson("GET", u"/student/profile"_s, 200,
                        R"({"bio":"Aspiring engineer","address":"12 MG Road","city":"Jaipur","state":"Rajasthan",)"
                        R"("pin_code":"302001","medium_id":"2","created_at":"2024-07-01T10:00:00Z","target_degree":"B.Tech"})");
        // PIN code and medium id come as texts here and as numbers in the "profile detail" row of
        // operations_data; both forms must give the same kind of value.
        const StudentProfileDetail p = await(StudentApi::profileDetail());
        QCOMPARE(p.bio, std::optional<QString>(u"Aspiring engineer"_s));
        QCOMPARE(p.address, std::optional<QString>(u"12 MG Road"_s));
        QCOMPARE(p.state, std::optional<QString>(u"Rajasthan"_s));
        QCOMPARE(p.pinCode, std::optional<QString>(u"302001"_s));
        QCOMPARE(p.mediumId, std::optional<QString>(u"2"_s));
        QVERIFY(p.createdAt);
        // Both sides are brought to UTC, so the comparison does not depend on the time zone of the
        // machine.
        QCOMPARE(p.createdAt->toUTC(), QDateTime(QDate(2024, 7, 1), QTime(10, 0), Qt::UTC));
        // Without a user object the picture is simply unset, not an error.
        QVERIFY(!p.avatarUrl);
    }

    void profileDetailRejects_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // Optional fields may be missing, but a present one must have the right kind. Numbers are
        // refused here, unlike for the PIN code and medium id, where they are turned into text.
        QTest::newRow("user not an object") << QByteArray(R"({"user":"Aarav"})");
        QTest::newRow("avatar not a text") << QByteArray(R"({"user":{"avatar_url":5}})");
        QTest::newRow("bio not a text") << QByteArray(R"({"bio":5})");
        QTest::newRow("target degree not a text") << QByteArray(R"({"target_degree":1})");
        QTest::newRow("date not a text") << QByteArray(R"({"created_at":20240701})");
    }

    void profileDetailRejects()
    {
        QFETCH(QByteArray, reply);
        service->onJson("GET", u"/student/profile"_s, 200, reply);
        QVERIFY_THROWS_EXCEPTION(RecordError, await(StudentApi::profileDetail()));
    }

    void updateProfileWithEverything()
    {
        // The reply carries the new picture inside the user object, the same place the profile is
        // read from, and the call returns that address.
        service->onJson("POST", u"/student/profile"_s, 200, R"({"user":{"avatar_url":"/uploads/avatars/101.png"}})");
        const PickedFile avatar{u"avatar"_s, u"me.png"_s, QByteArray("png-bytes")};
        StudentProfileUpdate update;
        update.name = u"Aarav Sharma"_s;
        update.email = u"aarav@example.com"_s;
        update.mediumId = u"2"_s;
        update.bio = u"Bio"_s;
        update.address = u"12 MG Road"_s;
        update.city = u"Jaipur"_s;
        update.state = u"Rajasthan"_s;
        update.pinCode = u"302001"_s;
        update.avatar = avatar;
        const std::optional<QString> picture = await(StudentApi::updateProfile(update));
        QCOMPARE(picture, std::optional<QString>(u"/uploads/avatars/101.png"_s));

        // The update is sent as a multipart form, because it may carry a file. The parts are read
        // back in the order in which they were sent.
        const QList<RecordedPart> parts = service->last().parts();
        QStringList names;
        for (const RecordedPart &part : parts)
            names << QString::fromLatin1(part.name);
        // The order is fixed by this comparison, and the indexes below rely on it: part 2 is the
        // medium, sent as registered_medium_id, and part 8 is the picture.
        QCOMPARE(names, (QStringList{u"name"_s, u"email"_s, u"registered_medium_id"_s, u"bio"_s, u"address"_s,
                                     u"city"_s, u"state"_s, u"pin_code"_s, u"avatar"_s}));
        QCOMPARE(parts[2].body, QByteArray("2"));
        QCOMPARE(parts[8].filename, std::optional<QByteArray>("me.png"));
        QCOMPARE(parts[8].body, QByteArray("png-bytes"));
    }

    void updateProfileMinimal_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<std::optional<QString>>("picture");
        QTest::addColumn<bool>("fails");
        // The picture is optional in the reply: no user, a user without one and an empty body all
        // count as saved with nothing to show. In the two failing rows the picture column is not
        // used.
        QTest::newRow("no user") << QByteArray(R"({"message":"Saved"})") << std::optional<QString>() << false;
        QTest::newRow("user without picture") << QByteArray(R"({"user":{"name":"A"}})") << std::optional<QString>() << false;
        QTest::newRow("empty body") << QByteArray() << std::optional<QString>() << false;
        QTest::newRow("user not an object") << QByteArray(R"({"user":[]})") << std::optional<QString>() << true;
        QTest::newRow("picture not a text") << QByteArray(R"({"user":{"avatar_url":false}})") << std::optional<QString>() << true;
    }

    void updateProfileMinimal()
    {
        QFETCH(QByteArray, reply);
        QFETCH(std::optional<QString>, picture);
        QFETCH(bool, fails);
        service->onJson("POST", u"/student/profile"_s, 200, reply);
        // Sets just the name and the PIN code, so that the list of parts below shows what is sent
        // for fields nobody filled in.
        auto call = [] {
            StudentProfileUpdate update;
            update.name = u"Aarav"_s;
            update.pinCode = u"302001"_s;
            return StudentApi::updateProfile(update);
        };
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(RecordError, await(call()));
            return;
        }
        QCOMPARE(await(call()), picture);
        QStringList names;
        for (const RecordedPart &part : service->last().parts()) {
            names << QString::fromLatin1(part.name);
            // A file name would mark a part as an upload. With no picture chosen there must be
            // none, not even an empty one.
            QVERIFY(!part.filename);
        }
        // Email, medium and picture are left out when they are not set, but bio, address, city and
        // state are sent regardless. A caller that wants to keep those four must therefore fill
        // them in with their present values.
        QCOMPARE(names, (QStringList{u"name"_s, u"bio"_s, u"address"_s, u"city"_s, u"state"_s, u"pin_code"_s}));
    }
};

// A core application without a GUI is enough, as the facade needs only the event loop. The include
// below brings in the moc output for the class defined here.
QTEST_GUILESS_MAIN(TestStudentApi)
#include "test_student_api.moc"
