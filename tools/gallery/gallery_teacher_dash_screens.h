#pragma once

#include "gallery_registry.h"

// The teacher's dashboard and student roster.
QList<GalleryScreen> teacherDashGalleryScreens();
