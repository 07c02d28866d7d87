// Stands in for a screen reader on the accessibility bus: it registers for
// the events a reader follows (objects, windows, focus) and takes them, so
// the applications on the bus send them as they would to a reader. It asks
// nothing back: its cost to an application is the least a reader's can be
// (a reader asks, besides, for the name and role of what takes the focus).
// Started by bench/with-reader-bus.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(u"org.a11y.Bus"_s, u"/org/a11y/bus"_s, u"org.a11y.Bus"_s, u"GetAddress"_s));
    if (!address.isValid()) {
        std::fprintf(stderr, "reader stand-in: no accessibility bus (%s)\n", qPrintable(address.error().message()));
        return 1;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), u"reader"_s);
    if (!bus.isConnected()) {
        std::fprintf(stderr, "reader stand-in: cannot reach the accessibility bus\n");
        return 1;
    }
    for (const QString &kind : {u"Object"_s, u"Window"_s, u"Focus"_s}) {
        // The bus hands this connection every event of the kind.
        bus.call(QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
                                                u"org.freedesktop.DBus"_s, u"AddMatch"_s)
                 << u"type='signal',interface='org.a11y.atspi.Event.%1'"_s.arg(kind));
        // The registry tells the applications someone listens.
        const QDBusMessage registered = bus.call(QDBusMessage::createMethodCall(u"org.a11y.atspi.Registry"_s,
                                                                                 u"/org/a11y/atspi/registry"_s,
                                                                                 u"org.a11y.atspi.Registry"_s, u"RegisterEvent"_s)
                                                 << kind.toLower() + u':' << QStringList() << QString());
        if (registered.type() == QDBusMessage::ErrorMessage) {
            std::fprintf(stderr, "reader stand-in: %s\n", qPrintable(registered.errorMessage()));
            return 1;
        }
    }
    std::printf("reader stand-in listening\n");
    std::fflush(stdout);
    return app.exec();
}
