#include "services/register_api.h"

#include "services/api_client.h"
#include "services/facade_support.h"

#include <utility>

namespace {

QString messageOf(const Json::Object &reply)
{
    const std::optional<QString> message = Json::optText(reply, "message");
    if (!message)
        Json::fail("message", "a text");
    return *message;
}

} // namespace

QCoro::Task<QList<MediumOption>> RegisterApi::mediums()
{
    const Json::Object reply = co_await ApiClient::instance().get(QStringLiteral("/mediums"));
    co_return Json::listOf<MediumOption>(reply, "mediums");
}

QCoro::Task<QString> RegisterApi::registerStudent(QString name, QString mobile, std::optional<QString> email,
                                                  QString mediumId, std::optional<QString> targetDegree,
                                                  std::optional<QString> state, std::optional<QString> city,
                                                  QString pinCode)
{
    const qint64 medium = Facade::decimalInteger(mediumId, "medium id");
    Json::Object body;
    body["name"] = Json::value(name);
    body["mobile"] = Json::value(mobile);
    body["email"] = Facade::textOrNull(email);
    body["registered_medium_id"] = medium;
    body["target_degree"] = Facade::textOrNull(targetDegree);
    body["state"] = Facade::textOrNull(state);
    body["city"] = Facade::textOrNull(city);
    body["pin_code"] = Json::value(pinCode);
    const Json::Object reply = co_await ApiClient::instance().post(QStringLiteral("/register/student"), std::move(body));
    co_return messageOf(reply);
}

QCoro::Task<QString> RegisterApi::registerTeacher(QString name, QString mobile, QString email, QString qualification,
                                                  QString subjectSpecialization, int experienceYears,
                                                  std::optional<QString> mediumId, std::optional<QString> state,
                                                  std::optional<QString> city, std::optional<QString> bio,
                                                  QString pinCode, std::optional<PickedFile> photo,
                                                  std::optional<PickedFile> cv)
{
    FormFields fields{
        {QStringLiteral("name"), name},
        {QStringLiteral("mobile"), mobile},
        {QStringLiteral("email"), email},
        {QStringLiteral("qualification"), qualification},
        {QStringLiteral("subject_specialization"), subjectSpecialization},
        {QStringLiteral("experience_years"), QString::number(experienceYears)},
    };
    const auto addIfGiven = [&fields](const char *key, const std::optional<QString> &value) {
        if (value)
            fields.push_back({QString::fromLatin1(key), *value});
    };
    addIfGiven("registered_medium_id", mediumId);
    addIfGiven("state", state);
    addIfGiven("city", city);
    addIfGiven("bio", bio);
    fields.push_back({QStringLiteral("pin_code"), pinCode});

    QList<ApiFile> files;
    if (photo)
        files.push_back({QStringLiteral("photo"), photo->bytes, photo->filename});
    if (cv)
        files.push_back({QStringLiteral("cv"), cv->bytes, cv->filename});
    const Json::Object reply = co_await ApiClient::instance().postMultipart(QStringLiteral("/register/teacher"),
                                                                            std::move(fields), std::move(files));
    co_return messageOf(reply);
}
