#pragma once

#include "models/course.h"
#include "widgets/portal_shell.h"

#include <QWidget>

// The student frame's destination indices; the frame and StudentNav take the
// bare integers.
namespace StudentTab {
constexpr int dashboard = 0;
constexpr int explore = 1;
constexpr int courses = 2;
constexpr int subscription = 3;
constexpr int analytics = 4;
constexpr int tests = 5;
constexpr int doubts = 6;
constexpr int settings = 7;
} // namespace StudentTab

// The scope of the student frame.
class StudentShellScope : public PortalShellScope
{
    Q_OBJECT

public:
    explicit StudentShellScope(QWidget *parent = nullptr);

    // The scope above the widget, or nullptr outside a student frame (a page
    // pushed above the frame is outside).
    static StudentShellScope *containing(const QWidget *widget);
};

// The frame a signed-in student works in: eight destinations, one page at a time.
class StudentShell : public PortalShell
{
    Q_OBJECT

public:
    explicit StudentShell(int initialIndex = StudentTab::dashboard, QWidget *parent = nullptr);

    StudentShellScope *scope() const { return static_cast<StudentShellScope *>(portalScope()); }

    static QList<ShellDestination> destinations();
    static QList<int> bottomBarIndices();
};

// Switches the student portal to a destination: in place from a page inside
// the frame, else by replacing the whole stack with a new frame there.
class StudentNav
{
public:
    static void to(const QWidget *from, int index);

    StudentNav() = delete;
};

// Pages pushed above the student frame.
class StudentPages
{
public:
    // The lesson player for the course; a stand-in page until the player exists.
    static QWidget *coursePlayer(const Course &course);

    StudentPages() = delete;
};
