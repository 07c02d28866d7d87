// Stands in for the client in the video host's tests: it plays a page through
// a ProcessVideoSurface and prints the host's process id once the page shows;
// "leave" on its input closes the player, as leaving the lesson does. The
// test then kills it the way a session ends.

#include "utils/video_links.h"
#include "widgets/process_video_surface.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Leaving the player leaves the client running, as in the real one.
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    QPointer<ProcessVideoSurface> surface = new ProcessVideoSurface(arguments.at(1));
    surface->resize(320, 180);
    surface->show();
    QObject::connect(surface.data(), &VideoSurface::pageShown, &app, [surface](bool ok) {
        std::printf("%s %lld\n", ok ? "shown" : "failed", surface ? surface->hostProcessId() : 0LL);
        std::fflush(stdout);
    });
    surface->showPage(*VideoLinks::embedPage(QStringLiteral("https://127.0.0.1:9/clip.webm"),
                                             VideoLinks::PageStyle::lessonPlayer));

    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, &app, [&commands, surface] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            commands.setEnabled(false);
            return;
        }
        if (QByteArray(buffer, int(n)).contains("leave") && surface) {
            delete surface.data();
            std::printf("left\n");
            std::fflush(stdout);
        }
    });
    return app.exec();
}
