#pragma once

#include "models/test_model.h"

#include <QAbstractListModel>
#include <QListView>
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

// The rows at their full height: the page around them scrolls. A click, Enter
// or Space on a row reports its attempt's id.
class AttemptListView : public QListView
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

Q_SIGNALS:
    void chosen(const QString &attemptId);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The page scrolls to the row the keyboard moves to.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // The gap under a card belongs to no row.
    bool onCard(const QModelIndex &index, const QPoint &point) const;

    AttemptListModel *model_;
    AttemptRowDelegate *delegate_;
    QPoint released_;
    int pressedRow_ = -1;
};
