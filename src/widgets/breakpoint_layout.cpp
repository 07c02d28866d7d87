/*
 * Arranges items in rows whose column count and gaps come from a rule asked with the width inside
 * the margins. place() does the work for both passes: heightForWidth runs it without moving
 * anything to learn the height, and setGeometry runs it again to set the geometries. Both passes
 * must ask the rule with the same inner width, or the height reserved would not match the rows
 * placed. items_ and stretch_ run in parallel and change together.
 */
#include "widgets/breakpoint_layout.h"

#include <QWidget>

#include <algorithm>

BreakpointLayout::BreakpointLayout(Rule rule, QWidget *parent)
    : QLayout(parent)
    , rule_(std::move(rule))
{
    setContentsMargins(0, 0, 0, 0);
}

BreakpointLayout::~BreakpointLayout()
{
    // The layout owns its items, but deleting a QWidgetItem leaves its widget to the parent
    // widget.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void BreakpointLayout::addWidget(QWidget *widget, int stretch)
{
    // Gives the widget the layout's parent widget as its parent; an item alone would not do that.
    addChildWidget(widget);
    items_.append(new QWidgetItem(widget));
    stretch_.append(std::max(1, stretch));
    invalidate();
}

BreakpointLayout::Rule BreakpointLayout::sideBySideFrom(int from, int blocks, int columnGap, int stackGap)
{
    // Captures by value, because the rule outlives this call. With from = 600, a width of 600 is
    // already one row and 599 is a stack.
    return [=](int width) {
        if (width >= from)
            return BreakpointArrangement{blocks, columnGap, 0, false};
        return BreakpointArrangement{1, 0, stackGap, false};
    };
}

int BreakpointLayout::itemHeight(QLayoutItem *item, int width)
{
    // A widget's own limits already bound its height for a width; its minimum
    // size, taken at its narrowest, would overstate it.
    if (item->hasHeightForWidth())
        return item->heightForWidth(width);
    const int wanted = item->sizeHint().height();
    // The upper bound is raised to at least the minimum, since std::clamp is undefined when its
    // bounds are crossed.
    return std::clamp(wanted, item->minimumSize().height(), std::max(item->minimumSize().height(), item->maximumSize().height()));
}

// Splits each row's free width by weight. For a width of 310, three columns and a gap of 5, 300 is
// free; a last row of two items weighing 1 and 2 has one missing cell, so the total is 4. The
// items then span 0 to 75 and 80 to 230, and the rest stays empty.
int BreakpointLayout::place(const QList<QLayoutItem *> &items, const QList<int> &stretch, const QRect &area,
                            const BreakpointArrangement &arrangement, bool apply)
{
    QList<QLayoutItem *> shown;
    QList<int> weights;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Hidden widgets count as empty and take no cell, so later items move up; each weight is
        // copied along with its item to keep the pair together.
        if (items.at(i)->isEmpty())
            continue;
        shown.append(items.at(i));
        weights.append(i < stretch.size() ? std::max(1, stretch.at(i)) : 1);
    }
    const int columns = std::max(1, arrangement.columns);
    const int free = std::max(0, area.width() - (columns - 1) * arrangement.columnGap);
    int y = area.top();
    for (qsizetype start = 0; start < shown.size(); start += columns) {
        const qsizetype end = std::min(shown.size(), start + columns);
        // Missing cells of a short row weigh 1 each.
        int total = int(columns - (end - start));
        for (qsizetype i = start; i < end; ++i)
            total += weights.at(i);
        int before = 0;
        int rowHeight = 0;
        QList<QRect> cells;
        for (qsizetype i = start; i < end; ++i) {
            const int column = int(i - start);
            // Both edges come from the running weight sum, so rounding never adds up: 100 pixels
            // over three equal cells without gaps gives 33, 33 and 34.
            const int left = area.left() + free * before / total + column * arrangement.columnGap;
            before += weights.at(i);
            const int right = area.left() + free * before / total + column * arrangement.columnGap;
            const int height = itemHeight(shown.at(i), right - left);
            cells.append(QRect(left, y, right - left, height));
            rowHeight = std::max(rowHeight, height);
        }
        if (apply) {
            for (qsizetype i = start; i < end; ++i)
                shown.at(i)->setGeometry(cells.at(i - start));
        }
        y += rowHeight;
        if (end < shown.size() || arrangement.gapAfterLast)
            y += arrangement.rowGap;
    }
    return y - area.top();
}

void BreakpointLayout::addItem(QLayoutItem *item)
{
    items_.append(item);
    stretch_.append(1);
    invalidate();
}

int BreakpointLayout::count() const
{
    return int(items_.size());
}

QLayoutItem *BreakpointLayout::itemAt(int index) const
{
    // value() returns null past the end, which is how Qt's walk over a layout's items learns to
    // stop.
    return items_.value(index);
}

QLayoutItem *BreakpointLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    // Removed at the same index as the item, or the later weights would shift onto the wrong
    // items.
    stretch_.removeAt(index);
    QLayoutItem *item = items_.takeAt(index);
    invalidate();
    return item;
}

QSize BreakpointLayout::minimumSize() const
{
    int width = 0;
    for (QLayoutItem *item : items_) {
        if (!item->isEmpty())
            width = std::max(width, item->minimumSize().width());
    }
    const QMargins margins = contentsMargins();
    // Counts the widest single item, and only the margins for the height, which depends on the
    // width and is answered by heightForWidth.
    return {width + margins.left() + margins.right(), margins.top() + margins.bottom()};
}

QSize BreakpointLayout::sizeHint() const
{
    int width = 0;
    for (QLayoutItem *item : items_) {
        if (!item->isEmpty())
            width = std::max(width, item->sizeHint().width());
    }
    const QMargins margins = contentsMargins();
    width += margins.left() + margins.right();
    // The width passed on includes the margins, which heightForWidth takes off again.
    return {width, heightForWidth(width)};
}

Qt::Orientations BreakpointLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool BreakpointLayout::hasHeightForWidth() const
{
    return true;
}

int BreakpointLayout::heightForWidth(int width) const
{
    // Only the last width is remembered, so the rule must give the same answer for the same width
    // until invalidate() is called.
    if (width != cachedWidth_) {
        const QMargins margins = contentsMargins();
        const int inner = width - margins.left() - margins.right();
        cachedHeight_ = place(items_, stretch_, QRect(0, 0, inner, 0), rule_(inner), false) + margins.top()
            + margins.bottom();
        cachedWidth_ = width;
    }
    return cachedHeight_;
}

void BreakpointLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    place(items_, stretch_, inner, rule_(inner.width()), true);
}

void BreakpointLayout::invalidate()
{
    // No real width is -1, so the next heightForWidth measures again.
    cachedWidth_ = -1;
    QLayout::invalidate();
}
