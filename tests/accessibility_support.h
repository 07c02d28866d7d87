#pragma once

// Drives a control as a screen reader does: through the interface
// QAccessible::queryAccessibleInterface gives for it and that interface's
// actions, never through the widget's own API. A screen's test reads each
// main control (role, name, value, state) and performs each action it
// offers, checking the effect on the screen; perform() on one control and
// click() or key() on a twin built the same way tell whether the action does
// exactly what the mouse or the keyboard does:
//
//   const Accessibility::Outcome toggled = Accessibility::perform(tab, QAccessibleActionInterface::toggleAction());
//   QVERIFY(toggled.offered);
//   QCOMPARE(toggled.emitted, Accessibility::click(twinTab).emitted);
//   QCOMPARE(toggled.after.state, QStringList({u"checkable"_s, u"checked"_s, u"focusable"_s}));

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace Accessibility {

// What assistive technology reads of a control.
struct Reading
{
    // False when the control has no interface (or is gone).
    bool found = false;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString value;
    QString description;
    // The flags of stateNames() that are set.
    QStringList state;
    QStringList actions;
};

// What an action, a click or a key press did.
struct Outcome
{
    // Whether the control offered the action before it ran.
    bool offered = false;
    // The control's own signals (those declared below QWidget), one entry
    // per emission, sorted by name.
    QStringList emitted;
    // The control afterwards; found is false when the action deleted it.
    Reading after;
};

// The state flags a test compares, in this order.
inline QStringList stateNames(const QAccessible::State &state)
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

inline Reading read(QObject *control)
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

// Counts the emissions of every signal the control's classes below QWidget declare.
class Recorder
{
public:
    explicit Recorder(QObject *control)
    {
        const QMetaObject *meta = control->metaObject();
        for (int i = QWidget::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                spies_.push_back({QString::fromLatin1(method.name()), std::make_unique<QSignalSpy>(control, method)});
        }
    }

    QStringList emitted() const
    {
        QStringList names;
        for (const Spy &spy : spies_) {
            for (qsizetype i = 0; i < spy.spy->size(); ++i)
                names << spy.name;
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    struct Spy
    {
        QString name;
        std::unique_ptr<QSignalSpy> spy;
    };
    std::vector<Spy> spies_;
};

// Lets an animated click (Qt's press action holds the button down for
// 100 ms) and whatever it posted run to the end.
inline void settle(const QPointer<QObject> &control)
{
    const bool released = QTest::qWaitFor([&control] {
        auto *button = qobject_cast<QAbstractButton *>(control.data());
        return !button || !button->isDown();
    }, 2000);
    if (!released)
        qWarning("the button stayed down");
    QTest::qWait(20);
}

template<typename Stimulus>
Outcome record(QObject *control, Stimulus &&stimulus)
{
    Outcome outcome;
    const QPointer<QObject> watched(control);
    const Recorder recorder(control);
    outcome.offered = stimulus();
    settle(watched);
    outcome.emitted = recorder.emitted();
    outcome.after = read(watched.data());
    return outcome;
}

} // namespace detail

// Runs the named action through the control's action interface. It runs also
// when not offered: a control must then do nothing.
inline Outcome perform(QObject *control, const QString &action)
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

// A left click in the middle of the control, to compare with an action.
inline Outcome click(QWidget *control)
{
    return detail::record(control, [control] {
        QTest::mouseClick(control, Qt::LeftButton);
        return true;
    });
}

// A key press on the control, to compare with an action.
inline Outcome key(QWidget *control, Qt::Key key)
{
    return detail::record(control, [control, key] {
        QTest::keyClick(control, key);
        return true;
    });
}

} // namespace Accessibility
