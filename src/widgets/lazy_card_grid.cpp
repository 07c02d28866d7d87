#include "widgets/lazy_card_grid.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

LazyCardGrid::LazyCardGrid(int count, int cardHeight, int gap, Columns columns, Make make, QWidget *parent)
    : QWidget(parent)
    , cardHeight_(cardHeight)
    , gap_(gap)
    , columns_(std::move(columns))
    , make_(std::move(make))
    , cards_(std::max(count, 0), nullptr)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int LazyCardGrid::columns() const
{
    return std::max(1, columns_(width()));
}

int LazyCardGrid::heightForWidth(int width) const
{
    const int perRow = std::max(1, columns_(width));
    const int rows = (count() + perRow - 1) / perRow;
    return rows == 0 ? 0 : rows * cardHeight_ + (rows - 1) * gap_;
}

QSize LazyCardGrid::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : 640;
    return QSize(width, heightForWidth(width));
}

QSize LazyCardGrid::minimumSizeHint() const
{
    return QSize(0, 0);
}

QRect LazyCardGrid::cellRect(int index) const
{
    const int perRow = columns();
    const int cardWidth = std::max(0, (width() - (perRow - 1) * gap_) / perRow);
    const int row = index / perRow;
    const int column = index % perRow;
    return QRect(column * (cardWidth + gap_), row * (cardHeight_ + gap_), cardWidth, cardHeight_);
}

QWidget *LazyCardGrid::ensureCard(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    if (!cards_[index]) {
        QWidget *card = make_(index);
        card->setParent(this);
        card->setGeometry(cellRect(index));
        card->show();
        cards_[index] = card;
    }
    return cards_[index];
}

void LazyCardGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->oldSize().width() != width())
        updateGeometry();
    for (int i = 0; i < count(); ++i) {
        if (cards_[i])
            cards_[i]->setGeometry(cellRect(i));
    }
    makeVisibleCards();
}

void LazyCardGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchScrollArea();
    makeVisibleCards();
}

void LazyCardGrid::watchScrollArea()
{
    if (scroll_)
        return;
    for (QWidget *at = parentWidget(); at; at = at->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(at)) {
            scroll_ = scroll;
            connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyCardGrid::makeVisibleCards);
            connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &LazyCardGrid::makeVisibleCards);
            return;
        }
    }
}

void LazyCardGrid::makeVisibleCards()
{
    if (count() == 0 || width() <= 0 || !isVisible())
        return;
    watchScrollArea();
    // The rows within a screenful of what the scroll area shows; without one, all.
    int top = 0;
    int bottom = height();
    if (scroll_ && scroll_->viewport()) {
        const QWidget *viewport = scroll_->viewport();
        const QPoint origin = mapTo(scroll_->widget() ? scroll_->widget() : viewport, QPoint(0, 0));
        const int scrolled = scroll_->verticalScrollBar()->value();
        const int shownTop = scrolled - origin.y();
        top = shownTop - viewport->height();
        bottom = shownTop + 2 * viewport->height();
    }
    const int perRow = columns();
    const int rowHeight = cardHeight_ + gap_;
    const int rows = (count() + perRow - 1) / perRow;
    const int firstRow = std::clamp(top / rowHeight, 0, rows - 1);
    const int lastRow = std::clamp(bottom / rowHeight, 0, rows - 1);
    if (bottom < 0 || top > height())
        return;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < perRow; ++column)
            ensureCard(row * perRow + column);
    }
}
