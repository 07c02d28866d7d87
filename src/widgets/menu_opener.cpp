/*
 * Records a popup menu on its button as a dynamic property and gives such a button an accessible
 * interface of its own. attach() writes the property, and menuOf() reads it back both for callers
 * and for the interface factory, which answers only for buttons that carry a menu. The interface
 * stores no menu pointer: it looks the menu up on each request, so the child it reports comes and
 * goes with the menu's visibility.
 */
#include "widgets/menu_opener.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>
#include <QPointer>

#include <mutex>

namespace {

const char *const menuProperty = "korvelOpensMenu";

class OpenerAccessible final : public QAccessibleWidget
{
public:
    explicit OpenerAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, QAccessible::ButtonMenu)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QString text(QAccessible::Text kind) const override
    {
        QString shown = QAccessibleWidget::text(kind);
        // A name found by the base class wins. Otherwise the button's text serves without its
        // mnemonic mark, so "&File" reads as "File".
        if (kind == QAccessible::Name && shown.isEmpty())
            shown = button()->text().remove(QLatin1Char('&'));
        return shown;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.hasPopup = true;
        state.pressed = button()->isDown();
        return state;
    }

    int childCount() const override { return openMenu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && openMenu() ? QAccessible::queryAccessibleInterface(openMenu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && openMenu() && child->object() == openMenu() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // A disabled button offers neither action; doAction() tests the same condition, so the
        // list and the behaviour agree.
        if (button()->isEnabled())
            names = QStringList{pressAction(), showMenuAction()} + names;
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if ((actionName == pressAction() || actionName == showMenuAction()) && button()->isEnabled()) {
            button()->click();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
    QMenu *openMenu() const
    {
        QMenu *menu = MenuOpener::menuOf(button());
        return menu && menu->isVisible() ? menu : nullptr;
    }
};

QAccessibleInterface *openerInterface(const QString &, QObject *object)
{
    // Returning nullptr leaves the object to the other factories and to Qt's own interface.
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (!button || !MenuOpener::menuOf(button))
        return nullptr;
    return new OpenerAccessible(button);
}

} // namespace

namespace MenuOpener {

// The menu's window flags are passed on because setParent() with a parent alone would clear them
// and turn the popup into an ordinary child widget. The property must be set before the interface
// is queried below, or the factory would not recognise the button.
void attach(QAbstractButton *button, QMenu *menu)
{
    // Before the first button can be asked for its interface.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(openerInterface); });
    // Its interface names the button as its parent.
    menu->setParent(button, menu->windowFlags());
    button->setProperty(menuProperty, QVariant::fromValue(QPointer<QObject>(menu)));
    QObject::connect(menu, &QMenu::triggered, menu, [menu] { menu->hide(); });
    // Setting the button's name may already have cached Qt's own interface.
    if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(button); known && !dynamic_cast<OpenerAccessible *>(known))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

QMenu *menuOf(const QAbstractButton *button)
{
    if (!button)
        return nullptr;
    // A property never set, or a menu deleted since, both end as nullptr here. The type read must
    // be the QPointer<QObject> that attach() stored.
    return qobject_cast<QMenu *>(button->property(menuProperty).value<QPointer<QObject>>().data());
}

} // namespace MenuOpener
