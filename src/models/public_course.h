#pragma once

// The public catalogue's records. Read leniently: a value of another kind
// counts as missing, and list items that are no objects are passed over, so
// one odd value never costs a visitor the whole page.

#include "utils/json_tree.h"

#include <QList>
#include <QString>

#include <optional>

// A course as the catalogue and the home page's featured list give it. The
// texts are the service's; the pages cut and format them.
struct PublicCourse
{
    // The text form of "id": the key of the course's page; empty without one.
    QString id;
    QString title = QStringLiteral("Course");
    QString subtitle;
    // Each page has its own stand-in for a missing teacher.
    std::optional<QString> teacherName;
    QString medium = QStringLiteral("Universal");
    double rating = 4.9;
    // The text form, whatever kind it comes as.
    QString totalLessons = QStringLiteral("24");
    // The text form of "duration_text"; durationIsText says whether it came
    // as a text, since the home page takes nothing else.
    std::optional<QString> duration;
    bool durationIsText = false;
    double effectivePrice = 0;
    double price = 0;
    // Only the JSON value true.
    bool hasDiscount = false;
    // The address as the service gives it.
    QString thumbnail;

    static PublicCourse fromJson(const Json::Object &json);
};

// A medium the catalogue filters by.
struct CatalogueMedium
{
    // Only a whole number.
    std::optional<int> id;
    QString name;

    static CatalogueMedium fromJson(const Json::Object &json);
};

// The catalogue's reply: the courses found and the mediums to filter by.
struct CourseCatalogue
{
    QList<PublicCourse> courses;
    QList<CatalogueMedium> mediums;

    static CourseCatalogue fromJson(const Json::Object &json);
};
