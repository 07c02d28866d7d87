#include "korvel_lms_app.h"
#include "widgets/module_video_surface.h"
#include "widgets/process_video_surface.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The web engine, when it has to run in this process, shares the window's OpenGL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    KorvelLmsApp::setUpApplication();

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
