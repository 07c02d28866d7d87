#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

// The accessible side of the kit's own buttons: named by their text where no
// name is set, and clicked through their action as by the mouse while enabled.
class ButtonAccessible : public QAccessibleWidget
{
public:
    explicit ButtonAccessible(QWidget *button, QAccessible::Role role = QAccessible::Button);

    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

protected:
    QAbstractButton *button() const;
    // The action listed first: press, unless the button says otherwise.
    virtual QString clickAction() const { return pressAction(); }
    // The actions that click it.
    virtual bool clicksOn(const QString &actionName) const { return actionName == pressAction(); }
};
