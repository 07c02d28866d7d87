#pragma once

// The public site's information pages as the service describes them. Their
// keys are read leniently (see models/lenient_fields.h): the records start at
// the values a missing or odd key reads as.

#include "config.h"
#include "utils/json_tree.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One frequently asked question.
struct FaqEntry
{
    QString question;
    QString answer;

    static FaqEntry fromJson(const Json::Object &json);
};

// The site's figures on the home and about pages, each in the text form
// the service gives.
struct SiteStats
{
    QString totalStudents = QStringLiteral("1250");
    QString totalCourses = QStringLiteral("48");
    QString totalTeachers = QStringLiteral("16");
    QString successRate = QStringLiteral("98.6%");

    static SiteStats fromJson(const Json::Object &json);
};

// A faculty member of the about page.
struct FacultyMember
{
    QString name;
    // As the service holds it, trimmed; empty when there is none.
    QString photo;
    QString title = QStringLiteral("Senior Faculty");

    static FacultyMember fromJson(const Json::Object &json);
};

struct AboutPage
{
    // Present whenever the reply has "stats"; one of another kind reads as
    // an object without keys.
    std::optional<SiteStats> stats;
    QList<FacultyMember> teachers;

    static AboutPage fromJson(const Json::Object &json);
};

// The helpdesk's details, with the fixed fallbacks the contact page shows
// until (and unless) the service gives its own.
struct ContactDetails
{
    QString helplineTitle = QStringLiteral("Helpline & Admissions");
    QString phone = QStringLiteral("+91 6758422035");
    QString workingHours = QString::fromUtf8("Mon – Sat, 9:00 AM – 7:00 PM");
    // "support_email", else "email".
    QString supportEmail = Config::supportEmail();
    QString campusTitle = QStringLiteral("Corporate Campus & Center");
    QString address = Config::campusAddress();

    static ContactDetails fromJson(const Json::Object &json);
};

// The service's answer to an enquiry.
struct ContactReceipt
{
    QString message = QStringLiteral("Your query has been submitted successfully.");

    static ContactReceipt fromJson(const Json::Object &json);
};

// A branch below a roadmap node.
struct RoadmapBranch
{
    QString name;
    // Nothing when the reply gives no text.
    std::optional<QString> slug;
    QString coursesCount = QStringLiteral("0");

    static RoadmapBranch fromJson(const Json::Object &json);
};

// A course attached to a roadmap node.
struct RoadmapCourse
{
    // Empty when there is none: the course has no page to open.
    QString id;
    QString title;
    QString teacherName;
    // As the service holds it, trimmed.
    QString thumbnail;
    // The price as the service writes it: 499.0 stays 499.0, 499 stays 499.
    QString effectivePrice = QStringLiteral("0");

    static RoadmapCourse fromJson(const Json::Object &json);
};

// One node of a medium's learning roadmap.
struct RoadmapPage
{
    QString nodeName;
    QString nodeType = QStringLiteral("Academic Level");
    QString nodeDescription;
    // Nothing without a medium or a name of text.
    std::optional<QString> mediumName;
    QStringList breadcrumbs;
    QList<RoadmapBranch> branches;
    QList<RoadmapCourse> courses;

    static RoadmapPage fromJson(const Json::Object &json);

    // The node's name, else the medium's roadmap.
    QString title() const;
};
