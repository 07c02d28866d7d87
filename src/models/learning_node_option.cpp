/*
 * Reads a category node, using the fresh record's own initial values as fallbacks for missing
 * keys.
 */
#include "models/learning_node_option.h"

#include "utils/json_fields.h"

LearningNodeOption LearningNodeOption::fromJson(const Json::Object &json)
{
    LearningNodeOption node;
    node.id = Json::id(json);
    node.mediumId = Json::textForm(json, "medium_id", node.mediumId);
    node.fullPath = Json::text(json, "full_path", node.fullPath);
    return node;
}
