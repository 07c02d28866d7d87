/*
 * Fetches the media of instruction and sends the two registration forms. A student goes out as a
 * JSON body and a teacher as multipart, since only the teacher's form carries files; both tasks
 * complete with the text that messageOf takes from the reply.
 */
#include "services/register_api.h"

#include "services/api_client.h"
#include "services/facade_support.h"
#include "utils/json_fields.h"

#include <utility>

namespace {

// A reply without a message counts as a failure although the request itself went through, so the
// account may exist by then. Json::fail has to throw, as the line after it reads the message
// unchecked.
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
    co_return co_await Facade::get(QStringLiteral("/mediums"), [](const Json::Object &reply) {
        return Json::listOf<MediumOption>(reply, "mediums");
    });
}

QCoro::Task<QString> RegisterApi::registerStudent(StudentRegistration registration)
{
    // Converted before the body is built, as the body carries a number: "3" is sent as 3.
    const qint64 medium = Facade::decimalInteger(registration.mediumId, "medium id");
    Json::Object body;
    body["name"] = Json::value(registration.name);
    body["mobile"] = Json::value(registration.mobile);
    body["email"] = Facade::textOrNull(registration.email);
    body["registered_medium_id"] = medium;
    body["target_degree"] = Facade::textOrNull(registration.targetDegree);
    body["state"] = Facade::textOrNull(registration.state);
    body["city"] = Facade::textOrNull(registration.city);
    body["pin_code"] = Json::value(registration.pinCode);
    co_return co_await Facade::post(QStringLiteral("/register/student"), std::move(body),
                                    [](const Json::Object &reply) { return messageOf(reply); });
}

QCoro::Task<QString> RegisterApi::registerTeacher(TeacherRegistration registration)
{
    FormFields fields{
        {QStringLiteral("name"), registration.name},
        {QStringLiteral("mobile"), registration.mobile},
        {QStringLiteral("email"), registration.email},
        {QStringLiteral("qualification"), registration.qualification},
        {QStringLiteral("subject_specialization"), registration.subjectSpecialization},
        {QStringLiteral("experience_years"), QString::number(registration.experienceYears)},
    };
    // A form has no null, so a missing value is left out, while an empty text that is present is
    // still sent. The lambda fills the fields by reference, so its calls must come before they are
    // moved into the request.
    const auto addIfGiven = [&fields](const char *key, const std::optional<QString> &value) {
        if (value)
            fields.push_back({QString::fromLatin1(key), *value});
    };
    addIfGiven("registered_medium_id", registration.mediumId);
    addIfGiven("state", registration.state);
    addIfGiven("city", registration.city);
    addIfGiven("bio", registration.bio);
    fields.push_back({QStringLiteral("pin_code"), registration.pinCode});

    QList<PickedFile> files;
    // Tests whether a photo was picked, not whether it has bytes. The field name is set here and
    // the photo's own is ignored.
    if (const std::optional<PickedFile> &photo = registration.photo)
        files.push_back({QStringLiteral("photo"), photo->filename, photo->bytes});
    if (const std::optional<PickedFile> &cv = registration.cv)
        files.push_back({QStringLiteral("cv"), cv->filename, cv->bytes});
    co_return co_await Facade::postMultipart(QStringLiteral("/register/teacher"), std::move(fields), std::move(files),
                                             [](const Json::Object &reply) { return messageOf(reply); });
}
