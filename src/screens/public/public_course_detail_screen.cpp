/*
 * Shows one course, loaded by its key, and plays its free previews in place. Each successful load
 * passes through showCourse(), which stores the reply in `courseData_` and builds a new page; the
 * preview and enrol handlers read that copy later. `scroll_` and `preview_` are weak pointers into
 * the current page and turn null when it is deleted. playPreview() and closePreview() share the
 * three preview fields, and any phase other than loaded clears them together with the course.
 */
#include "screens/public/public_course_detail_screen.h"

#include "screens/public/course_detail_rules.h"
#include "screens/public/course_detail_views.h"
#include "screens/public/info_pages.h"
#include "screens/public/public_checkout_entry.h"
#include "utils/api_exception.h"
#include "services/public_api.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "utils/video_links.h"
#include "widgets/display_text.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/video_surface.h"
#include "widgets/view_helpers.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

using namespace std::chrono_literals;
using InfoPages::label;
namespace Rules = CourseDetailRules;
namespace Views = CourseDetailViews;

namespace {

const QColor pageGrey(0xF1F5F9);
const QColor errorRed(0xDC2626);

} // namespace

PublicCourseDetailScreen::PublicCourseDetailScreen(QString courseId, QWidget *parent)
    : QWidget(parent)
    , courseId_(std::move(courseId))
    , page_(new QVBoxLayout(this))
    , bar_(new PageTitleBar(QStringLiteral("Course Details")))
{
    setObjectName(QStringLiteral("PublicCourseDetailScreen"));
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // grey below would not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, pageGrey);
    setPalette(palette);
    page_->setContentsMargins(0, 0, 0, 0);
    page_->setSpacing(0);
    page_->addWidget(bar_);
    // The request captures a copy of the key rather than `this`, so it does not reach into the
    // screen.
    view_ = new AsyncView<Loaded>([key = courseId_] { return PublicApi::courseDetail(key); },
                                  [this](const Loaded &course, const auto &) { return showCourse(course); });
    view_->setLoadingLook(&InfoPages::spinnerPage);
    // A failed connection reads in the platform's words here.
    view_->setFailureWords([](const std::exception_ptr &failure) { return errorText(failure); });
    view_->setFailureLook([this](const QString &message, const std::function<void()> &retry) {
        return buildFailure(message, retry);
    });
    // Covers loading and failure, for instance when a loaded page is refreshed. The loaded phase
    // is left to showCourse(), which sets the title from the course.
    connect(view_, &AsyncViewBase::phaseChanged, this, [this](AsyncViewBase::Phase phase) {
        if (phase == AsyncViewBase::Phase::loaded)
            return;
        bar_->setTitle(QStringLiteral("Course Details"));
        // The old page (and with it any open preview) leaves now.
        courseData_.reset();
        closePreview();
    });
    page_->addWidget(view_, 1);
}

// Null before the first page is built and again after the page is gone, since `preview_` follows
// the widget's life.
VideoSurface *PublicCourseDetailScreen::videoSurface() const
{
    return preview_ ? preview_->surface() : nullptr;
}

QWidget *PublicCourseDetailScreen::showCourse(const Loaded &course)
{
    // A new page always starts without a preview; the old one goes first.
    closePreview();
    // Stored before the page is built, because the page's buttons work from this copy and not from
    // the argument.
    courseData_ = course;
    // A request can succeed and still bring no course. That is shown like a failure, and its Retry
    // button loads again through a weak pointer to the view.
    if (!course) {
        bar_->setTitle(QStringLiteral("Course Details"));
        return buildFailure(QStringLiteral("Course not found"), [view = QPointer(view_)] {
            if (view)
                view->refresh();
        });
    }
    bar_->setTitle(Rules::title(*course));
    return buildPage(*course);
}

// Builds a scrolling column of cards with the fee bar beneath it, and points `scroll_` and
// `preview_` at the new widgets.
QWidget *PublicCourseDetailScreen::buildPage(const CourseDetail &course)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = InfoPages::scrollColumn(column, 16, 860);
    scroll->setObjectName(QStringLiteral("courseDetailContent"));
    column->setSpacing(16);
    scroll_ = scroll;

    auto *preview = new Views::PreviewArea(resolveImageUrl(course.thumbnail));
    preview_ = preview;
    // The lambda drops the signal's bool argument, which playPreview() has no use for, and calls
    // it without an address or title.
    connect(preview->poster(), &QAbstractButton::clicked, this, [this] { playPreview(); });
    connect(preview->closeButton(), &QAbstractButton::clicked, this, &PublicCourseDetailScreen::closePreview);
    column->addWidget(preview);
    column->addWidget(Views::factsCard(course));
    column->addWidget(Views::curriculumCard(course, [this](const CourseDetailLesson &lesson) { lessonClicked(lesson); }));
    // The instructor and description cards may be null, in which case the column simply closes up.
    if (QWidget *instructor = Views::instructorCard(course))
        column->addWidget(instructor);
    if (QWidget *description = Views::descriptionCard(course))
        column->addWidget(description);
    column->addStretch(1);
    layout->addWidget(scroll, 1);
    // Added to the outer layout and not to the column, so the fee and the enrol button stay in
    // view while the cards scroll.
    layout->addWidget(Views::feeBar(course, [this] { enrol(); }));
    return page;
}

QWidget *PublicCourseDetailScreen::buildFailure(const QString &message, const std::function<void()> &retry)
{
    auto *page = new QWidget;
    auto *centre = new QVBoxLayout(page);
    centre->setContentsMargins(24, 24, 24, 24);
    centre->setSpacing(12);
    centre->addStretch(1);
    centre->addWidget(iconLabel(QStringLiteral("error_outline_rounded"), 48, errorRed), 0, Qt::AlignHCenter);
    // remove() edits in place, hence the copy of the const message.
    QLabel *text = label(displayText(QString(message).remove(QLatin1String("Exception: "))), Fonts::inter(14, QFont::DemiBold), InfoPages::ink, true);
    text->setObjectName(QStringLiteral("courseDetailError"));
    text->setAlignment(Qt::AlignCenter);
    centre->addWidget(text);
    auto *button = new QPushButton(QStringLiteral("Retry"));
    button->setObjectName(QStringLiteral("courseDetailRetry"));
    button->setCursor(Qt::PointingHandCursor);
    // Captures `retry` by value, since the reference is gone by the time the button is pressed.
    connect(button, &QPushButton::clicked, this, [retry] { retry(); });
    centre->addWidget(button, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    return page;
}

// The poster calls this without arguments and a free lecture with its own address and title;
// choosePreview() settles on what to play.
void PublicCourseDetailScreen::playPreview(std::optional<QString> targetUrl, std::optional<QString> title)
{
    if (!courseData_ || !preview_)
        return;
    const Rules::PreviewChoice choice = Rules::choosePreview(*courseData_, targetUrl, title);
    // Used only to decide whether the player starts in its loading state; the page to play comes
    // from playerPage().
    const std::optional<QString> videoId = VideoLinks::youtubeId(choice.address);
    // An address that is no web address (or a playlist this view cannot
    // play) counts as no video at all.
    const std::optional<QString> page = choice.address.isEmpty()
        ? std::nullopt
        : VideoLinks::playerPage(choice.address, VideoLinks::PageStyle::courseDetail);
    // Returns before anything is changed, so a preview that is already open keeps playing.
    if (!page) {
        showMessage(this, QStringLiteral("No free preview available for this course."), MessageOptions::lasting(2s));
        return;
    }

    // A new preview always gets a new surface; the old one goes first.
    preview_->showPoster();
    showPreview_ = true;
    // An address with a YouTube id starts without the loading state. Any other address starts with
    // it and keeps it until the surface reports pageShown.
    previewLoading_ = !videoId;
    previewTitle_ = choice.title.value_or(QStringLiteral("Free Demo Preview"));
    scrollToTop();

    VideoSurface *surface = VideoSurface::create();
    if (!surface) {
        // The picture stays; a client that cannot play videos says why.
        if (!VideoSurface::unavailableReason().isEmpty()) {
            // Takes back the preview fields set above, so previewOpen() is false again when the
            // reason is shown.
            closePreview();
            showMessage(this, VideoSurface::unavailableReason(), MessageOptions::lasting(4s));
        }
        return;
    }
    // Connected before showPage() is called, so the signal cannot be missed. The comparison
    // ignores a report from a surface that has since been replaced or closed, which would
    // otherwise end the loading state of a newer preview.
    connect(surface, &VideoSurface::pageShown, this, [this, surface] {
        if (!preview_ || preview_->surface() != surface)
            return;
        previewLoading_ = false;
        preview_->setLoading(false);
    });
    preview_->showPlayer(surface, previewLoading_, previewTitle_);
    surface->showPage(*page);
}

// Harmless to repeat, and works before any page exists: the fields go back to their defaults and
// the poster returns if there is a preview area.
void PublicCourseDetailScreen::closePreview()
{
    showPreview_ = false;
    previewLoading_ = false;
    previewTitle_.reset();
    if (preview_)
        preview_->showPoster();
}

void PublicCourseDetailScreen::lessonClicked(const CourseDetailLesson &lesson)
{
    // A locked lecture brings up a message and leaves an open preview alone.
    if (!Rules::isFree(lesson)) {
        showMessage(this, QStringLiteral("Please enroll to unlock this lecture."), MessageOptions::lasting(2s));
        return;
    }
    playPreview(Rules::lessonAddress(lesson), lesson.title);
}

void PublicCourseDetailScreen::enrol()
{
    if (!courseData_)
        return;
    if (Rules::isEnrolled(*courseData_)) {
        showMessage(this, QStringLiteral("You are already enrolled! Open My Courses to watch."), MessageOptions::lasting(4s));
        return;
    }
    // Passes on the loaded course together with the key this page was opened with.
    openPublicCheckout(this, Rules::checkoutRequest(*courseData_, courseId_));
}

void PublicCourseDetailScreen::scrollToTop()
{
    // Nothing to scroll when the page is gone or hidden.
    if (!scroll_ || !scroll_->isVisible())
        return;
    QScrollBar *bar = scroll_->verticalScrollBar();
    // With no start value the animation runs from the bar's current position. From 900 it is down
    // to about 112 after half of the 300 ms, as the curve is fast first and slow at the end. The
    // bar owns the animation, which thus cannot outlive it.
    auto *animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(300);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void openPublicCourseDetail(QWidget *from, const QString &courseId)
{
    // Outside a navigation stack the call does nothing, and no screen is created.
    if (NavigationStack *stack = NavigationStack::containing(from))
        stack->push(new PublicCourseDetailScreen(courseId));
}
