/*
 * Drives the shared PictureCache against a fake HTTP service and counts the requests that reach
 * it. Showing stands for one place on screen, either a NetworkImage widget or a direct call as a
 * painted list makes it, so the same checks run for both. The cache is one object that outlives
 * the cases, so init() gives it a fresh folder, a small size limit and empty memory, and cleanup()
 * detaches it from that folder. A case registers its reply first, then asks for the picture, and
 * releases a held reply once its askers are in place or already gone.
 */
#include "fake_service.h"
#include "test_support.h"
#include "widgets/network_image.h"
#include "widgets/picture_cache.h"

#include <QBuffer>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString path = QStringLiteral("/pictures/shared.png");
// Small, so that an oversized reply takes no time to send.
constexpr qint64 largestForTest = 64 * 1024;

// Encodes a 40 by 20 picture of one colour in memory, so that a pixel read back from the screen
// tells which reply it came from.
QByteArray png(QColor colour)
{
    QImage image(QSize(40, 20), QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The extra headers go after the content type, so a case adds only what it is about, such as
// Cache-Control or ETag.
StubReply picture(QColor colour, HeaderList headers = {})
{
    StubReply reply;
    reply.body = png(colour);
    reply.headers = {{"Content-Type", "image/png"}};
    reply.headers += headers;
    return reply;
}

// Who asks for a picture: a view of its own, or a row of a painted list.
enum class Asker { view, list };

// One place on screen that shows the picture as its asker does.
class Showing
{
public:
    Showing(Asker asker, const QString &url, const QSize &box, QWidget *window)
        : url_(url)
        , box_(box)
    {
        // A list row has no widget: asking the cache is what starts its load. The result is
        // dropped here because shown() asks again, and both pointers stay null, which is how the
        // other methods tell a row from a view.
        if (asker == Asker::list) {
            PictureCache::instance().picture(url_, box_);
            return;
        }
        placeholder_ = new QLabel(QStringLiteral("no picture"));
        view_ = new NetworkImage(url_, placeholder_, window);
        view_->setGeometry(QRect(QPoint(0, 0), box_));
        view_->show();
    }

    bool shown() const
    {
        // For a row the check is itself another request to the cache, just as a repaint of the
        // list would make it. Polling it must therefore not cause a second fetch.
        return view_ ? view_->hasImage() : !PictureCache::instance().picture(url_, box_).isNull();
    }
    bool showsPlaceholder() const
    {
        // The label has to be visible on screen, not merely exist, so the window must have been
        // shown before this can hold.
        if (view_)
            return view_->failed() && !view_->hasImage() && placeholder_->isVisible();
        return PictureCache::instance().failed(url_, box_) && PictureCache::instance().picture(url_, box_).isNull();
    }
    QColor middle() const
    {
        // A view is grabbed as it is painted, so this reads what the user would see and not the
        // stored picture. For 40 by 20 the pixel read is (20, 10), well away from any edge.
        const QImage image = view_ ? view_->grab().toImage() : PictureCache::instance().picture(url_, box_);
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

private:
    QString url_;
    QSize box_;
    // Guarded pointers, since the window owns the view and may destroy it while this object still
    // exists.
    QPointer<NetworkImage> view_;
    QPointer<QLabel> placeholder_;
};

} // namespace

class TestPictureCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void fetchesAPictureOnce_data();
    void fetchesAPictureOnce();
    void nextRunReadsTheDisk_data();
    void nextRunReadsTheDisk();
    void showsPlaceholderForABadReply_data();
    void showsPlaceholderForABadReply();
    void askerGoneBeforeTheReply_data();
    void askerGoneBeforeTheReply();

private:
    FakeService *service_ = nullptr;
    std::unique_ptr<QTemporaryDir> disk_;
    QString url() const { return service_->baseUrl() + path; }
};

void TestPictureCache::initTestCase()
{
    service_ = new FakeService(this);
    TestSupport::useFakeService(*service_);
}

void TestPictureCache::init()
{
    // Every case on a disk cache of its own, never the user's.
    disk_ = std::make_unique<QTemporaryDir>();
    QVERIFY(disk_->isValid());
    // The folder must exist before the cache is pointed at it. clear() then drops what an earlier
    // case left in memory, as all cases use the same address and would otherwise be answered
    // without a request.
    PictureCache::instance().setDiskCacheDirectory(disk_->path());
    PictureCache::instance().setLargestPictureForTesting(largestForTest);
    PictureCache::instance().clear();
    service_->clearRequests();
}

void TestPictureCache::cleanup()
{
    // The cache lets go of the folder before disk_.reset() deletes it, and the zero takes the
    // place of the small limit set in init().
    PictureCache::instance().setDiskCacheDirectory(QString());
    PictureCache::instance().setLargestPictureForTesting(0);
    disk_.reset();
}

// The two askers mix views and rows; "together" decides whether the second asks while the first
// fetch is still under way or after it has been shown.
void TestPictureCache::fetchesAPictureOnce_data()
{
    QTest::addColumn<Asker>("first");
    QTest::addColumn<Asker>("second");
    QTest::addColumn<bool>("together");
    QTest::newRow("two views at once") << Asker::view << Asker::view << true;
    QTest::newRow("two views, one after the other") << Asker::view << Asker::view << false;
    QTest::newRow("two list rows at once") << Asker::list << Asker::list << true;
    QTest::newRow("two list rows, one after the other") << Asker::list << Asker::list << false;
    QTest::newRow("a list row and a view at once") << Asker::list << Asker::view << true;
    QTest::newRow("a view, then a list row") << Asker::view << Asker::list << false;
}

void TestPictureCache::fetchesAPictureOnce()
{
    QFETCH(Asker, first);
    QFETCH(Asker, second);
    QFETCH(bool, together);
    StubReply reply = picture(Qt::red);
    // Holding the reply keeps the fetch unfinished until both askers have asked. Without it the
    // first could be served before the second exists.
    reply.held = together;
    service_->on("GET", path, reply);
    QWidget window;
    window.resize(200, 200);
    window.show();

    // Of other sizes: each asks for a decode of its own from the same bytes.
    Showing one(first, url(), QSize(40, 20), &window);
    if (!together)
        QTRY_VERIFY(one.shown());
    Showing other(second, url(), QSize(60, 30), &window);
    if (together) {
        // Two askers but one request waiting at the service: the second has joined the fetch of
        // the first. Release returns how many replies it let go, again one.
        QTRY_COMPARE(service_->heldCount("GET", path), 1);
        QCOMPARE(service_->release("GET", path), 1);
    }
    QTRY_VERIFY(one.shown());
    QTRY_VERIFY(other.shown());
    QCOMPARE(service_->requests().size(), 1);
}

// A fresh picture needs no request, a stale one with an ETag needs a request but no new body, and
// one marked no-store has to be fetched again in full.
void TestPictureCache::nextRunReadsTheDisk_data()
{
    QTest::addColumn<QByteArray>("cacheControl");
    QTest::addColumn<QByteArray>("etag");
    QTest::addColumn<bool>("asksAgain");
    QTest::addColumn<bool>("fromDisk");
    QTest::newRow("fresh for an hour") << QByteArray("max-age=3600") << QByteArray() << false << true;
    QTest::newRow("to be revalidated") << QByteArray("max-age=0, must-revalidate") << QByteArray("\"v1\"") << true
                                       << true;
    QTest::newRow("not to be kept") << QByteArray("no-store") << QByteArray() << true << false;
}

void TestPictureCache::nextRunReadsTheDisk()
{
    QFETCH(QByteArray, cacheControl);
    QFETCH(QByteArray, etag);
    QFETCH(bool, asksAgain);
    QFETCH(bool, fromDisk);
    HeaderList headers{{"Cache-Control", cacheControl}};
    if (!etag.isEmpty())
        headers.append({"ETag", etag});
    service_->on("GET", path, picture(Qt::red, headers));
    QWidget window;
    window.resize(200, 200);
    window.show();
    {
        Showing first(Asker::view, url(), QSize(40, 20), &window);
        QTRY_VERIFY(first.shown());
        // Red is confirmed in the first run, so that red in the second can only mean the bytes
        // kept from it.
        QCOMPARE(first.middle(), QColor(Qt::red));
    }

    // The next run: nothing in memory, a disk cache opened again on the same folder.
    PictureCache::instance().clear();
    // clear() empties memory but leaves the files, as the row that expects no request at all
    // depends on them.
    PictureCache::instance().setDiskCacheDirectory(disk_->path());
    service_->clearRequests();
    if (etag.isEmpty()) {
        // The service now answers in blue, so the colour shown tells a new download from the disk
        // copy.
        service_->on("GET", path, picture(Qt::blue, headers));
    } else {
        // A 304 carries no picture, so whatever is shown after it must come from the disk.
        StubReply unchanged;
        unchanged.status = 304;
        unchanged.headers = headers;
        service_->on("GET", path, unchanged);
    }
    Showing again(Asker::view, url(), QSize(40, 20), &window);
    QTRY_VERIFY(again.shown());
    // Traced by row: max-age=3600 gives red with 0 requests, revalidation gives red with 1, and
    // no-store gives blue with 1.
    QCOMPARE(again.middle(), fromDisk ? QColor(Qt::red) : QColor(Qt::blue));
    QCOMPARE(service_->requests().size(), asksAgain ? 1 : 0);
    // For the no-store row the expected tag is empty: nothing was kept, so there is nothing to ask
    // the service to compare.
    if (asksAgain)
        QCOMPARE(service_->last().header("If-None-Match"), etag);
}

void TestPictureCache::showsPlaceholderForABadReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("missing") << 404 << QByteArray("{}");
    // The body is a good picture, so only the status can be the ground for refusing it.
    QTest::newRow("server error") << 500 << png(Qt::red);
    QTest::newRow("not a picture") << 200 << QByteArray(R"({"id":1})");
    QTest::newRow("empty") << 200 << QByteArray();
    // A picture a decoder would read, past the largest allowed with what trails it.
    QTest::newRow("too large") << 200 << png(Qt::red) + QByteArray(largestForTest, '\0');
}

void TestPictureCache::showsPlaceholderForABadReply()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    StubReply reply;
    reply.status = status;
    reply.body = body;
    reply.headers = {{"Content-Type", "image/png"}};
    service_->on("GET", path, reply);
    QWidget window;
    window.resize(200, 200);
    window.show();

    // A view and a row ask for the same address and size, so they share one failed fetch and both
    // have to learn of it.
    Showing view(Asker::view, url(), QSize(40, 20), &window);
    Showing row(Asker::list, url(), QSize(40, 20), &window);
    QTRY_VERIFY(view.showsPlaceholder());
    QTRY_VERIFY(row.showsPlaceholder());
    // The row's check calls picture() again after the failure is known. One request in all means
    // that a failed picture is not fetched anew by asking for it again.
    QCOMPARE(service_->requests().size(), 1);
}

void TestPictureCache::askerGoneBeforeTheReply_data()
{
    QTest::addColumn<QString>("gone");
    QTest::newRow("the view") << QStringLiteral("view");
    QTest::newRow("the window holding the view") << QStringLiteral("window");
    QTest::newRow("the painted list") << QStringLiteral("list");
}

void TestPictureCache::askerGoneBeforeTheReply()
{
    QFETCH(QString, gone);
    StubReply reply = picture(Qt::red);
    reply.held = true;
    service_->on("GET", path, reply);

    auto window = std::make_unique<QWidget>();
    window->resize(200, 200);
    window->show();
    if (gone == QLatin1String("list")) {
        auto *viewport = new QWidget(window.get());
        // The viewport is the context of the connection, so Qt drops the connection when the
        // window destroys it, and a later ready signal finds no receiver.
        connect(&PictureCache::instance(), &PictureCache::ready, viewport, qOverload<>(&QWidget::update));
        QVERIFY(PictureCache::instance().picture(url(), QSize(40, 20)).isNull());
        window.reset();
    } else {
        auto *view = new NetworkImage(url(), new QLabel, window.get());
        if (gone == QLatin1String("view"))
            delete view;
        else
            window.reset();
    }
    // The asker is already destroyed here, yet its request must still arrive: the fetch belongs to
    // the cache and not to the widget that asked.
    QTRY_COMPARE(service_->heldCount("GET", path), 1);
    QCOMPARE(service_->release("GET", path), 1);

    // A later asker finds the one reply handled and the picture kept.
    QTRY_VERIFY(!PictureCache::instance().picture(url(), QSize(60, 30)).isNull());
    // The late asker wants 60 by 30, not 40 by 20, and is still served without a second request,
    // so the bytes were kept for any size.
    QCOMPARE(service_->requests().size(), 1);
}

QTEST_MAIN(TestPictureCache)
#include "test_ui_picture_cache.moc"
