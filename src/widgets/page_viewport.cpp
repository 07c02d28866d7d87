#include "widgets/page_viewport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVarLengthArray>

#include <algorithm>

namespace {

// Marks a scroll area that stands as tall as its rows in a page.
constexpr char inPageProperty[] = "korvelInPage";

} // namespace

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
            auto *area = qobject_cast<QAbstractScrollArea *>(viewport_->parentWidget());
            if (auto *scroll = qobject_cast<QScrollArea *>(area)) {
                if (!scroll->widget())
                    return;
                const QPoint centre = widget_->mapTo(scroll->widget(), shown.center());
                scroll->ensureVisible(centre.x(), centre.y(), shown.width() / 2 + 2, shown.height() / 2 + 2);
            } else if (area) {
                // A grid that scrolls its own cards.
                const QRect seen(widget_->mapTo(viewport_, shown.topLeft()), shown.size());
                QScrollBar *bar = area->verticalScrollBar();
                if (seen.top() < 0)
                    bar->setValue(bar->value() + seen.top());
                else if (seen.bottom() >= viewport_->height())
                    bar->setValue(bar->value() + std::min(seen.top(), seen.bottom() + 1 - viewport_->height()));
            }
        },
        Qt::QueuedConnection);
}

void PageViewport::watchShown()
{
    if (watchesShown_)
        return;
    watchesShown_ = true;
    if (viewport_)
        watchBetween();
}

QRect PageViewport::shown(const QWidget *inner) const
{
    if (!viewport_)
        find();
    if (!viewport_)
        return inner->rect();
    QVarLengthArray<const QWidget *, 16> path;
    for (const QWidget *at = inner; at && at != viewport_; at = at->parentWidget())
        path.append(at);
    // The page's view, taken down the widgets to the inner one and held
    // within each: an edge, not nothing, where it passes one by.
    QRect sight = viewport_->rect();
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QWidget *at = path[i];
        sight.translate(-at->pos());
        const QRect bounds = at->rect();
        const int left = std::clamp(sight.left(), bounds.left(), bounds.left() + bounds.width());
        const int right = std::clamp(sight.left() + sight.width(), bounds.left(), bounds.left() + bounds.width());
        const int top = std::clamp(sight.top(), bounds.top(), bounds.top() + bounds.height());
        const int bottom = std::clamp(sight.top() + sight.height(), bounds.top(), bounds.top() + bounds.height());
        sight = QRect(left, top, right - left, bottom - top);
    }
    return sight;
}

void PageViewport::setInPage(QWidget *area, bool inPage)
{
    area->setProperty(inPageProperty, inPage ? QVariant(true) : QVariant());
}

void PageViewport::find() const
{
    QWidget *found = nullptr;
    // A scroll area's page, or the cards of a grid that scrolls its own:
    // either way the widget stands in the viewport. A grid that stands in a
    // page as tall as its rows is no page itself.
    for (QWidget *above = widget_->parentWidget(); above; above = above->parentWidget()) {
        auto *scroll = qobject_cast<QAbstractScrollArea *>(above);
        if (scroll && scroll->viewport()->isAncestorOf(widget_) && !scroll->property(inPageProperty).toBool()) {
            found = scroll->viewport();
            break;
        }
    }
    if (found != viewport_) {
        if (viewport_)
            viewport_->removeEventFilter(const_cast<PageViewport *>(this));
        viewport_ = found;
        height_ = found ? found->height() : 0;
        if (found)
            found->installEventFilter(const_cast<PageViewport *>(this));
    }
    if (watchesShown_)
        watchBetween();
}

void PageViewport::watchBetween() const
{
    auto *self = const_cast<PageViewport *>(this);
    for (const QPointer<QWidget> &widget : std::as_const(between_)) {
        if (widget)
            widget->removeEventFilter(self);
    }
    between_.clear();
    if (!viewport_)
        return;
    for (QWidget *above = widget_->parentWidget(); above && above != viewport_; above = above->parentWidget()) {
        above->installEventFilter(self);
        between_.append(above);
    }
}

bool PageViewport::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const int before = height_;
    if (watched == widget_ && (type == QEvent::ParentChange || type == QEvent::Show)) {
        find();
    } else if (watched == viewport_ && type == QEvent::Resize) {
        height_ = viewport_->height();
    } else if (watchesShown_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::ParentChange)
               && (watched == widget_ || between_.contains(watched))) {
        // The widget's own new size it takes in itself.
        if (type == QEvent::ParentChange)
            find();
        if (watched != widget_ || type == QEvent::Move)
            Q_EMIT shownMoved();
    }
    if (height_ != before)
        Q_EMIT changed();
    return false;
}
