/*
 * Reads the replies behind the about, contact and roadmap pages, along with the question and
 * figure records that the home page shares. A key of the wrong kind falls back to a preset or
 * empty value, and reading goes on. textOr takes texts alone, while textFormOr also accepts
 * numbers, as for counts and prices. AboutPage and RoadmapPage read their record lists through
 * recordsAt, which calls the item type's fromJson.
 */
#include "models/public_pages.h"

#include "models/lenient_fields.h"
#include "utils/json_fields.h"

using Lenient::textFormOr;
using Lenient::textOr;

FaqEntry FaqEntry::fromJson(const Json::Object &json)
{
    return {
        .question = textOr(json, "question"),
        .answer = textOr(json, "answer"),
    };
}

SiteStats SiteStats::fromJson(const Json::Object &json)
{
    static const SiteStats defaults;
    // Text forms let 1300 and "1300+" both through; a missing key gives the preset, such as "48"
    // courses.
    return {
        .totalStudents = textFormOr(json, "total_students", defaults.totalStudents),
        .totalCourses = textFormOr(json, "total_courses", defaults.totalCourses),
        .totalTeachers = textFormOr(json, "total_teachers", defaults.totalTeachers),
        .successRate = textFormOr(json, "success_rate", defaults.successRate),
    };
}

FacultyMember FacultyMember::fromJson(const Json::Object &json)
{
    static const FacultyMember defaults;
    // Trimming turns a photo of blanks into an empty one, which stands for no photo.
    return {
        .name = textOr(json, "name"),
        .photo = textOr(json, "photo").trimmed(),
        .title = textOr(json, "title", defaults.title),
    };
}

AboutPage AboutPage::fromJson(const Json::Object &json)
{
    AboutPage page;
    // Tested by presence and not by kind: "stats": [] gives the default figures, while a reply
    // without the key leaves stats unset.
    if (Json::field(json, "stats")) {
        const Json::Object *stats = Lenient::objectAt(json, "stats");
        page.stats = SiteStats::fromJson(stats ? *stats : Json::Object());
    }
    page.teachers = Lenient::recordsAt<FacultyMember>(json, "teachers");
    return page;
}

ContactDetails ContactDetails::fromJson(const Json::Object &json)
{
    static const ContactDetails defaults;
    // The inner textOr is the fallback of the outer one, so "email" counts just when
    // "support_email" is missing or not a text; an empty "support_email" is a text and stays.
    return {
        .helplineTitle = textOr(json, "helpline_title", defaults.helplineTitle),
        .phone = textFormOr(json, "phone", defaults.phone),
        .workingHours = textFormOr(json, "working_hours", defaults.workingHours),
        .supportEmail = textOr(json, "support_email", textOr(json, "email", defaults.supportEmail)),
        .campusTitle = textOr(json, "campus_title", defaults.campusTitle),
        .address = textOr(json, "address", defaults.address),
    };
}

ContactReceipt ContactReceipt::fromJson(const Json::Object &json)
{
    static const ContactReceipt defaults;
    // The service took the enquiry, whatever it says about it: a message of
    // another kind must not invite the visitor to send it twice.
    return {.message = textOr(json, "message", defaults.message)};
}

RoadmapBranch RoadmapBranch::fromJson(const Json::Object &json)
{
    static const RoadmapBranch defaults;
    return {
        .name = textOr(json, "name"),
        .slug = Lenient::optText(json, "slug"),
        .coursesCount = textFormOr(json, "courses_count", defaults.coursesCount),
    };
}

RoadmapCourse RoadmapCourse::fromJson(const Json::Object &json)
{
    static const RoadmapCourse defaults;
    return {
        .id = textFormOr(json, "id", QString()),
        .title = textOr(json, "title"),
        .teacherName = textOr(json, "teacher_name"),
        .thumbnail = textOr(json, "thumbnail").trimmed(),
        .effectivePrice = textFormOr(json, "effective_price", defaults.effectivePrice),
    };
}

RoadmapPage RoadmapPage::fromJson(const Json::Object &json)
{
    RoadmapPage page;
    // Without a current node the name stays empty, and title() then falls back to the medium's
    // roadmap.
    if (const Json::Object *node = Lenient::objectAt(json, "current_node")) {
        page.nodeName = textOr(*node, "name");
        page.nodeType = textFormOr(*node, "node_type", page.nodeType);
        page.nodeDescription = textOr(*node, "description");
    }
    if (const Json::Object *medium = Lenient::objectAt(json, "medium"))
        page.mediumName = Lenient::optText(*medium, "name");
    // An object without a name still adds an empty crumb, so positions match the objects in the
    // list.
    for (const Json::Object *crumb : Lenient::objectsAt(json, "breadcrumbs"))
        page.breadcrumbs << textOr(*crumb, "name");
    page.branches = Lenient::recordsAt<RoadmapBranch>(json, "sub_nodes");
    page.courses = Lenient::recordsAt<RoadmapCourse>(json, "courses");
    return page;
}

QString RoadmapPage::title() const
{
    // With no node name, a medium named "Hindi" gives "Hindi Roadmap"; without a medium name it is
    // "Academic Roadmap".
    if (!nodeName.isEmpty())
        return nodeName;
    return mediumName.value_or(QStringLiteral("Academic")) + QStringLiteral(" Roadmap");
}
