#include "widgets/page_viewport.h"

#include "widgets/card_grid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

PageViewport::PageViewport(QWidget *widget)
    : QObject(widget)
    , widget_(widget)
{
    widget->installEventFilter(this);
}

int PageViewport::height() const
{
    if (!viewport_)
        find();
    return height_;
}

void PageViewport::reveal(const QRect &part) const
{
    // After the page has taken in any new height of the widget.
    QMetaObject::invokeMethod(
        const_cast<PageViewport *>(this),
        [this, part] {
            // A page that has just changed settles its layouts level by level,
            // each posted behind this call: until they have run, the page's
            // scroll range is that of its old height and cannot reach the part.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (!viewport_)
                find();
            if (!viewport_)
                return;
            const QRect shown = part.intersected(widget_->rect());
            if (auto *scroll = qobject_cast<QScrollArea *>(viewport_->parentWidget()); scroll && scroll->widget()) {
                const QPoint centre = widget_->mapTo(scroll->widget(), shown.center());
                scroll->ensureVisible(centre.x(), centre.y(), shown.width() / 2 + 2, shown.height() / 2 + 2);
            } else if (auto *grid = qobject_cast<CardGrid *>(viewport_->parentWidget())) {
                const QRect seen(widget_->mapTo(viewport_, shown.topLeft()), shown.size());
                QScrollBar *bar = grid->verticalScrollBar();
                if (seen.top() < 0)
                    bar->setValue(bar->value() + seen.top());
                else if (seen.bottom() >= viewport_->height())
                    bar->setValue(bar->value() + std::min(seen.top(), seen.bottom() + 1 - viewport_->height()));
            }
        },
        Qt::QueuedConnection);
}

void PageViewport::find() const
{
    QWidget *found = nullptr;
    // A scroll area's page, or the cards of a grid that scrolls its own
    // (a CardGrid): either way the widget stands in the viewport. A grid
    // that stands in a page as tall as its rows is no page itself.
    for (QWidget *above = widget_->parentWidget(); above; above = above->parentWidget()) {
        auto *scroll = qobject_cast<QAbstractScrollArea *>(above);
        const auto *grid = qobject_cast<CardGrid *>(above);
        if (scroll && scroll->viewport()->isAncestorOf(widget_) && !(grid && grid->followsRows())) {
            found = scroll->viewport();
            break;
        }
    }
    if (found == viewport_)
        return;
    if (viewport_)
        viewport_->removeEventFilter(const_cast<PageViewport *>(this));
    viewport_ = found;
    height_ = found ? found->height() : 0;
    if (found)
        found->installEventFilter(const_cast<PageViewport *>(this));
}

bool PageViewport::eventFilter(QObject *watched, QEvent *event)
{
    const int before = height_;
    if (watched == widget_ && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
        find();
    } else if (watched == viewport_ && event->type() == QEvent::Resize) {
        height_ = viewport_->height();
    }
    if (height_ != before)
        Q_EMIT changed();
    return false;
}
