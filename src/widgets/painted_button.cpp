#include "widgets/painted_button.h"

#include "widgets/button_accessible.h"
#include "widgets/tell_reader.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QPainter>

#include <mutex>

namespace {

// The button as Qt's own interface shows it, but its actions click: the
// toggle of a checkable button in Qt's interface only flips the check, so
// whoever listens for clicked() (a role tab choosing its role) never hears it.
class PaintedButtonAccessible final : public ButtonAccessible
{
public:
    explicit PaintedButtonAccessible(QWidget *button)
        : ButtonAccessible(button)
    {
    }

    QAccessible::Role role() const override
    {
        if (!painted()->isCheckable() || painted()->isDisclosure())
            return QAccessible::Button;
        return painted()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // A disclosure is also checked while open, as a checkable tool button
        // is: Qt's bridge on Linux passes on a change of checked, not one of
        // expanded, so a reader hears it open and close only through that.
        state.checkable = painted()->isCheckable();
        state.checked = painted()->isChecked();
        if (painted()->isDisclosure()) {
            state.expandable = true;
            state.expanded = painted()->isChecked();
            state.collapsed = !painted()->isChecked();
        }
        state.pressed = painted()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = ButtonAccessible::actionNames();
        // Pressed as a button, toggled as a checkable tool button.
        if (painted()->isDisclosure() && widget()->isEnabled())
            names.insert(1, toggleAction());
        return names;
    }

protected:
    QString clickAction() const override
    {
        return painted()->isCheckable() && !painted()->isDisclosure() ? toggleAction() : pressAction();
    }
    bool clicksOn(const QString &actionName) const override
    {
        return actionName == pressAction() || actionName == toggleAction();
    }

private:
    PaintedButton *painted() const { return static_cast<PaintedButton *>(widget()); }
};

QAccessibleInterface *paintedButtonInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("PaintedButton") && object && object->isWidgetType())
        return new PaintedButtonAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

bool isKeyboardFocusReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

PaintedButton::PaintedButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // Before any button can be asked for its interface.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(paintedButtonInterface); });
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void PaintedButton::makeDisclosure()
{
    if (disclosure_)
        return;
    disclosure_ = true;
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this, [this] {
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(this, changed);
        tellReader(&event);
    });
}

void PaintedButton::focusInEvent(QFocusEvent *event)
{
    keyboardFocus_ = isKeyboardFocusReason(event->reason());
    QAbstractButton::focusInEvent(event);
    update();
}

void PaintedButton::focusOutEvent(QFocusEvent *event)
{
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
    update();
}

void PaintedButton::paintFocusRing(QPainter &painter, const QRectF &shape, qreal radius, const QColor &color) const
{
    if (!keyboardFocus_ || !hasFocus())
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, 2));
    painter.drawRoundedRect(shape.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}
