#pragma once

#include <QString>

// Settings compiled into the client; nothing here is read at run time.
namespace Config {

// Absolute address of the REST service, "/api" without a trailing slash.
QString apiBaseUrl();

// Host of the service the client is delivered with; picture addresses that
// point into its uploads folder follow the configured service instead.
QString productionHost();

// The organisation's website, opened from the portal sidebar.
QString websiteUrl();

// Demo accounts the sign-in screen can fill in.
QString demoStudentMobile();
QString demoStudentPin();
QString demoTeacherEmail();
QString demoTeacherPassword();

// Shown as the teacher e-mail hint on the sign-in form and in its message.
QString exampleTeacherEmail();

} // namespace Config
