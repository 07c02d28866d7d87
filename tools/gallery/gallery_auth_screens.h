#pragma once

#include "gallery_registry.h"

// The sign-in and registration screens, also with a refusal and field errors.
QList<GalleryScreen> authGalleryScreens();
