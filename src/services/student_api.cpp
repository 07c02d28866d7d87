/*
 * Makes the requests under /student for courses, doubts, payments, the profile and tests. Methods
 * that return something from the reply go through Facade with a reader for it; updateProgress and
 * changePin return nothing and post straight through ApiClient. Ids passed as text become an
 * encoded segment in a path, while in a JSON body decimalInteger turns them into numbers.
 */
#include "services/student_api.h"

#include "services/api_client.h"
#include "services/facade_support.h"
#include "utils/json_fields.h"
#include "utils/url_encoding.h"

#include <utility>

namespace {

// The id is encoded but the tail is appended as it stands, so it must be a fixed text with its own
// leading slash: id 7 and "/submit" give /student/tests/7/submit, and the default tail gives
// /student/tests/7.
QString testPath(const QString &testId, const char *tail = "")
{
    return QStringLiteral("/student/tests/") + pathSegment(testId) + QLatin1String(tail);
}

} // namespace

QCoro::Task<StudentDashboardData> StudentApi::dashboard()
{
    co_return co_await Facade::get(QStringLiteral("/student/dashboard"), [](const Json::Object &reply) {
        return StudentDashboardData::fromJson(reply);
    });
}

QCoro::Task<QList<Course>> StudentApi::myCourses()
{
    co_return co_await Facade::get(QStringLiteral("/student/courses"), [](const Json::Object &reply) {
        return Json::listOf<Course>(reply, "courses");
    });
}

QCoro::Task<Course> StudentApi::courseDetail(QString courseId)
{
    const QString path = QStringLiteral("/student/courses/") + pathSegment(courseId);
    co_return co_await Facade::get(path, [](const Json::Object &reply) {
        return Course::fromJson(Facade::requiredObject(reply, "course"));
    });
}

QCoro::Task<> StudentApi::updateProgress(QString lessonId)
{
    Json::Object body;
    // An id that is not a whole number fails here, before anything is posted.
    body["lesson_id"] = Facade::decimalInteger(lessonId, "lesson id");
    // This call can only mark a lesson as completed; no argument undoes it.
    body["is_completed"] = true;
    // The reply is dropped, so completing without an exception is the caller's only sign of
    // success.
    co_await ApiClient::instance().post(QStringLiteral("/student/progress"), std::move(body));
}

QCoro::Task<QList<Doubt>> StudentApi::doubts()
{
    co_return co_await Facade::get(QStringLiteral("/student/doubts"), [](const Json::Object &reply) {
        return Json::listOf<Doubt>(reply, "doubts");
    });
}

QCoro::Task<Doubt> StudentApi::createDoubt(QString courseId, QString subject, QString question)
{
    Json::Object body;
    body["course_id"] = Facade::decimalInteger(courseId, "course id");
    body["subject"] = Json::value(subject);
    body["question"] = Json::value(question);
    co_return co_await Facade::post(QStringLiteral("/student/doubts"), std::move(body), [](const Json::Object &reply) {
        return Doubt::fromJson(Facade::requiredObject(reply, "doubt"));
    });
}

QCoro::Task<std::optional<Doubt>> StudentApi::replyDoubt(QString doubtId, QString message)
{
    const QString path = QStringLiteral("/student/doubts/") + pathSegment(doubtId) + QStringLiteral("/reply");
    Json::Object body;
    body["message"] = Json::value(message);
    co_return co_await Facade::post(path, std::move(body), [](const Json::Object &reply) {
        // The doubt is optional here, unlike in createDoubt: null completes with nothing rather
        // than failing, so the caller cannot count on getting the updated doubt back.
        const Json::Object *doubt = Json::object(reply, "doubt");
        return doubt ? std::optional<Doubt>(Doubt::fromJson(*doubt)) : std::nullopt;
    });
}

QCoro::Task<StudentSubscriptions> StudentApi::subscriptions()
{
    co_return co_await Facade::get(QStringLiteral("/student/payments"), [](const Json::Object &reply) {
        return StudentSubscriptions::fromJson(reply);
    });
}

QCoro::Task<StudentInvoice> StudentApi::invoice(QString paymentId)
{
    const QString path = QStringLiteral("/student/invoice/") + pathSegment(paymentId);
    co_return co_await Facade::get(path, [](const Json::Object &reply) {
        return StudentInvoice::fromJson(Facade::requiredObject(reply, "invoice"));
    });
}

QCoro::Task<StudentProfileDetail> StudentApi::profileDetail()
{
    co_return co_await Facade::get(QStringLiteral("/student/profile"), [](const Json::Object &reply) {
        return StudentProfileDetail::fromJson(reply);
    });
}

QCoro::Task<std::optional<QString>> StudentApi::updateProfile(StudentProfileUpdate update)
{
    FormFields fields{{QStringLiteral("name"), update.name}};
    // Only the email and the medium are left out when not given. The other texts go out even when
    // empty, so a field the caller leaves blank is sent as blank.
    if (update.email)
        fields.push_back({QStringLiteral("email"), *update.email});
    if (update.mediumId)
        fields.push_back({QStringLiteral("registered_medium_id"), *update.mediumId});
    fields.push_back({QStringLiteral("bio"), update.bio});
    fields.push_back({QStringLiteral("address"), update.address});
    fields.push_back({QStringLiteral("city"), update.city});
    fields.push_back({QStringLiteral("state"), update.state});
    fields.push_back({QStringLiteral("pin_code"), update.pinCode});
    QList<PickedFile> files;
    // The avatar keeps the field name it was picked for, unlike the files in RegisterApi, so
    // whoever picks it must set the name the service expects.
    if (update.avatar)
        files.push_back(*update.avatar);
    co_return co_await Facade::postMultipart(QStringLiteral("/student/profile"), std::move(fields), std::move(files),
                                             [](const Json::Object &reply) {
                                                 return StudentProfileDetail::avatarUrlOf(reply);
                                             });
}

QCoro::Task<> StudentApi::changePin(QString currentPin, QString newPin)
{
    Json::Object body;
    // The PINs stay text, which keeps leading zeros: "0123" does not become 123.
    body["current_pin"] = Json::value(currentPin);
    body["new_pin"] = Json::value(newPin);
    // Both copies come from one argument and cannot differ, so comparing the new PIN with a
    // repeated entry has to happen before this call.
    body["new_pin_confirmation"] = Json::value(newPin);
    co_await ApiClient::instance().post(QStringLiteral("/student/change-pin"), std::move(body));
}

QCoro::Task<StudentTestsPayload> StudentApi::testsData()
{
    co_return co_await Facade::get(QStringLiteral("/student/tests"), [](const Json::Object &reply) {
        return StudentTestsPayload::fromJson(reply);
    });
}

QCoro::Task<TestModel> StudentApi::testDetail(QString testId)
{
    const QString path = testPath(testId);
    co_return co_await Facade::get(path, [](const Json::Object &reply) {
        return TestModel::fromJson(Facade::requiredObject(reply, "test"));
    });
}

QCoro::Task<TestSubmission> StudentApi::submitTest(QString testId, QList<TestAnswer> answers, int timeTakenSeconds)
{
    const QString path = testPath(testId, "/submit");
    Json::Array sent;
    // Question 5 answered with index 2 and question 6 skipped give
    // [{"question_id":5,"selected_index":2},{"question_id":6,"selected_index":null}]. No answers
    // at all give an empty array.
    for (const TestAnswer &answer : answers) {
        Json::Object entry;
        entry["question_id"] = answer.questionId;
        // Tests whether an option was chosen, not its value, so index 0 is sent as 0 and not as
        // null.
        if (answer.selectedIndex)
            entry["selected_index"] = *answer.selectedIndex;
        else
            entry["selected_index"] = nullptr;
        sent.push_back(std::move(entry));
    }
    Json::Object body;
    body["answers"] = std::move(sent);
    body["time_taken_seconds"] = timeTakenSeconds;
    co_return co_await Facade::post(path, std::move(body), [](const Json::Object &reply) {
        return TestSubmission::fromJson(Facade::requiredObject(reply, "attempt"));
    });
}

QCoro::Task<TestResult> StudentApi::testResult(QString testId)
{
    // The result is looked up by the test's id, so nothing from the attempt that submitTest
    // returns is needed here.
    const QString path = testPath(testId, "/result");
    co_return co_await Facade::get(path, [](const Json::Object &reply) {
        return TestResult::fromJson(Facade::requiredObject(reply, "result"));
    });
}

QCoro::Task<TestCertificate> StudentApi::testCertificate(QString testId)
{
    const QString path = testPath(testId, "/certificate");
    co_return co_await Facade::get(path, [](const Json::Object &reply) {
        return TestCertificate::fromJson(Facade::requiredObject(reply, "certificate"));
    });
}
