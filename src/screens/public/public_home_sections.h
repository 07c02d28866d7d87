#pragma once

// The sections of the public home page, each built from the home reply.
// `open` pushes a page above the frame.

#include "models/public_home.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace PublicHomeSections {

using Open = std::function<void(QWidget *page)>;

QWidget *hero(const PublicHome &home, const Open &open);
QWidget *quickLinks(const Open &open);
// nullptr without root nodes.
QWidget *roadmaps(const PublicHome &home, const Open &open);
QWidget *featuredCourses(const PublicHome &home, const Open &open, QWidget *opener);
QWidget *faculty(const PublicHome &home);
// nullptr without testimonials.
QWidget *testimonials(const PublicHome &home);
// nullptr without questions.
QWidget *questions(const PublicHome &home, const Open &open);
QWidget *helpdeskBanner(const Open &open);

} // namespace PublicHomeSections
