/*
 * Lays out one finished test result as a single scrolling page, built once in the constructor and
 * not refreshed afterwards. The constructor makes a block with the verdict, the score card and the
 * answer heading, and a second block with the button back, then hands both to the answer list as
 * its header and footer. The service's pass flag picks the wording, icon and colour, and decides
 * whether the certificate button exists. Moving to another page goes through the navigation stack
 * that contains this page, and nothing happens when there is none.
 */
#include "screens/student/student_test_result_screen.h"

#include "screens/student/student_test_certificate_screen.h"
#include "screens/student/student_tests_rules.h"
#include "screens/student/student_tests_views.h"
#include "theme/fonts.h"
#include "widgets/answer_review_list.h"
#include "widgets/busy_button.h"
#include "widgets/captioned_figure.h"
#include "widgets/display_text.h"
#include "widgets/card_container.h"
#include "widgets/navigation_stack.h"
#include "widgets/status_badge.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each value is red, green and blue in two hex digits. QColor ignores the alpha of a plain RGB
// number and makes the colour opaque, so none is written here; faded() is used where a tint is
// wanted.
const QColor green(0x16A34A);
const QColor rose(0xE11D48);
const QColor blue(0x1754F7);
const QColor dark(0x0F172A);
const QColor slate(0x334155);
const QColor grey(0x64748B);

// A figure over its caption.
QWidget *scoreStat(const QString &caption, const QString &value)
{
    CaptionedFigure::Style look;
    look.caption = {Fonts::inter(11), grey};
    look.value = {Fonts::inter(22, QFont::Black), dark};
    look.arrangement = CaptionedFigure::Arrangement::valueAbove;
    look.spacing = 2;
    look.placement = Qt::AlignHCenter;
    auto *stat = new CaptionedFigure(caption, value, look);
    // The figures made here all carry this same object name, so a lookup by name alone finds
    // several; the caption is what tells them apart.
    stat->valueLabel()->setObjectName(QStringLiteral("scoreValue"));
    return stat;
}

} // namespace

// The member result_ is set before the body runs, which matters because buildScoreCard, called
// halfway through, reads it instead of taking a parameter. Code that runs after construction must
// also use result_, since the reference passed in may be gone by then.
StudentTestResultScreen::StudentTestResultScreen(const TestResult &result, QWidget *parent)
    : QWidget(parent)
    , result_(result)
{
    setObjectName(QStringLiteral("StudentTestResultScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new TestsViews::TopBar(QStringLiteral("Test Result"), false);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("closeResult"));
    close->setIcon(QIcon(iconOf(QStringLiteral("close_rounded"), 22, dark)));
    close->setIconSize(QSize(22, 22));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &StudentTestResultScreen::backToFrame);
    bar->addTrailing(close);
    layout->addWidget(bar);

    // The verdict is taken as the service gives it and not worked out from the marks, so a pass
    // mark changed elsewhere cannot make this page disagree with the service.
    const bool passed = result.isPassed;
    const QColor tone = passed ? green : rose;
    // The list of answers is the page: what stands above and below the
    // answers scrolls with them.
    auto *top = new QWidget;
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget *badge = iconTile(passed ? QStringLiteral("emoji_events_rounded") : QStringLiteral("sentiment_dissatisfied_rounded"),
                              96, 46, faded(tone, 0.1), tone, 48);
    badge->setObjectName(passed ? QStringLiteral("resultPassedIcon") : QStringLiteral("resultFailedIcon"));
    column->addWidget(badge, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    QLabel *heading = plainLabel(passed ? QStringLiteral("Congratulations! 🎉") : QStringLiteral("Keep Practicing!"),
                                 Fonts::inter(20, QFont::Black), dark);
    heading->setObjectName(QStringLiteral("resultHeading"));
    column->addWidget(heading, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    QLabel *title = wrappedLabel(displayText(result.testTitle), Fonts::inter(13, QFont::Medium), grey);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addSpacing(24);
    column->addWidget(buildScoreCard());
    // The certificate button is created only for a passed test, so on a failed one there is no
    // hidden or disabled button to find, and the spacing above it is left out too.
    if (passed) {
        column->addSpacing(16);
        QPushButton *certificate = outlinedButton(QStringLiteral("workspace_premium_outlined"), QStringLiteral("View Certificate"),
                                                  blue, testPageOutlinedLook());
        certificate->setObjectName(QStringLiteral("viewCertificate"));
        // The certificate page is pushed on top, so this page stays beneath it. The id comes from
        // the member copy because the click arrives long after the constructor's argument was
        // valid.
        connect(certificate, &QPushButton::clicked, this, [this] {
            if (NavigationStack *stack = NavigationStack::containing(this))
                stack->push(new StudentTestCertificateScreen(result_.testId));
        });
        column->addWidget(certificate);
    }
    column->addSpacing(20);
    column->addWidget(plainLabel(QStringLiteral("Answer Review"), Fonts::inter(14, QFont::ExtraBold), dark));
    column->addSpacing(10);

    auto *bottom = new QWidget;
    auto *below = new QVBoxLayout(bottom);
    below->setContentsMargins(0, 0, 0, 0);
    below->setSpacing(0);
    // Ten pixels follow each answer, then ten more.
    below->addSpacing(result.answers.isEmpty() ? 10 : 10 + AnswerReviewList::gap);
    auto *back = new BusyButton(QStringLiteral("Back to Dashboard"), blue, false);
    back->setObjectName(QStringLiteral("backToDashboard"));
    connect(back, &QPushButton::clicked, this, &StudentTestResultScreen::backToFrame);
    below->addWidget(back);

    AnswerReviewCard::Style look;
    look.correct = green;
    look.wrong = rose;
    look.optionText = slate;
    look.explanation = true;
    auto *answers = new AnswerReviewList(result.answers, look);
    answers->setObjectName(QStringLiteral("resultScroll"));
    answers->setAccessibleName(QStringLiteral("Answer Review"));
    // Header and footer belong to the list so that one scroll bar moves the whole page; placed in
    // the outer layout instead, they would stay fixed and take height from the answers.
    answers->setHeader(top);
    answers->setFooter(bottom);
    // The left and right padding add up to 20 + 20 = 40, the same 40 taken off the maximum content
    // width below. Change one and the other must follow: 720 of content and 40 of padding make
    // 760.
    answers->setPadding([] { return QMargins(20, 24, 20, 24); });
    // The column stands at most 760 wide, its padding included.
    answers->setMaximumContentWidth(760 - 40);
    layout->addWidget(answers, 1);
}

// Builds the card from result_ alone, so it must run after that member is set. It picks the tone
// by the same rule as the constructor, which keeps the bar and the badge in the colour of the icon
// above.
QWidget *StudentTestResultScreen::buildScoreCard()
{
    const bool passed = result_.isPassed;
    const QColor tone = passed ? green : rose;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *stats = new QHBoxLayout;
    // The three figures have an equal stretch of 1, so they share the width evenly however long
    // their numbers are.
    stats->addWidget(scoreStat(QStringLiteral("Score"), TestsRules::wholeNumber(result_.scoreObtained)), 1);
    stats->addWidget(scoreStat(QStringLiteral("Out of"), TestsRules::wholeNumber(result_.totalMarks)), 1);
    stats->addWidget(scoreStat(QStringLiteral("Correct"), QString::number(result_.correctAnswers)), 1);
    column->addLayout(stats);
    column->addSpacing(18);
    auto *bar = new TestsViews::LinearBar(10, tone, QColor(0xE2E8F0));
    bar->setObjectName(QStringLiteral("scoreBar"));
    bar->setFraction(TestsRules::scoreFraction(result_.scoreObtained, result_.totalMarks));
    column->addWidget(bar);
    column->addSpacing(10);
    auto *status = new StatusBadge(passed ? QStringLiteral("Passed") : QStringLiteral("Not Passed"), tone);
    status->setObjectName(QStringLiteral("resultStatus"));
    column->addWidget(status, 0, Qt::AlignHCenter);
    return new CardContainer(content, 18);
}

// Goes back to the first page of the stack and not just one page down, so whatever was opened on
// the way to this result is closed as well. The close button and the button below the answers both
// end here.
void StudentTestResultScreen::backToFrame()
{
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->popToFirst();
}
