#pragma once

#include "gallery_registry.h"

// Every destination's loading and failure looks, and its empty look where
// its lists can be empty.
QList<GalleryScreen> loadLookGalleryScreens();

// The main card and list destinations made of the sample service's own
// replies with very long titles and names (<name>-long-titles), and with
// lists of some hundreds of records scrolled to their middle (<name>-long-list).
QList<GalleryScreen> longLookGalleryScreens();
