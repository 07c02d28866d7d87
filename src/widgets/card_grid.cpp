#include "widgets/card_grid.h"

#include "widgets/card_binder.h"
#include "widgets/card_grid_accessible.h"
#include "widgets/card_grid_focus.h"
#include "widgets/card_grid_tabs.h"
#include "widgets/card_list_model.h"
#include "widgets/page_viewport.h"
#include "widgets/record_list_view.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Whether the focus is on the card or inside it.
bool holdsFocus(const QWidget *card, const QWidget *focused)
{
    return focused && (focused == card || card->isAncestorOf(focused));
}

} // namespace

CardGrid::CardGrid(Columns columns, int gap, QWidget *parent)
    : QAbstractScrollArea(parent)
    , rows_(std::move(columns), gap,
            [this](int first, int last, int cardWidth) { return binder_->rowHeight(first, last, cardWidth); })
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // As a scroll area's: the cards' labels then paint in their own text
    // colour, not the one that goes with a base background.
    viewport()->setBackgroundRole(QPalette::NoRole);
    // One Tab stop, in a page or not: Tab passes through it to its current
    // card's controls, and the arrow keys move the current card.
    setFocusPolicy(Qt::StrongFocus);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { noteFocus(now); });
    setAccessibleDescription(u"0 items"_s);
    // Before a reader first asks for the viewport's node.
    CardGridAccessible::install();
}

CardGrid::~CardGrid()
{
    // The cards going with the base class move the focus; by then this is
    // no longer a grid to note it.
    disconnect(focusWatch_);
    for (const QMetaObject::Connection &watch : std::as_const(modelWatch_))
        disconnect(watch);
}

void CardGrid::setModel(QAbstractItemModel *model, std::unique_ptr<CardBinder> binder)
{
    // The old binder goes once the new cards replace the ones it made.
    std::unique_ptr<CardBinder> old = std::exchange(ownedBinder_, std::move(binder));
    setModel(model, ownedBinder_.get());
}

void CardGrid::setModel(QAbstractItemModel *model, CardBinder *binder)
{
    for (const QMetaObject::Connection &watch : std::as_const(modelWatch_))
        disconnect(watch);
    modelWatch_.clear();
    if (binder != ownedBinder_.get())
        ownedBinder_.reset();
    binder_ = binder;
    model_ = model;
    watchModel();
    resetCards(false, false);
}

void CardGrid::watchModel()
{
    if (!model_)
        return;
    QAbstractItemModel *model = model_;
    modelWatch_ << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &CardGrid::noteKeys)
                << connect(model, &QAbstractItemModel::modelReset, this, [this] { resetCards(true, true); })
                << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &CardGrid::noteKeys)
                << connect(model, &QAbstractItemModel::layoutChanged, this, [this] { resetCards(true, true); })
                << connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &CardGrid::noteKeys)
                << connect(model, &QAbstractItemModel::rowsMoved, this, [this] { resetCards(true, true); })
                << connect(model, &QAbstractItemModel::rowsInserted, this,
                           [this](const QModelIndex &parent, int first, int last) {
                               if (!parent.isValid())
                                   insertRows(first, last);
                           })
                << connect(model, &QAbstractItemModel::rowsRemoved, this,
                           [this](const QModelIndex &parent, int first, int last) {
                               if (!parent.isValid())
                                   removeRows(first, last);
                           })
                << connect(model, &QAbstractItemModel::dataChanged, this,
                           [this](const QModelIndex &from, const QModelIndex &to) { changeRows(from.row(), to.row()); });
}

void CardGrid::noteKeys()
{
    kept_ = Kept();
    if (anchor_.index >= 0) {
        kept_.anchor = keyAt(anchor_.index);
        kept_.offset = anchor_.offset;
    }
    kept_.current = keyAt(current_);
    kept_.focused = cardOf(QApplication::focusWidget()) >= 0;
}

void CardGrid::resetCards(bool rebind, bool keep)
{
    // Without a binder there is nothing to show the records on.
    const int count = model_ && binder_ ? std::max(0, model_->rowCount()) : 0;
    if (rebind && binder_ && binder_->rebinds()) {
        // The same cards show the new records: each live card is re-bound to
        // the record at its index, and those past the new count go.
        count_ = count;
        rows_.setCount(count_);
        anchor_ = Anchor();
        current_ = -1;
        const QList<QWidget *> gone = cards_.takeFrom(count_);
        // In a page, the cards go to the records in sight as the grid fills
        // after the new layout, and wait as spares where the page shows no
        // record for them. The card with the focus stays at its place.
        const bool spare = room_ && isVisible() && !laying_;
        QWidget *focused = QApplication::focusWidget();
        for (int index : cards_.indices()) {
            QWidget *card = cards_.at(index);
            if (spare && !holdsFocus(card, focused)) {
                shelve(index);
                continue;
            }
            binder_->bind(index, card);
            adopt(index, card);
        }
        for (QWidget *card : gone)
            retire(card);
    } else {
        for (QWidget *card : cards_.takeSpares())
            retire(card);
        // The new list is in place before the old cards go: hiding the one with
        // the focus moves the focus on, which may scroll and make cards.
        const CardPool::Cards old = cards_.takeAll();
        // The focus on a card going stays in the grid until the page puts it
        // on a new card, rather than passing on to whatever follows.
        if (QWidget *focused = QApplication::focusWidget(); focused && viewport()->isAncestorOf(focused)) {
            for (QWidget *card : old) {
                if (holdsFocus(card, focused))
                    setFocus(Qt::OtherFocusReason);
            }
        }
        count_ = count;
        rows_.setCount(count_);
        anchor_ = Anchor();
        current_ = -1;
        for (QWidget *card : old)
            retire(card);
    }
    if (keep) {
        if (const int index = indexOfKey(kept_.anchor); index >= 0)
            anchor_ = Anchor{index, kept_.offset};
        current_ = indexOfKey(kept_.current);
    }
    setAccessibleDescription(count_ == 1 ? u"1 item"_s : u"%1 items"_s.arg(count_));
    relayout();
    if (keep && kept_.focused && current_ >= 0)
        setCurrentIndex(current_);
    kept_ = Kept();
}

void CardGrid::insertRows(int first, int last)
{
    if (!binder_)
        return;
    const int added = last - first + 1;
    cards_.insertRows(first, added);
    count_ += added;
    rows_.setCount(count_);
    if (current_ >= first)
        current_ += added;
    // The record at the top of the view stays there.
    if (anchor_.index >= first)
        anchor_.index += added;
    describeAll();
    relayout();
}

void CardGrid::removeRows(int first, int last)
{
    if (!binder_)
        return;
    const int removed = last - first + 1;
    QWidget *focused = QApplication::focusWidget();
    for (QWidget *card : cards_.removeRows(first, last)) {
        if (holdsFocus(card, focused))
            setFocus(Qt::OtherFocusReason);
        retire(card);
    }
    count_ = std::max(0, count_ - removed);
    rows_.setCount(count_);
    const auto follow = [&](int index) {
        if (index > last)
            return index - removed;
        if (index >= first)
            return std::min(first, count_ - 1);
        return index;
    };
    current_ = current_ >= 0 ? follow(current_) : -1;
    if (anchor_.index >= 0)
        anchor_.index = follow(anchor_.index);
    describeAll();
    setAccessibleDescription(count_ == 1 ? u"1 item"_s : u"%1 items"_s.arg(count_));
    relayout();
}

void CardGrid::changeRows(int first, int last)
{
    if (!binder_)
        return;
    rows_.invalidate();
    QWidget *focused = QApplication::focusWidget();
    for (int index = std::max(0, first); index <= last && index < count_; ++index) {
        QWidget *card = cards_.at(index);
        if (!card)
            continue;
        if (binder_->rebinds()) {
            binder_->bind(index, card);
            adopt(index, card);
            continue;
        }
        const bool held = holdsFocus(card, focused);
        if (held)
            setFocus(Qt::OtherFocusReason);
        drop(index);
        make(index);
        tabs_.order({index});
        if (held)
            setCurrentIndex(index);
    }
    relayout();
}

void CardGrid::describeAll()
{
    for (auto it = cards_.begin(); it != cards_.end(); ++it)
        CardGridFocus::describe(it.value(), it.key(), count_);
    setAccessibleDescription(count_ == 1 ? u"1 item"_s : u"%1 items"_s.arg(count_));
}

int CardGrid::kindAt(int index) const
{
    return model_->data(model_->index(index, 0), CardListModel::KindRole).toInt();
}

void CardGrid::setHeader(QWidget *header)
{
    if (header_ == header)
        return;
    tabs_.setStale();
    headerBlock_ = Block();
    setBlock(header_, header);
}

void CardGrid::setFooter(QWidget *footer)
{
    if (footer_ == footer)
        return;
    footerBlock_ = Block();
    setBlock(footer_, footer);
}

void CardGrid::setBlock(QPointer<QWidget> &block, QWidget *widget)
{
    if (block) {
        block->hide();
        block->deleteLater();
    }
    block = widget;
    if (block) {
        block->setParent(viewport());
        // Its own layout tells when its height, and maybe its controls, change.
        block->installEventFilter(this);
        block->show();
    }
    relayout();
}

void CardGrid::setPadding(Padding padding)
{
    padding_ = std::move(padding);
    relayout();
}

void CardGrid::setMaximumContentWidth(int width, Qt::Alignment alignment)
{
    maxContentWidth_ = width;
    alignment_ = alignment;
    relayout();
}

void CardGrid::restoreScroll(int value)
{
    pendingScroll_ = value;
    relayout();
}

void CardGrid::setFollowsRows(bool follows)
{
    if (follows == (room_ != nullptr))
        return;
    if (follows) {
        room_ = new PageViewport(this);
        PageViewport::setInPage(this, true);
        connect(room_, &PageViewport::changed, this, &CardGrid::updateRows);
        // The page scrolled over the grid: the cards it comes to are made.
        room_->watchShown();
        connect(room_, &PageViewport::shownMoved, this, [this] {
            if (!laying_)
                fill();
        });
        RecordListView::useThinBars(this, false);
    } else {
        delete std::exchange(room_, nullptr);
        PageViewport::setInPage(this, false);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    relayout();
}

int CardGrid::roomHeight() const
{
    return room_ ? room_->height() : viewport()->height();
}

void CardGrid::updateRows()
{
    rows_.invalidate();
    relayout();
}

QRect CardGrid::contentRect() const
{
    const QMargins margins = padding_ ? padding_() : QMargins();
    const QRect inner = viewport()->rect().marginsRemoved(margins);
    // Never narrower than the header or the footer can be: past that the
    // page runs on under the scroll bar, as a scroll area's content does.
    const int least = std::max(header_ ? header_->minimumSizeHint().width() : 0,
                               footer_ ? footer_->minimumSizeHint().width() : 0);
    const int width = std::max({0, least, std::min(inner.width(), maxContentWidth_)});
    int left = inner.left();
    if (alignment_ & Qt::AlignHCenter)
        left += std::max(0, inner.width() - width) / 2;
    else if (alignment_ & Qt::AlignRight)
        left += std::max(0, inner.width() - width);
    return QRect(left, margins.top(), width, std::max(0, inner.height()));
}

int CardGrid::columns() const
{
    return rows().columns();
}

const CardRows &CardGrid::rows() const
{
    rows_.fit(contentRect().width());
    return rows_;
}

int CardGrid::blockHeight(const QWidget *widget, Block &block, int width)
{
    if (!widget)
        return 0;
    if (block.width != width) {
        const int forWidth = widget->hasHeightForWidth() ? widget->heightForWidth(width) : -1;
        block.height = std::max(forWidth >= 0 ? forWidth : widget->sizeHint().height(), widget->minimumSizeHint().height());
        block.width = width;
    }
    return block.height;
}

int CardGrid::headerHeight(int width) const
{
    return blockHeight(header_, headerBlock_, width);
}

int CardGrid::footerHeight(int width) const
{
    return blockHeight(footer_, footerBlock_, width);
}

qint64 CardGrid::rowsTop() const
{
    const QRect content = contentRect();
    return content.top() + headerHeight(content.width());
}

void CardGrid::relayout()
{
    // Laid out when shown, at the width it is shown at: a long list's rows
    // are counted once, not for each step of building the page.
    if (laying_ || !isVisible())
        return;
    laying_ = true;
    const auto content = [this] {
        const QMargins margins = padding_ ? padding_() : QMargins();
        return rowsTop() + rows().total() + footerHeight(contentRect().width())
            + (count_ > 0 || header_ || footer_ ? margins.bottom() : 0);
    };
    // A grid that follows its rows takes their height first: the range
    // below is then that of the height it stands at.
    if (room_)
        fitHeight(content());
    QScrollBar *bar = verticalScrollBar();
    const int page = viewport()->height();
    bar->setPageStep(page);
    bar->setSingleStep(24);
    // Showing or hiding the bar changes the width, and with it the rows'
    // heights: the range is then set once more for the new width.
    const int width = viewport()->width();
    bar->setRange(0, int(std::clamp<qint64>(content() - page, 0, INT_MAX)));
    if (viewport()->width() != width)
        bar->setRange(0, int(std::clamp<qint64>(content() - page, 0, INT_MAX)));
    if (pendingScroll_ >= 0 && isVisible() && viewport()->width() > 0) {
        bar->setValue(pendingScroll_);
        pendingScroll_ = -1;
    } else if (anchor_.index >= 0 && anchor_.index < count_) {
        // A new width rewraps the rows, a header or a card may have grown:
        // the row at the top of the view stays there.
        const CardRows &rows = this->rows();
        const int row = rows.rowOf(anchor_.index);
        const qint64 into = std::min<qint64>(anchor_.offset, std::max(0, rows.height(row) - 1));
        bar->setValue(int(std::clamp<qint64>(rowsTop() + rows.top(row) + into, 0, INT_MAX)));
    }
    laying_ = false;
    placeAll();
}

void CardGrid::noteAnchor()
{
    const CardRows &rows = this->rows();
    const qint64 seenTop = verticalScrollBar()->value() - rowsTop();
    // In the header (or with no rows) the position itself holds.
    if (seenTop <= 0 || rows.rowCount() == 0) {
        anchor_ = Anchor();
        return;
    }
    const int row = rows.rowAt(seenTop);
    anchor_.index = row * rows.columns();
    anchor_.offset = seenTop - rows.top(row);
}

void CardGrid::fitHeight(qint64 total)
{
    const CardRows &rows = this->rows();
    const int counted = std::min(rows.rowCount(), RecordListView::wholeRows);
    const qint64 first = counted > 0 ? rowsTop() + rows.bottom(counted - 1) : total;
    const int frame = 2 * frameWidth();
    const int whole = int(std::min<qint64>(total + frame, QWIDGETSIZE_MAX));
    const int room = room_->height();
    // Inside a page: as tall as the rows, up to the page's visible height.
    // Elsewhere the layout decides, but never beyond the rows.
    if (room > 0) {
        setFixedHeight(RecordListView::cappedHeight(whole, int(std::min<qint64>(first + frame, QWIDGETSIZE_MAX)), room));
    } else {
        setMinimumHeight(0);
        setMaximumHeight(whole);
    }
}

void CardGrid::placeAll()
{
    const QRect content = contentRect();
    const int scrolled = verticalScrollBar()->value();
    if (header_)
        header_->setGeometry(content.left(), content.top() - scrolled, content.width(), headerHeight(content.width()));
    if (footer_) {
        const qint64 top = rowsTop() + rows().total() - scrolled;
        footer_->setGeometry(content.left(), int(std::clamp<qint64>(top, INT_MIN / 2, INT_MAX / 2)), content.width(),
                             footerHeight(content.width()));
    }
    for (auto it = cards_.begin(); it != cards_.end(); ++it)
        place(it.key(), it.value());
    noteAnchor();
    fill();
    // A spare stands out of the view, not over a record it no longer shows.
    const QRect seen = viewport()->rect();
    for (QWidget *card : cards_.spares()) {
        if (card->geometry().intersects(seen))
            card->move(card->x(), seen.top() - card->height() - 1);
    }
}

QRect CardGrid::cardRect(int index) const
{
    const CardRows &rows = this->rows();
    if (index < 0 || index >= count_)
        return {};
    const CardRows::Slot slot = rows.slot(index);
    const qint64 top = rowsTop() + slot.top - verticalScrollBar()->value();
    const int left = contentRect().left() + slot.left;
    const int height = binder_->ownHeights() ? std::min(slot.height, binder_->cardHeight(index, slot.width)) : slot.height;
    return QRect(left, int(std::clamp<qint64>(top, INT_MIN / 2, INT_MAX / 2)), slot.width, height);
}

void CardGrid::place(int index, QWidget *card) const
{
    card->setGeometry(cardRect(index));
}

QRect CardGrid::seenPart() const
{
    // A grid of fewer rows than a list always shows whole keeps them all
    // made, as a column of its few cards would.
    if (!room_ || room_->height() <= 0 || rows().rowCount() < RecordListView::wholeRows)
        return viewport()->rect();
    return room_->shown(viewport());
}

void CardGrid::fill()
{
    if (!isVisible() || count_ == 0)
        return;
    const QRect seen = seenPart();
    const qint64 seenTop = verticalScrollBar()->value() - rowsTop() + seen.top();
    const auto [from, to] = rows().near(seenTop, seenTop + seen.height());
    QList<int> fresh;
    for (int i = from; i < to; ++i) {
        if (!cards_.contains(i))
            fresh << i;
    }
    // A spare that showed the index first, then any spare, then a far card.
    QList<int> unmade;
    for (bool any : {false, true}) {
        unmade.clear();
        for (int index : std::as_const(fresh)) {
            if (cards_.contains(index))
                continue;
            if (QWidget *card = cards_.takeSpare(index, any))
                unspare(index, card);
            else
                unmade << index;
        }
    }
    for (int index : recycle(unmade, from, to))
        make(index);
    QWidget *focused = QApplication::focusWidget();
    for (int index : cards_.overBudget(from, to, [focused](const QWidget *card) { return holdsFocus(card, focused); }))
        drop(index);
    for (QWidget *card : cards_.takeSparesPast(CardPool::budget(from, to) - cards_.size()))
        retire(card);
    if (!fresh.isEmpty())
        tabs_.order(fresh);
    syncTabCard();
}

QList<int> CardGrid::recycle(const QList<int> &indices, int from, int to)
{
    // A short list keeps every card it made, as before.
    if (!binder_ || !binder_->rebinds() || indices.isEmpty() || count_ <= liveBudget)
        return indices;
    // The card with the focus and those either side of it stay where they
    // are. In a page, whose view moves with the focus past the grid, so
    // does the current card while the focus is elsewhere: Tab comes back to it.
    const int focused = cardOf(QApplication::focusWidget());
    const int kept = focused < 0 && room_ ? current_ : -1;
    CardPool::Kinds kinds;
    if (model_->data(model_->index(indices.front(), 0), CardListModel::KindRole).isValid())
        kinds = [this](int index) { return kindAt(index); };
    const QList<CardPool::Move> moves = cards_.recycle(indices, from, to, focused, kinds, kept);
    for (const CardPool::Move &move : moves) {
        cards_.move(move.from, move.to);
        QWidget *card = cards_.at(move.to);
        binder_->bind(move.to, card);
        adopt(move.to, card);
        place(move.to, card);
    }
    return indices.mid(moves.size());
}

void CardGrid::shelve(int index)
{
    QWidget *card = cards_.at(index);
    cards_.spare(index);
    tabs_.forget(card);
    for (QWidget *list : CardGridFocus::setReached(card, false))
        static_cast<CardGrid *>(list)->syncTabCard();
}

void CardGrid::unspare(int index, QWidget *card)
{
    binder_->bind(index, card);
    cards_.insert(index, card);
    adopt(index, card);
    place(index, card);
}

void CardGrid::make(int index)
{
    if (QWidget *spare = cards_.takeSpare(index, true)) {
        unspare(index, spare);
        return;
    }
    QWidget *card = binder_->make(index, viewport());
    if (card->parentWidget() != viewport())
        card->setParent(viewport());
    cards_.insert(index, card);
    adopt(index, card);
    place(index, card);
    card->show();
}

void CardGrid::adopt(int index, QWidget *card)
{
    // The arrow keys on the card's controls move the current card.
    card->installEventFilter(this);
    for (QWidget *stop : CardGridFocus::stops(card))
        stop->installEventFilter(this);
    CardGridFocus::describe(card, index, count_);
    // Which card Tab reaches is decided anew for the record it now shows.
    tabs_.forget(card);
    for (QWidget *list : CardGridFocus::setReached(card, false))
        static_cast<CardGrid *>(list)->syncTabCard();
}

void CardGrid::syncTabCard()
{
    // The current card when it is made, else the first in view; none while
    // the grid stands in a card that Tab does not reach.
    QWidget *reached = nullptr;
    if (focusPolicy() & Qt::TabFocus) {
        reached = cards_.at(current_);
        if (!reached)
            reached = cards_.at(firstInView());
    }
    tabs_.reach(reached);
}

void CardGrid::makeCurrent()
{
    // Tab comes back to the card it left, though the view went elsewhere since.
    if (current_ >= 0 && current_ < count_ && !cards_.contains(current_)) {
        make(current_);
        tabs_.order({current_});
    }
    syncTabCard();
}

QWidget *CardGrid::tabTarget(QWidget *from, bool next)
{
    makeCurrent();
    return tabs_.target(from, next);
}

bool CardGrid::moveCurrent(int key)
{
    if (count_ == 0)
        return false;
    QWidget *focused = QApplication::focusWidget();
    const int columns = this->columns();
    const int from = current_ >= 0 ? current_ : 0;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    int to = -1;
    switch (key) {
    case Qt::Key_Left: to = from + (rightToLeft ? 1 : -1); break;
    case Qt::Key_Right: to = from + (rightToLeft ? -1 : 1); break;
    case Qt::Key_Up: to = from - columns; break;
    case Qt::Key_Down: to = from + columns; break;
    case Qt::Key_PageUp: to = from - pageRows() * columns; break;
    case Qt::Key_PageDown: to = from + pageRows() * columns; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = count_ - 1; break;
    default: return false;
    }
    // An arrow on the grid itself enters it at the current card, or at the
    // first one in view.
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (focused == this && arrow)
        to = current_ >= 0 && cards_.contains(current_) ? current_ : firstInView();
    to = std::clamp(to, 0, count_ - 1);
    // At the edge the focus stays on the control it is on.
    if (to == current_ && focused != this && cardOf(focused) == current_)
        return true;
    setCurrentIndex(to);
    return true;
}

void CardGrid::drop(int index)
{
    if (QWidget *card = cards_.take(index))
        retire(card);
}

void CardGrid::retire(QWidget *card)
{
    tabs_.forget(card);
    // Gone when the event loop gets to it, as it may be the one whose event
    // led here. Hidden, it is out of the focus chain and the accessibility
    // tree meanwhile; taking it out of the window would walk the whole
    // window's focus chain once per card.
    card->hide();
    card->deleteLater();
}

QWidget *CardGrid::ensureCard(int index)
{
    if (index < 0 || index >= count_)
        return nullptr;
    reveal(index);
    if (!cards_.contains(index)) {
        make(index);
        tabs_.order({index});
    }
    return cards_.at(index);
}

QWidget *CardGrid::madeCard(int index)
{
    if (index < 0 || index >= count_)
        return nullptr;
    if (!cards_.contains(index)) {
        make(index);
        tabs_.order({index});
    }
    return cards_.at(index);
}

QString CardGrid::keyAt(int index) const
{
    if (!model_ || index < 0 || index >= count_)
        return {};
    return model_->data(model_->index(index, 0), CardListModel::KeyRole).toString();
}

int CardGrid::indexOfKey(const QString &key) const
{
    if (!model_ || key.isEmpty() || count_ == 0)
        return -1;
    const int role = CardListModel::KeyRole;
    if (!model_->data(model_->index(0, 0), role).isValid())
        return -1;
    for (int i = 0; i < count_; ++i) {
        if (model_->data(model_->index(i, 0), role).toString() == key)
            return i;
    }
    return -1;
}

void CardGrid::setCurrentIndex(int index)
{
    if (count_ == 0)
        return;
    index = std::clamp(index, 0, count_ - 1);
    QWidget *card = ensureCard(index);
    current_ = index;
    syncTabCard();
    if (!card)
        return;
    // The card's first control, or the card itself when it has none.
    QWidget *target = this;
    for (QWidget *stop : CardGridTabs::chainStops(card)) {
        if (CardGridFocus::tabLands(stop)) {
            target = stop;
            break;
        }
    }
    target->setFocus(Qt::OtherFocusReason);
}

void CardGrid::reveal(int index)
{
    const QRect card = cardRect(index);
    if (card.isNull())
        return;
    const QRect seen = viewport()->rect();
    QScrollBar *bar = verticalScrollBar();
    // A card taller than the view shows its top.
    if (card.top() < seen.top() || card.height() > seen.height())
        bar->setValue(bar->value() + card.top() - seen.top());
    else if (card.bottom() > seen.bottom())
        bar->setValue(bar->value() + card.bottom() - seen.bottom());
    // In a page, the page brings the card into its sight too.
    if (room_)
        room_->reveal(seen.intersected(cardRect(index)).translated(viewport()->pos()));
}

void CardGrid::revealFocus()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !viewport()->isAncestorOf(focused))
        return;
    const int index = cardOf(focused);
    if (index >= 0) {
        reveal(index);
        return;
    }
    // A control of the header or the footer: as a scroll area brings its focus into view.
    const QRect where(focused->mapTo(viewport(), QPoint(0, 0)), focused->size());
    QScrollBar *bar = verticalScrollBar();
    const int margin = 20;
    if (where.top() < margin)
        bar->setValue(bar->value() + where.top() - margin);
    else if (where.bottom() > viewport()->height() - margin)
        bar->setValue(bar->value() + std::min(where.top() - margin, where.bottom() - viewport()->height() + margin));
}

int CardGrid::cardOf(const QWidget *widget) const
{
    while (widget && widget->parentWidget() != viewport())
        widget = widget->parentWidget();
    if (!widget || widget == header_ || widget == footer_)
        return -1;
    return cards_.indexOf(widget);
}

void CardGrid::noteFocus(QWidget *now)
{
    if (!now || !viewport()->isAncestorOf(now))
        return;
    const int index = cardOf(now);
    if (index >= 0) {
        current_ = index;
        syncTabCard();
    }
}

int CardGrid::firstInView() const
{
    const QRect seen = viewport()->rect();
    const QList<int> made = cards_.indices();
    for (int index : std::as_const(made)) {
        if (seen.intersects(cardRect(index)))
            return index;
    }
    return 0;
}

int CardGrid::pageRows() const
{
    const CardRows &rows = this->rows();
    if (rows.rowCount() == 0)
        return 1;
    return std::max(1, viewport()->height() / std::max(1, rows.height(0) + rows.gap()));
}

bool CardGrid::event(QEvent *event)
{
    // Something in the view changed its size: the header's or the footer's may have.
    if (event->type() == QEvent::LayoutRequest) {
        headerBlock_ = Block();
        footerBlock_ = Block();
        relayout();
    }
    return QAbstractScrollArea::event(event);
}

bool CardGrid::eventFilter(QObject *watched, QEvent *event)
{
    // An arrow, Home, End or a page key on a card's control moves the current
    // card, unless the control keeps them for itself.
    if (event->type() == QEvent::KeyPress && watched != header_ && watched != footer_) {
        auto *control = qobject_cast<QWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (control && !(key->modifiers() & ~Qt::KeypadModifier) && !CardGridFocus::keepsArrows(control)
            && cardOf(control) >= 0 && moveCurrent(key->key()))
            return true;
    }
    // The header's or the footer's own layout changed: its height, and
    // maybe its controls. Cards whose rows change (a list on a card growing)
    // leave the order of the Tab stops as it is.
    if (event->type() == QEvent::LayoutRequest && (watched == header_ || watched == footer_)) {
        tabs_.setStale();
        (watched == header_ ? headerBlock_ : footerBlock_) = Block();
        relayout();
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CardGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void CardGrid::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    relayout();
}

void CardGrid::scrollContentsBy(int, int)
{
    if (!laying_)
        placeAll();
}

void CardGrid::keyPressEvent(QKeyEvent *event)
{
    QWidget *focused = QApplication::focusWidget();
    const bool onCards = count_ > 0 && (focused == this || cardOf(focused) >= 0);
    if (!onCards) {
        QScrollBar *bar = verticalScrollBar();
        if (event->key() == Qt::Key_Home && event->modifiers() == Qt::NoModifier)
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
        else if (event->key() == Qt::Key_End && event->modifiers() == Qt::NoModifier)
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
        else
            QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (moveCurrent(event->key()))
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void CardGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Tab passes through the grid itself: to its header, else its current
    // card, else its footer; Shift+Tab to the last of them.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
        return;
    makeCurrent();
    qsizetype cardsAt = 0;
    const QList<QWidget *> sequence = tabs_.sequence(&cardsAt);
    if (sequence.isEmpty())
        return;
    // Nothing scrolls for it, as for a scroll area's control reached from
    // outside: the focus may come here only because the widget that had it hid.
    (reason == Qt::TabFocusReason ? sequence.first() : sequence.last())->setFocus(reason);
}

bool CardGrid::focusNextPrevChild(bool next)
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && (focused == this || isAncestorOf(focused))) {
        if (QWidget *target = tabTarget(focused, next)) {
            target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            revealFocus();
            return true;
        }
    }
    const bool moved = QAbstractScrollArea::focusNextPrevChild(next);
    if (moved)
        revealFocus();
    return moved;
}

QSize CardGrid::sizeHint() const
{
    return QSize(1050, 600);
}

QSize CardGrid::minimumSizeHint() const
{
    return QSize(0, 0);
}
