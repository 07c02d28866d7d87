#pragma once

#include "models/test_model.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// One attempt, answer by answer: who took which test and when, the score and
// its counts, whether it passed, the feedback given, and the action that
// releases the result to the student (asking for an optional feedback) or
// holds it back again. The page reloads after each change.
class BusyButton;

class TeacherAttemptDetailScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherAttemptDetailScreen(QString attemptId, QWidget *parent = nullptr);

    AsyncView<TeacherAttemptDetail> *asyncView() const { return view_; }
    bool toggling() const { return toggling_; }

private:
    QWidget *buildContent(const TeacherAttemptDetail &detail, const std::function<void()> &refresh);
    QWidget *buildSummaryCard(const TeacherAttemptDetail &detail);
    QWidget *buildActionButton(const TeacherAttemptDetail &detail, const std::function<void()> &refresh);
    QWidget *buildFeedbackCard(const QString &feedback);

    QCoro::Task<> toggleApproval(bool wasApproved, std::function<void()> refresh);
    void showToggling();

    QString attemptId_;
    AsyncView<TeacherAttemptDetail> *view_;
    // Set from the press until the change is answered (the dialog included):
    // a second press would flip the result straight back.
    bool toggling_ = false;
    QPointer<BusyButton> action_;
};
