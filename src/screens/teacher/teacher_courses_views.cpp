/*
 * Builds the widgets of the course list: the heading with its buttons, the figure cards, the
 * revenue banner, the status chips and the course cards. Texts and status decisions come from
 * TeacherCoursesRules; this code turns them into layout and paint. A CourseCard is made once and
 * then bound to one course after another, adding and removing its optional parts as the course
 * requires. courseCardHeight measures a sample card of the same class, so the heights given to the
 * grid follow the real layout.
 */
#include "screens/teacher/teacher_courses_views.h"

#include "screens/teacher/teacher_courses_rules.h"
#include "theme/fonts.h"
#include "widgets/action_button.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/captioned_figure.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/flip_box.h"
#include "widgets/limited_text.h"
#include "widgets/panel.h"
#include "widgets/service_text.h"
#include "widgets/view_helpers.h"

#include <QBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <utility>

namespace Rules = TeacherCoursesRules;

namespace {

const QColor blue(0x1754F7);
const QColor paleBlue(0xEFF4FF);
const QColor green(0x10B981);
const QColor amber(0xF59E0B);
const QColor violet(0x8B5CF6);
const QColor dark(0x0F172A);
const QColor slate(0x334155);
const QColor grey(0x64748B);
const QColor lineGrey(0xE2E8F0);
const QColor footerGrey(0xF8FAFC);
const QColor idleChip(0xF1F5F9);
const QColor amberText(0x92400E);

// One figure card: caption, number and note on the left, a tinted icon tile on the right. The
// given name becomes the card's object name, while the number's label is called "kpiValue" on all
// of them.
QWidget *kpiCard(const QString &caption, int value, const QString &note, const QString &icon, const QColor &tint,
                 const QString &name)
{
    auto *card = new Panel(PanelLook{Qt::white, lineGrey, 16}, QMargins(16, 16, 14, 16));
    card->setObjectName(name);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    CaptionedFigure::Style look;
    look.caption = {Fonts::spaced(Fonts::inter(11, QFont::ExtraBold), 0.4), grey, true};
    look.value = {Fonts::jakarta(26, QFont::ExtraBold), dark};
    // Takes the gap between caption and number from the column's own spacing, so caption, number
    // and note stand evenly apart.
    look.spacing = texts->spacing();
    auto *shown = new CaptionedFigure(caption, QString::number(value), look);
    shown->valueLabel()->setObjectName(QStringLiteral("kpiValue"));
    texts->addWidget(shown);
    // The note is cut short with an ellipsis when the card is narrow, so it does not force the
    // card wider.
    texts->addWidget(elidedLabel(note, Fonts::inter(11.5, QFont::Medium), grey));
    row->addLayout(texts, 1);
    row->addWidget(iconTile(icon, 40, 20, faded(tint, 0.12), tint, 12), 0, Qt::AlignTop);
    card->column()->addLayout(row);
    // The caption names the card for assistive tools, which otherwise would meet a plain
    // container.
    card->setAccessibleName(caption);
    return card;
}

QLabel *pill(const QString &text, const QColor &color, const QColor &fill, const QString &name)
{
    QLabel *shown = badgeLabel(text, Fonts::inter(11.5, QFont::ExtraBold), color, fill, 12, 6, 13);
    shown->setObjectName(name);
    return shown;
}

// The card's status: a dot, a clock or nothing before the label, on a tint.
QWidget *statusPill(const QString &status)
{
    const Rules::StatusKind kind = Rules::statusKind(status);
    // Anything neither published nor pending, drafts included, gets the neutral grey and, further
    // down, no mark before its label.
    const QColor color = kind == Rules::StatusKind::published ? QColor(0x059669)
                         : kind == Rules::StatusKind::pending ? QColor(0xD97706)
                                                              : grey;
    auto *box = new Panel(PanelLook{faded(color, 0.12), QColor(), 11}, QMargins(9, 4, 10, 4));
    box->setObjectName(QStringLiteral("coursePill"));
    // Fixed both ways, so the pill hugs its label instead of filling the row.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout;
    row->setSpacing(5);
    if (kind == Rules::StatusKind::published)
        row->addWidget(roundDot(7, color), 0, Qt::AlignVCenter);
    else if (kind == Rules::StatusKind::pending)
        row->addWidget(iconLabel(QStringLiteral("schedule_rounded"), 13, color), 0, Qt::AlignVCenter);
    QLabel *label = plainLabel(Rules::statusLabel(status), Fonts::inter(10.5, QFont::ExtraBold), color);
    // CourseCard::bind finds this label by its name to change the words, and uses the result
    // without a null check. Renaming it here means renaming it there.
    label->setObjectName(QStringLiteral("courseStatus"));
    row->addWidget(label);
    box->column()->addLayout(row);
    return box;
}

// A button showing an icon and no text, so the tip has to serve as its accessible name as well.
ClickPanel *iconButton(const QString &icon, const QString &tip, const QString &name)
{
    auto *button = new ClickPanel(PanelLook{Qt::white, lineGrey, 10}, QMargins(7, 7, 7, 7));
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->column()->addWidget(iconLabel(icon, 18, slate), 0, Qt::AlignCenter);
    return button;
}

// The footer's pale strip, its lower corners following the card's.
class FooterStrip final : public QWidget
{
public:
    explicit FooterStrip(qreal radius)
        : radius_(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Leaves one pixel free at the left, right and bottom, so the card's outline stays visible
        // around the strip. The top needs none, as it meets the card's body.
        const QRectF box = QRectF(rect()).adjusted(1, 0, -1, -1);
        QPainterPath path;
        path.moveTo(box.topLeft());
        path.lineTo(box.topRight());
        path.lineTo(box.right(), box.bottom() - radius_);
        // The curve starts radius_ above the corner and ends radius_ to its left, with the corner
        // itself as the control point; that rounds it off.
        path.quadTo(box.bottomRight(), QPointF(box.right() - radius_, box.bottom()));
        path.lineTo(box.left() + radius_, box.bottom());
        path.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - radius_));
        path.closeSubpath();
        painter.fillPath(path, footerGrey);
        painter.setPen(QPen(lineGrey, 1));
        // A one-pixel pen centred on y = 0.5 covers exactly the first pixel row; at 0 it would be
        // smeared over the edge by antialiasing.
        painter.drawLine(QPointF(box.left(), 0.5), QPointF(box.right(), 0.5));
    }

private:
    qreal radius_;
};

} // namespace

namespace TeacherCoursesViews {

// Lays out the titles and the two buttons once; apply() later turns the same layout between a
// column and a row. What the buttons do is connected by the screen.
Header::Header(QWidget *parent)
    : QWidget(parent)
    , box_(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    setObjectName(QStringLiteral("coursesHeader"));
    box_->setContentsMargins(0, 0, 0, 0);
    auto *titles = new QHBoxLayout;
    titles->setSpacing(14);
    titles->addWidget(iconTile(QStringLiteral("menu_book_rounded"), 52, 26, paleBlue, blue, 14), 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    QLabel *title = plainLabel(QStringLiteral("My Courses"), Fonts::spaced(Fonts::jakarta(26, QFont::ExtraBold), -0.5), dark);
    title->setObjectName(QStringLiteral("coursesTitle"));
    lines->addWidget(title);
    lines->addWidget(wrappedLabel(QStringLiteral("Author new courses, manage syllabus chapters, and track student enrollments."),
                                  Fonts::inter(13, QFont::Medium), grey));
    titles->addLayout(lines, 1);
    box_->addLayout(titles, 1);

    explore_ = actionButton(QStringLiteral("explore_outlined"), QStringLiteral("Explore Catalog"),
                            ButtonLook{Qt::white, blue, QColor(0xBFD0FD), 12, 13, QMargins(16, 11, 16, 11)});
    explore_->setObjectName(QStringLiteral("exploreCatalog"));
    create_ = actionButton(QStringLiteral("add_rounded"), QStringLiteral("+ Create Course"),
                           ButtonLook{blue, Qt::white, QColor(), 12, 13, QMargins(16, 11, 16, 11)});
    create_->setObjectName(QStringLiteral("createCourse"));
    buttons_ = new QBoxLayout(QBoxLayout::LeftToRight);
    buttons_->setSpacing(10);
    buttons_->addWidget(explore_);
    buttons_->addWidget(create_);
    box_->addLayout(buttons_);
    // Sets the spacing and button sizes of the narrow form before any resize. The box already
    // starts as a column, so only the width of 0 gets this call past the early return in apply().
    apply(0);
}

// Reads the state from the layout itself, so there is no separate flag to keep in step with it.
bool Header::isRow() const
{
    return box_->direction() == QBoxLayout::LeftToRight;
}

void Header::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    apply(event->size().width());
}

// Stands the buttons beside the titles from 650 pixels on and below them under that.
void Header::apply(int width)
{
    const bool row = width >= 650;
    // Most resizes do not cross the limit: going from 700 to 800 stays a row and returns here,
    // without disturbing the layout.
    if (row == isRow() && width > 0)
        return;
    box_->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    box_->setSpacing(row ? 20 : 16);
    // In a row the buttons keep their own size; in a column they expand and share the width
    // equally.
    for (ClickPanel *button : {explore_, create_}) {
        button->setSizePolicy(row ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons_->setStretchFactor(button, row ? 0 : 1);
    }
    // Clearing the alignment in the column form lets the buttons' layout fill the full width; an
    // aligned one would shrink to its size hint.
    box_->setAlignment(buttons_, row ? Qt::AlignVCenter : Qt::Alignment());
}

// Four figure cards in four columns or two, as Rules::kpiColumns decides for the width at hand.
// The numbers are fixed when the cards are made, so a new payload needs new cards.
QWidget *kpiCards(const TeacherCoursesPayload &payload)
{
    auto *cards = new QWidget;
    cards->setObjectName(QStringLiteral("courseKpis"));
    auto *layout = new BreakpointLayout([](int width) {
        return BreakpointArrangement{Rules::kpiColumns(width), 12, 12, false};
    }, cards);
    layout->addWidget(kpiCard(QStringLiteral("TOTAL COURSES"), payload.totalCourses, QStringLiteral("Authored & Assigned"),
                              QStringLiteral("layers_outlined"), blue, QStringLiteral("kpiTotal")));
    layout->addWidget(kpiCard(QStringLiteral("LIVE COURSES"), payload.publishedCourses, QStringLiteral("Published & Active"),
                              QStringLiteral("check_circle_rounded"), green, QStringLiteral("kpiLive")));
    layout->addWidget(kpiCard(QStringLiteral("IN REVIEW"), payload.pendingCourses, QStringLiteral("Awaiting Admin Approval"),
                              QStringLiteral("hourglass_top_rounded"), amber, QStringLiteral("kpiReview")));
    layout->addWidget(kpiCard(QStringLiteral("TOTAL STUDENTS"), payload.totalStudents,
                              QStringLiteral("Enrolled Across Courses"), QStringLiteral("group_outlined"), violet,
                              QStringLiteral("kpiStudents")));
    return cards;
}

// Puts the sentence about earnings and the two percentage pills into a FlipBox. Like the figure
// cards, the banner is made for one payload and not updated.
QWidget *revenueBanner(const TeacherCoursesPayload &payload)
{
    auto *banner = new Panel(PanelLook{QColor(0xF5F8FF), QColor(0xC7D7FE), 18}, QMargins(20, 18, 20, 18));
    banner->setObjectName(QStringLiteral("revenueBanner"));
    auto *flip = new FlipBox(600, 16, 14);

    auto *text = new QWidget;
    auto *row = new QHBoxLayout(text);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto *tile = new Panel(PanelLook{blue, QColor(), 12});
    tile->setFixedSize(46, 46);
    QLabel *sign = plainLabel(QStringLiteral("%"), Fonts::jakarta(20, QFont::ExtraBold), Qt::white);
    // The sign is centred in its label, and the label fills the fixed 46 by 46 tile, which puts it
    // in the middle.
    sign->setAlignment(Qt::AlignCenter);
    tile->column()->addWidget(sign);
    row->addWidget(tile, 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    lines->addWidget(plainLabel(QStringLiteral("Your Revenue Split Agreement"), Fonts::jakarta(15.5, QFont::ExtraBold), dark));
    QLabel *line = wrappedLabel(Rules::revenueLine(payload.teacherPayoutPercentage), Fonts::inter(12.5, QFont::Medium), slate);
    line->setObjectName(QStringLiteral("revenueLine"));
    lines->addWidget(line);
    row->addLayout(lines, 1);
    flip->box()->addWidget(text, 1);

    auto *pills = new QWidget;
    auto *pillRow = new QHBoxLayout(pills);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->setSpacing(8);
    pillRow->addWidget(pill(Rules::payoutPill(payload.teacherPayoutPercentage), QColor(0x047857), QColor(0xD1FAE5),
                            QStringLiteral("payoutPill")));
    pillRow->addWidget(pill(Rules::adminPill(payload.adminCommissionPercentage), QColor(0xB45309), QColor(0xFEF3C7),
                            QStringLiteral("adminPill")));
    // Pushes the pills to the left when their row is wider than they are.
    pillRow->addStretch(1);
    flip->box()->addWidget(pills, 0, Qt::AlignVCenter);
    banner->column()->addWidget(flip);
    return banner;
}

// A chip drawn entirely in paintEvent. Its look depends on shown_, which runs from 0 for idle to 1
// for selected.
StatusChip::StatusChip(const QString &label, const QColor &color, QWidget *parent)
    : PaintedButton(parent)
    , label_(label)
    , color_(color)
    , animation_(new QVariantAnimation(this))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
    setCheckable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    animation_->setDuration(150);
    // Each step of the animation stores its value and asks for a repaint; paintEvent reads shown_
    // and knows nothing of the animation.
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        shown_ = value.toReal();
        update();
    });
}

void StatusChip::setCount(int count)
{
    count_ = count;
    setAccessibleDescription(QStringLiteral("%1 courses").arg(count));
    // The badge grows with its digits, so a change from 9 to 100 can alter sizeHint and the layout
    // has to ask again.
    updateGeometry();
    update();
}

// Moves the chip to the selected or idle look, at once or by fading. Repeated calls with the same
// value are harmless, which showFilters relies on.
void StatusChip::setSelected(bool selected, bool animated)
{
    // Returns when nothing would change. While a fade is running it goes on even for the same
    // value, so a call without animation can still end the fade at once.
    if (selected == selected_ && animation_->state() != QAbstractAnimation::Running)
        return;
    selected_ = selected;
    setChecked(selected);
    animation_->stop();
    if (!animated) {
        shown_ = selected ? 1 : 0;
        update();
        return;
    }
    // Starts from the look on screen, not from 0 or 1: a chip deselected when shown_ is 0.6 fades
    // from 0.6 to 0 without a jump.
    animation_->setStartValue(shown_);
    animation_->setEndValue(selected ? 1.0 : 0.0);
    animation_->start();
}

QSize StatusChip::sizeHint() const
{
    // Measured in the heaviest weight whatever the state, so the chip does not change width when
    // its label turns bold.
    const QFontMetrics label(Fonts::inter(12.5, QFont::ExtraBold));
    const QFontMetrics badge(Fonts::inter(10.5, QFont::ExtraBold));
    // At least 20, the badge's height, so a single digit sits in a circle; wider numbers get 12
    // pixels of padding in all.
    const int badgeWidth = std::max(20, badge.horizontalAdvance(QString::number(count_)) + 12);
    // A label 80 wide with a badge of 20 gives 14 + 80 + 8 + 20 + 10 = 132. paintEvent uses the
    // same margins, so the two must change together.
    return QSize(14 + label.horizontalAdvance(label_) + 8 + badgeWidth + 10, 36);
}

void StatusChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // One fraction drives every blend below: at 0 the chip is grey, at 1 it has its own colour and
    // a white number.
    const qreal t = shown_;
    painter.setPen(QPen(mix(lineGrey, color_, t), 1 + 0.5 * t));
    painter.setBrush(mix(idleChip, faded(color_, 0.12), t));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    // A font weight is not blended here as the colours are, so the label switches halfway through
    // the fade.
    const QFont labelFont = Fonts::inter(12.5, t > 0.5 ? QFont::ExtraBold : QFont::DemiBold);
    painter.setFont(labelFont);
    painter.setPen(mix(grey, color_, t));
    const QFontMetrics metrics(labelFont);
    // Two pixels more than the measured advance, so the last letter is not clipped.
    const QRectF labelBox(14, 0, metrics.horizontalAdvance(label_) + 2, height());
    painter.drawText(labelBox, Qt::AlignVCenter | Qt::AlignLeft, label_);

    const QFont badgeFont = Fonts::inter(10.5, QFont::ExtraBold);
    const QString digits = QString::number(count_);
    const qreal badgeWidth = std::max(20, QFontMetrics(badgeFont).horizontalAdvance(digits) + 12);
    // Placed from the right edge: in a chip 132 wide a badge of 20 starts at 102, which is 14 + 80
    // + 8 from the left, as sizeHint planned.
    const QRectF badge(width() - 10 - badgeWidth, (height() - 20) / 2.0, badgeWidth, 20);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mix(QColor(0xE2E8F0), color_, t));
    painter.drawRoundedRect(badge, 10, 10);
    painter.setFont(badgeFont);
    painter.setPen(mix(grey, Qt::white, t));
    painter.drawText(badge, Qt::AlignCenter, digits);
    paintFocusRing(painter, box, box.height() / 2, color_);
}

// Builds the parts that all courses share, with empty texts, and leaves the content to bind(). The
// status pill, the review notice and the full price are not made here, because they depend on the
// course.
CourseCard::CourseCard(const Course &course, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("teacherCourseCard"));
    auto *card = new Panel(PanelLook{Qt::white, lineGrey, 18});
    QVBoxLayout *column = card->column();

    body_ = new QVBoxLayout;
    body_->setContentsMargins(18, 18, 18, 16);
    body_->setSpacing(0);
    pills_ = new QHBoxLayout;
    language_ = badgeLabel(QString(), Fonts::inter(10.5, QFont::ExtraBold), blue, paleBlue, 10, 4, 11);
    language_->setObjectName(QStringLiteral("courseLanguage"));
    pills_->addWidget(language_);
    // Keeps the language on the left and the status pill, which bind() appends after this stretch,
    // on the right.
    pills_->addStretch(1);
    body_->addLayout(pills_);
    body_->addSpacing(12);
    // The two-line texts lay themselves out on every paint: a bounded text keeps that cheap.
    title_ = new LimitedText(QString(), Fonts::jakarta(16.5, QFont::ExtraBold), dark, 2);
    title_->setObjectName(QStringLiteral("courseTitle"));
    body_->addWidget(title_);
    body_->addSpacing(6);
    subtitle_ = new LimitedText(QString(), Fonts::inter(12.5), grey, 2);
    subtitle_->setObjectName(QStringLiteral("courseSubtitle"));
    body_->addWidget(subtitle_);
    // Absorbs spare height, so the counts and footer stay at the bottom when a card is given more
    // height than its texts need.
    body_->addStretch(1);
    body_->addSpacing(14);
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, QColor(0xF1F5F9));
    rule->setPalette(palette);
    body_->addWidget(rule);
    body_->addSpacing(12);
    auto *counts = new QHBoxLayout;
    counts->setSpacing(6);
    counts->addWidget(iconLabel(QStringLiteral("group_outlined"), 16, grey));
    enrolled_ = plainLabel(QString(), Fonts::inter(12, QFont::DemiBold), slate);
    enrolled_->setObjectName(QStringLiteral("courseEnrolled"));
    counts->addWidget(enrolled_);
    counts->addStretch(1);
    counts->addWidget(iconLabel(QStringLiteral("play_arrow_rounded"), 16, grey));
    lessons_ = plainLabel(QString(), Fonts::inter(12, QFont::DemiBold), slate);
    lessons_->setObjectName(QStringLiteral("courseLessons"));
    counts->addWidget(lessons_);
    body_->addLayout(counts);
    // The review notice and the room above it come and go with the status.
    noticeGap_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The notice goes directly after this spacer, since bind() appends it to body_. Anything added
    // to body_ below this line would end up between the two.
    body_->addItem(noticeGap_);
    column->addLayout(body_, 1);

    // One less than the panel's 18, because the strip is drawn one pixel inside the outline.
    auto *footer = new FooterStrip(17);
    auto *strip = new QHBoxLayout(footer);
    strip->setContentsMargins(18, 12, 14, 12);
    strip->setSpacing(8);
    // The prices have a layout of their own, so that bind() can append the full price beside the
    // price and not at the end of the footer.
    prices_ = new QHBoxLayout;
    prices_->setSpacing(6);
    price_ = plainLabel(QString(), Fonts::jakarta(17, QFont::ExtraBold), dark);
    price_->setObjectName(QStringLiteral("coursePrice"));
    // Aligned on the baseline, so the smaller struck price stands on the same line of writing.
    prices_->addWidget(price_, 0, Qt::AlignBaseline);
    strip->addLayout(prices_);
    strip->addStretch(1);
    edit_ = iconButton(QStringLiteral("edit_outlined"), QStringLiteral("Edit Course Details"), QStringLiteral("courseEdit"));
    connect(edit_, &QAbstractButton::clicked, this, &CourseCard::editRequested);
    strip->addWidget(edit_);
    lectures_ = actionButton(QStringLiteral("video_library_rounded"), QString(),
                             ButtonLook{blue, Qt::white, QColor(), 10, 12, QMargins(12, 8, 12, 8)});
    lectures_->setObjectName(QStringLiteral("courseLectures"));
    lectures_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The button's label is the last of its labels, after the icon's.
    lecturesLabel_ = lectures_->findChildren<QLabel *>().constLast();
    connect(lectures_, &QAbstractButton::clicked, this, &CourseCard::lecturesRequested);
    strip->addWidget(lectures_);
    preview_ = iconButton(QStringLiteral("open_in_new_rounded"), QStringLiteral("Preview Course Details"),
                          QStringLiteral("coursePreview"));
    connect(preview_, &QAbstractButton::clicked, this, &CourseCard::previewRequested);
    strip->addWidget(preview_);
    column->addWidget(footer);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    // Last, because bind() writes to nearly all the widgets made above.
    bind(course);
}

QString CourseCard::nameOf(const Course &course)
{
    return displayText(course.title);
}

// Numbers the combinations of optional parts a card can have, so that courses of one kind need the
// same widgets. Pending with a struck price gives 1 * 2 + 1 = 3; the range is 0 to 5. It rests on
// the order of StatusKind and on there being two price forms.
int CourseCard::kindOf(const Course &course)
{
    return int(Rules::statusKind(course.status)) * 2 + (Rules::hasStruckPrice(course.price, course.discountPrice) ? 1 : 0);
}

// Shows another course on this card. Plain texts are simply set; the pill, the notice and the full
// price are made, kept or deleted according to what the card has and what the course needs.
void CourseCard::bind(const Course &course)
{
    // No pill yet means this is the call from the constructor, with nothing to replace and an old
    // course that is merely empty.
    const bool fresh = !status_;
    const Course old = std::exchange(course_, course);
    language_->setText(displayText(Rules::languageLabel(course.language)));
    const Rules::StatusKind kind = Rules::statusKind(course.status);
    // A pill of the same kind keeps its look: only its words can differ.
    if (fresh || kind != Rules::statusKind(old.status)) {
        QWidget *pill = statusPill(course.status);
        if (fresh) {
            pills_->addWidget(pill);
        } else {
            // replaceWidget hands back the old layout item, which the caller must delete. That
            // does not delete the widget, so the old pill is deleted separately.
            delete pills_->replaceWidget(status_, pill);
            delete status_;
            // Now, not once the layout gets round to it.
            if (isVisible())
                pill->show();
        }
        status_ = pill;
    } else if (course.status != old.status) {
        // Reached for two different statuses of the kind other, as when "draft" becomes "archived"
        // and the label turns to "ARCHIVED". Colour and mark are the same for both.
        status_->findChild<QLabel *>(QStringLiteral("courseStatus"))->setText(Rules::statusLabel(course.status));
    }
    title_->setText(displayText(course.title));
    setAccessibleName(nameOf(course));
    subtitle_->setText(displayText(Rules::subtitleLine(course.subtitle)));
    enrolled_->setText(QStringLiteral("%1 Enrolled").arg(course.enrollmentCount));
    lessons_->setText(QStringLiteral("%1 Lessons").arg(course.totalLessons));
    const bool pending = kind == Rules::StatusKind::pending;
    // Makes the notice when a pending course arrives on a card without one; a card that already
    // has it keeps it, as its wording does not depend on the course.
    if (pending && !notice_) {
        notice_ = new Panel(PanelLook{QColor(0xFFFBEB), QColor(0xFDE68A), 12}, QMargins(10, 9, 10, 9));
        notice_->setObjectName(QStringLiteral("courseReviewNotice"));
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(iconLabel(QStringLiteral("info_outlined"), 15, QColor(0xD97706)), 0, Qt::AlignTop);
        row->addWidget(wrappedLabel(QStringLiteral("Awaiting admin approval. Once approved, this course will immediately "
                                                   "appear in the catalog for students."),
                                   Fonts::inter(11.5, QFont::Medium), amberText),
                       1);
        static_cast<Panel *>(notice_)->column()->addLayout(row);
        // Opens the gap above the notice. Without a notice it is 0, so other cards have no empty
        // band there.
        noticeGap_->changeSize(0, 12, QSizePolicy::Minimum, QSizePolicy::Fixed);
        body_->addWidget(notice_);
        if (isVisible())
            notice_->show();
    } else if (!pending && notice_) {
        // Deleting the widget also takes it out of the layout; the pointer is cleared because the
        // next bind() tests it.
        delete notice_;
        notice_ = nullptr;
        noticeGap_->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        // A spacer does not tell its layout that its size changed, so the layout must be told to
        // drop its cached sizes.
        body_->invalidate();
    }
    const Rules::PriceTexts price = Rules::priceTexts(course.price, course.discountPrice);
    price_->setText(price.shown);
    // Three cases follow: a struck price without a label makes one, a label without a struck price
    // is deleted, and when both exist the text is changed. With neither there is nothing to do.
    if (price.struck && !fullPrice_) {
        QFont font = Fonts::inter(12, QFont::DemiBold);
        font.setStrikeOut(true);
        fullPrice_ = plainLabel(*price.struck, font, QColor(0x94A3B8));
        fullPrice_->setObjectName(QStringLiteral("courseFullPrice"));
        // Appended to prices_, so it stands after the price charged.
        prices_->addWidget(fullPrice_, 0, Qt::AlignBaseline);
        if (isVisible())
            fullPrice_->show();
    } else if (!price.struck && fullPrice_) {
        delete fullPrice_;
        fullPrice_ = nullptr;
    } else if (fullPrice_) {
        fullPrice_->setText(*price.struck);
    }
    const QString lectures = Rules::lecturesLabel(course.totalLessons);
    // Each card's buttons name their course, so that a list of them tells apart.
    const QString of = QStringLiteral(": ") + ServiceText::isolated(displayText(course.title));
    edit_->setAccessibleName(QStringLiteral("Edit Course Details") + of);
    // The spoken name carries the lecture count as well as the course, while the visible label set
    // below shows the count alone.
    lectures_->setAccessibleName(lectures + of);
    lecturesLabel_->setText(lectures);
    preview_->setAccessibleName(QStringLiteral("Preview Course Details") + of);
    // A card in view stands laid out for its new course at once, as a new card does once shown.
    if (isVisible())
        layout()->activate();
}

// Answers how tall a card is at a given width, by laying out a sample card. Heights are cached,
// because building a card for each question would be slow while the grid scrolls or resizes.
int courseCardHeight(bool pending, int width)
{
    static QHash<qint64, int> heights;
    // Packs both inputs into one number, the lowest bit being the pending flag: width 300 gives
    // 600, or 601 when pending.
    const qint64 key = (qint64(width) << 1) | (pending ? 1 : 0);
    if (auto found = heights.constFind(key); found != heights.constEnd())
        return *found;
    Course sample;
    // Long enough for two lines at any card width.
    sample.title = QStringLiteral("Course title ").repeated(40);
    sample.subtitle = sample.title;
    // The pending status is what makes the sample include the review notice, which accounts for
    // the difference between the two heights.
    sample.status = pending ? QStringLiteral("pending_approval") : QStringLiteral("published");
    // A discount below the price makes the sample carry a struck price too, so the footer is
    // measured with both.
    sample.price = 99999;
    sample.discountPrice = 9999;
    CourseCard card(sample);
    // The sample is not shown, so its style has to be applied explicitly before it is measured.
    card.ensurePolished();
    const int height = card.heightForWidth(width);
    heights.insert(key, height);
    return height;
}

} // namespace TeacherCoursesViews
