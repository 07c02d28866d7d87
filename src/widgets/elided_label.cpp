#include "widgets/elided_label.h"

#include "widgets/display_text.h"
#include "widgets/service_text.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : MeasuredLabel(QString(), parent)
{
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setText(text);
}

void ElidedLabel::setText(const QString &text)
{
    // The label measures its whole text for its size hint.
    const QString shown = displayText(text);
    // A card re-bound to a record of the same text cuts and measures nothing anew.
    if (shown == this->text() && accessibleName() == shown)
        return;
    shownWidth_ = -1;
    // The name first: a label with a name of its own tells a reader of no
    // new text, so the bus hears of the change once.
    setAccessibleName(shown);
    QLabel::setText(shown);
    updateTip();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

bool ElidedLabel::fitsWhole(int width) const
{
    const QString &text = this->text();
    if (text.isEmpty())
        return true;
    // The box leaves out trailing spaces, and more than one line is cut as one.
    if (!measuresItself() || text.back().isSpace())
        return false;
    for (QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return textBox().width() <= width;
}

QString ElidedLabel::shownText() const
{
    const int width = contentsRect().width();
    if (width != shownWidth_ || font() != shownFont_) {
        shown_ = fitsWhole(width) ? text() : fontMetrics().elidedText(text(), Qt::ElideRight, width);
        shownWidth_ = width;
        shownFont_ = font();
    }
    return shown_;
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int flags = int(alignment()) | Qt::TextSingleLine;
    if (drawsKeptLine())
        drawKeptLine(painter, contentsRect(), flags, shownText());
    else
        style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), shownText(), foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateTip();
}

void ElidedLabel::updateTip()
{
    setToolTip(isElided() ? ServiceText::plainTip(text()) : QString());
}
