#pragma once

#include "gallery_registry.h"

// The teacher's doubts list and a doubt's conversation.
QList<GalleryScreen> teacherDoubtsGalleryScreens();
