#pragma once

#include "models/course.h"
#include "screens/teacher/teacher_course_curriculum_dialogs.h"
#include "widgets/video_surface.h"

#include <QPointer>

#include <optional>

// The teacher's preview of one lesson: its title and chapter, the video in a
// 16:9 frame, who may watch it and how long it runs. The address alone
// decides how the video plays: a YouTube address in the YouTube player, any
// other in the web view, none as a notice in the frame. What it shows is
// fixed when it opens; the player goes with the dialog.
class LessonPreviewModal final : public CurriculumDialogs::Sheet
{
    Q_OBJECT

public:
    LessonPreviewModal(CourseLesson lesson, QString chapterTitle, QWidget *page);

    // The address chosen when the dialog opened.
    QString address() const { return address_; }
    // The YouTube video id of that address, if it has one.
    std::optional<QString> youtubeId() const { return youtubeId_; }
    // The surface the video plays on, or nullptr without one.
    VideoSurface *surface() const { return surface_; }

private:
    QWidget *buildHeader();
    QWidget *buildFrame();
    QWidget *buildFooter();

    CourseLesson lesson_;
    QString chapterTitle_;
    QString address_;
    std::optional<QString> youtubeId_;
    QPointer<VideoSurface> surface_;
};
