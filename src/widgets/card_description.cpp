#include "widgets/card_description.h"

#include "widgets/card_grid.h"
#include "widgets/card_grid_focus.h"

#include <QWidget>

namespace CardDescription {

void set(QWidget *card, const QString &description)
{
    card->setAccessibleDescription(description);
    // The nearest grid is the one the card stands in (a list on a card is a grid of its own).
    for (QWidget *at = card->parentWidget(); at; at = at->parentWidget()) {
        if (auto *grid = qobject_cast<CardGrid *>(at)) {
            const int index = grid->cardIndexOf(card);
            if (index >= 0 && grid->cardAt(index) == card)
                CardGridFocus::describe(card, index, grid->count());
            return;
        }
    }
}

} // namespace CardDescription
