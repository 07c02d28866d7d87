#pragma once

// The sections of the public home page, each built from the home reply.
// `open` pushes a page above the frame.

#include "utils/json.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace PublicHomeSections {

using Open = std::function<void(QWidget *page)>;

// The text form of the current medium's key, or the fallback.
QString currentMedium(const Json::Object &home, std::string_view key, const QString &fallback);

QWidget *hero(const Json::Object &home, const Open &open);
QWidget *quickLinks(const Open &open);
// nullptr without root nodes.
QWidget *roadmaps(const Json::Object &home, const Open &open);
QWidget *featuredCourses(const Json::Object &home, const Open &open, QWidget *opener);
QWidget *faculty(const Json::Object &home);
// nullptr without testimonials.
QWidget *testimonials(const Json::Object &home);
// nullptr without questions.
QWidget *questions(const Json::Object &home, const Open &open);
QWidget *helpdeskBanner(const Open &open);

} // namespace PublicHomeSections
