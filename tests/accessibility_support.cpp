/*
 * Reads controls through their accessibility interfaces and acts on them by action, mouse or key,
 * so that the effects can be compared. perform(), click() and key() each hand a stimulus to
 * detail::record(), which sets up signal spies, runs the stimulus, lets settle() finish what it
 * started and then reads the control. The tree functions walk interfaces by child index from a
 * root, while cells and menus are looked for among direct children. EventLog collects reader
 * events in one static list, from its construction to its destruction.
 */
#include "accessibility_support.h"

#include <QMetaEnum>

namespace Accessibility {

QStringList stateNames(const QAccessible::State &state)
{
    // The names follow the calls below, so a checked, focusable toggle gives checkable, checked,
    // focusable. Flags without a call here, such as offscreen, are left out.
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
    // A null control ends like one without an interface: found stays false and the rest keeps its
    // defaults. record() relies on this when the stimulus deleted the control.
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
    // Method indices run from the base class down, so starting at QWidget's count skips what
    // QObject and QWidget declare, such as destroyed.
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
        // One name per emission: a signal sent twice stands twice, so comparing two lists compares
        // the counts as well.
        for (qsizetype i = 0; i < spy.spy->size(); ++i)
            names << spy.name;
    }
    // The spies stand in declaration order, not in the order of emission; sorting makes lists
    // comparable but tells nothing of which signal came first.
    std::sort(names.begin(), names.end());
    return names;
}

void settle(const QPointer<QObject> &control)
{
    // The pointer is looked up anew at each poll: a button deleted by its own click, or a control
    // that is no button, ends the wait at once.
    const bool released = QTest::qWaitFor([&control] {
        auto *button = qobject_cast<QAbstractButton *>(control.data());
        return !button || !button->isDown();
    }, 20'000);
    if (!released)
        qWarning("the button stayed down");
    // What the click posted (queued calls, widgets deleted later) runs now.
    QCoreApplication::processEvents();
    // processEvents() can leave deferred deletions waiting when called outside an event loop, so
    // they are sent by hand. Without this, a control that deleted itself would still be found by
    // the reading that follows.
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
        // Asked before the action runs, since the action may change what is offered or delete the
        // control along with its interface.
        const bool offered = actions->actionNames().contains(action);
        actions->doAction(action);
        return offered;
    });
}

Outcome click(QWidget *control)
{
    return detail::record(control, [control] {
        QTest::mouseClick(control, Qt::LeftButton);
        // A click needs no offer, so it counts as offered; only perform() can report false.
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

namespace {

void collect(QAccessibleInterface *node, QList<QAccessibleInterface *> &out, int depth)
{
    // The root is at depth 0 and nodes below level 64 are cut off, which also ends a walk down an
    // interface that leads back to itself.
    if (!node || !node->isValid() || depth > 64)
        return;
    out << node;
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), out, depth + 1);
}

QString roleText(QAccessible::Role role)
{
    // A role the enum has no key for gives an empty text rather than a failure.
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

QAccessibleInterface *cellNode(QAbstractItemView *view, int row, int column)
{
    QAccessibleInterface *face = view ? QAccessible::queryAccessibleInterface(view) : nullptr;
    if (!face)
        return nullptr;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface *child = face->child(i);
        QAccessibleTableCellInterface *cell = child ? child->tableCellInterface() : nullptr;
        // The role is checked along with the indices, so a child that has a cell interface but
        // another role is passed over even at the same row and column.
        if (cell && (child->role() == QAccessible::Cell || child->role() == QAccessible::ListItem)
            && cell->rowIndex() == row && cell->columnIndex() == column)
            return child;
    }
    return nullptr;
}

QAccessibleInterface *openMenuNode(QObject *opener)
{
    QAccessibleInterface *face = opener ? QAccessible::queryAccessibleInterface(opener) : nullptr;
    if (!face)
        return nullptr;
    // Searched from the end, so with several popup menus below the opener the last child wins.
    for (int i = face->childCount() - 1; i >= 0; --i) {
        QAccessibleInterface *child = face->child(i);
        if (child && child->role() == QAccessible::PopupMenu)
            return child;
    }
    return nullptr;
}

} // namespace

QList<QAccessibleInterface *> nodes(QObject *root)
{
    QList<QAccessibleInterface *> out;
    collect(root ? QAccessible::queryAccessibleInterface(root) : nullptr, out, 0);
    return out;
}

bool showing(QAccessibleInterface *node)
{
    const QAccessible::State state = node->state();
    return !state.invisible && !state.offscreen;
}

QStringList shownNodes(QObject *root)
{
    QStringList out;
    // Each node is judged by its own state: a shown node below an invisible one is still listed,
    // unlike in collectFigures(), which drops the whole branch.
    for (QAccessibleInterface *node : nodes(root)) {
        if (showing(node))
            out << roleText(node->role()) + QStringLiteral(": ") + node->text(QAccessible::Name);
    }
    return out;
}

QList<std::pair<int, int>> cellsOffering(QAbstractItemView *view, const QString &action)
{
    QList<std::pair<int, int>> out;
    QAccessibleInterface *face = view ? QAccessible::queryAccessibleInterface(view) : nullptr;
    if (!face)
        return out;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface *child = face->child(i);
        QAccessibleTableCellInterface *cell = child ? child->tableCellInterface() : nullptr;
        QAccessibleActionInterface *actions = child ? child->actionInterface() : nullptr;
        // Columns are kept as well as rows, so a row in which two cells offer the action appears
        // twice.
        if (cell && actions && actions->actionNames().contains(action))
            out.append({cell->rowIndex(), cell->columnIndex()});
    }
    return out;
}

bool performOnCell(QAbstractItemView *view, int row, int column, const QString &action)
{
    QAccessibleInterface *cell = cellNode(view, row, column);
    QAccessibleActionInterface *actions = cell ? cell->actionInterface() : nullptr;
    // Unlike perform(), this runs nothing when the action is not offered, so false means the view
    // was left untouched.
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

void clickCell(QAbstractItemView *view, int row, int column)
{
    const QModelIndex index = view->model()->index(row, column, view->rootIndex());
    // Scrolling comes first because visualRect() is in viewport coordinates and changes with the
    // scroll position; a rectangle taken earlier would put the click in the wrong place.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

PressedAndClicked pressEveryRow(const std::function<RowStage()> &make)
{
    PressedAndClicked out;
    QList<std::pair<int, int>> cells;
    {
        // This stage only serves to list the cells. The braces end its life before the next one is
        // built, so stages do not overlap.
        const RowStage first = make();
        cells = cellsOffering(first.view, QAccessibleActionInterface::pressAction());
    }
    // Both lists get one entry per cell in the same order and with the same prefix, such as "2,0:
    // ", so they can be compared whole.
    for (const auto &[row, column] : cells) {
        const QString at = QStringLiteral("%1,%2: ").arg(row).arg(column);
        {
            const RowStage stage = make();
            // The result is not needed: if the cell on this stage does not offer the action,
            // nothing runs and effect() tells of an unchanged stage.
            performOnCell(stage.view, row, column, QAccessibleActionInterface::pressAction());
            out.pressed << at + stage.effect();
        }
        {
            const RowStage stage = make();
            clickCell(stage.view, row, column);
            out.clicked << at + stage.effect();
        }
    }
    return out;
}

QStringList menuItems(QObject *opener)
{
    QStringList out;
    QAccessibleInterface *menu = openMenuNode(opener);
    if (!menu)
        return out;
    for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface *item = menu->child(i);
        // Only the menu's direct children are read, and children of another role, such as
        // separators, are left out.
        if (item && item->role() == QAccessible::MenuItem)
            out << item->text(QAccessible::Name);
    }
    return out;
}

bool pressMenuItem(QObject *opener, const QString &name)
{
    QAccessibleInterface *menu = openMenuNode(opener);
    if (!menu)
        return false;
    for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface *item = menu->child(i);
        QAccessibleActionInterface *actions = item ? item->actionInterface() : nullptr;
        // A matching name is not enough: an item that does not offer the press action is passed
        // over and the search goes on, so with duplicate names the first pressable one is run.
        if (item && item->role() == QAccessible::MenuItem && item->text(QAccessible::Name) == name && actions
            && actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
            actions->doAction(QAccessibleActionInterface::pressAction());
            return true;
        }
    }
    return false;
}

} // namespace Accessibility

#include "widgets/captioned_figure.h"
#include "widgets/tell_reader.h"

namespace Accessibility {

namespace {

void collectFigures(QAccessibleInterface *face, QList<Figure> &found)
{
    // An invisible node hides its whole branch, so figures below it are not collected even if
    // their own state says they are visible.
    if (!face || !face->isValid() || face->state().invisible)
        return;
    if (auto *figure = qobject_cast<CaptionedFigure *>(face->object())) {
        found.append({figure->caption(), figure->value(), face->text(QAccessible::Name)});
        // A figure ends the descent: its own parts are not searched for further figures.
        return;
    }
    for (int i = 0; i < face->childCount(); ++i)
        collectFigures(face->child(i), found);
}

QAccessibleInterface *findIn(QAccessibleInterface *face, QAccessible::Role role, const QString &name)
{
    if (!face || !face->isValid())
        return nullptr;
    // The node is tested before its children, so when a container and something inside it share
    // role and name, the container is returned.
    if (face->role() == role && face->text(QAccessible::Name) == name)
        return face;
    for (int i = 0; i < face->childCount(); ++i) {
        if (QAccessibleInterface *found = findIn(face->child(i), role, name))
            return found;
    }
    return nullptr;
}

QList<EventLog::Entry> &logged()
{
    // Static because the listener is a plain function with no log to write to; the EventLog
    // members reach the same list through here.
    static QList<EventLog::Entry> entries;
    return entries;
}

void record(QAccessibleEvent *event)
{
    EventLog::Entry entry{event->type(), event->object(), QString(), {}, {}};
    // Name and state are copied now, as the object may change or be gone by the time the log is
    // read. Without an interface the entry keeps an empty name and default state.
    if (QAccessibleInterface *face = event->accessibleInterface()) {
        entry.name = face->text(QAccessible::Name);
        entry.state = face->state();
    }
    // Only a state change event carries changed flags, so the type must be checked before the
    // cast.
    if (event->type() == QAccessible::StateChanged)
        entry.changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
    logged().append(entry);
}

} // namespace

QList<Figure> figures(QWidget *root)
{
    QList<Figure> found;
    collectFigures(QAccessible::queryAccessibleInterface(root), found);
    return found;
}

QStringList figureNames(QWidget *root)
{
    QStringList names;
    for (const Figure &figure : figures(root))
        names << figure.name;
    return names;
}

QStringList figuresMissingValues(QWidget *root)
{
    QStringList faults;
    for (const Figure &figure : figures(root)) {
        // Names are held against the caption without its closing colon and regardless of case:
        // "Total:" with value "5" passes for the name "total 5", while the name "Total" is listed
        // as "Total: / 5: Total".
        QString caption = figure.caption.trimmed();
        if (caption.endsWith(u':'))
            caption.chop(1);
        if (figure.value.isEmpty() || !figure.name.contains(figure.value) || !figure.name.contains(caption, Qt::CaseInsensitive))
            faults << figure.caption + QStringLiteral(" / ") + figure.value + QStringLiteral(": ") + figure.name;
    }
    return faults;
}

QAccessibleInterface *findInTree(QWidget *root, QAccessible::Role role, const QString &name)
{
    return findIn(QAccessible::queryAccessibleInterface(root), role, name);
}

QStringList disclosureState(QObject *control)
{
    QStringList names;
    QAccessibleInterface *face = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    if (!face)
        return names;
    const QAccessible::State state = face->state();
    const auto add = [&names](bool set, const char *name) {
        if (set)
            names << QString::fromLatin1(name);
    };
    add(state.expandable, "expandable");
    add(state.expanded, "expanded");
    add(state.collapsed, "collapsed");
    add(state.busy, "busy");
    return names;
}

QStringList rowCells(QWidget *view, int row)
{
    QStringList names;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface *table = face ? face->tableInterface() : nullptr;
    if (!table)
        return names;
    for (int column = 0; column < table->columnCount(); ++column) {
        QAccessibleInterface *cell = table->cellAt(row, column);
        // A missing cell adds an empty string, so a name's place in the list stays its column
        // number.
        names << (cell ? cell->text(QAccessible::Name) : QString());
    }
    return names;
}

EventLog::EventLog()
{
    // Emptied before listening starts, so a new log begins without earlier entries.
    logged().clear();
    ReaderEvents::setListener(record);
}

EventLog::~EventLog()
{
    // The listener goes first, so nothing is recorded once the list is emptied.
    ReaderEvents::setListener({});
    logged().clear();
}

QList<EventLog::Entry> EventLog::entries() const
{
    // The caller gets a copy, which later events and clear() do not alter.
    return logged();
}

QList<EventLog::Entry> EventLog::about(QObject *object, QAccessible::Event type) const
{
    QList<Entry> found;
    for (const Entry &entry : logged()) {
        // The object is compared by address only and not dereferenced, so an entry may outlive its
        // object.
        if (entry.object == object && entry.type == type)
            found << entry;
    }
    return found;
}

void EventLog::clear()
{
    logged().clear();
}

} // namespace Accessibility
