#include "widgets/line_heights.h"

#include "widgets/limited_text.h"

#include <QLabel>

#include <algorithm>

namespace {

// A height laid out once per text and width: texts that need laying out
// are few, and the window's widths come and go, so the cache stays small.
template<typename Measure>
int measuredOnce(QHash<QPair<QString, int>, int> &cache, const QString &text, int width, const Measure &measure)
{
    const QPair<QString, int> key(text, width);
    auto known = cache.constFind(key);
    if (known == cache.cend()) {
        if (cache.size() > 4096)
            cache.clear();
        known = cache.insert(key, measure());
    }
    return *known;
}

} // namespace

LineHeights::LineHeights(const QFont &font)
    : advances_(font)
    , metrics_(font)
    , raw_(QRawFont::fromFont(font))
    , probe_(std::make_unique<QLabel>())
{
    // As Qt's layout spaces letters: each character's advance scaled by a
    // percentage, or pixels added to it (at the font's resolution, which
    // the advance of one letter laid out tells).
    if (font.letterSpacingType() == QFont::PercentageSpacing) {
        if (font.letterSpacing() != 0)
            scale_ = font.letterSpacing() / 100;
    } else {
        spacing_ = advances_.horizontalAdvance(QStringLiteral("x")) - advances_.horizontalAdvance(QLatin1Char('x'));
    }
    estimates_ = font.wordSpacing() == 0;
    probe_->setTextFormat(Qt::PlainText);
    probe_->setFont(font);
    probe_->setText(QStringLiteral("x"));
    own_ = probe_->sizeHint().height();
}

LineHeights::~LineHeights() = default;

const LineHeights::Glyph &LineHeights::glyph(QChar c) const
{
    std::unique_ptr<Page> &page = pages_[c.unicode() >> 8];
    if (!page)
        page = std::make_unique<Page>();
    Glyph &known = (*page)[c.unicode() & 0xFF];
    if (known.kind == Kind::unread)
        known = read(c);
    return known;
}

LineHeights::Glyph LineHeights::read(QChar c) const
{
    // A control or a line break is laid out; a surrogate is half of a
    // character of another script or an emoji.
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7F && u < 0xA0) || c.isSurrogate() || u == QChar::LineSeparator || u == QChar::ParagraphSeparator)
        return {0, Kind::foreign};
    // The font's own glyphs: the metrics would count those of the fonts it
    // falls back on, which may stand taller. Qt looks for a format character
    // (the marks that isolate a service text) in those fonts too.
    const QChar::Category category = c.category();
    if (category == QChar::Other_Format || !raw_.supportsCharacter(c))
        return {0, Kind::foreign};
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing)
        return {0, Kind::mark};
    return {float(advances_.horizontalAdvance(c)), Kind::drawn};
}

bool LineHeights::inOwnLine(const QString &text) const
{
    return std::all_of(text.cbegin(), text.cend(), [this](QChar c) { return glyph(c).kind != Kind::foreign; });
}

int LineHeights::plain(const QString &text) const
{
    // An empty label's height is its own.
    if (!text.isEmpty() && inOwnLine(text))
        return own_;
    auto known = measured_.constFind(text);
    if (known == measured_.cend()) {
        probe_->setText(text);
        known = measured_.insert(text, probe_->sizeHint().height());
    }
    return *known;
}

// Kerning narrows a laid-out text from its advances' sum by under a tenth
// and widens it by a hundredth and a pixel at most; letter spacing, which
// kerning leaves alone, scales the whole or adds to every character.
qreal LineHeights::most(qreal advances, qsizetype length) const
{
    return (advances * 1.01 + 1) * scale_ + qreal(length) * spacing_;
}

qreal LineHeights::least(qreal advances, qsizetype length) const
{
    return (advances * 0.88 - 2) * scale_ + qreal(length) * spacing_;
}

qreal LineHeights::advancesOf(qreal bound, qsizetype length) const
{
    return ((bound - qreal(length) * spacing_) / scale_ - 1) / 1.01;
}

qreal LineHeights::widthBound(const QString &text) const
{
    if (!estimates_)
        return -1;
    qreal sum = 0;
    for (QChar c : text) {
        // A mark's width is not its advance and spacing: it takes none.
        const Glyph &known = glyph(c);
        if (known.kind != Kind::drawn)
            return -1;
        sum += known.advance;
    }
    return most(sum, text.size());
}

std::optional<bool> LineHeights::surelyWithin(qreal bound, qsizetype length, int width) const
{
    if (bound < 0)
        return std::nullopt;
    if (bound <= width)
        return true;
    // The metrics round the width to a whole pixel.
    if (least(advancesOf(bound, length), length) > width + 1)
        return false;
    return std::nullopt;
}

int LineHeights::advance(const QString &text) const
{
    auto known = shaped_.constFind(text);
    if (known == shaped_.cend()) {
        if (shaped_.size() > 4096)
            shaped_.clear();
        known = shaped_.insert(text, metrics_.horizontalAdvance(text));
    }
    return *known;
}

bool LineHeights::inTwoLines(const QString &text, qreal bound, int width) const
{
    if (bound < 0)
        return false;
    const qsizetype length = text.size();
    const qreal sum = advancesOf(bound, length);
    if (least(sum, length) <= width)
        return false;
    // The first line takes at least the part before a space the line may
    // break at (one between words), so the second holds at most the part
    // after it.
    const auto fits = [this, width](qreal advances, qsizetype characters) { return most(advances, characters) + 1 <= width; };
    const auto endsWord = [](QChar c) { return c.isLetterOrNumber() || QStringView(u".,;:!?").contains(c); };
    qreal before = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        const qreal advance = glyph(c).advance;
        if (c == u' ' && i > 0 && i + 1 < length && endsWord(text.at(i - 1)) && text.at(i + 1).isLetterOrNumber()) {
            if (!fits(before, i))
                return false;
            if (fits(sum - before - advance, length - i - 1))
                return true;
        }
        before += advance;
    }
    return false;
}

int LineHeights::wrapped(const QString &text, qreal bound, int width) const
{
    if (!wrappedProbe_) {
        wrappedProbe_ = std::make_unique<QLabel>();
        wrappedProbe_->setTextFormat(Qt::PlainText);
        wrappedProbe_->setWordWrap(true);
        wrappedProbe_->setFont(probe_->font());
        wrappedProbe_->setText(QStringLiteral("x"));
        wrappedOwn_ = wrappedProbe_->heightForWidth(1000);
    }
    // One line of the font's own, with room to spare.
    if (!text.isEmpty() && bound >= 0 && bound + 1 <= width)
        return wrappedOwn_;
    if (inTwoLines(text, bound, width)) {
        if (wrappedTwo_ < 0) {
            wrappedProbe_->setText(QStringLiteral("x x"));
            wrappedTwo_ = wrappedProbe_->heightForWidth(1);
        }
        return wrappedTwo_;
    }
    return measuredOnce(wrappedHeights_, text, width, [&] {
        wrappedProbe_->setText(text);
        return wrappedProbe_->heightForWidth(width);
    });
}

int LineHeights::limited(const QString &text, qreal bound, int width, int maxLines) const
{
    if (!limitedProbe_ || limitedLines_ != maxLines) {
        limitedProbe_ = std::make_unique<LimitedText>(QString(), probe_->font(), QColor(), maxLines);
        limitedLines_ = maxLines;
        limitedHeights_.clear();
    }
    const int line = limitedProbe_->fontMetrics().lineSpacing();
    if (text.isEmpty() || maxLines <= 1 || (bound >= 0 && bound <= width))
        return line;
    if (bound >= 0 && least(advancesOf(bound, text.size()), text.size()) > width
        && (maxLines == 2 || inTwoLines(text, bound, width)))
        return 2 * line;
    return measuredOnce(limitedHeights_, text, width, [&] {
        limitedProbe_->setText(text);
        return limitedProbe_->heightForWidth(width);
    });
}
