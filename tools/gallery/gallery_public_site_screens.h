#pragma once

#include "gallery_registry.h"

// The public site's frame, home page, catalogue, articles and article page.
QList<GalleryScreen> publicSiteGalleryScreens();
