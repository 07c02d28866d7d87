#pragma once

// The blocks of the public course page: the preview area, the facts, the
// curriculum, the instructor, the description and the fee bar.

#include "models/course_detail.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ElidedLabel;
class Spinner;
class VideoSurface;
class QAbstractButton;

namespace CourseDetailViews {

// The 200-pixel area at the top: the course picture with a play button
// while no preview plays, else the player with its title pill, spinner and
// close control.
class PreviewArea : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewArea(const QString &pictureUrl, QWidget *parent = nullptr);

    QAbstractButton *poster() const { return poster_; }
    QAbstractButton *closeButton() const { return close_; }
    VideoSurface *surface() const { return surface_; }

    // Shows the surface (the area takes it) with the overlays; a null
    // surface shows the picture.
    void showPlayer(VideoSurface *surface, bool loading, const std::optional<QString> &title);
    void setLoading(bool loading);
    // Deletes the surface, if any, and shows the picture.
    void showPoster();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QAbstractButton *poster_;
    QPointer<VideoSurface> surface_;
    Spinner *spinner_;
    QWidget *pill_;
    ElidedLabel *pillTitle_;
    QAbstractButton *close_;
};

QWidget *factsCard(const CourseDetail &course);
// One card per chapter, each opening to its lectures; `lessonClicked` gets the clicked lesson.
QWidget *curriculumCard(const CourseDetail &course, const std::function<void(const CourseDetailLesson &)> &lessonClicked);
// nullptr when the course has no teacher.
QWidget *instructorCard(const CourseDetail &course);
// nullptr when the description is empty.
QWidget *descriptionCard(const CourseDetail &course);
// The fee and the enrol button, which calls `enrol`.
QWidget *feeBar(const CourseDetail &course, const std::function<void()> &enrol);

} // namespace CourseDetailViews
