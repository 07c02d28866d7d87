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
    // A card re-bound to a record of the same text cuts and measures nothing anew.
    if (shown == this->text() && accessibleName() == shown)
        return;
    shownWidth_ = -1;
    QLabel::setText(shown);
    setAccessibleName(shown);
    updateTip();
}

const ElidedLabel::Measure &ElidedLabel::measure() const
{
    Measure &m = measure_;
    const QString &text = this->text();
    if (m.valid && m.text == text && m.font == font() && m.margins == contentsMargins() && m.margin == margin()
        && m.indent == indent() && m.frame == frameWidth() && m.alignment == alignment())
        return m;
    m.text = text;
    m.font = font();
    m.margins = contentsMargins();
    m.margin = margin();
    m.indent = indent();
    m.frame = frameWidth();
    m.alignment = alignment();
    m.valid = true;
    // As QLabel works out a plain, unwrapped text's hint, once.
    const QFontMetrics metrics = fontMetrics();
    int hextra = 2 * m.margin;
    int vextra = hextra;
    int indentBy = m.indent;
    if (indentBy < 0 && m.frame)
        indentBy = metrics.horizontalAdvance(QLatin1Char('x')) - m.margin * 2;
    const Qt::Alignment align = QStyle::visualAlignment(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, m.alignment);
    if (indentBy > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += indentBy;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += indentBy;
    }
    const int flags = int(align & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    const int room = 2000 - (hextra + m.margins.left() + m.margins.right());
    m.box = metrics.boundingRect(0, 0, room, 2000, flags, text).size();
    m.hint = QSize(m.box.width() + hextra, m.box.height() + vextra)
        + QSize(m.margins.left() + m.margins.right(), m.margins.top() + m.margins.bottom());
    return m;
}

QSize ElidedLabel::sizeHint() const
{
    ensurePolished();
    // A mnemonic changes what is drawn, and QLabel gives an empty text a
    // room of its own: QLabel's own way then.
    if (buddy() || text().isEmpty())
        return QLabel::sizeHint();
    return measure().hint;
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

bool ElidedLabel::fitsWhole(int width) const
{
    if (buddy())
        return false;
    const QString &text = this->text();
    // The box leaves out trailing spaces, and more than one line is cut as one.
    if (text.isEmpty() || text.back().isSpace())
        return text.isEmpty();
    for (QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return measure().box.width() <= width;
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
