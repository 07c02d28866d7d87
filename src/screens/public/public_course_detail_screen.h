#pragma once

#include "utils/json.h"

#include <QCoroTask>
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

private:
    QCoro::Task<> fetchDetail();
    // Shows the state: the spinner, the page or the failure with "Retry".
    void build();
    QWidget *buildPage(const Json::Object &course);
    QWidget *buildFailure();

    void playPreview(std::optional<QString> targetUrl = std::nullopt, std::optional<QString> title = std::nullopt);
    void closePreview();
    void lessonTapped(const Json::Object &lesson);
    void enrol();
    void scrollToTop();

    QString courseId_;
    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<Json::Object> courseData_;
    bool showPreview_ = false;
    bool previewLoading_ = false;
    std::optional<QString> previewTitle_;
    // Only the newest load may change the page.
    quint64 generation_ = 0;

    QVBoxLayout *page_;
    PageTitleBar *bar_;
    QWidget *body_ = nullptr;
    QPointer<QScrollArea> scroll_;
    QPointer<CourseDetailViews::PreviewArea> preview_;
};

// Pushes the course page for the id or slug above `from` on its navigation stack.
void openPublicCourseDetail(QWidget *from, const QString &courseId);
