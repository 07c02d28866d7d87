/*
 * Draws one test as a card of fixed height: status and course on top, then title, optional
 * subject, figures and marking rules, with buttons and a menu in the footer. The constructor lays
 * out the widgets once with empty texts, and bind() fills them from a test; it can be called again
 * to show another test in the same widgets. Clicks leave the card as signals, the menu's with the
 * value of the chosen entry. The white shape, footer band and outline are painted by the card
 * itself beneath its children.
 */
#include "screens/teacher/teacher_test_card.h"

#include "screens/teacher/teacher_tests_rules.h"
#include "screens/teacher/teacher_tests_views.h"
#include "theme/fonts.h"
#include "widgets/captioned_figure.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/limited_text.h"
#include "widgets/menu_opener.h"
#include "widgets/service_text.h"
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
// Used for the footer widget and for the band paintEvent() draws behind it, so the two change
// together.
constexpr int footerHeight = 60;

// The status pill: a small dot and the label on a tinted, bordered pill.
class StatusPill final : public QWidget
{
public:
    StatusPill()
        : font_(Fonts::spaced(Fonts::inter(10, QFont::ExtraBold), 0.5))
    {
        setObjectName(QStringLiteral("testStatus"));
    }
    QString label() const { return look_.label; }
    // Stores the look and sizes the pill to its label. The text is measured in the same font_ that
    // paintEvent() draws with.
    void setLook(const Rules::StatusLook &look)
    {
        look_ = look;
        setAccessibleName(look.label);
        const int textWidth = QFontMetrics(font_).horizontalAdvance(look.label);
        // Left margin 10, dot 5, gap 6, text, right margin 10: a label 40 pixels wide gives a pill
        // of 71 by 24.
        setFixedSize(10 + 5 + 6 + textWidth + 10, 24);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the one-pixel outline wholly inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(faded(look_.hue, 0.35), 1));
        painter.setBrush(faded(look_.hue, 0.1));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look_.hue);
        painter.drawEllipse(QRectF(10, (height() - 5) / 2.0, 5, 5));
        painter.setPen(look_.text);
        painter.setFont(font_);
        // The text starts at 21, the sum of margin, dot and gap in setLook(). A change to one of
        // those numbers has to be made in both places.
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
        // The base class fills the option first, palette included; colours set before this call
        // would be overwritten.
        QMenu::initStyleOption(option, action);
        // fillMenu() marks such actions with this property. Three text roles are set because it is
        // up to the style which of them it draws an entry with.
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
    // A plain widget paints no background of its own; with this it is filled with the palette's
    // Window colour, which makes the line visible.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, border);
    line->setPalette(palette);
    return line;
}

// One figure of the stats strip, caption and value both centred. The name goes to the value label,
// so the number itself can be found by object name.
CaptionedFigure *statColumn(const QString &caption, const QString &value, const QString &name)
{
    CaptionedFigure::Style look;
    look.caption = {Fonts::spaced(Fonts::inter(9.5, QFont::Bold), 0.5), grey, false, Qt::AlignCenter};
    look.value = {Fonts::inter(15, QFont::ExtraBold), ink, false, Qt::AlignCenter};
    look.spacing = 3;
    look.upperCaseCaption = true;
    auto *column = new CaptionedFigure(caption, value, look);
    column->valueLabel()->setObjectName(name);
    return column;
}

// A caption with its value beside it on one line; as in statColumn(), the name belongs to the
// value label.
CaptionedFigure *ruleRow(const QString &caption, const QString &value, const QColor &color, const QString &name)
{
    CaptionedFigure::Style look;
    look.caption = {Fonts::inter(12, QFont::Medium), grey};
    look.value = {Fonts::inter(12, QFont::ExtraBold), color};
    look.arrangement = CaptionedFigure::Arrangement::captionLeft;
    look.spacing = -1;
    auto *row = new CaptionedFigure(caption, value, look);
    row->valueLabel()->setObjectName(name);
    return row;
}

} // namespace

// The build functions create the widgets that bind() writes to without a null check, so bind()
// comes last.
TeacherTestCard::TeacherTestCard(const TestModel &test, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("teacherTestCard"));
    setFixedHeight(height);
    auto *outer = new QVBoxLayout(this);
    // One pixel stays free all round, so the children do not cover the outline painted at the
    // card's edge.
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);

    body_ = new QVBoxLayout;
    body_->setContentsMargins(18, 16, 18, 12);
    body_->setSpacing(0);
    body_->addWidget(buildTopRow());
    body_->addSpacing(12);
    // At most two lines, a longer title cut with an ellipsis.
    title_ = new LimitedText(QString(), Fonts::jakarta(15.5, QFont::ExtraBold), ink, 2);
    title_->setObjectName(QStringLiteral("testTitle"));
    body_->addWidget(title_);
    // The subject line and the room above it come and go with the subject.
    subjectGap_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The layout owns the spacer; subjectGap_ just points at it so that bind() can resize it. It
    // starts with no height.
    body_->addItem(subjectGap_);
    // Takes up the spare height, so the figures and rules rest just above the footer whether the
    // title needs one line or two.
    body_->addStretch(1);
    body_->addWidget(buildStats());
    body_->addSpacing(10);
    passing_ = ruleRow(QStringLiteral("Passing Marks:"), QString(), ink, QStringLiteral("testPassing"));
    body_->addWidget(passing_);
    body_->addSpacing(6);
    negative_ = ruleRow(QStringLiteral("Negative Marking:"), QString(), grey, QStringLiteral("testNegative"));
    body_->addWidget(negative_);
    outer->addLayout(body_, 1);
    outer->addWidget(buildFooter());
    bind(test);
}

// Rewrites everything that depends on the test, so nothing of a previously bound one stays on the
// card. The subject label is the one widget created or deleted on the way; the others are reused.
void TeacherTestCard::bind(const TestModel &test)
{
    test_ = test;
    setAccessibleName(test.title);
    menuButton_->setAccessibleName(QStringLiteral("More actions: ") + ServiceText::isolated(test.title));
    static_cast<StatusPill *>(status_)->setLook(Rules::statusLook(test.status));
    course_->setText(Rules::courseChip(test));
    title_->setText(displayText(test.title));
    const QString subject = Rules::subjectLine(test);
    // Compares the new subject with the label at hand: no subject but a label removes it, a
    // subject without a label creates one, and both together change just the text. With neither
    // there is nothing to do.
    if (subject.isEmpty() && subject_) {
        delete subject_;
        // Reset to null because the null check is what tells a later bind() to create the label
        // again.
        subject_ = nullptr;
        subjectGap_->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        // Resizing a spacer does not tell its layout, which would go on using the old size from
        // its cache.
        body_->invalidate();
    } else if (!subject.isEmpty() && !subject_) {
        subject_ = elidedLabel(subject, Fonts::inter(12, QFont::DemiBold), QColor(0x475569));
        subject_->setObjectName(QStringLiteral("testSubject"));
        subjectGap_->changeSize(0, 4, QSizePolicy::Minimum, QSizePolicy::Fixed);
        // The title is followed by the gap and then the subject: with the title at index 2 the gap
        // is at 3 and the subject goes in at 4, ahead of the stretch. A label still hidden would
        // be passed over by the layout run at the end, hence the show() below.
        body_->insertWidget(body_->indexOf(title_) + 2, subject_);
        // Now, not once the layout gets round to it.
        if (isVisible())
            subject_->show();
    } else if (subject_) {
        subject_->setText(subject);
    }
    questions_->setValue(QString::number(test.totalQuestions));
    marks_->setValue(Rules::wholeNumber(test.totalMarks));
    // Minutes are never turned into hours: 90 is shown as "90m".
    duration_->setValue(QString::number(test.durationMinutes) + u'm');
    passing_->setValue(Rules::wholeNumber(test.passingMarks));
    negative_->setValue(Rules::negativeMarking(test));
    // Set on each bind in both directions, so a reused card loses the red when its new test has no
    // negative marking.
    setTextColor(negative_->valueLabel(), test.hasNegativeMarking ? red : grey);
    questionsButton_->setText(QStringLiteral("Questions (") + QString::number(test.totalQuestions) + u')');
    // It names its test, as the menu button does, so a reader tells the
    // cards' buttons apart.
    questionsButton_->setAccessibleName(questionsButton_->text() + QStringLiteral(": ") + ServiceText::isolated(test.title));
    // The menu is filled anew just when its entries differ from those it holds; otherwise its
    // actions stay as they are.
    QList<Rules::MenuEntry> entries = Rules::menuEntries(test);
    if (entries != menuEntries_)
        fillMenu(std::move(entries));
    // A card in view stands laid out for its new test at once, as a new card does once shown.
    if (isVisible())
        layout()->activate();
}

// Gives each pairing of status and subject its own number. A status of value 1 gives 2 without a
// subject and 3 with one, so equal numbers mean the same status and a subject in both tests or in
// neither.
int TeacherTestCard::kindOf(const TestModel &test)
{
    // The subject line shows while there is a subject.
    return int(test.status) * 2 + (test.subject.isEmpty() ? 0 : 1);
}

void TeacherTestCard::fillMenu(QList<TeacherTestsRules::MenuEntry> entries)
{
    // Kept for the comparison in bind(), and also the list the loop below runs over.
    menuEntries_ = std::move(entries);
    // Deletes the earlier actions, which the menu owns, and their connections go with them.
    menu_->clear();
    for (const Rules::MenuEntry &entry : std::as_const(menuEntries_)) {
        QAction *action = menu_->addAction(QIcon(iconOf(entry.icon, 18, entry.destructive ? rose : grey)), entry.label);
        action->setData(entry.value);
        // Read by CardMenu when it draws the entry; the icon has its rose colour from the line
        // above.
        if (entry.destructive)
            action->setProperty("destructive", true);
        // The value is captured by copy, since the entry it comes from is replaced the next time
        // the menu is filled.
        connect(action, &QAction::triggered, this, [this, value = entry.value] { Q_EMIT menuChosen(value); });
    }
}

// Creates the pill and the course label without content; bind() supplies both.
QWidget *TeacherTestCard::buildTopRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    status_ = new StatusPill;
    layout->addWidget(status_);
    layout->addStretch(1);
    course_ = elidedLabel(QString(), Fonts::inter(11, QFont::Bold), QColor(0x475569));
    course_->setObjectName(QStringLiteral("testCourse"));
    course_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    course_->setStyleSheet(QStringLiteral("QLabel { background: #F1F5F9; border-radius: 10px; padding: 3px 10px; }"));
    layout->addWidget(course_, 0, Qt::AlignRight);
    // Item 2 is the course label, after the pill and the stretch. It gets no share of the spare
    // width, which all goes to the stretch between the two.
    layout->setStretch(2, 0);
    course_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Limits a long course name, so that it cannot crowd out the status pill.
    course_->setMaximumWidth(220);
    return row;
}

QWidget *TeacherTestCard::buildStats()
{
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("testStats"));
    // The selector names the strip alone. A rule without it would also reach the labels inside and
    // give each its own frame.
    strip->setStyleSheet(QStringLiteral("#testStats { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 12px; }"));
    strip->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(8, 10, 8, 10);
    layout->setSpacing(0);
    questions_ = statColumn(QStringLiteral("Questions"), QString(), QStringLiteral("testQuestions"));
    // The three columns have equal stretch and the dividers none, so the columns share the width
    // evenly.
    layout->addWidget(questions_, 1);
    layout->addWidget(divider());
    marks_ = statColumn(QStringLiteral("Marks"), QString(), QStringLiteral("testMarks"));
    layout->addWidget(marks_, 1);
    layout->addWidget(divider());
    duration_ = statColumn(QStringLiteral("Duration"), QString(), QStringLiteral("testDuration"));
    layout->addWidget(duration_, 1);
    return strip;
}

// Creates the buttons and the menu. The questions button has no text and the menu no entries until
// bind() runs.
QWidget *TeacherTestCard::buildFooter()
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("testFooter"));
    footer->setFixedHeight(footerHeight);
    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(16, 10, 10, 10);
    layout->setSpacing(8);
    questionsButton_ = filledButton(QStringLiteral("format_list_bulleted_rounded"), QString(), blue, 36);
    questionsButton_->setObjectName(QStringLiteral("testQuestionsButton"));
    questionsButton_->setFont(Fonts::inter(12, QFont::Bold));
    connect(questionsButton_, &QPushButton::clicked, this, &TeacherTestCard::questionsRequested);
    layout->addWidget(questionsButton_);
    QPushButton *results = outlinedButton(QStringLiteral("bar_chart_rounded"), QStringLiteral("Results"), blue, 36);
    results->setObjectName(QStringLiteral("testResultsButton"));
    results->setFont(Fonts::inter(12, QFont::Bold));
    connect(results, &QPushButton::clicked, this, &TeacherTestCard::resultsRequested);
    layout->addWidget(results);
    layout->addStretch(1);

    // The card is the menu's parent, so the menu is deleted with it.
    menu_ = new CardMenu(this);
    menu_->setObjectName(QStringLiteral("testMenu"));
    menu_->setStyleSheet(QStringLiteral("QMenu { background: white; border: 1px solid #E2E8F0; padding: 6px; }"
                                        "QMenu::item { padding: 8px 18px 8px 10px; border-radius: 6px; }"
                                        "QMenu::item:selected { background: #F1F5F9; }"));
    menuButton_ = new QPushButton;
    menuButton_->setObjectName(QStringLiteral("testMenuButton"));
    menuButton_->setToolTip(QStringLiteral("More actions"));
    menuButton_->setCursor(Qt::PointingHandCursor);
    menuButton_->setIcon(QIcon(iconOf(QStringLiteral("more_vert_rounded"), 20, grey)));
    menuButton_->setFixedSize(36, 36);
    menuButton_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 18px; }"
                                              "QPushButton:hover { background: #E2E8F0; }"
                                              "QPushButton:focus { border: 2px solid #93C5FD; }"));
    MenuOpener::attach(menuButton_, menu_);
    connect(menuButton_, &QPushButton::clicked, this, [this] {
        // Opens the menu below the button with their right edges in line: for a menu 200 wide and
        // the button's 36, x is -164 from the button's left edge. popup() returns at once, and a
        // choice arrives later through the action's triggered signal.
        menu_->popup(menuButton_->mapToGlobal(QPoint(menuButton_->width() - menu_->sizeHint().width(), menuButton_->height())));
    });
    layout->addWidget(menuButton_);
    return footer;
}

// Paints from the back to the front: white shape, footer band with its upper line, then the
// outline over the edges of both.
void TeacherTestCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shifted by half a pixel so that the one-pixel outline falls on whole pixels inside the
    // widget.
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
    // Ends the clip before the outline is drawn; with it still set, the outer half of the stroke
    // would be cut away.
    painter.restore();
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}
