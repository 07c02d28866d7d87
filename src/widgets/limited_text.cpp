/*
 * Wraps plain text to a bounded number of lines, and answers size requests and painting from the
 * same wrapped lines, so the height asked for matches what is drawn. lines() looks for the width
 * among a few kept results and has laidOut() work on a miss only. Results are keyed by width
 * alone, so a change of text or font must go through forget(), or old lines would show.
 */
#include "widgets/limited_text.h"

#include "widgets/static_text_accessible.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

LimitedText::LimitedText(const QString &text, const QFont &font, const QColor &color, int maxLines, QWidget *parent)
    : QWidget(parent)
    , text_(text)
    , color_(color)
    , maxLines_(std::max(1, maxLines))
{
    // Read as a label reads, not as an empty pane.
    static const bool readsAsText = (readAsStaticText(staticMetaObject), true);
    Q_UNUSED(readsAsText);
    setFont(font);
    setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LimitedText::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    forget();
    setAccessibleName(text);
    updateGeometry();
    update();
}

void LimitedText::forget()
{
    kept_.fill({});
}

void LimitedText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        forget();
    QWidget::changeEvent(event);
}

QStringList LimitedText::lines(int width) const
{
    for (const Kept &kept : kept_) {
        if (kept.width == width)
            return kept.lines;
    }
    QStringList out = laidOut(width);
    kept_[nextKept_] = {width, out};
    // Slots are reused in turn: with four, a fifth new width replaces the first.
    nextKept_ = (nextKept_ + 1) % kept_.size();
    return out;
}

QStringList LimitedText::laidOut(int width) const
{
    QStringList out;
    if (text_.isEmpty() || width <= 0)
        return out;
    QTextLayout layout(text_, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int n = 0; n < maxLines_; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const bool last = n == maxLines_ - 1;
        // The last line is cut from all the text left, not just its own part, which would fit and
        // get no ellipsis. With two lines, 50 characters and a second line of 18 starting at 20,
        // 38 < 50, so characters 20 to 49 are elided.
        if (last && line.textStart() + line.textLength() < text_.size()) {
            out.push_back(fontMetrics().elidedText(text_.mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        out.push_back(text_.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return out;
}

int LimitedText::heightForWidth(int width) const
{
    // Empty text gives no lines but still takes the height of one.
    return std::max<int>(1, int(lines(width).size())) * fontMetrics().lineSpacing();
}

QSize LimitedText::sizeHint() const
{
    const int width = std::min(fontMetrics().horizontalAdvance(text_), 320);
    return {width, heightForWidth(width)};
}

QSize LimitedText::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 4, fontMetrics().lineSpacing()};
}

void LimitedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    // drawText() takes a baseline, so the first line sits one ascent down.
    int y = fontMetrics().ascent();
    for (const QString &line : lines(width())) {
        painter.drawText(layoutDirection() == Qt::RightToLeft ? width() - fontMetrics().horizontalAdvance(line) : 0, y, line);
        y += fontMetrics().lineSpacing();
    }
}
