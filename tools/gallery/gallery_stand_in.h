#pragma once

#include "gallery_registry.h"

#include <QString>

#include <memory>

class StubServer;

// A service on 127.0.0.1 that stands in for the sample one while a screen is
// rendered in its loading, failure or empty look.
class GalleryStandIn
{
public:
    GalleryStandIn();
    ~GalleryStandIn();

    // How every request is answered from now on (never `sample`).
    void answer(GalleryReplies replies) { replies_ = replies; }
    QString baseUrl() const;

private:
    std::unique_ptr<StubServer> server_;
    GalleryReplies replies_ = GalleryReplies::failed;
};
