#pragma once

// What the course page shows for its record: the texts of the figures,
// which address a preview plays, and what the checkout is given.

#include "models/course_detail.h"

#include <QString>

#include <optional>

namespace CourseDetailRules {

QString title(const CourseDetail &course);
// "₹" and "effective_price" rounded to whole rupees.
QString feeText(const CourseDetail &course);
// "₹" and "price" rounded, when "has_discount" is the JSON value true.
std::optional<QString> struckFeeText(const CourseDetail &course);
// One decimal, 4.9 when missing.
QString ratingText(std::optional<double> rating);
// "total_lessons" as it comes (24 when missing) and " Lessons".
QString lessonsText(const CourseDetail &course);
QString mediumName(const CourseDetail &course);
bool isEnrolled(const CourseDetail &course);

bool isFree(const CourseDetailLesson &lesson);
// The embed address when it is not empty, else the video address.
std::optional<QString> lessonAddress(const CourseDetailLesson &lesson);

// The teacher's initial: the upper-cased first letter of the name, "T" without one.
QString teacherInitial(const CourseDetailTeacher &teacher);
// "<years>+ Years Experience • ★ <rating>".
QString experienceLine(const CourseDetailTeacher &teacher);

struct PreviewChoice
{
    // Trimmed; empty when there is nothing to play.
    QString address;
    std::optional<QString> title;
};

// The address and title a preview opens with: the one asked for, else the
// course's demo video, else the first free lesson with an address.
PreviewChoice choosePreview(const CourseDetail &course, const std::optional<QString> &targetUrl,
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

// The course id is the record's, else the page's key read as a decimal
// integer, else 0.
CheckoutRequest checkoutRequest(const CourseDetail &course, const QString &courseKey);

} // namespace CourseDetailRules
