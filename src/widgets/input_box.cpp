/*
 * Draws a rounded box from an error flag set by the caller and from the keyboard focus, which is
 * looked up afresh at each paint instead of being stored. An error decides the colours before
 * focus does; focus then only changes the outline's width.
 */
#include "widgets/input_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>

InputBox::InputBox(InputLook look, QWidget *parent)
    : QFrame(parent)
    , look_(std::move(look))
    , row_(new QHBoxLayout(this))
{
    row_->setContentsMargins(16, 0, 10, 0);
    row_->setSpacing(10);
    setMinimumHeight(50);
    setAttribute(Qt::WA_Hover);
    // Focus moving to or from a child sends the box itself no focus event, so it repaints on each
    // focus change in the application.
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
}

void InputBox::setEditor(QWidget *editor)
{
    editor_ = editor;
}

void InputBox::mousePressEvent(QMouseEvent *event)
{
    // A click beside the editor (on the icon or the padding) focuses it. A
    // focus proxy would do the same but would bend the Tab order around the box.
    if (editor_)
        editor_->setFocus(Qt::MouseFocusReason);
    QFrame::mousePressEvent(event);
}

void InputBox::setError(bool error)
{
    if (error_ == error)
        return;
    error_ = error;
    update();
}

bool InputBox::focused() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void InputBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool hasFocus = focused();
    qreal width = 1;
    QColor border = look_.border;
    if (error_) {
        border = look_.errorBorder;
        width = hasFocus ? look_.errorFocusWidth : 1;
    } else if (hasFocus) {
        border = look_.focusBorder;
        width = look_.focusWidth;
    }
    // A pen is centred on its path. Insetting by half its width, 0.75 for a 1.5 outline, keeps the
    // whole stroke inside the widget.
    const QRectF shape = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(border, width));
    painter.setBrush(error_ ? look_.errorFill : look_.fill);
    painter.drawRoundedRect(shape, 14, 14);
}
