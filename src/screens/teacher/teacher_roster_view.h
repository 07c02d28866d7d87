#pragma once

#include "models/student_roster.h"

#include <QAbstractTableModel>
#include <QWidget>

class QAbstractItemView;
class QListView;
class QTableView;

// The roster's enrolments as rows of six columns.
class RosterModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { student, course, progress, mobile, enrolled, status, columnCount_ };

    explicit RosterModel(QList<StudentRosterEntry> entries, QObject *parent = nullptr);

    const StudentRosterEntry &entry(int row) const { return entries_.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<StudentRosterEntry> entries_;
};

// The enrolment card's content: a table from 750 pixels of its own width,
// stacked blocks below. Both views draw only the rows in sight and take
// their full height, so the page scrolls them with everything else.
class TeacherRosterView : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherRosterView(QList<StudentRosterEntry> entries, QWidget *parent = nullptr);

    static constexpr int tableFrom = 750;
    static constexpr int rowHeight = 60;
    static constexpr int headerHeight = 44;
    static constexpr int blockHeight = 152;

    RosterModel *rows() const { return model_; }
    bool showsTable() const;
    QTableView *table() const { return table_; }
    QListView *blocks() const { return blocks_; }
    QAbstractItemView *currentView() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();
    void fitColumns();

    RosterModel *model_;
    QTableView *table_;
    QListView *blocks_;
};
