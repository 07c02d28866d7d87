#pragma once

#include "gallery_registry.h"

// The public course page: loaded, its curriculum open, its end, a free
// preview playing the sample clip, and a course that does not exist.
QList<GalleryScreen> courseDetailGalleryScreens();
