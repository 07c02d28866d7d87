#pragma once

#include "models/test_model.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

// One attempt, answer by answer: who took which test and when, the score and
// its counts, whether it passed, the feedback given, and the action that
// releases the result to the student (asking for an optional feedback) or
// holds it back again. After each change the attempt loads again into the
// page as it stands: the teacher's place and focus stay.
class BusyButton;
class CaptionedFigure;

class TeacherAttemptDetailScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherAttemptDetailScreen(QString attemptId, QWidget *parent = nullptr);

    AsyncView<TeacherAttemptDetail> *asyncView() const { return view_; }
    bool toggling() const { return toggling_; }

private:
    QWidget *buildContent(const TeacherAttemptDetail &detail);
    QWidget *buildSummaryCard(const TeacherAttemptDetail &detail);
    QWidget *buildActionButton(const TeacherAttemptDetail &detail);
    QWidget *buildFeedbackCard(const QString &feedback);
    // Takes the attempt loaded again into the page shown, when it differs
    // only in what an approval or the figures change.
    bool takeInPlace(QWidget *content, const TeacherAttemptDetail &detail);
    void showApproval(bool approved);
    void showFeedback(const std::optional<QString> &feedback);

    QCoro::Task<> toggleApproval(bool wasApproved);
    void showToggling();

    QString attemptId_;
    AsyncView<TeacherAttemptDetail> *view_;
    // Set from the press until the change is answered (the dialog included):
    // a second press would flip the result straight back.
    bool toggling_ = false;
    // The toggle gave up the focus when it turned busy.
    bool focusBack_ = false;
    // The attempt as the page shows it, and the parts a new load changes.
    TeacherAttemptDetail shown_;
    QPointer<QWidget> content_;
    QPointer<BusyButton> action_;
    QList<QPointer<CaptionedFigure>> stats_;
    QPointer<QWidget> feedbackSlot_;
};
