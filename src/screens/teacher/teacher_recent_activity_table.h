#pragma once

// The teacher dashboard's table of the latest student activity.

#include "screens/teacher/teacher_dashboard_rules.h"

#include <QAbstractTableModel>
#include <QTableView>

class PageViewport;

namespace TeacherDashboardViews {

// The recent rows as a table of four columns.
class RecentActivityModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { student, task, status, time, columnCount_ };
    static constexpr int subtitleRole = Qt::UserRole + 1;
    static constexpr int initialRole = Qt::UserRole + 2;

    explicit RecentActivityModel(QList<TeacherDashboardRules::RecentRow> rows, QObject *parent = nullptr);

    const TeacherDashboardRules::RecentRow &row(int index) const { return rows_.at(index); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TeacherDashboardRules::RecentRow> rows_;
};

// Painted rows, as tall as all of them up to the page's visible height (and
// scrolled by themselves beyond that); sideways on their own when the card is
// narrower than the columns.
class RecentActivityTable : public QTableView
{
    Q_OBJECT

public:
    explicit RecentActivityTable(QList<TeacherDashboardRules::RecentRow> rows, QWidget *parent = nullptr);

    RecentActivityModel *rows() const { return model_; }

    static constexpr int rowHeight = 56;
    static constexpr int headerHeight = 40;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitColumns();
    void fitHeight();

    RecentActivityModel *model_;
    PageViewport *room_;
};

} // namespace TeacherDashboardViews
