#pragma once

#include "widgets/record_list_view.h"

#include <QFont>
#include <QList>
#include <QWidget>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QAbstractItemView;
class QPainter;
class QRectF;
class QStyleOptionViewItem;
class PageViewport;
class QTableView;

// How a list of records stands at each width: a table from
// `tableFrom` pixels of its own width, stacked blocks below.
struct TableOrBlocksLook
{
    int tableFrom = 750;
    int rowHeight = 60;
    int headerHeight = 44;
    int blockHeight = 152;
    // Each column's width at least while there is room for them all; a
    // wider table shares the rest out by `extraShares` (the last column with
    // a share takes what division leaves).
    QList<int> minimumWidths;
    QList<int> extraShares;
    // A narrower table takes the width it lacks from the columns with a
    // share, in the same proportions, each down to its width here (none
    // gives way when unset); it scrolls sideways only past these.
    QList<int> narrowestWidths;
};

// One model shown as a table or as blocks, by the view's own width. Both
// views draw only the rows in sight. The view stands as tall as its rows up
// to the visible height of the page that holds it, and scrolls its rows
// itself beyond that; the table's columns fill the width its rows are shown
// in (without the bar its rows scroll by), and it scrolls sideways only when
// its columns do not fit at their narrowest.
// Both views carry RowActions: a subclass says there which table cells open
// (RowActions::forView(table())->setOpens) and which buttons its rows paint.
class TableOrBlocksView : public QWidget
{
    Q_OBJECT

public:
    TableOrBlocksView(QAbstractItemModel *model, TableOrBlocksLook look, QWidget *parent = nullptr);

    // The painters of the two views; set once, before the view is shown.
    void setDelegates(QAbstractItemDelegate *table, QAbstractItemDelegate *blocks);

    bool showsTable() const;
    QTableView *table() const { return table_; }
    RecordListView *blocks() const { return blocks_; }
    QAbstractItemView *currentView() const;
    const TableOrBlocksLook &look() const { return look_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // A slim ring inside the cell or block that has the keyboard focus.
    static void paintFocus(QPainter *painter, const QStyleOptionViewItem &option, const QColor &color);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The height of one block when blocks differ in height (see
    // setUniformBlocks); the look's height otherwise.
    virtual int blockHeight(int row) const;
    void setUniformBlocks(bool uniform);

private:
    void arrange();
    void fitColumns();
    int minimumTableWidth() const;
    int narrowestWidth(int column) const;
    int narrowestTableWidth() const;
    int blocksHeight() const;

    TableOrBlocksLook look_;
    QAbstractItemModel *model_;
    // The blocks' total height, kept until the model or the rule changes.
    mutable int blocksHeight_ = -1;
    PageViewport *room_;
    QTableView *table_;
    RecordListView *blocks_;
    bool uniform_ = true;
};

// Painting steps the delegates of these views share.
namespace TableOrBlocksPaint {

// The text in the box, cut with an ellipsis where it does not fit, centred on the box's height.
void drawElided(QPainter *painter, const QRectF &box, const QString &text, const QFont &font, const QColor &color,
                Qt::Alignment align = Qt::AlignLeft);
// The figures of order numbers and mobiles, `size` pixels high.
QFont monoFont(double size, int weight = QFont::DemiBold);

} // namespace TableOrBlocksPaint
