/*
 * Builds video surfaces around a player widget that a shared library makes at run time. install()
 * only registers a factory holding the module's path; each call of that factory gets the entry
 * from entryOf(), has it make a player and wraps the player in a surface. If the file, the entry
 * or the player is missing, a reason is set for the user instead.
 */
#include "widgets/module_video_surface.h"

#include "utils/helper_paths.h"
#include "utils/video_links.h"

#include <QFileInfo>
#include <QLibrary>
#include <QMetaObject>
#include <QVBoxLayout>

namespace {

using MakePlayer = QWidget *(*)(QWidget *parent);

// The module's entry, loaded once; a module that fails to load is tried no more.
MakePlayer entryOf(const QString &modulePath)
{
    static QString triedPath;
    static MakePlayer entry = nullptr;
    // Only the last path is remembered, together with its result. A failed load leaves a null
    // entry, which is returned again without another attempt.
    if (triedPath == modulePath)
        return entry;
    triedPath = modulePath;
    // Never unloaded: the web engine does not survive being unloaded.
    QLibrary library(modulePath);
    // resolve() loads the library if needed and gives null if either step fails. The QLibrary
    // object going out of scope does not unload it.
    entry = reinterpret_cast<MakePlayer>(library.resolve("korvelMakeWebPlayer"));
    if (!entry)
        qWarning("The web player could not be loaded: %s", qPrintable(library.errorString()));
    return entry;
}

} // namespace

QString ModuleVideoSurface::moduleBeside(const QString &clientPath)
{
    return HelperPaths::locate(QFileInfo(clientPath).absolutePath(), QStringLiteral("korvel-web-player.so"));
}

QString ModuleVideoSurface::missingText()
{
    return QStringLiteral("Videos cannot play: the video player is missing from this installation.");
}

QString ModuleVideoSurface::notLoadedText()
{
    return QStringLiteral("Videos cannot play: the video player could not be loaded.");
}

void ModuleVideoSurface::install(const QString &modulePath)
{
    if (!QFileInfo(modulePath).isFile()) {
        VideoSurface::setFactory({});
        VideoSurface::setUnavailableReason(missingText());
        return;
    }
    VideoSurface::setFactory([modulePath](QWidget *parent) -> VideoSurface * {
        const MakePlayer make = entryOf(modulePath);
        QWidget *player = make ? make(nullptr) : nullptr;
        // Covers both a module without a usable entry and an entry that made no player.
        if (!player) {
            VideoSurface::setUnavailableReason(notLoadedText());
            return nullptr;
        }
        return new ModuleVideoSurface(player, parent);
    });
}

ModuleVideoSurface::ModuleVideoSurface(QWidget *player, QWidget *parent)
    : VideoSurface(parent)
    , player_(player)
{
    setObjectName(QStringLiteral("webVideoSurface"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the player, created without a parent, a child of this surface, which
    // deletes it in the end.
    layout->addWidget(player);
    // By name: the view's class lives in the module, out of this program's sight.
    connect(player, SIGNAL(pageShown(bool)), this, SIGNAL(pageShown(bool)));
}

void ModuleVideoSurface::showPage(const QString &html)
{
    // Kept even when the player is gone, so page() still answers.
    html_ = html;
    if (player_)
        QMetaObject::invokeMethod(player_, "showPage", Qt::DirectConnection, Q_ARG(QString, html),
                                  Q_ARG(QUrl, VideoLinks::pageBaseUrl()));
}
