#include "gallery_stand_in.h"

#include "stub_server.h"

namespace {

// Long enough to wrap on every page's failure look.
const QByteArray downMessage = R"({"message":"The service is down for maintenance. Your courses, tests and progress are safe;)"
                               R"( please try again in a few minutes."})";

} // namespace

GalleryStandIn::GalleryStandIn()
    : server_(std::make_unique<StubServer>([this](const RecordedRequest &) {
        return replies_ == GalleryReplies::failed ? StubReply::json(503, downMessage) : StubReply::json(200, QByteArray("{}"));
    }))
{
    // A held load gets nothing, and its connection stays open.
    server_->setRawHandler([this](const RecordedRequest &) -> std::optional<RawReply> {
        if (replies_ == GalleryReplies::held)
            return RawReply{{}, RawReply::End::keepOpen};
        return std::nullopt;
    });
}

GalleryStandIn::~GalleryStandIn() = default;

QString GalleryStandIn::baseUrl() const
{
    return server_->baseUrl();
}
