#pragma once

#include "gallery_registry.h"

// The teacher's course list and the course form.
QList<GalleryScreen> teacherCoursesGalleryScreens();
