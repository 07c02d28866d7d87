// The client as a desktop program: named after its entry and icon, and
// finding its helpers both in the build tree and once installed.

#include "config.h"
#include "korvel_lms_app.h"
#include "state/auth_controller.h"
#include "utils/helper_paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The lookup is tested on empty files in a temporary folder: only where a file stands matters, and
// no helper is ever run.
class TestUiDesktopIdentity : public QObject
{
    Q_OBJECT

    static void touch(const QString &path)
    {
        // A QVERIFY that fails in here leaves only touch(). The test is marked as failed, but the
        // calling slot goes on.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private Q_SLOTS:
    void namesTheEntryAndTheIcon()
    {
        // Must run before the names and the icon are read, as these are application-wide values.
        KorvelLmsApp::setUpApplication();
        QCOMPARE(QGuiApplication::desktopFileName(), u"com.korvelbrinova.Lms"_s);
        QCOMPARE(Config::applicationId(), QGuiApplication::desktopFileName());
        QCOMPARE(QApplication::applicationDisplayName(), u"Korvel Brinova Global"_s);
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        // Drawn from the vector picture at any size, in the brand's blue.
        const QImage drawn = icon.pixmap(64, 64).toImage();
        // QIcon may return a smaller pixmap than asked for, so the size is checked before single
        // pixels are.
        QCOMPARE(drawn.size(), QSize(64, 64));
        QCOMPARE(drawn.pixelColor(32, 6), QColor(0x17, 0x54, 0xF7));
        QCOMPARE(drawn.pixelColor(0, 0).alpha(), 0);
        KorvelLmsApp window;
        QVERIFY(!window.windowIcon().isNull());
        // The start looks for a stored session; the window goes only after.
        QTRY_VERIFY_WITH_TIMEOUT(authController().status() != AuthStatus::unknown, 20000);
    }

    void findsTheHelpers_data()
    {
        // The installed folder is relative to bin, whereas present and expected are relative to
        // the prefix: from bin, ../libexec/korvel-lms leads to libexec/korvel-lms.
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("expected");
        const QString libexec = u"../libexec/korvel-lms"_s;
        QTest::newRow("beside the client, as built")
            << libexec << QStringList{u"bin/korvel-video-host"_s} << u"bin/korvel-video-host"_s;
        QTest::newRow("installed") << libexec << QStringList{u"libexec/korvel-lms/korvel-video-host"_s}
                                   << u"libexec/korvel-lms/korvel-video-host"_s;
        QTest::newRow("beside wins over installed")
            << libexec << QStringList{u"bin/korvel-video-host"_s, u"libexec/korvel-lms/korvel-video-host"_s}
            << u"bin/korvel-video-host"_s;
        QTest::newRow("neither: the place beside") << libexec << QStringList{} << u"bin/korvel-video-host"_s;
        // A distribution's layout with its libexec folder named lib.
        QTest::newRow("installed under lib") << u"../lib/korvel-lms"_s << QStringList{u"lib/korvel-lms/korvel-video-host"_s}
                                             << u"lib/korvel-lms/korvel-video-host"_s;
        // The file exists, but under a folder that was not named, so the answer falls back to the
        // place beside the client.
        QTest::newRow("under lib, not looked for in libexec")
            << u"../lib/korvel-lms"_s << QStringList{u"libexec/korvel-lms/korvel-video-host"_s} << u"bin/korvel-video-host"_s;
    }

    void findsTheHelpers()
    {
        QFETCH(QString, installed);
        QFETCH(QStringList, present);
        QFETCH(QString, expected);
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        // Made even for rows that put nothing in it, since a path through bin/.. resolves on disk
        // only if bin exists.
        QVERIFY(QDir(prefix.path()).mkpath(u"bin"_s));
        for (const QString &file : present)
            touch(prefix.filePath(file));
        // Paths are compared as text, so the result must come back without the ".." of the
        // installed folder.
        QCOMPARE(HelperPaths::locate(prefix.filePath(u"bin"_s), u"korvel-video-host"_s, installed), prefix.filePath(expected));
        // An absolute folder is taken as it is.
        if (expected != u"bin/korvel-video-host"_s) {
            // The folder that holds the expected file, passed whole, must give the same answer as
            // the relative form. Rows that expect the file in bin skip this step.
            const QString absolute = QFileInfo(prefix.filePath(expected)).path();
            QCOMPARE(HelperPaths::locate(prefix.filePath(u"bin"_s), u"korvel-video-host"_s, absolute), prefix.filePath(expected));
        }
    }
};

QTEST_MAIN(TestUiDesktopIdentity)
#include "test_ui_desktop_identity.moc"
