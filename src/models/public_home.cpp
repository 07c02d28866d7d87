/*
 * Builds the home page's record from one reply. PublicHome::fromJson starts from a record holding
 * the page's own values, replaces what the reply gives, and reads the lists through recordsAt,
 * which calls the item type's fromJson. Courses, figures and questions use the readers shared with
 * the other public pages.
 */
#include "models/public_home.h"

#include "models/lenient_fields.h"

using Lenient::textFormOr;
using Lenient::textOr;

HomeMedium HomeMedium::fromJson(const Json::Object &json)
{
    return {
        .slug = textOr(json, "slug"),
        .name = textOr(json, "name"),
    };
}

HomeRoadmapNode HomeRoadmapNode::fromJson(const Json::Object &json)
{
    static const HomeRoadmapNode defaults;
    // An optional slug keeps "no text given" apart from an empty slug.
    return {
        .name = textOr(json, "name"),
        .childrenCount = textFormOr(json, "children_count", defaults.childrenCount),
        .slug = Lenient::optText(json, "slug"),
    };
}

HomeTeacher HomeTeacher::fromJson(const Json::Object &json)
{
    static const HomeTeacher defaults;
    // The rating has no preset, so a missing one differs from 0; experience is taken in text form,
    // so 7 arrives as "7".
    return {
        .name = Lenient::optText(json, "name"),
        .photo = textOr(json, "photo"),
        .title = textOr(json, "title", defaults.title),
        .rating = Lenient::optNumber(json, "rating"),
        .experienceYears = textFormOr(json, "experience_years", defaults.experienceYears),
    };
}

Testimonial Testimonial::fromJson(const Json::Object &json)
{
    static const Testimonial defaults;
    return {
        .content = textFormOr(json, "content", defaults.content),
        .name = textOr(json, "name"),
        .designation = textOr(json, "designation", defaults.designation),
    };
}

PublicHome PublicHome::fromJson(const Json::Object &json)
{
    PublicHome home;
    home.mediums = Lenient::recordsAt<HomeMedium>(json, "mediums");
    if (const Json::Object *medium = Lenient::objectAt(json, "current_medium")) {
        // The fallback is the member's present value, so "Hindi" stays without a usable name; name
        // and slug fall back separately.
        home.currentMediumName = textOr(*medium, "name", home.currentMediumName);
        home.currentMediumSlug = textOr(*medium, "slug", home.currentMediumSlug);
    }
    const Json::Object *stats = Lenient::objectAt(json, "stats");
    // The empty object makes SiteStats use its own defaults, so the figures are filled even when
    // the reply has none.
    home.stats = SiteStats::fromJson(stats ? *stats : Json::Object());
    home.featuredCourses = Lenient::recordsAt<PublicCourse>(json, "featured_courses");
    home.rootNodes = Lenient::recordsAt<HomeRoadmapNode>(json, "root_nodes");
    home.teachers = Lenient::recordsAt<HomeTeacher>(json, "teachers");
    home.testimonials = Lenient::recordsAt<Testimonial>(json, "testimonials");
    home.faqs = Lenient::recordsAt<FaqEntry>(json, "faqs");
    return home;
}
