#pragma once

#include "gallery_registry.h"

// The teacher's settings page with its side cards.
QList<GalleryScreen> teacherSettingsGalleryScreens();
