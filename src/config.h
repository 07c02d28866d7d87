#pragma once

#include <QString>

// Settings compiled into the client; nothing here is read at run time.
namespace Config {

// The application's reverse-domain id: its desktop entry, icon and metadata
// are named after it.
QString applicationId();

// Absolute address of the REST service, "/api" without a trailing slash.
QString apiBaseUrl();
// Tests and the gallery point the client at another service; empty restores
// the compiled-in address.
void setApiBaseUrlForTesting(const QString &baseUrl);

// Host of the service the client is delivered with; picture addresses that
// point into its uploads folder follow the configured service instead.
QString productionHost();

// The organisation's website, opened from the portal sidebar.
QString websiteUrl();

// The organisation's support e-mail and campus address, shown on the
// helpdesk page until (and unless) the service sends its own.
QString supportEmail();
QString campusAddress();
// The example address in the helpdesk form's e-mail hint.
QString exampleVisitorEmail();

// The picture a roadmap course without a thumbnail shows; a service address.
QString stockCoursePhoto();

// Demo accounts the sign-in screen can fill in.
QString demoStudentMobile();
QString demoStudentPin();
QString demoTeacherEmail();
QString demoTeacherPassword();

// The signature the card confirmation sends; the service accepts this fixed
// marker in place of a gateway signature.
QString paymentSignatureMarker();
// The platform's own UPI ID, shown for a plain UPI payment when the order
// names none.
QString platformUpiId();

// Shown as the teacher e-mail hint on the sign-in form and in its message.
QString exampleTeacherEmail();

} // namespace Config
