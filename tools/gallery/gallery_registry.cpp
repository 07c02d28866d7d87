#include "gallery_registry.h"

#include "gallery_auth_screens.h"
#include "screens/student/student_shell.h"
#include "screens/teacher/teacher_shell.h"
#include "widgets/adaptive_shell.h"

namespace {

void openDrawer(QWidget *screen)
{
    if (auto *shell = screen->findChild<AdaptiveShell *>())
        shell->openDrawer();
}

} // namespace

// New screens are added here, one entry each.
QList<GalleryScreen> galleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("student-shell"), GalleryAccount::student, [] { return new StudentShell(StudentTab::dashboard); }});
    screens.append({QStringLiteral("student-shell-explore"), GalleryAccount::student,
                    [] { return new StudentShell(StudentTab::explore); }});
    screens.append({QStringLiteral("student-shell-drawer"), GalleryAccount::student,
                    [] { return new StudentShell(StudentTab::analytics); }, openDrawer});
    screens.append({QStringLiteral("teacher-shell"), GalleryAccount::teacher, [] { return new TeacherShell(TeacherTab::dashboard); }});
    screens.append({QStringLiteral("teacher-shell-messages"), GalleryAccount::teacher,
                    [] { return new TeacherShell(TeacherTab::messages); }});
    screens.append(authGalleryScreens());
    return screens;
}
