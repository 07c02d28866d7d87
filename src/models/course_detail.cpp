#include "models/course_detail.h"

#include <climits>

namespace {

std::optional<QString> optTextAt(const Json::Object &object, std::string_view key)
{
    const Json::Value *value = Json::field(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return Json::toQString(value->get_string());
}

QString textOr(const Json::Object &object, std::string_view key, const QString &fallback)
{
    return optTextAt(object, key).value_or(fallback);
}

QString textFormOr(const Json::Object &object, std::string_view key, const QString &fallback)
{
    const Json::Value *value = Json::field(object, key);
    return value ? Json::textForm(*value) : fallback;
}

std::optional<double> numberAt(const Json::Object &object, std::string_view key)
{
    const Json::Value *value = Json::field(object, key);
    if (!value || !value->is_number())
        return std::nullopt;
    return value->to_number<double>();
}

bool isTrue(const Json::Object &object, std::string_view key)
{
    const Json::Value *value = Json::field(object, key);
    return value && value->is_bool() && value->get_bool();
}

const Json::Object *objectAt(const Json::Object &object, std::string_view key)
{
    const Json::Value *value = Json::field(object, key);
    return value && value->is_object() ? &value->get_object() : nullptr;
}

template<typename R>
QList<R> objectsAt(const Json::Object &object, std::string_view key)
{
    QList<R> out;
    const Json::Value *value = Json::field(object, key);
    if (!value || !value->is_array())
        return out;
    for (const Json::Value &item : value->get_array()) {
        if (item.is_object())
            out.push_back(R::fromJson(item.get_object()));
    }
    return out;
}

std::optional<int> idOf(const Json::Object &course)
{
    const Json::Value *id = Json::field(course, "id");
    if (id && id->is_int64() && id->get_int64() >= INT_MIN && id->get_int64() <= INT_MAX)
        return int(id->get_int64());
    if (id && id->is_uint64() && id->get_uint64() <= INT_MAX)
        return int(id->get_uint64());
    if (id && id->is_string()) {
        bool ok = false;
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
        .title = optTextAt(json, "title"),
        .durationText = textOr(json, "duration_text", QString()),
        .isFree = isTrue(json, "is_free"),
        .videoEmbedUrl = optTextAt(json, "video_embed_url"),
        .videoUrl = optTextAt(json, "video_url"),
    };
}

CourseDetailSection CourseDetailSection::fromJson(const Json::Object &json)
{
    static const CourseDetailSection defaults;
    return {
        .title = textOr(json, "title", defaults.title),
        .lessons = objectsAt<CourseDetailLesson>(json, "lessons"),
    };
}

CourseDetailTeacher CourseDetailTeacher::fromJson(const Json::Object &json)
{
    static const CourseDetailTeacher defaults;
    return {
        .name = textOr(json, "name", defaults.name),
        .title = textOr(json, "title", defaults.title),
        .experienceYears = textFormOr(json, "experience_years", defaults.experienceYears),
        .rating = numberAt(json, "rating"),
        .photo = optTextAt(json, "photo"),
        .bio = textOr(json, "bio", defaults.bio),
    };
}

CourseDetail CourseDetail::fromJson(const Json::Object &json)
{
    static const CourseDetail defaults;
    CourseDetail out;
    out.id = idOf(json);
    out.title = textOr(json, "title", defaults.title);
    out.subtitle = textOr(json, "subtitle", defaults.subtitle);
    out.effectivePrice = numberAt(json, "effective_price");
    out.price = numberAt(json, "price");
    out.discountPrice = numberAt(json, "discount_price");
    out.hasDiscount = isTrue(json, "has_discount");
    out.rating = numberAt(json, "rating");
    out.totalLessons = textFormOr(json, "total_lessons", defaults.totalLessons);
    if (const Json::Object *medium = objectAt(json, "medium"))
        out.mediumName = optTextAt(*medium, "name");
    out.isEnrolled = isTrue(json, "is_enrolled");
    out.durationText = textOr(json, "duration_text", defaults.durationText);
    out.level = textOr(json, "level", defaults.level);
    out.description = textOr(json, "description", defaults.description);
    out.demoVideoUrl = optTextAt(json, "demo_video_url");
    out.thumbnail = textOr(json, "thumbnail", defaults.thumbnail);
    out.sections = objectsAt<CourseDetailSection>(json, "sections");
    if (const Json::Object *teacher = objectAt(json, "teacher"); teacher && !teacher->empty())
        out.teacher = CourseDetailTeacher::fromJson(*teacher);
    return out;
}

std::optional<CourseDetail> CourseDetail::fromReply(const Json::Object &reply)
{
    const Json::Object *course = objectAt(reply, "course");
    return course ? std::optional<CourseDetail>(fromJson(*course)) : std::nullopt;
}
