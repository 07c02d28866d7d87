#include "widgets/navigation_tab.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <mutex>

namespace {

class NavigationTabAccessible final : public QAccessibleWidget
{
public:
    explicit NavigationTabAccessible(QWidget *tab)
        : QAccessibleWidget(tab, QAccessible::PageTab)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        QString shown = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && shown.isEmpty())
            shown = tab()->text();
        return shown;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = tab()->isSelected();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction()) {
            if (widget()->isEnabled())
                tab()->click();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    NavigationTab *tab() const { return static_cast<NavigationTab *>(widget()); }
};

QAccessibleInterface *navigationTabInterface(const QString &className, QObject *object)
{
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
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    update();
}
