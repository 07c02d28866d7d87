/*
 * Reads a filter entry's id and title in text form, falling back to the record's own initialisers.
 */
#include "models/course_filter_option.h"

#include "utils/json_fields.h"

CourseFilterOption CourseFilterOption::fromJson(const Json::Object &json)
{
    static const CourseFilterOption defaults;
    return {
        .id = Json::textForm(json, "id", defaults.id),
        .title = Json::textForm(json, "title", defaults.title),
    };
}
