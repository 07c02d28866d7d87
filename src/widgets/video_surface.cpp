/*
 * Holds one factory and one reason text for the whole process, in function-local statics that are
 * built on first use.
 */
#include "widgets/video_surface.h"

#include <utility>

namespace {

VideoSurface::Factory &installed()
{
    static VideoSurface::Factory factory;
    return factory;
}

QString &reason()
{
    static QString unavailable;
    return unavailable;
}

} // namespace

VideoSurface::VideoSurface(QWidget *parent)
    : QWidget(parent)
{
}

void VideoSurface::setFactory(Factory factory)
{
    installed() = std::move(factory);
    reason().clear();
}

VideoSurface *VideoSurface::create(QWidget *parent)
{
    // An empty std::function tests false here; calling it would throw.
    return installed() ? installed()(parent) : nullptr;
}

QString VideoSurface::unavailableReason()
{
    return reason();
}

void VideoSurface::setUnavailableReason(const QString &text)
{
    reason() = text;
}
