#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;

// A grid of `count` cards in rows that makes each card only when its row
// comes into view inside the scroll area around it (and keeps it from then
// on), so a long list shows at once. Every row knows its height without its
// cards: the cards of a row are stretched to it.
class LazyCardGrid : public QWidget
{
    Q_OBJECT

public:
    using Columns = std::function<int(int width)>;
    // The height of a row for the indices it holds at a card width.
    using RowHeight = std::function<int(int first, int last, int cardWidth)>;
    using Make = std::function<QWidget *(int index)>;

    LazyCardGrid(int count, Columns columns, int gap, RowHeight rowHeight, Make make, QWidget *parent = nullptr);

    int count() const { return int(cards_.size()); }
    // The card at the index, or nullptr while it is not made yet.
    QWidget *cardAt(int index) const { return cards_.value(index); }
    // Makes the card now (a test, or a keyboard user tabbing ahead).
    QWidget *ensureCard(int index);
    int madeCount() const;
    int columns() const { return columns_(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Rows
    {
        int width = -1;
        int columns = 1;
        int cardWidth = 0;
        QList<int> tops;
        QList<int> heights;
        int total = 0;
    };

    const Rows &rowsFor(int width) const;
    void watchScroll();
    void makeVisible();
    void place(int index);
    // Makes the card, places and shows it; false when it already was.
    bool make(int index);
    void orderTabs();

    Columns columns_;
    int gap_;
    RowHeight rowHeight_;
    Make make_;
    QList<QWidget *> cards_;
    mutable Rows rows_;
    QPointer<QScrollArea> scroll_;
};
