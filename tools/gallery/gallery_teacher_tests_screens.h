#pragma once

#include "gallery_registry.h"

// The teacher's test list, the test form and the question editor with its dialog.
QList<GalleryScreen> teacherTestsGalleryScreens();
