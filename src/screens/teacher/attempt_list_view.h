#pragma once

#include "models/test_model.h"
#include "widgets/record_list_view.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

// The attempts of a result list as rows of a model, so thousands of them show
// at once.
class AttemptListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { idRole = Qt::UserRole + 1 };

    explicit AttemptListModel(QObject *parent = nullptr);

    void setAttempts(const QList<TeacherAttemptSummary> &attempts);
    const TeacherAttemptSummary &attemptAt(int row) const { return attempts_.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<TeacherAttemptSummary> attempts_;
};

// What a row shows beside the avatar, the name, the approval badge and the score.
struct AttemptRowLook
{
    bool testTitle = false;
    bool chevron = false;
};

// Paints one attempt as a white card: the avatar in the outcome's colour, the
// student's name, the test's title when asked, the approval badge, the score
// and a chevron when asked. Rows stand 10 apart.
class AttemptRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit AttemptRowDelegate(AttemptRowLook look, QObject *parent = nullptr);

    static constexpr int gap = 10;
    // The card's height, without the gap under it.
    int cardHeight() const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    AttemptRowLook look_;
};

// The kit's list of records over the attempts. A click on a row's card, or
// Enter or Space on a row, reports its attempt's id.
class AttemptListView : public RecordListView
{
    Q_OBJECT

public:
    explicit AttemptListView(AttemptRowLook look, QWidget *parent = nullptr);

    void setAttempts(const QList<TeacherAttemptSummary> &attempts);
    AttemptListModel *attemptModel() const { return model_; }
    // The centre of the row's card in the viewport.
    QPoint rowCentre(int row) const;
    // The row under a held mouse button, or -1.
    int pressedRow() const { return pressedRow_; }

    int rowsHeight() const override;
    int firstRowsHeight() const override;

Q_SIGNALS:
    void chosen(const QString &attemptId);

protected:
    // The gap under a card belongs to no row.
    bool opensAt(const QModelIndex &index, const QPoint &point) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    AttemptListModel *model_;
    AttemptRowDelegate *delegate_;
    int pressedRow_ = -1;
};
