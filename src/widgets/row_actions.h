#pragma once

#include <QAccessible>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QMenu;
class QModelIndex;

// What the rows of an item view offer a screen reader and the keyboard. The
// view's cells answer the accessible default action (press) as a click on
// them does; the painted buttons of a row are listed by name in a menu that
// the Menu key, Shift+F10 and the cell's showMenu action open. A cell of a
// hidden view reads as invisible, and one out of sight as offscreen.
class RowActions final : public QObject
{
    Q_OBJECT

public:
    struct Action
    {
        QString name;
        std::function<void()> run;
    };
    using Open = std::function<void(const QModelIndex &)>;
    using Opens = std::function<bool(const QModelIndex &)>;
    using List = std::function<QList<Action>(const QModelIndex &)>;

    // Once per view. `open` runs the view's own click handling for the cell.
    static RowActions *attach(QAbstractItemView *view, Open open);
    static RowActions *forView(const QAbstractItemView *view);
    // Whether the Menu key on the object opens a row menu.
    static bool wantsMenuKey(const QObject *object);
    ~RowActions() override;

    // Which cells open on a click (every cell unless set).
    void setOpens(Opens opens);
    // Which rows head the rows under them: they read as headings and open
    // nothing (none unless set).
    void setHeadings(Opens headings);
    // The painted buttons of the cell's row, in the order they are drawn.
    void setActions(List actions);

    bool opens(const QModelIndex &index) const;
    bool isHeading(const QModelIndex &index) const;
    void open(const QModelIndex &index) const;
    QList<Action> actions(const QModelIndex &index) const;
    // Opens the menu of the row's actions below the cell; nullptr when the row has none.
    QMenu *showMenu(const QModelIndex &index);
    // The row menu while it is open.
    QMenu *openMenu() const;

    // The interfaces of the view's children, made on first use and dropped
    // whenever the rows change.
    QAccessibleInterface *child(int logicalIndex, const std::function<QAccessibleInterface *()> &make);
    void forgetChildren();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RowActions(QAbstractItemView *view, Open open);
    void watch(QAbstractItemModel *model);

    QAbstractItemView *view_;
    Open open_;
    Opens opens_;
    Opens headings_;
    List actions_;
    QPointer<QMenu> menu_;
    QPointer<QAbstractItemModel> model_;
    QHash<int, QAccessible::Id> children_;
};
