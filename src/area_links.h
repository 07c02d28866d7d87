#pragma once

#include <QString>

class QWidget;

// The pages a screen of one area opens in another. Only this file knows
// every area, so no area includes another's screens.
namespace AreaLinks {

// The sign-in screen, where a logout leads.
QWidget *login();
// The sign-in screen for an account just made, the focus on its first field.
QWidget *loginForNewAccount();
// The student's registration form.
QWidget *registration();
// The public site's frame.
QWidget *publicSite();
// The catalogue of courses.
QWidget *courseCatalogue();
// A course's public page; `courseId` is the text form of the course's "id".
QWidget *courseDetail(const QString &courseId);

} // namespace AreaLinks
