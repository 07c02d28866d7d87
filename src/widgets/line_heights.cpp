#include "widgets/line_heights.h"

#include <QLabel>

#include <algorithm>

LineHeights::LineHeights(const QFont &font)
    : metrics_(font)
    , advances_(font)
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
        return !c.isSurrogate() && c != QChar::LineSeparator && c != QChar::ParagraphSeparator && metrics_.inFont(c);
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
    const QPair<QString, int> key(text, width);
    auto known = wrappedHeights_.constFind(key);
    if (known == wrappedHeights_.cend()) {
        // Texts that wrap are few; the window's widths come and go.
        if (wrappedHeights_.size() > 4096)
            wrappedHeights_.clear();
        wrappedProbe_->setText(text);
        known = wrappedHeights_.insert(key, wrappedProbe_->heightForWidth(width));
    }
    return *known;
}
