#include "widgets/launch_web_url.h"

#include "config.h"

#include <QDesktopServices>

namespace {

std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> open;
    return open;
}

} // namespace

void launchWebUrl()
{
    launchWebUrl(QUrl(Config::websiteUrl()));
}

void launchWebUrl(const QUrl &url)
{
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return;
    // The desktop hands the address to the browser without a shell; a
    // browser that fails to start is not reported.
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
}

namespace WebUrlLauncher {

void setOpener(std::function<bool(const QUrl &)> open)
{
    opener() = std::move(open);
}

} // namespace WebUrlLauncher
