/*
 * Turns a course record into the texts of its page, the address of its preview and the request for
 * its checkout. The functions keep no state and only read the record, filling in defaults where
 * optional values are missing. Blank text counts as absent when a preview address is sought, which
 * lets the search move on to the next source.
 */
#include "screens/public/course_detail_rules.h"

#include <cmath>

namespace CourseDetailRules {

namespace {

QString rupees(double amount)
{
    return QString::fromUtf8("₹") + QString::number(std::llround(amount));
}

std::optional<int> decimal(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // The flag tells a real "0" from a failed parse, since toInt returns 0 for both.
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<QString> nonBlank(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

QString title(const CourseDetail &course)
{
    return course.title;
}

QString feeText(const CourseDetail &course)
{
    // A missing fee shows as "₹0".
    return rupees(course.effectivePrice.value_or(0));
}

std::optional<QString> struckFeeText(const CourseDetail &course)
{
    if (!course.hasDiscount)
        return std::nullopt;
    return rupees(course.price.value_or(0));
}

QString ratingText(std::optional<double> rating)
{
    // The fixed format keeps the decimal on whole ratings: 5 reads "5.0".
    return QString::number(rating.value_or(4.9), 'f', 1);
}

QString lessonsText(const CourseDetail &course)
{
    return course.totalLessons + QStringLiteral(" Lessons");
}

QString mediumName(const CourseDetail &course)
{
    return course.mediumName.value_or(QStringLiteral("Universal"));
}

bool isEnrolled(const CourseDetail &course)
{
    return course.isEnrolled;
}

bool isFree(const CourseDetailLesson &lesson)
{
    return lesson.isFree;
}

std::optional<QString> lessonAddress(const CourseDetailLesson &lesson)
{
    if (lesson.videoEmbedUrl && !lesson.videoEmbedUrl->isEmpty())
        return lesson.videoEmbedUrl;
    return lesson.videoUrl;
}

QString teacherInitial(const CourseDetailTeacher &teacher)
{
    return teacher.name.isEmpty() ? QStringLiteral("T") : teacher.name.left(1).toUpper();
}

QString experienceLine(const CourseDetailTeacher &teacher)
{
    return teacher.experienceYears + QString::fromUtf8("+ Years Experience • ★ ") + ratingText(teacher.rating);
}

PreviewChoice choosePreview(const CourseDetail &course, const std::optional<QString> &targetUrl,
                            const std::optional<QString> &title)
{
    // A requested address of spaces alone trims to empty and so falls through to the demo video.
    // The requested title is carried along whichever source supplies the address.
    PreviewChoice choice{targetUrl ? targetUrl->trimmed() : QString(), title};
    if (choice.address.isEmpty()) {
        if (const std::optional<QString> demo = nonBlank(course.demoVideoUrl)) {
            choice.address = *demo;
            // Only an absent title is replaced; one that is present but empty stays as given.
            if (!choice.title)
                choice.title = QStringLiteral("Course Preview");
        }
    }
    if (choice.address.isEmpty()) {
        for (const CourseDetailSection &section : course.sections) {
            for (const CourseDetailLesson &lesson : section.lessons) {
                // Locked lessons are passed over even when they have an address, so a preview
                // found here is always of a free one.
                if (!isFree(lesson))
                    continue;
                if (const std::optional<QString> address = nonBlank(lessonAddress(lesson))) {
                    choice.address = *address;
                    if (!choice.title)
                        choice.title = lesson.title;
                    // Leaves both loops at once, so the first match in section and lesson order
                    // wins.
                    return choice;
                }
            }
        }
    }
    return choice;
}

CheckoutRequest checkoutRequest(const CourseDetail &course, const QString &courseKey)
{
    CheckoutRequest request;
    // The record's id wins even when the key differs. Without an id, the key "42" gives 42, while
    // a key that is no number, such as "algebra", gives 0.
    request.courseId = course.id ? *course.id : decimal(courseKey).value_or(0);
    request.title = title(course);
    request.price = course.price.value_or(0);
    // Base price and discount travel separately, with an absent discount left absent rather than
    // turned into 0.
    request.discountPrice = course.discountPrice;
    request.thumbnailUrl = course.thumbnail;
    request.mediumName = course.mediumName;
    return request;
}

} // namespace CourseDetailRules
