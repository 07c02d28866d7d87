#include "utils/app_lifetime.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

#include <utility>

namespace {

QList<QPointer<QObject>> &doomed()
{
    static QList<QPointer<QObject>> objects;
    return objects;
}

void deleteDoomed()
{
    const QList<QPointer<QObject>> objects = std::exchange(doomed(), {});
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        delete it->data();
}

} // namespace

void deleteBeforeApplicationEnds(QObject *object)
{
    // The application forgets its routines once it has called them; a later
    // application is told again.
    if (doomed().isEmpty())
        qAddPostRoutine(deleteDoomed);
    doomed().append(object);
}
