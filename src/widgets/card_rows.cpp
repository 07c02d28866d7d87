/*
 * Works out where cards stand by arithmetic alone. layOut() turns the count and width into row
 * tops and heights, which slot(), rowAt() and near() then read. setCount() just marks that layout
 * out of date, so fit() must run before those lookups match the new count.
 */
#include "widgets/card_rows.h"

#include "widgets/record_list_view.h"

#include <QWidget>

#include <algorithm>
#include <utility>

CardRows::CardRows(Columns columns, int gap, RowHeight height)
    : columnsOf_(std::move(columns))
    , gap_(gap)
    , heightOf_(std::move(height))
{
}

int CardRows::Sums::height(int room) const
{
    // The 64-bit total is capped at Qt's largest widget size before it is narrowed to int.
    return RecordListView::cappedHeight(int(std::min<qint64>(total, QWIDGETSIZE_MAX)), first, room);
}

CardRows::Sums CardRows::sum(int count, int gap, const std::function<int(int row)> &height)
{
    Sums sums;
    for (int row = 0; row < count; ++row) {
        const int taken = height(row) + (row > 0 ? gap : 0);
        sums.total += taken;
        if (row < RecordListView::wholeRows)
            sums.first += taken;
    }
    return sums;
}

void CardRows::setCount(int count)
{
    count_ = count;
    width_ = -1;
}

void CardRows::layOut(int width)
{
    width_ = width;
    columns_ = std::max(1, columnsOf_(width));
    // Three columns in 1000 pixels with a gap of 10 give (1000 - 20) / 3 = 326, leaving 2 pixels
    // over at the right.
    cardWidth_ = std::max(0, (width - (columns_ - 1) * gap_) / columns_);
    const int rows = (count_ + columns_ - 1) / columns_;
    tops_.clear();
    heights_.clear();
    tops_.reserve(std::size_t(rows));
    heights_.reserve(std::size_t(rows));
    qint64 top = 0;
    for (int first = 0; first < count_; first += columns_) {
        const int last = std::min(count_, first + columns_) - 1;
        const int height = std::max(0, heightOf_(first, last, cardWidth_));
        if (first > 0)
            top += gap_;
        tops_.push_back(top);
        heights_.push_back(height);
        top += height;
    }
    total_ = top;
}

int CardRows::rowAt(qint64 y) const
{
    // With tops 0, 110 and 220, y = 105 gives row 0, y = 110 gives row 1 and y = -5 gives -1.
    return int(std::upper_bound(tops_.begin(), tops_.end(), y) - tops_.begin()) - 1;
}

CardRows::Slot CardRows::slot(int index) const
{
    const int row = index / columns_;
    const int column = index % columns_;
    return Slot{top(row), column * (cardWidth_ + gap_), cardWidth_, height(row)};
}

CardRows::Span CardRows::near(qint64 top, qint64 bottom) const
{
    const int rows = rowCount();
    if (rows == 0)
        return {};
    // The clamp also absorbs the -1 from rowAt(). With three columns, rows 2 to 4 widen to 1 to 5,
    // giving cards [3, 18) or fewer at the end.
    const int fromRow = std::clamp(rowAt(top) - 1, 0, rows - 1);
    const int toRow = std::clamp(rowAt(bottom) + 1, 0, rows - 1);
    return Span{fromRow * columns_, std::min(count_, (toRow + 1) * columns_)};
}
