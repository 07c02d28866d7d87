/*
 * Keeps a list of roster entries behind a Qt table model, and pairs it with a widget that swaps
 * between a table and blocks and holds a pointer to such a model.
 */
#pragma once

#include "models/student_roster.h"

#include "widgets/table_or_blocks_view.h"

#include <QAbstractTableModel>

// The roster's enrolments as rows of six columns.
class RosterModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // columnCount_ comes last, so its value is 6, the number of real columns; a new column belongs
    // ahead of it.
    enum Column { student, course, progress, mobile, enrolled, status, columnCount_ };

    explicit RosterModel(QList<StudentRosterEntry> entries, QObject *parent = nullptr);

    // QList::at needs a row from 0 to size minus 1, and the reference is good only while the model
    // lives.
    const StudentRosterEntry &entry(int row) const { return entries_.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<StudentRosterEntry> entries_;
};

// The enrolment card's content: a table from 750 pixels of its own width,
// stacked blocks below.
class TeacherRosterView : public TableOrBlocksView
{
    Q_OBJECT

public:
    explicit TeacherRosterView(QList<StudentRosterEntry> entries, QWidget *parent = nullptr);

    static constexpr int tableFrom = 750;
    static constexpr int rowHeight = 60;
    static constexpr int headerHeight = 44;
    static constexpr int blockHeight = 152;

    RosterModel *rows() const { return model_; }

private:
    RosterModel *model_;
};
