/*
 * Draws a push button with its text cut to fit, leaving the stored text whole. Painting and the
 * tooltip both go through shownText(), which measures the current width, so the tip is refreshed
 * after each text or size change.
 */
#include "widgets/elided_button.h"

#include "widgets/service_text.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int textFlags = Qt::TextShowMnemonic | Qt::TextSingleLine;

} // namespace

ElidedButton::ElidedButton(const QString &text, QWidget *parent)
    : QPushButton(parent)
{
    // A push button's policy never lets it go below its whole text.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setText(text);
}

void ElidedButton::setText(const QString &text)
{
    QPushButton::setText(text);
    updateTip();
}

int ElidedButton::textRoom(int width) const
{
    // What the size hint adds to the whole text is the same at any width.
    const int whole = fontMetrics().size(textFlags, text()).width();
    // With a hint of 120 and a text of 80, the surroundings take 40, so a width of 100 leaves 60.
    return width - (sizeHint().width() - whole);
}

QString ElidedButton::shownText() const
{
    const int room = textRoom(width());
    if (fontMetrics().size(textFlags, text()).width() <= room)
        return text();
    // A very narrow button can make the room negative, hence the floor of 0.
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(room, 0), textFlags);
}

QSize ElidedButton::minimumSizeHint() const
{
    const QSize whole = sizeHint();
    const int textWidth = fontMetrics().size(textFlags, text()).width();
    const int ellipsis = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(QStringLiteral("…"));
    // Swaps the whole text's width for that of one ellipsis.
    return {whole.width() - textWidth + ellipsis, whole.height()};
}

void ElidedButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the style option gets the cut text.
    option.text = shownText();
    painter.drawControl(QStyle::CE_PushButton, option);
}

void ElidedButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    updateTip();
}

void ElidedButton::updateTip()
{
    setToolTip(isElided() ? ServiceText::plainTip(text()) : QString());
}
