#include "models/test_model.h"

namespace {

// Each option in its text form; what a null item becomes differs by record.
QStringList optionsOf(const Json::Object &json, const QString &nullText)
{
    QStringList options;
    const Json::Array *items = Json::array(json, "options");
    if (!items)
        return options;
    options.reserve(qsizetype(items->size()));
    for (const Json::Value &item : *items)
        options.push_back(item.is_null() ? nullText : Json::textForm(item));
    return options;
}

} // namespace

TestStatus testStatusFromWire(const std::optional<QString> &value)
{
    if (value == QLatin1String("draft"))
        return TestStatus::draft;
    if (value == QLatin1String("upcoming"))
        return TestStatus::upcoming;
    if (value == QLatin1String("completed"))
        return TestStatus::completed;
    return TestStatus::running;
}

TestQuestionModel::TestQuestionModel(QString id, QString questionText, QStringList options, int correctIndex,
                                     double marks, std::optional<QString> explanation)
    : id_(std::move(id))
    , questionText_(std::move(questionText))
    , options_(std::move(options))
    , correctIndex_(correctIndex)
    , marks_(marks)
    , explanation_(std::move(explanation))
{
}

TestQuestionModel TestQuestionModel::fromJson(const Json::Object &json)
{
    return TestQuestionModel(Json::id(json), Json::text(json, "question_text"),
                             optionsOf(json, QStringLiteral("null")), Json::integer(json, "correct_index", -1),
                             Json::number(json, "marks", 1), Json::optText(json, "explanation"));
}

TestModel::TestModel(QString id, QString title, QString subject, QString chapter, QString courseTitle,
                     std::optional<QString> teacherName, std::optional<QDateTime> startTime,
                     std::optional<QDateTime> endTime, bool oneAttemptOnly, bool isExpired, bool isUpcoming,
                     int totalQuestions, double totalMarks, double passingMarks, int durationMinutes,
                     TestStatus status, bool hasNegativeMarking, double negativeMarkingPerQuestion,
                     QList<TestQuestionModel> questions, bool attempted, bool isApproved, bool isPassed,
                     std::optional<double> scoreObtained)
    : id_(std::move(id))
    , title_(std::move(title))
    , subject_(std::move(subject))
    , chapter_(std::move(chapter))
    , courseTitle_(std::move(courseTitle))
    , teacherName_(std::move(teacherName))
    , startTime_(std::move(startTime))
    , endTime_(std::move(endTime))
    , oneAttemptOnly_(oneAttemptOnly)
    , isExpired_(isExpired)
    , isUpcoming_(isUpcoming)
    , totalQuestions_(totalQuestions)
    , totalMarks_(totalMarks)
    , passingMarks_(passingMarks)
    , durationMinutes_(durationMinutes)
    , status_(status)
    , hasNegativeMarking_(hasNegativeMarking)
    , negativeMarkingPerQuestion_(negativeMarkingPerQuestion)
    , questions_(std::move(questions))
    , attempted_(attempted)
    , isApproved_(isApproved)
    , isPassed_(isPassed)
    , scoreObtained_(scoreObtained)
{
}

TestModel TestModel::fromJson(const Json::Object &json)
{
    (void)Json::boolean(json, "is_open");
    (void)Json::boolean(json, "pending_approval");
    const std::optional<QString> status = Json::optText(json, "status");
    return TestModel(Json::id(json), Json::text(json, "title"), Json::text(json, "subject"),
                     Json::text(json, "chapter"), Json::text(json, "course_title"),
                     Json::optText(json, "teacher_name"), Json::optDate(json, "start_time"),
                     Json::optDate(json, "end_time"), Json::boolean(json, "one_attempt_only", true),
                     Json::boolean(json, "is_expired", status == QLatin1String("completed")),
                     Json::boolean(json, "is_upcoming", status == QLatin1String("upcoming")),
                     Json::integer(json, "total_questions"), Json::number(json, "total_marks"),
                     Json::number(json, "passing_marks"), Json::integer(json, "duration_minutes"),
                     testStatusFromWire(status), Json::boolean(json, "has_negative_marking"),
                     Json::number(json, "negative_marking_per_question"),
                     Json::listOf<TestQuestionModel>(json, "questions"), Json::boolean(json, "attempted"),
                     Json::boolean(json, "is_approved"), Json::boolean(json, "is_passed"),
                     Json::optNumber(json, "score_obtained"));
}

StudentTestAttemptModel::StudentTestAttemptModel(QString testId, QString testTitle, QString courseTitle,
                                                 std::optional<QDateTime> submittedAt, double totalMarksObtained,
                                                 double totalMarks, double percentage, QString formattedTimeTaken,
                                                 bool isPassed, bool isApproved)
    : testId_(std::move(testId))
    , testTitle_(std::move(testTitle))
    , courseTitle_(std::move(courseTitle))
    , submittedAt_(std::move(submittedAt))
    , totalMarksObtained_(totalMarksObtained)
    , totalMarks_(totalMarks)
    , percentage_(percentage)
    , formattedTimeTaken_(std::move(formattedTimeTaken))
    , isPassed_(isPassed)
    , isApproved_(isApproved)
{
}

StudentTestAttemptModel StudentTestAttemptModel::fromJson(const Json::Object &json)
{
    (void)Json::integer(json, "time_taken_seconds");
    (void)Json::text(json, "status");
    return StudentTestAttemptModel(
        Json::id(json, "test_id"), Json::text(json, "test_title", QStringLiteral("Exam")),
        Json::text(json, "course_title", QStringLiteral("Open Exam")), Json::optDate(json, "submitted_at"),
        Json::number(json, "total_marks_obtained"), Json::number(json, "total_marks"),
        Json::number(json, "percentage"), Json::text(json, "formatted_time_taken", QStringLiteral("00m 00s")),
        Json::boolean(json, "is_passed"), Json::boolean(json, "is_approved"));
}

StudentTestsPayload::StudentTestsPayload(QList<TestModel> tests, QList<StudentTestAttemptModel> attempts)
    : tests_(std::move(tests))
    , attempts_(std::move(attempts))
{
}

TestAnswerReview::TestAnswerReview(QString questionText, QStringList options, int selectedIndex, int correctIndex,
                                   std::optional<QString> explanation)
    : questionText_(std::move(questionText))
    , options_(std::move(options))
    , selectedIndex_(selectedIndex)
    , correctIndex_(correctIndex)
    , explanation_(std::move(explanation))
{
}

TestAnswerReview TestAnswerReview::fromJson(const Json::Object &json)
{
    (void)Json::boolean(json, "is_correct");
    (void)Json::number(json, "marks_obtained");
    return TestAnswerReview(Json::text(json, "question_text"), optionsOf(json, QString()),
                            Json::integer(json, "selected_index", -1), Json::integer(json, "correct_index", -1),
                            Json::optText(json, "explanation"));
}

TestResult::TestResult(QString testId, QString testTitle, double scoreObtained, double totalMarks, bool isPassed,
                       int correctAnswers, QList<TestAnswerReview> answers)
    : testId_(std::move(testId))
    , testTitle_(std::move(testTitle))
    , scoreObtained_(scoreObtained)
    , totalMarks_(totalMarks)
    , isPassed_(isPassed)
    , correctAnswers_(correctAnswers)
    , answers_(std::move(answers))
{
}

TestResult TestResult::fromJson(const Json::Object &json)
{
    (void)Json::optText(json, "course_title");
    (void)Json::optText(json, "teacher_name");
    (void)Json::number(json, "percentage");
    (void)Json::integer(json, "wrong_answers");
    (void)Json::integer(json, "unanswered_questions");
    (void)Json::integer(json, "time_taken_seconds");
    (void)Json::optDate(json, "submitted_at");
    return TestResult(Json::id(json, "test_id"), Json::text(json, "test_title"), Json::number(json, "score_obtained"),
                      Json::number(json, "total_marks"), Json::boolean(json, "is_passed"),
                      Json::integer(json, "correct_answers"), Json::listOf<TestAnswerReview>(json, "answers"));
}

TestCertificate::TestCertificate(QString certificateNumber, QString studentName, QString testTitle,
                                 std::optional<QString> courseTitle, std::optional<QString> teacherName,
                                 double scoreObtained, double totalMarks, double percentage,
                                 std::optional<QDateTime> issuedAt)
    : certificateNumber_(std::move(certificateNumber))
    , studentName_(std::move(studentName))
    , testTitle_(std::move(testTitle))
    , courseTitle_(std::move(courseTitle))
    , teacherName_(std::move(teacherName))
    , scoreObtained_(scoreObtained)
    , totalMarks_(totalMarks)
    , percentage_(percentage)
    , issuedAt_(std::move(issuedAt))
{
}

TestCertificate TestCertificate::fromJson(const Json::Object &json)
{
    (void)Json::optText(json, "avatar_url");
    return TestCertificate(Json::text(json, "certificate_number"), Json::text(json, "student_name"),
                           Json::text(json, "test_title"), Json::optText(json, "course_title"),
                           Json::optText(json, "teacher_name"), Json::number(json, "score_obtained"),
                           Json::number(json, "total_marks"), Json::number(json, "percentage"),
                           Json::optDate(json, "issued_at"));
}

TeacherAttemptSummary::TeacherAttemptSummary(QString id, QString studentName, std::optional<QString> testTitle,
                                             double scoreObtained, double totalMarks, bool isPassed, bool isApproved,
                                             std::optional<QDateTime> submittedAt)
    : id_(std::move(id))
    , studentName_(std::move(studentName))
    , testTitle_(std::move(testTitle))
    , scoreObtained_(scoreObtained)
    , totalMarks_(totalMarks)
    , isPassed_(isPassed)
    , isApproved_(isApproved)
    , submittedAt_(std::move(submittedAt))
{
}

TeacherAttemptSummary TeacherAttemptSummary::fromJson(const Json::Object &json)
{
    return TeacherAttemptSummary(Json::id(json), Json::text(json, "student_name"), Json::optText(json, "test_title"),
                                 Json::number(json, "score_obtained"), Json::number(json, "total_marks"),
                                 Json::boolean(json, "is_passed"), Json::boolean(json, "is_approved"),
                                 Json::optDate(json, "submitted_at"));
}

TeacherAttemptDetail::TeacherAttemptDetail(TeacherAttemptSummary summary, int timeTakenSeconds, int correctAnswers,
                                           int wrongAnswers, std::optional<QString> teacherFeedback,
                                           QList<TestAnswerReview> answers)
    : summary_(std::move(summary))
    , timeTakenSeconds_(timeTakenSeconds)
    , correctAnswers_(correctAnswers)
    , wrongAnswers_(wrongAnswers)
    , teacherFeedback_(std::move(teacherFeedback))
    , answers_(std::move(answers))
{
}

TeacherAttemptDetail TeacherAttemptDetail::fromJson(const Json::Object &json)
{
    (void)Json::integer(json, "unanswered_questions");
    return TeacherAttemptDetail(TeacherAttemptSummary::fromJson(json), Json::integer(json, "time_taken_seconds"),
                                Json::integer(json, "correct_answers"), Json::integer(json, "wrong_answers"),
                                Json::optText(json, "teacher_feedback"),
                                Json::listOf<TestAnswerReview>(json, "answers"));
}
