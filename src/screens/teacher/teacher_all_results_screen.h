#pragma once

#include "models/test_model.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

// The attempts across all of the teacher's tests, filtered by outcome. The
// filter lasts while the page is shown; choosing another one loads afresh,
// and so does closing the review of an attempt.
class TeacherAllResultsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherAllResultsScreen(QWidget *parent = nullptr);

    using Attempts = QList<TeacherAttemptSummary>;
    AsyncView<Attempts> *asyncView() const { return view_; }
    std::optional<QString> status() const { return status_; }

private:
    void setStatus(std::optional<QString> status);
    void buildFilterRow();
    // A new view for the current filter, in place of the one shown.
    void showResults();
    QWidget *buildContent(const Attempts &attempts);

    QCoro::Task<> openAttempt(QString attemptId);

    std::optional<QString> status_;
    QVBoxLayout *layout_;
    QWidget *filterRow_ = nullptr;
    QPointer<AsyncView<Attempts>> view_;
};
