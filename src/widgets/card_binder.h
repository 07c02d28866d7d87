#pragma once

class QWidget;

// What a CardGrid asks of one list's cards: it makes a card for a record of
// its model, shows another record of the same kind on a card it made, and
// tells a card's height at a card width without making it. One object per
// card list, owned by its grid; the records stay in the model.
class CardBinder
{
public:
    virtual ~CardBinder() = default;

    // Builds the card for the record at the row straight under `parent`: a
    // card built apart and moved in is styled twice and walks the window's
    // focus chain.
    virtual QWidget *make(int row, QWidget *parent) = 0;
    // Whether bind() can show another record on a card make() built; a long
    // list then re-binds the cards leaving the view to those entering it.
    virtual bool rebinds() const { return false; }
    // Shows the record at the row on a card make() built for another one of
    // its kind (the model's kind role), or of any kind without kinds.
    virtual void bind(int row, QWidget *card);
    // The height of the card at the row at a card width.
    virtual int cardHeight(int row, int cardWidth) const = 0;
    // The height of the row holding the cards first..last: its tallest card's.
    virtual int rowHeight(int first, int last, int cardWidth) const;
    // Whether each card stands at its own height at the top of its row,
    // rather than stretched to the row's.
    virtual bool ownHeights() const { return false; }
};
