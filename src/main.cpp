/*
 * Starts the client and runs its event loop; prepareProcess() may set an application attribute,
 * which has to happen before QApplication is made.
 */
#include "korvel_lms_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Names the running binary itself, whatever argv[0] holds.
    const QString clientPath = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    KorvelLmsApp::prepareProcess(clientPath, arguments);
    QApplication app(argc, argv);
    KorvelLmsApp::setUpClient(clientPath);
    KorvelLmsApp root;
    root.show();
    return app.exec();
}
