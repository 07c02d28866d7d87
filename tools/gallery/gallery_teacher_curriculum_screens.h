#pragma once

#include "gallery_registry.h"

// The curriculum editor of a sample course, its dialogs and the lesson preview.
QList<GalleryScreen> teacherCurriculumGalleryScreens();
