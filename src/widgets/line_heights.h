#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class LimitedText;
class QLabel;

// How tall the kit's labels of a font stand for a text and how wide a text
// stands on one line, without making a label per text: long lists ask it for
// every row. A text of the font's own glyphs is told from its characters'
// advances and the font's letter spacing, which the laid-out width differs
// from by kerning only; a text of other glyphs (another script, an emoji) is
// measured once, and a text near the width is laid out once per width.
class LineHeights
{
public:
    explicit LineHeights(const QFont &font);
    ~LineHeights();

    // Whether the text stands in the font's own line: no line break, and
    // every character drawn by the font itself.
    bool inOwnLine(const QString &text) const;
    // The height of a plain label of the font showing the text.
    int plain(const QString &text) const;
    // A width the text stays within on one line of the font, from its
    // characters' advances (shaping the whole text for every row of a long
    // list would take far longer); -1 when it is not known so.
    qreal widthBound(const QString &text) const;
    // Whether a text of `length` characters, `bound` its widthBound(),
    // surely stands within the width on one line (true), surely does not
    // (false), or needs advance() to tell.
    std::optional<bool> surelyWithin(qreal bound, qsizetype length, int width) const;
    // The text's width on one line as QFontMetrics::horizontalAdvance
    // gives it, shaped once per text.
    int advance(const QString &text) const;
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
    int lineHeight() const { return own_; }

private:
    // What the font makes of a character.
    enum class Kind : qint8 {
        unread,
        // Drawn by the font, its advance known.
        drawn,
        // Drawn by the font on the character before it, which its spacing
        // goes to.
        mark,
        // Another font's glyph, a line break, a control or a format
        // character (which Qt looks for in other fonts too).
        foreign,
    };
    struct Glyph
    {
        float advance = 0;
        Kind kind = Kind::unread;
    };
    using Page = std::array<Glyph, 256>;

    const Glyph &glyph(QChar c) const;
    Glyph read(QChar c) const;
    // The widest and narrowest a text of `length` characters whose advances
    // sum to `advances` stands laid out, and that sum back from the widest.
    qreal most(qreal advances, qsizetype length) const;
    qreal least(qreal advances, qsizetype length) const;
    qreal advancesOf(qreal bound, qsizetype length) const;
    // Whether the text, of the font's own line and `bound` wide, surely
    // takes two lines at the width: it surely does not fit one, and a space
    // cuts it into two parts that each surely do.
    bool inTwoLines(const QString &text, qreal bound, int width) const;

    QFontMetricsF advances_;
    QFontMetrics metrics_;
    QRawFont raw_;
    // Letter spacing scales each character's advance, or adds to it.
    qreal scale_ = 1;
    qreal spacing_ = 0;
    // Word spacing is not told from the characters.
    bool estimates_ = true;
    std::unique_ptr<QLabel> probe_;
    int own_ = 0;
    // By the high byte of a character's code: a list's texts read the few
    // pages of their scripts, each character once.
    mutable std::array<std::unique_ptr<Page>, 256> pages_;
    mutable QHash<QString, int> measured_;
    mutable QHash<QString, int> shaped_;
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
