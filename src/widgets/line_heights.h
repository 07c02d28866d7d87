#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

#include <memory>

class QLabel;

// How tall a one-line label of a font stands for a text, without making one
// per text: a text the font draws whole stands in the font's own line, any
// other (another script, an emoji) is measured once. Long lists ask it for
// every row's height.
class LineHeights
{
public:
    explicit LineHeights(const QFont &font);
    ~LineHeights();

    // Whether the text stands in the font's own line: no line break, and
    // every character drawn by the font itself.
    bool inOwnLine(const QString &text) const;
    // The height of a plain label of the font showing the text.
    int of(const QString &text) const;
    // A width the text stays within on one line of the font, from its
    // characters' advances (shaping the whole text for every row of a long
    // list would take far longer); -1 when it does not stand in the font's
    // own line.
    qreal widthBound(const QString &text) const;
    // The height of a word-wrapped plain label of the font showing the text
    // at the width; `bound` is the text's widthBound(), worked out once by
    // the caller for every row. A text that wraps is measured once per width.
    int wrapped(const QString &text, qreal bound, int width) const;
    // The height of the font's own line.
    int own() const { return own_; }

private:
    qreal advance(QChar c) const;

    QFontMetrics metrics_;
    QFontMetricsF advances_;
    std::unique_ptr<QLabel> probe_;
    int own_ = 0;
    mutable QHash<QString, int> measured_;
    mutable QHash<char16_t, qreal> widths_;
    mutable std::unique_ptr<QLabel> wrappedProbe_;
    mutable int wrappedOwn_ = -1;
    mutable QHash<QPair<QString, int>, int> wrappedHeights_;
};
