/*
 * Adds row opening, row menus and an accessible tree to a Qt list or table through a RowActions
 * object parented to the view. Callbacks from the owner say which rows open, which are headings
 * and what entries a row's menu has; keyboard menu requests reach them through an event filter,
 * assistive tools through accessible interfaces. attach() installs a factory that gives such views
 * a ViewAccessible, which makes cells and headings on demand. RowActions caches these by child
 * number and drops them when rows or columns come or go, since the numbers then point at other
 * cells.
 */
#include "widgets/row_actions.h"

#include <QAbstractItemModel>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QTableView>

#include <mutex>
#include <utility>

namespace {

// Qt's own numbering of a table's children, which its focus events use: the
// first row holds the column headings, the first column the row headings,
// the corner comes first (both counted also while hidden).
int logicalIndexOf(const QAbstractItemView *view, const QModelIndex &index)
{
    if (!qobject_cast<const QTableView *>(view))
        return index.row();
    const int columns = view->model()->columnCount(view->rootIndex()) + 1;
    // With 3 columns each line has 4 children, so the cell at row 1, column 2 is (1 + 1) * 4 + 2 +
    // 1 = 11.
    return (index.row() + 1) * columns + index.column() + 1;
}

bool isTable(const QAbstractItemView *view)
{
    return qobject_cast<const QTableView *>(view) != nullptr;
}

// Whether any of the rectangle (in the widget) is in sight in the window.
bool inSight(const QWidget *widget, const QRect &rect)
{
    // visibleRegion() leaves out what parent widgets clip, so a row scrolled out of an outer page
    // counts as out of sight too.
    return widget->isVisible() && widget->visibleRegion().intersects(rect);
}

QAccessible::State sightState(const QWidget *widget, const QRect &rect)
{
    QAccessible::State state;
    state.invisible = !widget->isVisible();
    state.offscreen = !inSight(widget, rect);
    return state;
}

// One cell of a list or table. The view is held by a guarded pointer and the index is persistent,
// so the interface can outlive its row or view; text, rectangle, state and actions then come back
// empty because they test isValid() first.
class CellAccessible final : public QAccessibleInterface,
                             public QAccessibleActionInterface,
                             public QAccessibleTableCellInterface
{
public:
    CellAccessible(QAbstractItemView *view, const QModelIndex &index)
        : view_(view)
        , index_(index)
    {
    }

    // The RowActions has to exist too, because role(), state() and the actions use it without a
    // further check.
    bool isValid() const override { return view_ && index_.isValid() && RowActions::forView(view_); }
    // With no QObject behind it Qt cannot find or free this interface through an object;
    // RowActions::child() registers it and forgetChildren() deletes it.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name) {
            // The accessible text wins, and the displayed text stands in where the model gives
            // none.
            const QString text = index_.data(Qt::AccessibleTextRole).toString();
            return text.isEmpty() ? index_.data(Qt::DisplayRole).toString() : text;
        }
        if (kind == QAccessible::Description)
            return index_.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect() is in viewport coordinates, while accessible rectangles are in screen
        // coordinates.
        return view_->visualRect(index_).translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override
    {
        if (isValid() && RowActions::forView(view_)->isHeading(index_))
            return QAccessible::Heading;
        return isTable(view_) ? QAccessible::Cell : QAccessible::ListItem;
    }

    QAccessible::State state() const override
    {
        if (!isValid())
            return {};
        QAccessible::State state = sightState(view_->viewport(), view_->visualRect(index_));
        state.focusable = view_->focusPolicy() != Qt::NoFocus;
        state.focused = view_->hasFocus() && view_->currentIndex() == QModelIndex(index_);
        state.selectable = view_->selectionMode() != QAbstractItemView::NoSelection;
        state.selected = isSelected();
        state.disabled = !view_->isEnabled() || !(index_.flags() & Qt::ItemIsEnabled);
        // Runs the actions callback on each read of the state, so that callback has to stay cheap
        // and free of side effects.
        state.hasPopup = !RowActions::forView(view_)->actions(index_).isEmpty();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    // The names depend on the row as it is now: press needs a row that opens, the menu needs at
    // least one entry, and focus needs a view that accepts it. An invalid cell offers none.
    QStringList actionNames() const override
    {
        QStringList names;
        if (!isValid())
            return names;
        const RowActions *rows = RowActions::forView(view_);
        if (rows->opens(index_))
            names << pressAction();
        if (!rows->actions(index_).isEmpty())
            names << showMenuAction();
        if (view_->focusPolicy() != Qt::NoFocus)
            names << setFocusAction();
        return names;
    }

    void doAction(const QString &name) override
    {
        // Checked against the present names, so a caller holding an older list cannot press a row
        // that has become a heading, and an invalid cell ends here.
        if (!actionNames().contains(name))
            return;
        RowActions *rows = RowActions::forView(view_);
        // A local copy, since the row's callback may reset the model, which makes RowActions
        // delete this interface along with index_.
        const QModelIndex index = index_;
        if (name == pressAction()) {
            rows->open(index);
        } else if (name == showMenuAction()) {
            rows->showMenu(index);
        } else if (name == setFocusAction()) {
            view_->setFocus(Qt::OtherFocusReason);
            view_->setCurrentIndex(index);
        }
    }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction())
            return {QStringLiteral("Return")};
        // The same two keys that RowActions::eventFilter() accepts.
        if (name == showMenuAction())
            return {QStringLiteral("Menu"), QStringLiteral("Shift+F10")};
        return {};
    }

    bool isSelected() const override
    {
        return isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(index_);
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return index_.column(); }
    int rowIndex() const override { return index_.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    QModelIndex index() const { return index_; }

private:
    QPointer<QAbstractItemView> view_;
    QPersistentModelIndex index_;
};

// A heading of a table (section -1: the corner), with no action of its own.
class HeadingAccessible final : public QAccessibleInterface
{
public:
    HeadingAccessible(QTableView *view, Qt::Orientation orientation, int section)
        : view_(view)
        , orientation_(orientation)
        , section_(section)
    {
    }

    bool isValid() const override { return view_ && view_->model() && RowActions::forView(view_); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        // The corner has no section in the model to take a name from.
        if (kind != QAccessible::Name || !isValid() || section_ < 0)
            return {};
        const QString text = view_->model()->headerData(section_, orientation_, Qt::AccessibleTextRole).toString();
        return text.isEmpty() ? view_->model()->headerData(section_, orientation_, Qt::DisplayRole).toString() : text;
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect shown = local();
        return shown.translated(header()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override
    {
        if (section_ < 0)
            return QAccessible::Pane;
        return orientation_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }

    QAccessible::State state() const override
    {
        if (!isValid())
            return {};
        if (section_ < 0) {
            QAccessible::State state;
            // The corner lies where the two headings meet, so hiding either one hides it.
            state.invisible = !view_->horizontalHeader()->isVisible() || !view_->verticalHeader()->isVisible();
            state.offscreen = state.invisible;
            return state;
        }
        return sightState(header(), local());
    }

    int logicalIndex() const
    {
        if (section_ < 0)
            return 0;
        const int columns = view_->model()->columnCount(view_->rootIndex()) + 1;
        // Has to agree with logicalIndexOf() and child(): with 3 columns, column heading 2 is
        // child 3 and row heading 1 is (1 + 1) * 4 = 8.
        return orientation_ == Qt::Horizontal ? section_ + 1 : (section_ + 1) * columns;
    }

private:
    QHeaderView *header() const
    {
        return orientation_ == Qt::Horizontal ? view_->horizontalHeader() : view_->verticalHeader();
    }

    QRect local() const
    {
        const QHeaderView *heading = header();
        // The viewport position takes the heading's scroll offset into account, so the rectangle
        // moves as the table scrolls.
        const int at = heading->sectionViewportPosition(section_);
        const int size = heading->sectionSize(section_);
        return orientation_ == Qt::Horizontal ? QRect(at, 0, size, heading->height()) : QRect(0, at, heading->width(), size);
    }

    QPointer<QTableView> view_;
    Qt::Orientation orientation_;
    int section_;
};

// The list or table, its children numbered as Qt numbers them; the open row
// menu comes last.
class ViewAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit ViewAccessible(QAbstractItemView *view)
        : QAccessibleWidget(view, isTable(view) ? QAccessible::Table : QAccessible::List)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override
    {
        if (!view()->model())
            return 0;
        // A table of 2 rows and 3 columns has 3 * 4 = 12 children, and 13 while a row menu is
        // open.
        return cellCount() + (rows() && rows()->openMenu() ? 1 : 0);
    }

    QAccessibleInterface *child(int index) const override
    {
        RowActions *actions = rows();
        if (!actions || !view()->model() || index < 0)
            return nullptr;
        const int cells = cellCount();
        // The number just past the cells belongs to the menu. Its interface comes from the QMenu
        // itself, so it never enters the cache of children.
        if (index >= cells)
            return index == cells && actions->openMenu() ? QAccessible::queryAccessibleInterface(actions->openMenu()) : nullptr;
        // The function runs only when no interface is cached under this number.
        return actions->child(index, [this, index]() -> QAccessibleInterface * {
            auto *table = qobject_cast<QTableView *>(view());
            if (!table)
                return new CellAccessible(view(), view()->model()->index(index, listColumn(), view()->rootIndex()));
            const int columns = columnCount() + 1;
            const int row = index / columns;
            const int column = index % columns;
            if (row == 0 && column == 0)
                return new HeadingAccessible(table, Qt::Horizontal, -1);
            if (row == 0)
                return new HeadingAccessible(table, Qt::Horizontal, column - 1);
            if (column == 0)
                return new HeadingAccessible(table, Qt::Vertical, row - 1);
            return new CellAccessible(view(), view()->model()->index(row - 1, column - 1, view()->rootIndex()));
        });
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // A cell whose row has been removed holds an invalid index and has no number any more.
        if (auto *cell = dynamic_cast<const CellAccessible *>(child))
            return cell->index().isValid() ? logicalIndexOf(view(), cell->index()) : -1;
        if (auto *heading = dynamic_cast<const HeadingAccessible *>(child))
            return heading->logicalIndex();
        if (rows() && rows()->openMenu() && child->object() == rows()->openMenu())
            return cellCount();
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(local);
        // Points outside the viewport, such as those over headings or scroll bars, and points on
        // no row are left to the base class.
        if (!index.isValid() || !view()->viewport()->rect().contains(local))
            return QAccessibleWidget::childAt(x, y);
        return child(logicalIndexOf(view(), index));
    }

    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        // Keyboard focus sits on the view widget, not on a cell, so the current cell stands for it
        // while the view has focus.
        if (!view()->hasFocus() || !current.isValid())
            return nullptr;
        return child(logicalIndexOf(view(), current));
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (!view()->model())
            return nullptr;
        // A list shows a single model column, so the column asked for is replaced by that one.
        const QModelIndex index = view()->model()->index(row, isTable(view()) ? column : listColumn(), view()->rootIndex());
        return index.isValid() ? child(logicalIndexOf(view(), index)) : nullptr;
    }
    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const QModelIndex &index : selectedIndexes())
            cells << child(logicalIndexOf(view(), index));
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return view()->model() ? view()->model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override
    {
        return view()->model() ? view()->model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override
    {
        if (!view()->model())
            return 0;
        return isTable(view()) ? view()->model()->columnCount(view()->rootIndex()) : 1;
    }
    int rowCount() const override { return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The kit's views hold no selection: a row is chosen by opening it.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override
    {
        // Children are cached by place, so they are dropped rather than renumbered; the next
        // child() call makes them again.
        if (RowActions *actions = rows())
            actions->forgetChildren();
    }

private:
    // The plain cast holds because viewInterface() makes this class only for item views.
    QAbstractItemView *view() const { return static_cast<QAbstractItemView *>(widget()); }
    RowActions *rows() const { return RowActions::forView(view()); }

    int listColumn() const
    {
        auto *list = qobject_cast<QListView *>(view());
        return list ? list->modelColumn() : 0;
    }

    int cellCount() const
    {
        if (!isTable(view()))
            return rowCount();
        // One line more for the column headings and one place more in each line for the row
        // heading.
        return (rowCount() + 1) * (columnCount() + 1);
    }

    QModelIndexList selectedIndexes() const
    {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes() : QModelIndexList();
    }
};

// The factory Qt asks for an object's interface. A null answer lets Qt try its other factories, so
// a view without a RowActions keeps Qt's own interface.
QAccessibleInterface *viewInterface(const QString &, QObject *object)
{
    auto *view = qobject_cast<QAbstractItemView *>(object);
    if (!view || !RowActions::forView(view) || !(qobject_cast<QListView *>(view) || qobject_cast<QTableView *>(view)))
        return nullptr;
    return new ViewAccessible(view);
}

} // namespace

// Being a child of the view is how forView() finds this object, and it ties its life to the
// view's.
RowActions::RowActions(QAbstractItemView *view, Open open)
    : QObject(view)
    , view_(view)
    , open_(std::move(open))
{
    setObjectName(QStringLiteral("rowActions"));
    view->installEventFilter(this);
}

// Keeps one RowActions per view: a second call replaces only the open callback and leaves the
// other callbacks and the cached children as they are.
RowActions *RowActions::attach(QAbstractItemView *view, Open open)
{
    // Before the first view can be asked for its interface.
    static std::once_flag installed;
    // Factories are global to the process, so one installation serves every view.
    std::call_once(installed, [] { QAccessible::installFactory(viewInterface); });
    if (RowActions *existing = forView(view)) {
        existing->open_ = std::move(open);
        return existing;
    }
    // Made before the interface is looked up, because viewInterface() accepts the view only once
    // forView() can find this object.
    auto *made = new RowActions(view, std::move(open));
    // Setting the view's name may already have cached Qt's own interface.
    if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(view); known && !dynamic_cast<ViewAccessible *>(known))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    return made;
}

RowActions *RowActions::forView(const QAbstractItemView *view)
{
    // Only direct children are searched, so a RowActions belonging to a view nested inside this
    // one is not taken for its own.
    return view ? view->findChild<RowActions *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool RowActions::wantsMenuKey(const QObject *object)
{
    auto *view = qobject_cast<const QAbstractItemView *>(object);
    const RowActions *rows = forView(view);
    // For null or an object that is no item view, forView() has already given null, so the view is
    // not touched here.
    return rows && !rows->actions(view->currentIndex()).isEmpty();
}

RowActions::~RowActions()
{
    // The interfaces are registered with QAccessible and have no parent to free them, so they are
    // deleted here.
    forgetChildren();
}

void RowActions::setOpens(Opens opens)
{
    opens_ = std::move(opens);
}

void RowActions::setHeadings(Opens headings)
{
    headings_ = std::move(headings);
}

void RowActions::setActions(List actions)
{
    actions_ = std::move(actions);
}

bool RowActions::opens(const QModelIndex &index) const
{
    // A heading does not open whatever the callback says; without a callback every other valid row
    // does.
    return index.isValid() && !isHeading(index) && (!opens_ || opens_(index));
}

bool RowActions::isHeading(const QModelIndex &index) const
{
    return index.isValid() && headings_ && headings_(index);
}

void RowActions::open(const QModelIndex &index) const
{
    // Tests opens() itself, so a call for a heading or a refused row does nothing.
    if (opens(index) && open_)
        open_(index);
}

QList<RowActions::Action> RowActions::actions(const QModelIndex &index) const
{
    // An invalid index or a missing callback gives an empty list, which callers read as a row
    // without a menu.
    if (!index.isValid() || !actions_)
        return {};
    return actions_(index);
}

// Builds a new menu for each request and returns at once, without waiting for a choice. A row
// without entries gives null and leaves a menu that is already open alone.
QMenu *RowActions::showMenu(const QModelIndex &index)
{
    const QList<Action> entries = actions(index);
    if (entries.isEmpty())
        return nullptr;
    if (menu_)
        menu_->close();
    auto *menu = new QMenu(view_);
    menu->setObjectName(QStringLiteral("rowActionsMenu"));
    menu->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
    // Without this each closed menu would stay behind as a child of the view.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const Action &entry : entries) {
        QAction *action = menu->addAction(entry.name);
        // The function holds its own copy of entry.run, because the list of entries is gone by the
        // time an entry is chosen.
        connect(action, &QAction::triggered, this, [menu = QPointer<QMenu>(menu), run = entry.run] {
            // Chosen by the mouse the menu is already closed; by its accessible action it is not.
            if (menu)
                menu->close();
            run();
        });
    }
    // Clipped to the viewport, so a row cut off at the bottom opens its menu at the visible edge.
    // A row wholly out of sight leaves an empty rectangle, and the menu opens at the viewport's
    // top left corner.
    const QRect cell = view_->visualRect(index).intersected(view_->viewport()->rect());
    menu->popup(view_->viewport()->mapToGlobal(cell.isEmpty() ? QPoint(0, 0) : cell.bottomLeft()));
    menu_ = menu;
    return menu;
}

QMenu *RowActions::openMenu() const
{
    // A closed menu lives on until the event loop deletes it, so being visible is tested as well.
    return menu_ && menu_->isVisible() ? menu_.data() : nullptr;
}

// Returns the interface cached under the number, or makes, registers and remembers one.
QAccessibleInterface *RowActions::child(int logicalIndex, const std::function<QAccessibleInterface *()> &make)
{
    // The view has no signal for a new model, so the change is noticed here, before a child of the
    // old model can be handed out.
    if (view_->model() != model_)
        watch(view_->model());
    if (auto known = children_.constFind(logicalIndex); known != children_.constEnd())
        return QAccessible::accessibleInterface(known.value());
    QAccessibleInterface *made = make();
    if (!made)
        return nullptr;
    // Registering hands the interface over to QAccessible, so the id is kept and the pointer is
    // looked up on each call.
    children_.insert(logicalIndex, QAccessible::registerAccessibleInterface(made));
    return made;
}

void RowActions::forgetChildren()
{
    // The hash is emptied before anything is deleted, so a call that comes back in during a
    // deletion finds no dead ids.
    const QHash<int, QAccessible::Id> children = std::exchange(children_, {});
    for (const QAccessible::Id id : children)
        QAccessible::deleteAccessibleInterface(id);
}

void RowActions::watch(QAbstractItemModel *model)
{
    // Ends all connections from the old model to this object, so its later changes no longer clear
    // the new model's children.
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    forgetChildren();
    model_ = model;
    if (!model)
        return;
    // Also while no reader is active, when the view sends no change events.
    connect(model, &QAbstractItemModel::modelReset, this, &RowActions::forgetChildren);
    connect(model, &QAbstractItemModel::layoutChanged, this, &RowActions::forgetChildren);
    // Changed data alone needs no such step, since cells read their text and state from the model
    // on each call.
    connect(model, &QAbstractItemModel::rowsInserted, this, &RowActions::forgetChildren);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RowActions::forgetChildren);
    // A new column shifts the numbers in every line: going from 3 to 4 columns moves the heading
    // of row 0 from child 4 to child 5.
    connect(model, &QAbstractItemModel::columnsInserted, this, &RowActions::forgetChildren);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &RowActions::forgetChildren);
}

// Opens the current row's menu on a keyboard request, arriving either as a key press or as a
// context menu event, and consumes the event only if the row has entries.
bool RowActions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != view_)
        return false;
    bool asked = false;
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        asked = key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
    } else if (event->type() == QEvent::ContextMenu) {
        // A right click sends this event too, with the mouse as its reason, and is passed on
        // untouched.
        asked = static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard;
    }
    if (!asked)
        return false;
    const QModelIndex current = view_->currentIndex();
    // The event then goes on to the view, whose own context menu handling still applies.
    if (actions(current).isEmpty())
        return false;
    // Should one key press arrive in both forms, the second finds the menu open and is consumed
    // without building another.
    if (!openMenu())
        showMenu(current);
    return true;
}
