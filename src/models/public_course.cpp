/*
 * Turns the catalogue's JSON into records that keep their preset value where a key is missing.
 * CourseCatalogue reads its two lists through recordsAt, which calls the fromJson of PublicCourse
 * or CatalogueMedium for the items that are objects. A course's id, lesson count and duration are
 * taken in text form, so numbers are welcome there.
 */
#include "models/public_course.h"

#include "models/lenient_fields.h"
#include "utils/json_fields.h"

namespace {

using Lenient::numberOr;
using Lenient::textOr;

} // namespace

PublicCourse PublicCourse::fromJson(const Json::Object &json)
{
    static const PublicCourse defaults;
    PublicCourse out;
    if (const Json::Value *id = Json::field(json, "id"))
        out.id = Json::textForm(*id);
    out.title = textOr(json, "title", defaults.title);
    out.subtitle = textOr(json, "subtitle", defaults.subtitle);
    // Left unset rather than filled, so a missing teacher differs from an empty name.
    if (const Json::Value *teacher = Json::field(json, "teacher_name"); teacher && teacher->is_string())
        out.teacherName = Json::toQString(teacher->get_string());
    out.medium = textOr(json, "medium", defaults.medium);
    out.rating = numberOr(json, "rating", defaults.rating);
    if (const Json::Value *lessons = Json::field(json, "total_lessons"))
        out.totalLessons = Json::textForm(*lessons);
    if (const Json::Value *duration = Json::field(json, "duration_text")) {
        // A number 90 and a text "90" give the same duration; durationIsText tells them apart.
        out.duration = Json::textForm(*duration);
        out.durationIsText = duration->is_string();
    }
    out.effectivePrice = numberOr(json, "effective_price", defaults.effectivePrice);
    const Json::Value *discount = Json::field(json, "has_discount");
    // The kind is tested before get_bool, so 1 or "true" reads as no discount.
    out.hasDiscount = discount && discount->is_bool() && discount->get_bool();
    out.price = numberOr(json, "price", defaults.price);
    out.thumbnail = textOr(json, "thumbnail", defaults.thumbnail);
    return out;
}

CatalogueMedium CatalogueMedium::fromJson(const Json::Object &json)
{
    CatalogueMedium out;
    const Json::Value *id = Json::field(json, "id");
    // 3.0 is held as a double and leaves the id unset.
    if (id && id->is_int64())
        out.id = int(id->get_int64());
    else if (id && id->is_uint64())
        out.id = int(id->get_uint64());
    out.name = textOr(json, "name", QString());
    return out;
}

CourseCatalogue CourseCatalogue::fromJson(const Json::Object &json)
{
    return {
        .courses = Lenient::recordsAt<PublicCourse>(json, "courses"),
        .mediums = Lenient::recordsAt<CatalogueMedium>(json, "mediums"),
    };
}
