/*
 * Breaks plain text into lines and paints them at a fixed pitch. wrap() does all the line
 * breaking: the height calculation and the painting both go through it with the same font and line
 * limit, so the room asked for matches the lines drawn. No result is kept, so each call breaks the
 * text again.
 */
#include "screens/teacher/teacher_doubt_views.h"

#include "theme/fonts.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace TeacherDoubtViews {

namespace {

// QTextLayout breaks lines only at the line separator.
QString laidOut(const QString &text)
{
    QString shown = text;
    // The pair goes first: replaced one by one, "a\r\nb" would get two separators and show an
    // empty line between.
    shown.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    shown.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return shown;
}

int pitchOf(const QFont &font, qreal lineHeight)
{
    // The font's own height is the floor, so a small factor can't make lines overlap. A 12-pixel
    // font at 1.4 gives 16.8, rounded up to 17.
    return std::max(QFontMetrics(font).height(), int(std::ceil(Fonts::pixelSize(font) * lineHeight)));
}

QStringList wrap(const QString &text, const QFont &font, int maxLines, int width)
{
    QStringList out;
    // No lines here still count as one in lineCount() and heightFor(), so an empty text keeps a
    // line's height.
    if (text.isEmpty() || width <= 0)
        return out;
    const QFontMetrics metrics(font);
    // A text that fits on one line needs no line breaking: long lists ask
    // this for every row. The pixel to spare covers the rounding.
    const bool oneParagraph = !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    if (oneParagraph && metrics.horizontalAdvance(text) + 1 <= width)
        return {text};
    const QString shown = laidOut(text);
    QTextLayout layout(shown, font);
    QTextOption option;
    // A word wider than the line breaks inside instead of running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides how much text the line takes, so it is set before the line's length is
        // read.
        line.setLineWidth(width);
        const int end = line.textStart() + line.textLength();
        QString part = shown.mid(line.textStart(), line.textLength());
        part.remove(QChar::LineSeparator);
        part = part.trimmed();
        // Only the last line allowed is cut, and only with text left after it. With a limit of 1,
        // "a\nb" gives "a b", which fits uncut, so "a…" is shown. A limit of 0 never cuts.
        if (maxLines > 0 && out.size() == maxLines - 1 && end < shown.size()) {
            // Eliding starts from all the remaining text, so the last line fills the width instead
            // of stopping at its wrap point.
            QString rest = shown.mid(line.textStart());
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            rest = rest.simplified();
            QString cut = metrics.elidedText(rest, Qt::ElideRight, width);
            // Cut by a line break alone, the rest would fit: mark the cut all the same.
            if (cut == rest)
                cut = metrics.elidedText(part + QChar(0x2026), Qt::ElideRight, width);
            out.push_back(cut);
            break;
        }
        out.push_back(part);
    }
    layout.endLayout();
    return out;
}

} // namespace

SpacedText::SpacedText(const QString &text, const QFont &font, const QColor &color, qreal lineHeight, int maxLines,
                       QWidget *parent)
    : QWidget(parent)
    , text_(text)
    , color_(color)
    , lineHeight_(lineHeight)
    , maxLines_(maxLines)
{
    setFont(font);
    setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SpacedText::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text);
    // The new text may wrap to another number of lines, so the layout has to ask for the height
    // again.
    updateGeometry();
    update();
}

QStringList SpacedText::lines(int width) const
{
    return wrap(text_, font(), maxLines_, width);
}

int SpacedText::lineCount(int width) const
{
    return std::max<int>(1, int(lines(width).size()));
}

int SpacedText::linePitch() const
{
    return pitchOf(font(), lineHeight_);
}

int SpacedText::heightFor(const QString &text, const QFont &font, qreal lineHeight, int maxLines, int width)
{
    return pitchOf(font, lineHeight) * std::max<int>(1, int(wrap(text, font, maxLines, width).size()));
}

int SpacedText::heightForWidth(int width) const
{
    return heightFor(text_, font(), lineHeight_, maxLines_, width);
}

QSize SpacedText::sizeHint() const
{
    int widest = 0;
    for (const QString &paragraph : laidOut(text_).split(QChar::LineSeparator))
        widest = std::max(widest, fontMetrics().horizontalAdvance(paragraph));
    // One pixel more, so the natural width never wraps its own last word.
    const int width = widest + 1;
    return {width, heightForWidth(width)};
}

QSize SpacedText::minimumSizeHint() const
{
    // Far below the natural width, so a layout may narrow the text and let it wrap.
    return {fontMetrics().averageCharWidth() * 4, linePitch()};
}

void SpacedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    // drawText() takes the baseline: with pitch 20, font height 16 and ascent 12, the lines stand
    // at 14, 34 and so on.
    const int pitch = linePitch();
    // The extra height of a line is shared above and below its text.
    int y = (pitch - fontMetrics().height()) / 2 + fontMetrics().ascent();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    for (const QString &line : lines(width())) {
        painter.drawText(rightToLeft ? width() - fontMetrics().horizontalAdvance(line) : 0, y, line);
        y += pitch;
    }
}

} // namespace TeacherDoubtViews
