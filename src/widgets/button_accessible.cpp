/*
 * Adapts Qt's widget interface to buttons: subclasses change which action is offered and which
 * ones click through two virtual methods, while the enabled check stays here.
 */
#include "widgets/button_accessible.h"

#include <QAbstractButton>

ButtonAccessible::ButtonAccessible(QWidget *button, QAccessible::Role role)
    : QAccessibleWidget(button, role)
{
}

QString ButtonAccessible::text(QAccessible::Text kind) const
{
    QString shown = QAccessibleWidget::text(kind);
    // The label is painted as written, with no mnemonic to strip.
    if (kind == QAccessible::Name && shown.isEmpty())
        shown = button()->text();
    return shown;
}

QStringList ButtonAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // A disabled button does not offer the click at all.
    if (widget()->isEnabled())
        names.prepend(clickAction());
    return names;
}

void ButtonAccessible::doAction(const QString &actionName)
{
    if (clicksOn(actionName)) {
        if (widget()->isEnabled())
            button()->click();
        // Returns even when disabled, so the base class never handles a click action.
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QAbstractButton *ButtonAccessible::button() const
{
    return static_cast<QAbstractButton *>(widget());
}
