/*
 * Shows one test as a card with course, badge, title, schedule, figures and a footer holding the
 * state and its actions. The constructor builds the lasting widgets mostly empty and bind() fills
 * them, so an existing card can be given another test; TestsRules decides the texts and states.
 * The footer is rebuilt when its state or certificate offer changes, and otherwise just gets new
 * text. Separate functions work out a card's height and footer widths from font measurements
 * without building widgets, repeating the layout's margins and gaps as numbers, so a change to the
 * layout must be made there too.
 */
#include "screens/student/student_test_card.h"

#include "screens/student/student_tests_rules.h"
#include "screens/student/student_tests_views.h"
#include "theme/fonts.h"
#include "widgets/captioned_figure.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/limited_text.h"
#include "widgets/line_heights.h"
#include "widgets/panel.h"
#include "widgets/responsive_row.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using TestsViews::Pill;

namespace {

const QColor blue(0x1754F7);
const QColor slate(0x0F172A);
const QColor grey(0x64748B);
const QColor border(0xE2E8F0);
const QColor green(0x16A34A);
const QColor rose(0xE11D48);
const QColor amber(0xD97706);
const QColor footerFill(0xF8FAFC);
constexpr qreal radius = 16;

// The sizes of the pills' texts.
constexpr double badgeSize = 9;
constexpr double negativePillSize = 10;
constexpr double footerPillSize = 10.5;
// Serves both as the button's minimum height and as the lower bound for a footer with buttons in
// heightOf().
constexpr int buttonHeight = 32;
constexpr int buttonIcon = 15;

// A small coloured button of the footer: icon and label.
QPushButton *footerButton(const QFont &font, const QString &icon, const QString &label, QColor text, QColor fill, QColor edge)
{
    auto *button = new QPushButton(label);
    button->setAccessibleName(label);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(font);
    button->setIcon(QIcon(iconOf(icon, buttonIcon, text)));
    button->setMinimumHeight(buttonHeight);
    // The 12 of padding and 1 of border are counted again in footerEndWidth(), so change them
    // together.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px;"
                                         " padding: 0 12px; }"
                                         "QPushButton:focus { border: 2px solid #93C5FD; }")
                              .arg(fill.name(), text.name(), edge.name()));
    return button;
}

} // namespace

// test_ is set before the body runs because buildStatsStrip() reads its figures from it, ahead of
// the bind() call at the end.
StudentTestCard::StudentTestCard(const TestModel &test, QWidget *parent)
    : QWidget(parent)
    , test_(test)
{
    setObjectName(QStringLiteral("testCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    body_ = new QVBoxLayout;
    // The spacing is 0 and the gaps are added one by one; heightOf() sums the same margins and
    // gaps.
    body_->setContentsMargins(16, 16, 16, 14);
    body_->setSpacing(0);
    body_->addWidget(buildTopRow());
    body_->addSpacing(12);
    title_ = makeTitle();
    body_->addWidget(title_);
    body_->addSpacing(4);
    instructor_ = makeInstructor();
    body_->addWidget(instructor_);

    // Kept while the test has no schedule, so a card re-bound to one that
    // has reads in the same order.
    scheduleGap_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The layout owns the spacer from here on; scheduleGap_ stays as a handle for bindSchedule()
    // to resize it.
    body_->addItem(scheduleGap_);
    schedule_ = new Panel(PanelLook{QColor(0xF1F5F9), QColor(), 8}, QMargins(8, 5, 8, 5));
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(iconLabel(QStringLiteral("calendar_today_outlined"), 13, grey));
    scheduleText_ = elidedLabel(QString(), scheduleFont(), QColor(0x475569));
    row->addWidget(scheduleText_, 1);
    schedule_->column()->addLayout(row);
    body_->addWidget(schedule_);

    body_->addSpacing(12);
    body_->addWidget(buildStatsStrip());
    body_->addSpacing(10);
    body_->addWidget(buildNegativeRow());
    outer->addLayout(body_);
    // Comes after the body has joined the outer layout, because bind() appends the footer to that
    // layout and it must land below the body.
    bind(test);
}

QString StudentTestCard::nameOf(const TestModel &test)
{
    return displayText(test.title);
}

// Gives the card a new test while reusing its widgets. Each part is overwritten, including those
// the new test lacks, so nothing of the previous test stays on show.
void StudentTestCard::bind(const TestModel &test)
{
    // Stored first, since bindSchedule() and bindNegative() take no argument and read test_.
    test_ = test;
    const QString title = nameOf(test);
    setAccessibleName(title);
    course_->setText(TestsRules::courseChip(test));
    const TestsRules::Badge kind = TestsRules::badge(test);
    // Green with the sensors icon stands for whatever badge is neither expired nor upcoming.
    QColor color = green;
    QString icon = QStringLiteral("sensors_rounded");
    if (kind == TestsRules::Badge::expired) {
        color = rose;
        icon = QStringLiteral("block_rounded");
    } else if (kind == TestsRules::Badge::upcoming) {
        color = amber;
        icon = QStringLiteral("schedule_rounded");
    }
    badge_->setLook(icon, TestsRules::badgeText(kind), color, faded(color, 0.1));
    duration_->setText(QString::number(test.durationMinutes) + QLatin1Char('m'));
    // The clock before it is its caption on screen.
    duration_->setAccessibleName(QStringLiteral("Duration: %1 minutes").arg(test.durationMinutes));
    title_->setText(title);
    instructor_->setText(TestsRules::instructorLine(test));
    bindSchedule();
    // In the order in which buildStatsStrip() appended the figures. The loop below runs to the
    // size of stats_, so a further figure there needs a further value here, or the array is read
    // past its end.
    const QString values[] = {QString::number(test.totalQuestions), TestsRules::wholeNumber(test.totalMarks),
                              TestsRules::wholeNumber(test.passingMarks)};
    for (int i = 0; i < stats_.size(); ++i)
        stats_.at(i)->setValue(values[i]);
    bindNegative();

    const TestsRules::Footer state = TestsRules::footer(test);
    const bool certificate = TestsRules::offersCertificate(test);
    const QString text = TestsRules::footerText(test);
    // The certificate flag counts apart from the state: two completed tests, one with a
    // certificate and one without, share a state but need different buttons.
    if (!footer_ || state != footerState_ || certificate != footerCertificate_) {
        // Deleting the footer takes it out of the layout and destroys the label and row inside it;
        // buildFooter() points the members at new ones. On the first bind the pointer is null and
        // the delete does nothing.
        delete footer_;
        footerState_ = state;
        footerCertificate_ = certificate;
        // The three footer fields must be set before buildFooter(), which reads them instead of
        // taking arguments.
        footerText_ = text;
        footer_ = buildFooter();
        layout()->addWidget(footer_);
        // Now, not once the layout gets round to it.
        if (isVisible())
            footer_->show();
    } else if (text != footerText_) {
        // Stored before footerFrom() runs, as that measures footerText_. A longer text raises the
        // width from which the footer fits on one line.
        footerText_ = text;
        footerLabel_->setText(text);
        footerRow_->setFrom(footerFrom());
    }
    // A card in view stands laid out for its new test at once, as a new card does once shown.
    if (isVisible())
        layout()->activate();
}

// An empty schedule text means no schedule: the panel is hidden and the gap above it shrinks from
// 8 to 0, so the rows below move up.
void StudentTestCard::bindSchedule()
{
    const QString schedule = TestsRules::scheduleText(test_);
    const bool shown = !schedule.isEmpty();
    scheduleText_->setText(schedule);
    // Found by its name only while it shows.
    schedule_->setObjectName(shown ? QStringLiteral("testSchedule") : QString());
    scheduleText_->setObjectName(shown ? QStringLiteral("testScheduleText") : QString());
    const int gap = shown ? 8 : 0;
    // A layout does not notice a spacer changing size by itself, hence the invalidate(). The
    // comparison avoids a needless new layout when the gap stays the same.
    if (scheduleGap_->sizeHint().height() != gap) {
        scheduleGap_->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
        body_->invalidate();
    }
    // Equal values mean a mismatch: hidden though wanted, or not hidden though unwanted.
    // isHidden() gives the panel's own state even while the card is off screen, when isVisible()
    // would be false regardless.
    if (schedule_->isHidden() == shown)
        schedule_->setVisible(shown);
}

// Shows the same value in one of two ways: as a red pill when the test has negative marking, else
// as the plain label. The object name "testNegative" moves to whichever is showing, so a lookup by
// name finds one widget.
void StudentTestCard::bindNegative()
{
    // Set ahead of the branches, because the pill takes its text from negative_->value().
    negative_->setValue(TestsRules::cardNegativeMarking(test_));
    QLabel *value = negative_->valueLabel();
    if (test_.hasNegativeMarking) {
        // The pill is made for the first test that needs it and then kept, hidden while unused, so
        // switching back just renews its look.
        if (!negativePill_) {
            negativePill_ = new TestsViews::Pill(QString(), negative_->value(), rose, QColor(0xFFF1F2), negativePillSize);
            negative_->layout()->addWidget(negativePill_);
        } else {
            negativePill_->setLook(negative_->value(), rose, QColor(0xFFF1F2));
        }
        // The pill shows the value: read with the caption, not apart.
        value->hide();
        value->setObjectName(QString());
        negativePill_->setObjectName(QStringLiteral("testNegative"));
        // A child added to a parent already on screen starts hidden, so a re-bound card needs the
        // explicit show().
        if (negativePill_->isHidden())
            negativePill_->show();
        return;
    }
    // Undoes what an earlier test with negative marking left behind; on a card that has not had
    // one there is no pill to hide.
    if (negativePill_) {
        negativePill_->hide();
        negativePill_->setObjectName(QString());
    }
    value->setObjectName(QStringLiteral("testNegative"));
    if (value->isHidden())
        value->show();
}

LimitedText *StudentTestCard::makeTitle()
{
    // At most two lines, a longer title cut with an ellipsis.
    auto *title = new LimitedText(QString(), titleFont(), slate, 2);
    title->setObjectName(QStringLiteral("testTitle"));
    return title;
}

ElidedLabel *StudentTestCard::makeCourse()
{
    ElidedLabel *course = elidedLabel(QString(), courseFont(), blue);
    course->setObjectName(QStringLiteral("testCourseText"));
    return course;
}

ElidedLabel *StudentTestCard::makeInstructor()
{
    ElidedLabel *instructor = elidedLabel(QString(), instructorFont(), grey);
    instructor->setObjectName(QStringLiteral("testInstructor"));
    return instructor;
}

QFont StudentTestCard::titleFont()
{
    return Fonts::inter(14, QFont::ExtraBold);
}

QFont StudentTestCard::courseFont()
{
    return Fonts::inter(10, QFont::Bold);
}

QFont StudentTestCard::instructorFont()
{
    return Fonts::inter(11, QFont::Medium);
}

// Both draws the footer's state text and measures it in footerFrom(), so the line breaks where the
// drawn text stops fitting.
QFont StudentTestCard::footerFont()
{
    return Fonts::inter(11, QFont::Bold);
}

QFont StudentTestCard::badgeFont()
{
    return Fonts::inter(badgeSize, QFont::ExtraBold);
}

QFont StudentTestCard::durationFont()
{
    return Fonts::inter(11, QFont::Bold);
}

QFont StudentTestCard::scheduleFont()
{
    return Fonts::inter(10.5, QFont::DemiBold);
}

QFont StudentTestCard::captionFont()
{
    return Fonts::inter(10, QFont::DemiBold);
}

QFont StudentTestCard::figureFont()
{
    return Fonts::inter(13, QFont::ExtraBold);
}

QFont StudentTestCard::negativeCaptionFont()
{
    return Fonts::inter(10.5, QFont::DemiBold);
}

QFont StudentTestCard::negativeValueFont()
{
    return Fonts::inter(10.5, QFont::Bold);
}

QFont StudentTestCard::negativePillFont()
{
    return Fonts::inter(negativePillSize, QFont::ExtraBold);
}

QFont StudentTestCard::footerPillFont()
{
    return Fonts::inter(footerPillSize, QFont::ExtraBold);
}

QFont StudentTestCard::buttonFont()
{
    return Fonts::inter(11.5, QFont::ExtraBold);
}

// Open and completed tests have no pill text, since their footers hold buttons.
QString StudentTestCard::footerPillText(TestsRules::Footer state)
{
    switch (state) {
    case TestsRules::Footer::timeOver:
        return QStringLiteral("Closed");
    case TestsRules::Footer::upcoming:
        return QStringLiteral("Upcoming");
    case TestsRules::Footer::inReview:
        return QStringLiteral("Evaluation Pending");
    case TestsRules::Footer::open:
    case TestsRules::Footer::completed:
        break;
    }
    return {};
}

QString StudentTestCard::footerButtonText(Button button)
{
    switch (button) {
    case startButton:
        return QStringLiteral("Start Exam");
    case certificateButton:
        return QStringLiteral("Certificate");
    case scorecardButton:
        break;
    }
    return QStringLiteral("Scorecard");
}

// Works out the width of the footer's actions from text measurements alone. The kind is the number
// kindOf() packs: half of it, rounded down, is the state, and an odd number means a certificate is
// offered.
int StudentTestCard::footerEndWidth(int kind, const LineHeights &pills, const QFontMetrics &buttons)
{
    const auto state = TestsRules::Footer(kind / 2);
    // A button stands its icon, the gap after it and its text as the button
    // measures it, within its padding and border (12 and 1 each side).
    const auto button = [&](Button which) {
        // Padding and border add 2 * 13 = 26 pixels. Qt::TextShowMnemonic makes the measurement
        // treat an ampersand as a shortcut mark, as a button does.
        return buttonIconRoom + buttons.size(Qt::TextShowMnemonic, footerButtonText(which)).width() + 2 * (12 + 1);
    };
    switch (state) {
    case TestsRules::Footer::open:
        return button(startButton);
    case TestsRules::Footer::completed:
        // An odd kind counts two buttons and the gap between them, an even one the scorecard
        // alone.
        return (kind % 2 ? button(certificateButton) + footerGap : 0) + button(scorecardButton);
    case TestsRules::Footer::timeOver:
    case TestsRules::Footer::upcoming:
    case TestsRules::Footer::inReview:
        break;
    }
    // A pill is its start padding, icon, gap, text and end padding. The sizes come from Pill
    // itself, so a change there carries over to this sum.
    return TestsViews::Pill::padStart + TestsViews::Pill::iconSide(footerPillSize) + TestsViews::Pill::iconGap
           + pills.advance(footerPillText(state)) + TestsViews::Pill::padEnd;
}

// Adds up a card's height from its line heights, going down the card in the order the constructor
// builds it. The plain numbers are the margins, gaps and icon sizes set in the build functions, so
// each must be changed in both places.
int StudentTestCard::heightOf(const Shape &shape, const Lines &lines)
{
    using TestsViews::Pill;
    const auto state = TestsRules::Footer(shape.kind / 2);
    // A panel's border stands within it, a pixel each side.
    constexpr int panelBorder = 2;
    const int chip = 3 + 3 + panelBorder + shape.course;
    const int badge = 2 * Pill::padY + std::max(Pill::iconSide(badgeSize), lines.badge);
    // The tallest item sets the row's height; 14 is the side of the clock icon beside the
    // duration.
    const int top = std::max({chip, badge, 14, lines.duration});
    // With a text line of 13 this is 8 + 5 + 5 + 2 + 13 = 33, the first 8 being the gap above the
    // panel. Without a schedule both gap and panel drop out.
    const int schedule = shape.schedule ? 8 + 5 + 5 + panelBorder + std::max(13, lines.schedule) : 0;
    // Caption and figure lines of 12 and 16 give 8 + 8 + 2 + 12 + 2 + 16 = 48.
    const int stats = 8 + 8 + panelBorder + lines.caption + 2 + lines.figure;
    const int negative = std::max(lines.negativeCaption, shape.negativePill ? 2 * Pill::padY + lines.negativePill : lines.negativeValue);
    // The fixed margins and gaps come to 16 + 12 + 4 + 12 + 10 + 14 = 68; the schedule brings its
    // own gap.
    const int body = 16 + top + 12 + shape.title + 4 + shape.instructor + schedule + 12 + stats + 10 + negative + 14;

    // The open state has no icon, so its text alone sets the height there.
    const int start = std::max(footerIcon(state).isEmpty() ? 0 : 14, lines.footer);
    int end = 0;
    if (state == TestsRules::Footer::open || state == TestsRules::Footer::completed)
        end = std::max(buttonHeight, lines.button);
    else
        end = 2 * Pill::padY + std::max(Pill::iconSide(footerPillSize), lines.footerPill);
    // With a start of 14 and an end of 32, a stacked footer takes 14 + 8 + 32 = 54, while a shared
    // line takes 32.
    const int row = shape.stacked ? start + 8 + end : std::max(start, end);
    // The two tens are the footer's own top and bottom margins.
    return body + 10 + row + 10;
}

// Empty for the open state. Callers test for that and leave out both the icon and the room it
// would need.
QString StudentTestCard::footerIcon(TestsRules::Footer state)
{
    switch (state) {
    case TestsRules::Footer::timeOver:
    case TestsRules::Footer::inReview:
        return QStringLiteral("schedule_rounded");
    case TestsRules::Footer::upcoming:
        return QStringLiteral("calendar_today_outlined");
    case TestsRules::Footer::completed:
        return QStringLiteral("check_circle_rounded");
    case TestsRules::Footer::open:
        break;
    }
    return {};
}

// Paints the white card, then the footer's band, then the outline. The outline comes last so that
// the fills cannot cover it.
void StudentTestCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on whole pixels; on the bare edge,
    // antialiasing would spread it over two and half of it would be cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, Qt::white);
    if (footer_) {
        painter.save();
        // The clip keeps the square corners of the footer's band inside the rounded card;
        // restore() lifts it before the outline is drawn.
        painter.setClipPath(shape);
        // The footer is a plain widget without a background of its own, so the card paints the
        // band beneath it, at the place the layout gave it.
        painter.fillRect(QRectF(0, footer_->y(), width(), footer_->height()), footerFill);
        painter.setPen(QPen(border, 1));
        painter.drawLine(QPointF(0, footer_->y() + 0.5), QPointF(width(), footer_->y() + 0.5));
        painter.restore();
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

QWidget *StudentTestCard::buildTopRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *chip = new Panel(PanelLook{QColor(0xEFF6FF), QColor(), 8}, QMargins(8, 3, 8, 3));
    chip->setObjectName(QStringLiteral("testCourse"));
    course_ = makeCourse();
    chip->column()->addWidget(course_);
    // Maximum stops the chip growing past its text but lets it shrink, so a long course name gives
    // way on a narrow card.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The cell takes the row's spare width while the chip stays at its left, which pushes the
    // badge and duration to the right edge.
    layout->addWidget(chip, 1, Qt::AlignLeft);

    // Its look is the test's, set by bind().
    badge_ = new Pill(QStringLiteral("sensors_rounded"), QString(), green, faded(green, 0.1), badgeSize);
    badge_->setObjectName(QStringLiteral("testBadge"));
    layout->addWidget(badge_);
    layout->addWidget(iconLabel(QStringLiteral("schedule_rounded"), 14, grey));
    duration_ = plainLabel(QString(), durationFont(), grey);
    duration_->setObjectName(QStringLiteral("testDuration"));
    layout->addWidget(duration_);
    return row;
}

QWidget *StudentTestCard::buildStatsStrip()
{
    auto *strip = new Panel(PanelLook{footerFill, border, 10}, QMargins(8, 8, 8, 8));
    strip->setObjectName(QStringLiteral("testStats"));
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    const struct
    {
        const char *caption;
        QString value;
        QColor color;
    } stats[] = {{"Questions", QString::number(test_.totalQuestions), slate},
                 {"Total Marks", TestsRules::wholeNumber(test_.totalMarks), slate},
                 {"Pass Marks", TestsRules::wholeNumber(test_.passingMarks), green}};
    // Puts a one-pixel rule before each figure but the first, so rules stand between figures and
    // not at the ends.
    bool first = true;
    for (const auto &stat : stats) {
        if (!first) {
            auto *rule = new QWidget;
            rule->setFixedWidth(1);
            // A plain widget paints no background unless told to; with this it fills itself from
            // the palette's Window colour set below.
            rule->setAutoFillBackground(true);
            QPalette palette = rule->palette();
            palette.setColor(QPalette::Window, border);
            rule->setPalette(palette);
            row->addWidget(rule);
        }
        first = false;
        CaptionedFigure::Style look;
        look.caption = {captionFont(), grey};
        look.value = {figureFont(), stat.color};
        look.spacing = 2;
        look.placement = Qt::AlignHCenter;
        auto *cell = new CaptionedFigure(QLatin1String(stat.caption), stat.value, look);
        cell->valueLabel()->setObjectName(QStringLiteral("testStat"));
        row->addWidget(cell, 1);
        stats_.append(cell);
    }
    strip->column()->addLayout(row);
    return strip;
}

QWidget *StudentTestCard::buildNegativeRow()
{
    CaptionedFigure::Style look;
    look.caption = {negativeCaptionFont(), grey};
    look.value = {negativeValueFont(), slate};
    // Leaves the two labels for this function to place, since it installs its own layout on the
    // figure and a widget can have just one.
    look.arrangement = CaptionedFigure::Arrangement::byCaller;
    negative_ = new CaptionedFigure(QStringLiteral("Negative Marking:"), QString(), look);
    auto *layout = new QHBoxLayout(negative_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(negative_->captionLabel());
    layout->addStretch(1);
    // Or the pill bind() puts after it.
    layout->addWidget(negative_->valueLabel());
    return negative_;
}

// Builds the footer for the stored state, certificate flag and text, and sets footerLabel_,
// footerEnd_ and footerRow_ for later text changes. It does not add the footer to the card's
// layout; bind() does that.
QWidget *StudentTestCard::buildFooter()
{
    // Made in place: a re-bound card's new footer is styled once.
    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("testFooter"));
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 10, 12, 10);
    row->setSpacing(footerGap);
    const TestsRules::Footer state = footerState_;
    const QString &text = footerText_;

    const QString leftIcon = footerIcon(state);
    QColor leftColor = grey;
    switch (state) {
    case TestsRules::Footer::timeOver:
        leftColor = rose;
        break;
    case TestsRules::Footer::open:
        break;
    case TestsRules::Footer::upcoming:
    case TestsRules::Footer::inReview:
        leftColor = amber;
        break;
    case TestsRules::Footer::completed:
        leftColor = green;
        break;
    }
    // The state and the actions share the line while the state's text fits
    // whole; a narrow card puts the actions on a line below it.
    auto *start = new QWidget;
    auto *startRow = new QHBoxLayout(start);
    startRow->setContentsMargins(0, 0, 0, 0);
    startRow->setSpacing(footerGap);
    if (!leftIcon.isEmpty())
        startRow->addWidget(iconLabel(leftIcon, 14, leftColor));
    const QFont leftFont = footerFont();
    footerLabel_ = elidedLabel(text, leftFont, leftColor);
    footerLabel_->setObjectName(QStringLiteral("testFooterText"));
    // The stretch gives the text the width left beside the icon, and the label shortens the text
    // when that is too little.
    startRow->addWidget(footerLabel_, 1);
    auto *end = new QWidget;
    auto *endRow = new QHBoxLayout(end);
    endRow->setContentsMargins(0, 0, 0, 0);
    endRow->setSpacing(6);
    endRow->addStretch(1);
    // From here row means the actions' own layout, so the switch below fills that one, while
    // actions keeps the footer's outer layout for the responsive row.
    QHBoxLayout *const actions = std::exchange(row, endRow);

    switch (state) {
    case TestsRules::Footer::timeOver: {
        auto *pill = new Pill(QStringLiteral("lock_outlined"), footerPillText(state), grey, QColor(0xF1F5F9), footerPillSize);
        pill->setObjectName(QStringLiteral("testFooterPill"));
        row->addWidget(pill);
        break;
    }
    case TestsRules::Footer::open: {
        // This start hides the outer widget of the same name within the case; after the switch,
        // start is the state's side again.
        QPushButton *start = footerButton(buttonFont(), QStringLiteral("play_arrow_rounded"), footerButtonText(startButton), Qt::white, blue, blue);
        start->setObjectName(QStringLiteral("startExam"));
        connect(start, &QPushButton::clicked, this, &StudentTestCard::startExam);
        row->addWidget(start);
        break;
    }
    case TestsRules::Footer::upcoming: {
        auto *pill = new Pill(QStringLiteral("schedule_rounded"), footerPillText(state), amber, QColor(0xFFFBEB), footerPillSize);
        pill->setObjectName(QStringLiteral("testFooterPill"));
        row->addWidget(pill);
        break;
    }
    case TestsRules::Footer::inReview: {
        auto *pill = new Pill(QStringLiteral("shield_outlined"), footerPillText(state), amber, QColor(0xFFFBEB), footerPillSize);
        pill->setObjectName(QStringLiteral("testFooterPill"));
        row->addWidget(pill);
        break;
    }
    case TestsRules::Footer::completed: {
        if (footerCertificate_) {
            QPushButton *certificate = footerButton(buttonFont(), QStringLiteral("military_tech_outlined"), footerButtonText(certificateButton),
                                                    Qt::white, QColor(0xF59E0B), QColor(0xF59E0B));
            certificate->setObjectName(QStringLiteral("testCertificate"));
            connect(certificate, &QPushButton::clicked, this, &StudentTestCard::certificate);
            row->addWidget(certificate);
        }
        QPushButton *scorecard = footerButton(buttonFont(), QStringLiteral("chevron_right_rounded"), footerButtonText(scorecardButton), slate,
                                              Qt::white, border);
        // Puts the chevron after the label instead of before it.
        scorecard->setLayoutDirection(Qt::RightToLeft);
        scorecard->setObjectName(QStringLiteral("testScorecard"));
        connect(scorecard, &QPushButton::clicked, this, &StudentTestCard::scorecard);
        row->addWidget(scorecard);
        break;
    }
    }
    // Set once the buttons or pill are in place and before footerFrom() is called, which reads
    // this widget's size hint.
    footerEnd_ = end;
    // heightOf() counts the same 8 between the two lines of a stacked footer.
    footerRow_ = new ResponsiveRow(start, end, footerFrom(), actions->spacing(), 8);
    actions->addWidget(footerRow_, 1);
    return footer;
}

// The width from which state and actions share a line: the icon's room if there is one, the text
// with a pixel to spare, the gap and the actions. Without an icon, a text of 120 and actions of
// 110 need 231 plus footerGap.
int StudentTestCard::footerFrom(TestsRules::Footer state, int textAdvance, int endWidth)
{
    const int icon = footerIcon(state).isEmpty() ? 0 : footerIconRoom;
    return icon + textAdvance + 1 + footerGap + endWidth;
}

// Takes the actions' width from the widgets as built, so it needs footerEnd_ to be set already.
int StudentTestCard::footerFrom() const
{
    return footerFrom(footerState_, QFontMetrics(footerFont()).horizontalAdvance(footerText_), footerEnd_->sizeHint().width());
}

// Packs footer state and certificate offer into one number: a state numbered 2 with a certificate
// gives 5, and 5 / 2 and 5 % 2 give back 2 and 1. heightOf() and footerEndWidth() rely on this
// packing.
int StudentTestCard::kindOf(const TestModel &test)
{
    return int(TestsRules::footer(test)) * 2 + (TestsRules::offersCertificate(test) ? 1 : 0);
}
