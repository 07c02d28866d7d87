#pragma once

#include "models/doubt.h"
#include "widgets/record_list_view.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <optional>

// The doubts of the list pane as rows of a model, so a long history shows at
// once and scrolls smoothly; one row is marked as the shown doubt.
class DoubtListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { idRole = Qt::UserRole + 1 };

    explicit DoubtListModel(QObject *parent = nullptr);

    void setDoubts(const QList<Doubt> &doubts, const std::optional<QString> &marked);
    // Marks another row without making the rows anew.
    void setMarked(const std::optional<QString> &marked);
    const Doubt &doubtAt(int row) const { return doubts_.at(row); }
    std::optional<QString> marked() const { return marked_; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<Doubt> doubts_;
    std::optional<QString> marked_;
};

// Paints one row: the teacher's avatar, name and time, the course chip, the
// last message, the message count and the status.
class DoubtRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int rowHeight = 104;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The list of rows; a click, Enter or Space on a row reports its doubt's id.
class DoubtListView : public RecordListView
{
    Q_OBJECT

public:
    explicit DoubtListView(QWidget *parent = nullptr);

    DoubtListModel *doubtModel() const { return model_; }

Q_SIGNALS:
    void chosen(const QString &doubtId);

private:
    DoubtListModel *model_;
};
