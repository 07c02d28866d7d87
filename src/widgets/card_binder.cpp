/*
 * Defaults for binders: bind() does nothing, and an empty range of cards measures 0.
 */
#include "widgets/card_binder.h"

#include <algorithm>

void CardBinder::bind(int, QWidget *)
{
}

int CardBinder::rowHeight(int first, int last, int cardWidth) const
{
    int height = 0;
    for (int row = first; row <= last; ++row)
        height = std::max(height, cardHeight(row, cardWidth));
    return height;
}
