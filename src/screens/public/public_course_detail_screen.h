#pragma once

#include "models/course_detail.h"
#include "widgets/async_view.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class PageTitleBar;
class QScrollArea;
class QVBoxLayout;
class VideoSurface;

namespace CourseDetailViews {
class PreviewArea;
}

// The public page of one course: a preview area, the facts, the curriculum
// with its free lectures, the instructor, the description and the fee bar
// with the enrol button. Free previews play in place; the video surface
// exists only while a preview is open.
class PublicCourseDetailScreen : public QWidget
{
    Q_OBJECT

public:
    // `courseId` is the course's id or slug, as GET /courses/<key> takes it.
    explicit PublicCourseDetailScreen(QString courseId, QWidget *parent = nullptr);

    const QString &courseId() const { return courseId_; }
    bool previewOpen() const { return showPreview_; }
    bool previewLoading() const { return previewLoading_; }
    const std::optional<QString> &previewTitle() const { return previewTitle_; }
    // The open preview's surface, or nullptr.
    VideoSurface *videoSurface() const;
    AsyncViewBase *asyncView() const { return view_; }

private:
    using Loaded = std::optional<CourseDetail>;

    // The page for the course, or the failure when the reply has none.
    QWidget *showCourse(const Loaded &course);
    QWidget *buildPage(const CourseDetail &course);
    QWidget *buildFailure(const QString &message, const std::function<void()> &retry);

    void playPreview(std::optional<QString> targetUrl = std::nullopt, std::optional<QString> title = std::nullopt);
    void closePreview();
    void lessonClicked(const CourseDetailLesson &lesson);
    void enrol();
    void scrollToTop();

    QString courseId_;
    std::optional<CourseDetail> courseData_;
    bool showPreview_ = false;
    bool previewLoading_ = false;
    std::optional<QString> previewTitle_;

    QVBoxLayout *page_;
    PageTitleBar *bar_;
    AsyncView<Loaded> *view_ = nullptr;
    QPointer<QScrollArea> scroll_;
    QPointer<CourseDetailViews::PreviewArea> preview_;
};

// Pushes the course page for the id or slug above `from` on its navigation stack.
void openPublicCourseDetail(QWidget *from, const QString &courseId);
