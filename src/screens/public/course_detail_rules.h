#pragma once

// The course page's reading of its reply: what each key shows when it is
// missing, which address a preview plays, and what the checkout is given.
// A value of another kind than the page expects counts as missing.

#include "utils/json.h"

#include <QString>

#include <optional>

namespace CourseDetailRules {

QString title(const Json::Object &course);
// "₹" and "effective_price" rounded to whole rupees.
QString feeText(const Json::Object &course);
// "₹" and "price" rounded, when "has_discount" is the JSON value true.
std::optional<QString> struckFeeText(const Json::Object &course);
// One decimal, 4.9 when missing.
QString ratingText(const Json::Object &object);
// "total_lessons" as it comes (24 when missing) and " Lessons".
QString lessonsText(const Json::Object &course);
QString mediumName(const Json::Object &course);
bool isEnrolled(const Json::Object &course);

bool isFree(const Json::Object &lesson);
// "video_embed_url" when present and not empty, else "video_url"; nothing
// when neither is a text.
std::optional<QString> lessonAddress(const Json::Object &lesson);

// The teacher's initial: the upper-cased first letter of the name, "T" without one.
QString teacherInitial(const Json::Object &teacher);
// "<years>+ Years Experience • ★ <rating>".
QString experienceLine(const Json::Object &teacher);

struct PreviewChoice
{
    // Trimmed; empty when there is nothing to play.
    QString address;
    std::optional<QString> title;
};

// The address and title a preview opens with: the one asked for, else the
// course's demo video, else the first free lesson with an address.
PreviewChoice choosePreview(const Json::Object &course, const std::optional<QString> &targetUrl,
                            const std::optional<QString> &title);

struct CheckoutRequest
{
    int courseId = 0;
    QString title;
    double price = 0;
    std::optional<double> discountPrice;
    QString thumbnailUrl;
    std::optional<QString> mediumName;
};

// The course id is the reply's integer "id", or its decimal text, else the
// page's key read as a decimal integer, else 0.
CheckoutRequest checkoutRequest(const Json::Object &course, const QString &courseKey);

} // namespace CourseDetailRules
