/*
 * Shows the attempts made at one test under summary figures, and lets the teacher approve the
 * pending ones together. The view loads the attempts, and the figures, the banner and the rows are
 * all built from that one list, so they agree with each other. Coming back from an attempt reloads
 * it, as does an approval unless it definitely failed. Whether an approval is running is kept in
 * the screen, not in the banner, so a banner built meanwhile still shows the right state.
 */
#include "screens/teacher/teacher_test_results_screen.h"

#include "screens/teacher/attempt_list_view.h"
#include "screens/teacher/teacher_attempt_detail_screen.h"
#include "screens/teacher/teacher_results_rules.h"
#include "screens/teacher/teacher_results_views.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "widgets/busy_guard.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_container.h"
#include "widgets/empty_state.h"
#include "widgets/link_button.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_scroll.h"
#include "widgets/page_title_bar.h"
#include "widgets/panel.h"
#include "widgets/spinner.h"
#include "widgets/view_helpers.h"
#include "widgets/view_place.h"
#include "widgets/write_result.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using ResultsViews::amber;
using ResultsViews::text;

namespace {

const QColor ink(0x0F172A);
const QColor darkSlate(0x1E293B);
const QColor caption(0x64748B);

// The object name goes to the label with the value, not to the card, so the figure itself can be
// looked up by name.
QWidget *figureCard(const QString &label, const QString &value, const QString &objectName)
{
    CaptionedFigure::Style look;
    look.caption = {Fonts::inter(10, QFont::Bold), caption};
    look.value = {Fonts::inter(20, QFont::Black), ink};
    look.spacing = 4;
    look.upperCaseCaption = true;
    auto *content = new CaptionedFigure(label, value, look);
    content->valueLabel()->setObjectName(objectName);
    return new CardContainer(content, 16);
}

} // namespace

TeacherTestResultsScreen::TeacherTestResultsScreen(TestModel test, QWidget *parent)
    : QWidget(parent)
    , test_(std::move(test))
{
    setObjectName(QStringLiteral("TeacherTestResultsScreen"));
    ResultsViews::setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ResultsViews::titleBar(test_.title));
    // The loader holds its own copy of the id and does not depend on the screen's members.
    const QString testId = test_.id;
    view_ = new AsyncView<Attempts>(
        [testId] { return TeacherApi::testResults(testId); },
        [this](const Attempts &attempts, const auto &) { return buildContent(attempts); });
    layout->addWidget(view_, 1);
}

// Builds the whole page again from the attempts it is given, including the banner and its button.
QWidget *TeacherTestResultsScreen::buildContent(const Attempts &attempts)
{
    const ResultsRules::Figures figures = ResultsRules::figures(attempts);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(buildFigures(figures.attempted, figures.average));
    // With nothing pending there is no banner, and so no approve button or spinner either;
    // showApproving checks its pointers for that reason.
    if (figures.pending > 0) {
        column->addSpacing(12);
        column->addWidget(buildPendingBanner(figures.pending));
    }
    column->addSpacing(18);
    QLabel *heading = text(QStringLiteral("Student Results"), Fonts::inter(14, QFont::ExtraBold), ink);
    heading->setObjectName(QStringLiteral("resultsHeading"));
    column->addWidget(heading);
    column->addSpacing(10);
    column->addWidget(buildRows(attempts));
    // Takes up the height left over, so a short list stays at the top of the page.
    column->addStretch(1);
    QScrollArea *scroll = pageScroll(page);
    scroll->setObjectName(QStringLiteral("resultsScroll"));
    return scroll;
}

// Both cards have the same stretch and share the width evenly. The average is set against the
// total marks of the test this screen was given, not against anything in the attempts.
QWidget *TeacherTestResultsScreen::buildFigures(int attempted, double average)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(figureCard(QStringLiteral("Attempted"), QString::number(attempted), QStringLiteral("attemptedFigure")), 1);
    layout->addWidget(figureCard(QStringLiteral("Avg Score"), ResultsRules::scoreLine(average, test_.totalMarks),
                                 QStringLiteral("averageFigure")),
                      1);
    return row;
}

QWidget *TeacherTestResultsScreen::buildPendingBanner(int pending)
{
    auto *banner = new Panel(PanelLook{faded(amber, 0.08), faded(amber, 0.25), 16}, QMargins(14, 8, 8, 8));
    banner->setObjectName(QStringLiteral("pendingBanner"));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(iconLabel(QStringLiteral("hourglass_top_rounded"), 18, amber), 0, Qt::AlignVCenter);
    QLabel *line = text(ResultsRules::pendingText(pending), Fonts::inter(12, QFont::Bold), darkSlate, true);
    line->setObjectName(QStringLiteral("pendingText"));
    line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(line, 1);
    QPushButton *approveAll = linkButton(QStringLiteral("Approve All"), QStringLiteral("approveAll"));
    approveAll->setAccessibleName(QStringLiteral("Approve All"));
    // Added after the button's existing rules, so only its disabled state, during an approval,
    // turns grey.
    approveAll->setStyleSheet(approveAll->styleSheet() + QStringLiteral("QPushButton:disabled { color: #94A3B8; }"));
    connect(approveAll, &QPushButton::clicked, this, [this] { bulkApprove(); });
    auto *spinner = new Spinner(amber, 16);
    spinner->setObjectName(QStringLiteral("approveAllSpinner"));
    row->addWidget(spinner, 0, Qt::AlignVCenter);
    row->addWidget(approveAll, 0, Qt::AlignVCenter);
    approveAll_ = approveAll;
    approvingSpinner_ = spinner;
    // Has to come after both pointers are stored. It hides the new spinner when nothing is
    // running, and if the page is rebuilt during an approval it brings the button up disabled and
    // the spinner visible.
    showApproving();
    banner->column()->addLayout(row);
    return banner;
}

QWidget *TeacherTestResultsScreen::buildRows(const Attempts &attempts)
{
    if (attempts.isEmpty()) {
        auto *empty = new EmptyState(QStringLiteral("assignment_outlined"), QStringLiteral("No attempts yet"),
                                     QStringLiteral("Results will appear here once students take this test."));
        empty->setObjectName(QStringLiteral("resultsEmpty"));
        return empty;
    }
    AttemptRowLook look;
    look.chevron = true;
    auto *rows = new AttemptListView(look);
    rows->setAttempts(attempts);
    // An attempt keeps its id when a reload adds or moves rows, which a row number does not, so
    // the id is what identifies the teacher's place.
    ViewPlace::setKeyRole(rows, AttemptListModel::idRole);
    connect(rows, &AttemptListView::chosen, this, [this](const QString &id) { openAttempt(id); });
    return rows;
}

// Brings the button and the spinner in line with approving_. It is called for a new banner and
// handed to the guard in bulkApprove, so it must cope with there being no banner.
void TeacherTestResultsScreen::showApproving()
{
    if (approveAll_)
        approveAll_->setEnabled(!approving_);
    if (approvingSpinner_)
        approvingSpinner_->setVisible(approving_);
}

// Approves through a single call for the whole test, then reloads. A second click while one is
// running returns at once, because approving_ is still set.
QCoro::Task<> TeacherTestResultsScreen::bulkApprove()
{
    if (approving_)
        co_return;
    BusyGuard busy(this, approving_, [this] { showApproving(); });
    QPointer<TeacherTestResultsScreen> self(this);
    try {
        // Only the test's id is sent, so the service determines which attempts are approved. The
        // message gives the count it returns, not the banner's number, which dates from the last
        // load.
        const int approved = co_await TeacherApi::bulkApprove(test_.id);
        if (!self)
            co_return;
        showMessage(this, ResultsRules::approvedText(approved), MessageOptions::successful());
        // The same rows, approved: the teacher's place on them stays.
        view_->reload();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // The screen can vanish during a failed call just as in a successful one, so this path
        // needs its own check before showing anything.
        if (!self)
            co_return;
        showMessage(this, WriteResults::message(failure, QStringLiteral("Could not approve: "), QStringLiteral("The approval")));
        // A definite failure changed nothing, so the rows stay as they are. An unclear one may
        // have approved them, and only a reload can tell.
        if (WriteResults::classify(failure) == WriteResult::mayHaveGoneThrough)
            view_->reload();
    }
}

// The id is a copy, as the row that sent it may be replaced while the coroutine waits. Without a
// navigation stack around the screen there is nowhere to open the attempt, and nothing happens.
QCoro::Task<> TeacherTestResultsScreen::openAttempt(QString attemptId)
{
    NavigationStack *stack = NavigationStack::containing(this);
    if (!stack)
        co_return;
    QPointer<TeacherTestResultsScreen> self(this);
    // Waits until the pushed screen is done. Its result is not looked at, so the list is reloaded
    // even if the teacher only had a look.
    co_await stack->push(new TeacherAttemptDetailScreen(attemptId));
    // The review may have approved the attempt: the same list again, at the
    // teacher's place on it.
    if (self)
        view_->reload();
}
