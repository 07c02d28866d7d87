#pragma once

#include "gallery_registry.h"

// The student's tests page and every page of the test flow.
QList<GalleryScreen> studentTestsGalleryScreens();
