#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class LimitedText;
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
    // The height of a LimitedText of the font showing the text in at most
    // `maxLines` lines at the width; `bound` as for wrapped(). A text that
    // surely fits one line, or surely does not where two are the most, is
    // not laid out.
    int limited(const QString &text, qreal bound, int width, int maxLines) const;
    // The height of the font's own line.
    int own() const { return own_; }

private:
    qreal advance(QChar c) const;
    bool owns(QChar c) const;
    // Whether the text, of the font's own line and `bound` wide, surely
    // takes two lines at the width: it surely does not fit one, and a space
    // cuts it into two parts that each surely do.
    bool inTwoLines(const QString &text, qreal bound, int width) const;

    QFontMetricsF advances_;
    QRawFont raw_;
    std::unique_ptr<QLabel> probe_;
    int own_ = 0;
    mutable QHash<QString, int> measured_;
    mutable QHash<char16_t, qreal> widths_;
    mutable QHash<char16_t, bool> owned_;
    mutable std::unique_ptr<QLabel> wrappedProbe_;
    mutable int wrappedOwn_ = -1;
    mutable int wrappedTwo_ = -1;
    mutable QHash<QPair<QString, int>, int> wrappedHeights_;
    mutable std::unique_ptr<LimitedText> limitedProbe_;
    mutable int limitedLines_ = 0;
    mutable QHash<QPair<QString, int>, int> limitedHeights_;
};

// The heights of a list's rows at the width each was last worked out for: a
// list asked for its rows again at that width (a card opened or closed, the
// page's visible height changed) works none of them out anew.
class RowHeights
{
public:
    explicit RowHeights(qsizetype rows)
        : known_(std::size_t(rows), {-1, 0})
    {
    }

    // The row's height at the width, from `work` when not known at it.
    template<typename Work>
    int at(qsizetype row, int width, const Work &work)
    {
        std::pair<int, int> &known = known_[std::size_t(row)];
        if (known.first != width)
            known = {width, work()};
        return known.second;
    }

private:
    std::vector<std::pair<int, int>> known_;
};
