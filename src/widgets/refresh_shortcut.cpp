/*
 * Gives a widget a refresh action that runs a callback, reachable by F5 and, where the widget
 * still has the default context menu policy, from its context menu.
 */
#include "widgets/refresh_shortcut.h"

#include <QAction>
#include <QWidget>

QAction *RefreshShortcut::attach(QWidget *target, std::function<void()> refresh)
{
    auto *action = new QAction(QObject::tr("Refresh"), target);
    action->setObjectName(QStringLiteral("refreshAction"));
    action->setShortcut(QKeySequence(Qt::Key_F5));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(action, &QAction::triggered, target, [refresh = std::move(refresh)] { refresh(); });
    target->addAction(action);
    // A widget with another menu policy keeps it.
    if (target->contextMenuPolicy() == Qt::DefaultContextMenu)
        target->setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}
