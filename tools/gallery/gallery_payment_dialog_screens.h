#pragma once

#include "gallery_registry.h"

// The two payment dialogs, each over a dimmed page, for an order placed on
// the sample service.
QList<GalleryScreen> paymentDialogGalleryScreens();
