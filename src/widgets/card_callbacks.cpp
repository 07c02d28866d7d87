/*
 * Answers a grid's questions as both its model and its binder by forwarding them to stored
 * callbacks. setCards() comes first, since it drops the optional callbacks that the other setters
 * then add. The maker, the row height and the re-binding are called without a check, so each must
 * be set before its use.
 */
#include "widgets/card_callbacks.h"

#include <algorithm>

void CardCallbacks::setCards(int count, CardGrid::RowHeight rowHeight, CardGrid::Make make)
{
    count_ = std::max(0, count);
    rowHeight_ = std::move(rowHeight);
    make_ = std::move(make);
    key_ = {};
    rebind_ = {};
    kind_ = {};
    cardHeight_ = {};
}

void CardCallbacks::setCount(int count, CardGrid::RowHeight rowHeight)
{
    count_ = std::max(0, count);
    rowHeight_ = std::move(rowHeight);
}

void CardCallbacks::setRebind(CardGrid::Rebind rebind, CardGrid::Kind kind)
{
    rebind_ = std::move(rebind);
    kind_ = std::move(kind);
}

int CardCallbacks::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count_;
}

QVariant CardCallbacks::data(const QModelIndex &index, int role) const
{
    // A row past the end, as from an index older than a smaller count, never reaches the
    // callbacks.
    if (!index.isValid() || index.row() >= count_)
        return {};
    if ((role == KeyRole || role == Qt::DisplayRole) && key_)
        return key_(index.row());
    if (role == KindRole && kind_)
        return kind_(index.row());
    return {};
}

QWidget *CardCallbacks::make(int row, QWidget *parent)
{
    return make_(row, parent);
}

void CardCallbacks::bind(int row, QWidget *card)
{
    rebind_(row, card);
}

int CardCallbacks::cardHeight(int row, int cardWidth) const
{
    // Without the callback ownHeights() is false as well.
    return cardHeight_ ? cardHeight_(row, cardWidth) : 0;
}

int CardCallbacks::rowHeight(int first, int last, int cardWidth) const
{
    return rowHeight_(first, last, cardWidth);
}
