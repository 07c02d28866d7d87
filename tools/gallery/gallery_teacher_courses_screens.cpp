/*
 * Builds the gallery entries for the teacher's course list and course form. Each entry pairs a
 * name and an account with a function that makes the page, and some add a step that acts on the
 * finished page: it scrolls, clicks or searches through the page's own widgets. Those steps then
 * run the event loop for a fixed time, so that what they set off can happen before they return.
 */
#include "gallery_teacher_courses_screens.h"

#include "screens/public/public_views.h"
#include "screens/teacher/teacher_course_create_screen.h"
#include "screens/teacher/teacher_shell.h"
#include "widgets/card_grid.h"
#include "widgets/search_field.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>

namespace {

// Sleeping alone would freeze the page, so events are handled between the short sleeps; the 5 ms
// pause keeps the loop from spinning. The wait can run slightly past ms, as the clock is read only
// between rounds.
void run(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

void scrollToEnd(QWidget *screen)
{
    for (QAbstractScrollArea *scroll : screen->findChildren<QAbstractScrollArea *>()) {
        auto *area = qobject_cast<QScrollArea *>(scroll);
        // Text edits are scroll areas too, so only a QScrollArea holding a widget or a CardGrid is
        // moved. The visibility test passes over parts hidden within the screen.
        if (scroll->isVisibleTo(screen) && ((area && area->widget()) || qobject_cast<CardGrid *>(scroll)))
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    }
    run(300);
}

// Shows the list filtered to courses under review.
void underReview(QWidget *screen)
{
    if (auto *chip = screen->findChild<QAbstractButton *>(QStringLiteral("chip_pending_approval")))
        chip->click();
    run(1200);
}

// A search that matches nothing.
void noMatch(QWidget *screen)
{
    if (auto *search = screen->findChild<SearchField *>(QStringLiteral("coursesSearch"))) {
        search->setText(QStringLiteral("organic chemistry"));
        // Emitted after the text is set, so a slot that reads the field finds the new words.
        Q_EMIT search->submitted();
    }
    run(1200);
}

Course editedCourse()
{
    Course course;
    course.id = QStringLiteral("301");
    course.title = QStringLiteral("Class 12 Physics: Mechanics to Modern Physics");
    course.subtitle = QStringLiteral("Board and entrance preparation with solved numericals");
    course.price = 2499;
    course.discountPrice = 1999;
    course.durationText = QStringLiteral("42 hours");
    course.level = QStringLiteral("Advanced");
    course.language = QStringLiteral("English");
    course.status = QStringLiteral("published");
    return course;
}

} // namespace

QList<GalleryScreen> teacherCoursesGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("teacher-courses"), GalleryAccount::teacher,
                    [] { return new TeacherShell(TeacherTab::courses); }});
    screens.append({QStringLiteral("teacher-courses-bottom"), GalleryAccount::teacher,
                    [] { return new TeacherShell(TeacherTab::courses); }, scrollToEnd});
    screens.append({QStringLiteral("teacher-courses-review"), GalleryAccount::teacher,
                    [] { return new TeacherShell(TeacherTab::courses); }, underReview});
    screens.append({QStringLiteral("teacher-courses-no-match"), GalleryAccount::teacher,
                    [] { return new TeacherShell(TeacherTab::courses); }, noMatch});
    // The empty braces hold the place of the step, so that true lands in the field after it.
    screens.append({QStringLiteral("teacher-course-create"), GalleryAccount::teacher,
                    [] { return new TeacherCourseCreateScreen(std::nullopt); }, {}, true});
    screens.append({QStringLiteral("teacher-course-create-bottom"), GalleryAccount::teacher,
                    [] { return new TeacherCourseCreateScreen(std::nullopt); }, scrollToEnd, true});
    screens.append({QStringLiteral("teacher-course-edit"), GalleryAccount::teacher,
                    [] { return new TeacherCourseCreateScreen(editedCourse()); }, {}, true});
    return screens;
}
