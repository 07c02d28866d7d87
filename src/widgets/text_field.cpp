/*
 * Adds a label to a line edit, drawn over the base class's painting either inside the field or,
 * smaller, on its top border. labelFloats() decides which from the focus and the text, and both
 * paintEvent() and updatePlaceholder() follow it. Each change of text or focus therefore refreshes
 * the placeholder and repaints, or the hint and the resting label could overlap. The top inset and
 * the error state are dynamic properties, where a style can read them.
 */
#include "widgets/text_field.h"

#include "theme/fonts.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

const QColor labelColor(0x47, 0x55, 0x69);
const QColor errorColor(0xF4, 0x3F, 0x5E);

constexpr double floatingLabelSize = 12;
// The floating label sits on the top border, so the field starts this far down.
constexpr int topInset = 8;
constexpr int floatingLabelLeft = 12;
constexpr int labelGap = 4;

} // namespace

TextField::TextField(const QString &label, QWidget *parent)
    : QLineEdit(parent)
    , label_(label)
{
    setProperty("fieldTopInset", topInset);
    setAccessibleName(label);
    connect(this, &QLineEdit::textChanged, this, [this] {
        updatePlaceholder();
        update();
    });
    updatePlaceholder();
}

void TextField::setLabel(const QString &label)
{
    label_ = label;
    if (accessibleName().isEmpty() || accessibleName() != label)
        setAccessibleName(label);
    updatePlaceholder();
    update();
}

void TextField::setHint(const QString &hint)
{
    hint_ = hint;
    updatePlaceholder();
}

bool TextField::hasError() const
{
    // Before the first setError() the property is unset, which reads as false.
    return property("error").toBool();
}

void TextField::setError(bool error)
{
    setProperty("error", error);
    update();
}

bool TextField::labelFloats() const
{
    return hasFocus() || !text().isEmpty();
}

void TextField::updatePlaceholder()
{
    // While the label rests inside the field it stands where the hint would.
    const QString shown = label_.isEmpty() || labelFloats() ? hint_ : QString();
    if (placeholderText() != shown)
        setPlaceholderText(shown);
}

void TextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    updatePlaceholder();
    update();
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    updatePlaceholder();
    update();
}

void TextField::paintEvent(QPaintEvent *event)
{
    // The base paints the border first; the floating label must come after it to cover part of
    // that line.
    QLineEdit::paintEvent(event);
    if (label_.isEmpty())
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A disabled field keeps the plain label colour even with an error set.
    const QColor color = hasError() && isEnabled() ? errorColor : labelColor;
    if (labelFloats()) {
        const QFont font = Fonts::sized(Fonts::inter(floatingLabelSize, QFont::DemiBold), floatingLabelSize);
        const QFontMetrics metrics(font);
        const int available = width() - 2 * floatingLabelLeft - 2 * labelGap;
        const QString shown = metrics.elidedText(label_, Qt::ElideRight, available);
        // Measured after eliding, so the gap in the border is as wide as the text drawn, plus 4
        // pixels on each side.
        const int textWidth = metrics.horizontalAdvance(shown);
        // Open the border behind the label.
        painter.fillRect(QRectF(floatingLabelLeft, topInset - 1, textWidth + 2 * labelGap, 2.5),
                         palette().color(QPalette::Base));
        painter.setFont(font);
        painter.setPen(color);
        // The box is twice the inset high, which centres the text on y = 8, where the outline
        // starts.
        painter.drawText(QRect(floatingLabelLeft + labelGap, 0, textWidth, 2 * topInset),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    } else {
        QFont font = this->font();
        font.setWeight(QFont::DemiBold);
        const QRect caret = cursorRect();
        // Starts at the caret, so the label rests where typed text will begin, and leaves 16
        // pixels free at the right.
        const QRect area(caret.center().x(), topInset, width() - caret.center().x() - 16, height() - topInset);
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetrics(font).elidedText(label_, Qt::ElideRight, area.width()));
    }
}
