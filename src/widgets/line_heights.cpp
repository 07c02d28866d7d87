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
    , raw_(QRawFont::fromFont(font))
    , probe_(std::make_unique<QLabel>())
{
    probe_->setTextFormat(Qt::PlainText);
    probe_->setFont(font);
    probe_->setText(QStringLiteral("x"));
    own_ = probe_->sizeHint().height();
}

LineHeights::~LineHeights() = default;

bool LineHeights::inOwnLine(const QString &text) const
{
    return std::all_of(text.cbegin(), text.cend(), [this](QChar c) {
        if (c.unicode() < 0x80)
            return c.unicode() >= 0x20;
        return !c.isSurrogate() && c != QChar::LineSeparator && c != QChar::ParagraphSeparator && owns(c);
    });
}

int LineHeights::of(const QString &text) const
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

bool LineHeights::owns(QChar c) const
{
    // The font's own glyphs: the metrics would count those of the fonts it
    // falls back on, which may stand taller.
    auto known = owned_.constFind(c.unicode());
    if (known == owned_.cend())
        known = owned_.insert(c.unicode(), raw_.supportsCharacter(c));
    return *known;
}

qreal LineHeights::advance(QChar c) const
{
    auto known = widths_.constFind(c.unicode());
    if (known == widths_.cend())
        known = widths_.insert(c.unicode(), advances_.horizontalAdvance(c));
    return *known;
}

qreal LineHeights::widthBound(const QString &text) const
{
    if (!inOwnLine(text))
        return -1;
    qreal sum = 0;
    for (QChar c : text)
        sum += advance(c);
    // Kerning narrows a shaped text; the rest covers the rare pair it widens.
    return sum * 1.01 + 1;
}

bool LineHeights::inTwoLines(const QString &text, qreal bound, int width) const
{
    // Kerning narrows a laid-out text from its advances' sum by under a tenth.
    const qreal sum = (bound - 1) / 1.01;
    if (bound < 0 || sum * 0.88 - 2 <= width)
        return false;
    // The first line takes at least the part before a space the line may
    // break at (one between words), so the second holds at most the part
    // after it.
    const auto fits = [width](qreal advances) { return advances * 1.01 + 2 <= width; };
    const auto endsWord = [](QChar c) { return c.isLetterOrNumber() || QStringView(u".,;:!?").contains(c); };
    qreal before = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u' ' && i > 0 && i + 1 < text.size() && endsWord(text.at(i - 1)) && text.at(i + 1).isLetterOrNumber()) {
            if (!fits(before))
                return false;
            if (fits(sum - before - advance(c)))
                return true;
        }
        before += advance(c);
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
    // From the advances' sum kerning narrows a laid-out text by under a tenth.
    if (bound >= 0 && (bound - 1) / 1.01 * 0.88 - 2 > width && (maxLines == 2 || inTwoLines(text, bound, width)))
        return 2 * line;
    return measuredOnce(limitedHeights_, text, width, [&] {
        limitedProbe_->setText(text);
        return limitedProbe_->heightForWidth(width);
    });
}
