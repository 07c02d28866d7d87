#include "widgets/display_text.h"

#include <QTextBoundaryFinder>

QString displayText(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    // Room for the ellipsis.
    const qsizetype cut = length - 1;
    // Whether a position is a boundary depends on the characters around it
    // only, so the finder reads a window, not the whole text.
    const QString window = text.left(cut + 2);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, window);
    graphemes.setPosition(cut);
    qsizetype end = graphemes.isAtBoundary() ? cut : graphemes.toPreviousBoundary();
    // One cluster longer than the whole length: cut it between code points.
    if (end <= 0)
        end = text.at(cut).isLowSurrogate() && text.at(cut - 1).isHighSurrogate() ? cut - 1 : cut;
    return text.left(end) + QChar(0x2026);
}
