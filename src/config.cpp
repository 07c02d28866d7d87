/*
 * Returns fixed texts, some written here and some taken from build macros. The service address
 * alone can change: a setter stores an override that apiBaseUrl() looks up on each call, so a
 * change reaches the next caller but not an address already copied.
 */
#include "config.h"

namespace {

// Returned by reference so that the setter can assign through it; the local static is built on
// first use and starts empty, meaning no override.
QString &apiBaseUrlOverride()
{
    static QString address;
    return address;
}

} // namespace

namespace Config {

QString applicationId()
{
    // QStringLiteral needs a quoted literal, so the build has to define the macro with its quotes.
    return QStringLiteral(KORVEL_APP_ID);
}

QString apiBaseUrl()
{
    const QString &override = apiBaseUrlOverride();
    return override.isEmpty() ? QStringLiteral(KORVEL_API_BASE_URL) : override;
}

void setApiBaseUrlForTesting(const QString &baseUrl)
{
    apiBaseUrlOverride() = baseUrl;
}

QString productionHost()
{
    return QStringLiteral(KORVEL_PRODUCTION_HOST);
}

QString websiteUrl()
{
    return QStringLiteral("https://korvelbrinova.com");
}

QString supportEmail()
{
    return QStringLiteral("support@korvelbrinova.com");
}

QString campusAddress()
{
    return QStringLiteral("Korvel Brinova Global, 2nd Floor, Vidya Bhawan, Ashok Marg, Lucknow, Uttar Pradesh 226001");
}

QString exampleVisitorEmail()
{
    return QStringLiteral("you@example.com");
}

QString paymentSignatureMarker()
{
    return QStringLiteral("korvel_app_signature");
}

QString platformUpiId()
{
    return QStringLiteral("korvelbrinova@upi");
}

QString stockCoursePhoto()
{
    return QStringLiteral("/storage/defaults/course-thumbnail.jpg");
}

} // namespace Config

namespace Config {

QString demoStudentMobile()
{
    return QStringLiteral("6758422035");
}

QString demoStudentPin()
{
    return QStringLiteral("749368");
}

QString demoTeacherEmail()
{
    return QStringLiteral("demo.teacher@korvelbrinova.com");
}

QString demoTeacherPassword()
{
    return QStringLiteral("580937");
}

QString exampleTeacherEmail()
{
    return QStringLiteral("teacher@korvelbrinova.com");
}

} // namespace Config
