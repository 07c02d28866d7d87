/*
 * Loads one attempt and shows its summary, an approval button and optional feedback as the header
 * of the answer list. Pressing the button runs toggleApproval, which asks for feedback when
 * approving, sends the change and reloads the attempt. A reload that differs only in approval,
 * figures or feedback is written into the existing widgets by takeInPlace. shown_ holds the load
 * now on the page and serves both that comparison and the button's next press. The button stays
 * busy while either the change or a load is running.
 */
#include "screens/teacher/teacher_attempt_detail_screen.h"

#include "screens/teacher/attempt_approval_dialog.h"
#include "screens/teacher/teacher_results_rules.h"
#include "screens/teacher/teacher_results_views.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/answer_review_list.h"
#include "widgets/app_avatar.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/captioned_figure.h"
#include "widgets/card_container.h"
#include "widgets/dialog_result.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/message_bar.h"
#include "widgets/page_title_bar.h"
#include "widgets/status_badge.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using ResultsViews::green;
using ResultsViews::indigo;
using ResultsViews::rose;
using ResultsViews::text;

namespace {

const QColor dark(0x0F172A);
const QColor grey(0x64748B);
const QColor lightGrey(0x94A3B8);
const QColor slate(0x475569);

// A figure under its upper-cased caption.
CaptionedFigure *stat(const QString &label, const QString &value, const QColor &color = dark)
{
    CaptionedFigure::Style look;
    look.caption = {Fonts::inter(9.5, QFont::Bold), lightGrey};
    look.value = {Fonts::inter(13, QFont::ExtraBold), color};
    look.spacing = 2;
    look.upperCaseCaption = true;
    auto *shown = new CaptionedFigure(label, value, look);
    shown->valueLabel()->setObjectName(QStringLiteral("statValue"));
    return shown;
}

// Used for the first build and for the update in place, so both word the score alike.
QString scoreText(const TeacherAttemptDetail &detail)
{
    return ResultsRules::scoreLine(detail.summary.scoreObtained, detail.summary.totalMarks);
}

// Number and order count: given both ends of each list, std::equal returns false for 10 answers
// against 11, and also for the same answers in another order.
bool sameAnswers(const QList<TestAnswerReview> &shown, const QList<TestAnswerReview> &loaded)
{
    return std::equal(shown.begin(), shown.end(), loaded.begin(), loaded.end(), [](const TestAnswerReview &a, const TestAnswerReview &b) {
        return a.questionText == b.questionText && a.options == b.options && a.selectedIndex == b.selectedIndex
            && a.correctIndex == b.correctIndex && a.explanation == b.explanation;
    });
}

// Whether the page shown for one load can take the other in place: the
// same attempt of the same student, answered alike, with the same outcome.
bool sameShape(const TeacherAttemptDetail &shown, const TeacherAttemptDetail &loaded)
{
    const TeacherAttemptSummary &a = shown.summary;
    const TeacherAttemptSummary &b = loaded.summary;
    // Compares what takeInPlace has no means to rewrite: names, submission time, outcome badge and
    // answers. Approval, marks, counts, time taken and feedback may differ. A flipped approval
    // alone therefore passes, while a changed isPassed does not. A new field on the page belongs
    // either here or in takeInPlace.
    return a.id == b.id && a.studentName == b.studentName && a.testTitle == b.testTitle && a.submittedAt == b.submittedAt
        && a.isPassed == b.isPassed && sameAnswers(shown.answers, loaded.answers);
}

} // namespace

TeacherAttemptDetailScreen::TeacherAttemptDetailScreen(QString attemptId, QWidget *parent)
    : QWidget(parent)
    , attemptId_(std::move(attemptId))
{
    setObjectName(QStringLiteral("TeacherAttemptDetailScreen"));
    ResultsViews::setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ResultsViews::titleBar(QStringLiteral("Attempt Review")));
    // The loader gets its own copy of the id and does not have to reach through the page for it.
    const QString id = attemptId_;
    view_ = new AsyncView<TeacherAttemptDetail>(
        [id] { return TeacherApi::attemptDetail(id); },
        [this](const TeacherAttemptDetail &detail, const std::function<void()> &) { return buildContent(detail); });
    view_->setUpdate([this](QWidget *content, const TeacherAttemptDetail &detail) { return takeInPlace(content, detail); });
    // Until the attempt has loaded again the toggle names the state before
    // the change: pressed then, it would flip the result straight back.
    connect(view_, &AsyncViewBase::busyChanged, this, [this] { showToggling(); });
    layout->addWidget(view_, 1);
}

// Each run points shown_, content_, action_, stats_ and feedbackSlot_ at the new page, and
// takeInPlace later writes through them. shown_ is set first, so it already matches the button
// built further down.
QWidget *TeacherAttemptDetailScreen::buildContent(const TeacherAttemptDetail &detail)
{
    shown_ = detail;
    // The list of answers is the page: the summary scrolls above them.
    auto *top = new QWidget;
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildSummaryCard(detail));
    column->addSpacing(16);
    column->addWidget(buildActionButton(detail));
    // Hidden while there is no feedback; an approval may bring one.
    feedbackSlot_ = new QWidget;
    auto *slot = new QVBoxLayout(feedbackSlot_);
    slot->setContentsMargins(0, 12, 0, 0);
    // The slot must be in the column before showFeedback runs. Until then it has no parent, and
    // making a parentless widget visible would open it as a window of its own.
    column->addWidget(feedbackSlot_);
    showFeedback(detail.teacherFeedback);
    column->addSpacing(20);
    column->addWidget(text(QStringLiteral("Answer Review"), Fonts::inter(14, QFont::ExtraBold), dark));
    if (!detail.answers.isEmpty())
        column->addSpacing(10);
    AnswerReviewCard::Style look;
    look.correct = green;
    look.wrong = rose;
    look.optionText = slate;
    look.padding = 16;
    look.wrongName = QStringLiteral("Student's answer (wrong)");
    auto *answers = new AnswerReviewList(detail.answers, look);
    answers->setObjectName(QStringLiteral("attemptScroll"));
    answers->setAccessibleName(QStringLiteral("Answer Review"));
    answers->setHeader(top);
    answers->setPadding([] { return QMargins(16, 16, 16, 16); });
    content_ = answers;
    return answers;
}

QWidget *TeacherAttemptDetailScreen::buildSummaryCard(const TeacherAttemptDetail &detail)
{
    const TeacherAttemptSummary &summary = detail.summary;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *who = new QHBoxLayout;
    who->setSpacing(12);
    auto *avatar = new AppAvatar(ResultsRules::avatarInitial(summary.studentName), 44, indigo);
    avatar->setObjectName(QStringLiteral("attemptAvatar"));
    who->addWidget(avatar, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    ElidedLabel *name = elidedLabel(summary.studentName, Fonts::inter(14.5, QFont::ExtraBold), dark);
    name->setObjectName(QStringLiteral("attemptStudent"));
    names->addWidget(name);
    ElidedLabel *test = elidedLabel(summary.testTitle.value_or(QString()), Fonts::inter(11.5), grey);
    test->setObjectName(QStringLiteral("attemptTest"));
    names->addWidget(test);
    // Without a submission time the line is left out altogether. An update in place could not add
    // it later, hence the check of submittedAt in sameShape.
    if (summary.submittedAt) {
        QLabel *submitted = text(QStringLiteral("Submitted ") + formatDateTime(*summary.submittedAt), Fonts::inter(10.5), lightGrey);
        submitted->setObjectName(QStringLiteral("attemptSubmitted"));
        names->addWidget(submitted);
    }
    who->addLayout(names, 1);
    column->addLayout(who);
    column->addSpacing(14);

    auto *stats = new QHBoxLayout;
    stats->setSpacing(8);
    // takeInPlace addresses these figures by index: 0 score, 1 correct, 2 wrong, 3 time. A change
    // of order or number has to be made there too.
    stats_ = {stat(QStringLiteral("Score"), scoreText(detail)), stat(QStringLiteral("Correct"), QString::number(detail.correctAnswers), green),
              stat(QStringLiteral("Wrong"), QString::number(detail.wrongAnswers), rose),
              stat(QStringLiteral("Time"), ResultsRules::minutesText(detail.timeTakenSeconds))};
    for (CaptionedFigure *figure : std::as_const(stats_))
        stats->addWidget(figure, 1);
    column->addLayout(stats);
    column->addSpacing(12);

    auto *badge = new StatusBadge(summary.isPassed ? QStringLiteral("Passed") : QStringLiteral("Not Passed"),
                                  ResultsViews::outcomeColor(summary.isPassed));
    badge->setObjectName(QStringLiteral("attemptOutcome"));
    column->addWidget(badge, 0, Qt::AlignLeft);
    auto *card = new CardContainer(content, 16);
    card->setObjectName(QStringLiteral("attemptSummary"));
    return card;
}

QWidget *TeacherAttemptDetailScreen::buildActionButton(const TeacherAttemptDetail &detail)
{
    auto *button = new BusyButton(QString(), indigo, false);
    button->setObjectName(QStringLiteral("approvalAction"));
    button->setFixedHeight(48);
    // Whether the result is approved as the page shows it at the press.
    connect(button, &QPushButton::clicked, this, [this] { toggleApproval(shown_.summary.isApproved); });
    // Both calls below work through action_, so it has to be set first. showToggling gives a
    // button built during a running load or change its busy state from the start.
    action_ = button;
    showApproval(detail.summary.isApproved);
    showToggling();
    return button;
}

// The label names what a press will do, not the present state: an approved result offers to be
// held back.
void TeacherAttemptDetailScreen::showApproval(bool approved)
{
    action_->setLabel(approved ? QStringLiteral("Hold Result Back for Review") : QStringLiteral("Approve & Release Result"));
    action_->setColor(approved ? grey : indigo);
    action_->setLeadingIcon(approved ? QStringLiteral("undo_rounded") : QStringLiteral("check_circle_outline_rounded"));
}

// Replaces whatever card the slot holds. Missing and empty feedback are treated alike, and both
// hide the slot together with its top margin of 12.
void TeacherAttemptDetailScreen::showFeedback(const std::optional<QString> &feedback)
{
    // Only direct children are listed, because deleting a card also deletes the widgets inside it;
    // a recursive list would go on to delete those a second time.
    for (QWidget *card : feedbackSlot_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete card;
    const bool shown = feedback && !feedback->isEmpty();
    if (shown)
        feedbackSlot_->layout()->addWidget(buildFeedbackCard(*feedback));
    feedbackSlot_->setVisible(shown);
}

// Returns true once the new load has been written into the existing widgets. All conditions are
// tested before anything changes, so a false leaves the page as it was. They cover content other
// than the last page built, widgets that are gone and a load of another shape.
bool TeacherAttemptDetailScreen::takeInPlace(QWidget *content, const TeacherAttemptDetail &detail)
{
    if (content != content_ || !action_ || !feedbackSlot_ || stats_.size() != 4 || stats_.contains(nullptr) || !sameShape(shown_, detail))
        return false;
    showApproval(detail.summary.isApproved);
    stats_.at(0)->setValue(scoreText(detail));
    stats_.at(1)->setValue(QString::number(detail.correctAnswers));
    stats_.at(2)->setValue(QString::number(detail.wrongAnswers));
    stats_.at(3)->setValue(ResultsRules::minutesText(detail.timeTakenSeconds));
    // Compares with the previous load, so shown_ may be replaced only after this. Unchanged
    // feedback keeps its card.
    if (detail.teacherFeedback != shown_.teacherFeedback)
        showFeedback(detail.teacherFeedback);
    // From here on the button's handler sees the new approval state as well.
    shown_ = detail;
    return true;
}

QWidget *TeacherAttemptDetailScreen::buildFeedbackCard(const QString &feedback)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(text(QStringLiteral("Your Feedback"), Fonts::inter(11, QFont::ExtraBold), lightGrey));
    QLabel *shown = text(displayText(feedback), Fonts::inter(12.5), dark, true);
    shown->setObjectName(QStringLiteral("attemptFeedback"));
    column->addWidget(shown);
    auto *card = new CardContainer(content, 16);
    card->setObjectName(QStringLiteral("feedbackCard"));
    return card;
}

// Brings the button in line with both reasons for being busy, the running change and the loading
// view. It is called when either may have changed and does nothing before the button exists.
void TeacherAttemptDetailScreen::showToggling()
{
    if (!action_)
        return;
    const bool busy = toggling_ || view_->isBusy();
    // Disabled with the focus, the toggle would hand it to the answers
    // below, which scroll to their current card: it waits on nothing instead,
    // and takes the focus back once enabled again, unless the teacher has
    // gone on to another control meanwhile.
    if (busy && action_->hasFocus()) {
        focusBack_ = true;
        action_->clearFocus();
    }
    action_->setBusy(busy);
    if (busy || !focusBack_)
        return;
    // Cleared whether or not the focus is taken back, so that an earlier press cannot pull the
    // focus here after some later load.
    focusBack_ = false;
    const QWidget *now = action_->window()->focusWidget();
    if (action_->isEnabled() && (!now || now == action_))
        action_->setFocus(Qt::OtherFocusReason);
}

// wasApproved is the state at the press and stays fixed across the waits, so the notice matches
// what was asked for. Holding a result back sends no feedback and opens no dialog; approving first
// waits for the dialog. After each wait the page may be gone, so self is tested before members are
// used.
QCoro::Task<> TeacherAttemptDetailScreen::toggleApproval(bool wasApproved)
{
    if (toggling_ || view_->isBusy())
        co_return;
    // The guard lives as long as this coroutine, including the time the dialog is open, so each
    // co_return below also ends the busy state.
    BusyGuard busy(this, toggling_, [this] { showToggling(); });
    QPointer<TeacherAttemptDetailScreen> self(this);
    std::optional<QString> feedback;
    if (!wasApproved) {
        // A child of the page: it goes with the page if that closes first.
        QPointer<AttemptApprovalDialog> dialog = new AttemptApprovalDialog(this);
        dialog->open();
        const std::optional<int> answer = co_await dialogResult(dialog);
        if (!self || !dialog)
            co_return;
        // The text is read while the dialog still exists. Its deletion is scheduled before the
        // answer is examined, so a cancelled dialog is cleared away too.
        const QString typed = dialog->feedback();
        dialog->deleteLater();
        // An empty optional also compares unequal to Accepted, so a dialog that ended without an
        // answer counts as cancelled.
        if (answer != QDialog::Accepted)
            co_return;
        feedback = ResultsRules::feedback(typed);
    }
    try {
        co_await TeacherApi::toggleApproval(attemptId_, feedback);
        if (!self)
            co_return;
        showMessage(this, ResultsRules::toggledText(wasApproved), MessageOptions::successful());
        // Called while the guard still holds toggling_, so the view's own busy state can take over
        // without the button coming free in between.
        view_->reload();
    } catch (...) {
        // The exception is kept as a pointer because it is used twice: for the wording of the
        // notice and for deciding whether to load again. A failure that rules out any change
        // leaves the page as it is.
        const std::exception_ptr failure = std::current_exception();
        if (!self)
            co_return;
        showMessage(this, WriteResults::message(failure, QStringLiteral("Could not update: "), QStringLiteral("The approval change")));
        // The attempt loaded again shows whether it is approved now.
        if (WriteResults::classify(failure) == WriteResult::mayHaveGoneThrough)
            view_->reload();
    }
}
