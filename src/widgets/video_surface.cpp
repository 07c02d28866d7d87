#include "widgets/video_surface.h"

#include <utility>

namespace {

VideoSurface::Factory &installed()
{
    static VideoSurface::Factory factory;
    return factory;
}

} // namespace

VideoSurface::VideoSurface(QWidget *parent)
    : QWidget(parent)
{
}

void VideoSurface::setFactory(Factory factory)
{
    installed() = std::move(factory);
}

VideoSurface *VideoSurface::create(QWidget *parent)
{
    return installed() ? installed()(parent) : nullptr;
}
