#pragma once

#include "gallery_registry.h"

// The public site's roadmap, about, questions and helpdesk pages, on their own.
QList<GalleryScreen> publicInfoGalleryScreens();
