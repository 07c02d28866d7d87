#pragma once

// Item views that never scroll by themselves: the page around them does, so
// they stand at their full height within it.

#include <QList>
#include <QtCore/qnamespace.h>

#include <optional>

class QAbstractItemView;
class QListView;
class QTableView;

// What sets one page-scrolled item view apart from another.
struct PageScrolledOptions
{
    // Hover looks follow the pointer.
    bool tracksMouse = false;
    // Nothing is painted under the rows but the page.
    bool noSystemBackground = false;
};

// An item view that never scrolls by itself: the page scrolls it.
void makePageScrolled(QAbstractItemView *view, PageScrolledOptions options = {});
// The same for a list of equal blocks, never scrolled sideways.
void makePageScrolledList(QListView *list, PageScrolledOptions options = {});

struct PageTableLook
{
    int rowHeight = 0;
    int headerHeight = 0;
    // Left and right padding of a header section.
    int headerPadding = 0;
    // Where the header's captions sit when the model does not say.
    std::optional<Qt::Alignment> headerAlignment;
    PageScrolledOptions scrolled;
};

// Gives the table's columns these widths (from the first) and lays the table
// out for them at once: left to the table, each width changed would be laid
// out again on a timer after the next paint, and every column from it
// rightwards painted a second time.
void setColumnWidthsNow(QTableView *table, const QList<int> &widths);

// A page-scrolled table of fixed rows under a light header of spaced capitals,
// scrolled sideways by the pixel when its columns do not fit.
void makePageTable(QTableView *table, const PageTableLook &look);
