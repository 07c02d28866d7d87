#pragma once

#include <QObject>

#include <functional>

class QAction;
class QWidget;

// What a pull on a touch list does, for the desktop: a "Refresh" entry in the
// list's context menu and the F5 key anywhere inside it.
class RefreshShortcut
{
public:
    static QAction *attach(QWidget *target, std::function<void()> refresh);

    RefreshShortcut() = delete;
};
