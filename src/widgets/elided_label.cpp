#include "widgets/elided_label.h"

#include "widgets/display_text.h"
#include "widgets/service_text.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setText(text);
}

void ElidedLabel::setText(const QString &text)
{
    // The label measures its whole text for its size hint.
    const QString shown = displayText(text);
    shownWidth_ = -1;
    QLabel::setText(shown);
    setAccessibleName(shown);
    updateTip();
}

QString ElidedLabel::shownText() const
{
    const int width = contentsRect().width();
    if (width != shownWidth_ || font() != shownFont_) {
        shown_ = fontMetrics().elidedText(text(), Qt::ElideRight, width);
        shownWidth_ = width;
        shownFont_ = font();
    }
    return shown_;
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shownText(), foregroundRole());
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
