#include "screens/teacher/teacher_test_card.h"

#include "screens/teacher/teacher_tests_rules.h"
#include "screens/teacher/teacher_tests_views.h"
#include "theme/fonts.h"
#include "widgets/captioned_figure.h"
#include "widgets/elided_label.h"
#include "widgets/menu_opener.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleOptionMenuItem>
#include <QVBoxLayout>

namespace Rules = TeacherTestsRules;
using namespace TeacherTestsViews;

namespace {

const QColor footerFill(0xF8FAFC);
const QColor red(0xDC2626);
constexpr qreal radius = 18;
constexpr int footerHeight = 60;

// The status pill: a small dot and the label on a tinted, bordered pill.
class StatusPill final : public QWidget
{
public:
    explicit StatusPill(const Rules::StatusLook &look)
        : look_(look)
        , font_(Fonts::spaced(Fonts::inter(10, QFont::ExtraBold), 0.5))
    {
        setObjectName(QStringLiteral("testStatus"));
        setAccessibleName(look.label);
        const int textWidth = QFontMetrics(font_).horizontalAdvance(look.label);
        setFixedSize(10 + 5 + 6 + textWidth + 10, 24);
    }
    QString label() const { return look_.label; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(faded(look_.hue, 0.35), 1));
        painter.setBrush(faded(look_.hue, 0.1));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look_.hue);
        painter.drawEllipse(QRectF(10, (height() - 5) / 2.0, 5, 5));
        painter.setPen(look_.text);
        painter.setFont(font_);
        painter.drawText(QRect(21, 0, width() - 21, height()), Qt::AlignVCenter | Qt::AlignLeft, look_.label);
    }

private:
    Rules::StatusLook look_;
    QFont font_;
};

// The card's menu, its destructive entry in rose red.
class CardMenu final : public QMenu
{
public:
    using QMenu::QMenu;

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override
    {
        QMenu::initStyleOption(option, action);
        if (action && action->property("destructive").toBool()) {
            for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
                option->palette.setColor(role, rose);
        }
    }
};

QWidget *divider()
{
    auto *line = new QWidget;
    line->setFixedSize(1, 30);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, border);
    line->setPalette(palette);
    return line;
}

QWidget *statColumn(const QString &caption, const QString &value, const QString &name)
{
    CaptionedFigure::Look look;
    look.caption = {Fonts::spaced(Fonts::inter(9.5, QFont::Bold), 0.5), grey, false, Qt::AlignCenter};
    look.value = {Fonts::inter(15, QFont::ExtraBold), ink, false, Qt::AlignCenter};
    look.spacing = 3;
    look.upperCaseCaption = true;
    auto *column = new CaptionedFigure(caption, value, look);
    column->valueLabel()->setObjectName(name);
    return column;
}

QWidget *ruleRow(const QString &caption, const QString &value, const QColor &color, const QString &name)
{
    CaptionedFigure::Look look;
    look.caption = {Fonts::inter(12, QFont::Medium), grey};
    look.value = {Fonts::inter(12, QFont::ExtraBold), color};
    look.arrangement = CaptionedFigure::Arrangement::captionLeft;
    look.spacing = -1;
    auto *row = new CaptionedFigure(caption, value, look);
    row->valueLabel()->setObjectName(name);
    return row;
}

} // namespace

TeacherTestCard::TeacherTestCard(const TestModel &test, QWidget *parent)
    : QWidget(parent)
    , test_(test)
{
    setObjectName(QStringLiteral("teacherTestCard"));
    setAccessibleName(test.title);
    setFixedHeight(height);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(18, 16, 18, 12);
    body->setSpacing(0);
    body->addWidget(buildTopRow());
    body->addSpacing(12);
    QLabel *title = wrappedLabel(test.title, Fonts::jakarta(15.5, QFont::ExtraBold), ink);
    title->setObjectName(QStringLiteral("testTitle"));
    // At most two lines; a longer title is cut.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    body->addWidget(title);
    const QString subject = Rules::subjectLine(test);
    if (!subject.isEmpty()) {
        body->addSpacing(4);
        ElidedLabel *line = elidedLabel(subject, Fonts::inter(12, QFont::DemiBold), QColor(0x475569));
        line->setObjectName(QStringLiteral("testSubject"));
        body->addWidget(line);
    }
    body->addStretch(1);
    body->addWidget(buildStats());
    body->addSpacing(10);
    body->addWidget(ruleRow(QStringLiteral("Passing Marks:"), Rules::wholeNumber(test.passingMarks), ink,
                            QStringLiteral("testPassing")));
    body->addSpacing(6);
    body->addWidget(ruleRow(QStringLiteral("Negative Marking:"), Rules::negativeMarking(test),
                            test.hasNegativeMarking ? red : grey, QStringLiteral("testNegative")));
    outer->addLayout(body, 1);
    outer->addWidget(buildFooter());
}

QWidget *TeacherTestCard::buildTopRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new StatusPill(Rules::statusLook(test_.status)));
    layout->addStretch(1);
    ElidedLabel *course = elidedLabel(Rules::courseChip(test_), Fonts::inter(11, QFont::Bold), QColor(0x475569));
    course->setObjectName(QStringLiteral("testCourse"));
    course->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    course->setStyleSheet(QStringLiteral("QLabel { background: #F1F5F9; border-radius: 10px; padding: 3px 10px; }"));
    layout->addWidget(course, 0, Qt::AlignRight);
    layout->setStretch(2, 0);
    course->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    course->setMaximumWidth(220);
    return row;
}

QWidget *TeacherTestCard::buildStats()
{
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("testStats"));
    strip->setStyleSheet(QStringLiteral("#testStats { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 12px; }"));
    strip->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(8, 10, 8, 10);
    layout->setSpacing(0);
    layout->addWidget(statColumn(QStringLiteral("Questions"), QString::number(test_.totalQuestions),
                                 QStringLiteral("testQuestions")), 1);
    layout->addWidget(divider());
    layout->addWidget(statColumn(QStringLiteral("Marks"), Rules::wholeNumber(test_.totalMarks), QStringLiteral("testMarks")), 1);
    layout->addWidget(divider());
    layout->addWidget(statColumn(QStringLiteral("Duration"), QString::number(test_.durationMinutes) + u'm',
                                 QStringLiteral("testDuration")), 1);
    return strip;
}

QWidget *TeacherTestCard::buildFooter()
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("testFooter"));
    footer->setFixedHeight(footerHeight);
    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(16, 10, 10, 10);
    layout->setSpacing(8);
    QPushButton *questions = filledButton(QStringLiteral("format_list_bulleted_rounded"),
                                          QStringLiteral("Questions (") + QString::number(test_.totalQuestions) + u')',
                                          blue, 36);
    questions->setObjectName(QStringLiteral("testQuestionsButton"));
    questions->setFont(Fonts::inter(12, QFont::Bold));
    connect(questions, &QPushButton::clicked, this, &TeacherTestCard::questionsRequested);
    layout->addWidget(questions);
    QPushButton *results = outlinedButton(QStringLiteral("bar_chart_rounded"), QStringLiteral("Results"), blue, 36);
    results->setObjectName(QStringLiteral("testResultsButton"));
    results->setFont(Fonts::inter(12, QFont::Bold));
    connect(results, &QPushButton::clicked, this, &TeacherTestCard::resultsRequested);
    layout->addWidget(results);
    layout->addStretch(1);

    menu_ = new CardMenu(this);
    menu_->setObjectName(QStringLiteral("testMenu"));
    for (const Rules::MenuEntry &entry : Rules::menuEntries(test_)) {
        QAction *action = menu_->addAction(QIcon(iconOf(entry.icon, 18, entry.destructive ? rose : grey)), entry.label);
        action->setData(entry.value);
        if (entry.destructive)
            action->setProperty("destructive", true);
        connect(action, &QAction::triggered, this, [this, value = entry.value] { Q_EMIT menuChosen(value); });
    }
    menu_->setStyleSheet(QStringLiteral("QMenu { background: white; border: 1px solid #E2E8F0; padding: 6px; }"
                                        "QMenu::item { padding: 8px 18px 8px 10px; border-radius: 6px; }"
                                        "QMenu::item:selected { background: #F1F5F9; }"));
    menuButton_ = new QPushButton;
    menuButton_->setObjectName(QStringLiteral("testMenuButton"));
    menuButton_->setAccessibleName(QStringLiteral("More actions"));
    menuButton_->setToolTip(QStringLiteral("More actions"));
    menuButton_->setCursor(Qt::PointingHandCursor);
    menuButton_->setIcon(QIcon(iconOf(QStringLiteral("more_vert_rounded"), 20, grey)));
    menuButton_->setFixedSize(36, 36);
    menuButton_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 18px; }"
                                              "QPushButton:hover { background: #E2E8F0; }"
                                              "QPushButton:focus { border: 2px solid #93C5FD; }"));
    MenuOpener::attach(menuButton_, menu_);
    connect(menuButton_, &QPushButton::clicked, this, [this] {
        menu_->popup(menuButton_->mapToGlobal(QPoint(menuButton_->width() - menu_->sizeHint().width(), menuButton_->height())));
    });
    layout->addWidget(menuButton_);
    return footer;
}

void TeacherTestCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, Qt::white);
    // The footer band, clipped to the card's rounded bottom.
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(QRectF(box.left(), box.bottom() - footerHeight, box.width(), footerHeight), footerFill);
    painter.setPen(QPen(border, 1));
    painter.drawLine(QPointF(box.left(), box.bottom() - footerHeight), QPointF(box.right(), box.bottom() - footerHeight));
    painter.restore();
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}
