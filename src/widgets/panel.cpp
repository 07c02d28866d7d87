#include "widgets/panel.h"

#include <QFocusEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor focusRing(0x176BFF);

QVBoxLayout *columnIn(QWidget *owner, const QMargins &padding)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(padding + QMargins(1, 1, 1, 1));
    column->setSpacing(0);
    return column;
}

} // namespace

Panel::Panel(PanelLook look, const QMargins &padding, QWidget *parent)
    : QWidget(parent)
    , look_(look)
    , column_(columnIn(this, padding))
{
}

void Panel::paintPanel(QPainter &painter, const QRectF &box, const PanelLook &look)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(look.fill);
    if (look.border.isValid()) {
        painter.setPen(QPen(look.border, 1));
        // The border lies inside the box.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), look.radius - 0.5, look.radius - 0.5);
    } else {
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(box, look.radius, look.radius);
    }
    painter.restore();
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPanel(painter, QRectF(rect()), look_);
}

TapPanel::TapPanel(PanelLook look, const QMargins &padding, QWidget *parent)
    : QAbstractButton(parent)
    , look_(look)
    , column_(columnIn(this, padding))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize TapPanel::sizeHint() const
{
    return column_->sizeHint();
}

QSize TapPanel::minimumSizeHint() const
{
    return column_->minimumSize();
}

void TapPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PanelLook look = look_;
    if (isDown())
        look.fill = look.fill.darker(104);
    Panel::paintPanel(painter, QRectF(rect()), look);
    if (keyboardFocus_ && hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(focusRing, 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), look_.radius - 1.5, look_.radius - 1.5);
    }
}

void TapPanel::focusInEvent(QFocusEvent *event)
{
    keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
        || event->reason() == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
    update();
}

void TapPanel::focusOutEvent(QFocusEvent *event)
{
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
    update();
}
