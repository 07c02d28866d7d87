#pragma once

#include <QWidget>

// The attempts of all the teacher's tests.
class TeacherAllResultsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherAllResultsScreen(QWidget *parent = nullptr);
};
