#pragma once

#include "models/course.h"

#include <QWidget>

// The chapters and video lessons of one course.
class TeacherCourseCurriculumScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherCourseCurriculumScreen(Course course, QWidget *parent = nullptr);

private:
    Course course_;
};
