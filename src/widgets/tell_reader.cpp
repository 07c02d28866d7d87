/*
 * Passes an accessibility event to the listener, if one is set, and then to Qt.
 */
#include "widgets/tell_reader.h"

#include <QAccessible>

namespace {

std::function<void(QAccessibleEvent *)> &listener()
{
    // A static inside the function, so it is constructed on first use.
    static std::function<void(QAccessibleEvent *)> told;
    return told;
}

} // namespace

void tellReader(QAccessibleEvent *event)
{
    if (listener())
        listener()(event);
    QAccessible::updateAccessibility(event);
}

namespace ReaderEvents {

void setListener(std::function<void(QAccessibleEvent *)> told)
{
    listener() = std::move(told);
}

} // namespace ReaderEvents
