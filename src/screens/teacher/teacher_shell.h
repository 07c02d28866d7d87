#pragma once

#include "widgets/adaptive_shell.h"

#include <QWidget>

#include <functional>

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

// What the teacher frame offers every page inside it: the selected
// destination and the operation that selects another. changed() follows
// every rebuild of the frame, also when the index stays.
class TeacherShellScope : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherShellScope(QWidget *parent = nullptr);

    // The scope above the widget, or nullptr outside a teacher frame (a page
    // pushed above the frame is outside).
    static TeacherShellScope *of(const QWidget *widget);

    int index() const { return index_; }
    void onSelect(int index) const;

Q_SIGNALS:
    void changed();

private:
    friend class TeacherShell;
    void publish(int index, std::function<void(int)> select);

    int index_ = 0;
    std::function<void(int)> select_;
};

// The frame a signed-in teacher works in: seven destinations, one page at a time.
class TeacherShell : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherShell(int initialIndex = TeacherTab::dashboard, QWidget *parent = nullptr);

    int index() const { return index_; }
    TeacherShellScope *scope() const { return scope_; }
    AdaptiveShell *adaptiveShell() const { return shell_; }

    static QList<ShellDestination> destinations();
    static QList<int> bottomBarIndices();

private:
    void select(int index);

    int index_;
    TeacherShellScope *scope_;
    AdaptiveShell *shell_;
};

// Switches the teacher portal to a destination: in place from a page inside
// the frame, else by replacing the whole stack with a new frame there.
class TeacherNav
{
public:
    static void to(const QWidget *from, int index);

    TeacherNav() = delete;
};
