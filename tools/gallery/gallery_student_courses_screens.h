#pragma once

#include "gallery_registry.h"

// The enrolled courses page and the lesson player.
QList<GalleryScreen> studentCoursesGalleryScreens();
