#include "services/teacher_api.h"

#include "services/facade_support.h"
#include "utils/formatters.h"
#include "utils/url_encoding.h"

namespace {

ApiClient &client()
{
    return ApiClient::instance();
}

bool isFilter(const QString &value)
{
    return !value.isEmpty() && value != QLatin1String("all");
}

} // namespace

// --- Dashboard, courses and curriculum -----------------------------------------------

QCoro::Task<TeacherDashboardData> TeacherApi::dashboard()
{
    const Json::Object reply = co_await client().get(QStringLiteral("/teacher/dashboard"));
    co_return TeacherDashboardData::fromJson(reply);
}

QCoro::Task<TeacherCoursesPayload> TeacherApi::coursesPayload(std::optional<QString> search,
                                                              std::optional<QString> status)
{
    QueryParams query;
    if (search && !search->trimmed().isEmpty())
        query.push_back({QStringLiteral("search"), search->trimmed()});
    if (status && isFilter(*status))
        query.push_back({QStringLiteral("status"), *status});
    const Json::Object reply = co_await client().get(QStringLiteral("/teacher/courses") + formQuery(query));
    co_return TeacherCoursesPayload::fromJson(reply);
}

QCoro::Task<QList<Course>> TeacherApi::courses()
{
    const TeacherCoursesPayload payload = co_await coursesPayload();
    co_return payload.courses;
}

namespace {

QCoro::Task<Course> saveCourse(QString path, FormFields fields, std::optional<PickedFile> thumbnail)
{
    QList<ApiFile> files;
    if (thumbnail)
        files.push_back(ApiFile{QStringLiteral("thumbnail_file"), thumbnail->bytes, thumbnail->filename});
    const Json::Object reply = co_await client().postMultipart(std::move(path), std::move(fields), std::move(files));
    co_return Course::fromJson(Facade::requiredObject(reply, "course"));
}

} // namespace

QCoro::Task<Course> TeacherApi::createCourse(FormFields fields, std::optional<PickedFile> thumbnail)
{
    co_return co_await saveCourse(QStringLiteral("/teacher/courses"), std::move(fields), std::move(thumbnail));
}

QCoro::Task<Course> TeacherApi::updateCourse(QString courseId, FormFields fields, std::optional<PickedFile> thumbnail)
{
    // The service takes the update as a POST, which multipart needs anyway.
    const QString path = QStringLiteral("/teacher/courses/") + pathSegment(courseId);
    co_return co_await saveCourse(path, std::move(fields), std::move(thumbnail));
}

QCoro::Task<Course> TeacherApi::curriculum(QString courseId)
{
    const QString path = QStringLiteral("/teacher/courses/%1/curriculum").arg(pathSegment(courseId));
    const Json::Object reply = co_await client().get(path);
    co_return Course::fromJson(Facade::requiredObject(reply, "course"));
}

QCoro::Task<> TeacherApi::createSection(QString courseId, QString title, QString description)
{
    const QString path = QStringLiteral("/teacher/courses/%1/sections").arg(pathSegment(courseId));
    Json::Object body{{"title", Json::value(title)}, {"description", Json::value(description)}};
    co_await client().post(path, std::move(body));
}

QCoro::Task<> TeacherApi::createLesson(QString courseId, QString chapterId, QString title, QString videoUrl,
                                       QString videoType, int durationMinutes, bool isDemo)
{
    const QString path = QStringLiteral("/teacher/courses/%1/lessons").arg(pathSegment(courseId));
    const qint64 sectionId = Facade::decimalInteger(chapterId, "chapter id");
    Json::Object body{{"course_section_id", sectionId},
                      {"title", Json::value(title)},
                      {"video_url", Json::value(videoUrl)},
                      {"video_type", Json::value(videoType)},
                      {"duration_minutes", durationMinutes},
                      {"is_demo", isDemo},
                      {"is_published", true}};
    co_await client().post(path, std::move(body));
}

QCoro::Task<> TeacherApi::updateLesson(QString lessonId, QString title, QString videoUrl, QString videoType,
                                       int durationMinutes, bool isDemo)
{
    const QString path = QStringLiteral("/teacher/lessons/") + pathSegment(lessonId);
    Json::Object body{{"title", Json::value(title)},
                      {"video_url", Json::value(videoUrl)},
                      {"video_type", Json::value(videoType)},
                      {"duration_minutes", durationMinutes},
                      {"is_demo", isDemo},
                      {"is_published", true}};
    co_await client().post(path, std::move(body));
}

QCoro::Task<> TeacherApi::deleteLesson(QString lessonId)
{
    const QString path = QStringLiteral("/teacher/lessons/") + pathSegment(lessonId);
    co_await client().del(path);
}

// --- Tests, questions and results -------------------------------------------------------

QCoro::Task<TeacherTestsPayload> TeacherApi::testsPayload(QString courseFilter, QString search, QString tab)
{
    QueryParams query;
    if (!search.trimmed().isEmpty())
        query.push_back({QStringLiteral("search"), search.trimmed()});
    if (isFilter(tab))
        query.push_back({QStringLiteral("tab"), tab});
    if (isFilter(courseFilter))
        query.push_back({QStringLiteral("course_id"), courseFilter});
    const Json::Object reply = co_await client().get(QStringLiteral("/teacher/tests") + formQuery(query));
    co_return TeacherTestsPayload::fromJson(reply);
}

QCoro::Task<TestModel> TeacherApi::createTest(Json::Object body)
{
    const Json::Object reply = co_await client().post(QStringLiteral("/teacher/tests"), std::move(body));
    co_return TestModel::fromJson(Facade::requiredObject(reply, "test"));
}

QCoro::Task<TestModel> TeacherApi::updateTest(QString testId, Json::Object body)
{
    const QString path = QStringLiteral("/teacher/tests/") + pathSegment(testId);
    const Json::Object reply = co_await client().put(path, std::move(body));
    co_return TestModel::fromJson(Facade::requiredObject(reply, "test"));
}

QCoro::Task<> TeacherApi::deleteTest(QString testId)
{
    const QString path = QStringLiteral("/teacher/tests/") + pathSegment(testId);
    co_await client().del(path);
}

QCoro::Task<TestModel> TeacherApi::togglePublish(QString testId)
{
    const QString path = QStringLiteral("/teacher/tests/%1/toggle-publish").arg(pathSegment(testId));
    const Json::Object reply = co_await client().post(path, Json::Object());
    co_return TestModel::fromJson(Facade::requiredObject(reply, "test"));
}

QCoro::Task<QList<TestQuestionModel>> TeacherApi::testQuestions(QString testId)
{
    const QString path = QStringLiteral("/teacher/tests/%1/questions").arg(pathSegment(testId));
    const Json::Object reply = co_await client().get(path);
    co_return Json::listOf<TestQuestionModel>(Facade::requiredObject(reply, "test"), "questions");
}

QCoro::Task<> TeacherApi::addQuestion(QString testId, Json::Object body)
{
    const QString path = QStringLiteral("/teacher/tests/%1/questions").arg(pathSegment(testId));
    co_await client().post(path, std::move(body));
}

QCoro::Task<> TeacherApi::updateQuestion(QString testId, QString questionId, Json::Object body)
{
    const QString path = QStringLiteral("/teacher/tests/%1/questions/%2").arg(pathSegment(testId), pathSegment(questionId));
    co_await client().put(path, std::move(body));
}

QCoro::Task<> TeacherApi::deleteQuestion(QString testId, QString questionId)
{
    const QString path = QStringLiteral("/teacher/tests/%1/questions/%2").arg(pathSegment(testId), pathSegment(questionId));
    co_await client().del(path);
}

QCoro::Task<QList<TeacherAttemptSummary>> TeacherApi::testResults(QString testId)
{
    const QString path = QStringLiteral("/teacher/tests/%1/results").arg(pathSegment(testId));
    const Json::Object reply = co_await client().get(path);
    co_return Json::listOf<TeacherAttemptSummary>(reply, "results");
}

QCoro::Task<int> TeacherApi::bulkApprove(QString testId)
{
    const QString path = QStringLiteral("/teacher/tests/%1/bulk-approve").arg(pathSegment(testId));
    const Json::Object reply = co_await client().post(path, Json::Object());
    co_return Json::integer(reply, "approved_count");
}

QCoro::Task<QList<TeacherAttemptSummary>> TeacherApi::allResults(std::optional<QString> status)
{
    // The status is encoded like any query value, so it can only ever be the status.
    QString path = QStringLiteral("/teacher/results");
    if (status)
        path += QStringLiteral("?status=") + encodeComponent(*status);
    const Json::Object reply = co_await client().get(path);
    co_return Json::listOf<TeacherAttemptSummary>(reply, "results");
}

QCoro::Task<TeacherAttemptDetail> TeacherApi::attemptDetail(QString attemptId)
{
    const QString path = QStringLiteral("/teacher/attempts/") + pathSegment(attemptId);
    const Json::Object reply = co_await client().get(path);
    co_return TeacherAttemptDetail::fromJson(Facade::requiredObject(reply, "attempt"));
}

QCoro::Task<TeacherAttemptSummary> TeacherApi::toggleApproval(QString attemptId, std::optional<QString> feedback)
{
    const QString path = QStringLiteral("/teacher/attempts/%1/toggle-approval").arg(pathSegment(attemptId));
    Json::Object body;
    if (feedback)
        body["teacher_feedback"] = Json::value(*feedback);
    const Json::Object reply = co_await client().post(path, std::move(body));
    co_return TeacherAttemptSummary::fromJson(Facade::requiredObject(reply, "attempt"));
}

// --- Students, doubts, messages, earnings and profile ---------------------------------------

QCoro::Task<TeacherStudentsPayload> TeacherApi::studentsPayload(QString courseFilter, QString search, QString status)
{
    QueryParams query;
    if (!search.trimmed().isEmpty())
        query.push_back({QStringLiteral("search"), search.trimmed()});
    if (isFilter(courseFilter))
        query.push_back({QStringLiteral("course_id"), courseFilter});
    if (isFilter(status))
        query.push_back({QStringLiteral("status"), status});
    const Json::Object reply = co_await client().get(QStringLiteral("/teacher/students") + formQuery(query));
    co_return TeacherStudentsPayload::fromJson(reply);
}

QCoro::Task<QList<Doubt>> TeacherApi::doubts()
{
    const Json::Object reply = co_await client().get(QStringLiteral("/teacher/doubts"));
    co_return Json::listOf<Doubt>(reply, "doubts");
}

QCoro::Task<Doubt> TeacherApi::replyDoubt(QString doubtId, QString message)
{
    const QString path = QStringLiteral("/teacher/doubts/%1/reply").arg(pathSegment(doubtId));
    Json::Object body{{"message", Json::value(message)}};
    const Json::Object reply = co_await client().post(path, std::move(body));
    co_return Doubt::fromJson(Facade::requiredObject(reply, "doubt"));
}

QCoro::Task<TeacherMessengerData> TeacherApi::messengerData(std::optional<QString> courseId)
{
    QueryParams query;
    if (courseId && !courseId->isEmpty())
        query.push_back({QStringLiteral("course_id"), *courseId});
    const Json::Object reply = co_await client().get(QStringLiteral("/teacher/messages") + componentQuery(query));
    co_return TeacherMessengerData::fromJson(reply);
}

QCoro::Task<> TeacherApi::sendMessage(QString subject, QString message)
{
    Json::Object body{{"subject", Json::value(subject)}, {"message", Json::value(message)}};
    co_await client().post(QStringLiteral("/teacher/messages/reply"), std::move(body));
}

QCoro::Task<> TeacherApi::markAdminMessagesRead()
{
    try {
        co_await client().post(QStringLiteral("/teacher/messages/mark-read"), Json::Object());
    } catch (...) {
        // The unread marks simply stay until the next time.
    }
}

QCoro::Task<TeacherEarningsData> TeacherApi::earnings(std::optional<QString> courseId, QString search,
                                                      QString payoutStatus)
{
    QueryParams query;
    if (courseId && !courseId->isEmpty())
        query.push_back({QStringLiteral("course_id"), *courseId});
    if (isFilter(payoutStatus))
        query.push_back({QStringLiteral("payout_status"), payoutStatus});
    if (!search.isEmpty())
        query.push_back({QStringLiteral("search"), search});
    const Json::Object reply = co_await client().get(QStringLiteral("/teacher/earnings") + componentQuery(query));
    co_return TeacherEarningsData::fromJson(reply);
}

QCoro::Task<TeacherPayoutSlip> TeacherApi::payoutSlip(QString paymentId)
{
    const QString path = QStringLiteral("/teacher/earnings/payments/%1/payout-slip").arg(pathSegment(paymentId));
    const Json::Object reply = co_await client().get(path);
    co_return TeacherPayoutSlip::fromJson(Facade::requiredObject(reply, "payout_slip"));
}

QCoro::Task<> TeacherApi::updatePayoutDetails(FormFields fields)
{
    Json::Object body;
    for (const auto &[key, value] : fields)
        body[key.toStdString()] = Json::value(value);
    co_await client().post(QStringLiteral("/teacher/earnings/payout-details"), std::move(body));
}

QCoro::Task<TeacherProfileDetail> TeacherApi::profileDetail()
{
    const Json::Object reply = co_await client().get(QStringLiteral("/teacher/profile"));
    co_return TeacherProfileDetail::fromJson(reply);
}

QCoro::Task<std::optional<QString>> TeacherApi::updateProfile(TeacherProfileUpdate update)
{
    FormFields fields{
        {QStringLiteral("name"), update.name},
        {QStringLiteral("email"), update.email},
        {QStringLiteral("qualification"), update.qualification},
        {QStringLiteral("subject_specialization"), update.subjectSpecialization},
    };
    if (update.experienceYears)
        fields.push_back({QStringLiteral("experience_years"), QString::number(*update.experienceYears)});
    fields << std::pair{QStringLiteral("bio"), update.bio} << std::pair{QStringLiteral("address"), update.address}
           << std::pair{QStringLiteral("city"), update.city} << std::pair{QStringLiteral("state"), update.state}
           << std::pair{QStringLiteral("pin_code"), update.pinCode}
           << std::pair{QStringLiteral("mask_student_mobile"),
                        update.maskStudentMobile ? QStringLiteral("1") : QStringLiteral("0")}
           << std::pair{QStringLiteral("payout_method"), update.payoutMethod}
           << std::pair{QStringLiteral("upi_id"), update.upiId}
           << std::pair{QStringLiteral("bank_name"), update.bankName}
           << std::pair{QStringLiteral("bank_account_number"), update.bankAccountNumber}
           << std::pair{QStringLiteral("bank_ifsc"), update.bankIfsc}
           << std::pair{QStringLiteral("bank_account_holder"), update.bankAccountHolder};

    QList<ApiFile> files;
    if (update.photo)
        files.push_back(update.photo->toApiFile());
    if (update.cv)
        files.push_back(update.cv->toApiFile());

    const Json::Object reply =
        co_await client().postMultipart(QStringLiteral("/teacher/profile"), std::move(fields), std::move(files));
    const Json::Object *user = Json::object(reply, "user");
    if (!user)
        co_return std::nullopt;
    const std::optional<QString> avatar = Json::optText(*user, "avatar_url");
    if (!avatar)
        co_return std::nullopt;
    co_return resolveImageUrl(avatar);
}

QCoro::Task<> TeacherApi::changePassword(QString currentPin, QString newPin)
{
    Json::Object body{{"current_pin", Json::value(currentPin)},
                      {"new_pin", Json::value(newPin)},
                      {"new_pin_confirmation", Json::value(newPin)}};
    co_await client().post(QStringLiteral("/teacher/change-password"), std::move(body));
}
