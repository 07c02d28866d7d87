/*
 * Reads a MediumOption through the Json helpers, handing over the struct's own initial name as the
 * fallback.
 */
#include "models/medium_option.h"

#include "utils/json_fields.h"

MediumOption MediumOption::fromJson(const Json::Object &json)
{
    static const MediumOption defaults;
    Json::optText(json, "code"); // checked, not kept
    return {
        .id = Json::id(json),
        .name = Json::text(json, "name", defaults.name),
    };
}
