#pragma once

#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"

#include <QString>

#include <functional>

// A card list told by functions of the index, for the grid's own tests: its
// count, keys and kinds as a model, its cards and heights as a binder. It
// stands under the grid it shows on.
class FunctionCards final : public CardListModel, public CardBinder
{
public:
    // The height of a row for the indices it holds at a card width.
    using RowHeight = std::function<int(int first, int last, int cardWidth)>;
    using Make = std::function<QWidget *(int index, QWidget *parent)>;
    using Rebind = std::function<void(int index, QWidget *card)>;
    using Kind = std::function<int(int index)>;
    using CardHeight = std::function<int(int index, int cardWidth)>;
    using Key = std::function<QString(int index)>;

    // A grid showing `count` cards of the functions.
    static CardGrid *grid(int count, CardGrid::Columns columns, int gap, RowHeight rowHeight, Make make,
                          QWidget *parent = nullptr);
    // New cards on the grid, as a new list of records: the old ones go.
    static FunctionCards *show(CardGrid *grid, int count, RowHeight rowHeight, Make make);
    // The cards the grid shows, or nullptr.
    static FunctionCards *of(const CardGrid *grid);

    // Cards leaving the view show the records entering it, those of the
    // entering record's kind first.
    void setRebind(Rebind rebind, Kind kind = {});
    // Cards shorter than their row stand at its top.
    void setCardHeight(CardHeight height);
    void setKeys(Key key) { key_ = std::move(key); }
    // Another count of records of the same kind, shown on the same cards
    // when they re-bind, else on new ones.
    void reset(int count, RowHeight rowHeight);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    QWidget *make(int row, QWidget *parent) override { return make_(row, parent); }
    bool rebinds() const override { return bool(rebind_); }
    void bind(int row, QWidget *card) override { rebind_(row, card); }
    int cardHeight(int row, int cardWidth) const override { return cardHeight_ ? cardHeight_(row, cardWidth) : 0; }
    int rowHeight(int first, int last, int cardWidth) const override { return rowHeight_(first, last, cardWidth); }
    bool ownHeights() const override { return bool(cardHeight_); }

private:
    FunctionCards(CardGrid *grid, int count, RowHeight rowHeight, Make make);
    CardGrid *grid() const;

    int count_ = 0;
    RowHeight rowHeight_;
    Make make_;
    Key key_;
    Rebind rebind_;
    Kind kind_;
    CardHeight cardHeight_;
};
