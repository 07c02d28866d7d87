/*
 * Paints the strip white and selects by position; one outside the list, such as -1, deselects
 * every entry.
 */
#include "widgets/navigation_strip.h"

#include "widgets/navigation_entry.h"

#include <QPainter>

void NavigationStrip::select(int position)
{
    for (int i = 0; i < entries_.size(); ++i)
        entries_.at(i)->setSelected(i == position);
}

void NavigationStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
