#pragma once

#include "models/course.h"

#include <QWidget>

#include <optional>

// Creates a course, or edits one's details when given it.
class TeacherCourseCreateScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherCourseCreateScreen(std::optional<Course> course = std::nullopt, QWidget *parent = nullptr);

private:
    std::optional<Course> course_;
};
