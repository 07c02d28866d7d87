/*
 * Switches one box layout between column and row as the widget's width crosses a threshold.
 */
#include "widgets/flip_box.h"

#include <QResizeEvent>

FlipBox::FlipBox(int from, int rowSpacing, int columnSpacing, QWidget *parent)
    : QWidget(parent)
    , box_(new QBoxLayout(QBoxLayout::TopToBottom, this))
    , from_(from)
    , rowSpacing_(rowSpacing)
    , columnSpacing_(columnSpacing)
{
    box_->setContentsMargins(0, 0, 0, 0);
    // Matches the starting column direction, since apply returns early while the direction stays
    // the same.
    box_->setSpacing(columnSpacing_);
}

void FlipBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    apply(event->size().width());
}

void FlipBox::apply(int width)
{
    // With `from` 600, a width of 600 gives a row and 599 a column.
    const bool row = width >= from_;
    if (row == isRow())
        return;
    box_->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    box_->setSpacing(row ? rowSpacing_ : columnSpacing_);
}
