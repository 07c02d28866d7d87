#pragma once

#include "models/picked_file.h"
#include "utils/json_tree.h"

#include <QList>
#include <QString>

#include <optional>

// The records below start at the values an empty object reads as; fromJson
// takes its fallbacks from these initialisers, so the two cannot drift apart.

// One video lesson of a chapter.
struct CourseLesson
{
    QString id = QStringLiteral("null");
    QString title;
    QString durationText;
    bool isCompleted = false;
    // Free preview; decided once when the lesson is read.
    bool isDemo = false;
    std::optional<QString> videoEmbedUrl;
    QString videoUrl;
    QString videoType = QStringLiteral("youtube");
    int durationMinutes = 0;
    bool isPublished = true;

    static CourseLesson fromJson(const Json::Object &json);

    // The title without its bracketed free-demo markers.
    QString displayTitle() const;
};

// A chapter of a course.
struct CourseSectionModel
{
    QString id = QStringLiteral("null");
    QString title;
    QList<CourseLesson> lessons;

    static CourseSectionModel fromJson(const Json::Object &json);

    int completedLessons() const;
};

struct Course
{
    QString id = QStringLiteral("null");
    QString title;
    QString subtitle;
    // Already resolved to a full address ("" when there is none), to show.
    QString thumbnailUrl;
    // The address as the service holds it, which an edit sends back.
    std::optional<QString> storedThumbnailUrl;
    QString teacherName = QStringLiteral("Korvel Faculty");
    double price = 0;
    std::optional<double> discountPrice;
    QString durationText;
    int totalLessons = 0;
    QString level;
    QString language;
    double rating = 0;
    int enrollmentCount = 0;
    // Fraction completed, 0 to 1.
    double progress = 0;
    bool isEnrolled = false;
    // "published", "pending_approval" or "draft" in the teacher portal.
    QString status = QStringLiteral("published");
    QList<CourseSectionModel> sections;

    static Course fromJson(const Json::Object &json);

    int completedLessons() const;
};

// A course as the course form saves it. Texts go as they are; an optional
// left unset is left out of the request.
struct CourseDraft
{
    // Left out of an edit that should keep the stored medium.
    std::optional<QString> mediumId;
    std::optional<QString> learningNodeId;
    QString title;
    QString subtitle;
    QString price;
    std::optional<QString> discountPrice;
    std::optional<QString> durationHours;
    QString level;
    QString language;
    std::optional<QString> demoVideoUrl;
    QString thumbnailUrl;
    std::optional<QString> description;
    std::optional<QString> syllabusOverview;
    // Always sent as "thumbnail_file", whatever field it was picked for.
    std::optional<PickedFile> thumbnail;
};

// A video lesson as the lesson dialogs save it.
struct LessonDraft
{
    QString title;
    QString videoUrl;
    QString videoType;
    int durationMinutes = 0;
    // Free preview.
    bool isDemo = false;
};
