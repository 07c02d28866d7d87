/*
 * Serves a card grid from plain functions of the index, one object being both its model and its
 * binder. Showing cards hands the grid that object for both roles, and the binder is cast back
 * later to find it. The key and kind functions may be left unset; the row height and make
 * functions are called unchecked, so they must be set.
 */
#include "function_cards.h"

#include <algorithm>

FunctionCards::FunctionCards(CardGrid *grid, int count, RowHeight rowHeight, Make make)
    : CardListModel(grid)
    , count_(std::max(0, count))
    , rowHeight_(std::move(rowHeight))
    , make_(std::move(make))
{
}

CardGrid *FunctionCards::grid(int count, CardGrid::Columns columns, int gap, RowHeight rowHeight, Make make, QWidget *parent)
{
    auto *grid = new CardGrid(std::move(columns), gap, parent);
    show(grid, count, std::move(rowHeight), std::move(make));
    return grid;
}

FunctionCards *FunctionCards::show(CardGrid *grid, int count, RowHeight rowHeight, Make make)
{
    // Looked up before setModel, which replaces the binder that of() reads.
    FunctionCards *old = of(grid);
    auto *cards = new FunctionCards(grid, count, std::move(rowHeight), std::move(make));
    grid->setModel(cards, cards);
    // The old cards went with the new list; a card's event may still be
    // on its way out through the old functions.
    if (old)
        old->deleteLater();
    return cards;
}

FunctionCards *FunctionCards::of(const CardGrid *grid)
{
    // A grid with another kind of binder, or none, gives nullptr.
    return dynamic_cast<FunctionCards *>(grid->binder());
}

CardGrid *FunctionCards::grid() const
{
    // The unchecked cast relies on the parent staying the grid given to the constructor.
    return static_cast<CardGrid *>(QObject::parent());
}

void FunctionCards::setRebind(Rebind rebind, Kind kind)
{
    rebind_ = std::move(rebind);
    kind_ = std::move(kind);
}

void FunctionCards::setCardHeight(CardHeight height)
{
    cardHeight_ = std::move(height);
    // A new height function raises no model signal, so the grid has to be told.
    grid()->updateRows();
}

void FunctionCards::reset(int count, RowHeight rowHeight)
{
    beginResetModel();
    count_ = std::max(0, count);
    rowHeight_ = std::move(rowHeight);
    endResetModel();
}

int FunctionCards::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a row has no rows under it.
    return parent.isValid() ? 0 : count_;
}

QVariant FunctionCards::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count_)
        return {};
    if ((role == KeyRole || role == Qt::DisplayRole) && key_)
        return key_(index.row());
    if (role == KindRole && kind_)
        return kind_(index.row());
    return {};
}
