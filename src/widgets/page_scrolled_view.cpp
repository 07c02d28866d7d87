#include "widgets/page_scrolled_view.h"

#include "theme/fonts.h"

#include <QHeaderView>
#include <QListView>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QTableView>

void makePageScrolled(QAbstractItemView *view, PageScrolledOptions options)
{
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::NoFrame);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (options.tracksMouse)
        view->setMouseTracking(true);
    view->viewport()->setAutoFillBackground(false);
    if (options.noSystemBackground)
        view->setAttribute(Qt::WA_NoSystemBackground);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
}

void makePageScrolledList(QListView *list, PageScrolledOptions options)
{
    makePageScrolled(list, options);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
}

void makePageTable(QTableView *table, const PageTableLook &look)
{
    makePageScrolled(table, look.scrolled);
    // One Tab stop for the whole table, whose arrows move among the cells:
    // a stop per cell would keep Tab in a list of hundreds.
    table->setTabKeyNavigation(false);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(look.rowHeight);
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    if (look.headerAlignment)
        header->setDefaultAlignment(*look.headerAlignment);
    header->setFixedHeight(look.headerHeight);
    header->setFont(Fonts::spaced(Fonts::inter(10, QFont::ExtraBold), 0.5));
    header->setStyleSheet(QStringLiteral("QHeaderView::section { background: #F8FAFC; color: #64748B; border: none;"
                                         " border-bottom: 1px solid #E2E8F0; padding: 0 %1px; }")
                              .arg(look.headerPadding));
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void setColumnWidthsNow(QTableView *table, const QList<int> &widths)
{
    QHeaderView *header = table->horizontalHeader();
    bool changed = false;
    {
        // The table hears of no width: it would answer each by a timer.
        const QSignalBlocker quiet(header);
        for (int column = 0; column < widths.size() && column < header->count(); ++column) {
            if (header->sectionSize(column) != widths.at(column)) {
                header->resizeSection(column, widths.at(column));
                changed = true;
            }
        }
    }
    if (!changed)
        return;
    // What the timer would do: the sideways range once the table is through
    // with the resize it may be in, and the rows, in the paint that comes.
    QMetaObject::invokeMethod(table, "updateGeometries", Qt::QueuedConnection);
    table->viewport()->update();
}
