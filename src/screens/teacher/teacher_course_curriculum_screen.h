#pragma once

#include "models/course.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QDialog;

// The chapters and video lessons of one course, as the service holds them.
// Every change goes to the service at once through a dialog, and a change
// that succeeded loads the whole curriculum again; the page keeps no copy
// of its own.
class TeacherCourseCurriculumScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherCourseCurriculumScreen(Course course, QWidget *parent = nullptr);

    // The 11-character video id of a YouTube watch, embed, shorts or short
    // link, or nothing when the address is no YouTube video.
    static std::optional<QString> extractYoutubeId(const QString &address);

    AsyncViewBase *view() const { return view_; }

private:
    QWidget *buildContent(const Course &curriculum);
    QWidget *buildChips(const Course &curriculum);

    void showAddSectionDialog();
    void showAddLessonDialog(const QString &chapterId);
    void showEditLessonDialog(const CourseLesson &lesson);
    QCoro::Task<> confirmDeleteLesson(QString lessonId);
    void showLessonPreviewDialog(const CourseLesson &lesson, const QString &chapterTitle);
    // Opens the dialog and reloads once it has finished with Accepted.
    QCoro::Task<> openEditor(QDialog *dialog);
    void editCourse();

    Course course_;
    AsyncView<Course> *view_ = nullptr;
};
