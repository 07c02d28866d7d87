#pragma once

#include "utils/json_tree.h"

#include <QString>

// A learning-path node the course form offers as a course's category.
struct LearningNodeOption
{
    QString id = QStringLiteral("null");
    // The node belongs to the medium with this id.
    QString mediumId;
    // The label in the category list.
    QString fullPath;

    static LearningNodeOption fromJson(const Json::Object &json);
};
