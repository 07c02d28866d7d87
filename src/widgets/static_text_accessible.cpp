/*
 * Keeps a list of registered classes and one accessibility factory that looks a widget's class
 * name up in it.
 */
#include "widgets/static_text_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QMetaObject>
#include <QWidget>

namespace {

// Filled on the GUI thread, where widgets are made and asked for their interfaces.
QList<const QMetaObject *> &textTypes()
{
    static QList<const QMetaObject *> types;
    return types;
}

QAccessibleInterface *staticTextInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // Qt asks again with each superclass name in turn, so a registered base class catches its
    // subclasses.
    for (const QMetaObject *type : std::as_const(textTypes())) {
        if (className == QLatin1String(type->className()))
            return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StaticText);
    }
    return nullptr;
}

} // namespace

void readAsStaticText(const QMetaObject &type)
{
    QList<const QMetaObject *> &types = textTypes();
    if (types.contains(&type))
        return;
    // An empty list means the factory is not installed yet, so this test must come before the
    // append.
    if (types.isEmpty())
        QAccessible::installFactory(staticTextInterface);
    types.append(&type);
}
