#pragma once

#include "gallery_registry.h"

// The teacher's result pages: one test's results, all results and the attempt review.
QList<GalleryScreen> teacherResultsGalleryScreens();
