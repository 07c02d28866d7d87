/*
 * Keeps one selected index in step between the frame, its adaptive shell and the scope around it.
 * A request enters through navigate() or the shell's callback and ends in select(), which stores
 * the index, moves the shell and then publishes, so listeners to changed() find the shell already
 * switched. Without a scope, navigate() replaces the surrounding navigation stack instead.
 */
#include "widgets/portal_shell.h"

#include "widgets/empty_state.h"
#include "widgets/navigation_stack.h"

#include <QVBoxLayout>

namespace {

const QColor accent(0x1754F7);

} // namespace

PortalShellScope::PortalShellScope(QWidget *parent)
    : QWidget(parent)
{
}

void PortalShellScope::onSelect(int index) const
{
    // Empty until the first publish(), and calling an empty std::function throws.
    if (select_)
        select_(index);
}

void PortalShellScope::publish(int index, std::function<void(int)> select)
{
    // Both members are set before the signal, so a slot that reads index() or calls onSelect()
    // gets the new state.
    index_ = index;
    select_ = std::move(select);
    Q_EMIT changed();
}

QWidget *PortalShell::placeholderPage(const ShellDestination &destination)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("placeholder:%1").arg(destination.label));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new EmptyState(destination.icon, destination.label, QString()), 0, Qt::AlignCenter);
    return page;
}

void PortalShell::navigate(PortalShellScope *scope, const QWidget *from, int index,
                           const std::function<QWidget *()> &makeFrame)
{
    if (scope) {
        scope->onSelect(index);
        return;
    }
    // With neither a scope nor a stack, makeFrame() is not called and nothing changes.
    if (NavigationStack *stack = NavigationStack::containing(from))
        stack->replaceAll(makeFrame());
}

PortalShell::PortalShell(PortalShellScope *scope, int initialIndex, QList<ShellDestination> destinations,
                         QList<int> bottomBarIndices, AdaptiveShell::PageFactory pages, QWidget *parent)
    : QWidget(parent)
    , index_(initialIndex)
    , scope_(scope)
{
    scope_->setParent(this);
    auto select = [this](int index) { this->select(index); };
    shell_ = new AdaptiveShell(std::move(destinations), std::move(pages), index_, select, accent,
                               QStringLiteral("Korvel Learni..."), std::move(bottomBarIndices), scope_);
    auto *scopeLayout = new QVBoxLayout(scope_);
    scopeLayout->setContentsMargins(0, 0, 0, 0);
    scopeLayout->addWidget(shell_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope_);
    // Comes last because a listener may select at once, and select() needs shell_.
    scope_->publish(index_, select);
}

void PortalShell::select(int index)
{
    index_ = index;
    shell_->setCurrentIndex(index);
    scope_->publish(index_, [this](int next) { select(next); });
}
