#pragma once

#include <QWidget>

// The teacher's tests by tab, course and search.
class TeacherTestsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherTestsScreen(QWidget *parent = nullptr);
};
