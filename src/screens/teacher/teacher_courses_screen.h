#pragma once

#include <QWidget>

// The teacher's courses with their counts and the revenue split.
class TeacherCoursesScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherCoursesScreen(QWidget *parent = nullptr);
};
