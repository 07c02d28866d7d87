#include "sample_service.h"

#include <QFile>

namespace {

const QString defaultOrigin = QStringLiteral("http://127.0.0.1:8642");

QString &serviceOrigin()
{
    static QString origin = defaultOrigin;
    return origin;
}

} // namespace

Json::Value sampleMediaAddress(const Json::Value &address)
{
    if (!address.is_string())
        return address;
    QString text = Json::toQString(address.get_string());
    if (!text.startsWith(defaultOrigin + QStringLiteral("/media/")))
        return address;
    text.replace(0, defaultOrigin.size(), serviceOrigin());
    return Json::value(text);
}

// The preview clip the build makes with ffmpeg, so a lesson that points at a
// video file plays without the internet.
void addMediaRoutes(SampleService &service)
{
    // The data names the default port; a service on another port serves the clip itself.
    QString origin = service.baseUrl();
    origin.chop(QStringLiteral("/api").size());
    serviceOrigin() = origin;
    service.route("GET", QStringLiteral("/media/preview-clip\\.webm"), false, [](SampleService::Call &) {
        QFile clip(QStringLiteral(KORVEL_SAMPLE_CLIP));
        if (!clip.open(QIODevice::ReadOnly))
            return SampleService::error(404, QStringLiteral("Not found."));
        StubReply reply;
        reply.body = clip.readAll();
        reply.headers = {{"Content-Type", "video/webm"}};
        return reply;
    });
}
