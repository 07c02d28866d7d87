#include "accessibility_support.h"

namespace Accessibility {

QStringList stateNames(const QAccessible::State &state)
{
    QStringList names;
    const auto add = [&names](bool set, const char *name) {
        if (set)
            names << QString::fromLatin1(name);
    };
    add(state.checkable, "checkable");
    add(state.checked, "checked");
    add(state.selectable, "selectable");
    add(state.selected, "selected");
    add(state.focusable, "focusable");
    add(state.focused, "focused");
    add(state.pressed, "pressed");
    add(state.disabled, "disabled");
    add(state.invisible, "invisible");
    add(state.readOnly, "readOnly");
    return names;
}

Reading read(QObject *control)
{
    Reading reading;
    QAccessibleInterface *face = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    if (!face || !face->isValid())
        return reading;
    reading.found = true;
    reading.role = face->role();
    reading.name = face->text(QAccessible::Name);
    reading.value = face->text(QAccessible::Value);
    reading.description = face->text(QAccessible::Description);
    reading.state = stateNames(face->state());
    if (QAccessibleActionInterface *actions = face->actionInterface())
        reading.actions = actions->actionNames();
    return reading;
}

namespace detail {

Recorder::Recorder(QObject *control)
{
    const QMetaObject *meta = control->metaObject();
    for (int i = QWidget::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            spies_.push_back({QString::fromLatin1(method.name()), std::make_unique<QSignalSpy>(control, method)});
    }
}

QStringList Recorder::emitted() const
{
    QStringList names;
    for (const Spy &spy : spies_) {
        for (qsizetype i = 0; i < spy.spy->size(); ++i)
            names << spy.name;
    }
    std::sort(names.begin(), names.end());
    return names;
}

void settle(const QPointer<QObject> &control)
{
    const bool released = QTest::qWaitFor([&control] {
        auto *button = qobject_cast<QAbstractButton *>(control.data());
        return !button || !button->isDown();
    }, 20'000);
    if (!released)
        qWarning("the button stayed down");
    // What the click posted (queued calls, widgets deleted later) runs now.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace detail

Outcome perform(QObject *control, const QString &action)
{
    return detail::record(control, [control, &action] {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        QAccessibleActionInterface *actions = face ? face->actionInterface() : nullptr;
        if (!actions)
            return false;
        const bool offered = actions->actionNames().contains(action);
        actions->doAction(action);
        return offered;
    });
}

Outcome click(QWidget *control)
{
    return detail::record(control, [control] {
        QTest::mouseClick(control, Qt::LeftButton);
        return true;
    });
}

Outcome key(QWidget *control, Qt::Key key)
{
    return detail::record(control, [control, key] {
        QTest::keyClick(control, key);
        return true;
    });
}

} // namespace Accessibility
