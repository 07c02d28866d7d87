#pragma once

#include "gallery_registry.h"

// The student's doubts centre and doubt form.
QList<GalleryScreen> studentDoubtsGalleryScreens();
