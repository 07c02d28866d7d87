#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;

// A grid of `count` cards of one height in rows of as many columns as the
// rule gives for the grid's own width. A card is made only when its row comes
// near the visible part of the scroll area around the grid (and kept from
// then on), so a list of thousands shows at once and scrolls smoothly.
class LazyCardGrid : public QWidget
{
    Q_OBJECT

public:
    using Make = std::function<QWidget *(int index)>;
    using Columns = std::function<int(int width)>;

    LazyCardGrid(int count, int cardHeight, int gap, Columns columns, Make make, QWidget *parent = nullptr);

    int count() const { return int(cards_.size()); }
    int columns() const;
    // The card at the index, or nullptr while it is not made yet.
    QWidget *cardAt(int index) const { return cards_.value(index); }
    // Makes the card now (a test, or a keyboard user tabbing ahead).
    QWidget *ensureCard(int index);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void watchScrollArea();
    void makeVisibleCards();
    QRect cellRect(int index) const;

    int cardHeight_;
    int gap_;
    Columns columns_;
    Make make_;
    QList<QWidget *> cards_;
    QPointer<QScrollArea> scroll_;
};
