#pragma once

#include "models/test_model.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

// The attempts of one test: how many there are and their average, the
// pending results with the way to release them all at once, and a row for
// each attempt that opens its review. Everything shown comes from one reply,
// loaded again whenever the review of an attempt closes.
class TeacherTestResultsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherTestResultsScreen(TestModel test, QWidget *parent = nullptr);

    using Attempts = QList<TeacherAttemptSummary>;
    AsyncView<Attempts> *asyncView() const { return view_; }
    bool approving() const { return approving_; }

private:
    QWidget *buildContent(const Attempts &attempts);
    QWidget *buildFigures(int attempted, double average);
    QWidget *buildPendingBanner(int pending);
    QWidget *buildRows(const Attempts &attempts);

    QCoro::Task<> bulkApprove();
    void showApproving();
    QCoro::Task<> openAttempt(QString attemptId);

    TestModel test_;
    AsyncView<Attempts> *view_;
    // Set while a release of all results runs, so a second press sends nothing.
    bool approving_ = false;
    QPointer<QWidget> approveAll_;
    QPointer<QWidget> approvingSpinner_;
};
