#include "korvel_lms_app.h"
#include "widgets/module_video_surface.h"
#include "widgets/picture_cache.h"
#include "widgets/process_video_surface.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    KorvelLmsApp::prepareProcess(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(), arguments);
    QApplication app(argc, argv);
    KorvelLmsApp::setUpApplication();
    // Only the client itself keeps pictures on disk: tests and tools that
    // build its screens leave the user's cache alone.
    PictureCache::instance().setDiskCacheDirectory(PictureCache::defaultDiskCacheDirectory());

    // Videos play in the helper beside the client; without it (or where its
    // window cannot be shown here) in this process.
    const QString host = ProcessVideoSurface::hostBesideClient();
    if (ProcessVideoSurface::canRun(host))
        ProcessVideoSurface::install(host);
    else
        ModuleVideoSurface::install(ModuleVideoSurface::moduleBesideClient());
    KorvelLmsApp root;
    root.show();
    return app.exec();
}
