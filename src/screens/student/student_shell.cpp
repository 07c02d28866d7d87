#include "screens/student/student_shell.h"

#include "widgets/common.h"
#include "widgets/navigation_stack.h"

#include <QVBoxLayout>

namespace {

const QColor accent(0x1754F7);

// Stands in for a destination whose page is not built yet.
QWidget *placeholder(int tab)
{
    const ShellDestination destination = StudentShell::destinations().value(tab);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("placeholder:%1").arg(destination.label));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new EmptyState(destination.icon, destination.label, QString()), 0, Qt::AlignCenter);
    return page;
}

// The page of each destination, made anew every time it is shown.
QWidget *makeStudentPage(int tab)
{
    switch (tab) {
    case StudentTab::dashboard:
        return placeholder(tab);
    case StudentTab::explore:
        return placeholder(tab);
    case StudentTab::courses:
        return placeholder(tab);
    case StudentTab::subscription:
        return placeholder(tab);
    case StudentTab::analytics:
        return placeholder(tab);
    case StudentTab::tests:
        return placeholder(tab);
    case StudentTab::doubts:
        return placeholder(tab);
    case StudentTab::settings:
        return placeholder(tab);
    }
    return placeholder(StudentTab::dashboard);
}

} // namespace

StudentShellScope::StudentShellScope(QWidget *parent)
    : QWidget(parent)
{
}

StudentShellScope *StudentShellScope::of(const QWidget *widget)
{
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        if (auto *scope = qobject_cast<StudentShellScope *>(const_cast<QWidget *>(at)))
            return scope;
    }
    return nullptr;
}

void StudentShellScope::onSelect(int index) const
{
    if (select_)
        select_(index);
}

void StudentShellScope::publish(int index, std::function<void(int)> select)
{
    index_ = index;
    select_ = std::move(select);
    Q_EMIT changed();
}

QList<ShellDestination> StudentShell::destinations()
{
    return {
        {QStringLiteral("grid_view_rounded"), QStringLiteral("Dashboard")},
        {QStringLiteral("explore_outlined"), QStringLiteral("Explore")},
        {QStringLiteral("menu_book_outlined"), QStringLiteral("Courses")},
        {QStringLiteral("auto_awesome_outlined"), QStringLiteral("Subscription")},
        {QStringLiteral("bar_chart_rounded"), QStringLiteral("Analytics")},
        {QStringLiteral("emoji_events_outlined"), QStringLiteral("My Tests")},
        {QStringLiteral("help_outline_rounded"), QStringLiteral("Doubts")},
        {QStringLiteral("settings_outlined"), QStringLiteral("Settings")},
    };
}

QList<int> StudentShell::bottomBarIndices()
{
    return {StudentTab::dashboard, StudentTab::courses, StudentTab::tests, StudentTab::doubts, StudentTab::settings};
}

StudentShell::StudentShell(int initialIndex, QWidget *parent)
    : QWidget(parent)
    , index_(initialIndex)
    , scope_(new StudentShellScope(this))
{
    auto select = [this](int index) { this->select(index); };
    shell_ = new AdaptiveShell(destinations(), makeStudentPage, index_, select, accent,
                               QStringLiteral("Korvel Learni..."), bottomBarIndices(), scope_);
    auto *scopeLayout = new QVBoxLayout(scope_);
    scopeLayout->setContentsMargins(0, 0, 0, 0);
    scopeLayout->addWidget(shell_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope_);
    scope_->publish(index_, select);
}

void StudentShell::select(int index)
{
    index_ = index;
    shell_->setCurrentIndex(index);
    scope_->publish(index_, [this](int next) { select(next); });
}

void StudentNav::to(const QWidget *from, int index)
{
    if (StudentShellScope *scope = StudentShellScope::of(from)) {
        scope->onSelect(index);
        return;
    }
    if (NavigationStack *stack = NavigationStack::of(from))
        stack->replaceAll(new StudentShell(index));
}
