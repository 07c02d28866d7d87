#pragma once

// The public home page's reply for one medium. Read leniently (see
// models/lenient_fields.h): a value of another kind counts as missing, list
// items that are no objects are passed over, and the records start at the
// values the page shows for a missing key.

#include "models/public_course.h"
#include "models/public_pages.h"
#include "utils/json_tree.h"

#include <QList>
#include <QString>

#include <optional>

// A medium the page can be shown in.
struct HomeMedium
{
    QString slug;
    QString name;

    static HomeMedium fromJson(const Json::Object &json);
};

// A root node of the medium's learning roadmap.
struct HomeRoadmapNode
{
    QString name;
    // The text form, whatever kind it comes as.
    QString childrenCount = QStringLiteral("0");
    // Nothing when the reply gives no text.
    std::optional<QString> slug;

    static HomeRoadmapNode fromJson(const Json::Object &json);
};

// A faculty member of the home page.
struct HomeTeacher
{
    // Nothing when missing or not a text: the avatar then shows "T".
    std::optional<QString> name;
    // As the service gives it.
    QString photo;
    QString title = QStringLiteral("Senior Faculty Specialist");
    std::optional<double> rating;
    // The text form, whatever kind it comes as.
    QString experienceYears = QStringLiteral("5");

    static HomeTeacher fromJson(const Json::Object &json);
};

struct Testimonial
{
    // The text form, whatever kind it comes as.
    QString content;
    QString name;
    QString designation = QStringLiteral("Student");

    static Testimonial fromJson(const Json::Object &json);
};

struct PublicHome
{
    QList<HomeMedium> mediums;
    // The texts of "current_medium", else the page's own.
    QString currentMediumName = QStringLiteral("Hindi");
    QString currentMediumSlug = QStringLiteral("hindi");
    // A missing or odd "stats" reads as an object without keys.
    SiteStats stats;
    QList<PublicCourse> featuredCourses;
    QList<HomeRoadmapNode> rootNodes;
    QList<HomeTeacher> teachers;
    QList<Testimonial> testimonials;
    QList<FaqEntry> faqs;

    static PublicHome fromJson(const Json::Object &json);
};
