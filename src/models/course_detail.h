#pragma once

// A course's public page as the service gives it. Read leniently: a value of
// another kind than the page expects counts as missing, and list items that
// are no objects are passed over.

#include "utils/json_tree.h"

#include <QList>
#include <QString>

#include <optional>

struct CourseDetailLesson
{
    // Only a text.
    std::optional<QString> title;
    QString durationText;
    // Only the JSON value true.
    bool isFree = false;
    std::optional<QString> videoEmbedUrl;
    std::optional<QString> videoUrl;

    static CourseDetailLesson fromJson(const Json::Object &json);
};

struct CourseDetailSection
{
    QString title = QStringLiteral("Chapter");
    QList<CourseDetailLesson> lessons;

    static CourseDetailSection fromJson(const Json::Object &json);
};

struct CourseDetailTeacher
{
    QString name;
    QString title = QStringLiteral("Senior Faculty");
    // The text form, whatever kind it comes as.
    QString experienceYears = QStringLiteral("5");
    std::optional<double> rating;
    std::optional<QString> photo;
    QString bio;

    static CourseDetailTeacher fromJson(const Json::Object &json);
};

struct CourseDetail
{
    // "id" as a whole number that fits, or its decimal text.
    std::optional<int> id;
    QString title = QStringLiteral("Course");
    QString subtitle;
    std::optional<double> effectivePrice;
    std::optional<double> price;
    std::optional<double> discountPrice;
    bool hasDiscount = false;
    std::optional<double> rating;
    // The text form, whatever kind it comes as.
    QString totalLessons = QStringLiteral("24");
    // "name" of the "medium" object, when it is a text.
    std::optional<QString> mediumName;
    bool isEnrolled = false;
    QString durationText = QStringLiteral("Self-Paced");
    QString level = QStringLiteral("All Levels");
    QString description;
    std::optional<QString> demoVideoUrl;
    QString thumbnail;
    QList<CourseDetailSection> sections;
    // Only a teacher object with something in it.
    std::optional<CourseDetailTeacher> teacher;

    static CourseDetail fromJson(const Json::Object &json);
    // The reply's "course"; nothing when it is not an object.
    static std::optional<CourseDetail> fromReply(const Json::Object &reply);
};
