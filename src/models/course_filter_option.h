#pragma once

#include "utils/json_tree.h"

#include <QString>

// A course in the course filters of the teacher's test list and roster: the
// filter's value is the id in text form, its label the title in text form.
struct CourseFilterOption
{
    QString id;
    QString title = QStringLiteral("Course");

    static CourseFilterOption fromJson(const Json::Object &json);
};
