/*
 * Shows the main widget and the side widgets in two columns or in one, by moving the same widgets
 * between two vertical layouts held in a row. Each resize compares the new width with the
 * threshold, and arrange() rebuilds the layouts only when the answer changes. In the narrow form
 * the left layout holds everything and the right one stays empty.
 */
#include "widgets/side_columns.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// Empties a layout of its spacers, leaving its widgets to be placed again.
void clear(QLayout *layout)
{
    // The caller owns an item it takes out; deleting a widget's item leaves the widget itself
    // alive.
    while (QLayoutItem *item = layout->takeAt(0))
        delete item;
}

} // namespace

SideColumns::SideColumns(QWidget *main, const QList<QWidget *> &side, Spacing spacing, QWidget *parent)
    : QWidget(parent)
    , main_(main)
    , side_(side)
    , spacing_(std::move(spacing))
    , row_(new QHBoxLayout(this))
    , left_(new QVBoxLayout)
    , right_(new QVBoxLayout)
{
    row_->setContentsMargins(0, 0, 0, 0);
    left_->setSpacing(0);
    right_->setSpacing(0);
    row_->addLayout(left_, 7);
    row_->addLayout(right_, 5);
    arrange(false);
}

void SideColumns::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width() >= spacing_.wideFrom);
}

void SideColumns::arrange(bool wide)
{
    // The first call must pass even though wide_ already starts as false.
    if (arranged_ && wide == wide_)
        return;
    arranged_ = true;
    wide_ = wide;
    clear(left_);
    clear(right_);
    if (wide) {
        left_->addWidget(main_);
        left_->addStretch(1);
        for (qsizetype i = 0; i < side_.size(); ++i) {
            if (i > 0)
                right_->addSpacing(spacing_.sideGap);
            right_->addWidget(side_[i]);
        }
        right_->addStretch(1);
        row_->setStretch(0, 7);
        row_->setStretch(1, 5);
        row_->setSpacing(24);
        return;
    }
    QList<QWidget *> stacked = side_;
    // Side cards A, B, C become A, main, B, C.
    stacked.insert(stacked.isEmpty() ? 0 : 1, main_);
    for (qsizetype i = 0; i < stacked.size(); ++i) {
        if (i > 0)
            left_->addSpacing(spacing_.stackGaps.value(i - 1, 20));
        left_->addWidget(stacked[i]);
    }
    row_->setStretch(0, 1);
    row_->setStretch(1, 0);
    row_->setSpacing(0);
}
