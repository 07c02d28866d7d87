/*
 * Puts together the one list the gallery renders from: looks of the student and teacher shells
 * come first, written out here, then the groups that other functions return, appended in turn. An
 * entry carries functions, not widgets, so building the list creates no screen. The two local
 * steps, opening a drawer and scrolling to the end, act at once on the screen they are given, so
 * they count on it being loaded and laid out already.
 */
#include "gallery_registry.h"

#include "gallery_auth_screens.h"
#include "gallery_checkout_screens.h"
#include "gallery_course_detail_screens.h"
#include "gallery_load_looks.h"
#include "gallery_public_info_screens.h"
#include "gallery_student_courses_screens.h"
#include "gallery_student_doubts_screens.h"
#include "gallery_student_tests_screens.h"
#include "gallery_student_payments_screens.h"
#include "gallery_teacher_results_screens.h"
#include "gallery_teacher_courses_screens.h"
#include "gallery_teacher_dash_screens.h"
#include "gallery_teacher_payout_screens.h"
#include "gallery_teacher_earnings_screens.h"
#include "gallery_teacher_doubts_screens.h"
#include "gallery_teacher_messages_screens.h"
#include "gallery_public_site_screens.h"
#include "gallery_teacher_tests_screens.h"
#include "gallery_payment_dialog_screens.h"
#include "gallery_teacher_curriculum_screens.h"
#include "gallery_teacher_settings_screens.h"
#include "screens/student/student_shell.h"
#include "screens/teacher/teacher_shell.h"
#include "widgets/adaptive_shell.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

// findChild looks below the screen, not at the screen itself, so the adaptive shell has to be
// nested inside the page; without one the step does nothing.
void openDrawer(QWidget *screen)
{
    if (auto *shell = screen->findChild<AdaptiveShell *>())
        shell->openDrawer();
}

// Shows the end of the page's scroll.
void scrollToEnd(QWidget *screen)
{
    // isVisibleTo leaves out areas on hidden pages, such as the ones behind the current page of a
    // stack, yet does not need the screen itself to be on display. The maximum is read at once, so
    // content that grows afterwards leaves the page short of its end.
    for (QScrollArea *scroll : screen->findChildren<QScrollArea *>()) {
        if (scroll->isVisibleTo(screen) && scroll->widget())
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    }
}

} // namespace

// New screens are added here, one entry each.
QList<GalleryScreen> galleryScreens()
{
    QList<GalleryScreen> screens;
    // With the later members left out, an entry has no step, stands without a page beneath it and
    // is answered by the sample service.
    screens.append({QStringLiteral("student-shell"), GalleryAccount::student, [] { return new StudentShell(StudentTab::dashboard); }});
    screens.append({QStringLiteral("student-shell-explore"), GalleryAccount::student,
                    [] { return new StudentShell(StudentTab::explore); }});
    screens.append({QStringLiteral("student-shell-drawer"), GalleryAccount::student,
                    [] { return new StudentShell(StudentTab::analytics); }, openDrawer});
    // Builds the same page as student-shell, so a change to the dashboard shows in both pictures.
    screens.append({QStringLiteral("student-dashboard"), GalleryAccount::student,
                    [] { return new StudentShell(StudentTab::dashboard); }});
    screens.append({QStringLiteral("student-dashboard-bottom"), GalleryAccount::student,
                    [] { return new StudentShell(StudentTab::dashboard); }, scrollToEnd});
    screens.append({QStringLiteral("student-analytics"), GalleryAccount::student,
                    [] { return new StudentShell(StudentTab::analytics); }});
    screens.append({QStringLiteral("student-analytics-bottom"), GalleryAccount::student,
                    [] { return new StudentShell(StudentTab::analytics); }, scrollToEnd});
    screens.append({QStringLiteral("teacher-shell"), GalleryAccount::teacher, [] { return new TeacherShell(TeacherTab::dashboard); }});
    screens.append({QStringLiteral("teacher-shell-messages"), GalleryAccount::teacher,
                    [] { return new TeacherShell(TeacherTab::messages); }});
    // Appending a list adds its entries one by one rather than nesting it, so the order of these
    // calls is the order of rendering, and a group that returns none adds nothing.
    screens.append(authGalleryScreens());
    screens.append(publicInfoGalleryScreens());
    screens.append(studentDoubtsGalleryScreens());
    screens.append(studentTestsGalleryScreens());
    screens.append(studentPaymentsGalleryScreens());
    screens.append(courseDetailGalleryScreens());
    screens.append(publicSiteGalleryScreens());
    screens.append(checkoutGalleryScreens());
    screens.append(studentCoursesGalleryScreens());
    screens.append(paymentDialogGalleryScreens());
    screens.append(teacherResultsGalleryScreens());
    screens.append(teacherCoursesGalleryScreens());
    screens.append(teacherDashGalleryScreens());
    screens.append(teacherTestsGalleryScreens());
    screens.append(teacherCurriculumGalleryScreens());
    screens.append(teacherPayoutGalleryScreens());
    screens.append(teacherSettingsGalleryScreens());
    screens.append(teacherEarningsGalleryScreens());
    screens.append(teacherDoubtsGalleryScreens());
    screens.append(teacherMessagesGalleryScreens());
    screens.append(loadLookGalleryScreens());
    screens.append(longLookGalleryScreens());
    return screens;
}
