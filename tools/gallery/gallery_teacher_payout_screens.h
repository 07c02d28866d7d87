#pragma once

#include "gallery_registry.h"

// The payout details form: UPI chosen, bank chosen, and a refused save.
QList<GalleryScreen> teacherPayoutGalleryScreens();
