/*
 * Turns a CourseDetail into separate cards and a fee bar, and runs the preview area at the head of
 * the page. The card functions keep no state: each reads the course once, builds a widget tree and
 * returns it without a parent, so the caller has to place it. The instructor and description cards
 * return nullptr when there is nothing to show. PreviewArea is the part with state: its surface_
 * pointer decides between poster and player, and showPlayer(), showPoster() and setLoading() keep
 * the overlays in step with it. Its children overlap and sit in no layout, so place() sets their
 * geometry after each change of state or size.
 */
#include "screens/public/course_detail_views.h"

#include "screens/public/course_chapter_list.h"
#include "screens/public/course_detail_rules.h"
#include "screens/public/info_pages.h"
#include "screens/public/public_views.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "utils/formatters.h"
#include "widgets/app_avatar.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_container.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/formatted_html_text.h"
#include "widgets/network_image.h"
#include "widgets/painted_button.h"
#include "widgets/panel.h"
#include "widgets/spinner.h"
#include "widgets/status_badge.h"
#include "widgets/video_surface.h"
#include "widgets/view_helpers.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using InfoPages::brandBlue;
using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;
namespace Rules = CourseDetailRules;

namespace CourseDetailViews {

namespace {

// QColor ignores the top byte of such a number and makes the colour opaque, so six digits are
// enough.
const QColor darkSlate(0x1E293B);
const QColor freeGreen(0x16A34A);
const QColor lockGrey(0x94A3B8);
const QColor divider(0xE2E8F0);
constexpr int previewHeight = 200;
// The placeholder's style sheet in PosterButton repeats this radius as a literal 20px, so the two
// have to change together or the corners of picture and veil no longer match.
constexpr qreal previewRadius = 20;

// The picture under a 35 % veil, the round play button and the caption; the
// whole area is one button.
class PosterButton : public PaintedButton
{
public:
    // The picture and the veil are plain children stacked by order of creation: the veil is made
    // last and so lies over the picture. Made the other way round, the picture would hide the play
    // button and the caption.
    explicit PosterButton(const QString &pictureUrl, QWidget *parent)
        : PaintedButton(parent)
    {
        setObjectName(QStringLiteral("previewPoster"));
        setAccessibleName(QStringLiteral("Tap to watch free preview"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);

        auto *placeholder = new QLabel;
        placeholder->setObjectName(QStringLiteral("previewPlaceholder"));
        placeholder->setAlignment(Qt::AlignCenter);
        placeholder->setPixmap(Icons::pixmap(QStringLiteral("school_rounded"), QColor(0x64748B), 48, devicePixelRatioF()));
        placeholder->setStyleSheet(QStringLiteral("#previewPlaceholder { background: #1E293B; border-radius: 20px; }"));
        picture_ = new NetworkImage(pictureUrl, placeholder, this);
        picture_->setObjectName(QStringLiteral("previewPicture"));
        picture_->setCornerRadius(previewRadius);
        // Without this the picture would be the widget under the mouse, and a press on it would
        // not go straight to the button; the veil does the same for itself.
        picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
        veil_ = new Veil(this);
    }

    NetworkImage *picture() const { return picture_; }

protected:
    // No layout manages the two children, so both are stretched over the button here. A further
    // child would need its own line.
    void resizeEvent(QResizeEvent *event) override
    {
        picture_->setGeometry(rect());
        veil_->setGeometry(rect());
        PaintedButton::resizeEvent(event);
    }

    // Deliberately empty: the picture and the veil cover the whole button, so whatever it painted
    // itself would lie beneath them. The focus ring is drawn by the veil for the same reason.
    void paintEvent(QPaintEvent *) override {}

private:
    // A widget of its own because a parent paints before its children: the button could not draw
    // over its picture. It reads the focus state from the button, as it never takes the focus
    // itself.
    class Veil : public QWidget
    {
    public:
        explicit Veil(PosterButton *poster)
            : QWidget(poster)
            , poster_(poster)
        {
            setAttribute(Qt::WA_TransparentForMouseEvents);
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF box(rect());
            QPainterPath shape;
            shape.addRoundedRect(box, previewRadius, previewRadius);
            // Alpha 89 of 255 is about 0.35, the veil's share of black.
            painter.fillPath(shape, QColor(0, 0, 0, 89));

            // Half of 54 is 27, so the circle is centred: in an area of 600 by 200 the centre is
            // (300, 100) and the circle runs from 273 to 327 across and from 73 to 127 down.
            const QRectF button(box.center().x() - 27, box.center().y() - 27, 54, 54);
            painter.setPen(Qt::NoPen);
            painter.setBrush(brandBlue);
            painter.drawEllipse(button);
            // Taking 12 off each side of the 54-pixel circle leaves 30 by 30, the size the icon is
            // asked for, so it is drawn unscaled.
            painter.drawPixmap(button.adjusted(12, 12, -12, -12).toRect(),
                               Icons::pixmap(QStringLiteral("play_arrow_rounded"), Qt::white, 30, devicePixelRatioF()));

            painter.setFont(Fonts::inter(12.5, QFont::DemiBold));
            painter.setPen(Qt::white);
            const QFontMetricsF metrics(painter.font());
            // The text box is as high as one line and ends 10 pixels above the lower edge.
            // QRectF::bottom() is the true edge, unlike QRect's, so at a height of 200 the caption
            // ends at 190.
            painter.drawText(QRectF(0, box.bottom() - 10 - metrics.height(), box.width(), metrics.height()), Qt::AlignCenter,
                             QStringLiteral("Tap to watch free preview"));
            // The ring stands 2 pixels inside the edge, and paintRing() takes the same 2 off the
            // radius, 18 instead of 20, so that its corners run parallel to the picture's.
            if (poster_->keyboardFocus())
                poster_->paintRing(painter, box.adjusted(2, 2, -2, -2));
        }

    private:
        // Also the veil's parent widget, which deletes it; the pointer is only borrowed.
        PosterButton *poster_;
    };

    friend class Veil;
    void paintRing(QPainter &painter, const QRectF &shape) const { paintFocusRing(painter, shape, previewRadius - 2, Qt::white); }

    NetworkImage *picture_;
    Veil *veil_;
};

// The round translucent close control of an open preview.
class CloseButton : public PaintedButton
{
public:
    // The fixed 32 by 32 size is what the numbers in paintEvent() rest on, and
    // PreviewArea::place() keeps 48 pixels free for the button; a new size has to be carried to
    // both.
    explicit CloseButton(QWidget *parent)
        : PaintedButton(parent)
    {
        setObjectName(QStringLiteral("previewClose"));
        setAccessibleName(QStringLiteral("Close preview"));
        setToolTip(QStringLiteral("Close preview"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(32, 32);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // A pressed button is darker: more of the black covers what plays behind it.
        painter.setBrush(QColor(0, 0, 0, isDown() ? 190 : 140));
        painter.drawEllipse(QRectF(rect()));
        // An 18-pixel icon with 7 pixels on each side fills the 32 of the button: 7 + 18 + 7.
        painter.drawPixmap(QRect(7, 7, 18, 18), Icons::pixmap(QStringLiteral("close_rounded"), Qt::white, 18, devicePixelRatioF()));
        // One pixel in from each side leaves a 30-pixel square, and a radius of 15 makes the ring
        // a circle.
        paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 15, Qt::white);
    }
};

// Gives the container, not the content, the object name by which the finished card can be found.
QWidget *card(QWidget *content, const QString &name)
{
    auto *shown = new CardContainer(content, 16);
    shown->setObjectName(name);
    return shown;
}

// Returns the content widget and hands its layout back through the reference, so that callers can
// pass nullptr in and add rows afterwards. The widget owns the layout; the pointer is good only as
// long as the widget lives.
QWidget *column(QVBoxLayout *&layout, int spacing)
{
    auto *content = new QWidget;
    layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return content;
}

// Returns the label it was given, so that a label can be made, named and added to a layout in one
// expression.
QLabel *named(QLabel *shown, const QString &name)
{
    shown->setObjectName(name);
    return shown;
}

// The title takes all the spare width and so pushes the text at the end, if there is one, to the
// right edge. An empty `end` adds no label at all, which leaves no gap behind.
QWidget *heading(const QString &text, const QString &end = {})
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(named(label(text, Fonts::jakarta(16, QFont::ExtraBold), ink, true), QStringLiteral("cardHeading")), 1);
    if (!end.isEmpty())
        layout->addWidget(named(label(end, Fonts::inter(12.5, QFont::Bold), brandBlue), QStringLiteral("chapterCount")), 0,
                          Qt::AlignVCenter);
    return row;
}

QWidget *horizontalRule()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E2E8F0;"));
    return line;
}

// One of the three facts: icon, value in bold on one line, label in grey.
QWidget *metaStat(const QString &iconName, const QString &value, const QString &caption)
{
    CaptionedFigure::Style look;
    look.caption = {Fonts::inter(11.5), slate, false, Qt::AlignCenter};
    look.value = {Fonts::inter(13.5, QFont::Bold), ink, true, Qt::AlignCenter};
    // The arrangement is left to this function, which installs its own layout below to put the
    // icon on top and the value above the caption. A widget accepts only one layout.
    look.arrangement = CaptionedFigure::Arrangement::byCaller;
    auto *stat = new CaptionedFigure(caption, value, look);
    stat->valueLabel()->setObjectName(QStringLiteral("metaValue"));
    stat->captionLabel()->setObjectName(QStringLiteral("metaLabel"));
    auto *layout = new QVBoxLayout(stat);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(iconLabel(iconName, 22, brandBlue), 0, Qt::AlignHCenter);
    layout->addWidget(stat->valueLabel());
    layout->addWidget(stat->captionLabel());
    return stat;
}

} // namespace

// The poster, spinner, pill and close button are made as children of the area, while the pill's
// title starts without a parent and gets one when the pill's row takes it in.
PreviewArea::PreviewArea(const QString &pictureUrl, QWidget *parent)
    : QWidget(parent)
    , poster_(new PosterButton(pictureUrl, this))
    , spinner_(new Spinner(Qt::white, 32, this))
    , pill_(new QFrame(this))
    , pillTitle_(new ElidedLabel)
    , close_(new CloseButton(this))
{
    setObjectName(QStringLiteral("previewArea"));
    setFixedHeight(previewHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    pill_->setObjectName(QStringLiteral("previewPill"));
    pill_->setStyleSheet(QStringLiteral("#previewPill { background: rgba(0, 0, 0, 150); border-radius: 14px; }"));
    auto *pillRow = new QHBoxLayout(pill_);
    pillRow->setContentsMargins(6, 5, 12, 5);
    pillRow->setSpacing(8);
    QLabel *demo = named(label(QStringLiteral("DEMO"), Fonts::inter(9.5, QFont::ExtraBold), Qt::white), QStringLiteral("demoBadge"));
    demo->setStyleSheet(QStringLiteral("background: #16A34A; border-radius: 6px; padding: 2px 6px;"));
    pillRow->addWidget(demo);
    pillTitle_->setObjectName(QStringLiteral("previewTitle"));
    pillTitle_->setFont(Fonts::inter(12.5, QFont::DemiBold));
    setTextColor(pillTitle_, Qt::white);
    // The title takes the width the badge leaves, so when place() makes the pill narrower than its
    // hint, it is the title that gives way.
    pillRow->addWidget(pillTitle_, 1);

    // Sets the starting state: there is no surface yet, so this hides the overlays and shows the
    // poster before the area first appears.
    showPoster();
}

// Can be called again with the surface already shown, to change only the title and the spinner.
// Another surface replaces the old one, which is deleted.
void PreviewArea::showPlayer(VideoSurface *surface, bool loading, const std::optional<QString> &title)
{
    // The comparison keeps a repeated call from deleting the very surface it was asked to show.
    if (surface_ && surface_ != surface)
        delete surface_;
    surface_ = surface;
    if (!surface_) {
        showPoster();
        return;
    }
    // Reparenting hides a widget, hence the explicit show() that follows.
    surface_->setParent(this);
    poster_->hide();
    surface_->show();
    pillTitle_->setText(title.value_or(QString()));
    // A missing title hides the pill, whereas a title that is present but empty still shows it
    // with the badge alone.
    pill_->setVisible(title.has_value());
    close_->show();
    // Has to come after surface_ is set, because setLoading() keeps the spinner hidden as long as
    // there is no surface.
    setLoading(loading);
    // Comes after the title is set, since the pill's width is taken from its size hint.
    place();
    // A newly parented surface lies on top of its siblings, so the overlays are lifted above it
    // again. The close button goes last and stays topmost, where it can be clicked.
    pill_->raise();
    spinner_->raise();
    close_->raise();
}

// Asking for the spinner while the poster is showing does nothing, so a late loading report cannot
// put it over the picture.
void PreviewArea::setLoading(bool loading)
{
    spinner_->setVisible(loading && surface_);
}

// The surface is destroyed within this call, so pointers got from surface() are dead afterwards,
// and code running inside the surface itself must not call this directly. Without a surface the
// delete does nothing, so the call can be repeated.
void PreviewArea::showPoster()
{
    // The web engine goes with its surface, at once.
    delete surface_;
    surface_ = nullptr;
    spinner_->hide();
    pill_->hide();
    close_->hide();
    poster_->show();
    place();
}

// The width is only a wish, as the size policy lets the area grow sideways; the height equals the
// fixed one.
QSize PreviewArea::sizeHint() const
{
    return {600, previewHeight};
}

// A black ground beneath the children, seen where they are transparent or have not painted yet.
void PreviewArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(rect()), previewRadius, previewRadius);
}

void PreviewArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// The single place where geometry is set. It is called on each resize and after each switch
// between poster and player, and it sets the hidden children too, so they are in position when
// shown.
void PreviewArea::place()
{
    poster_->setGeometry(rect());
    if (surface_)
        surface_->setGeometry(rect());
    const QSize spin = spinner_->sizeHint();
    // Centres the spinner: a hint of 32 by 32 in an area of 600 by 200 puts its corner at (284,
    // 84).
    spinner_->setGeometry(QRect(QPoint((width() - spin.width()) / 2, (height() - spin.height()) / 2), spin));
    // 8 is the left margin and 48 is the close button's 32 with 8 on either side. At a width of
    // 600 the pill gets at most 544 and ends at 552, while the close button starts at 560. In a
    // very narrow area the result is held at 0 instead of going negative.
    const int pillWidth = qMax(0, width() - 8 - 48);
    pill_->setGeometry(8, 8, qMin(pillWidth, pill_->sizeHint().width()), 28);
    close_->move(width() - 8 - close_->width(), 8);
}

// Stacks the badge and rating, the title, an optional subtitle, a rule and the three figures. All
// texts are fixed when the card is built, so a changed course needs a new card.
QWidget *factsCard(const CourseDetail &course)
{
    QVBoxLayout *layout = nullptr;
    QWidget *content = column(layout, 10);

    auto *top = new QHBoxLayout;
    auto *medium = new StatusBadge(Rules::mediumName(course), brandBlue);
    medium->setObjectName(QStringLiteral("mediumTag"));
    top->addWidget(medium, 0, Qt::AlignVCenter);
    top->addStretch(1);
    top->addWidget(iconLabel(QStringLiteral("star_rounded"), 18, QColor(0xF59E0B)));
    top->addWidget(named(label(Rules::ratingText(course.rating), Fonts::inter(13.5, QFont::Bold), ink), QStringLiteral("courseRating")));
    layout->addLayout(top);

    layout->addWidget(
        named(label(displayText(Rules::title(course)), Fonts::jakarta(20, QFont::ExtraBold), ink, true), QStringLiteral("courseTitle")));
    const QString &subtitle = course.subtitle;
    // An empty label would still take up a row and its spacing, so none is made.
    if (!subtitle.isEmpty())
        layout->addWidget(named(label(displayText(subtitle), Fonts::inter(13.5), slate, true), QStringLiteral("courseSubtitle")));
    // Sets the rule off from its neighbours by 4 pixels more than the column's own spacing of 10;
    // the same is added below it.
    layout->addSpacing(4);
    layout->addWidget(horizontalRule());
    layout->addSpacing(4);

    auto *stats = new QHBoxLayout;
    stats->setSpacing(8);
    // The three figures have the same stretch, so the row's spare width is shared out evenly
    // between them.
    stats->addWidget(metaStat(QStringLiteral("video_library_rounded"), displayText(Rules::lessonsText(course)), QStringLiteral("Total Modules")),
                     1);
    stats->addWidget(metaStat(QStringLiteral("schedule_rounded"), displayText(course.durationText), QStringLiteral("Duration")), 1);
    stats->addWidget(metaStat(QStringLiteral("signal_cellular_alt_rounded"), displayText(course.level), QStringLiteral("Proficiency")),
                     1);
    layout->addLayout(stats);
    return card(content, QStringLiteral("factsCard"));
}

// The heading with the count is there in either case, so a course without sections reads "0
// Chapters" above the notice; the chapter list is made only when there is something to list.
QWidget *curriculumCard(const CourseDetail &course, const std::function<void(const CourseDetailLesson &)> &lessonClicked)
{
    const QList<CourseDetailSection> &sections = course.sections;
    QVBoxLayout *layout = nullptr;
    QWidget *content = column(layout, 10);
    layout->addWidget(heading(QStringLiteral("Course Curriculum"), QString::number(sections.size()) + QStringLiteral(" Chapters")));
    if (sections.isEmpty()) {
        QLabel *notice = named(label(QStringLiteral("Curriculum is being updated by the faculty."), Fonts::inter(13), slate, true),
                               QStringLiteral("curriculumNotice"));
        layout->addWidget(notice);
    }
    if (!sections.isEmpty()) {
        auto *chapters = new CourseChapterList(sections, lessonClicked);
        chapters->setObjectName(QStringLiteral("chapterList"));
        chapters->setAccessibleName(QStringLiteral("Course Curriculum"));
        layout->addWidget(chapters);
    }
    return card(content, QStringLiteral("curriculumCard"));
}

// Callers have to test the result before adding it to a layout. The check comes first because the
// teacher is an optional, and dereferencing an empty one is undefined.
QWidget *instructorCard(const CourseDetail &course)
{
    if (!course.teacher)
        return nullptr;
    const CourseDetailTeacher &teacher = *course.teacher;
    QVBoxLayout *layout = nullptr;
    QWidget *content = column(layout, 12);
    layout->addWidget(heading(QStringLiteral("Course Instructor")));

    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    auto *initial = new AppAvatar(Rules::teacherInitial(teacher), 56, brandBlue);
    initial->setObjectName(QStringLiteral("teacherInitial"));
    // Starts as the letter avatar. With a photo, the letter is handed to the image widget as its
    // placeholder and that widget goes into the row in its stead.
    QWidget *avatar = initial;
    if (teacher.photo) {
        auto *picture = new NetworkImage(resolveImageUrl(*teacher.photo), initial);
        picture->setObjectName(QStringLiteral("teacherPhoto"));
        // Half of the 56-pixel side, which makes the picture round.
        picture->setCornerRadius(28);
        avatar = picture;
    }
    // Applied to whichever widget was chosen, so the texts beside it start at the same place with
    // or without a photo.
    avatar->setFixedSize(56, 56);
    row->addWidget(avatar, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(named(label(displayText(teacher.name), Fonts::inter(15, QFont::Bold), ink, true), QStringLiteral("teacherName")));
    texts->addWidget(named(label(displayText(teacher.title), Fonts::inter(12.5), slate, true), QStringLiteral("teacherTitle")));
    texts->addWidget(named(label(displayText(Rules::experienceLine(teacher)), Fonts::inter(12.5, QFont::DemiBold), QColor(0x334155)),
                           QStringLiteral("teacherExperience")));
    row->addLayout(texts, 1);
    layout->addLayout(row);

    const QString &bio = teacher.bio;
    if (!bio.isEmpty()) {
        auto *text = new FormattedHtmlText(bio, {Fonts::inter(13.5), QColor(0x334155), 1.5});
        text->setObjectName(QStringLiteral("teacherBio"));
        layout->addWidget(text);
    }
    return card(content, QStringLiteral("instructorCard"));
}

// The emptiness test looks at the raw string, so a description holding nothing but markup still
// gets a card.
QWidget *descriptionCard(const CourseDetail &course)
{
    const QString &description = course.description;
    if (description.isEmpty())
        return nullptr;
    QVBoxLayout *layout = nullptr;
    QWidget *content = column(layout, 10);
    layout->addWidget(heading(QStringLiteral("About This Course")));
    auto *text = new FormattedHtmlText(description, {Fonts::inter(13.5), QColor(0x334155), 1.6});
    text->setObjectName(QStringLiteral("courseDescription"));
    layout->addWidget(text);
    return card(content, QStringLiteral("descriptionCard"));
}

// Builds the fee on the left and the button on the right. The enrolment state is read once, here,
// so the bar has to be built anew after the buyer enrols.
QWidget *feeBar(const CourseDetail &course, const std::function<void()> &enrol)
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("feeBar"));
    // A plain QWidget paints no background unless told to fill itself. The colour is set through
    // the palette, so no style sheet reaches down to the labels and the button.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Qt::white);
    bar->setPalette(palette);
    auto *shadow = new QGraphicsDropShadowEffect(bar);
    shadow->setColor(QColor(15, 23, 42, 30));
    shadow->setBlurRadius(16);
    // The negative offset throws the shadow upwards, onto the content above the bar.
    shadow->setOffset(0, -3);
    bar->setGraphicsEffect(shadow);

    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    auto *fees = new QVBoxLayout;
    fees->setSpacing(2);
    fees->addWidget(label(QStringLiteral("Course Fee"), Fonts::inter(12), slate));
    auto *amounts = new QHBoxLayout;
    amounts->setSpacing(8);
    amounts->addWidget(named(label(Rules::feeText(course), Fonts::jakarta(21, QFont::ExtraBold), ink), QStringLiteral("fee")));
    // The struck-out amount is optional; without it the fee stands alone and the stretch below
    // keeps it at the left.
    if (const std::optional<QString> struck = Rules::struckFeeText(course)) {
        QFont font = Fonts::inter(13.5, QFont::DemiBold);
        font.setStrikeOut(true);
        amounts->addWidget(named(label(*struck, font, lockGrey), QStringLiteral("struckFee")), 0, Qt::AlignBottom);
    }
    amounts->addStretch(1);
    fees->addLayout(amounts);
    row->addLayout(fees, 1);

    // This one flag picks the button's colour, text and icon together, which keeps the three from
    // contradicting each other.
    const bool enrolled = Rules::isEnrolled(course);
    const QString text = enrolled ? QStringLiteral("Enrolled") : QStringLiteral("Enroll Now");
    auto *button = new ClickPanel(PanelLook{enrolled ? freeGreen : brandBlue, QColor(), 12}, QMargins(20, 12, 22, 12));
    button->setObjectName(QStringLiteral("enrolButton"));
    button->setAccessibleName(text);
    auto *content = new QHBoxLayout;
    content->setSpacing(8);
    content->addWidget(iconLabel(enrolled ? QStringLiteral("check_rounded") : QStringLiteral("shopping_bag_outlined"), 18, Qt::white));
    content->addWidget(named(label(text, Fonts::inter(14, QFont::Bold), Qt::white), QStringLiteral("enrolLabel")));
    button->column()->addLayout(content);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // `enrol` is captured by value, because the reference passed in may be gone by the time of a
    // click. The connection is made in both states, so the callback also runs for a course already
    // enrolled in and has to cope with that. It must not be empty, as calling an empty
    // std::function throws.
    QObject::connect(button, &QAbstractButton::clicked, button, [enrol] { enrol(); });
    row->addWidget(button, 0, Qt::AlignVCenter);
    return bar;
}

} // namespace CourseDetailViews
