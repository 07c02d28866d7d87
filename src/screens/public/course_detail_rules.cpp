#include "screens/public/course_detail_rules.h"

#include "screens/public/info_pages.h"

#include <climits>
#include <cmath>

using InfoPages::objectAt;
using InfoPages::objectsAt;
using InfoPages::textFormOr;
using InfoPages::textOr;

namespace CourseDetailRules {

namespace {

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

QString rupees(double amount)
{
    return QString::fromUtf8("₹") + QString::number(std::llround(amount));
}

std::optional<int> decimal(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<QString> nonBlank(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

std::optional<QString> optTextAt(const Json::Object &object, std::string_view key)
{
    const Json::Value *value = Json::field(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return Json::toQString(value->get_string());
}

} // namespace

QString title(const Json::Object &course)
{
    return textOr(course, "title", QStringLiteral("Course"));
}

QString feeText(const Json::Object &course)
{
    return rupees(numberAt(course, "effective_price").value_or(0));
}

std::optional<QString> struckFeeText(const Json::Object &course)
{
    if (!isTrue(course, "has_discount"))
        return std::nullopt;
    return rupees(numberAt(course, "price").value_or(0));
}

QString ratingText(const Json::Object &object)
{
    return QString::number(numberAt(object, "rating").value_or(4.9), 'f', 1);
}

QString lessonsText(const Json::Object &course)
{
    return textFormOr(course, "total_lessons", QStringLiteral("24")) + QStringLiteral(" Lessons");
}

QString mediumName(const Json::Object &course)
{
    const Json::Object *medium = objectAt(course, "medium");
    return medium ? textOr(*medium, "name", QStringLiteral("Universal")) : QStringLiteral("Universal");
}

bool isEnrolled(const Json::Object &course)
{
    return isTrue(course, "is_enrolled");
}

bool isFree(const Json::Object &lesson)
{
    return isTrue(lesson, "is_free");
}

std::optional<QString> lessonAddress(const Json::Object &lesson)
{
    const std::optional<QString> embed = optTextAt(lesson, "video_embed_url");
    if (embed && !embed->isEmpty())
        return embed;
    return optTextAt(lesson, "video_url");
}

QString teacherInitial(const Json::Object &teacher)
{
    const QString name = textOr(teacher, "name");
    return name.isEmpty() ? QStringLiteral("T") : name.left(1).toUpper();
}

QString experienceLine(const Json::Object &teacher)
{
    return textFormOr(teacher, "experience_years", QStringLiteral("5")) + QString::fromUtf8("+ Years Experience • ★ ")
        + ratingText(teacher);
}

PreviewChoice choosePreview(const Json::Object &course, const std::optional<QString> &targetUrl,
                            const std::optional<QString> &title)
{
    PreviewChoice choice{targetUrl ? targetUrl->trimmed() : QString(), title};
    if (choice.address.isEmpty()) {
        if (const std::optional<QString> demo = nonBlank(optTextAt(course, "demo_video_url"))) {
            choice.address = *demo;
            if (!choice.title)
                choice.title = QStringLiteral("Course Preview");
        }
    }
    if (choice.address.isEmpty()) {
        for (const Json::Object *section : objectsAt(course, "sections")) {
            for (const Json::Object *lesson : objectsAt(*section, "lessons")) {
                if (!isFree(*lesson))
                    continue;
                if (const std::optional<QString> address = nonBlank(lessonAddress(*lesson))) {
                    choice.address = *address;
                    if (!choice.title)
                        choice.title = optTextAt(*lesson, "title");
                    return choice;
                }
            }
        }
    }
    return choice;
}

CheckoutRequest checkoutRequest(const Json::Object &course, const QString &courseKey)
{
    CheckoutRequest request;
    const Json::Value *id = Json::field(course, "id");
    if (id && id->is_int64() && id->get_int64() >= INT_MIN && id->get_int64() <= INT_MAX)
        request.courseId = int(id->get_int64());
    else if (id && id->is_uint64() && id->get_uint64() <= INT_MAX)
        request.courseId = int(id->get_uint64());
    else if (const std::optional<int> fromText = id && id->is_string() ? decimal(Json::toQString(id->get_string())) : std::nullopt)
        request.courseId = *fromText;
    else
        request.courseId = decimal(courseKey).value_or(0);
    request.title = title(course);
    request.price = numberAt(course, "price").value_or(0);
    request.discountPrice = numberAt(course, "discount_price");
    request.thumbnailUrl = textOr(course, "thumbnail");
    if (const Json::Object *medium = objectAt(course, "medium"))
        request.mediumName = optTextAt(*medium, "name");
    return request;
}

} // namespace CourseDetailRules
