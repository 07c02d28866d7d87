/*
 * Tests a picture widget that loads its image over HTTP, against a fake service running in the
 * test. A test registers a reply under a path, makes a view with that address and lets the event
 * loop run until the view has loaded or failed; it then looks at pixels, decoded sizes and the
 * number of requests that arrived. The service is shared by all tests and the picture cache is one
 * for the process, so the cache and the request log are cleared before each test: the request
 * counts depend on it.
 */
#include "fake_service.h"
#include "test_support.h"
#include "widgets/network_image.h"
#include "widgets/picture_cache.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// One flat colour makes a single pixel enough to tell whether the picture was drawn there. The
// default size is 2:1, which coversItsArea() counts on.
QByteArray png(QColor colour, QSize size = QSize(40, 20))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

StubReply picture(QColor colour, int delayMs = 0, QSize size = QSize(40, 20))
{
    StubReply reply;
    reply.body = png(colour, size);
    reply.headers = {{"Content-Type", "image/png"}};
    reply.delayMs = delayMs;
    return reply;
}

} // namespace

class TestNetworkImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void showsPictureWithoutTheToken();
    void showsPlaceholderWhenItCannotLoad_data();
    void showsPlaceholderWhenItCannotLoad();
    void coversItsArea();
    void cachedPictureShowsAtOnce();
    void decodesAtTheSizeShown_data();
    void decodesAtTheSizeShown();
    void viewGoneBeforeTheReplyIsSkipped();

private:
    FakeService *service_ = nullptr;
    QString url(const QString &path) const { return service_->baseUrl() + path; }
};

void TestNetworkImage::initTestCase()
{
    service_ = new FakeService(this);
    TestSupport::useFakeService(*service_);
    // A token is set for the client first, or its absence from a picture request would prove
    // nothing.
    TestSupport::await(ApiClient::instance().setToken(QStringLiteral("secret-token")));
}

void TestNetworkImage::init()
{
    PictureCache::instance().clear();
    service_->clearRequests();
}

void TestNetworkImage::showsPictureWithoutTheToken()
{
    service_->on("GET", QStringLiteral("/pictures/a.png"), picture(Qt::red));
    NetworkImage view(url(QStringLiteral("/pictures/a.png")), new QLabel(QStringLiteral("placeholder")));
    // Attached after the view is made, which is soon enough: the cache is empty, so the reply can
    // arrive only once the event loop runs.
    QSignalSpy loaded(&view, &NetworkImage::loaded);
    QTRY_COMPARE(loaded.size(), 1);
    QVERIFY(view.hasImage());
    QVERIFY(!view.failed());
    QVERIFY(view.placeholder()->isHidden());
    QCOMPARE(service_->requests().size(), 1);
    QVERIFY(!service_->last().hasHeader("Authorization"));
    QVERIFY(!service_->last().header("Authorization").contains("secret"));
}

void TestNetworkImage::showsPlaceholderWhenItCannotLoad_data()
{
    // An @ stands for the service's address, which is known only when it runs. The second column
    // tells whether a request may arrive at all: an empty address and a file address have to fail
    // without one.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("asks");
    QTest::newRow("missing") << QStringLiteral("@/pictures/none.png") << true;
    QTest::newRow("not a picture") << QStringLiteral("@/pictures/text") << true;
    QTest::newRow("empty address") << QString() << false;
    QTest::newRow("not a web address") << QStringLiteral("file:///etc/hostname") << false;
}

void TestNetworkImage::showsPlaceholderWhenItCannotLoad()
{
    QFETCH(QString, address);
    QFETCH(bool, asks);
    service_->on("GET", QStringLiteral("/pictures/text"), StubReply::json(200, "{}"));
    if (address.startsWith(QLatin1Char('@')))
        address = url(address.mid(1));

    QWidget window;
    auto *placeholder = new QLabel(QStringLiteral("no picture"));
    auto *view = new NetworkImage(address, placeholder, &window);
    view->resize(120, 60);
    window.show();
    QTRY_VERIFY(view->failed());
    QVERIFY(!view->hasImage());
    QTRY_VERIFY(placeholder->isVisible());
    QCOMPARE(placeholder->geometry(), view->rect());
    QCOMPARE(placeholder->parentWidget(), view);
    QCOMPARE(service_->requests().size(), asks ? 1 : 0);
}

void TestNetworkImage::coversItsArea()
{
    service_->on("GET", QStringLiteral("/pictures/wide.png"), picture(Qt::blue));
    NetworkImage view(url(QStringLiteral("/pictures/wide.png")));
    // 40 x 20 covering 60 x 60 is scaled by 3 to 120 x 60, with 30 cut off on either side.
    // Contained, it is 60 x 30, which leaves 15 rows free above and below, so (30, 2) stays clear.
    // With a radius of 18, (1, 1) lies outside the curve.
    view.resize(60, 60);
    QSignalSpy loaded(&view, &NetworkImage::loaded);
    QTRY_COMPARE(loaded.size(), 1);
    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Draws without the window background, so that what the view does not paint stays transparent
    // and can be told by its alpha.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // A 2:1 picture in a square box: cropped to fill, so the corners are drawn.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(59, 59), QColor(Qt::blue));

    view.setFit(NetworkImage::Fit::contain);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(image.pixelColor(30, 2).alpha(), 0);
    QCOMPARE(image.pixelColor(30, 30), QColor(Qt::blue));

    view.setFit(NetworkImage::Fit::cover);
    view.setCornerRadius(18);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
    QCOMPARE(image.pixelColor(30, 30), QColor(Qt::blue));
}

void TestNetworkImage::cachedPictureShowsAtOnce()
{
    service_->on("GET", QStringLiteral("/pictures/c.png"), picture(Qt::green));
    {
        NetworkImage first(url(QStringLiteral("/pictures/c.png")));
        QTRY_VERIFY(first.hasImage());
    }
    // The first view is gone by now, so the picture must come from the cache. It is checked right
    // after the constructor, with no turn of the event loop between.
    NetworkImage second(url(QStringLiteral("/pictures/c.png")));
    QVERIFY(second.hasImage());
    QCOMPARE(service_->requests().size(), 1);
}

void TestNetworkImage::decodesAtTheSizeShown_data()
{
    QTest::addColumn<QSize>("box");
    QTest::addColumn<NetworkImage::Fit>("fit");
    QTest::addColumn<QSize>("decoded");
    QTest::addColumn<QSize>("halved"); // at half the box
    // The picture is 400 x 200.
    QTest::newRow("cover, square box") << QSize(60, 60) << NetworkImage::Fit::cover << QSize(120, 60) << QSize(60, 30);
    QTest::newRow("contain, square box") << QSize(60, 60) << NetworkImage::Fit::contain << QSize(60, 30)
                                         << QSize(30, 15);
    // 75 / 400 is the smaller scale, giving 37.5 rows, rounded to 38. Half the box is 38 x 21, as
    // QSize rounds too, and gives 38 x 19.
    QTest::newRow("contain, odd box") << QSize(75, 41) << NetworkImage::Fit::contain << QSize(75, 38) << QSize(38, 19);
    // Covering 900 x 300 would need a scale of 2.25 and half the box still 1.125; the picture is
    // not enlarged in decoding, so both give its own 400 x 200.
    QTest::newRow("larger than the picture") << QSize(900, 300) << NetworkImage::Fit::cover << QSize(400, 200)
                                             << QSize(400, 200);
}

void TestNetworkImage::decodesAtTheSizeShown()
{
    QFETCH(QSize, box);
    QFETCH(NetworkImage::Fit, fit);
    QFETCH(QSize, decoded);
    QFETCH(QSize, halved);
    service_->on("GET", QStringLiteral("/pictures/large.png"), picture(Qt::blue, 0, QSize(400, 200)));
    QWidget window;
    window.resize(1000, 700);
    auto *view = new NetworkImage(url(QStringLiteral("/pictures/large.png")), nullptr, &window);
    view->setFit(fit);
    view->setGeometry(QRect(QPoint(0, 0), box));
    window.show();
    QSignalSpy loaded(view, &NetworkImage::loaded);
    QTRY_COMPARE(loaded.size(), 1);
    QTRY_COMPARE(view->decodedSize(), decoded);

    // Another view of that size draws the same decode at once, without a request.
    auto *same = new NetworkImage(url(QStringLiteral("/pictures/large.png")), nullptr, &window);
    same->setFit(fit);
    same->setGeometry(QRect(QPoint(0, 0), box));
    same->show();
    QCOMPARE(same->decodedSize(), decoded);

    // A resized view is decoded again for its new size from the fetched bytes.
    view->resize(box / 2);
    QTRY_COMPARE(view->decodedSize(), halved);
    QCOMPARE(service_->requests().size(), 1);
}

void TestNetworkImage::viewGoneBeforeTheReplyIsSkipped()
{
    // The delay of 300 ms keeps the request open while one of its two views is deleted; the reply
    // must then pass over that view and still reach the other.
    service_->on("GET", QStringLiteral("/pictures/slow.png"), picture(Qt::yellow, 300));
    auto *gone = new NetworkImage(url(QStringLiteral("/pictures/slow.png")), new QLabel);
    NetworkImage stays(url(QStringLiteral("/pictures/slow.png")));
    delete gone;
    QSignalSpy loaded(&stays, &NetworkImage::loaded);
    QTRY_COMPARE(loaded.size(), 1);
    // Both views waited on one request.
    QCOMPARE(service_->requests().size(), 1);
}

QTEST_MAIN(TestNetworkImage)
#include "test_ui_network_image.moc"
