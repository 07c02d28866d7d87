#pragma once

#include "gallery_registry.h"

// The student's payments page, an invoice and the profile page.
QList<GalleryScreen> studentPaymentsGalleryScreens();
