// The web engine's video surface under the offscreen platform: it shows a
// generated page under the https base address, the frame reads back the
// unescaped address, and the page can neither be navigated away nor open a
// window. The only test that starts the web engine.

#include "utils/video_links.h"
#include "video/web_video_surface.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

// Runs the script in the surface's page and returns its result.
QVariant evaluate(WebVideoSurface &surface, const QString &script)
{
    QVariant result;
    bool done = false;
    surface.view()->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10'000))
        qWarning("script did not finish: %s", qPrintable(script));
    return result;
}

} // namespace

class TestWebVideoSurface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void loadsGeneratedPage();
    void staysOnItsPage();
    void factory();
};

void TestWebVideoSurface::initTestCase()
{
    WebVideoSurface::install();
}

void TestWebVideoSurface::loadsGeneratedPage()
{
    WebVideoSurface surface;
    surface.resize(640, 360);
    surface.show();
    QSignalSpy shown(&surface, &VideoSurface::pageShown);
    // Nothing answers on this port: the frame's address is what counts.
    const QString address = u"https://127.0.0.1:9/embed?a=1&b=\"two\"&c=<3>"_s;
    const std::optional<QString> page = VideoLinks::embedPage(address, VideoLinks::PageStyle::courseDetail);
    QVERIFY(page);
    surface.showPage(*page);
    QCOMPARE(surface.page(), *page);
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 30'000);
    QCOMPARE(shown.first().first().toBool(), true);

    QCOMPARE(surface.view()->url(), VideoLinks::pageBaseUrl());
    QCOMPARE(evaluate(surface, u"document.querySelectorAll('iframe').length"_s).toInt(), 1);
    QCOMPARE(evaluate(surface, u"document.querySelector('iframe').getAttribute('src')"_s).toString(), address);
    QCOMPARE(evaluate(surface, u"document.querySelector('.w') !== null"_s).toBool(), true);

    const QWebEngineSettings *settings = surface.view()->page()->settings();
    QVERIFY(!settings->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
    QVERIFY(!settings->testAttribute(QWebEngineSettings::JavascriptCanOpenWindows));
    QVERIFY(!settings->testAttribute(QWebEngineSettings::PlaybackRequiresUserGesture));
    QVERIFY(surface.view()->page()->profile()->isOffTheRecord());
}

void TestWebVideoSurface::staysOnItsPage()
{
    WebVideoSurface surface;
    surface.resize(320, 180);
    surface.show();
    QSignalSpy shown(&surface, &VideoSurface::pageShown);
    surface.showPage(*VideoLinks::embedPage(u"https://127.0.0.1:9/clip.webm"_s, VideoLinks::PageStyle::lessonPlayer));
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 30'000);
    QCOMPARE(evaluate(surface, u"document.querySelector('video').getAttribute('src')"_s).toString(), u"https://127.0.0.1:9/clip.webm"_s);

    QCOMPARE(evaluate(surface, u"window.open('https://127.0.0.1:9/popup') === null"_s).toBool(), true);

    // Where the page's loads ended: a refused navigation ends as a stopped load.
    QList<QUrl> ended;
    QObject watching;
    QObject::connect(surface.view()->page(), &QWebEnginePage::loadingChanged, &watching,
                     [&ended](const QWebEngineLoadingInfo &info) {
                         if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
                             ended << info.url();
                     });
    for (const QString &away : {u"file:///etc/hostname"_s, u"https://127.0.0.1:9/elsewhere"_s}) {
        evaluate(surface, u"window.location.href = '%1'; 1"_s.arg(away));
        QTRY_VERIFY_WITH_TIMEOUT(ended.contains(QUrl(away)), 30'000);
        QCOMPARE(surface.view()->url(), VideoLinks::pageBaseUrl());
    }
    QCOMPARE(evaluate(surface, u"document.querySelectorAll('video').length"_s).toInt(), 1);
}

void TestWebVideoSurface::factory()
{
    QWidget parent;
    QPointer<VideoSurface> made = VideoSurface::create(&parent);
    QVERIFY(qobject_cast<WebVideoSurface *>(made.data()));
    QCOMPARE(made->parentWidget(), &parent);
}

QTEST_MAIN(TestWebVideoSurface)
#include "test_web_video_surface.moc"
