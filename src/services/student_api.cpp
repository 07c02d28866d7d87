#include "services/student_api.h"

#include "services/api_client.h"
#include "services/facade_support.h"
#include "utils/url_encoding.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

const Json::Object emptyBlock;

// A block of the reply: an object when present, an empty one when absent.
const Json::Object &block(const Json::Object &parent, std::string_view key)
{
    const Json::Object *found = Json::object(parent, key);
    return found ? *found : emptyBlock;
}

int clampedToInt(double value)
{
    if (!(value >= double(std::numeric_limits<int>::min()) && value <= double(std::numeric_limits<int>::max())))
        return value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return int(value);
}

// Every item must be a number; its fraction is dropped.
QList<int> series(const Json::Object &parent, std::string_view key)
{
    QList<int> out;
    const Json::Array *items = Json::array(parent, key);
    if (!items)
        return out;
    for (const Json::Value &item : *items) {
        if (!item.is_number())
            Json::fail(key, "a list of numbers");
        out.push_back(clampedToInt(std::trunc(item.to_number<double>())));
    }
    return out;
}

QStringList labels(const Json::Object &parent, std::string_view key)
{
    QStringList out;
    const Json::Array *items = Json::array(parent, key);
    if (!items)
        return out;
    for (const Json::Value &item : *items) {
        if (!item.is_string())
            Json::fail(key, "a list of texts");
        out.push_back(Json::toQString(item.get_string()));
    }
    return out;
}

// Present keys must be lists; their items are not read.
void checkList(const Json::Object &parent, std::string_view key)
{
    Json::array(parent, key);
}

// "avatar_url" inside "user", as sent.
std::optional<QString> avatarOf(const Json::Object &reply)
{
    const Json::Object *user = Json::object(reply, "user");
    return user ? Json::optText(*user, "avatar_url") : std::nullopt;
}

QString testPath(const QString &testId, const char *tail = "")
{
    return QStringLiteral("/student/tests/") + pathSegment(testId) + QLatin1String(tail);
}

} // namespace

StudentDashboardData::StudentDashboardData(int enrolledCourses, int totalLessons, int completedLessons,
                                           int remainingLessons, int overallProgressPercent, int totalPoints,
                                           int growthPercent, int studentNewTestsCount,
                                           std::optional<Json::Object> continueCourse, QStringList months,
                                           QList<int> videoActivity, QList<int> readingActivity,
                                           QList<int> assignmentActivity, QList<int> quizActivity,
                                           int completedPercent, int inProgressPercent, int notStartedPercent,
                                           QList<Course> courses)
    : enrolledCourses_(enrolledCourses)
    , totalLessons_(totalLessons)
    , completedLessons_(completedLessons)
    , remainingLessons_(remainingLessons)
    , overallProgressPercent_(overallProgressPercent)
    , totalPoints_(totalPoints)
    , growthPercent_(growthPercent)
    , studentNewTestsCount_(studentNewTestsCount)
    , continueCourse_(std::move(continueCourse))
    , months_(std::move(months))
    , videoActivity_(std::move(videoActivity))
    , readingActivity_(std::move(readingActivity))
    , assignmentActivity_(std::move(assignmentActivity))
    , quizActivity_(std::move(quizActivity))
    , completedPercent_(completedPercent)
    , inProgressPercent_(inProgressPercent)
    , notStartedPercent_(notStartedPercent)
    , courses_(std::move(courses))
{
}

StudentDashboardData StudentDashboardData::fromJson(const Json::Object &json)
{
    const Json::Object &stats = block(json, "stats");
    const Json::Object &continueLearning = block(json, "continue_learning");
    const Json::Object &activity = block(json, "learning_activity");
    const Json::Object &activityData = block(activity, "activity_data");
    const Json::Object &progress = block(json, "my_progress");
    const Json::Object &calendar = block(json, "calendar");

    // Checked even when the percentage is given.
    const double overall = Json::number(stats, "overall_progress", 0);
    const int overallPercent = Json::field(stats, "overall_progress_percent")
        ? Json::integer(stats, "overall_progress_percent")
        : clampedToInt(std::round(overall));

    std::optional<Json::Object> continueCourse;
    if (const Json::Object *course = Json::object(continueLearning, "course"))
        continueCourse = *course;
    Json::object(continueLearning, "lesson");
    checkList(json, "assignments");
    checkList(json, "schedule_items");
    checkList(json, "recent_activities");
    Json::optText(calendar, "month_name");
    for (const char *key : {"current_day", "days_in_month", "start_day_of_week", "year", "month"})
        Json::integer(calendar, key);

    return StudentDashboardData(
        Json::integer(stats, "enrolled_courses"), Json::integer(stats, "total_lessons"),
        Json::integer(stats, "completed_lessons"), Json::integer(stats, "remaining_lessons"), overallPercent,
        Json::integer(stats, "total_points"), Json::integer(stats, "growth_percent"),
        Json::integer(stats, "student_new_tests_count"), std::move(continueCourse), labels(activity, "months"),
        series(activityData, "video"), series(activityData, "reading"), series(activityData, "assignment"),
        series(activityData, "quiz"), Json::integer(progress, "completed_percent"),
        Json::integer(progress, "in_progress_percent"), Json::integer(progress, "not_started_percent"),
        Json::listOf<Course>(json, "courses"));
}

StudentProfileDetail::StudentProfileDetail(std::optional<QString> bio, std::optional<QString> address,
                                           std::optional<QString> city, std::optional<QString> state,
                                           std::optional<QString> pinCode, std::optional<QString> mediumId,
                                           std::optional<QDateTime> createdAt, std::optional<QString> avatarUrl)
    : bio_(std::move(bio))
    , address_(std::move(address))
    , city_(std::move(city))
    , state_(std::move(state))
    , pinCode_(std::move(pinCode))
    , mediumId_(std::move(mediumId))
    , createdAt_(std::move(createdAt))
    , avatarUrl_(std::move(avatarUrl))
{
}

StudentProfileDetail StudentProfileDetail::fromJson(const Json::Object &json)
{
    Json::optText(json, "target_degree"); // checked, not kept
    return StudentProfileDetail(Json::optText(json, "bio"), Json::optText(json, "address"),
                                Json::optText(json, "city"), Json::optText(json, "state"),
                                Json::optTextForm(json, "pin_code"), Json::optTextForm(json, "medium_id"),
                                Json::optDate(json, "created_at"), avatarOf(json));
}

QCoro::Task<StudentDashboardData> StudentApi::dashboard()
{
    const Json::Object reply = co_await ApiClient::instance().get(QStringLiteral("/student/dashboard"));
    co_return StudentDashboardData::fromJson(reply);
}

QCoro::Task<QList<Course>> StudentApi::myCourses()
{
    const Json::Object reply = co_await ApiClient::instance().get(QStringLiteral("/student/courses"));
    co_return Json::listOf<Course>(reply, "courses");
}

QCoro::Task<Course> StudentApi::courseDetail(QString courseId)
{
    const QString path = QStringLiteral("/student/courses/") + pathSegment(courseId);
    const Json::Object reply = co_await ApiClient::instance().get(path);
    co_return Course::fromJson(Facade::requiredObject(reply, "course"));
}

QCoro::Task<> StudentApi::updateProgress(QString lessonId)
{
    Json::Object body;
    body["lesson_id"] = Facade::decimalInteger(lessonId, "lesson id");
    body["is_completed"] = true;
    co_await ApiClient::instance().post(QStringLiteral("/student/progress"), std::move(body));
}

QCoro::Task<QList<Doubt>> StudentApi::doubts()
{
    const Json::Object reply = co_await ApiClient::instance().get(QStringLiteral("/student/doubts"));
    co_return Json::listOf<Doubt>(reply, "doubts");
}

QCoro::Task<Doubt> StudentApi::createDoubt(QString courseId, QString subject, QString question)
{
    Json::Object body;
    body["course_id"] = Facade::decimalInteger(courseId, "course id");
    body["subject"] = Json::value(subject);
    body["question"] = Json::value(question);
    const Json::Object reply = co_await ApiClient::instance().post(QStringLiteral("/student/doubts"), std::move(body));
    co_return Doubt::fromJson(Facade::requiredObject(reply, "doubt"));
}

QCoro::Task<Doubt> StudentApi::replyDoubt(QString doubtId, QString message)
{
    const QString path = QStringLiteral("/student/doubts/") + pathSegment(doubtId) + QStringLiteral("/reply");
    Json::Object body;
    body["message"] = Json::value(message);
    const Json::Object reply = co_await ApiClient::instance().post(path, std::move(body));
    co_return Doubt::fromJson(Facade::requiredObject(reply, "doubt"));
}

QCoro::Task<Json::Object> StudentApi::subscriptions()
{
    co_return co_await ApiClient::instance().get(QStringLiteral("/student/payments"));
}

QCoro::Task<Json::Object> StudentApi::invoice(QString paymentId)
{
    const QString path = QStringLiteral("/student/invoice/") + pathSegment(paymentId);
    const Json::Object reply = co_await ApiClient::instance().get(path);
    co_return Facade::requiredObject(reply, "invoice");
}

QCoro::Task<StudentProfileDetail> StudentApi::profileDetail()
{
    const Json::Object reply = co_await ApiClient::instance().get(QStringLiteral("/student/profile"));
    co_return StudentProfileDetail::fromJson(reply);
}

QCoro::Task<std::optional<QString>> StudentApi::updateProfile(QString name, std::optional<QString> email,
                                                              std::optional<QString> mediumId, QString bio,
                                                              QString address, QString city, QString state,
                                                              QString pinCode, std::optional<PickedFile> avatar)
{
    FormFields fields{{QStringLiteral("name"), name}};
    if (email)
        fields.push_back({QStringLiteral("email"), *email});
    if (mediumId)
        fields.push_back({QStringLiteral("registered_medium_id"), *mediumId});
    fields.push_back({QStringLiteral("bio"), bio});
    fields.push_back({QStringLiteral("address"), address});
    fields.push_back({QStringLiteral("city"), city});
    fields.push_back({QStringLiteral("state"), state});
    fields.push_back({QStringLiteral("pin_code"), pinCode});
    QList<ApiFile> files;
    if (avatar)
        files.push_back(avatar->toApiFile());
    const Json::Object reply = co_await ApiClient::instance().postMultipart(QStringLiteral("/student/profile"),
                                                                            std::move(fields), std::move(files));
    co_return avatarOf(reply);
}

QCoro::Task<> StudentApi::changePin(QString currentPin, QString newPin)
{
    Json::Object body;
    body["current_pin"] = Json::value(currentPin);
    body["new_pin"] = Json::value(newPin);
    body["new_pin_confirmation"] = Json::value(newPin);
    co_await ApiClient::instance().post(QStringLiteral("/student/change-pin"), std::move(body));
}

QCoro::Task<StudentTestsPayload> StudentApi::testsData()
{
    const Json::Object reply = co_await ApiClient::instance().get(QStringLiteral("/student/tests"));
    co_return StudentTestsPayload(Json::listOf<TestModel>(reply, "tests"),
                                  Json::listOf<StudentTestAttemptModel>(reply, "attempts"));
}

QCoro::Task<TestModel> StudentApi::testDetail(QString testId)
{
    const QString path = testPath(testId);
    const Json::Object reply = co_await ApiClient::instance().get(path);
    co_return TestModel::fromJson(Facade::requiredObject(reply, "test"));
}

QCoro::Task<Json::Object> StudentApi::submitTest(QString testId, Json::Array answers, int timeTakenSeconds)
{
    const QString path = testPath(testId, "/submit");
    Json::Object body;
    body["answers"] = std::move(answers);
    body["time_taken_seconds"] = timeTakenSeconds;
    const Json::Object reply = co_await ApiClient::instance().post(path, std::move(body));
    co_return Facade::requiredObject(reply, "attempt");
}

QCoro::Task<TestResult> StudentApi::testResult(QString testId)
{
    const QString path = testPath(testId, "/result");
    const Json::Object reply = co_await ApiClient::instance().get(path);
    co_return TestResult::fromJson(Facade::requiredObject(reply, "result"));
}

QCoro::Task<TestCertificate> StudentApi::testCertificate(QString testId)
{
    const QString path = testPath(testId, "/certificate");
    const Json::Object reply = co_await ApiClient::instance().get(path);
    co_return TestCertificate::fromJson(Facade::requiredObject(reply, "certificate"));
}
