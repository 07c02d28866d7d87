#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

// A page's main card beside a column of side cards. From `wideFrom` pixels
// of its own width the main card takes 7 parts and the side column 5, 24
// pixels apart, the side cards `sideGap` apart; narrower, one column: the
// first side card, the main card, then the other side cards, with
// `stackGaps` between them in that order.
class SideColumns : public QWidget
{
    Q_OBJECT

public:
    struct Spacing
    {
        int wideFrom = 900;
        int sideGap = 20;
        // One gap fewer than there are cards; a missing one is 20.
        QList<int> stackGaps;
    };

    SideColumns(QWidget *main, const QList<QWidget *> &side, Spacing spacing, QWidget *parent = nullptr);

    bool isWide() const { return wide_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(bool wide);

    QWidget *main_;
    QList<QWidget *> side_;
    Spacing spacing_;
    QHBoxLayout *row_;
    QVBoxLayout *left_;
    QVBoxLayout *right_;
    bool wide_ = false;
    bool arranged_ = false;
};
