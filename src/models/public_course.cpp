#include "models/public_course.h"

namespace {

QString textOr(const Json::Object &object, std::string_view key, const QString &fallback)
{
    const Json::Value *value = Json::field(object, key);
    return value && value->is_string() ? Json::toQString(value->get_string()) : fallback;
}

double numberOr(const Json::Object &object, std::string_view key, double fallback)
{
    const Json::Value *value = Json::field(object, key);
    return value && value->is_number() ? value->to_number<double>() : fallback;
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

} // namespace

PublicCourse PublicCourse::fromJson(const Json::Object &json)
{
    static const PublicCourse defaults;
    PublicCourse out;
    if (const Json::Value *id = Json::field(json, "id"))
        out.id = Json::textForm(*id);
    out.title = textOr(json, "title", defaults.title);
    out.subtitle = textOr(json, "subtitle", defaults.subtitle);
    if (const Json::Value *teacher = Json::field(json, "teacher_name"); teacher && teacher->is_string())
        out.teacherName = Json::toQString(teacher->get_string());
    out.medium = textOr(json, "medium", defaults.medium);
    out.rating = numberOr(json, "rating", defaults.rating);
    if (const Json::Value *lessons = Json::field(json, "total_lessons"))
        out.totalLessons = Json::textForm(*lessons);
    if (const Json::Value *duration = Json::field(json, "duration_text")) {
        out.duration = Json::textForm(*duration);
        out.durationIsText = duration->is_string();
    }
    out.effectivePrice = numberOr(json, "effective_price", defaults.effectivePrice);
    const Json::Value *discount = Json::field(json, "has_discount");
    out.hasDiscount = discount && discount->is_bool() && discount->get_bool();
    out.price = numberOr(json, "price", defaults.price);
    out.thumbnail = textOr(json, "thumbnail", defaults.thumbnail);
    return out;
}

CatalogueMedium CatalogueMedium::fromJson(const Json::Object &json)
{
    CatalogueMedium out;
    const Json::Value *id = Json::field(json, "id");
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
        .courses = objectsAt<PublicCourse>(json, "courses"),
        .mediums = objectsAt<CatalogueMedium>(json, "mediums"),
    };
}
