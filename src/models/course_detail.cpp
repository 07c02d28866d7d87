/*
 * Builds the record of a course's public page from a reply, going from the course down to its
 * sections, their lessons and the teacher. Fields go through the lenient readers, which give a
 * default or an unset optional where a value does not fit. The id has its own reader, because it
 * may come as a number or as text.
 */
#include "models/course_detail.h"

#include "models/lenient_fields.h"
#include "utils/json_fields.h"

#include <climits>

namespace {

using Lenient::isTrue;
using Lenient::objectAt;
using Lenient::textFormOr;
using Lenient::textOr;

// Gives nothing for an id that does not fit an int, so callers must handle a course without one. A
// floating 42.0 is not accepted either.
std::optional<int> idOf(const Json::Object &course)
{
    const Json::Value *id = Json::field(course, "id");
    // The range is checked before the cast, which would otherwise change the value: 3000000000
    // fits 64 bits but not a 32-bit int, and ends as nothing.
    if (id && id->is_int64() && id->get_int64() >= INT_MIN && id->get_int64() <= INT_MAX)
        return int(id->get_int64());
    if (id && id->is_uint64() && id->get_uint64() <= INT_MAX)
        return int(id->get_uint64());
    if (id && id->is_string()) {
        bool ok = false;
        // Base 10 is fixed, so "010" reads as 10. A text such as "4.5" or "abc" clears ok and
        // yields nothing.
        const int value = Json::toQString(id->get_string()).toInt(&ok, 10);
        if (ok)
            return value;
    }
    return std::nullopt;
}

} // namespace

CourseDetailLesson CourseDetailLesson::fromJson(const Json::Object &json)
{
    return {
        .title = Lenient::optText(json, "title"),
        .durationText = textOr(json, "duration_text", QString()),
        .isFree = isTrue(json, "is_free"),
        .videoEmbedUrl = Lenient::optText(json, "video_embed_url"),
        .videoUrl = Lenient::optText(json, "video_url"),
    };
}

CourseDetailSection CourseDetailSection::fromJson(const Json::Object &json)
{
    static const CourseDetailSection defaults;
    return {
        .title = textOr(json, "title", defaults.title),
        .lessons = Lenient::recordsAt<CourseDetailLesson>(json, "lessons"),
    };
}

CourseDetailTeacher CourseDetailTeacher::fromJson(const Json::Object &json)
{
    static const CourseDetailTeacher defaults;
    return {
        .name = textOr(json, "name", defaults.name),
        .title = textOr(json, "title", defaults.title),
        .experienceYears = textFormOr(json, "experience_years", defaults.experienceYears),
        .rating = Lenient::optNumber(json, "rating"),
        .photo = Lenient::optText(json, "photo"),
        .bio = textOr(json, "bio", defaults.bio),
    };
}

CourseDetail CourseDetail::fromJson(const Json::Object &json)
{
    // Supplies the fallbacks from the header's initialisers and is built once; changing an
    // initialiser there changes what a missing field reads as here.
    static const CourseDetail defaults;
    CourseDetail out;
    out.id = idOf(json);
    out.title = textOr(json, "title", defaults.title);
    out.subtitle = textOr(json, "subtitle", defaults.subtitle);
    out.effectivePrice = Lenient::optNumber(json, "effective_price");
    out.price = Lenient::optNumber(json, "price");
    out.discountPrice = Lenient::optNumber(json, "discount_price");
    out.hasDiscount = isTrue(json, "has_discount");
    out.rating = Lenient::optNumber(json, "rating");
    out.totalLessons = textFormOr(json, "total_lessons", defaults.totalLessons);
    // A "medium" that is no object leaves the name unset, just as one without a text "name" does.
    if (const Json::Object *medium = objectAt(json, "medium"))
        out.mediumName = Lenient::optText(*medium, "name");
    out.isEnrolled = isTrue(json, "is_enrolled");
    out.durationText = textOr(json, "duration_text", defaults.durationText);
    out.level = textOr(json, "level", defaults.level);
    out.description = textOr(json, "description", defaults.description);
    out.demoVideoUrl = Lenient::optText(json, "demo_video_url");
    out.thumbnail = textOr(json, "thumbnail", defaults.thumbnail);
    out.sections = Lenient::recordsAt<CourseDetailSection>(json, "sections");
    // An empty object is left out because reading it would produce a teacher made of defaults,
    // "Senior Faculty" with "5" years and no name.
    if (const Json::Object *teacher = objectAt(json, "teacher"); teacher && !teacher->empty())
        out.teacher = CourseDetailTeacher::fromJson(*teacher);
    return out;
}

// Keeps a reply without a course apart from a sparse one: a "course" of {} still gives a record,
// filled with the defaults.
std::optional<CourseDetail> CourseDetail::fromReply(const Json::Object &reply)
{
    const Json::Object *course = objectAt(reply, "course");
    // The optional is spelled out because the two branches of the conditional would otherwise have
    // no common type.
    return course ? std::optional<CourseDetail>(fromJson(*course)) : std::nullopt;
}
