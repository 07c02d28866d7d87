/*
 * Builds a dialog that previews one lesson: a header, a video frame, a footer with its access and
 * duration, and a close button. The constructor first works out the lesson's address and YouTube
 * id, then stacks the widgets from the build methods, which read those stored values. buildFrame()
 * chooses between a playing page, a notice and a bare frame.
 */
#include "screens/teacher/lesson_preview_modal.h"

#include "screens/teacher/teacher_course_curriculum_rules.h"
#include "screens/teacher/teacher_course_curriculum_screen.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "utils/video_links.h"
#include "widgets/busy_button.h"
#include "widgets/elided_label.h"
#include "widgets/video_panel.h"
#include "widgets/video_surface.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor brandBlue(0x1754F7);
const QColor ink(0x0F172A);
const QColor grey(0x64748B);
const QColor green(0x16A34A);

QLabel *tile(const QString &iconName, const QColor &color, const QString &fill)
{
    QLabel *shown = iconLabel(iconName, 20, color);
    shown->setFixedSize(36, 36);
    // The label is larger than its icon: 36 against 20 leaves 8 pixels on each side once centred.
    shown->setAlignment(Qt::AlignCenter);
    shown->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(fill));
    return shown;
}

// A word in the frame where no video plays, over its dark ground.
QWidget *frameNotice(const QString &objectName, const QString &iconName, const QString &words)
{
    auto *notice = new QWidget;
    notice->setObjectName(objectName);
    auto *column = new QVBoxLayout(notice);
    column->setSpacing(8);
    // This stretch and its equal below hold the icon and the words at mid-height.
    column->addStretch(1);
    column->addWidget(iconLabel(iconName, 40, grey), 0, Qt::AlignHCenter);
    QLabel *text = plainLabel(words, Fonts::inter(13), QColor(0xCBD5E1));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch(1);
    return notice;
}

} // namespace

// C++ initialises members in the order the class declares them, whatever the order here. address_
// is worked out from lesson_, and youtubeId_ from address_, so their declarations must stand in
// that order too. The body reads lesson_, as the parameter has been moved from.
LessonPreviewModal::LessonPreviewModal(CourseLesson lesson, QString chapterTitle, QWidget *page)
    : Sheet(520, page)
    , lesson_(std::move(lesson))
    , chapterTitle_(std::move(chapterTitle))
    , address_(CurriculumRules::lessonAddress(lesson_))
    , youtubeId_(TeacherCourseCurriculumScreen::extractYoutubeId(address_))
{
    setObjectName(QStringLiteral("lessonPreviewModal"));
    setWindowTitle(lesson_.displayTitle());
    column()->setContentsMargins(18, 16, 18, 18);
    // The build methods return widgets without a parent; adding them to the column gives them one,
    // and with it an owner.
    column()->addWidget(buildHeader());
    column()->addSpacing(14);
    column()->addWidget(buildFrame());
    column()->addSpacing(14);
    column()->addWidget(buildFooter());
    column()->addSpacing(14);
    auto *close = new BusyButton(QStringLiteral("Close Preview"), brandBlue, false);
    close->setObjectName(QStringLiteral("closePreview"));
    close->setFixedHeight(46);
    // Push buttons in a dialog are auto-default, so Enter could press this one while another
    // widget has the focus.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    column()->addWidget(close);
}

QWidget *LessonPreviewModal::buildHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    QLabel *icon = lesson_.isDemo ? tile(QStringLiteral("play_arrow_rounded"), green, QStringLiteral("#DCFCE7"))
                                  : tile(QStringLiteral("ondemand_video_rounded"), brandBlue, QStringLiteral("#EEF4FF"));
    icon->setObjectName(lesson_.isDemo ? QStringLiteral("previewTileFree") : QStringLiteral("previewTileEnrolled"));
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = new ElidedLabel(lesson_.displayTitle());
    title->setObjectName(QStringLiteral("previewTitle"));
    title->setFont(Fonts::inter(15, QFont::Bold));
    setTextColor(title, ink);
    titles->addWidget(title);
    auto *chapter = new ElidedLabel(chapterTitle_);
    chapter->setObjectName(QStringLiteral("previewChapter"));
    chapter->setFont(Fonts::inter(12));
    setTextColor(chapter, grey);
    titles->addWidget(chapter);
    // The titles take the spare width, which pushes the cross to the right edge.
    row->addLayout(titles, 1);
    row->addWidget(closeCross(), 0, Qt::AlignVCenter);
    return header;
}

// Leaves at the first case that holds: no address gives a notice, an address without a page a bare
// frame, and a missing surface its reason, if there is one. Past those, the page is shown. Each
// path returns the frame, so the dialog's layout stays the same.
QWidget *LessonPreviewModal::buildFrame()
{
    auto *frame = new VideoPanel;
    frame->setObjectName(QStringLiteral("previewFrame"));
    if (address_.isEmpty()) {
        frame->setCover(frameNotice(QStringLiteral("previewNoVideo"), QStringLiteral("videocam_outlined"),
                                    QStringLiteral("No valid video URL set for this lesson.")));
        return frame;
    }
    // Only web addresses are framed: anything else leaves the frame dark,
    // as a web view that cannot load the address would.
    const std::optional<QString> page = youtubeId_
        ? std::optional<QString>(VideoLinks::youtubePage(*youtubeId_, VideoLinks::PageStyle::courseDetail,
                                                         VideoLinks::Annotations::shown))
        : VideoLinks::embedPage(address_, VideoLinks::PageStyle::courseDetail);
    // A lesson with a YouTube id gets its page from that id; other addresses go through
    // embedPage(), which may give none.
    if (!page)
        return frame;
    // Tried only once there is a page to show, so a lesson without one never creates a surface.
    surface_ = VideoSurface::create(frame);
    // With no surface and an empty reason there is nothing to tell, and the frame stays without a
    // cover.
    if (!surface_) {
        if (!VideoSurface::unavailableReason().isEmpty())
            frame->setCover(frameNotice(QStringLiteral("previewUnavailable"), QStringLiteral("videocam_outlined"),
                                        VideoSurface::unavailableReason()));
        return frame;
    }
    surface_->setObjectName(QStringLiteral("previewSurface"));
    frame->setSurface(surface_);
    surface_->showPage(*page);
    return frame;
}

QWidget *LessonPreviewModal::buildFooter()
{
    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *pill = new QWidget;
    pill->setObjectName(QStringLiteral("previewAccess"));
    auto *pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 5, 10, 5);
    pillRow->setSpacing(5);
    // Set in both branches and used again below, so the pill's accessible name is the very text it
    // shows.
    QString label;
    if (lesson_.isDemo) {
        label = QStringLiteral("Free Preview Enabled");
        // The selector keeps the border and ground off the labels inside, which would inherit a
        // rule without one. It matches the object name set above; rename both together.
        pill->setStyleSheet(QStringLiteral("#previewAccess { background: #F0FDF4; border: 1px solid #86EFAC; border-radius: 12px; }"));
        pillRow->addWidget(iconLabel(QStringLiteral("check_circle_rounded"), 14, green));
        pillRow->addWidget(plainLabel(label, Fonts::inter(11.5, QFont::Bold), green));
    } else {
        label = QStringLiteral("Enrolled Only");
        pill->setStyleSheet(QStringLiteral("#previewAccess { background: #F1F5F9; border-radius: 12px; }"));
        pillRow->addWidget(plainLabel(label, Fonts::inter(11.5, QFont::Bold), grey));
    }
    pill->setAccessibleName(label);
    // Asks Qt to draw the style sheet's ground on this plain widget, which has no painting of its
    // own.
    pill->setAttribute(Qt::WA_StyledBackground);
    row->addWidget(pill, 0, Qt::AlignVCenter);
    QLabel *duration = plainLabel(QStringLiteral("Duration: ") + CurriculumRules::durationLabel(lesson_),
                                  Fonts::inter(12.5, QFont::DemiBold), grey);
    duration->setObjectName(QStringLiteral("previewDuration"));
    row->addWidget(duration, 0, Qt::AlignVCenter);
    // Keeps the pill and the duration at the left when the footer is wider than both.
    row->addStretch(1);
    return footer;
}
