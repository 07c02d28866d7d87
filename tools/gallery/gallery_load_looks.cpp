/*
 * Turns two tables of destinations into gallery entries that differ in how the service's replies
 * are treated. The first table yields the looks with held, failed and blank replies; the second
 * yields those with long titles and long lists. A row holds a name, an account, a factory and a
 * few choices, and a helper expands it into one or more entries by adding a suffix to the name.
 * The long lists are also scrolled to their middle, while the other looks get no step of their
 * own.
 */
#include "gallery_load_looks.h"

#include "screens/public/public_about_screen.h"
#include "screens/public/public_article_detail_screen.h"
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
#include "screens/teacher/teacher_test_results_screen.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace {

// A page opened from another stands above it; a portal's page in its frame.
enum class Stands { alone, pushed };
// Whether the page has a list that can be empty.
enum class Lists { none, some };

// One row of the first table, filled by position, so the order of the fields matters. The last two
// may be left out: a row then stands alone and gets an empty look.
struct Destination
{
    // The stem of the entries' names. Two rows with the same stem in one table would yield entries
    // with equal names.
    QString name;
    GalleryAccount account;
    // A function rather than a widget, because the entries made from one row each need a screen of
    // their own.
    std::function<QWidget *()> make;
    Stands stands = Stands::alone;
    Lists lists = Lists::some;
};

// <name>-loading, <name>-failed and, for a page with lists, <name>-empty.
void addLooks(QList<GalleryScreen> &screens, const Destination &page)
{
    const bool pushed = page.stands == Stands::pushed;
    // Fields not named here, such as prepare, keep their defaults. The named ones must follow the
    // order in which GalleryScreen declares them.
    screens.append({.name = page.name + QStringLiteral("-loading"), .account = page.account, .make = page.make,
                    .pushed = pushed, .replies = GalleryReplies::held});
    screens.append({.name = page.name + QStringLiteral("-failed"), .account = page.account, .make = page.make,
                    .pushed = pushed, .replies = GalleryReplies::failed});
    // A row with lists yields three entries: public-faqs gives public-faqs-loading,
    // public-faqs-failed and public-faqs-empty. A row marked none, such as public-about, yields
    // the first two.
    if (page.lists == Lists::some)
        screens.append({.name = page.name + QStringLiteral("-empty"), .account = page.account, .make = page.make,
                        .pushed = pushed, .replies = GalleryReplies::blank});
}

// Returns a factory for the student shell opened at one tab. The tab is captured by value because
// the factory is called after this function has returned.
std::function<QWidget *()> student(int tab)
{
    return [tab] { return new StudentShell(tab); };
}

// Does for the teacher shell what student() does for the student's, again with the tab kept by
// value.
std::function<QWidget *()> teacher(int tab)
{
    return [tab] { return new TeacherShell(tab); };
}

// Lets a screen that needs no arguments be named in a table as make<Screen>, which converts to the
// row's std::function. Screens with constructor arguments use a lambda there instead.
template<typename Screen>
QWidget *make()
{
    return new Screen;
}

// Shows the middle of the longest scroll on the page, the list's.
void scrollToMiddle(QWidget *screen)
{
    QScrollBar *longest = nullptr;
    // Pages can hold several scroll areas, so the one with the greatest range wins; on a tie the
    // first found stays. isVisibleTo asks whether an area would show if the screen did, which
    // leaves out hidden pages even before the screen itself is on display.
    for (QAbstractScrollArea *scroll : screen->findChildren<QAbstractScrollArea *>()) {
        QScrollBar *bar = scroll->verticalScrollBar();
        if (scroll->isVisibleTo(screen) && (!longest || bar->maximum() > longest->maximum()))
            longest = bar;
    }
    // The range is halved in whole numbers: a maximum of 4001 scrolls to 2000. With no visible
    // scroll area nothing happens.
    if (longest)
        longest->setValue(longest->maximum() / 2);
}

// Which of the looks made of the sample service's replies a page shows.
enum class Long { titles, list, both };

// One row of the second table. It differs from Destination in its last field, which picks the long
// looks and gives both when left out.
struct LongDestination
{
    QString name;
    GalleryAccount account;
    std::function<QWidget *()> make;
    Stands stands = Stands::alone;
    Long looks = Long::both;
};

// <name>-long-titles and, for a page with a list, <name>-long-list scrolled to its middle.
void addLongLooks(QList<GalleryScreen> &screens, const LongDestination &page)
{
    const bool pushed = page.stands == Stands::pushed;
    // Both tests exclude the opposite choice, so Long::both passes each of them. Thus
    // student-explore yields student-explore-long-titles and student-explore-long-list, while
    // public-home yields the first kind only.
    if (page.looks != Long::list)
        screens.append({.name = page.name + QStringLiteral("-long-titles"), .account = page.account, .make = page.make,
                        .pushed = pushed, .replies = GalleryReplies::longTitles});
    if (page.looks != Long::titles)
        screens.append({.name = page.name + QStringLiteral("-long-list"), .account = page.account, .make = page.make,
                        .prepare = scrollToMiddle, .pushed = pushed, .replies = GalleryReplies::longList});
}

} // namespace

QList<GalleryScreen> loadLookGalleryScreens()
{
    // The signed prefix is needed: locals named student and teacher would hide the functions of
    // those names that the rows below call.
    constexpr auto guest = GalleryAccount::guest;
    constexpr auto signedStudent = GalleryAccount::student;
    constexpr auto signedTeacher = GalleryAccount::teacher;
    // The rows rely on position, so a row that sets Lists must also spell out Stands before it,
    // even where that is the default.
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
    // The entries follow the table's order, with the looks of one page next to each other. These
    // 25 rows, 7 of them without an empty look, make 25 × 2 + 18 = 68 entries.
    QList<GalleryScreen> screens;
    for (const Destination &page : pages)
        addLooks(screens, page);
    return screens;
}

QList<GalleryScreen> longLookGalleryScreens()
{
    constexpr auto guest = GalleryAccount::guest;
    constexpr auto signedStudent = GalleryAccount::student;
    constexpr auto signedTeacher = GalleryAccount::teacher;
    // Rows without a last value get both looks. Those marked titles get no long list, so they are
    // not scrolled either.
    const QList<LongDestination> pages{
        {QStringLiteral("public-home"), guest, make<PublicHomeScreen>, Stands::pushed, Long::titles},
        {QStringLiteral("public-courses"), guest, make<PublicCoursesScreen>, Stands::pushed},
        {QStringLiteral("public-articles"), guest, make<PublicArticlesScreen>, Stands::pushed},
        {QStringLiteral("public-course-detail"), guest,
         [] { return new PublicCourseDetailScreen(QStringLiteral("class-12-physics-mechanics-to-modern-physics")); },
         Stands::pushed, Long::titles},
        {QStringLiteral("public-article"), guest,
         [] { return new PublicArticleDetailScreen(QStringLiteral("cbse-board-exam-last-30-days-plan")); }, Stands::pushed,
         Long::titles},
        {QStringLiteral("student-dashboard"), signedStudent, student(StudentTab::dashboard), Stands::alone, Long::titles},
        {QStringLiteral("student-explore"), signedStudent, student(StudentTab::explore)},
        {QStringLiteral("student-courses"), signedStudent, student(StudentTab::courses)},
        {QStringLiteral("student-tests"), signedStudent, student(StudentTab::tests)},
        {QStringLiteral("student-doubts"), signedStudent, student(StudentTab::doubts)},
        {QStringLiteral("student-payments"), signedStudent, student(StudentTab::subscription)},
        {QStringLiteral("teacher-dashboard"), signedTeacher, teacher(TeacherTab::dashboard), Stands::alone, Long::titles},
        {QStringLiteral("teacher-courses"), signedTeacher, teacher(TeacherTab::courses)},
        {QStringLiteral("teacher-tests"), signedTeacher, teacher(TeacherTab::tests)},
        {QStringLiteral("teacher-test-results"), signedTeacher,
         [] {
             // This screen takes a test rather than loading by itself from a tab, so a model is
             // made by hand. Its title is long already, as it does not come from the service's
             // replies.
             TestModel test;
             test.id = QStringLiteral("501");
             test.title = QStringLiteral("Kinematics Chapter Test: Motion in a Straight Line, Projectiles and Relative Velocity");
             test.totalMarks = 12;
             return new TeacherTestResultsScreen(test);
         },
         Stands::pushed},
        {QStringLiteral("teacher-all-results"), signedTeacher, make<TeacherAllResultsScreen>, Stands::pushed},
        {QStringLiteral("teacher-students"), signedTeacher, teacher(TeacherTab::students)},
        {QStringLiteral("teacher-messages"), signedTeacher, teacher(TeacherTab::messages)},
        {QStringLiteral("teacher-doubts"), signedTeacher, make<TeacherDoubtsListScreen>, Stands::pushed},
    };
    // The 19 rows, 5 of them with titles only, make 19 + 14 = 33 entries.
    QList<GalleryScreen> screens;
    for (const LongDestination &page : pages)
        addLongLooks(screens, page);
    return screens;
}
