#pragma once

#include "models/test_model.h"

#include <QList>
#include <QWidget>

class PageViewport;
class QAbstractItemView;
class QListView;
class QTableView;

namespace ExamHistoryDetail {
class HistoryModel;
}

// The student's exam history card: a table from 768 pixels of its own width,
// narrow cards below. Both are item views that draw only the rows in sight;
// they stand as tall as their rows up to the page's visible height, and
// scroll their rows themselves beyond that.
// Only an approved attempt offers its scorecard, and a passed one its
// certificate.
class StudentExamHistory : public QWidget
{
    Q_OBJECT

public:
    explicit StudentExamHistory(const QList<StudentTestAttemptModel> &attempts, QWidget *parent = nullptr);

    static constexpr int tableFrom = 768;

    bool showsTable() const;
    QTableView *table() const { return table_; }
    QListView *cards() const { return cards_; }
    // The view shown now.
    QAbstractItemView *currentView() const;

    enum class Action { certificate, view };
    // Where the action's button of a row stands in the current view's
    // viewport, or nothing when the row offers no such action.
    std::optional<QPoint> actionCentre(int row, Action action) const;

Q_SIGNALS:
    void certificateRequested(const QString &testId);
    void scorecardRequested(const QString &testId);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void arrange();
    void fitColumns();
    void act(int row, Action action);
    // The view's height for rows of this height under `fixed` pixels.
    int capped(int fixed, int rowHeight) const;

    ExamHistoryDetail::HistoryModel *model_;
    QTableView *table_;
    QListView *cards_;
    PageViewport *room_;
};
