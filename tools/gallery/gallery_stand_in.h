#pragma once

#include "gallery_registry.h"

#include <QString>

#include <memory>

class StubServer;

// A service on 127.0.0.1 that stands in for the sample one while a screen is
// rendered in its loading, failure or empty look, or in a look made of the
// sample service's own replies (long titles, long lists).
class GalleryStandIn
{
public:
    // sampleUrl: the sample service's address ("http://127.0.0.1:<port>/api"),
    // asked in turn for the looks made of its replies.
    explicit GalleryStandIn(const QString &sampleUrl);
    ~GalleryStandIn();

    // How every request is answered from now on (never `sample`).
    void answer(GalleryReplies replies) { replies_ = replies; }
    QString baseUrl() const;

private:
    std::unique_ptr<StubServer> server_;
    QString sampleUrl_;
    GalleryReplies replies_ = GalleryReplies::failed;
};
