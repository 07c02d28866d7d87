/*
 * Gives tab buttons an accessible interface with the page tab role, and keeps their selection in
 * the button's checked state. setSelected() changes that state with signals blocked, then
 * announces the change to assistive tools.
 */
#include "widgets/navigation_tab.h"

#include "widgets/button_accessible.h"

#include <QAccessible>

#include <mutex>

namespace {

class NavigationTabAccessible final : public ButtonAccessible
{
public:
    explicit NavigationTabAccessible(QWidget *tab)
        : ButtonAccessible(tab, QAccessible::PageTab)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = static_cast<NavigationTab *>(widget())->isSelected();
        return state;
    }
};

QAccessibleInterface *navigationTabInterface(const QString &className, QObject *object)
{
    // Qt asks with each class name up the meta-object chain, so a subclass can reach this test
    // through its base.
    if (className == QLatin1String("NavigationTab") && object && object->isWidgetType())
        return new NavigationTabAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

NavigationTab::NavigationTab(QWidget *parent)
    : QAbstractButton(parent)
{
    // Before any tab can be asked for its interface.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(navigationTabInterface); });
    setCheckable(true);
}

void NavigationTab::setSelected(bool selected)
{
    if (isChecked() == selected)
        return;
    {
        const QSignalBlocker blocker(this);
        setChecked(selected);
    }
    QAccessible::State changed;
    // Marks which state changed, not its new value; a listener reads that from state(), so the
    // button is updated first.
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    update();
}
