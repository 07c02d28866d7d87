#include "widgets/panel.h"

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
    // A panel takes the focus only where it stands as a stop of its own (a
    // card without controls in a list), and then shows it as a button does.
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(focusRing, 2));
        const qreal radius = look_.radius - 1;
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    }
}

ClickPanel::ClickPanel(PanelLook look, const QMargins &padding, QWidget *parent)
    : PaintedButton(parent)
    , look_(look)
    , column_(columnIn(this, padding))
{
    // A button's roles would turn its labels into button text.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize ClickPanel::sizeHint() const
{
    return column_->sizeHint();
}

QSize ClickPanel::minimumSizeHint() const
{
    return column_->minimumSize();
}

void ClickPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PanelLook look = look_;
    if (isDown())
        look.fill = look.fill.darker(104);
    Panel::paintPanel(painter, QRectF(rect()), look);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFocusRing(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look_.radius - 1, focusRing);
}
