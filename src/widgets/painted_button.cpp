#include "widgets/painted_button.h"

#include "widgets/tell_reader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QPainter>

#include <mutex>

namespace {

// The button as Qt's own interface shows it, but its actions click: the
// toggle of a checkable button in Qt's interface only flips the check, so
// whoever listens for clicked() (a role tab choosing its role) never hears it.
class PaintedButtonAccessible final : public QAccessibleWidget
{
public:
    explicit PaintedButtonAccessible(QWidget *button)
        : QAccessibleWidget(button)
    {
    }

    QAccessible::Role role() const override
    {
        if (!button()->isCheckable() || button()->isDisclosure())
            return QAccessible::Button;
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QString text(QAccessible::Text kind) const override
    {
        QString shown = QAccessibleWidget::text(kind);
        // The label is painted as written, with no mnemonic to strip.
        if (kind == QAccessible::Name && shown.isEmpty())
            shown = button()->text();
        return shown;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (button()->isDisclosure()) {
            state.expandable = true;
            state.expanded = button()->isChecked();
            state.collapsed = !button()->isChecked();
        } else {
            state.checkable = button()->isCheckable();
            state.checked = button()->isChecked();
        }
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names.prepend(button()->isCheckable() && !button()->isDisclosure() ? toggleAction() : pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() || actionName == toggleAction()) {
            if (widget()->isEnabled())
                button()->click();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    PaintedButton *button() const { return static_cast<PaintedButton *>(widget()); }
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
