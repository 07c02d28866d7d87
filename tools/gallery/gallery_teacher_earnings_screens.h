#pragma once

#include "gallery_registry.h"

// The teacher's earnings page and the payout slip over it.
QList<GalleryScreen> teacherEarningsGalleryScreens();
