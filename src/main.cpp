#include "korvel_lms_app.h"
#include "video/web_video_surface.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    // The web engine, started later for a video, shares the window's OpenGL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvel-lms"));
    QApplication::setOrganizationName(QStringLiteral("Korvel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvel Brinova Global"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    WebVideoSurface::install();
    KorvelLmsApp root;
    root.show();
    return app.exec();
}
