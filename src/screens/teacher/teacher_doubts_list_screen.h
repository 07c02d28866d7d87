#pragma once

#include <QWidget>

// Every doubt a student has asked this teacher, one card each.
class TeacherDoubtsListScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherDoubtsListScreen(QWidget *parent = nullptr);
};
