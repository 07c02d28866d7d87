/*
 * Plays the lessons of one course and records them as watched. The course, the current lesson, the
 * video surface and the loading, marking and full-screen flags are the state; the handlers change
 * them and then call rebuild(), which draws the panel, the strip and the curriculum afresh from
 * them. Picking a lesson goes through setLesson(), which keeps or replaces the surface before it
 * loads a page. Reloading and marking are coroutines that may outlive the screen, so they check a
 * QPointer after each wait. Clicks that end in a rebuild are queued, because the rebuild replaces
 * the widget that was clicked.
 */
#include "screens/student/student_course_player_screen.h"

#include "screens/student/player_curriculum.h"
#include "screens/student/student_course_player_rules.h"
#include "screens/student/student_tests_views.h"
#include "services/student_api.h"
#include "theme/fonts.h"
#include "utils/video_links.h"
#include "widgets/back_button.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/message_bar.h"
#include "widgets/panel.h"
#include "widgets/service_text.h"
#include "widgets/spinner.h"
#include "widgets/video_panel.h"
#include "widgets/video_surface.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

const QColor brand(0x176BFF);
const QColor nearBlack(0x0F172A);
const QColor slate(0x334155);
const QColor grey(0x64748B);
const QColor lineGrey(0xE2E8F0);
const QColor green(0x16A34A);
const QColor lightBlue(0xEFF6FF);
const QColor darkSlate(0x1E293B);

// Callers add through row->layout() and cast it to QHBoxLayout where a stretch is needed, since
// QLayout::addWidget takes none.
QWidget *hbox(QWidget *parent, int spacing, const QMargins &margins = {})
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return row;
}

// A translucent corner pill or square holding an icon and an optional label.
ClickPanel *cornerControl(const QString &icon, const QString &label, const QString &name, const QColor &fill,
                        const QColor &border)
{
    // Without a label the control is a square with a larger icon, and the object name doubles as
    // its accessible name until the caller sets a better one.
    auto *control = new ClickPanel(PanelLook{fill, border, label.isEmpty() ? 8.0 : 14.0},
                                 label.isEmpty() ? QMargins(6, 6, 6, 6) : QMargins(10, 5, 12, 5));
    control->setObjectName(name);
    control->setAccessibleName(label.isEmpty() ? name : label);
    auto *line = new QHBoxLayout;
    line->setSpacing(5);
    line->addWidget(iconLabel(icon, label.isEmpty() ? 22 : 15, Qt::white));
    if (!label.isEmpty())
        line->addWidget(plainLabel(label, Fonts::inter(11, QFont::ExtraBold), Qt::white));
    control->column()->addLayout(line);
    return control;
}

} // namespace

StudentCoursePlayerScreen::StudentCoursePlayerScreen(const Course &course, QWidget *parent)
    : QWidget(parent)
    , course_(course)
{
    setObjectName(QStringLiteral("StudentCoursePlayerScreen"));
    setProperty("courseId", course.id);
    setAutoFillBackground(true);
    setPageBackground(this);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    bar_ = hbox(this, 8, QMargins(8, 6, 16, 6));
    bar_->setObjectName(QStringLiteral("playerBar"));
    bar_->layout()->addWidget(new BackButton);
    barTitle_ = elidedLabel(course_.title, Fonts::inter(16, QFont::ExtraBold), nearBlack);
    barTitle_->setObjectName(QStringLiteral("playerTitle"));
    static_cast<QHBoxLayout *>(bar_->layout())->addWidget(barTitle_, 1);
    root->addWidget(bar_);

    auto *centre = new QHBoxLayout;
    centre->setContentsMargins(0, 0, 0, 0);
    column_ = new QWidget;
    column_->setMaximumWidth(900);
    auto *column = new QVBoxLayout(column_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    panel_ = new VideoPanel;
    column->addWidget(panel_);
    strip_ = new QWidget;
    strip_->setObjectName(QStringLiteral("nowPlaying"));
    strip_->setAutoFillBackground(true);
    QPalette stripPalette = strip_->palette();
    stripPalette.setColor(QPalette::Window, darkSlate);
    strip_->setPalette(stripPalette);
    // The strip's layout starts empty; rebuildStrip() fills it and empties it again on each call.
    new QVBoxLayout(strip_);
    column->addWidget(strip_);
    columnLayout_ = column;
    centre->addWidget(column_, 1);
    root->addLayout(centre, 1);

    // Started without waiting, so the course passed in is shown at once and the reply replaces it
    // later. It has to come after the widgets are built, because the reply ends in rebuild(),
    // which uses them all.
    refreshCourse();
    // setLesson() rebuilds by itself; a course with no lesson in its first chapter still needs one
    // rebuild to draw the placeholder and the curriculum.
    if (const std::optional<CourseLesson> first = PlayerRules::firstLesson(course_))
        setLesson(*first);
    else
        rebuild();
}

// Leaves surface_ null and the YouTube flag false, the state setLesson() relies on when it then
// finds nothing to play. The panel is told first, while the surface still exists.
void StudentCoursePlayerScreen::dropSurface()
{
    if (surface_) {
        panel_->setSurface(nullptr);
        delete surface_.data();
    }
    surface_ = nullptr;
    surfaceIsYoutube_ = false;
}

void StudentCoursePlayerScreen::setLesson(const CourseLesson &lesson)
{
    // Picking the lesson that already has a surface does nothing, so its playback is not
    // restarted. Without a surface the same pick goes through again and gives creation another
    // try.
    if (currentLesson_ && currentLesson_->id == lesson.id && surface_)
        return;
    const QString address = PlayerRules::lessonAddress(lesson);
    const std::optional<QString> id = VideoLinks::youtubeId(address);
    // From one YouTube lesson to the next the surface stays and only loads another page. Any other
    // change, such as YouTube to a plain address, takes the path below with a new surface.
    if (id && surface_ && surfaceIsYoutube_) {
        currentLesson_ = lesson;
        videoLoading_ = false;
        rebuild();
        surface_->showPage(VideoLinks::youtubePage(*id, VideoLinks::PageStyle::lessonPlayer));
        return;
    }
    dropSurface();
    currentLesson_ = lesson;
    videoLoading_ = true;
    // Stays empty when the lesson has no address; then no surface is created either.
    std::optional<QString> page;
    if (id)
        page = VideoLinks::youtubePage(*id, VideoLinks::PageStyle::lessonPlayer);
    else if (!address.isEmpty())
        page = VideoLinks::embedPage(address, VideoLinks::PageStyle::lessonPlayer);
    if (page)
        surface_ = VideoSurface::create(panel_);
    // Null for two reasons: no page was built, or create() returned nothing.
    if (!surface_) {
        // Nothing this view can play: the placeholder stands, and marking still works.
        videoLoading_ = false;
        rebuild();
        return;
    }
    surfaceIsYoutube_ = id.has_value();
    surface_->setObjectName(QStringLiteral("videoSurface"));
    panel_->setSurface(surface_);
    // YouTube pages get no loading cover. For other pages the cover stays until the surface
    // reports pageShown.
    if (surfaceIsYoutube_) {
        videoLoading_ = false;
    } else {
        // The handler remembers which surface it was connected for, so a signal from one that has
        // since been replaced cannot end the loading state of its successor. The videoLoading_
        // test lets only the first pageShown of a load cause a rebuild.
        QPointer<VideoSurface> shown(surface_);
        connect(surface_, &VideoSurface::pageShown, this, [this, shown] {
            if (shown != surface_ || !videoLoading_)
                return;
            videoLoading_ = false;
            rebuild();
        });
    }
    rebuild();
    // Loading starts last, when the signal is connected and the panel is drawn. A surface exists
    // here only if a page was built, so the optional holds a value.
    surface_->showPage(*page);
}

QCoro::Task<> StudentCoursePlayerScreen::refreshCourse()
{
    // The screen can be closed during the wait; no member may be touched after it until this
    // pointer has been tested.
    QPointer<StudentCoursePlayerScreen> self(this);
    std::optional<Course> reloaded;
    try {
        reloaded = co_await StudentApi::courseDetail(course_.id);
    } catch (...) {
        // The screen goes on with the course it holds.
    }
    // A reply without chapters is treated like a failed one: the course already on screen is kept.
    if (!self || !reloaded || reloaded->sections.isEmpty())
        co_return;
    course_ = *reloaded;
    // currentLesson_ is a copy, so it must be looked up again to pick up a changed title or
    // completion. If the lesson is gone from the new course, the old copy stays current.
    if (currentLesson_) {
        if (std::optional<CourseLesson> again = PlayerRules::findLesson(course_, currentLesson_->id))
            currentLesson_ = again;
    }
    rebuild();
}

// The lesson is taken by value because the coroutine runs on after its caller returns, and the
// student may switch lessons while the write is under way.
QCoro::Task<> StudentCoursePlayerScreen::markComplete(CourseLesson lesson)
{
    // marking_ covers the whole screen, not one lesson: while a write runs, marking a second
    // lesson is ignored too. The completed test keeps a lesson already done from being counted
    // again by markedCourse().
    if (lesson.isCompleted || marking_)
        co_return;
    marking_ = true;
    rebuild();
    QPointer<StudentCoursePlayerScreen> self(this);
    // Stays done unless the call throws; the exception decides between a plain failure and a write
    // whose outcome is unknown.
    WriteResult result = WriteResult::done;
    try {
        co_await StudentApi::updateProgress(lesson.id);
    } catch (...) {
        result = WriteResults::classify(std::current_exception());
    }
    if (!self)
        co_return;
    if (result == WriteResult::done) {
        // The result is applied to the held course without a reload: 3 of 10 lessons becomes a
        // progress of 0.4 and the lesson's flag is set.
        course_ = PlayerRules::markedCourse(course_, lesson.id);
        // The lesson the student is on now stays current, even when it is no
        // longer the one that was marked.
        if (currentLesson_) {
            if (std::optional<CourseLesson> again = PlayerRules::findLesson(course_, currentLesson_->id))
                currentLesson_ = again;
        }
    } else if (result == WriteResult::mayHaveGoneThrough) {
        MessageBar::containing(this)->showMessage(WriteResults::mayHaveGoneThrough(QStringLiteral("Your progress")));
        // The course as the service now has it says whether the lesson is done.
        refreshCourse();
    } else {
        // The course is left unchanged here, so the rebuild below offers the mark button again.
        MessageBar::containing(this)->showMessage(QStringLiteral("Could not update progress. Check your connection."));
    }
    // Cleared on each of the three outcomes and before the rebuild; otherwise the spinner would
    // stay and further marking would be refused.
    marking_ = false;
    rebuild();
}

void StudentCoursePlayerScreen::markCurrent()
{
    // The current lesson is read when the queued click is delivered, and there may be none.
    if (currentLesson_)
        markComplete(*currentLesson_);
}

void StudentCoursePlayerScreen::toggleFullScreen()
{
    // Full screen is a matter of layout here: rebuild() hides the bar, strip and curriculum and
    // widens the column, while the window's own state is not touched.
    fullScreen_ = !fullScreen_;
    rebuild();
}

void StudentCoursePlayerScreen::rebuild()
{
    bar_->setVisible(!fullScreen_);
    barTitle_->setText(course_.title);
    // QWIDGETSIZE_MAX is Qt's value for no limit, so it lifts the 900 pixel cap set in the
    // constructor.
    column_->setMaximumWidth(fullScreen_ ? QWIDGETSIZE_MAX : 900);
    // This copy still holds the black of an earlier full-screen pass. That is why
    // setPageBackground() has to follow setPalette() on the way back, or the black would be
    // applied again.
    QPalette palette = this->palette();
    if (fullScreen_)
        palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    if (!fullScreen_)
        setPageBackground(this);
    rebuildPanel();
    rebuildStrip();
    rebuildCurriculum();
}

// Fills three places on the panel with new widgets: the cover, the top right and the top left. The
// surface itself is left alone, so a rebuild during playback does not reload the video.
void StudentCoursePlayerScreen::rebuildPanel()
{
    const bool lessonHasVideo = currentLesson_ && PlayerRules::hasVideo(*currentLesson_);
    const bool showsVideo = surface_ != nullptr;
    QWidget *cover = nullptr;
    // The cover has three cases: a spinner while a page loads, the placeholder when there is no
    // surface, and none once the video can be seen.
    if (lessonHasVideo && showsVideo && videoLoading_) {
        cover = new QWidget;
        cover->setObjectName(QStringLiteral("videoLoading"));
        auto *layout = new QVBoxLayout(cover);
        layout->addWidget(new Spinner(Qt::white, 32), 0, Qt::AlignCenter);
        cover->setAutoFillBackground(true);
        QPalette palette = cover->palette();
        palette.setColor(QPalette::Window, Qt::black);
        cover->setPalette(palette);
    } else if (!showsVideo) {
        auto *placeholder = new Panel(PanelLook{darkSlate, QColor(), 0}, QMargins(24, 24, 24, 24));
        placeholder->setObjectName(QStringLiteral("videoPlaceholder"));
        QVBoxLayout *lines = placeholder->column();
        lines->addStretch(1);
        lines->addWidget(iconTile(QStringLiteral("play_arrow_rounded"), 64, 36, QColor(255, 255, 255, 40), Qt::white, 32),
                         0, Qt::AlignHCenter);
        lines->addSpacing(12);
        QLabel *title = wrappedLabel(currentLesson_ ? currentLesson_->title : QStringLiteral("Select a lesson"),
                                     Fonts::inter(15, QFont::Bold), Qt::white);
        title->setObjectName(QStringLiteral("placeholderTitle"));
        title->setAlignment(Qt::AlignCenter);
        // Caps the title at two lines plus 2 pixels: a line spacing of 18 gives 38.
        title->setMaximumHeight(QFontMetrics(title->font()).lineSpacing() * 2 + 2);
        lines->addWidget(title);
        // A video this client cannot play says why, not an empty frame.
        if (lessonHasVideo && !VideoSurface::unavailableReason().isEmpty()) {
            lines->addSpacing(8);
            QLabel *why = wrappedLabel(VideoSurface::unavailableReason(), Fonts::inter(12.5), QColor(0xCBD5E1));
            why->setObjectName(QStringLiteral("videoUnavailable"));
            why->setAlignment(Qt::AlignCenter);
            lines->addWidget(why);
        }
        // With no lesson chosen there is nothing to mark, so the placeholder ends after its title.
        if (currentLesson_) {
            lines->addSpacing(12);
            if (currentLesson_->isCompleted) {
                auto *done = hbox(nullptr, 6);
                done->setObjectName(QStringLiteral("placeholderCompleted"));
                done->layout()->addWidget(iconLabel(QStringLiteral("check_circle_rounded"), 18, QColor(0x4ADE80)));
                done->layout()->addWidget(plainLabel(QStringLiteral("Completed"), Fonts::inter(12.5, QFont::Bold), QColor(0x4ADE80)));
                lines->addWidget(done, 0, Qt::AlignHCenter);
            } else {
                auto *mark = new ClickPanel(PanelLook{brand, QColor(), 18}, QMargins(18, 9, 18, 9));
                mark->setObjectName(QStringLiteral("markAsWatched"));
                mark->setAccessibleName(QStringLiteral("Mark as Watched"));
                if (marking_)
                    mark->column()->addWidget(new Spinner(Qt::white, 16), 0, Qt::AlignCenter);
                else
                    mark->column()->addWidget(plainLabel(QStringLiteral("Mark as Watched"), Fonts::inter(12.5, QFont::Bold), Qt::white));
                mark->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
                // Queued because markComplete() rebuilds before its first wait, which replaces
                // this button; the click has to finish first.
                connect(mark, &QAbstractButton::clicked, this, &StudentCoursePlayerScreen::markCurrent, Qt::QueuedConnection);
                lines->addWidget(mark, 0, Qt::AlignHCenter);
            }
        }
        lines->addStretch(1);
        cover = placeholder;
    }
    panel_->setCover(cover);

    QWidget *corner = nullptr;
    // lessonHasVideo is true only with a current lesson, so the dereference holds. The badge does
    // not wait for loading, unlike the mark button in the next branch.
    if (lessonHasVideo && showsVideo && currentLesson_->isCompleted) {
        corner = cornerControl(QStringLiteral("check_rounded"), QStringLiteral("Completed"), QStringLiteral("videoCompleted"),
                               green, QColor());
        // Only a badge: disabled, it takes no clicks.
        static_cast<ClickPanel *>(corner)->setEnabled(false);
    } else if (lessonHasVideo && showsVideo && !videoLoading_) {
        // While a write runs, a bare pill takes the button's place and gets a spinner. It carries
        // the same object name and accessible name as the button, and a click on it ends at the
        // marking_ test in markComplete().
        ClickPanel *mark = marking_ ? new ClickPanel(PanelLook{QColor(0, 0, 0, 150), QColor(255, 255, 255, 60), 14}, QMargins(14, 6, 14, 6))
                                  : cornerControl(QStringLiteral("check_rounded"), QStringLiteral("Mark Watched"),
                                                  QStringLiteral("markWatched"), QColor(0, 0, 0, 150), QColor(255, 255, 255, 60));
        if (marking_) {
            mark->setObjectName(QStringLiteral("markWatched"));
            mark->setAccessibleName(QStringLiteral("Mark Watched"));
            mark->column()->addWidget(new Spinner(Qt::white, 14), 0, Qt::AlignCenter);
        }
        connect(mark, &QAbstractButton::clicked, this, &StudentCoursePlayerScreen::markCurrent, Qt::QueuedConnection);
        corner = mark;
    }
    // Null, and so no control, without a playable video or while an unwatched lesson is still
    // loading.
    panel_->setTopRight(corner, 14);

    // Built in every state, the placeholder included: with the bar hidden in full screen, this
    // control is the way back.
    ClickPanel *full = cornerControl(fullScreen_ ? QStringLiteral("fullscreen_exit_rounded") : QStringLiteral("fullscreen_rounded"),
                                   QString(), QStringLiteral("fullScreen"), QColor(0, 0, 0, 130), QColor());
    // Replaces the accessible name that cornerControl() took from the object name for want of a
    // label.
    full->setAccessibleName(fullScreen_ ? QStringLiteral("Exit full screen") : QStringLiteral("Full screen"));
    connect(full, &QAbstractButton::clicked, this, &StudentCoursePlayerScreen::toggleFullScreen, Qt::QueuedConnection);
    panel_->setTopLeft(full, 8);
}

void StudentCoursePlayerScreen::rebuildStrip()
{
    QLayout *layout = strip_->layout();
    // takeAt() hands over the item, and deleting an item does not delete its widget, so both are
    // deleted. Deleting at once is possible because the strip holds only labels, with no click in
    // progress.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Hidden without a lesson as well as in full screen; in the first case it is also left empty.
    strip_->setVisible(!fullScreen_ && currentLesson_.has_value());
    if (!currentLesson_)
        return;
    auto *row = hbox(nullptr, 12, QMargins(16, 10, 16, 10));
    QLabel *pill = badgeLabel(QStringLiteral("▶ PLAYING"), Fonts::inter(9.5, QFont::ExtraBold), Qt::white, brand, 8, 3, 8);
    row->layout()->addWidget(pill);
    auto *titles = new QWidget;
    auto *lines = new QVBoxLayout(titles);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(1);
    ElidedLabel *title = elidedLabel(currentLesson_->title, Fonts::inter(13, QFont::Bold), Qt::white);
    title->setObjectName(QStringLiteral("playingTitle"));
    lines->addWidget(title);
    // Looked up in the present course on each rebuild, so a reload can change it. A lesson no
    // longer in the course gives an empty title, and the chapter line is left out.
    const QString section = PlayerRules::sectionTitleOf(course_, currentLesson_);
    if (!section.isEmpty()) {
        ElidedLabel *chapter = elidedLabel(section, Fonts::inter(11), QColor(0x94A3B8));
        chapter->setObjectName(QStringLiteral("playingSection"));
        lines->addWidget(chapter);
    }
    static_cast<QHBoxLayout *>(row->layout())->addWidget(titles, 1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row);
}

void StudentCoursePlayerScreen::rebuildCurriculum()
{
    // Read before the old list is replaced, so that the new one can open at the same place; the
    // first build starts at 0.
    const int scrolled = curriculum_ ? curriculum_->verticalScrollBar()->value() : 0;
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("curriculum"));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    QLabel *title = wrappedLabel(displayText(course_.title), Fonts::inter(18, QFont::Black), nearBlack);
    title->setObjectName(QStringLiteral("courseTitle"));
    column->addWidget(title);
    column->addSpacing(4);
    column->addWidget(plainLabel(QStringLiteral("by ") + ServiceText::isolated(displayText(course_.teacherName)), Fonts::inter(12), grey));
    column->addSpacing(12);
    auto *bar = new TestsViews::LinearBar(7, brand, lineGrey);
    bar->setObjectName(QStringLiteral("courseProgress"));
    // Held to the range 0 to 1 whatever the course says: a progress of 1.2 draws a full bar.
    bar->setFraction(std::clamp(course_.progress, 0.0, 1.0));
    column->addWidget(bar);
    column->addSpacing(6);
    QLabel *count = plainLabel(PlayerRules::completedLine(course_), Fonts::inter(11.5, QFont::DemiBold), grey);
    count->setObjectName(QStringLiteral("completedCount"));
    column->addWidget(count);
    column->addSpacing(18);
    column->addWidget(plainLabel(QStringLiteral("Curriculum"), Fonts::inter(15, QFont::Black), nearBlack));
    QPointer<StudentCoursePlayerScreen> self(this);
    // The lesson is captured by value, since the reference may point into the list that the switch
    // replaces. The screen is the context object, so Qt drops the call if the screen is destroyed
    // before delivery.
    const auto pick = [self](const CourseLesson &lesson) {
        // Queued: the tile that was clicked is rebuilt away by the switch.
        QMetaObject::invokeMethod(
            self.data(),
            [self, lesson] {
                if (self)
                    self->setLesson(lesson);
            },
            Qt::QueuedConnection);
    };
    auto *curriculum = new PlayerCurriculum(course_, currentLesson_, pick, header);
    curriculum->setObjectName(QStringLiteral("curriculumScroll"));
    curriculum->setAccessibleName(QStringLiteral("Curriculum"));
    curriculum->restoreScroll(scrolled);
    // The old list goes at once; the new one takes its place on the page and in the Tab order.
    if (curriculum_) {
        // Replacing keeps the list's position in the column. Only the first list is added, with
        // stretch 1 to take the height left under the video and the strip.
        replaceWidget(columnLayout_, curriculum_, curriculum);
    } else {
        columnLayout_->addWidget(curriculum, 1);
    }
    // Updated only now, because the replacement above still needs the old list.
    curriculum_ = curriculum;
    curriculum->setVisible(!fullScreen_);
}
