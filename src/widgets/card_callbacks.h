#pragma once

#include "widgets/card_binder.h"
#include "widgets/card_grid.h"
#include "widgets/card_list_model.h"

// The model and the binder of a CardGrid given callbacks instead
// (CardGrid::setCards): the count, the keys and the kinds it answers come
// from them, as do the cards and their heights.
class CardCallbacks : public CardListModel, public CardBinder
{
public:
    using CardListModel::CardListModel;

    // Forgets the keys, the re-binding, the kinds and the cards' own heights.
    void setCards(int count, CardGrid::RowHeight rowHeight, CardGrid::Make make);
    void setCount(int count, CardGrid::RowHeight rowHeight);
    void setRebind(CardGrid::Rebind rebind, CardGrid::Kind kind);
    void setCardHeight(CardGrid::CardHeight height) { cardHeight_ = std::move(height); }
    void setKeys(CardGrid::Key key) { key_ = std::move(key); }
    const CardGrid::Make &maker() const { return make_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    QWidget *make(int row, QWidget *parent) override;
    bool rebinds() const override { return bool(rebind_); }
    void bind(int row, QWidget *card) override;
    int cardHeight(int row, int cardWidth) const override;
    int rowHeight(int first, int last, int cardWidth) const override;
    bool ownHeights() const override { return bool(cardHeight_); }

private:
    int count_ = 0;
    CardGrid::RowHeight rowHeight_;
    CardGrid::Make make_;
    CardGrid::Key key_;
    CardGrid::Rebind rebind_;
    CardGrid::Kind kind_;
    CardGrid::CardHeight cardHeight_;
};
