/*
 * Starts the sample service on port 8642, or on the one given after --port, adds its routes and
 * runs the event loop. If the service is not listening, it prints a message and returns 1 instead.
 */
#include "sample_service.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    quint16 port = 8642;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--port"));
    if (at >= 0 && at + 1 < args.size())
        port = quint16(args.at(at + 1).toUInt());

    SampleService service(port);
    addAuthRoutes(service);
    addPublicRoutes(service);
    addStudentRoutes(service);
    addTeacherRoutes(service);
    addMediaRoutes(service);
    QTextStream out(stdout);
    if (!service.isListening()) {
        out << "Could not listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    out << "Sample service on " << service.baseUrl() << Qt::endl;
    return app.exec();
}
