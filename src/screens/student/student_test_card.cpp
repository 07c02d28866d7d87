#include "screens/student/student_test_card.h"

#include "screens/student/student_tests_rules.h"
#include "screens/student/student_tests_views.h"
#include "theme/fonts.h"
#include "widgets/captioned_figure.h"
#include "widgets/elided_label.h"
#include "widgets/panel.h"
#include "widgets/responsive_row.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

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

QFont captionFont()
{
    return Fonts::inter(10, QFont::DemiBold);
}

// A small coloured button of the footer: icon and label.
QPushButton *footerButton(const QString &icon, const QString &label, QColor text, QColor fill, QColor edge)
{
    auto *button = new QPushButton(label);
    button->setAccessibleName(label);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Fonts::inter(11.5, QFont::ExtraBold));
    button->setIcon(QIcon(iconOf(icon, 15, text)));
    button->setMinimumHeight(32);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px;"
                                         " padding: 0 12px; }"
                                         "QPushButton:focus { border: 2px solid #93C5FD; }")
                              .arg(fill.name(), text.name(), edge.name()));
    return button;
}

} // namespace

StudentTestCard::StudentTestCard(const TestModel &test, QWidget *parent)
    : QWidget(parent)
    , test_(test)
{
    setObjectName(QStringLiteral("testCard"));
    setAccessibleName(test.title);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 14);
    body->setSpacing(0);
    body->addWidget(buildTopRow());
    body->addSpacing(12);
    QLabel *title = wrappedLabel(test.title, Fonts::inter(14, QFont::ExtraBold), slate);
    title->setObjectName(QStringLiteral("testTitle"));
    // At most two lines.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    body->addWidget(title);
    body->addSpacing(4);
    ElidedLabel *instructor = elidedLabel(TestsRules::instructorLine(test), Fonts::inter(11, QFont::Medium), grey);
    instructor->setObjectName(QStringLiteral("testInstructor"));
    body->addWidget(instructor);

    const QString schedule = TestsRules::scheduleText(test);
    if (!schedule.isEmpty()) {
        body->addSpacing(8);
        auto *box = new Panel(PanelLook{QColor(0xF1F5F9), QColor(), 8}, QMargins(8, 5, 8, 5));
        box->setObjectName(QStringLiteral("testSchedule"));
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(iconLabel(QStringLiteral("calendar_today_outlined"), 13, grey));
        ElidedLabel *text = elidedLabel(schedule, Fonts::inter(10.5, QFont::DemiBold), QColor(0x475569));
        text->setObjectName(QStringLiteral("testScheduleText"));
        row->addWidget(text, 1);
        box->column()->addLayout(row);
        body->addWidget(box);
    }
    body->addSpacing(12);
    body->addWidget(buildStatsStrip());
    body->addSpacing(10);
    body->addWidget(buildNegativeRow());
    outer->addLayout(body);
    footer_ = buildFooter();
    outer->addWidget(footer_);
}

void StudentTestCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, Qt::white);
    if (footer_) {
        painter.save();
        painter.setClipPath(shape);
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
    ElidedLabel *course = elidedLabel(TestsRules::courseChip(test_), Fonts::inter(10, QFont::Bold), blue);
    course->setObjectName(QStringLiteral("testCourseText"));
    chip->column()->addWidget(course);
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    layout->addWidget(chip, 1, Qt::AlignLeft);

    const TestsRules::Badge kind = TestsRules::badge(test_);
    QColor color = green;
    QString icon = QStringLiteral("sensors_rounded");
    if (kind == TestsRules::Badge::expired) {
        color = rose;
        icon = QStringLiteral("block_rounded");
    } else if (kind == TestsRules::Badge::upcoming) {
        color = amber;
        icon = QStringLiteral("schedule_rounded");
    }
    auto *badge = new Pill(icon, TestsRules::badgeText(kind), color, faded(color, 0.1), 9);
    badge->setObjectName(QStringLiteral("testBadge"));
    layout->addWidget(badge);
    layout->addWidget(iconLabel(QStringLiteral("schedule_rounded"), 14, grey));
    QLabel *duration = plainLabel(QString::number(test_.durationMinutes) + QLatin1Char('m'), Fonts::inter(11, QFont::Bold), grey);
    duration->setObjectName(QStringLiteral("testDuration"));
    // The clock before it is its caption on screen.
    duration->setAccessibleName(QStringLiteral("Duration: %1 minutes").arg(test_.durationMinutes));
    layout->addWidget(duration);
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
    bool first = true;
    for (const auto &stat : stats) {
        if (!first) {
            auto *rule = new QWidget;
            rule->setFixedWidth(1);
            rule->setAutoFillBackground(true);
            QPalette palette = rule->palette();
            palette.setColor(QPalette::Window, border);
            rule->setPalette(palette);
            row->addWidget(rule);
        }
        first = false;
        CaptionedFigure::Look look;
        look.caption = {captionFont(), grey};
        look.value = {Fonts::inter(13, QFont::ExtraBold), stat.color};
        look.spacing = 2;
        look.placement = Qt::AlignHCenter;
        auto *cell = new CaptionedFigure(QLatin1String(stat.caption), stat.value, look);
        cell->valueLabel()->setObjectName(QStringLiteral("testStat"));
        row->addWidget(cell, 1);
    }
    strip->column()->addLayout(row);
    return strip;
}

QWidget *StudentTestCard::buildNegativeRow()
{
    CaptionedFigure::Look look;
    look.caption = {Fonts::inter(10.5, QFont::DemiBold), grey};
    look.value = {Fonts::inter(10.5, QFont::Bold), slate};
    look.arrangement = CaptionedFigure::Arrangement::byCaller;
    auto *row = new CaptionedFigure(QStringLiteral("Negative Marking:"), TestsRules::cardNegativeMarking(test_), look);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row->captionLabel());
    layout->addStretch(1);
    QWidget *shown = row->valueLabel();
    if (test_.hasNegativeMarking) {
        // The pill shows the value: read with the caption, not apart.
        row->valueLabel()->hide();
        shown = new Pill(QString(), row->value(), rose, QColor(0xFFF1F2), 10);
    }
    shown->setObjectName(QStringLiteral("testNegative"));
    layout->addWidget(shown);
    return row;
}

QWidget *StudentTestCard::buildFooter()
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("testFooter"));
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 10, 12, 10);
    row->setSpacing(6);
    const TestsRules::Footer state = TestsRules::footer(test_);
    const QString text = TestsRules::footerText(test_);

    QString leftIcon;
    QColor leftColor = grey;
    switch (state) {
    case TestsRules::Footer::timeOver:
        leftIcon = QStringLiteral("schedule_rounded");
        leftColor = rose;
        break;
    case TestsRules::Footer::open:
        break;
    case TestsRules::Footer::upcoming:
        leftIcon = QStringLiteral("calendar_today_outlined");
        leftColor = amber;
        break;
    case TestsRules::Footer::inReview:
        leftIcon = QStringLiteral("schedule_rounded");
        leftColor = amber;
        break;
    case TestsRules::Footer::completed:
        leftIcon = QStringLiteral("check_circle_rounded");
        leftColor = green;
        break;
    }
    // The state and the actions share the line while the state's text fits
    // whole; a narrow card puts the actions on a line below it.
    auto *start = new QWidget;
    auto *startRow = new QHBoxLayout(start);
    startRow->setContentsMargins(0, 0, 0, 0);
    startRow->setSpacing(6);
    int startWidth = 0;
    if (!leftIcon.isEmpty()) {
        startRow->addWidget(iconLabel(leftIcon, 14, leftColor));
        startWidth += 14 + startRow->spacing();
    }
    const QFont leftFont = Fonts::inter(11, QFont::Bold);
    ElidedLabel *left = elidedLabel(text, leftFont, leftColor);
    left->setObjectName(QStringLiteral("testFooterText"));
    startRow->addWidget(left, 1);
    startWidth += QFontMetrics(leftFont).horizontalAdvance(text) + 1;
    auto *end = new QWidget;
    auto *endRow = new QHBoxLayout(end);
    endRow->setContentsMargins(0, 0, 0, 0);
    endRow->setSpacing(6);
    endRow->addStretch(1);
    QHBoxLayout *const actions = std::exchange(row, endRow);

    switch (state) {
    case TestsRules::Footer::timeOver: {
        auto *pill = new Pill(QStringLiteral("lock_outlined"), QStringLiteral("Closed"), grey, QColor(0xF1F5F9), 10.5);
        pill->setObjectName(QStringLiteral("testFooterPill"));
        row->addWidget(pill);
        break;
    }
    case TestsRules::Footer::open: {
        QPushButton *start = footerButton(QStringLiteral("play_arrow_rounded"), QStringLiteral("Start Exam"), Qt::white, blue, blue);
        start->setObjectName(QStringLiteral("startExam"));
        connect(start, &QPushButton::clicked, this, &StudentTestCard::startExam);
        row->addWidget(start);
        break;
    }
    case TestsRules::Footer::upcoming: {
        auto *pill = new Pill(QStringLiteral("schedule_rounded"), QStringLiteral("Upcoming"), amber, QColor(0xFFFBEB), 10.5);
        pill->setObjectName(QStringLiteral("testFooterPill"));
        row->addWidget(pill);
        break;
    }
    case TestsRules::Footer::inReview: {
        auto *pill = new Pill(QStringLiteral("shield_outlined"), QStringLiteral("Evaluation Pending"), amber, QColor(0xFFFBEB), 10.5);
        pill->setObjectName(QStringLiteral("testFooterPill"));
        row->addWidget(pill);
        break;
    }
    case TestsRules::Footer::completed: {
        if (TestsRules::offersCertificate(test_)) {
            QPushButton *certificate = footerButton(QStringLiteral("military_tech_outlined"), QStringLiteral("Certificate"),
                                                    Qt::white, QColor(0xF59E0B), QColor(0xF59E0B));
            certificate->setObjectName(QStringLiteral("testCertificate"));
            connect(certificate, &QPushButton::clicked, this, &StudentTestCard::certificate);
            row->addWidget(certificate);
        }
        QPushButton *scorecard = footerButton(QStringLiteral("chevron_right_rounded"), QStringLiteral("Scorecard"), slate,
                                              Qt::white, border);
        scorecard->setLayoutDirection(Qt::RightToLeft);
        scorecard->setObjectName(QStringLiteral("testScorecard"));
        connect(scorecard, &QPushButton::clicked, this, &StudentTestCard::scorecard);
        row->addWidget(scorecard);
        break;
    }
    }
    const int endWidth = end->sizeHint().width();
    actions->addWidget(new ResponsiveRow(start, end, startWidth + actions->spacing() + endWidth, actions->spacing(), 8), 1);
    return footer;
}
