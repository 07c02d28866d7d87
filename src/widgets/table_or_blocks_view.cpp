/*
 * Shows one model through two child views, a table and a list of blocks, and keeps one of them
 * visible according to the width. arrange() makes that choice, fits the table's columns and fixes
 * this widget's height to what heightForWidth() returns; resizes, model resets, changes of the
 * page's room and a new block rule all lead to it. The table's viewport is watched as well,
 * because its width can change while this widget's does not. The blocks' total height is cached,
 * and must be dropped before arrange() whenever its inputs change.
 */
#include "widgets/table_or_blocks_view.h"

#include "widgets/display_text.h"
#include "widgets/page_viewport.h"
#include "widgets/page_scrolled_view.h"
#include "widgets/record_list_view.h"
#include "widgets/row_actions.h"
#include "widgets/row_paint.h"

#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

TableOrBlocksView::TableOrBlocksView(QAbstractItemModel *model, TableOrBlocksLook look, QWidget *parent)
    : QWidget(parent)
    , look_(std::move(look))
    , model_(model)
    , room_(new PageViewport(this))
    , table_(new QTableView(this))
    , blocks_(new RecordListView(this))
{
    // The model now belongs to this view and is deleted with it.
    model_->setParent(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PageTableLook table;
    table.rowHeight = look_.rowHeight;
    table.headerHeight = look_.headerHeight;
    table.headerPadding = 10;
    table.headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    makePageTable(table_, table);
    // Given the rows after the headers' looks: each look set with the rows
    // in would have the headers measured again.
    table_->setModel(model_);
    table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    RecordListView::useThinBars(table_);
    // A reader's press on a cell runs the view's click handling; which cells
    // open is the subclass's to say (none unless it does).
    RowActions *cells = RowActions::attach(table_, [this](const QModelIndex &index) { Q_EMIT table_->clicked(index); });
    cells->setOpens([](const QModelIndex &) { return false; });
    // The rows' bar coming or going changes the width the columns fill.
    table_->viewport()->installEventFilter(this);
    layout->addWidget(table_);

    // The blocks' height is this view's to set.
    blocks_->setFollowsRows(false);
    blocks_->viewport()->setAutoFillBackground(false);
    blocks_->setStyleSheet(QStringLiteral("background: transparent;"));
    blocks_->setModel(model_);
    layout->addWidget(blocks_);

    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A reset is the model signal that brings the height up to date; the cached total goes first,
    // because arrange() reads it.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        blocksHeight_ = -1;
        arrange();
    });
    connect(room_, &PageViewport::changed, this, &TableOrBlocksView::arrange);
    arrange();
}

void TableOrBlocksView::setDelegates(QAbstractItemDelegate *table, QAbstractItemDelegate *blocks)
{
    // A view does not take ownership of its delegate, so the parent is set by hand.
    table->setParent(table_);
    blocks->setParent(blocks_);
    table_->setItemDelegate(table);
    blocks_->setItemDelegate(blocks);
}

void TableOrBlocksView::setUniformBlocks(bool uniform)
{
    uniform_ = uniform;
    // The cached total may come from the other rule, so it is dropped before arrange() asks for
    // the height.
    blocksHeight_ = -1;
    blocks_->setUniformItemSizes(uniform);
    arrange();
}

bool TableOrBlocksView::showsTable() const
{
    return width() >= look_.tableFrom;
}

QAbstractItemView *TableOrBlocksView::currentView() const
{
    if (showsTable())
        return table_;
    return blocks_;
}

int TableOrBlocksView::blockHeight(int) const
{
    return look_.blockHeight;
}

int TableOrBlocksView::blocksHeight() const
{
    // -1 means not computed yet; 0 is a valid total, that of an empty model.
    if (blocksHeight_ >= 0)
        return blocksHeight_;
    const int rows = model_->rowCount();
    // Summed in 64 bits and then capped at the tallest size Qt allows a widget: 20 million rows of
    // 152 pixels would overflow an int.
    qint64 total = 0;
    if (uniform_) {
        total = qint64(rows) * look_.blockHeight;
    } else {
        for (int row = 0; row < rows; ++row)
            total += blockHeight(row);
    }
    blocksHeight_ = int(std::min<qint64>(total, QWIDGETSIZE_MAX));
    return blocksHeight_;
}

int TableOrBlocksView::minimumTableWidth() const
{
    return std::accumulate(look_.minimumWidths.begin(), look_.minimumWidths.end(), 0);
}

int TableOrBlocksView::narrowestWidth(int column) const
{
    const int minimum = look_.minimumWidths.at(column);
    // Only a column with a share can give way; one without, or past the end of narrowestWidths,
    // keeps its minimum.
    if (look_.extraShares.value(column) <= 0 || column >= look_.narrowestWidths.size())
        return minimum;
    // A narrowest width set above the minimum counts as the minimum, so the result never exceeds
    // it.
    return std::min(minimum, look_.narrowestWidths.at(column));
}

int TableOrBlocksView::narrowestTableWidth() const
{
    int width = 0;
    for (int column = 0; column < look_.minimumWidths.size(); ++column)
        width += narrowestWidth(column);
    return width;
}

int TableOrBlocksView::heightForWidth(int width) const
{
    const int count = model_->rowCount();
    const int whole = std::min(count, RecordListView::wholeRows);
    int rows = 0;
    int firstRows = 0;
    if (width < look_.tableFrom) {
        rows = blocksHeight();
        for (int row = 0; row < whole; ++row)
            firstRows += uniform_ ? look_.blockHeight : blockHeight(row);
    } else {
        const qint64 allRows = qint64(count) * look_.rowHeight;
        // The table's height with or without the sideways bar, before and after the cap: 10 rows
        // of 60 under a header of 44 make 644, plus the bar's height if it shows.
        const auto height = [&](bool sideways) {
            const int fixed = look_.headerHeight + (sideways ? table_->horizontalScrollBar()->sizeHint().height() : 0);
            rows = int(std::min<qint64>(fixed + allRows, QWIDGETSIZE_MAX));
            firstRows = fixed + whole * look_.rowHeight;
            return RecordListView::cappedHeight(rows, firstRows, room_->height());
        };
        // The columns fill the width left beside the rows' bar, when the rows scroll.
        int shown = width - 2 * table_->frameWidth();
        if (height(false) < rows)
            shown -= table_->verticalScrollBar()->sizeHint().width();
        return height(narrowestTableWidth() > shown);
    }
    // Never taller than the page shows: the rows scroll inside.
    return RecordListView::cappedHeight(rows, firstRows, room_->height());
}

QSize TableOrBlocksView::sizeHint() const
{
    // Measured at the threshold width, so the height is the table's, not the blocks'.
    return {look_.tableFrom, heightForWidth(look_.tableFrom)};
}

void TableOrBlocksView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void TableOrBlocksView::arrange()
{
    const bool table = showsTable();
    table_->setVisible(table);
    blocks_->setVisible(!table);
    if (table)
        fitColumns();
    const int height = heightForWidth(width());
    // Setting the height can bring a resize event, which calls arrange() again; the comparison
    // ends that round once the height has settled.
    if (this->height() != height) {
        setFixedHeight(height);
        updateGeometry();
    }
}

bool TableOrBlocksView::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed and still goes on to the viewport. While the blocks show, the
    // hidden table needs no fitting; arrange() does it when the table returns.
    if (watched == table_->viewport() && event->type() == QEvent::Resize && showsTable())
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

// Starts each column at its minimum and adds its part of the spare width. With minimums 200, 300,
// 200, shares 1, 0, 2 and a viewport of 800, the spare 100 splits into 33 and 67, giving 233, 300,
// 267. The spare is negative when room is short: at 640 the same shares take 20 and 40 away, as
// far as the narrowest widths allow.
void TableOrBlocksView::fitColumns()
{
    // What the rows are shown in: the table without its frame and the rows' bar.
    const int spare = table_->viewport()->width() - minimumTableWidth();
    const int shares = std::accumulate(look_.extraShares.begin(), look_.extraShares.end(), 0);
    // Stays -1 when no column has a share; the columns then keep their minimums and spare width is
    // left unfilled.
    int lastShared = -1;
    for (int column = 0; column < look_.extraShares.size(); ++column) {
        if (look_.extraShares.at(column) > 0)
            lastShared = column;
    }
    int given = 0;
    QList<int> widths;
    widths.reserve(look_.minimumWidths.size());
    for (int column = 0; column < look_.minimumWidths.size(); ++column) {
        // A column past the end of the list reads as share 0.
        const int share = look_.extraShares.value(column);
        int extra = 0;
        if (share > 0 && shares > 0)
            extra = column == lastShared ? spare - given : spare * share / shares;
        // Short of room, a column gives way no further than its narrowest.
        extra = std::max(extra, narrowestWidth(column) - look_.minimumWidths.at(column));
        // Added up after the limit, so the last sharing column makes up for one that could not
        // give its part: of 60 missing, if the first gives 10 instead of 20, the last is asked for
        // 50.
        given += extra;
        widths.append(look_.minimumWidths.at(column) + extra);
    }
    setColumnWidthsNow(table_, widths);
}

void TableOrBlocksView::paintFocus(QPainter *painter, const QStyleOptionViewItem &option, const QColor &color)
{
    if (!(option.state & QStyle::State_HasFocus))
        return;
    painter->setPen(QPen(color, 2));
    painter->setBrush(Qt::NoBrush);
    // The pen is 2 pixels wide and centred on the path, so one pixel of inset keeps the ring
    // inside the cell.
    painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
}

namespace TableOrBlocksPaint {

void drawElided(QPainter *painter, const QRectF &box, const QString &text, const QFont &font, const QColor &color,
                Qt::Alignment align)
{
    painter->setFont(font);
    painter->setPen(color);
    // Cells show the service's texts: eliding a megabyte would lay it all out.
    RowPaint::drawElidedText(painter, box, int(align | Qt::AlignVCenter), displayText(text));
}

QFont monoFont(double size, int weight)
{
    QFont font(QStringLiteral("monospace"));
    // Where no family has this name, the hint steers Qt to another fixed-pitch font.
    font.setStyleHint(QFont::Monospace);
    // Pixel sizes are whole numbers: 12.5 becomes 13.
    font.setPixelSize(int(std::lround(size)));
    font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace TableOrBlocksPaint
