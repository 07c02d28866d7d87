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
#include <QAbstractItemView>
#include <QAccessible>
#include <QCoreApplication>
#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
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
QStringList stateNames(const QAccessible::State &state);

Reading read(QObject *control);

namespace detail {

// Counts the emissions of every signal the control's classes below QWidget declare.
class Recorder
{
public:
    explicit Recorder(QObject *control);
    QStringList emitted() const;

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
void settle(const QPointer<QObject> &control);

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
Outcome perform(QObject *control, const QString &action);

// A left click in the middle of the control, to compare with an action.
Outcome click(QWidget *control);

// A key press on the control, to compare with an action.
Outcome key(QWidget *control, Qt::Key key);

// A reader meets the rows of an item view as the nodes below the view's node,
// presses a row's default action, opens a menu through its button and finds
// the items below the button's node (a row menu: below the view's node).

// The node of the object and every node below it, depth first.
QList<QAccessibleInterface *> nodes(QObject *root);
// Whether the node reads as shown: neither invisible nor offscreen.
bool showing(QAccessibleInterface *node);
// The nodes below the object (itself included) that read as shown, as "role: name".
QStringList shownNodes(QObject *root);

// The cells of the view's node that offer the action, as (row, column).
QList<std::pair<int, int>> cellsOffering(QAbstractItemView *view, const QString &action);
// Runs the action on the node of the cell; false when the cell does not offer it.
bool performOnCell(QAbstractItemView *view, int row, int column, const QString &action);
// A left click in the middle of the cell, scrolled into sight first.
void clickCell(QAbstractItemView *view, int row, int column);

// A view in its surroundings, built afresh for each use; effect() tells in
// words what the surroundings show or sent after an action.
struct RowStage
{
    std::shared_ptr<void> keep;
    QPointer<QAbstractItemView> view;
    std::function<QString()> effect;
};
struct PressedAndClicked
{
    // One "row,column: effect" per cell that offers the default action.
    QStringList pressed;
    QStringList clicked;
};
// Presses the default action of every cell that offers it, each on a stage of
// its own, and clicks the same cell on another.
PressedAndClicked pressEveryRow(const std::function<RowStage()> &make);

// The items of the open menu below the node of `opener`, by name.
QStringList menuItems(QObject *opener);
// Presses the named item of that menu through its action; false when there is none.
bool pressMenuItem(QObject *opener, const QString &item);

} // namespace Accessibility

#include <QList>

namespace Accessibility {

// A captioned figure as a reader meets it.
struct Figure
{
    QString caption;
    QString value;
    // What the reader hears: the interface's name.
    QString name;
};

// Every visible captioned figure (CaptionedFigure) reached from the root's
// interface down through the accessibility tree, as a reader walks it, in
// the tree's order.
QList<Figure> figures(QWidget *root);

// The names read for those figures.
QStringList figureNames(QWidget *root);

// The figures whose name lacks their caption or their value, as
// "caption / value: name"; empty when every figure reads both.
QStringList figuresMissingValues(QWidget *root);

// The first interface under the root, in the tree's order, with this role
// and name; nullptr when none.
QAccessibleInterface *findInTree(QWidget *root, QAccessible::Role role, const QString &name);

// The disclosure flags a reader hears, in this order: "expandable",
// "expanded", "collapsed", and "busy" for a control at work.
QStringList disclosureState(QObject *control);

// The names a reader hears for the cells of one row of an item view, read
// through the view's table interface, column by column.
QStringList rowCells(QWidget *view, int row);

// What the client tells a reader (through tellReader) while a log lives:
// each event's type and the name and state of its object at that moment.
// One log at a time.
class EventLog
{
public:
    struct Entry
    {
        QAccessible::Event type;
        QObject *object;
        QString name;
        QAccessible::State state;
        // For a state change, the flags that changed.
        QAccessible::State changed;
    };

    EventLog();
    ~EventLog();
    EventLog(const EventLog &) = delete;
    EventLog &operator=(const EventLog &) = delete;

    QList<Entry> entries() const;
    // The entries of one type for one object.
    QList<Entry> about(QObject *object, QAccessible::Event type) const;
    void clear();

};

} // namespace Accessibility
