// The client's in-process video surface on the web player module: the web
// engine is not in the process until the first surface is made, the surface
// shows the generated page and reports it, and without the module (or with
// one that does not load) no surface is made, and the reason is kept.

#include "utils/video_links.h"
#include "widgets/module_video_surface.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

bool webEngineLoaded()
{
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read the process's maps");
    return maps.readAll().contains("libQt6WebEngineCore");
}

} // namespace

class TestModuleVideoSurface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingModuleMakesNoSurface()
    {
        ModuleVideoSurface::install(QDir::temp().filePath(u"no-such-player.so"_s));
        QWidget parent;
        QCOMPARE(VideoSurface::create(&parent), nullptr);
        QVERIFY(!webEngineLoaded());
        // The players say so in the video's place.
        QCOMPARE(VideoSurface::unavailableReason(), ModuleVideoSurface::missingText());
    }

    void moduleThatDoesNotLoadMakesNoSurface()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile notAModule(folder.filePath(u"korvel-web-player.so"_s));
        QVERIFY(notAModule.open(QIODevice::WriteOnly));
        notAModule.write("not a library");
        notAModule.close();
        ModuleVideoSurface::install(notAModule.fileName());
        QVERIFY(VideoSurface::unavailableReason().isEmpty());
        QWidget parent;
        QCOMPARE(VideoSurface::create(&parent), nullptr);
        QCOMPARE(VideoSurface::unavailableReason(), ModuleVideoSurface::notLoadedText());
    }

    void loadsTheEngineWithTheFirstSurface()
    {
        ModuleVideoSurface::install(QStringLiteral(KORVEL_WEB_PLAYER));
        QVERIFY(!webEngineLoaded());
        QWidget parent;
        parent.resize(640, 360);
        QPointer<VideoSurface> surface = VideoSurface::create(&parent);
        QVERIFY(qobject_cast<ModuleVideoSurface *>(surface.data()));
        QCOMPARE(surface->parentWidget(), &parent);
        QVERIFY(webEngineLoaded());
        surface->resize(640, 360);
        parent.show();

        QSignalSpy shown(surface.data(), &VideoSurface::pageShown);
        const std::optional<QString> page = VideoLinks::embedPage(u"https://127.0.0.1:9/clip.webm"_s, VideoLinks::PageStyle::lessonPlayer);
        QVERIFY(page);
        surface->showPage(*page);
        QCOMPARE(surface->page(), *page);
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 30'000);
        QCOMPARE(shown.first().first().toBool(), true);
        // The view is the module's player, which stays on the page it was given.
        QPointer<QWidget> player = static_cast<ModuleVideoSurface *>(surface.data())->player();
        QVERIFY(player);
        QCOMPARE(QString::fromLatin1(player->metaObject()->className()), u"WebPlayerView"_s);

        delete surface;
        QVERIFY(!player);
    }
};

int main(int argc, char *argv[])
{
    // As the client does: the engine, loaded later, shares the window's OpenGL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestModuleVideoSurface test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_module_video_surface.moc"
