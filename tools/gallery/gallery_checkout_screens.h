#pragma once

#include "gallery_registry.h"

// The checkout page: as a visitor finds it, with its checks failed, placing
// an order, and prefilled for a signed-in student.
QList<GalleryScreen> checkoutGalleryScreens();
