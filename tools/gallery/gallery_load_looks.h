#pragma once

#include "gallery_registry.h"

// Every destination's loading and failure looks, and its empty look where
// its lists can be empty.
QList<GalleryScreen> loadLookGalleryScreens();
