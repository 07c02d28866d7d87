#pragma once

#include "widgets/adaptive_shell.h"

#include <QWidget>

#include <functional>

class PortalShell;

// What a portal frame offers every page inside it: the selected destination
// and the operation that selects another. changed() follows every rebuild of
// the frame, also when the index stays. Each portal derives its own scope so
// that a page finds only the frame of its own portal.
class PortalShellScope : public QWidget
{
    Q_OBJECT

public:
    int index() const { return index_; }
    void onSelect(int index) const;

Q_SIGNALS:
    void changed();

protected:
    explicit PortalShellScope(QWidget *parent = nullptr);

    // The nearest Scope above the widget, the widget itself included.
    template <typename Scope>
    static Scope *nearest(const QWidget *widget)
    {
        for (const QWidget *at = widget; at; at = at->parentWidget()) {
            if (auto *scope = qobject_cast<Scope *>(const_cast<QWidget *>(at)))
                return scope;
        }
        return nullptr;
    }

private:
    friend class PortalShell;
    void publish(int index, std::function<void(int)> select);

    int index_ = 0;
    std::function<void(int)> select_;
};

// A signed-in user's frame: the portal's destinations in an adaptive shell,
// one page at a time, with the scope wrapped around it.
class PortalShell : public QWidget
{
    Q_OBJECT

public:
    int index() const { return index_; }
    AdaptiveShell *adaptiveShell() const { return shell_; }

    // Stands in for a destination whose page is not built yet.
    static QWidget *placeholderPage(const ShellDestination &destination);

    // In place through the scope when there is one, else the whole stack
    // above `from` is replaced by the frame makeFrame() builds.
    static void navigate(PortalShellScope *scope, const QWidget *from, int index,
                         const std::function<QWidget *()> &makeFrame);

protected:
    // Takes ownership of scope.
    PortalShell(PortalShellScope *scope, int initialIndex, QList<ShellDestination> destinations,
                QList<int> bottomBarIndices, AdaptiveShell::PageFactory pages, QWidget *parent);

    PortalShellScope *portalScope() const { return scope_; }

private:
    void select(int index);

    int index_;
    PortalShellScope *scope_;
    AdaptiveShell *shell_;
};
