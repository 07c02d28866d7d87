#pragma once

#include "gallery_registry.h"

// The teacher's messages centre: the desk thread, a student's doubt, the
// unread threads and a search that finds no doubt.
QList<GalleryScreen> teacherMessagesGalleryScreens();
