#pragma once

#include "utils/json_tree.h"

#include <QString>

// A medium of instruction offered by the registration form, the student
// profile and the teacher's course form.
struct MediumOption
{
    // The text form of the service's id (a number arrives as its digits).
    QString id = QStringLiteral("null");
    QString name;

    static MediumOption fromJson(const Json::Object &json);
};
