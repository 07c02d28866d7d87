#include "screens/teacher/teacher_shell.h"

#include "widgets/common.h"
#include "widgets/navigation_stack.h"

#include <QVBoxLayout>

namespace {

const QColor accent(0x1754F7);

// Stands in for a destination whose page is not built yet.
QWidget *placeholder(int tab)
{
    const ShellDestination destination = TeacherShell::destinations().value(tab);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("placeholder:%1").arg(destination.label));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new EmptyState(destination.icon, destination.label, QString()), 0, Qt::AlignCenter);
    return page;
}

// The page of each destination, made anew every time it is shown.
QWidget *makeTeacherPage(int tab)
{
    switch (tab) {
    case TeacherTab::dashboard:
        return placeholder(tab);
    case TeacherTab::courses:
        return placeholder(tab);
    case TeacherTab::students:
        return placeholder(tab);
    case TeacherTab::tests:
        return placeholder(tab);
    case TeacherTab::messages:
        return placeholder(tab);
    case TeacherTab::earnings:
        return placeholder(tab);
    case TeacherTab::settings:
        return placeholder(tab);
    }
    return placeholder(TeacherTab::dashboard);
}

} // namespace

TeacherShellScope::TeacherShellScope(QWidget *parent)
    : QWidget(parent)
{
}

TeacherShellScope *TeacherShellScope::of(const QWidget *widget)
{
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        if (auto *scope = qobject_cast<TeacherShellScope *>(const_cast<QWidget *>(at)))
            return scope;
    }
    return nullptr;
}

void TeacherShellScope::onSelect(int index) const
{
    if (select_)
        select_(index);
}

void TeacherShellScope::publish(int index, std::function<void(int)> select)
{
    index_ = index;
    select_ = std::move(select);
    Q_EMIT changed();
}

QList<ShellDestination> TeacherShell::destinations()
{
    return {
        {QStringLiteral("grid_view_rounded"), QStringLiteral("Dashboard")},
        {QStringLiteral("menu_book_outlined"), QStringLiteral("My Courses")},
        {QStringLiteral("group_outlined"), QStringLiteral("My Students")},
        {QStringLiteral("emoji_events_outlined"), QStringLiteral("Tests & Exams")},
        {QStringLiteral("chat_bubble_outline_rounded"), QStringLiteral("Messages")},
        {QStringLiteral("bar_chart_rounded"), QStringLiteral("Earnings")},
        {QStringLiteral("settings_outlined"), QStringLiteral("Settings")},
    };
}

QList<int> TeacherShell::bottomBarIndices()
{
    return {TeacherTab::dashboard, TeacherTab::courses, TeacherTab::tests, TeacherTab::earnings, TeacherTab::settings};
}

TeacherShell::TeacherShell(int initialIndex, QWidget *parent)
    : QWidget(parent)
    , index_(initialIndex)
    , scope_(new TeacherShellScope(this))
{
    auto select = [this](int index) { this->select(index); };
    shell_ = new AdaptiveShell(destinations(), makeTeacherPage, index_, select, accent,
                               QStringLiteral("Korvel Learni..."), bottomBarIndices(), scope_);
    auto *scopeLayout = new QVBoxLayout(scope_);
    scopeLayout->setContentsMargins(0, 0, 0, 0);
    scopeLayout->addWidget(shell_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope_);
    scope_->publish(index_, select);
}

void TeacherShell::select(int index)
{
    index_ = index;
    shell_->setCurrentIndex(index);
    scope_->publish(index_, [this](int next) { select(next); });
}

void TeacherNav::to(const QWidget *from, int index)
{
    if (TeacherShellScope *scope = TeacherShellScope::of(from)) {
        scope->onSelect(index);
        return;
    }
    if (NavigationStack *stack = NavigationStack::of(from))
        stack->replaceAll(new TeacherShell(index));
}
