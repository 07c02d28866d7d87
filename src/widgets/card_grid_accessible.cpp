/*
 * Gives a screen reader a list below a grid's viewport in which every record has a node, whether
 * or not its card exists as a widget. The installed factory answers for a grid's viewport, and the
 * interface it makes turns a child index into the header, a row or the footer. A row gives its
 * live card's own interface, or else a light node registered with QAccessible and remembered by
 * row in rows_. Asking for the child count, a child or a child's index first calls watch(), which
 * follows the grid's current model. A change of rows there ends in forgetRows(), which drops the
 * light nodes and then notifies the reader.
 */
#include "widgets/card_grid_accessible.h"

#include "widgets/card_grid.h"
#include "widgets/card_grid_focus.h"

#include <QAbstractItemModel>
#include <QWindow>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// While the grid is destroyed its viewport still sends events: kept as an
// object, it reads as no grid once the grid's own part is gone.
CardGrid *liveGrid(const QPointer<QObject> &grid)
{
    // The cast goes by the class the object has at that moment, so it gives null once the grid's
    // own destructor is done, even where the pointer is still set.
    return qobject_cast<CardGrid *>(grid.data());
}

// A record whose card is not made: what the model says of it, where it
// stands, and the press that makes its card current.
class CardRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // The row is fixed for the node's life; when rows shift, forgetRows() deletes the node instead
    // of renumbering it.
    CardRowAccessible(CardGrid *grid, int row)
        : grid_(grid)
        , row_(row)
    {
    }

    int row() const { return row_; }
    const CardGrid *grid() const { return liveGrid(grid_); }

    // Checked before the model is read, since a reader may still hold the node after the model
    // went or the list grew shorter.
    bool isValid() const override { return grid() && grid()->model() && row_ < grid()->count(); }
    // No widget stands behind the node, which is why indexOfChild() has to know it by its type
    // before it asks for an object.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return grid() ? grid()->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return grid() ? QAccessible::queryAccessibleInterface(grid()->viewport()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        // Read at each call and not stored, so changed data needs no new node.
        const QModelIndex at = grid()->model()->index(row_, 0);
        if (kind == QAccessible::Name) {
            QString told = at.data(Qt::AccessibleTextRole).toString();
            if (told.isEmpty())
                told = at.data(Qt::DisplayRole).toString();
            // A record the model does not name still reads as something.
            return told.isEmpty() ? CardGridFocus::positionText(row_, grid()->count()) : told;
        }
        if (kind == QAccessible::Description) {
            // As a made card tells it: its own words, then its place.
            const QString own = at.data(Qt::AccessibleDescriptionRole).toString();
            // With "Paid" from the model, row 2 of 10 reads "Paid, card 3 of 10"; without it, only
            // "card 3 of 10".
            const QString place = CardGridFocus::positionText(row_, grid()->count());
            return own.isEmpty() ? place : own + u", "_s + place;
        }
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // cardRect() answers in viewport coordinates for cards not made too, while a reader
        // expects screen coordinates.
        const QRect at = grid()->cardRect(row_);
        return QRect(grid()->viewport()->mapToGlobal(at.topLeft()), at.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invisible = true;
            return state;
        }
        state.focusable = true;
        state.offscreen = !grid()->viewport()->rect().intersects(grid()->cardRect(row_));
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action interface is the second base, so its address differs from
        // that of the node, and a plain `this` would lose that through the void pointer.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        return isValid() ? QStringList{pressAction(), setFocusAction()} : QStringList();
    }
    // Both actions do the same. The grid is taken through liveGrid() because grid() gives it as
    // const.
    void doAction(const QString &actionName) override
    {
        // The grid scrolls to the card, makes it and gives it the focus, as
        // the arrow keys reaching it would.
        if (isValid() && (actionName == pressAction() || actionName == setFocusAction()))
            liveGrid(grid_)->setCurrentIndex(row_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QObject> grid_;
    int row_;
};

// The parent check alone would let in other direct children of the grid, so the widget must also
// be its viewport.
CardGrid *gridOfViewport(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    auto *grid = widget ? qobject_cast<CardGrid *>(widget->parentWidget()) : nullptr;
    return grid && grid->viewport() == widget ? grid : nullptr;
}

QAccessibleInterface *viewportInterface(const QString &, QObject *object)
{
    // Null leaves the object to Qt's other factories and its defaults.
    return gridOfViewport(object) ? new CardGridAccessible(static_cast<QWidget *>(object)) : nullptr;
}

} // namespace

CardGridAccessible::CardGridAccessible(QWidget *viewport)
    : QAccessibleWidget(viewport, QAccessible::List)
    , grid_(gridOfViewport(viewport))
{
    // Qt asks for the node as each grid shows, reader or none: the model is
    // followed from the first time its rows are read.
}

// The light nodes belong to QAccessible's registry, so they are deleted there by id; the live
// cards' interfaces are not in rows_ and stay.
CardGridAccessible::~CardGridAccessible()
{
    for (const QAccessible::Id id : std::as_const(rows_))
        QAccessible::deleteAccessibleInterface(id);
}

void CardGridAccessible::install()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(viewportInterface); });
}

CardGrid *CardGridAccessible::grid() const
{
    return liveGrid(grid_);
}

bool CardGridAccessible::isValid() const
{
    return grid() && QAccessibleWidget::isValid();
}

QString CardGridAccessible::text(QAccessible::Text kind) const
{
    // The viewport reads as the list it shows.
    if (grid() && kind == QAccessible::Name)
        return grid()->accessibleName();
    if (grid() && kind == QAccessible::Description)
        return grid()->accessibleDescription();
    return QAccessibleWidget::text(kind);
}

int CardGridAccessible::headerCount() const
{
    return grid() && grid()->header() ? 1 : 0;
}

QWidget *CardGridAccessible::footer() const
{
    return grid() ? grid()->footer() : nullptr;
}

int CardGridAccessible::childCount() const
{
    if (!grid())
        return 0;
    watch();
    return headerCount() + grid()->count() + (footer() ? 1 : 0);
}

// With a header, 10 records and a footer, child 0 is the header, 1 to 10 are rows 0 to 9, and 11
// is the footer. indexOfChild() must keep the same order.
QAccessibleInterface *CardGridAccessible::child(int index) const
{
    if (!grid() || index < 0)
        return nullptr;
    watch();
    const int headers = headerCount();
    if (index < headers)
        return QAccessible::queryAccessibleInterface(grid()->header());
    const int row = index - headers;
    if (row < grid()->count())
        return rowNode(row);
    if (row == grid()->count() && footer())
        return QAccessible::queryAccessibleInterface(footer());
    return nullptr;
}

QAccessibleInterface *CardGridAccessible::rowNode(int row) const
{
    // A live card goes before a light node remembered for the same row, so a record reached since
    // then reads as its real card.
    if (QWidget *card = grid()->cardAt(row))
        return QAccessible::queryAccessibleInterface(card);
    if (QAccessibleInterface *known = QAccessible::accessibleInterface(rows_.value(row)); known && known->isValid())
        return known;
    auto *made = new CardRowAccessible(grid(), row);
    // Registering hands the node to QAccessible; the id is kept to find it again and to delete it.
    rows_.insert(row, QAccessible::registerAccessibleInterface(made));
    return made;
}

int CardGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!grid() || !child)
        return -1;
    watch();
    const int headers = headerCount();
    // A light node of another grid, or one whose row is past the end, is no child here.
    if (const auto *row = dynamic_cast<const CardRowAccessible *>(child))
        return row->grid() == grid() && row->isValid() ? headers + row->row() : -1;
    auto *widget = qobject_cast<QWidget *>(child->object());
    if (!widget)
        return -1;
    if (headers && widget == grid()->header())
        return 0;
    if (widget == footer())
        return headers + grid()->count();
    const int row = grid()->cardIndexOf(widget);
    // cardIndexOf() also accepts a widget inside a card, but only the card itself is a direct
    // child.
    return row >= 0 && grid()->cardAt(row) == widget ? headers + row : -1;
}

QAccessibleInterface *CardGridAccessible::childAt(int x, int y) const
{
    if (!grid())
        return nullptr;
    QWidget *viewport = grid()->viewport();
    QWidget *at = viewport->childAt(viewport->mapFromGlobal(QPoint(x, y)));
    // Climbs from the innermost widget under the point to the viewport's direct child, the level
    // at which header, cards and footer are looked up.
    while (at && at->parentWidget() != viewport)
        at = at->parentWidget();
    if (!at)
        return nullptr;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(at);
    // A direct child that is not the header, the footer or a live card gives nothing.
    return indexOfChild(face) >= 0 ? face : nullptr;
}

void CardGridAccessible::watch() const
{
    if (!grid() || watched_ == grid()->model())
        return;
    const bool replaced = watcher_ != nullptr;
    // The watcher is the context of all the connections below, so replacing it cuts those to the
    // former model, and destroying this interface cuts the rest.
    watcher_ = std::make_unique<QObject>();
    watched_ = grid()->model();
    // Nodes made from the former model go; on the first call there are none yet to tell of.
    if (replaced)
        forgetRows(QAccessibleTableModelChangeEvent::ModelReset, -1, -1);
    QAbstractItemModel *model = watched_;
    if (!model)
        return;
    // Connected after the grid's own: the grid has taken the change when these run.
    QObject *context = watcher_.get();
    // A new layout or a move can change the index of many rows, so both are told as a full reset.
    const auto reset = [this] { forgetRows(QAccessibleTableModelChangeEvent::ModelReset, -1, -1); };
    QObject::connect(model, &QAbstractItemModel::modelReset, context, reset);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, context, reset);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, context, reset);
    // Only top-level rows are records of the grid; rows inserted below another are passed over.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, context, [this](const QModelIndex &parent, int first, int last) {
        if (!parent.isValid())
            forgetRows(QAccessibleTableModelChangeEvent::RowsInserted, first, last);
    });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, [this](const QModelIndex &parent, int first, int last) {
        if (!parent.isValid())
            forgetRows(QAccessibleTableModelChangeEvent::RowsRemoved, first, last);
    });
}

void CardGridAccessible::forgetRows(int change, int first, int last) const
{
    // A row's node stands for an index, which the change may have moved.
    const QHash<int, QAccessible::Id> gone = std::exchange(rows_, {});
    for (const QAccessible::Id id : gone)
        QAccessible::deleteAccessibleInterface(id);
    // The nodes are dropped even when no reader listens; only the event is spared.
    if (!grid() || !QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(grid()->viewport(), QAccessibleTableModelChangeEvent::ModelChangeType(change));
    if (first >= 0) {
        // The reader counts the header as a child: with one, records 3 to 4 are told as rows 4 to
        // 5. A reset passes -1 and leaves the range unset.
        event.setFirstRow(headerCount() + first);
        event.setLastRow(headerCount() + last);
    }
    QAccessible::updateAccessibility(&event);
}
