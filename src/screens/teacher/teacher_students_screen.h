#pragma once

#include <QWidget>

// The roster of the teacher's enrolled students.
class TeacherStudentsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherStudentsScreen(QWidget *parent = nullptr);
};
