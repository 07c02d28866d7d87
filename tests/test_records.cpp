// The records read from the service's replies: defaults, derived values, and
// the values of a wrong kind that must fail the whole reply.

#include "models/app_user.h"
#include "models/course.h"
#include "models/course_filter_option.h"
#include "models/doubt.h"
#include "models/medium_option.h"
#include "models/payment.h"
#include "models/student_payments.h"
#include "models/student_roster.h"
#include "models/teacher_message.h"
#include "models/teacher_records.h"
#include "models/test_model.h"
#include "test_support.h"
#include "utils/api_exception.h"
#include "utils/json_fields.h"

#include <QFile>
#include <QTest>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>
#include <functional>

using namespace Qt::StringLiterals;
using TestSupport::objectOf;

namespace {

// If the lookup finds no file the path is empty, the open fails and `qFatal` ends the whole run,
// so a lost fixture is not mistaken for an empty reply.
Json::Object fixture(const char *name)
{
    const QString path = QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return objectOf(file.readAll());
}

// Wraps one lesson in a course, so a lesson is read the way a reply reads it.
CourseLesson lessonOf(const QByteArray &lessonJson)
{
    // The text is placed into the JSON as it stands, so it must be one complete object. An invalid
    // lesson makes the read of the whole course throw.
    const Course course =
        Course::fromJson(objectOf("{\"sections\":[{\"lessons\":[" + lessonJson + "]}]}"));
    // Returned by value, since `course` ends with this function. `constFirst` relies on the
    // wrapper having put exactly one section and one lesson there.
    return course.sections.constFirst().lessons.constFirst();
}

using Reader = std::function<void(const Json::Object &)>;

// Maps the record names used in the `wrongKindsFail` rows to the function that reads them. The
// records themselves are thrown away, because what counts is whether reading throws. An entry
// added here is also covered by `emptyObjectsRead`, so it must accept an empty object.
const QHash<QString, Reader> &readers()
{
    static const QHash<QString, Reader> all{
        {u"Course"_s, [](const Json::Object &o) { Course::fromJson(o); }},
        {u"CourseList"_s, [](const Json::Object &o) { Json::listOf<Course>(o, "courses"); }},
        {u"CourseSectionModel"_s, [](const Json::Object &o) { CourseSectionModel::fromJson(o); }},
        {u"CourseLesson"_s, [](const Json::Object &o) { CourseLesson::fromJson(o); }},
        {u"TestModel"_s, [](const Json::Object &o) { TestModel::fromJson(o); }},
        {u"TestQuestionModel"_s, [](const Json::Object &o) { TestQuestionModel::fromJson(o); }},
        {u"StudentTestAttemptModel"_s, [](const Json::Object &o) { StudentTestAttemptModel::fromJson(o); }},
        {u"TestResult"_s, [](const Json::Object &o) { TestResult::fromJson(o); }},
        {u"TestAnswerReview"_s, [](const Json::Object &o) { TestAnswerReview::fromJson(o); }},
        {u"TestCertificate"_s, [](const Json::Object &o) { TestCertificate::fromJson(o); }},
        {u"TeacherAttemptSummary"_s, [](const Json::Object &o) { TeacherAttemptSummary::fromJson(o); }},
        {u"TeacherAttemptDetail"_s, [](const Json::Object &o) { TeacherAttemptDetail::fromJson(o); }},
        {u"Doubt"_s, [](const Json::Object &o) { Doubt::fromJson(o); }},
        {u"DoubtReply"_s, [](const Json::Object &o) { DoubtReply::fromJson(o); }},
        {u"PaymentModel"_s, [](const Json::Object &o) { PaymentModel::fromTeacherJson(o); }},
        {u"StudentRosterEntry"_s, [](const Json::Object &o) { StudentRosterEntry::fromJson(o); }},
        {u"TeacherMessage"_s, [](const Json::Object &o) { TeacherMessage::fromJson(o); }},
        {u"CourseFilterOption"_s, [](const Json::Object &o) { CourseFilterOption::fromJson(o); }},
    };
    return all;
}

// True when the read was recent enough to be "the time it was read".
bool isAboutNow(const QDateTime &time)
{
    // The validity check has to come first: `secsTo` gives 0 for an invalid time, which would pass
    // as "now". The five seconds allow for a slow run.
    return time.isValid() && qAbs(time.secsTo(QDateTime::currentDateTime())) <= 5;
}

} // namespace

// Lets these enums be stored as columns of the test tables. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(TestStatus)
Q_DECLARE_METATYPE(DoubtStatus)
Q_DECLARE_METATYPE(PayoutStatus)

class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wrongKindsFail_data();
    void wrongKindsFail();

    // Every record reads an empty object with its defaults.
    void emptyObjectsRead();

    // A record built by hand starts where an empty reply leaves it, also for
    // the fields whose fallback the reading rule gives rather than the record.
    void builtRecordsStartAsAnEmptyReply();

    void courseDefaults();
    void courseFields_data();
    void courseFields();
    void courseLanguage_data();
    void courseLanguage();
    void courseThumbnail();
    void completedLessons();

    // The lesson player builds a new course with one lesson marked done.
    void rebuiltCourse();

    void lessonDemo_data();
    void lessonDemo();
    void lessonDefaults();
    void courseListFixture();
    void partsOutliveTheirReply();

    void testStatus_data();
    void testStatus();
    void testDates_data();
    void testDates();
    void testDefaults();
    void scoreDefaultsToZeroOutsideTests();
    void options_data();
    void options();
    void answerReview();
    void historyRowDefaults();
    void attemptDetail();
    void resultAndCertificate();
    void testSubmission_data();
    void testSubmission();
    void testsFixture();

    void doubtStatus_data();
    void doubtStatus();

    // The teacher's list picks its labels by position.
    void doubtStatusOrder();
    void doubtFields();
    void unparsableDatesAreReadTime();

    void payoutStatus_data();
    void payoutStatus();
    void payment();
    void studentOrderValues_data();
    void studentOrderValues();
    void subscriptionsPassOverWhatIsNoRecord();

    // The test runs in India Standard Time (see main): 19:00 UTC is 00:30 the next day.
    void paymentDateIsLocal_data();
    void paymentDateIsLocal();
    void roster();
    void teacherMessage();
    void courseFilterOption_data();
    void courseFilterOption();
};

void TestRecords::wrongKindsFail_data()
{
    // A row names an entry of `readers()` and gives JSON with a value of the wrong kind in it.
    // Most rows hold nothing else, so that the failure can have no other cause.
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");

    // The JSON texts use the raw string delimiter `j` because a title may contain a bracket
    // followed by a quote, which would end an undelimited raw string.
    auto row = [](const char *name, const char *record, const char *json) {
        QTest::newRow(name) << QString::fromLatin1(record) << QByteArray(json);
    };
    // The value is whole, but it is written as a real number and a count accepts just integers.
    // The other direction is allowed: `courseFields` reads the integer price 499 as 499.0.
    row("course total_lessons 12.0", "Course", R"j({"total_lessons":12.0})j");
    row("course total_lessons text", "Course", R"j({"total_lessons":"12"})j");
    row("course enrollment_count real", "Course", R"j({"enrollment_count":3.5})j");
    row("course teacher_name number", "Course", R"j({"teacher_name":5})j");
    // Text that looks like a number is not converted.
    row("course price text", "Course", R"j({"price":"499"})j");
    // This flag takes a real boolean and nothing else. The demo flags of a lesson are looser and
    // also accept 1, "1" and "true", as `lessonDemo_data` shows.
    row("course is_enrolled 1", "Course", R"j({"is_enrolled":1})j");
    // A number is refused for `language` yet accepted for `medium`, where 3 reads as "3".
    row("course language number", "Course", R"j({"language":5})j");
    // A medium given as an object must carry a name that is text. Missing, number and null fail
    // alike in these three rows.
    row("course medium without name", "Course", R"j({"medium":{"id":2}})j");
    row("course medium name number", "Course", R"j({"medium":{"name":7}})j");
    row("course medium name null", "Course", R"j({"medium":{"name":null}})j");
    row("course thumbnail number", "Course", R"j({"thumbnail_url":3})j");
    row("course sections object", "Course", R"j({"sections":{"id":1}})j");
    row("course sections item not object", "Course", R"j({"sections":[1]})j");
    row("section description number", "CourseSectionModel", R"j({"description":5})j");
    row("section lessons text", "CourseSectionModel", R"j({"lessons":"none"})j");
    row("lesson duration_minutes real", "CourseLesson", R"j({"duration_minutes":5.0})j");
    row("lesson video_type number", "CourseLesson", R"j({"video_type":1})j");
    row("lesson is_completed text", "CourseLesson", R"j({"is_completed":"true"})j");
    row("lesson video_embed_url bool", "CourseLesson", R"j({"video_embed_url":false})j");
    // The bad value sits three levels down, in a lesson of the second course. It must fail the
    // list as a whole, not just drop that lesson or course.
    row("one bad lesson fails the list", "CourseList",
        R"j({"courses":[{"id":1},{"id":2,"sections":[{"lessons":[{"is_published":0}]}]}]})j");
    row("list item not an object", "CourseList", R"j({"courses":[{"id":1},"x"]})j");
    row("list not an array", "CourseList", R"j({"courses":{"id":1}})j");

    // A status that is no text fails, while a text that is not known falls back to running, as
    // `testStatus_data` shows.
    row("test status number", "TestModel", R"j({"status":1})j");
    // A number is no date here, not even as a count of seconds. A text that cannot be parsed is
    // milder and reads as no date.
    row("test start_time number", "TestModel", R"j({"start_time":1700000000})j");
    row("test duration_minutes 30.0", "TestModel", R"j({"duration_minutes":30.0})j");
    row("test is_open text", "TestModel", R"j({"is_open":"yes"})j");
    row("test pending_approval 1", "TestModel", R"j({"pending_approval":1})j");
    row("test questions item text", "TestModel", R"j({"questions":["q"]})j");
    row("question options object", "TestQuestionModel", R"j({"options":{"a":"x"}})j");
    row("question correct_index text", "TestQuestionModel", R"j({"correct_index":"1"})j");
    row("history time_taken_seconds real", "StudentTestAttemptModel", R"j({"time_taken_seconds":1.5})j");
    // The history status is held to text, unlike the status of a course, where the number 1 reads
    // as "1".
    row("history status number", "StudentTestAttemptModel", R"j({"status":2})j");
    row("result percentage text", "TestResult", R"j({"percentage":"80"})j");
    row("result submitted_at number", "TestResult", R"j({"submitted_at":5})j");
    row("result wrong_answers real", "TestResult", R"j({"wrong_answers":1.0})j");
    row("result course_title number", "TestResult", R"j({"course_title":1})j");
    row("result teacher_name bool", "TestResult", R"j({"teacher_name":true})j");
    row("result unanswered_questions text", "TestResult", R"j({"unanswered_questions":"1"})j");
    row("result time_taken_seconds real", "TestResult", R"j({"time_taken_seconds":60.5})j");
    row("review is_correct 1", "TestAnswerReview", R"j({"is_correct":1})j");
    row("review marks_obtained text", "TestAnswerReview", R"j({"marks_obtained":"1"})j");
    row("review options text", "TestAnswerReview", R"j({"options":"a,b"})j");
    row("certificate avatar_url number", "TestCertificate", R"j({"avatar_url":5})j");
    row("summary score text", "TeacherAttemptSummary", R"j({"score_obtained":"5"})j");
    row("detail answers text", "TeacherAttemptDetail", R"j({"answers":"none"})j");
    row("detail unanswered real", "TeacherAttemptDetail", R"j({"unanswered_questions":2.0})j");
    // The flag belongs to the summary, which is read from the same object as the detail, so its
    // errors must come through the detail's reader.
    row("detail summary field wrong", "TeacherAttemptDetail", R"j({"is_passed":"yes"})j");

    row("doubt status number", "Doubt", R"j({"status":2})j");
    row("doubt total_messages_count 2.0", "Doubt", R"j({"total_messages_count":2.0})j");
    // The digits look like a date, but the kind is wrong and that fails. A text that is no date
    // would be replaced by the time of reading.
    row("doubt created_at number", "Doubt", R"j({"created_at":20240101})j");
    row("doubt unread 0", "Doubt", R"j({"unread":0})j");
    row("doubt attachment_name number", "Doubt", R"j({"attachment_name":1})j");
    // Null is fine for this field, as `doubtFields` shows, but an object is not.
    row("doubt attachment_path object", "Doubt", R"j({"attachment_path":{}})j");
    row("doubt replies item number", "Doubt", R"j({"replies":[1]})j");
    row("reply attachment_path bool", "DoubtReply", R"j({"attachment_path":true})j");
    row("reply attachment_name number", "DoubtReply", R"j({"attachment_name":3})j");
    row("reply sent_at number", "DoubtReply", R"j({"sent_at":1})j");
    // The teacher's payment is strict about the amount. The student's order reads the same mistake
    // as no amount, in `studentOrderValues_data`.
    row("payment amount text", "PaymentModel", R"j({"amount":"10"})j");
    row("payment payout_status number", "PaymentModel", R"j({"payout_status":1})j");
    row("roster progress text", "StudentRosterEntry", R"j({"progress":"0.5"})j");
    // Identifiers may arrive as numbers and are turned into text, but a mobile number must already
    // be text.
    row("roster mobile number", "StudentRosterEntry", R"j({"mobile":9876543210})j");
    row("message is_read 1", "TeacherMessage", R"j({"is_read":1})j");
}

void TestRecords::wrongKindsFail()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    // Looking up an unknown name would give an empty function, and calling that throws an error of
    // another type. Checking first makes a misspelt row report its own name.
    QVERIFY2(readers().contains(record), qPrintable(record));
    QVERIFY_THROWS_EXCEPTION(RecordError, readers().value(record)(objectOf(json)));
}

void TestRecords::emptyObjectsRead()
{
    // The hash has no fixed order and the first failure ends the loop, so the message carries the
    // key to show which record threw.
    for (auto it = readers().cbegin(); it != readers().cend(); ++it) {
        try {
            it.value()(Json::Object());
        } catch (const std::exception &error) {
            QFAIL(qPrintable(it.key() + u": "_s + QString::fromUtf8(error.what())));
        }
    }
}

void TestRecords::builtRecordsStartAsAnEmptyReply()
{
// Compares a default-built record with one read from an empty object. It is a macro because the
// field is a member name, which a function could not take directly, and it is undefined again once
// the list is done.
#define SAME_AS_READ(Record, field) QCOMPARE(Record{}.field, Record::fromJson(Json::Object()).field)
    SAME_AS_READ(Course, id);
    SAME_AS_READ(CourseSectionModel, id);
    SAME_AS_READ(CourseLesson, id);
    SAME_AS_READ(TestModel, id);
    SAME_AS_READ(TestModel, status);
    // These two flags are derived from the status when a reply leaves them out, so a changed
    // default status could make the built record and the read one disagree.
    SAME_AS_READ(TestModel, isExpired);
    SAME_AS_READ(TestModel, isUpcoming);
    SAME_AS_READ(TestQuestionModel, id);
    SAME_AS_READ(StudentTestAttemptModel, testId);
    SAME_AS_READ(TestResult, testId);
    SAME_AS_READ(TeacherAttemptSummary, id);
    SAME_AS_READ(Doubt, id);
    SAME_AS_READ(Doubt, status);
    SAME_AS_READ(MediumOption, id);
    SAME_AS_READ(CourseFilterOption, id);
    SAME_AS_READ(CourseFilterOption, title);
    QCOMPARE(toString(AppUser{}.role), toString(AppUser::fromJson(Json::Object()).role));
    SAME_AS_READ(TeacherCoursesPayload, teacherPayoutPercentage);
    SAME_AS_READ(TeacherTestsPayload, allCount);
    SAME_AS_READ(TeacherStudentsPayload, totalStudents);
    SAME_AS_READ(TeacherStudentsPayload, activeEnrollments);
    SAME_AS_READ(TeacherMessengerData, unreadAdminCount);
    SAME_AS_READ(TeacherMessengerData, totalConversations);
    SAME_AS_READ(TeacherMessengerData, totalUnreadCount);
    SAME_AS_READ(TeacherDashboardData, teacherEarnings);
    SAME_AS_READ(TeacherProfileDetail, teacherSharePercentage);
#undef SAME_AS_READ
    // Payments are checked apart because their reader is `fromTeacherJson`, while the macro calls
    // `fromJson`.
    const PaymentModel payment;
    QCOMPARE(payment.id, PaymentModel::fromTeacherJson(Json::Object()).id);
    QCOMPARE(payment.payoutStatus, PaymentModel::fromTeacherJson(Json::Object()).payoutStatus);
    // Dates a reply leaves out are the time of reading.
    QVERIFY(isAboutNow(payment.paidAt));
    // Two records made one after the other can hold slightly different times, so these defaults
    // are measured against the clock instead of against a read record.
    QVERIFY(isAboutNow(Doubt{}.createdAt));
    QVERIFY(isAboutNow(DoubtReply{}.sentAt));
    QVERIFY(isAboutNow(StudentRosterEntry{}.enrolledAt()));
    QVERIFY(isAboutNow(TeacherMessage{}.createdAt));
}

void TestRecords::courseDefaults()
{
    const Course course = Course::fromJson(Json::Object());
    // A missing id reads as the four-letter text "null", not as an empty text. Code that looks for
    // a missing id with `isEmpty` would not notice it.
    QCOMPARE(course.id, u"null"_s);
    QCOMPARE(course.title, QString());
    QCOMPARE(course.thumbnailUrl, QString());
    QCOMPARE(course.teacherName, u"Korvel Faculty"_s);
    QCOMPARE(course.price, 0.0);
    // No discount is kept apart from a discount price of 0, which is why the field is optional.
    QVERIFY(!course.discountPrice);
    QCOMPARE(course.totalLessons, 0);
    QCOMPARE(course.language, QString());
    QCOMPARE(course.progress, 0.0);
    QVERIFY(!course.isEnrolled);
    // A course is taken as published unless the reply says otherwise.
    QCOMPARE(course.status, u"published"_s);
    QVERIFY(course.sections.isEmpty());
    QCOMPARE(course.completedLessons(), 0);
}

void TestRecords::courseFields_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("teacher");
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("price");

    // The id arrives as a number and is kept as text, so later comparisons are between texts.
    QTest::newRow("numeric id") << QByteArray(R"j({"id":7})j") << u"7"_s << u"Korvel Faculty"_s << u"published"_s << 0.0;
    // A null name gets the same fallback as a missing one, while a number fails, as shown in
    // `wrongKindsFail_data`.
    QTest::newRow("null teacher") << QByteArray(R"j({"id":"c-1","teacher_name":null})j") << u"c-1"_s
                                  << u"Korvel Faculty"_s << u"published"_s << 0.0;
    // An integer is accepted where a real is held, so 499 becomes 499.0. The missing id reads as
    // "null" again.
    QTest::newRow("integer price") << QByteArray(R"j({"price":499,"teacher_name":"Asha"})j") << u"null"_s
                                   << u"Asha"_s << u"published"_s << 499.0;
    // The status of a course is kept in its text form whatever is sent, so 1 becomes "1". It is
    // not matched against a list of known words.
    QTest::newRow("numeric status") << QByteArray(R"j({"status":1})j") << u"null"_s << u"Korvel Faculty"_s
                                    << u"1"_s << 0.0;
    QTest::newRow("draft status") << QByteArray(R"j({"status":"pending_approval","price":12.5})j") << u"null"_s
                                  << u"Korvel Faculty"_s << u"pending_approval"_s << 12.5;
}

void TestRecords::courseFields()
{
    QFETCH(QByteArray, json);
    const Course course = Course::fromJson(objectOf(json));
    // `QTEST` compares the value with the column named in its second argument for the current row,
    // so these names must match those added in the data function.
    QTEST(course.id, "id");
    QTEST(course.teacherName, "teacher");
    QTEST(course.status, "status");
    QTEST(course.price, "price");
}

void TestRecords::courseLanguage_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("language");

    QTest::newRow("language text") << QByteArray(R"j({"language":"English"})j") << u"English"_s;
    // An empty medium object fails when it is the one consulted. Here the language is present, so
    // the medium is not looked at and the read succeeds.
    QTest::newRow("language wins over a bad medium") << QByteArray(R"j({"language":"English","medium":{}})j")
                                                     << u"English"_s;
    // A null language counts as absent and hands over to the medium.
    QTest::newRow("null language, medium object") << QByteArray(R"j({"language":null,"medium":{"name":"Hindi"}})j")
                                                  << u"Hindi"_s;
    // A medium that is no object is taken in its text form: 3 gives "3" and true gives "true".
    QTest::newRow("medium number") << QByteArray(R"j({"medium":3})j") << u"3"_s;
    QTest::newRow("medium text") << QByteArray(R"j({"medium":"Marathi"})j") << u"Marathi"_s;
    QTest::newRow("medium boolean") << QByteArray(R"j({"medium":true})j") << u"true"_s;
    QTest::newRow("neither") << QByteArray("{}") << QString();
    QTest::newRow("both null") << QByteArray(R"j({"language":null,"medium":null})j") << QString();
}

void TestRecords::courseLanguage()
{
    QFETCH(QByteArray, json);
    QTEST(Course::fromJson(objectOf(json)).language, "language");
}

void TestRecords::courseThumbnail()
{
    // The base address is not pinned down here. The test asks just that the result starts like a
    // web address and keeps the given path at its end.
    const Course relative = Course::fromJson(objectOf(R"j({"thumbnail_url":"/uploads/a.jpg"})j"));
    QVERIFY2(relative.thumbnailUrl.startsWith(u"http"_s), qPrintable(relative.thumbnailUrl));
    QVERIFY(relative.thumbnailUrl.endsWith(u"/uploads/a.jpg"_s));
    // An address that is already complete must come through unchanged, with no base put in front
    // of it.
    const Course full = Course::fromJson(objectOf(R"j({"thumbnail_url":"https://cdn.example.com/a.jpg"})j"));
    QCOMPARE(full.thumbnailUrl, u"https://cdn.example.com/a.jpg"_s);
}

void TestRecords::completedLessons()
{
    // The sections hold two completed lessons out of three, none at all, and one out of two. The
    // last lesson is an empty object and counts as not completed, so the course total is 2 + 0 + 1
    // = 3.
    const Course course = Course::fromJson(objectOf(R"j({"sections":[
        {"lessons":[{"is_completed":true},{"is_completed":false},{"is_completed":true}]},
        {"lessons":[]},
        {"lessons":[{"is_completed":true},{}]}]})j"));
    QCOMPARE(course.sections.size(), 3);
    QCOMPARE(course.sections.at(0).completedLessons(), 2);
    QCOMPARE(course.sections.at(1).completedLessons(), 0);
    QCOMPARE(course.sections.at(2).completedLessons(), 1);
    QCOMPARE(course.completedLessons(), 3);
    QCOMPARE(Course::fromJson(objectOf(R"j({"sections":[]})j")).completedLessons(), 0);
}

void TestRecords::rebuiltCourse()
{
    const Course read = Course::fromJson(objectOf(R"j({"id":5,"sections":[{"id":1,"lessons":[{"id":9,"title":"A"}]}]})j"));
    // The copy must be independent in depth. If sections or lessons were shared between the two,
    // marking one here would also raise the count of `read`, which is expected to stay at 0.
    Course rebuilt = read;
    rebuilt.sections.first().lessons.first().isCompleted = true;
    QCOMPARE(read.completedLessons(), 0);
    QCOMPARE(rebuilt.completedLessons(), 1);
}

void TestRecords::lessonDemo_data()
{
    // The flag and the shown title are checked side by side, because a marker in the title can set
    // the flag without being removed from the title.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("isDemo");
    QTest::addColumn<QString>("displayTitle");

    auto row = [](const char *name, const char *json, bool demo, const QString &shown) {
        QTest::newRow(name) << QByteArray(json) << demo << shown;
    };
    row("plain title", R"j({"title":"Newton's laws"})j", false, u"Newton's laws"_s);
    // A bracketed marker sets the flag and is cut from the shown title together with the blank
    // before it.
    row("bracketed FREE DEMO", R"j({"title":"Lesson 1 (FREE DEMO)"})j", true, u"Lesson 1"_s);
    row("bracketed Free Demo Class", R"j({"title":"Introduction (Free Demo Class)"})j", true, u"Introduction"_s);
    row("bracketed demo", R"j({"title":"Introduction (demo)"})j", true, u"Introduction"_s);
    // Runs of blanks inside the marker do not hide it, and blanks left at the end of the title go
    // as well.
    row("bracketed with inner blanks", R"j({"title":"Intro   (free  demo   class)  "})j", true, u"Intro"_s);
    // Both markers are removed, and the words around the first one end up a single blank apart.
    row("two markers", R"j({"title":"Lesson (Free Demo) part (demo)"})j", true, u"Lesson part"_s);
    // Without brackets the word still sets the flag, but it is part of the title and stays.
    row("bare word first", R"j({"title":"Demo day"})j", true, u"Demo day"_s);
    row("bare word later", R"j({"title":"Demo of the lab"})j", true, u"Demo of the lab"_s);
    // A hyphen ends a word, so `demo` counts here. The same goes for the blank, the colon and the
    // end of the title in other rows.
    row("bare word after hyphen", R"j({"title":"Lab-demo session"})j", true, u"Lab-demo session"_s);
    row("upper case word", R"j({"title":"LIVE DEMO"})j", true, u"LIVE DEMO"_s);
    // Just the whole word counts: more letters after it, as here, or before it, as in
    // "pseudodemo", make it another word.
    row("Democracy is no demo", R"j({"title":"Democracy"})j", false, u"Democracy"_s);
    row("demography is no demo", R"j({"title":"Intro to demography"})j", false, u"Intro to demography"_s);
    // The brackets must hold a marker and not merely start like one, so the title stays complete
    // and the flag stays off.
    row("Demonstration in brackets", R"j({"title":"Lesson (Demonstration)"})j", false, u"Lesson (Demonstration)"_s);
    row("demo before a colon", R"j({"title":"Demo: part 1"})j", true, u"Demo: part 1"_s);
    // Digits and the underscore count as parts of a word, so neither `demo2` nor `lab_demo`
    // contains the bare word.
    row("demo glued to digits", R"j({"title":"demo2 notes"})j", false, u"demo2 notes"_s);
    row("demo after underscore", R"j({"title":"lab_demo"})j", false, u"lab_demo"_s);
    row("demo at the very end", R"j({"title":"Chapter 3 demo"})j", true, u"Chapter 3 demo"_s);
    row("pseudodemo is no demo", R"j({"title":"pseudodemo"})j", false, u"pseudodemo"_s);
    // The Hindi markers follow the same rule as the English ones: bracketed they are cut from the
    // title.
    row("Hindi free demo class", R"j({"title":"परिचय (मुफ्त डेमो क्लास)"})j", true, u"परिचय"_s);
    row("Hindi demo", R"j({"title":"परिचय (डेमो)"})j", true, u"परिचय"_s);
    // Unbracketed Hindi words set the flag and stay in the title. The next row shows that the word
    // for "free" is enough alone, for which there is no English counterpart here.
    row("Hindi demo unbracketed", R"j({"title":"डेमो कक्षा"})j", true, u"डेमो कक्षा"_s);
    row("Hindi free unbracketed", R"j({"title":"मुफ्त कक्षा"})j", true, u"मुफ्त कक्षा"_s);
    row("numeric title", R"j({"title":42})j", false, u"42"_s);
    row("absent title", R"j({})j", false, QString());
    // This row and the three after it list the forms that count as yes: true, 1, "1" and "true".
    row("is_free true", R"j({"title":"A","is_free":true})j", true, u"A"_s);
    row("is_free 1", R"j({"title":"A","is_free":1})j", true, u"A"_s);
    row("is_free text 1", R"j({"title":"A","is_free":"1"})j", true, u"A"_s);
    row("is_free text true", R"j({"title":"A","is_free":"true"})j", true, u"A"_s);
    // `is_free` is looked at first, and when it holds a value it settles the matter. A plain "or"
    // of the two flags would turn this row into a demo.
    row("is_free false hides is_demo", R"j({"title":"A","is_free":false,"is_demo":true})j", false, u"A"_s);
    row("is_free 0 hides is_demo", R"j({"title":"A","is_free":0,"is_demo":true})j", false, u"A"_s);
    // Null counts as not given, so the decision passes on to `is_demo`.
    row("is_free null lets is_demo count", R"j({"title":"A","is_free":null,"is_demo":true})j", true, u"A"_s);
    row("is_demo text true", R"j({"title":"A","is_demo":"true"})j", true, u"A"_s);
    row("is_demo text 1", R"j({"title":"A","is_demo":"1"})j", true, u"A"_s);
    row("is_demo 1", R"j({"title":"A","is_demo":1})j", true, u"A"_s);
    // "yes" and the number 2 are not among the accepted forms. They read as no, without failing
    // the reply.
    row("is_demo yes", R"j({"title":"A","is_demo":"yes"})j", false, u"A"_s);
    row("is_demo 0", R"j({"title":"A","is_demo":0})j", false, u"A"_s);
    row("is_demo text 0", R"j({"title":"A","is_demo":"0"})j", false, u"A"_s);
    row("is_demo 2", R"j({"title":"A","is_demo":2})j", false, u"A"_s);
    // The flags and the title are separate signs. A false flag does not cancel a marker in the
    // title, and the marker is still cut from it.
    row("false flag keeps a title marker", R"j({"title":"A (Demo)","is_free":false})j", true, u"A"_s);
}

void TestRecords::lessonDemo()
{
    QFETCH(QByteArray, json);
    // Read through a course, so the result also depends on the section and lesson lists handing
    // the lesson on unchanged.
    const CourseLesson lesson = lessonOf(json);
    QTEST(lesson.isDemo, "isDemo");
    QTEST(lesson.displayTitle(), "displayTitle");
}

void TestRecords::lessonDefaults()
{
    const CourseLesson lesson = lessonOf("{}");
    QCOMPARE(lesson.id, u"null"_s);
    QCOMPARE(lesson.videoType, u"youtube"_s);
    // A lesson that does not mention publication counts as published, whereas completion has to be
    // stated.
    QVERIFY(lesson.isPublished);
    QVERIFY(!lesson.isCompleted);
    // The embed address is optional and absent by default, while the plain video address below
    // falls back to an empty text.
    QVERIFY(!lesson.videoEmbedUrl);
    QCOMPARE(lesson.videoUrl, QString());
    QCOMPARE(lesson.durationMinutes, 0);
}

void TestRecords::courseListFixture()
{
    // The expected values and positions below mirror the fixture, so reordering its courses or
    // lessons means changing this test too.
    const QList<Course> courses = Json::listOf<Course>(fixture("student_courses.json"), "courses");
    QCOMPARE(courses.size(), 2);

    const Course &science = courses.at(0);
    QCOMPARE(science.id, u"14"_s);
    QCOMPARE(science.language, u"Hindi"_s);
    QCOMPARE(science.teacherName, u"Dr. Meera Iyer"_s);
    QCOMPARE(science.price, 1499.0);
    // The price and its discount are held separately; the discount does not replace the price.
    QCOMPARE(science.discountPrice, std::optional<double>(999.5));
    QCOMPARE(science.enrollmentCount, 1280);
    QCOMPARE(science.progress, 0.5);
    QVERIFY(science.isEnrolled);
    QCOMPARE(science.sections.size(), 2);
    // Counted over both sections of the course, not just the first.
    QCOMPARE(science.completedLessons(), 3);

    const QList<CourseLesson> &first = science.sections.at(0).lessons;
    QCOMPARE(first.at(0).displayTitle(), u"Introduction"_s);
    QVERIFY(first.at(0).isDemo);
    QVERIFY(!first.at(1).isDemo); // "is_free": false wins over "is_demo": true
    QCOMPARE(first.at(1).videoEmbedUrl, std::optional<QString>(u"https://player.vimeo.com/video/123456"_s));
    QCOMPARE(first.at(2).id, u"1003"_s);
    QCOMPARE(first.at(2).videoType, u"youtube"_s);

    const QList<CourseLesson> &second = science.sections.at(1).lessons;
    QVERIFY(!second.at(0).isDemo); // "Democracy in practice"
    QVERIFY(second.at(1).isDemo);
    QCOMPARE(second.at(1).displayTitle(), u"Lab walkthrough"_s);
    // A title sent as a number is kept as its text.
    QCOMPARE(second.at(2).title, u"42"_s);
    QVERIFY(!second.at(2).isPublished);

    const Course &english = courses.at(1);
    QCOMPARE(english.id, u"c-77"_s);
    QCOMPARE(english.teacherName, u"Korvel Faculty"_s);
    QCOMPARE(english.language, u"English"_s);
    QCOMPARE(english.status, u"draft"_s);
    QCOMPARE(english.thumbnailUrl, QString());
}

// A decoded reply lives in one arena; parts copied out keep it alive.
void TestRecords::partsOutliveTheirReply()
{
    // Declared outside the inner block so that it is still there after `reply` has been destroyed
    // at the block's end.
    std::optional<Json::Object> course;
    {
        const std::optional<Json::Object> reply = Json::parseObject(
            R"j({"course":{"id":3,"title":"Kept","sections":[{"lessons":[{"title":"Lesson one (demo)"}]}]}})j");
        QVERIFY(reply);
        // Takes a copy of the nested object. Everything below uses that copy alone.
        course.emplace(*Json::object(*reply, "course"));
    }
    (*course)["extra"] = std::string(4096, 'x'); // grows after the reply is gone
    // Reads after the copy has grown, which checks that both the values from the reply and the
    // copy's own storage are still usable.
    const Course read = Course::fromJson(*course);
    QCOMPARE(read.title, u"Kept"_s);
    QCOMPARE(read.sections.constFirst().lessons.constFirst().displayTitle(), u"Lesson one"_s);
}

void TestRecords::testStatus_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<TestStatus>("status");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<bool>("upcoming");

    // When the reply does not give them, the two flags follow the status: completed means expired,
    // and upcoming means upcoming.
    QTest::newRow("no status") << QByteArray("{}") << TestStatus::running << false << false;
    QTest::newRow("running") << QByteArray(R"j({"status":"running"})j") << TestStatus::running << false << false;
    QTest::newRow("completed") << QByteArray(R"j({"status":"completed"})j") << TestStatus::completed << true << false;
    // A flag that is given beats the one derived from the status, so a completed test can still be
    // marked as not expired.
    QTest::newRow("is_expired false wins") << QByteArray(R"j({"status":"completed","is_expired":false})j")
                                           << TestStatus::completed << false << false;
    QTest::newRow("upcoming") << QByteArray(R"j({"status":"upcoming"})j") << TestStatus::upcoming << false << true;
    // The flags are not forced to agree with the status: this test is running and upcoming at
    // once.
    QTest::newRow("is_upcoming given") << QByteArray(R"j({"status":"running","is_upcoming":true})j")
                                       << TestStatus::running << false << true;
    QTest::newRow("draft") << QByteArray(R"j({"status":"draft"})j") << TestStatus::draft << false << false;
    // A status that is not known falls back to running instead of failing, so a new word from the
    // service does not break the list.
    QTest::newRow("unknown text") << QByteArray(R"j({"status":"archived"})j") << TestStatus::running << false << false;
    // The match minds the case. The capitalised word is unknown, so the test is neither completed
    // nor expired.
    QTest::newRow("capitalised") << QByteArray(R"j({"status":"Completed"})j") << TestStatus::running << false << false;
}

void TestRecords::testStatus()
{
    QFETCH(QByteArray, json);
    const TestModel test = TestModel::fromJson(objectOf(json));
    QTEST(test.status, "status");
    QTEST(test.isExpired, "expired");
    QTEST(test.isUpcoming, "upcoming");
}

void TestRecords::testDates_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QDateTime>("expected");
    QTest::addColumn<Qt::TimeSpec>("spec");

    // The first three rows expect no date. Their last two columns are fillers that the test does
    // not look at.
    QTest::newRow("absent") << QByteArray("{}") << false << QDateTime() << Qt::UTC;
    QTest::newRow("empty") << QByteArray(R"j({"start_time":""})j") << false << QDateTime() << Qt::UTC;
    QTest::newRow("unparsable") << QByteArray(R"j({"start_time":"tomorrow"})j") << false << QDateTime() << Qt::UTC;
    // With the zone set in `main`, 09:00 UTC is held as 14:30 local time.
    QTest::newRow("utc") << QByteArray(R"j({"start_time":"2025-01-10T09:00:00Z"})j") << true
                         << QDateTime(QDate(2025, 1, 10), QTime(9, 0), Qt::UTC).toLocalTime() << Qt::LocalTime;
    // 11:00 at +05:30 is 05:30 UTC, and in the zone of this run it is 11:00 again.
    QTest::newRow("offset") << QByteArray(R"j({"start_time":"2025-01-10T11:00:00+05:30"})j") << true
                            << QDateTime(QDate(2025, 1, 10), QTime(5, 30), Qt::UTC).toLocalTime() << Qt::LocalTime;
    // Without a zone the clock time is taken as local, so 09:00 stays 09:00. A blank between date
    // and time is accepted in place of the T.
    QTest::newRow("no zone is local") << QByteArray(R"j({"start_time":"2025-01-10 09:00:00"})j") << true
                                      << QDateTime(QDate(2025, 1, 10), QTime(9, 0), Qt::LocalTime)
                                      << Qt::LocalTime;
    // A bare date is local midnight. Reading it as midnight UTC would give 05:30 in India.
    QTest::newRow("date only") << QByteArray(R"j({"start_time":"2025-01-10"})j") << true
                               << QDateTime(QDate(2025, 1, 10), QTime(0, 0), Qt::LocalTime) << Qt::LocalTime;
}

void TestRecords::testDates()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, present);
    const TestModel test = TestModel::fromJson(objectOf(json));
    QCOMPARE(test.startTime.has_value(), present);
    if (present) {
        // `QDateTime` equality compares moments and ignores how they are held, so a value left in
        // UTC would pass the next line. The spec and the clock time are therefore checked on their
        // own.
        QTEST(test.startTime->timeSpec(), "spec");
        QTEST(*test.startTime, "expected");
        // Held in the user's zone (India here), whatever zone the text gave.
        QFETCH(QDateTime, expected);
        QCOMPARE(test.startTime->time(), expected.time());
    }
}

void TestRecords::testDefaults()
{
    // The question is an empty object, which shows the defaults of a question read as part of a
    // test.
    const TestModel test = TestModel::fromJson(objectOf(R"j({"total_marks":50,"questions":[{}]})j"));
    QCOMPARE(test.totalMarks, 50.0);
    QVERIFY(test.oneAttemptOnly);
    QVERIFY(!test.scoreObtained); // absent is not 0
    QVERIFY(!test.teacherName);
    QCOMPARE(test.questions.size(), 1);
    const TestQuestionModel &question = test.questions.constFirst();
    // -1 marks "no correct option known". 0 would be wrong as a default, because it points at the
    // first option.
    QCOMPARE(question.correctIndex, -1);
    QCOMPARE(question.marks, 1.0);
    QVERIFY(question.options.isEmpty());
    QVERIFY(!question.explanation);
    // A score of 0 that was sent is a real score and stays apart from no score at all.
    QCOMPARE(TestModel::fromJson(objectOf(R"j({"score_obtained":0})j")).scoreObtained, std::optional<double>(0.0));
}

void TestRecords::scoreDefaultsToZeroOutsideTests()
{
    // The score is plain in these three records, so a missing one cannot be told from 0.
    // `TestModel` is the one that keeps the difference.
    QCOMPARE(TestResult::fromJson({}).scoreObtained, 0.0);
    QCOMPARE(TestCertificate::fromJson({}).scoreObtained, 0.0);
    QCOMPARE(TeacherAttemptSummary::fromJson({}).scoreObtained, 0.0);
}

void TestRecords::options_data()
{
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<QStringList>("inQuestion");
    QTest::addColumn<QStringList>("inReview");

    // A null option keeps its place in both records, as "null" in a question and as an empty text
    // in a review. Dropping it would move "3" from index 2 to index 1, and the answer indexes
    // would point at the wrong option.
    QTest::newRow("text, null, number") << QByteArray(R"j(["Newton",null,3])j")
                                        << QStringList{u"Newton"_s, u"null"_s, u"3"_s}
                                        << QStringList{u"Newton"_s, QString(), u"3"_s};
    QTest::newRow("booleans and reals") << QByteArray(R"([true,2.5])") << QStringList{u"true"_s, u"2.5"_s}
                                        << QStringList{u"true"_s, u"2.5"_s};
    QTest::newRow("empty") << QByteArray("[]") << QStringList() << QStringList();
}

void TestRecords::options()
{
    QFETCH(QByteArray, options);
    // The same object goes to both readers, so any difference between the two results comes from
    // the readers.
    const Json::Object json = objectOf("{\"options\":" + options + "}");
    QTEST(TestQuestionModel::fromJson(json).options, "inQuestion");
    QTEST(TestAnswerReview::fromJson(json).options, "inReview");
}

void TestRecords::answerReview()
{
    // A null index and a missing one both read as -1, so an unanswered question is not shown as
    // having chosen option 0.
    const TestAnswerReview unanswered = TestAnswerReview::fromJson(objectOf(R"j({"selected_index":null})j"));
    QCOMPARE(unanswered.selectedIndex, -1);
    QCOMPARE(unanswered.correctIndex, -1);
    const TestAnswerReview answered =
        TestAnswerReview::fromJson(objectOf(R"j({"selected_index":2,"correct_index":1,"is_correct":false,"marks_obtained":-0.25,"explanation":"why"})j"));
    QCOMPARE(answered.selectedIndex, 2);
    QCOMPARE(answered.correctIndex, 1);
    QCOMPARE(answered.explanation, std::optional<QString>(u"why"_s));
}

void TestRecords::historyRowDefaults()
{
    const StudentTestAttemptModel row = StudentTestAttemptModel::fromJson({});
    // As with other ids, a missing one is the text "null".
    QCOMPARE(row.testId, u"null"_s);
    QCOMPARE(row.testTitle, u"Exam"_s);
    QCOMPARE(row.courseTitle, u"Open Exam"_s);
    // The time is sent ready for display, and a missing one falls back to zero in the same layout.
    QCOMPARE(row.formattedTimeTaken, u"00m 00s"_s);
    QVERIFY(!row.submittedAt);
}

void TestRecords::attemptDetail()
{
    // The reply is one flat object. The reader fills the nested `summary` and the detail's own
    // counts from that same level.
    const TeacherAttemptDetail detail = TeacherAttemptDetail::fromJson(objectOf(R"j({
        "id": 88, "test_title": "Unit 1", "score_obtained": 7, "total_marks": 10, "is_passed": true,
        "submitted_at": "2025-02-01T10:15:00Z", "time_taken_seconds": 600, "correct_answers": 7,
        "wrong_answers": 2, "unanswered_questions": 1, "teacher_feedback": "Good",
        "answers": [{"question_text": "Q1", "selected_index": 0, "correct_index": 0}]})j"));
    QCOMPARE(detail.summary.id, u"88"_s);
    // A missing student name is an empty text, while the test title below is optional and would be
    // absent.
    QCOMPARE(detail.summary.studentName, QString());
    QCOMPARE(detail.summary.testTitle, std::optional<QString>(u"Unit 1"_s));
    QCOMPARE(detail.summary.scoreObtained, 7.0);
    QVERIFY(detail.summary.isPassed);
    QVERIFY(!detail.summary.isApproved);
    QCOMPARE(detail.summary.submittedAt->timeSpec(), Qt::LocalTime);
    QCOMPARE(detail.timeTakenSeconds, 600);
    QCOMPARE(detail.wrongAnswers, 2);
    QCOMPARE(detail.teacherFeedback, std::optional<QString>(u"Good"_s));
    QCOMPARE(detail.answers.size(), 1);
}

void TestRecords::resultAndCertificate()
{
    // Null for the course title and a date that cannot be parsed are both tolerated. The same two
    // fields fail when they hold a number, as `wrongKindsFail_data` shows.
    const TestResult result = TestResult::fromJson(objectOf(R"j({"test_id":31,"test_title":"T","score_obtained":6.5,
        "total_marks":8,"is_passed":true,"correct_answers":3,"wrong_answers":1,"unanswered_questions":0,
        "time_taken_seconds":100,"percentage":81.25,"course_title":null,"submitted_at":"garbage",
        "answers":[{"question_text":"Q"},{"question_text":"R"}]})j"));
    QCOMPARE(result.testId, u"31"_s);
    QCOMPARE(result.totalMarks, 8.0);
    QCOMPARE(result.correctAnswers, 3);
    QCOMPARE(result.answers.size(), 2);
    QCOMPARE(result.answers.at(1).questionText, u"R"_s);

    const TestCertificate certificate = TestCertificate::fromJson(objectOf(R"j({"certificate_number":"KB-1",
        "student_name":"Asha","test_title":"T","teacher_name":"Ravi","percentage":90,
        "issued_at":"2025-02-01T10:15:00+01:00"})j"));
    QCOMPARE(certificate.certificateNumber, u"KB-1"_s);
    QVERIFY(!certificate.courseTitle);
    QCOMPARE(certificate.teacherName, std::optional<QString>(u"Ravi"_s));
    QCOMPARE(certificate.percentage, 90.0);
    // 10:15 at +01:00 is 09:15 UTC. The comparison is between moments, so it holds whatever zone
    // the date is kept in.
    QCOMPARE(*certificate.issuedAt, QDateTime(QDate(2025, 2, 1), QTime(9, 15), Qt::UTC));
}

void TestRecords::testSubmission_data()
{
    // In the number columns -1 stands for "no count was read"; the test puts it in place of an
    // empty optional.
    QTest::addColumn<QByteArray>("attempt");
    QTest::addColumn<int>("attempted");
    QTest::addColumn<int>("total");

    QTest::newRow("both counts") << QByteArray(R"({"attempted_questions":3,"total_questions":5})") << 3 << 5;
    QTest::newRow("none") << QByteArray("{}") << -1 << -1;
    // Null and text give no count and no error. The counts in a `TestResult` are stricter and fail
    // on text.
    QTest::newRow("null and text") << QByteArray(R"({"attempted_questions":null,"total_questions":"5"})") << -1 << -1;
    // Even 3.0 is not accepted, since the counts must be written as integers. It reads as none and
    // does not fail the reply.
    QTest::newRow("reals") << QByteArray(R"({"attempted_questions":3.0,"total_questions":5.5})") << -1 << -1;
}

void TestRecords::testSubmission()
{
    QFETCH(QByteArray, attempt);
    const TestSubmission read = TestSubmission::fromJson(objectOf(attempt));
    QTEST(read.attemptedQuestions.value_or(-1), "attempted");
    QTEST(read.totalQuestions.value_or(-1), "total");
}

void TestRecords::testsFixture()
{
    const Json::Object reply = fixture("student_tests.json");
    // One reply fills both lists of the payload, the tests and the attempts, and the rest of this
    // test depends on their order in the fixture.
    const StudentTestsPayload payload = StudentTestsPayload::fromJson(reply);
    QCOMPARE(payload.tests.size(), 2);
    const TestModel &unit = payload.tests.at(0);
    QCOMPARE(unit.id, u"31"_s);
    QCOMPARE(unit.status, TestStatus::completed);
    // Expired here goes with the completed status.
    QVERIFY(unit.isExpired);
    QCOMPARE(unit.passingMarks, 3.5);
    QCOMPARE(unit.negativeMarkingPerQuestion, 0.25);
    QCOMPARE(unit.scoreObtained, std::optional<double>(6.5));
    // The null option is kept as the text "null", so there are still four options for the index to
    // count.
    QCOMPARE(unit.questions.at(0).options, (QStringList{u"Newton"_s, u"Joule"_s, u"null"_s, u"3"_s}));
    QCOMPARE(unit.questions.at(0).marks, 4.0);
    QCOMPARE(unit.questions.at(1).correctIndex, -1);
    // Compared as a moment: 05:30 UTC is 11:00 in the zone of this run.
    QCOMPARE(*unit.endTime, QDateTime(QDate(2025, 1, 10), QTime(5, 30), Qt::UTC));
    const TestModel &quiz = payload.tests.at(1);
    QVERIFY(!quiz.startTime);
    QVERIFY(quiz.isUpcoming);
    QVERIFY(!quiz.oneAttemptOnly);

    QCOMPARE(payload.attempts.size(), 2);
    QCOMPARE(payload.attempts.at(0).percentage, 81.25);
    // 09:25:41 UTC, in India.
    QCOMPARE(payload.attempts.at(0).submittedAt->time(), QTime(14, 55, 41));
    // The id is text in an attempt as well, so it can be compared directly with the id of a test.
    QCOMPARE(payload.attempts.at(1).testId, u"33"_s);
    QCOMPARE(payload.attempts.at(1).testTitle, u"Exam"_s);
}

void TestRecords::doubtStatus_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<DoubtStatus>("status");

    // A missing status and an unknown text both read as waiting for approval, so a doubt is not
    // shown as approved unless the reply says so.
    QTest::newRow("absent") << QByteArray("{}") << DoubtStatus::pendingApproval;
    QTest::newRow("pending_approval") << QByteArray(R"j({"status":"pending_approval"})j") << DoubtStatus::pendingApproval;
    QTest::newRow("other text") << QByteArray(R"j({"status":"open"})j") << DoubtStatus::pendingApproval;
    QTest::newRow("approved") << QByteArray(R"j({"status":"approved"})j") << DoubtStatus::approved;
    QTest::newRow("answered") << QByteArray(R"j({"status":"answered"})j") << DoubtStatus::answered;
    QTest::newRow("rejected") << QByteArray(R"j({"status":"rejected"})j") << DoubtStatus::rejected;
    QTest::newRow("closed") << QByteArray(R"j({"status":"closed"})j") << DoubtStatus::closed;
}

void TestRecords::doubtStatus()
{
    QFETCH(QByteArray, json);
    QTEST(Doubt::fromJson(objectOf(json)).status, "status");
}

void TestRecords::doubtStatusOrder()
{
    // The numbers are pinned because they are used as positions. A new status put in the middle
    // would shift the labels after it, so it has to go at the end or the labels must change with
    // it.
    QCOMPARE(int(DoubtStatus::pendingApproval), 0);
    QCOMPARE(int(DoubtStatus::approved), 1);
    QCOMPARE(int(DoubtStatus::answered), 2);
    QCOMPARE(int(DoubtStatus::rejected), 3);
    QCOMPARE(int(DoubtStatus::closed), 4);
}

void TestRecords::doubtFields()
{
    const Doubt bare = Doubt::fromJson({});
    QCOMPARE(bare.id, u"null"_s);
    // A reply that does not give the count reads as one message, not as zero.
    QCOMPARE(bare.totalMessagesCount, 1);
    QVERIFY(!bare.courseId);
    // No activity date stays absent, whereas a missing creation date is replaced by the time of
    // reading.
    QVERIFY(!bare.lastActivityAt);
    QVERIFY(!bare.unread);
    QVERIFY(isAboutNow(bare.createdAt));

    // Covers a course id sent as a number, an activity date that cannot be parsed, a null
    // attachment, and two replies of which just the second carries a time.
    const Doubt full = Doubt::fromJson(objectOf(R"j({"id":"d-3","course_id":12,"teacher_code_display":"T-0042",
        "created_at":"2025-03-01T08:00:00Z","last_activity_at":"not a date","total_messages_count":4,
        "last_message_snippet":"See page 4","unread":true,"attachment_path":null,
        "replies":[{"sender_name":"Asha","sender_role":"student","message":"first"},
                   {"sender_name":"Ravi","sender_role":"teacher","message":"second","sent_at":"2025-03-01T09:00:00"}]})j"));
    QCOMPARE(full.id, u"d-3"_s);
    QCOMPARE(full.courseId, std::optional<QString>(u"12"_s));
    QCOMPARE(full.teacherCodeDisplay, u"T-0042"_s);
    QCOMPARE(full.createdAt, QDateTime(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC));
    // The text was no date, so the field is absent. It is not filled with the current time, which
    // would make an old doubt look active.
    QVERIFY(!full.lastActivityAt);
    QCOMPARE(full.totalMessagesCount, 4);
    QVERIFY(full.unread);
    QCOMPARE(full.replies.size(), 2);
    QCOMPARE(full.replies.at(0).message, u"first"_s);
    // The first reply has no time of its own and gets the time of reading, independently of the
    // doubt's creation date.
    QVERIFY(isAboutNow(full.replies.at(0).sentAt));
    QCOMPARE(full.replies.at(1).senderRole, u"teacher"_s);
    // A text without a zone is the user's local time.
    const QDateTime &sent = full.replies.at(1).sentAt;
    // Local time can be held in either of two ways, as the local spec or as the system's zone by
    // name, and both are accepted.
    QVERIFY(sent.timeSpec() == Qt::LocalTime || (sent.timeSpec() == Qt::TimeZone && sent.timeZone() == QTimeZone::systemTimeZone()));
    QCOMPARE(sent, QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::LocalTime));
    // The moment was checked above; this checks the clock time that would be shown, which must
    // still be the 09:00 of the text.
    QCOMPARE(sent.time(), QTime(9, 0));
}

void TestRecords::unparsableDatesAreReadTime()
{
    // An empty text is treated like a missing date, not as an error.
    QVERIFY(isAboutNow(Doubt::fromJson(objectOf(R"j({"created_at":""})j")).createdAt));
    // The text has the shape of a date, but there is no month 13, so parsing fails and the time of
    // reading is used.
    QVERIFY(isAboutNow(Doubt::fromJson(objectOf(R"j({"created_at":"2025-13-40"})j")).createdAt));
    QVERIFY(isAboutNow(DoubtReply::fromJson(objectOf(R"j({"sent_at":"yesterday"})j")).sentAt));
    QVERIFY(isAboutNow(PaymentModel::fromTeacherJson({}).paidAt));
    QVERIFY(isAboutNow(StudentRosterEntry::fromJson({}).enrolledAt()));
    QVERIFY(isAboutNow(TeacherMessage::fromJson({}).createdAt));
}

void TestRecords::payoutStatus_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<PayoutStatus>("status");

    // A payout counts as pending until a known word says otherwise.
    QTest::newRow("absent") << QByteArray("{}") << PayoutStatus::pending;
    QTest::newRow("paid") << QByteArray(R"j({"payout_status":"paid"})j") << PayoutStatus::paid;
    // The match minds the case, so the capitalised word is unknown and the payout stays pending.
    QTest::newRow("PAID") << QByteArray(R"j({"payout_status":"PAID"})j") << PayoutStatus::pending;
    QTest::newRow("processing") << QByteArray(R"j({"payout_status":"processing"})j") << PayoutStatus::processing;
    QTest::newRow("other") << QByteArray(R"j({"payout_status":"settled"})j") << PayoutStatus::pending;
}

void TestRecords::payoutStatus()
{
    QFETCH(QByteArray, json);
    QTEST(PaymentModel::fromTeacherJson(objectOf(json)).payoutStatus, "status");
}

void TestRecords::studentOrderValues_data()
{
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<QString>("number");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QDateTime>("at");

    // A value is kept in its text form whatever its kind; an amount only as a number.
    QTest::newRow("own values") << QByteArray(R"({"order_number":"KB-1","amount":1499.5,"created_at":"2025-03-05T10:00:00Z"})")
                                << u"KB-1"_s << 1499.5
                                << QDateTime(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC);
    // The order number 42 is turned into text and the integer amount becomes 999.0. No date was
    // sent, so the last column is invalid.
    QTest::newRow("number as text") << QByteArray(R"({"order_number":42,"amount":999})") << u"42"_s << 999.0 << QDateTime();
    QTest::newRow("absent and null") << QByteArray(R"({"order_number":null,"amount":null,"created_at":null})") << u"<none>"_s
                                     << -1.0 << QDateTime();
    // Neither wrong value fails the order: the amount in quotes and the date as a number are both
    // read as absent.
    QTest::newRow("wrong kinds read as none") << QByteArray(R"({"amount":"900","created_at":20250305})") << u"<none>"_s << -1.0
                                              << QDateTime();
    QTest::newRow("a text that is no date") << QByteArray(R"({"created_at":"yesterday"})") << u"<none>"_s << -1.0 << QDateTime();
}

void TestRecords::studentOrderValues()
{
    QFETCH(QByteArray, order);
    const StudentOrder read = StudentOrder::fromJson(objectOf(order));
    QTEST(read.orderNumber.value_or(u"<none>"_s), "number");
    // -1 serves as the mark for "no amount" and works as long as no row expects that amount.
    QTEST(read.amount.value_or(-1), "amount");
    QFETCH(QDateTime, at);
    // Checks presence in both directions, so a date made up for an order that has none fails here,
    // before anything is dereferenced.
    QCOMPARE(read.createdAt().has_value(), at.isValid());
    if (at.isValid())
        QCOMPARE(read.createdAt()->toUTC(), at);
}

void TestRecords::subscriptionsPassOverWhatIsNoRecord()
{
    // Of the four order items just the first is an object, so one order remains. The text in place
    // of the enrollments gives an empty list, and the one in place of the stats gives absent
    // figures.
    const StudentSubscriptions read =
        StudentSubscriptions::fromJson(objectOf(R"({"orders":[{"id":7},3,"x",null],"enrollments":"none","stats":"none"})"));
    QCOMPARE(int(read.orders.size()), 1);
    QCOMPARE(read.orders.first().id, std::optional<QString>(u"7"_s));
    QVERIFY(read.enrollments.isEmpty());
    QVERIFY(!read.activeCoursesCount);
    QVERIFY(!read.totalSpent);
    // "18%" is text and gives no tax amount, while the final amount beside it is still read. The
    // date is kept as the text that was sent, without being parsed.
    const StudentInvoice invoice = StudentInvoice::fromJson(objectOf(R"({"final_amount":1180,"gst_amount":"18%","date":"1 Jan 2025"})"));
    QCOMPARE(invoice.finalAmount, std::optional<double>(1180));
    QVERIFY(!invoice.gstAmount);
    QCOMPARE(invoice.date, std::optional<QString>(u"1 Jan 2025"_s));
}

void TestRecords::payment()
{
    // The amounts are read separately as sent: the whole sum of 999 arrives as an integer and the
    // two shares as reals.
    const PaymentModel sale = PaymentModel::fromTeacherJson(objectOf(R"j({"id":9,"order_ref":"ORD-9",
        "course_title":"Physics","student_name":"Asha","amount":999,"teacher_amount":799.2,"admin_amount":199.8,
        "payout_status":"paid","paid_at":"2025-03-01T08:00:00Z","payout_reference":12345})j"));
    QCOMPARE(sale.id, u"9"_s);
    QCOMPARE(sale.amount, 999.0);
    QCOMPARE(sale.teacherAmount, 799.2);
    // The reference was sent as a number and is kept as text. When it is left out it stays absent,
    // as the next line checks.
    QCOMPARE(sale.payoutReference, std::optional<QString>(u"12345"_s));
    QVERIFY(!PaymentModel::fromTeacherJson({}).payoutReference);

    // Built by hand, as the student's payments page does, without naming a reference.
    PaymentModel built;
    // The fields are set one by one and the reference is deliberately left alone, so its default
    // has to be absent rather than an empty text.
    built.id = u"1"_s;
    built.orderRef = u"O"_s;
    built.amount = 10;
    QVERIFY(!built.payoutReference);
}

void TestRecords::paymentDateIsLocal_data()
{
    // The rows give the bare date text, which the test wraps in an object. The expected value is
    // the local calendar day.
    QTest::addColumn<QByteArray>("paidAt");
    QTest::addColumn<QString>("date");

    QTest::newRow("utc evening is next local day") << QByteArray("2024-03-04T19:00:00Z") << u"2024-03-05"_s;
    // 10:00 UTC is 15:30 in India, still the same day, so a rule that simply added a day would
    // fail here.
    QTest::newRow("utc morning same day") << QByteArray("2024-03-04T10:00:00Z") << u"2024-03-04"_s;
    // Without a zone the text is already local. Taking it for UTC would move it to 05:29 on the
    // next day.
    QTest::newRow("local text unchanged") << QByteArray("2024-03-04T23:59:00") << u"2024-03-04"_s;
    // 23:30 at -02:00 is 01:30 UTC on 1 January, which is 07:00 in India, so the year changes as
    // well.
    QTest::newRow("offset") << QByteArray("2024-12-31T23:30:00-02:00") << u"2025-01-01"_s;
}

void TestRecords::paymentDateIsLocal()
{
    QFETCH(QByteArray, paidAt);
    // `date()` gives the local day as text, so two payments made on one UTC day can fall on
    // different dates.
    QTEST(PaymentModel::fromTeacherJson(objectOf("{\"paid_at\":\"" + paidAt + "\"}")).date(), "date");
}

void TestRecords::roster()
{
    // The mobile number is partly masked, which is one reason it has to be read as text.
    const StudentRosterEntry half = StudentRosterEntry::fromJson(objectOf(R"j({"name":"Asha","mobile":"98XXXXXX10",
        "course_title":"Physics","progress":0.5,"enrolled_at":"2025-01-02T03:04:05Z"})j"));
    QCOMPARE(half.progress, 0.5);
    // The reply names no status, so this is the default. Progress of 0.5 has no say in it.
    QCOMPARE(half.status, u"active"_s);
    QCOMPARE(half.mobile, u"98XXXXXX10"_s);
    QCOMPARE(half.enrolledAt(), QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC));
    // The integer 1 is accepted for a progress that is held as a real, and a status that is sent
    // is kept.
    QCOMPARE(StudentRosterEntry::fromJson(objectOf(R"j({"progress":1,"status":"completed"})j")).status, u"completed"_s);
}

void TestRecords::teacherMessage()
{
    const TeacherMessage desk = TeacherMessage::fromJson(objectOf(R"j({"subject":"Payout","message":"Done"})j"));
    // A message that does not name its sender's role is taken as coming from the admin side.
    QCOMPARE(desk.senderRole, u"admin"_s);
    QVERIFY(!desk.isRead);
    const TeacherMessage own = TeacherMessage::fromJson(objectOf(R"j({"sender_role":"teacher","is_read":true})j"));
    QCOMPARE(own.senderRole, u"teacher"_s);
    QVERIFY(own.isRead);
}

void TestRecords::courseFilterOption_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::newRow("number id") << QByteArray(R"j({"id":301,"title":"Physics"})j") << u"301"_s << u"Physics"_s;
    QTest::newRow("text id") << QByteArray(R"j({"id":"x","title":"Physics"})j") << u"x"_s << u"Physics"_s;
    // A missing id is an empty text here, unlike the "null" of courses and tests, and a missing
    // title gets a general word.
    QTest::newRow("no id, no title") << QByteArray("{}") << QString() << u"Course"_s;
    QTest::newRow("null id and title") << QByteArray(R"j({"id":null,"title":null})j") << QString() << u"Course"_s;
    QTest::newRow("number title") << QByteArray(R"j({"id":1,"title":12})j") << u"1"_s << u"12"_s;
    // An empty title was sent on purpose as far as the reader can tell, so it is kept. The
    // fallback applies just to a missing or null title.
    QTest::newRow("empty title") << QByteArray(R"j({"id":1,"title":""})j") << u"1"_s << QString();
}

void TestRecords::courseFilterOption()
{
    QFETCH(QByteArray, json);
    // Read directly, not as an item of a list, so the two columns depend on this record's own
    // rules alone.
    const CourseFilterOption option = CourseFilterOption::fromJson(objectOf(json));
    QTEST(option.id, "id");
    QTEST(option.title, "title");
}

// Written out instead of using a Qt Test macro, because the zone has to be set before the
// application object and the tests first ask for local time.
int main(int argc, char *argv[])
{
    // A fixed zone east of UTC, so local-day rules are tested whatever the machine's zone.
    qputenv("TZ", "Asia/Kolkata");
    // Makes the C library take up the zone just set. On a machine with another zone the expected
    // clock times, such as 14:55:41 in `testsFixture`, would not match without it.
    tzset();
    QCoreApplication app(argc, argv);
    TestRecords test;
    // The result is the number of failed tests, so the process ends with 0 just when everything
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_records.moc"
