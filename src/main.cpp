#include "korvel_lms_app.h"
#include "widgets/module_video_surface.h"
#include "widgets/process_video_surface.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStringList>

int main(int argc, char *argv[])
{
    // The web engine, when it has to run in this process, shares the
    // window's OpenGL contexts. Asking for that loads the whole GL stack at
    // start, so it is asked for only where the helper may not run.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!ProcessVideoSurface::canRunBeforeStart(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(), arguments,
                                                QProcessEnvironment::systemEnvironment()))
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
