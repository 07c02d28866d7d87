#pragma once

#include "widgets/adaptive_shell.h"

#include <QWidget>

#include <functional>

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

// What the student frame offers every page inside it: the selected
// destination and the operation that selects another. changed() follows
// every rebuild of the frame, also when the index stays.
class StudentShellScope : public QWidget
{
    Q_OBJECT

public:
    explicit StudentShellScope(QWidget *parent = nullptr);

    // The scope above the widget, or nullptr outside a student frame (a page
    // pushed above the frame is outside).
    static StudentShellScope *of(const QWidget *widget);

    int index() const { return index_; }
    void onSelect(int index) const;

Q_SIGNALS:
    void changed();

private:
    friend class StudentShell;
    void publish(int index, std::function<void(int)> select);

    int index_ = 0;
    std::function<void(int)> select_;
};

// The frame a signed-in student works in: eight destinations, one page at a time.
class StudentShell : public QWidget
{
    Q_OBJECT

public:
    explicit StudentShell(int initialIndex = StudentTab::dashboard, QWidget *parent = nullptr);

    int index() const { return index_; }
    StudentShellScope *scope() const { return scope_; }
    AdaptiveShell *adaptiveShell() const { return shell_; }

    static QList<ShellDestination> destinations();
    static QList<int> bottomBarIndices();

private:
    void select(int index);

    int index_;
    StudentShellScope *scope_;
    AdaptiveShell *shell_;
};

// Switches the student portal to a destination: in place from a page inside
// the frame, else by replacing the whole stack with a new frame there.
class StudentNav
{
public:
    static void to(const QWidget *from, int index);

    StudentNav() = delete;
};
