/*
 * Reads parsed JSON objects into plain value records for tests, attempts, results and
 * certificates. A record's fromJson pulls its fields by key through the Json helpers and builds
 * the record in one return; larger records draw on smaller ones, tests on their questions and
 * results on their answer reviews. Where a fallback is passed, it comes from a default-built
 * instance of the same record, or for two flags from the status, so the member initialisers in the
 * header decide what a missing value becomes. Some values are read and dropped just to check their
 * kind. The functions share no changing state, so they can be called in any order.
 */
#include "models/test_model.h"

#include "utils/json_fields.h"

namespace {

// Each option in its text form; what a null item becomes differs by record.
QStringList optionsOf(const Json::Object &json, const QString &nullText)
{
    QStringList options;
    // With no array to read, the list stays empty; a question without options is not treated as an
    // error here.
    const Json::Array *items = Json::array(json, "options");
    if (!items)
        return options;
    options.reserve(qsizetype(items->size()));
    // One entry is pushed per item, nulls included, because correctIndex and selectedIndex are
    // positions in this list. From ["a", null, "c"] index 2 must still be "c"; skipping the null
    // would shift it to 1.
    for (const Json::Value &item : *items)
        options.push_back(item.is_null() ? nullText : Json::textForm(item));
    return options;
}

// Only a JSON integer counts: a real or a text is no count.
std::optional<int> countOf(const Json::Object &json, std::string_view key)
{
    // The parsed tree can hold an integer as signed or unsigned, so both kinds are tried. 12 gives
    // 12; 12.5, "12", null or a missing key gives no value.
    const Json::Value *value = Json::field(json, key);
    if (value && value->is_int64())
        return int(value->get_int64());
    if (value && value->is_uint64())
        return int(value->get_uint64());
    return std::nullopt;
}

} // namespace

TestStatus testStatusFromWire(const std::optional<QString> &value)
{
    // An empty optional compares unequal to a text, so a missing status falls through to running
    // without a check of its own. The match is exact and minds case: "Completed" is running too.
    if (value == QLatin1String("draft"))
        return TestStatus::draft;
    if (value == QLatin1String("upcoming"))
        return TestStatus::upcoming;
    if (value == QLatin1String("completed"))
        return TestStatus::completed;
    return TestStatus::running;
}

TestQuestionModel TestQuestionModel::fromJson(const Json::Object &json)
{
    // Built on the first call and reused by later ones. It supplies correctIndex -1 and marks 1,
    // so a question lacking both keys is worth one mark and has no known answer.
    static const TestQuestionModel defaults;
    // Designated initialisers must follow the order in which the header declares the members, or
    // the code does not compile. A member left out here takes its header default silently, so a
    // new field needs a line of its own. A null option becomes the word "null" in this record,
    // while TestAnswerReview turns it into an empty text.
    return {
        .id = Json::id(json),
        .questionText = Json::text(json, "question_text", defaults.questionText),
        .options = optionsOf(json, QStringLiteral("null")),
        .correctIndex = Json::integer(json, "correct_index", defaults.correctIndex),
        .marks = Json::number(json, "marks", defaults.marks),
        .explanation = Json::optText(json, "explanation"),
    };
}

TestModel TestModel::fromJson(const Json::Object &json)
{
    static const TestModel defaults;
    // Kept by no screen, but read for their kind: a reply with one of them
    // wrong fails as a whole, as with any field the record keeps.
    (void)Json::boolean(json, "is_open");
    (void)Json::boolean(json, "pending_approval");
    // Read ahead of the record because three members depend on it: the status itself and the
    // fallbacks of the two flags. With "completed" and no "is_expired", isExpired is true; an
    // explicit false in "is_expired" wins over the status. Without a status both fallbacks are
    // false and the test is running.
    const std::optional<QString> status = Json::optText(json, "status");
    return {
        .id = Json::id(json),
        .title = Json::text(json, "title", defaults.title),
        .subject = Json::text(json, "subject", defaults.subject),
        .chapter = Json::text(json, "chapter", defaults.chapter),
        .courseTitle = Json::text(json, "course_title", defaults.courseTitle),
        .teacherName = Json::optText(json, "teacher_name"),
        .startTime = Json::optDate(json, "start_time"),
        .endTime = Json::optDate(json, "end_time"),
        .oneAttemptOnly = Json::boolean(json, "one_attempt_only", defaults.oneAttemptOnly),
        .isExpired = Json::boolean(json, "is_expired", status == QLatin1String("completed")),
        .isUpcoming = Json::boolean(json, "is_upcoming", status == QLatin1String("upcoming")),
        .totalQuestions = Json::integer(json, "total_questions", defaults.totalQuestions),
        .totalMarks = Json::number(json, "total_marks", defaults.totalMarks),
        .passingMarks = Json::number(json, "passing_marks", defaults.passingMarks),
        .durationMinutes = Json::integer(json, "duration_minutes", defaults.durationMinutes),
        .status = testStatusFromWire(status),
        .hasNegativeMarking = Json::boolean(json, "has_negative_marking", defaults.hasNegativeMarking),
        .negativeMarkingPerQuestion =
            Json::number(json, "negative_marking_per_question", defaults.negativeMarkingPerQuestion),
        .questions = Json::listOf<TestQuestionModel>(json, "questions"),
        .attempted = Json::boolean(json, "attempted", defaults.attempted),
        .isApproved = Json::boolean(json, "is_approved", defaults.isApproved),
        .isPassed = Json::boolean(json, "is_passed", defaults.isPassed),
        .scoreObtained = Json::optNumber(json, "score_obtained"),
    };
}

StudentTestAttemptModel StudentTestAttemptModel::fromJson(const Json::Object &json)
{
    static const StudentTestAttemptModel defaults;
    // The history shows the formatted time and the pass, not these; read for
    // their kind only, so a reply with one of them wrong fails.
    (void)Json::integer(json, "time_taken_seconds");
    (void)Json::text(json, "status");
    // A row is keyed by "test_id", the id of the test, so testId alone does not tell two attempts
    // at the same test apart. The fallback titles and the time "00m 00s" are display texts from
    // the header, not empty strings.
    return {
        .testId = Json::id(json, "test_id"),
        .testTitle = Json::text(json, "test_title", defaults.testTitle),
        .courseTitle = Json::text(json, "course_title", defaults.courseTitle),
        .submittedAt = Json::optDate(json, "submitted_at"),
        .totalMarksObtained = Json::number(json, "total_marks_obtained", defaults.totalMarksObtained),
        .totalMarks = Json::number(json, "total_marks", defaults.totalMarks),
        .percentage = Json::number(json, "percentage", defaults.percentage),
        .formattedTimeTaken = Json::text(json, "formatted_time_taken", defaults.formattedTimeTaken),
        .isPassed = Json::boolean(json, "is_passed", defaults.isPassed),
        .isApproved = Json::boolean(json, "is_approved", defaults.isApproved),
    };
}

StudentTestsPayload StudentTestsPayload::fromJson(const Json::Object &json)
{
    // No defaults instance is needed, as both members are lists read without a fallback argument.
    return {
        .tests = Json::listOf<TestModel>(json, "tests"),
        .attempts = Json::listOf<StudentTestAttemptModel>(json, "attempts"),
    };
}

TestAnswerReview TestAnswerReview::fromJson(const Json::Object &json)
{
    static const TestAnswerReview defaults;
    // A review tells right from wrong by the indexes; these are read for
    // their kind only, so a reply with one of them wrong fails.
    (void)Json::boolean(json, "is_correct");
    (void)Json::number(json, "marks_obtained");
    // Both indexes fall back to -1, so an item lacking both keys has equal indexes although
    // nothing was answered. Code that compares them must look for -1 first. A null option becomes
    // an empty text, keeping its place in the list.
    return {
        .questionText = Json::text(json, "question_text", defaults.questionText),
        .options = optionsOf(json, QString()),
        .selectedIndex = Json::integer(json, "selected_index", defaults.selectedIndex),
        .correctIndex = Json::integer(json, "correct_index", defaults.correctIndex),
        .explanation = Json::optText(json, "explanation"),
    };
}

TestResult TestResult::fromJson(const Json::Object &json)
{
    static const TestResult defaults;
    // Fields the result page does not show, read for their kind only: a
    // reply with one of them wrong fails as a whole.
    (void)Json::optText(json, "course_title");
    (void)Json::optText(json, "teacher_name");
    (void)Json::number(json, "percentage");
    (void)Json::integer(json, "wrong_answers");
    (void)Json::integer(json, "unanswered_questions");
    (void)Json::integer(json, "time_taken_seconds");
    (void)Json::optDate(json, "submitted_at");
    // Of the counts in the reply only the correct answers are kept. The answers use the same
    // TestAnswerReview as the teacher's detail, so a change to that record reaches both.
    return {
        .testId = Json::id(json, "test_id"),
        .testTitle = Json::text(json, "test_title", defaults.testTitle),
        .scoreObtained = Json::number(json, "score_obtained", defaults.scoreObtained),
        .totalMarks = Json::number(json, "total_marks", defaults.totalMarks),
        .isPassed = Json::boolean(json, "is_passed", defaults.isPassed),
        .correctAnswers = Json::integer(json, "correct_answers", defaults.correctAnswers),
        .answers = Json::listOf<TestAnswerReview>(json, "answers"),
    };
}

TestSubmission TestSubmission::fromJson(const Json::Object &json)
{
    // The counts go through countOf, not Json::integer, so a count of the wrong kind does not fail
    // the reply as it does in the other records. With "total_questions" sent as "20", the
    // submission is still built and that count is simply empty.
    return {
        .attemptedQuestions = countOf(json, "attempted_questions"),
        .totalQuestions = countOf(json, "total_questions"),
    };
}

TestCertificate TestCertificate::fromJson(const Json::Object &json)
{
    static const TestCertificate defaults;
    // The certificate shows no picture; read for its kind only, so a reply
    // with it wrong fails.
    (void)Json::optText(json, "avatar_url");
    // Course and teacher are optional, so a caller can tell a missing name from an empty one; the
    // other texts fall back to empty and lose that difference.
    return {
        .certificateNumber = Json::text(json, "certificate_number", defaults.certificateNumber),
        .studentName = Json::text(json, "student_name", defaults.studentName),
        .testTitle = Json::text(json, "test_title", defaults.testTitle),
        .courseTitle = Json::optText(json, "course_title"),
        .teacherName = Json::optText(json, "teacher_name"),
        .scoreObtained = Json::number(json, "score_obtained", defaults.scoreObtained),
        .totalMarks = Json::number(json, "total_marks", defaults.totalMarks),
        .percentage = Json::number(json, "percentage", defaults.percentage),
        .issuedAt = Json::optDate(json, "issued_at"),
    };
}

TeacherAttemptSummary TeacherAttemptSummary::fromJson(const Json::Object &json)
{
    static const TeacherAttemptSummary defaults;
    // Serves both a row of its own and the summary part of TeacherAttemptDetail, so a field added
    // or made stricter here also affects how a detail is read.
    return {
        .id = Json::id(json),
        .studentName = Json::text(json, "student_name", defaults.studentName),
        .testTitle = Json::optText(json, "test_title"),
        .scoreObtained = Json::number(json, "score_obtained", defaults.scoreObtained),
        .totalMarks = Json::number(json, "total_marks", defaults.totalMarks),
        .isPassed = Json::boolean(json, "is_passed", defaults.isPassed),
        .isApproved = Json::boolean(json, "is_approved", defaults.isApproved),
        .submittedAt = Json::optDate(json, "submitted_at"),
    };
}

TeacherAttemptDetail TeacherAttemptDetail::fromJson(const Json::Object &json)
{
    static const TeacherAttemptDetail defaults;
    // The detail shows right and wrong answers, not the unanswered count;
    // read for its kind only, so a reply with it wrong fails.
    (void)Json::integer(json, "unanswered_questions");
    // The summary gets the whole object, not a nested one: its keys, such as "id" and
    // "score_obtained", must lie beside "time_taken_seconds" and "answers" at the same level.
    return {
        .summary = TeacherAttemptSummary::fromJson(json),
        .timeTakenSeconds = Json::integer(json, "time_taken_seconds", defaults.timeTakenSeconds),
        .correctAnswers = Json::integer(json, "correct_answers", defaults.correctAnswers),
        .wrongAnswers = Json::integer(json, "wrong_answers", defaults.wrongAnswers),
        .teacherFeedback = Json::optText(json, "teacher_feedback"),
        .answers = Json::listOf<TestAnswerReview>(json, "answers"),
    };
}
