/*
 * Holds two widgets in one box layout whose direction flips when the width crosses a limit.
 * Construction, resizes and a new limit all go through arrange(), which does its work only when
 * the stacked state changes.
 */
#include "widgets/responsive_row.h"

#include <QBoxLayout>

ResponsiveRow::ResponsiveRow(QWidget *start, QWidget *end, int from, int rowGap, int stackGap, int endWidth, QWidget *parent)
    : QWidget(parent)
    , layout_(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , end_(end)
    , from_(from)
    , rowGap_(rowGap)
    , stackGap_(stackGap)
    , endWidth_(endWidth)
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(rowGap);
    layout_->addWidget(start, 1);
    layout_->addWidget(end, 0);
    // No real width is known yet, so the row starts side by side.
    arrange(QWIDGETSIZE_MAX);
}

void ResponsiveRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width());
}

void ResponsiveRow::setFrom(int from)
{
    if (from == from_)
        return;
    from_ = from;
    // Before a first explicit size width() is just Qt's default, so the row is taken as unlimited.
    arrange(testAttribute(Qt::WA_Resized) ? width() : QWIDGETSIZE_MAX);
}

void ResponsiveRow::arrange(int width)
{
    const bool stacked = width < from_;
    if (arranged_ && stacked == stacked_)
        return;
    arranged_ = true;
    stacked_ = stacked;
    layout_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    layout_->setSpacing(stacked ? stackGap_ : rowGap_);
    QSizePolicy policy = end_->sizePolicy();
    policy.setHorizontalPolicy(stacked ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    end_->setSizePolicy(policy);
    if (endWidth_ > 0) {
        if (stacked) {
            // Lifts the fixed width, which would keep the end block from filling the row.
            end_->setMinimumWidth(0);
            end_->setMaximumWidth(QWIDGETSIZE_MAX);
        } else {
            end_->setFixedWidth(endWidth_);
        }
    }
    layout_->setAlignment(end_, stacked ? Qt::Alignment() : Qt::Alignment(Qt::AlignVCenter));
    Q_EMIT stackedChanged(stacked);
}
