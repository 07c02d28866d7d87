/*
 * Counts the sign-ins under way and swaps a navigation stack for the frame that suits the user's
 * role. A claim raises the count while it lives, and the end of the last one signals if that claim
 * opened nothing.
 */
#include "portal_switch.h"

#include "screens/student/student_shell.h"
#include "screens/teacher/teacher_shell.h"
#include "state/auth_controller.h"
#include "widgets/navigation_stack.h"

PortalSwitch &PortalSwitch::instance()
{
    static PortalSwitch *one = new PortalSwitch;
    return *one;
}

PortalSwitch::Portal PortalSwitch::portalFor(const std::optional<AppUser> &user)
{
    return user && user->role == UserRole::teacher ? Portal::teacher : Portal::student;
}

QWidget *PortalSwitch::frameFor(Portal portal)
{
    if (portal == Portal::teacher)
        return new TeacherShell(TeacherTab::dashboard);
    return new StudentShell(StudentTab::dashboard);
}

PortalSwitch::Claim::Claim()
{
    ++instance().claims_;
}

PortalSwitch::Claim::~Claim()
{
    PortalSwitch &owner = instance();
    --owner.claims_;
    if (!opened_ && owner.claims_ == 0)
        Q_EMIT owner.released();
}

bool PortalSwitch::Claim::open(const QWidget *from)
{
    NavigationStack *stack = NavigationStack::containing(from);
    if (!stack || opened_)
        return false;
    // Set before the stack is replaced, so a claim destroyed during the replacement already counts
    // as opened and emits no released().
    opened_ = true;
    stack->replaceAll(frameFor(portalFor(authController().user())));
    return true;
}
