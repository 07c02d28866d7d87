#include "widgets/view_place.h"

#include "widgets/card_grid.h"
#include "widgets/card_grid_focus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>

namespace {

const char keyRoleProperty[] = "korvelKeyRole";

// The grid whose card the widget is, or nullptr.
CardGrid *gridOfCard(const QWidget *widget)
{
    QWidget *viewport = widget->parentWidget();
    auto *grid = viewport ? qobject_cast<CardGrid *>(viewport->parentWidget()) : nullptr;
    return grid && grid->viewport() == viewport && grid->cardIndexOf(widget) >= 0 ? grid : nullptr;
}

// The widgets of that class and name below the parent, in the order they
// were made, not counting those on the cards of a grid: a card's widgets are
// found from the card, which is found by its record.
void collectLike(const QWidget *parent, const QByteArray &type, const QString &name, QList<QWidget *> &found)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow() || gridOfCard(widget))
            continue;
        if (widget->metaObject()->className() == type && widget->objectName() == name)
            found << widget;
        collectLike(widget, type, name, found);
    }
}

QList<QWidget *> descendantsLike(const QWidget *parent, const QByteArray &type, const QString &name)
{
    QList<QWidget *> found;
    collectLike(parent, type, name, found);
    return found;
}

ViewPlace::Step stepTo(const QWidget *from, const QWidget *widget)
{
    ViewPlace::Step step;
    step.type = widget->metaObject()->className();
    step.name = widget->objectName();
    step.ordinal = int(descendantsLike(from, step.type, step.name).indexOf(const_cast<QWidget *>(widget)));
    return step;
}

// From the page down to the widget: to each card on the way through its
// grid, found by the grid's record key, then to the widget on the last card
// (or on the page), by class, name and how-manieth, whatever stands between.
ViewPlace::Path pathTo(const QWidget *page, const QWidget *widget)
{
    QList<const QWidget *> cards;
    for (const QWidget *at = widget; at && at != page; at = at->parentWidget()) {
        if (gridOfCard(at))
            cards.prepend(at);
    }
    ViewPlace::Path path;
    const QWidget *from = page;
    for (const QWidget *card : std::as_const(cards)) {
        CardGrid *grid = gridOfCard(card);
        if (grid != from)
            path << stepTo(from, grid);
        ViewPlace::Step step;
        step.card = true;
        step.index = grid->cardIndexOf(card);
        step.record = grid->keyAt(step.index);
        path << step;
        from = card;
    }
    if (widget != from)
        path << stepTo(from, widget);
    return path;
}

// The widget at the path, or as far along it as the page goes, and whether
// it got all the way.
std::pair<QWidget *, bool> follow(QWidget *page, const ViewPlace::Path &path)
{
    QWidget *at = page;
    for (const ViewPlace::Step &step : path) {
        QWidget *next = nullptr;
        if (step.card) {
            auto *grid = qobject_cast<CardGrid *>(at);
            if (grid && grid->count() > 0) {
                int index = step.record.isEmpty() ? -1 : grid->indexOfKey(step.record);
                // The record went: the card now in its place.
                if (index < 0)
                    index = std::clamp(step.index, 0, grid->count() - 1);
                next = grid->madeCard(index);
            }
        } else {
            const QList<QWidget *> like = descendantsLike(at, step.type, step.name);
            if (!like.isEmpty())
                next = like.value(step.ordinal, like.last());
        }
        if (!next)
            return {at, false};
        at = next;
    }
    return {at, true};
}

// Whether the control can take the focus now: a card's control Tab passes
// by for now still takes a click's.
bool focusable(const QWidget *control)
{
    return control->focusPolicy() != Qt::NoFocus && control->isEnabled() && control->isVisibleTo(control->window());
}

// The first control in the widget that can take the focus, in the order Tab
// takes them: the widget itself, or a card's control, or the page's.
QWidget *firstControl(QWidget *widget)
{
    if (focusable(widget))
        return widget;
    if (CardGrid *grid = gridOfCard(widget)) {
        Q_UNUSED(grid);
        for (QWidget *stop : CardGridFocus::stops(widget)) {
            if (focusable(stop))
                return stop;
        }
        return nullptr;
    }
    const QList<QWidget *> stops = CardGridFocus::blockStops(widget);
    return stops.value(0, nullptr);
}

QString keyOf(const QAbstractItemView *view, const QModelIndex &index)
{
    const QVariant role = view->property(keyRoleProperty);
    return role.isValid() && index.isValid() ? index.data(role.toInt()).toString() : QString();
}

QModelIndex rowOf(const QAbstractItemView *view, const QString &record, int row)
{
    const QAbstractItemModel *model = view->model();
    if (!model || model->rowCount(view->rootIndex()) == 0)
        return {};
    const QVariant role = view->property(keyRoleProperty);
    if (role.isValid() && !record.isEmpty()) {
        for (int i = 0; i < model->rowCount(view->rootIndex()); ++i) {
            const QModelIndex index = model->index(i, 0, view->rootIndex());
            if (index.data(role.toInt()).toString() == record)
                return index;
        }
    }
    return row < 0 ? QModelIndex() : model->index(std::min(row, model->rowCount(view->rootIndex()) - 1), 0, view->rootIndex());
}

// The row at the top of the view: the first whose rectangle reaches into it.
QModelIndex topRow(const QAbstractItemView *view)
{
    const QRect seen = view->viewport()->rect();
    for (int y = 0; y < std::min(seen.height(), 80); y += 4) {
        const QModelIndex index = view->indexAt(QPoint(seen.center().x(), y));
        if (index.isValid())
            return index;
    }
    return {};
}

// The first card whose row reaches into the view, or -1 while the view
// shows what stands above the cards.
int topCard(const CardGrid *grid)
{
    if (grid->count() == 0 || grid->cardRect(0).top() > 0)
        return -1;
    const int columns = grid->columns();
    int low = 0;
    int high = (grid->count() - 1) / columns;
    // The first row whose bottom is in or below the view's top.
    while (low < high) {
        const int row = (low + high) / 2;
        if (grid->cardRect(row * columns).bottom() < 0)
            low = row + 1;
        else
            high = row;
    }
    return low * columns;
}

// Sets each layout below the page, top down, so the page has its sizes now
// rather than when its posted layouts run.
void layOut(QWidget *page)
{
    if (QLayout *layout = page->layout())
        layout->activate();
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (QLayout *layout = widget->layout(); layout && widget->isVisibleTo(page))
            layout->activate();
    }
}

// Whether the scroll area stands on a card of a grid below the page: the
// card's own place is its grid's.
bool onACard(const QWidget *page, const QWidget *area)
{
    for (const QWidget *at = area; at && at != page; at = at->parentWidget()) {
        if (gridOfCard(at))
            return true;
    }
    return false;
}

QList<QAbstractScrollArea *> scrollAreas(QWidget *page)
{
    QList<QAbstractScrollArea *> areas;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(page))
        areas << area;
    for (QAbstractScrollArea *area : page->findChildren<QAbstractScrollArea *>()) {
        if (!onACard(page, area))
            areas << area;
    }
    return areas;
}

} // namespace

void ViewPlace::setKeyRole(QAbstractItemView *view, int role)
{
    view->setProperty(keyRoleProperty, role);
}

ViewPlace ViewPlace::forPage(QWidget *page)
{
    ViewPlace place;
    if (!page)
        return place;
    // While a dialog of the page is up, its window's focus comes back to
    // the control it left once the dialog goes.
    QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->window() != page->window())
        focused = page->window()->focusWidget();
    if (focused && page->isAncestorOf(focused)) {
        place.focused_ = true;
        place.focus_ = pathTo(page, focused);
        if (auto *view = qobject_cast<QAbstractItemView *>(focused)) {
            place.focusRow_ = view->currentIndex().row();
            place.focusRecord_ = keyOf(view, view->currentIndex());
        }
    }
    for (QAbstractScrollArea *area : scrollAreas(page)) {
        Mark mark;
        mark.path = pathTo(page, area);
        mark.value = area->verticalScrollBar()->value();
        if (auto *grid = qobject_cast<CardGrid *>(area)) {
            mark.index = topCard(grid);
            if (mark.index >= 0) {
                mark.record = grid->keyAt(mark.index);
                mark.offset = grid->cardRect(mark.index).top();
            }
        } else if (auto *view = qobject_cast<QAbstractItemView *>(area)) {
            const QModelIndex top = mark.value > 0 ? topRow(view) : QModelIndex();
            if (top.isValid()) {
                mark.index = top.row();
                mark.record = keyOf(view, top);
                mark.offset = view->visualRect(top).top();
            }
        }
        if (mark.value > 0 || mark.index > 0)
            place.marks_ << mark;
    }
    return place;
}

void ViewPlace::restore(QWidget *page, Scroll scroll) const
{
    if (!page)
        return;
    layOut(page);
    // The focus first: an item view's current row and a grid's card of the
    // focus are set where the lists stand, then the lists are put in place.
    if (focused_) {
        const auto [found, whole] = follow(page, focus_);
        // Without the control, what the page has in its place: the first
        // control in the card or the page that was found.
        QWidget *target = whole && focusable(found) ? found : firstControl(found);
        if (target) {
            if (auto *view = qobject_cast<QAbstractItemView *>(target); view && whole && view->selectionModel()) {
                const QModelIndex row = rowOf(view, focusRecord_, focusRow_);
                if (row.isValid())
                    view->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
            }
            target->setFocus(Qt::OtherFocusReason);
        }
    }
    if (scroll == Scroll::top) {
        for (QAbstractScrollArea *area : scrollAreas(page))
            area->verticalScrollBar()->setValue(0);
        return;
    }
    for (const Mark &mark : marks_) {
        const auto [found, whole] = follow(page, mark.path);
        auto *area = whole ? qobject_cast<QAbstractScrollArea *>(found) : nullptr;
        if (!area)
            continue;
        QScrollBar *bar = area->verticalScrollBar();
        if (auto *grid = qobject_cast<CardGrid *>(area); grid && mark.index >= 0 && grid->count() > 0) {
            int index = mark.record.isEmpty() ? -1 : grid->indexOfKey(mark.record);
            if (index < 0)
                index = std::min(mark.index, grid->count() - 1);
            bar->setValue(bar->value() + grid->cardRect(index).top() - mark.offset);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(area); view && mark.index >= 0) {
            view->doItemsLayout();
            const QModelIndex row = rowOf(view, mark.record, mark.index);
            if (row.isValid())
                bar->setValue(bar->value() + view->visualRect(row).top() - mark.offset);
        } else {
            bar->setValue(mark.value);
        }
    }
}
