/*
 * Lists the gallery entries for the curriculum editor of two sample courses, its dialogs and the
 * lesson preview. Dialog entries either press the page's own button and look up the dialog it
 * opened, or build the preview directly from a made-up lesson. Both paths end in embed, which
 * moves the dialog into the page's window over a dimming layer. Text is filled in before that
 * move, so the layout is measured with it.
 */
#include "gallery_teacher_curriculum_screens.h"

#include "screens/teacher/lesson_preview_modal.h"
#include "screens/teacher/teacher_course_curriculum_dialogs.h"
#include "screens/teacher/teacher_course_curriculum_screen.h"
#include "services/api_client.h"

#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QLayout>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

namespace {

Course course(const QString &id, const QString &title)
{
    Course made;
    made.id = id;
    made.title = title;
    return made;
}

QWidget *physics()
{
    return new TeacherCourseCurriculumScreen(course(QStringLiteral("301"), QStringLiteral("Class 12 Physics: Mechanics to Modern Physics")));
}

QWidget *labCourse()
{
    return new TeacherCourseCurriculumScreen(course(QStringLiteral("304"), QStringLiteral("Physics Lab Experiments (Class 11)")));
}

// A window of its own would not be in the picture: the dialog is drawn
// inside the page's window over a dimmed backdrop.
void embed(QDialog *dialog, QWidget *screen)
{
    // With no dialog the page stays as it is, without a dimmed layer over it.
    if (!dialog)
        return;
    QWidget *window = screen->window();
    auto *backdrop = new QWidget(window);
    backdrop->setObjectName(QStringLiteral("galleryDialogBackdrop"));
    backdrop->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one widget, so the dialog placed inside does not take on the dark
    // background.
    backdrop->setStyleSheet(QStringLiteral("#galleryDialogBackdrop { background: rgba(15, 23, 42, 110); }"));
    backdrop->setGeometry(window->rect());
    backdrop->show();
    backdrop->raise();
    dialog->hide();
    // Qt::Widget drops the dialog's window type, making it an ordinary child that the backdrop now
    // owns. setParent also hides it, hence the show at the end.
    dialog->setParent(backdrop, Qt::Widget);
    // Placed before it shows, so a video's own window inside it is placed
    // once, where the dialog stands, not first at the window's corner; a
    // sheet then centres itself again at the size it fits itself to.
    if (dialog->layout())
        dialog->layout()->activate();
    // Centred, but at least 24 pixels from the top: in a backdrop 800 high, a dialog 780 high
    // would start at 10 and is put at 24 instead.
    dialog->move((backdrop->width() - dialog->width()) / 2, std::max(24, (backdrop->height() - dialog->height()) / 2));
    dialog->show();
}

// Presses the first button of the name, then embeds the dialog it opened.
template<typename Dialog>
void openDialog(QWidget *screen, const QString &buttonName, const std::function<void(Dialog *)> &fill = {})
{
    if (auto *button = screen->findChild<QAbstractButton *>(buttonName))
        button->click();
    // The lookup follows straight after the click, so the button must open its dialog as a
    // descendant of screen without blocking; with exec() the click would not return until the
    // dialog closed.
    Dialog *dialog = screen->findChild<Dialog *>();
    if (dialog && fill)
        fill(dialog);
    embed(dialog, screen);
}

CourseLesson sampleLesson(bool withClip)
{
    CourseLesson lesson;
    lesson.id = QStringLiteral("gallery");
    lesson.title = QStringLiteral("Course Introduction (Free Demo Class)");
    lesson.durationText = QStringLiteral("12 min");
    lesson.durationMinutes = 12;
    lesson.isDemo = withClip;
    if (withClip) {
        QString clip = ApiClient::instance().baseUrl();
        // A base address ending in /api becomes one ending in /media/preview-clip.webm on the same
        // host.
        clip.replace(QStringLiteral("/api"), QStringLiteral("/media/preview-clip.webm"));
        lesson.videoUrl = clip;
    } else {
        // Without a clip the title and minutes set above are replaced, and videoUrl keeps its
        // default.
        lesson.title = QStringLiteral("Projectile Motion Worksheet");
        lesson.durationText.clear();
        lesson.durationMinutes = 25;
    }
    return lesson;
}

void preview(QWidget *screen, bool withClip)
{
    auto *modal = new LessonPreviewModal(sampleLesson(withClip), QStringLiteral("Kinematics and Laws of Motion"), screen);
    embed(modal, screen);
    // The clip shows once the video's page has loaded.
    if (withClip) {
        QElapsedTimer clock;
        clock.start();
        // Events must be handled while waiting, as a plain sleep would hold up the loading too.
        while (clock.elapsed() < 2500) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
    }
}

} // namespace

QList<GalleryScreen> teacherCurriculumGalleryScreens()
{
    using namespace CurriculumDialogs;
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("teacher-curriculum"), GalleryAccount::teacher, physics, {}, true});
    screens.append({QStringLiteral("teacher-curriculum-empty"), GalleryAccount::teacher, labCourse, {}, true});
    screens.append({QStringLiteral("teacher-curriculum-add-chapter"), GalleryAccount::teacher, labCourse,
                    [](QWidget *screen) {
                        openDialog<ChapterDialog>(screen, QStringLiteral("addChapter"), [](ChapterDialog *dialog) {
                            dialog->titleInput()->setText(QStringLiteral("Chapter 1: Measurement and Errors"));
                        });
                    },
                    true});
    screens.append({QStringLiteral("teacher-curriculum-add-lesson"), GalleryAccount::teacher, physics,
                    [](QWidget *screen) { openDialog<LessonDialog>(screen, QStringLiteral("addLesson")); }, true});
    screens.append({QStringLiteral("teacher-curriculum-edit-lesson"), GalleryAccount::teacher, physics,
                    [](QWidget *screen) { openDialog<LessonDialog>(screen, QStringLiteral("editLesson")); }, true});
    screens.append({QStringLiteral("teacher-curriculum-delete-lesson"), GalleryAccount::teacher, physics,
                    [](QWidget *screen) { openDialog<DeleteLessonDialog>(screen, QStringLiteral("deleteLesson")); }, true});
    screens.append({QStringLiteral("teacher-lesson-preview"), GalleryAccount::teacher, physics,
                    [](QWidget *screen) { preview(screen, true); }, true});
    screens.append({QStringLiteral("teacher-lesson-preview-no-video"), GalleryAccount::teacher, physics,
                    [](QWidget *screen) { preview(screen, false); }, true});
    return screens;
}
