#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

// Where a grid's cards stand, without the cards: `count` cards in rows of
// as many columns as the width takes, `gap` apart, each row as tall as the
// row height tells. Laid out once per width; a new count or new heights lay
// the rows out anew at the next fit(). Tops are from the first row's top.
class CardRows
{
public:
    using Columns = std::function<int(int width)>;
    // The height of the row holding the cards first..last at a card width.
    using RowHeight = std::function<int(int first, int last, int cardWidth)>;

    // The sums of a column of rows: all of them, and the first
    // RecordListView::wholeRows of them.
    struct Sums
    {
        qint64 total = 0;
        int first = 0;
        // The height the rows stand at where the page shows `room` pixels.
        int height(int room) const;
    };
    // The sums of `count` rows, `gap` apart, of the heights.
    static Sums sum(int count, int gap, const std::function<int(int row)> &height);

    // Where a card stands: its row's top, its left from the first column's,
    // its width and its row's height.
    struct Slot
    {
        qint64 top = 0;
        int left = 0;
        int width = 0;
        int height = 0;
    };
    // A range of cards, [from, to).
    struct Span
    {
        int from = 0;
        int to = 0;
    };

    CardRows(Columns columns, int gap, RowHeight height);

    // The number of cards; the rows are laid out anew.
    void setCount(int count);
    // The rows' heights changed: laid out anew at the next fit().
    void invalidate() { width_ = -1; }
    // Lays the rows out at the width, unless they stand at it already.
    void fit(int width)
    {
        if (width != width_)
            layOut(width);
    }

    int gap() const { return gap_; }
    int count() const { return count_; }
    int columns() const { return columns_; }
    int cardWidth() const { return cardWidth_; }
    int rowCount() const { return int(tops_.size()); }
    qint64 top(int row) const { return tops_.at(std::size_t(row)); }
    int height(int row) const { return heights_.at(std::size_t(row)); }
    qint64 bottom(int row) const { return top(row) + height(row); }
    qint64 total() const { return total_; }
    int rowOf(int index) const { return index / columns_; }
    // The row that stands at y, or the one whose gap below it is there; -1
    // above the first row or with none.
    int rowAt(qint64 y) const;
    // The card's place in the rows, at its row's height.
    Slot slot(int index) const;
    // The cards of the rows from the one at `top` to the one at `bottom`,
    // and of one row either side.
    Span near(qint64 top, qint64 bottom) const;

private:
    void layOut(int width);

    Columns columnsOf_;
    int gap_;
    RowHeight heightOf_;
    int count_ = 0;
    int width_ = -1;
    int columns_ = 1;
    int cardWidth_ = 0;
    std::vector<qint64> tops_;
    std::vector<int> heights_;
    qint64 total_ = 0;
};
