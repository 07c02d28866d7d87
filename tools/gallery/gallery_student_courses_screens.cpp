/*
 * Supplies the courses tab and three looks of the lesson player, which show a course made up here
 * instead of one loaded from the service. The plain look uses that course as it is; the two video
 * looks put a clip into its first lesson. Their steps then keep the event loop turning for a fixed
 * time, so that playback moves on before the step returns.
 */
#include "gallery_student_courses_screens.h"

#include "screens/student/student_course_player_screen.h"
#include "screens/student/student_shell.h"
#include "services/api_client.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

// Members not passed in, videoUrl among them, keep their defaults; playingPlayer fills that one in
// afterwards.
CourseLesson lesson(const QString &id, const QString &title, const QString &duration, bool completed)
{
    CourseLesson made;
    made.id = id;
    made.title = title;
    made.durationText = duration;
    made.isCompleted = completed;
    return made;
}

// A course of two chapters, three of its eight lessons watched.
Course sampleCourse()
{
    Course course;
    course.id = QStringLiteral("gallery");
    course.title = QStringLiteral("Class 12 Physics: Mechanics to Modern Physics");
    course.teacherName = QStringLiteral("Dr. Meera Iyer");
    // Both figures are set by hand, not counted from the sections: three lessons are marked
    // completed, and 3 / 8 = 0.375. Changing a completed flag means changing progress too.
    course.totalLessons = 8;
    course.progress = 0.375;
    CourseSectionModel first;
    first.id = QStringLiteral("1");
    first.title = QStringLiteral("Chapter 1: Motion in a Straight Line");
    first.lessons = {lesson(QStringLiteral("11"), QStringLiteral("Displacement and Velocity"), QStringLiteral("14 min"), true),
                     lesson(QStringLiteral("12"), QStringLiteral("Acceleration"), QStringLiteral("18 min"), true),
                     lesson(QStringLiteral("13"), QStringLiteral("Equations of Motion"), QStringLiteral("22 min"), false),
                     lesson(QStringLiteral("14"), QStringLiteral("Graphs of Motion"), QStringLiteral("16 min"), false)};
    CourseSectionModel second;
    second.id = QStringLiteral("2");
    second.title = QStringLiteral("Chapter 2: Laws of Motion");
    second.lessons = {lesson(QStringLiteral("21"), QStringLiteral("Newton's First Law"), QStringLiteral("12 min"), true),
                      lesson(QStringLiteral("22"), QStringLiteral("Momentum"), QStringLiteral("20 min"), false)};
    course.sections = {first, second};
    return course;
}

// The same course, its first lesson the sample clip the sample service serves.
QWidget *playingPlayer()
{
    Course course = sampleCourse();
    // The address is read when the factory runs, so the client must point at the sample service by
    // then. A base ending in ":8000/api" becomes ":8000/media/preview-clip.webm"; one without
    // "/api" stays unchanged.
    QString clip = ApiClient::instance().baseUrl();
    clip.replace(QStringLiteral("/api"), QStringLiteral("/media/preview-clip.webm"));
    course.sections.first().lessons.first().videoUrl = clip;
    return new StudentCoursePlayerScreen(course);
}

// Lets the clip play for a while.
void run(int ms)
{
    // A plain sleep would freeze the player, as its events run on this thread. The loop handles
    // them for up to 20 ms a turn and rests 5 ms between turns to spare the processor, so it may
    // overrun ms slightly.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

void playFullScreen(QWidget *screen)
{
    // The clip gets time to start before the switch, and the same again afterwards for the
    // full-screen layout to settle.
    run(1500);
    if (auto *full = screen->findChild<QAbstractButton *>(QStringLiteral("fullScreen")))
        full->click();
    run(1500);
}

} // namespace

QList<GalleryScreen> studentCoursesGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("student-courses"), GalleryAccount::student,
                    [] { return new StudentShell(StudentTab::courses); }});
    screens.append({QStringLiteral("student-course-player"), GalleryAccount::student,
                    [] { return new StudentCoursePlayerScreen(sampleCourse()); }, {}, true});
    screens.append({QStringLiteral("student-course-player-video"), GalleryAccount::student, playingPlayer,
                    [](QWidget *) { run(2500); }, true});
    screens.append({QStringLiteral("student-course-player-fullscreen"), GalleryAccount::student, playingPlayer, playFullScreen, true});
    return screens;
}
