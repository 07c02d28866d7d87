/*
 * Makes another area's screen and hands it back as a plain QWidget pointer, so callers need no
 * screen header. Each call creates a new widget and passes it no parent, so placing it is up to
 * the caller.
 */
#include "area_links.h"

#include "screens/auth/login_screen.h"
#include "screens/auth/register_screen.h"
#include "screens/public/public_course_detail_screen.h"
#include "screens/public/public_courses_screen.h"
#include "screens/public/public_shell.h"

namespace AreaLinks {

QWidget *login()
{
    return new LoginScreen;
}

QWidget *loginForNewAccount()
{
    auto *screen = new LoginScreen;
    screen->focusFirstFieldWhenShown();
    return screen;
}

QWidget *registration()
{
    return new RegisterScreen;
}

QWidget *publicSite()
{
    return new PublicShell;
}

QWidget *courseCatalogue()
{
    return new PublicCoursesScreen;
}

QWidget *courseDetail(const QString &courseId)
{
    return new PublicCourseDetailScreen(courseId);
}

} // namespace AreaLinks
