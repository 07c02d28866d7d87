#include "screens/public/lazy_card_strip.h"

#include "widgets/card_grid_focus.h"
#include "widgets/page_viewport.h"
#include "widgets/record_list_view.h"
#include "widgets/tab_chain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace {

// Room for a row's shadows at its ends and edges.
constexpr int shadowRoom = 8;
// How much more than the view a scroll bar step moves.
constexpr int barStep = 20;
// A card that takes the focus is moved this far in from the view's edge.
constexpr int revealMargin = 50;

} // namespace

LazyCardStrip::LazyCardStrip(Qt::Orientation orientation, int count, QSize cardSize, int gap, Make make, QWidget *parent)
    : QAbstractScrollArea(parent)
    , orientation_(orientation)
    , count_(0)
    , cardSize_(cardSize)
    , gap_(gap)
    , make_(std::move(make))
{
    // The current card is the stop, and the strip scrolls to it when reached.
    setFocusPolicy(Qt::NoFocus);
    // A scroll bar holds an int: a longer strip would never reach its end.
    const int room = sideways() ? shadowRoom : 0;
    count_ = int(std::clamp<qint64>(count, 0, (qint64(std::numeric_limits<int>::max()) - room + gap) / step()));
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent;"));
    viewport()->setAutoFillBackground(false);
    // The cards take the strip's own roles, as in a page, not those of a list's base.
    viewport()->setBackgroundRole(QPalette::NoRole);
    horizontalScrollBar()->setSingleStep(barStep);
    verticalScrollBar()->setSingleStep(barStep);
    if (sideways()) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setFixedHeight(cardSize.height() + shadowRoom + horizontalScrollBar()->sizeHint().height());
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        room_ = new PageViewport(this);
        connect(room_, &PageViewport::changed, this, &LazyCardStrip::fitHeight);
        fitHeight();
    }
}

QSize LazyCardStrip::sizeHint() const
{
    if (!sideways())
        return {QAbstractScrollArea::sizeHint().width(), height()};
    // As a scroll area asks for the room of its content, up to a bound.
    const int line = fontMetrics().height();
    return QSize(int(std::min<qint64>(length(), 36 * line)), cardSize_.height() + shadowRoom).boundedTo(QSize(36 * line, 24 * line));
}

QScrollBar *LazyCardStrip::bar() const
{
    return sideways() ? horizontalScrollBar() : verticalScrollBar();
}

int LazyCardStrip::step() const
{
    return (sideways() ? cardSize_.width() : cardSize_.height()) + gap_;
}

qint64 LazyCardStrip::length() const
{
    if (count_ == 0)
        return 0;
    return qint64(count_) * step() - gap_ + (sideways() ? shadowRoom : 0);
}

QRect LazyCardStrip::box(int index) const
{
    const int at = index * step() - bar()->value();
    if (sideways())
        return QRect(shadowRoom / 2 + at, shadowRoom / 2, cardSize_.width(), cardSize_.height());
    return QRect(0, at, viewport()->width(), cardSize_.height());
}

void LazyCardStrip::fitHeight()
{
    const int all = int(std::min<qint64>(length(), QWIDGETSIZE_MAX));
    const int firstRows = int(std::min<qint64>(count_, RecordListView::wholeRows)) * step();
    // Outside a page it stands as tall as its first rows.
    const int room = room_->height();
    setFixedHeight(room > 0 ? RecordListView::cappedHeight(all, firstRows, room) : std::min(all, firstRows));
}

void LazyCardStrip::updateBar()
{
    const int view = sideways() ? viewport()->width() : viewport()->height();
    bar()->setRange(0, int(std::max<qint64>(0, length() - view)));
    bar()->setPageStep(view);
}

void LazyCardStrip::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateBar();
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it)
        it.value()->setGeometry(box(it.key()));
    makeVisibleCards();
}

void LazyCardStrip::scrollContentsBy(int dx, int dy)
{
    for (QWidget *card : std::as_const(cards_))
        card->move(card->pos() + QPoint(dx, dy));
    makeVisibleCards();
}

bool LazyCardStrip::focusNextPrevChild(bool next)
{
    if (!QAbstractScrollArea::focusNextPrevChild(next))
        return false;
    if (QWidget *focused = focusWidget()) {
        for (const QWidget *card : std::as_const(cards_)) {
            if (card == focused || card->isAncestorOf(focused))
                reveal(card);
        }
    }
    return true;
}

void LazyCardStrip::reveal(const QWidget *card)
{
    revealBox(card->geometry());
}

void LazyCardStrip::revealBox(const QRect &shown)
{
    const QRect view = viewport()->rect();
    const int start = sideways() ? shown.left() : shown.top();
    const int end = sideways() ? shown.right() : shown.bottom();
    const int viewEnd = sideways() ? view.right() : view.bottom();
    if (start < 0)
        bar()->setValue(bar()->value() + start - revealMargin);
    else if (end > viewEnd)
        bar()->setValue(bar()->value() + end - viewEnd + revealMargin);
}

void LazyCardStrip::makeVisibleCards()
{
    if (count_ == 0)
        return;
    const int from = bar()->value();
    const int view = sideways() ? viewport()->width() : viewport()->height();
    // One card beyond the edges, so Tab can always reach the next one.
    const int first = std::max(0, from / step() - (sideways() ? 0 : 1));
    const int last = std::min(count_ - 1, (from + view) / step() + 1);
    bool made = false;
    for (int i = first; i <= last; ++i) {
        if (cards_.contains(i))
            continue;
        makeCard(i);
        made = true;
    }
    // Tab comes back to the card it left, though the view went elsewhere since.
    if (!cards_.contains(current_) && current_ < count_) {
        makeCard(current_);
        made = true;
    }
    if (!made)
        return;
    dropFarCards(first, last);
    orderTabs();
}

QWidget *LazyCardStrip::makeCard(int index)
{
    QWidget *card = make_(index);
    card->setParent(viewport());
    card->setGeometry(box(index));
    // The arrow keys on the card and its controls move the current card.
    card->installEventFilter(this);
    for (QWidget *stop : CardGridFocus::stops(card))
        stop->installEventFilter(this);
    CardGridFocus::describe(card, index, count_);
    CardGridFocus::setReached(card, index == current_);
    card->show();
    cards_.insert(index, card);
    return card;
}

void LazyCardStrip::orderTabs()
{
    // Tab follows the cards' order from the stop before the strip: a card
    // made now joins the window's focus chain at its end, past the page.
    QList<QWidget *> order;
    QWidget *before = previousInFocusChain();
    while (before && before != window() && (before->focusPolicy() == Qt::NoFocus || isAncestorOf(before)))
        before = before->previousInFocusChain();
    if (before && before != window())
        order << before;
    QList<int> indices = cards_.keys();
    std::sort(indices.begin(), indices.end());
    for (int index : std::as_const(indices)) {
        QWidget *card = cards_.value(index);
        if (card->focusPolicy() != Qt::NoFocus)
            order << card;
        for (QWidget *inner = card->nextInFocusChain(); card->isAncestorOf(inner); inner = inner->nextInFocusChain()) {
            if (inner->focusPolicy() != Qt::NoFocus)
                order << inner;
        }
    }
    chainTabOrder(order);
}

void LazyCardStrip::dropFarCards(int first, int last)
{
    if (cards_.size() <= liveBudget)
        return;
    const int keep = liveBudget / 4;
    const QWidget *focused = QApplication::focusWidget();
    for (auto it = cards_.begin(); it != cards_.end();) {
        QWidget *card = it.value();
        const bool far = (it.key() < first - keep || it.key() > last + keep) && it.key() != current_;
        if (far && !(focused && (card == focused || card->isAncestorOf(focused)))) {
            card->hide();
            card->deleteLater();
            it = cards_.erase(it);
        } else {
            ++it;
        }
    }
}

int LazyCardStrip::indexOf(const QWidget *widget) const
{
    while (widget && widget->parentWidget() != viewport())
        widget = widget->parentWidget();
    if (!widget)
        return -1;
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) {
        if (it.value() == widget)
            return it.key();
    }
    return -1;
}

void LazyCardStrip::noteCurrent(int index)
{
    if (index == current_ || index < 0 || index >= count_)
        return;
    if (QWidget *was = cards_.value(current_))
        CardGridFocus::setReached(was, false);
    current_ = index;
    if (QWidget *card = cards_.value(index)) {
        CardGridFocus::setReached(card, true);
        // A card that is now its own stop takes its place in the chain.
        orderTabs();
    }
}

void LazyCardStrip::setCurrentIndex(int index)
{
    if (count_ == 0)
        return;
    index = std::clamp(index, 0, count_ - 1);
    noteCurrent(index);
    // Scrolling there makes the cards around it.
    revealBox(box(index));
    QWidget *card = cards_.value(index);
    if (!card) {
        card = makeCard(index);
        orderTabs();
    }
    if (room_)
        room_->reveal(card->geometry().translated(viewport()->pos()));
    // Its first control, or the card itself when it has none.
    QWidget *target = card;
    for (QWidget *stop : CardGridFocus::stops(card)) {
        if (CardGridFocus::tabLands(stop)) {
            target = stop;
            break;
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

bool LazyCardStrip::moveCurrent(int key)
{
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const int back = sideways() ? (rightToLeft ? Qt::Key_Right : Qt::Key_Left) : Qt::Key_Up;
    const int forth = sideways() ? (rightToLeft ? Qt::Key_Left : Qt::Key_Right) : Qt::Key_Down;
    int to = -1;
    if (key == back)
        to = current_ - 1;
    else if (key == forth)
        to = current_ + 1;
    else if (key == Qt::Key_Home)
        to = 0;
    else if (key == Qt::Key_End)
        to = count_ - 1;
    else
        return false;
    // At the ends the focus stays where it is.
    if (to >= 0 && to < count_ && to != current_)
        setCurrentIndex(to);
    return true;
}

bool LazyCardStrip::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (control && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & ~Qt::KeypadModifier) && !CardGridFocus::keepsArrows(control) && indexOf(control) >= 0
            && moveCurrent(key->key()))
            return true;
    }
    // A card reached by a click or by Tab becomes the current one and comes into view.
    if (control && event->type() == QEvent::FocusIn) {
        const int index = indexOf(control);
        if (index >= 0) {
            noteCurrent(index);
            if (QWidget *card = cards_.value(index))
                reveal(card);
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
