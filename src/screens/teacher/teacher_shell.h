#pragma once

#include "widgets/portal_shell.h"

#include <QWidget>

// The teacher frame's destination indices; the frame and TeacherNav take the
// bare integers.
namespace TeacherTab {
constexpr int dashboard = 0;
constexpr int courses = 1;
constexpr int students = 2;
constexpr int tests = 3;
constexpr int messages = 4;
constexpr int earnings = 5;
constexpr int settings = 6;
} // namespace TeacherTab

// The scope of the teacher frame.
class TeacherShellScope : public PortalShellScope
{
    Q_OBJECT

public:
    explicit TeacherShellScope(QWidget *parent = nullptr);

    // The scope above the widget, or nullptr outside a teacher frame (a page
    // pushed above the frame is outside).
    static TeacherShellScope *containing(const QWidget *widget);
};

// The frame a signed-in teacher works in: seven destinations, one page at a time.
class TeacherShell : public PortalShell
{
    Q_OBJECT

public:
    explicit TeacherShell(int initialIndex = TeacherTab::dashboard, QWidget *parent = nullptr);

    TeacherShellScope *scope() const { return static_cast<TeacherShellScope *>(portalScope()); }

    static QList<ShellDestination> destinations();
    static QList<int> bottomBarIndices();
};

// Switches the teacher portal to a destination: in place from a page inside
// the frame, else by replacing the whole stack with a new frame there.
class TeacherNav
{
public:
    static void to(const QWidget *from, int index);

    TeacherNav() = delete;
};
