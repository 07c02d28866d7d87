#include "gallery_load_looks.h"

#include "screens/public/public_about_screen.h"
#include "screens/public/public_articles_screen.h"
#include "screens/public/public_contact_screen.h"
#include "screens/public/public_course_detail_screen.h"
#include "screens/public/public_courses_screen.h"
#include "screens/public/public_faqs_screen.h"
#include "screens/public/public_home_screen.h"
#include "screens/public/public_roadmap_screen.h"
#include "screens/student/student_shell.h"
#include "screens/teacher/teacher_all_results_screen.h"
#include "screens/teacher/teacher_doubts_list_screen.h"
#include "screens/teacher/teacher_shell.h"

namespace {

// A page opened from another stands above it; a portal's page in its frame.
enum class Stands { alone, pushed };
// Whether the page has a list that can be empty.
enum class Lists { none, some };

struct Destination
{
    QString name;
    GalleryAccount account;
    std::function<QWidget *()> make;
    Stands stands = Stands::alone;
    Lists lists = Lists::some;
};

// <name>-loading, <name>-failed and, for a page with lists, <name>-empty.
void addLooks(QList<GalleryScreen> &screens, const Destination &page)
{
    const bool pushed = page.stands == Stands::pushed;
    screens.append({.name = page.name + QStringLiteral("-loading"), .account = page.account, .make = page.make,
                    .pushed = pushed, .replies = GalleryReplies::held});
    screens.append({.name = page.name + QStringLiteral("-failed"), .account = page.account, .make = page.make,
                    .pushed = pushed, .replies = GalleryReplies::failed});
    if (page.lists == Lists::some)
        screens.append({.name = page.name + QStringLiteral("-empty"), .account = page.account, .make = page.make,
                        .pushed = pushed, .replies = GalleryReplies::blank});
}

std::function<QWidget *()> student(int tab)
{
    return [tab] { return new StudentShell(tab); };
}

std::function<QWidget *()> teacher(int tab)
{
    return [tab] { return new TeacherShell(tab); };
}

template<typename Screen>
QWidget *make()
{
    return new Screen;
}

} // namespace

QList<GalleryScreen> loadLookGalleryScreens()
{
    constexpr auto guest = GalleryAccount::guest;
    constexpr auto signedStudent = GalleryAccount::student;
    constexpr auto signedTeacher = GalleryAccount::teacher;
    const QList<Destination> pages{
        {QStringLiteral("public-home"), guest, make<PublicHomeScreen>, Stands::pushed},
        // The catalogue's empty look is public-courses-empty's.
        {QStringLiteral("public-courses"), guest, make<PublicCoursesScreen>, Stands::pushed, Lists::none},
        {QStringLiteral("public-articles"), guest, make<PublicArticlesScreen>, Stands::pushed},
        {QStringLiteral("public-course-detail"), guest,
         [] { return new PublicCourseDetailScreen(QStringLiteral("class-12-physics-mechanics-to-modern-physics")); },
         Stands::pushed, Lists::none},
        {QStringLiteral("public-roadmap"), guest, [] { return new PublicRoadmapScreen(QStringLiteral("hindi")); }},
        {QStringLiteral("public-about"), guest, make<PublicAboutScreen>, Stands::alone, Lists::none},
        {QStringLiteral("public-faqs"), guest, make<PublicFaqsScreen>},
        {QStringLiteral("public-contact"), guest, make<PublicContactScreen>, Stands::alone, Lists::none},
        {QStringLiteral("student-dashboard"), signedStudent, student(StudentTab::dashboard)},
        {QStringLiteral("student-explore"), signedStudent, student(StudentTab::explore)},
        {QStringLiteral("student-courses"), signedStudent, student(StudentTab::courses)},
        {QStringLiteral("student-tests"), signedStudent, student(StudentTab::tests)},
        {QStringLiteral("student-doubts"), signedStudent, student(StudentTab::doubts)},
        {QStringLiteral("student-payments"), signedStudent, student(StudentTab::subscription)},
        {QStringLiteral("student-analytics"), signedStudent, student(StudentTab::analytics)},
        {QStringLiteral("student-profile"), signedStudent, student(StudentTab::settings), Stands::alone, Lists::none},
        {QStringLiteral("teacher-dashboard"), signedTeacher, teacher(TeacherTab::dashboard)},
        {QStringLiteral("teacher-courses"), signedTeacher, teacher(TeacherTab::courses)},
        {QStringLiteral("teacher-tests"), signedTeacher, teacher(TeacherTab::tests)},
        {QStringLiteral("teacher-all-results"), signedTeacher, make<TeacherAllResultsScreen>, Stands::pushed},
        {QStringLiteral("teacher-students"), signedTeacher, teacher(TeacherTab::students)},
        {QStringLiteral("teacher-messages"), signedTeacher, teacher(TeacherTab::messages)},
        {QStringLiteral("teacher-doubts"), signedTeacher, make<TeacherDoubtsListScreen>, Stands::pushed},
        // Its reply must hold the figures, which an empty one lacks: the
        // empty look is teacher-earnings-none's.
        {QStringLiteral("teacher-earnings"), signedTeacher, teacher(TeacherTab::earnings), Stands::alone, Lists::none},
        {QStringLiteral("teacher-settings"), signedTeacher, teacher(TeacherTab::settings), Stands::alone, Lists::none},
    };
    QList<GalleryScreen> screens;
    for (const Destination &page : pages)
        addLooks(screens, page);
    return screens;
}
