/*
 * Lays out a fixed number of cards in rows and makes a card only when its row comes near the
 * visible part. rowsFor works out the geometry for a width without needing the cards, so the full
 * height is known from the start, and sizing, placing and the visibility check share its result.
 * Showing, resizing and scrolling lead to makeVisible, which fills the empty slots in view and
 * then relinks the Tab order. Nothing here discards a card once made.
 */
#include "widgets/lazy_card_grid.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

// Each slot starts as null, meaning not made yet; a negative count gives an empty grid.
LazyCardGrid::LazyCardGrid(int count, Columns columns, int gap, RowHeight rowHeight, Make make, QWidget *parent)
    : QWidget(parent)
    , columns_(std::move(columns))
    , gap_(gap)
    , rowHeight_(std::move(rowHeight))
    , make_(std::move(make))
    , cards_(std::max(0, count), nullptr)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int LazyCardGrid::madeCount() const
{
    return int(std::count_if(cards_.begin(), cards_.end(), [](QWidget *card) { return card != nullptr; }));
}

const LazyCardGrid::Rows &LazyCardGrid::rowsFor(int width) const
{
    // The width is the only key of the cache, so the column and row height callbacks have to give
    // the same answer for the same width. A call with another width overwrites the rows behind an
    // earlier reference.
    if (rows_.width == width)
        return rows_;
    Rows rows;
    rows.width = width;
    rows.columns = std::max(1, columns_(width));
    // A width of 1000 with 3 columns and a gap of 20 gives cards of (1000 - 40) / 3 = 320.
    rows.cardWidth = std::max(0, (width - (rows.columns - 1) * gap_) / rows.columns);
    const int count = int(cards_.size());
    int top = 0;
    for (int first = 0; first < count; first += rows.columns) {
        // Both ends are inclusive and the last row may be short: 7 cards in 3 columns give 0 to 2,
        // 3 to 5 and 6 to 6.
        const int last = std::min(count, first + rows.columns) - 1;
        const int height = rowHeight_(first, last, rows.cardWidth);
        if (first > 0)
            top += gap_;
        rows.tops.push_back(top);
        rows.heights.push_back(height);
        top += height;
    }
    rows.total = top;
    rows_ = std::move(rows);
    return rows_;
}

int LazyCardGrid::heightForWidth(int width) const
{
    return rowsFor(width).total;
}

QSize LazyCardGrid::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : 1050;
    return QSize(width, heightForWidth(width));
}

QSize LazyCardGrid::minimumSizeHint() const
{
    return QSize(0, 0);
}

void LazyCardGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (int i = 0; i < cards_.size(); ++i) {
        if (cards_.at(i))
            place(i);
    }
    makeVisible();
}

void LazyCardGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchScroll();
    makeVisible();
}

void LazyCardGrid::watchScroll()
{
    if (scroll_)
        return;
    // The nearest scroll area above the grid is the one watched. Once found it is kept, so later
    // shows do not connect twice.
    for (QWidget *at = parentWidget(); at; at = at->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(at)) {
            scroll_ = scroll;
            break;
        }
    }
    if (!scroll_)
        return;
    QScrollBar *bar = scroll_->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &LazyCardGrid::makeVisible);
    // A taller viewport shows more rows without moving the bar.
    connect(bar, &QScrollBar::rangeChanged, this, &LazyCardGrid::makeVisible);
}

void LazyCardGrid::place(int index)
{
    const Rows &rows = rowsFor(width());
    const int row = index / rows.columns;
    const int column = index % rows.columns;
    cards_[index]->setGeometry(column * (rows.cardWidth + gap_), rows.tops.value(row), rows.cardWidth,
                               rows.heights.value(row));
}

void LazyCardGrid::makeVisible()
{
    if (!isVisible() || cards_.isEmpty())
        return;
    // The region is clipped by the parents and given in the grid's coordinates, the same as the
    // row tops.
    const QRect seen = visibleRegion().boundingRect();
    if (seen.isEmpty())
        return;
    const Rows &rows = rowsFor(width());
    // One row beyond the edge, so Tab can always reach the next card.
    const auto firstRow = int(std::upper_bound(rows.tops.begin(), rows.tops.end(), seen.top()) - rows.tops.begin()) - 1;
    // With tops 0, 120, 240, 360 and 130 to 300 in view, the first row is 1 and this gives 3,
    // already the row after the last one seen. The bound below therefore covers rows 1 to 3 and is
    // capped at the card count.
    const auto lastRow = int(std::upper_bound(rows.tops.begin(), rows.tops.end(), seen.bottom()) - rows.tops.begin());
    bool made = false;
    const int from = std::max(0, firstRow) * rows.columns;
    const int to = std::min(int(cards_.size()), (lastRow + 1) * rows.columns);
    // make stands first in the condition, so it still runs after an earlier card has set the flag.
    for (int i = from; i < to; ++i)
        made = make(i) || made;
    if (made)
        orderTabs();
}

// Makes the card even when it is out of view; an index out of range gives null.
QWidget *LazyCardGrid::ensureCard(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    if (make(index))
        orderTabs();
    return cards_.at(index);
}

// True only when a card was made now, which tells the caller to relink the Tab order.
bool LazyCardGrid::make(int index)
{
    if (cards_.at(index))
        return false;
    QWidget *card = make_(index);
    card->setParent(this);
    cards_[index] = card;
    // place reads the slot, so the card is stored first. It gets its geometry before it is shown,
    // and show is needed because setParent hides a widget.
    place(index);
    card->show();
    return true;
}

void LazyCardGrid::orderTabs()
{
    // Tab follows the cards' order, whatever order they were made in.
    QWidget *previous = nullptr;
    // The whole chain is linked again, since a new card may fall between two that were linked to
    // each other.
    for (QWidget *card : std::as_const(cards_)) {
        if (!card)
            continue;
        for (QWidget *stop : card->findChildren<QWidget *>()) {
            if (!(stop->focusPolicy() & Qt::TabFocus))
                continue;
            if (previous)
                QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
}
