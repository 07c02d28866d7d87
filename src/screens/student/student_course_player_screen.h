#pragma once

#include "models/course.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;
#include "widgets/video_surface.h"

class ElidedLabel;
class PlayerCurriculum;
class VideoPanel;

// Where an enrolled student follows a course: the video of the current
// lesson, the lesson that plays, the course's progress and its chapters. At
// most one video surface lives here; a YouTube lesson after a YouTube lesson
// reuses it, and it goes with the page.
class StudentCoursePlayerScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentCoursePlayerScreen(const Course &course, QWidget *parent = nullptr);

    const Course &course() const { return course_; }
    const std::optional<CourseLesson> &currentLesson() const { return currentLesson_; }
    VideoSurface *surface() const { return surface_; }
    bool fullScreenMode() const { return fullScreen_; }
    bool marking() const { return marking_; }

    // Chooses a lesson and starts its video; choosing the lesson that plays changes nothing.
    void setLesson(const CourseLesson &lesson);

private:
    QCoro::Task<> refreshCourse();
    QCoro::Task<> markComplete(CourseLesson lesson);
    void markCurrent();
    void toggleFullScreen();
    void dropSurface();
    void rebuild();
    void rebuildPanel();
    void rebuildStrip();
    void rebuildCurriculum();

    Course course_;
    std::optional<CourseLesson> currentLesson_;
    QPointer<VideoSurface> surface_;
    bool surfaceIsYoutube_ = false;
    bool videoLoading_ = true;
    bool marking_ = false;
    bool fullScreen_ = false;

    QWidget *bar_;
    ElidedLabel *barTitle_;
    QWidget *column_;
    VideoPanel *panel_;
    QWidget *strip_;
    QVBoxLayout *columnLayout_;
    QPointer<PlayerCurriculum> curriculum_;
};
