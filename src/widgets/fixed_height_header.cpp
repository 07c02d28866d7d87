/*
 * Replaces a table's header with one whose size hint repeats the height that install fixes on it.
 */
#include "widgets/fixed_height_header.h"

#include <QTableView>

FixedHeightHeader *FixedHeightHeader::install(QTableView *table, int height)
{
    auto *header = new FixedHeightHeader(table);
    table->setHorizontalHeader(header);
    header->setFixedHeight(height);
    return header;
}

FixedHeightHeader::FixedHeightHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // What a table's own horizontal header starts with.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize FixedHeightHeader::sizeHint() const
{
    // The width is that of one default section, not the sum of the columns.
    return {defaultSectionSize(), height()};
}
