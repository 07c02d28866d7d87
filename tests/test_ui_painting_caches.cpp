// Pictures the kit renders once and reuses: a card's rounded clip, a card's
// soft shadow and the still shadows of the logo and badges. Each must look exactly as drawing
// it afresh does, and must not be drawn afresh on every paint.

#include "widgets/common.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

namespace {

const QColor backdrop(0x22, 0xAA, 0x44);
const QColor content(0xCC, 0x11, 0x33);

QImage blank(const QSize &size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

QImage renderedAt(QWidget *widget, qreal ratio)
{
    QImage image = blank(widget->size(), ratio);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The largest difference of one channel between the two pictures.
int largestDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (x.size() != y.size())
        return 256;
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            largest = std::max({largest, std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
        }
    }
    return largest;
}

// A card with no padding around a child that fills its own background, on a
// parent that fills its own: the case the clip is for.
struct ClippedCard
{
    QWidget parent;
    CardContainer *card = nullptr;

    ClippedCard(const QSize &size, qreal radius)
    {
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, backdrop);
        parent.setPalette(palette);
        auto *child = new QLabel;
        child->setAutoFillBackground(true);
        QPalette fill = child->palette();
        fill.setColor(QPalette::Window, content);
        child->setPalette(fill);
        card = new CardContainer(child, 0, &parent);
        card->setCornerRadius(radius);
        card->setGeometry(QRect(QPoint(0, 0), size));
        parent.resize(size + QSize(20, 20));
    }
};

} // namespace

class TestPaintingCaches : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardClipIsTheRoundedShape_data();
    void cardClipIsTheRoundedShape();
    void shadowedCardLooksAsItsRingsPaintedWhole_data();
    void shadowedCardLooksAsItsRingsPaintedWhole();
    void stillShadowLooksAsTheToolkitsOwn_data();
    void stillShadowLooksAsTheToolkitsOwn();
    void stillShadowIsRenderedOncePerPicture();
};

void TestPaintingCaches::cardClipIsTheRoundedShape_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("radius");
    QTest::newRow("card") << QSize(240, 120) << qreal(20);
    QTest::newRow("odd size, fractional radius") << QSize(173, 91) << qreal(14.5);
    QTest::newRow("small radius") << QSize(64, 300) << qreal(6);
    QTest::newRow("smaller than its corners") << QSize(30, 30) << qreal(20);
}

void TestPaintingCaches::cardClipIsTheRoundedShape()
{
    QFETCH(QSize, size);
    QFETCH(qreal, radius);
    ClippedCard fixture(size, radius);
    QVERIFY(fixture.card->graphicsEffect());

    // The card unclipped, then clipped by hand: the picture masked by the
    // anti-aliased shape and laid on the colour the card stands on.
    fixture.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.parent));
    const auto shown = [&] { return fixture.parent.grab(QRect(QPoint(0, 0), size)).toImage(); };
    fixture.card->graphicsEffect()->setEnabled(false);
    const QImage plain = shown();
    fixture.card->graphicsEffect()->setEnabled(true);
    QImage expected = blank(size, 1);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
        painter.fillPath(shape, Qt::black);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.drawImage(0, 0, plain);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), backdrop);
        // The faintest edge pixels lie outside the card's mask: the parent's.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setClipRegion(QRegion(QRect(QPoint(0, 0), size)) - fixture.card->mask());
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), backdrop);
    }
    for (int paint = 0; paint < 2; ++paint) {
        const QImage clipped = shown();
        QVERIFY2(largestDifference(clipped, expected) <= 1, qPrintable(QStringLiteral("paint %1").arg(paint)));
    }
    // The parent paints what lies outside the mask, which covers every touched pixel.
    const QRegion mask = fixture.card->mask();
    QVERIFY(!mask.isEmpty());
    QVERIFY(mask.contains(QPoint(size.width() / 2, 0)));
    QVERIFY(!mask.contains(QPoint(0, 0)));
    QVERIFY(!mask.contains(QPoint(size.width() - 1, size.height() - 1)));
    fixture.card->resize(size + QSize(10, 4));
    QCOMPARE(fixture.card->mask().boundingRect(), QRect(QPoint(0, 0), size + QSize(10, 4)));
    QVERIFY(!fixture.card->mask().contains(QPoint(size.width() + 9, size.height() + 3)));
}

void TestPaintingCaches::shadowedCardLooksAsItsRingsPaintedWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<int>("shadow");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("gradient");
    const QColor slate(0x0F, 0x17, 0x2A);
    QTest::newRow("sign-in card") << QSize(468, 700) << qreal(28.5) << 14 << slate << qreal(1) << false;
    QTest::newRow("sign-in card at 2") << QSize(468, 700) << qreal(28.5) << 14 << slate << qreal(2) << false;
    QTest::newRow("translucent colour, odd size") << QSize(301, 187) << qreal(20) << 8 << QColor(15, 23, 42, 18)
                                                  << qreal(1) << false;
    QTest::newRow("just larger than its corners") << QSize(104, 104) << qreal(28.5) << 14 << slate << qreal(1)
                                                  << false;
    QTest::newRow("smaller than its corners") << QSize(90, 120) << qreal(28.5) << 14 << slate << qreal(1) << false;
    QTest::newRow("on a gradient") << QSize(300, 400) << qreal(28.5) << 14 << slate << qreal(1) << true;
}

void TestPaintingCaches::shadowedCardLooksAsItsRingsPaintedWhole()
{
    QFETCH(QSize, size);
    QFETCH(qreal, radius);
    QFETCH(int, shadow);
    QFETCH(QColor, color);
    QFETCH(qreal, ratio);
    QFETCH(bool, gradient);
    QLinearGradient fade(0, 0, 0, 400);
    fade.setColorAt(0, backdrop);
    fade.setColorAt(1, content);
    const QBrush ground = gradient ? QBrush(fade) : QBrush(backdrop);
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setBrush(QPalette::Window, ground);
    parent.setPalette(palette);
    parent.resize(size + QSize(20, 20));
    auto *card = new CardContainer(new QWidget, 25, &parent);
    card->setCornerRadius(radius);
    card->setShadow(shadow, color);
    card->setGeometry(QRect(QPoint(10, 10), size));

    // The rings from the outermost in, then the bordered body, all painted whole.
    QImage expected = blank(parent.size(), ratio);
    {
        QPainter painter(&expected);
        painter.fillRect(QRect(QPoint(0, 0), parent.size()), ground);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(QRect(QPoint(10, 10), size));
        const QRectF body = QRectF(QPointF(10, 10), QSizeF(size)).adjusted(shadow, shadow, -shadow, -shadow);
        painter.setPen(Qt::NoPen);
        for (int i = shadow; i >= 1; --i) {
            QColor ring = color;
            ring.setAlphaF(float(color.alphaF() * 0.006 * (shadow - i + 1) / 1.5));
            painter.setBrush(ring);
            painter.drawRoundedRect(body.adjusted(-i, -i + 6, i, i + 6), radius - 0.5 + i, radius - 0.5 + i);
        }
        painter.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    }
    for (int paint = 0; paint < 2; ++paint)
        QCOMPARE(largestDifference(renderedAt(&parent, ratio), expected), 0);
}

void TestPaintingCaches::stillShadowLooksAsTheToolkitsOwn_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("at 1") << qreal(1);
    QTest::newRow("at 2") << qreal(2);
}

void TestPaintingCaches::stillShadowLooksAsTheToolkitsOwn()
{
    QFETCH(qreal, ratio);
    QWidget parent;
    parent.resize(200, 100);
    auto *cached = new KorvelBrandLogo(40, &parent);
    cached->move(20, 20);
    auto *fresh = new KorvelBrandLogo(40, &parent);
    fresh->move(120, 20);
    auto *toolkit = new QGraphicsDropShadowEffect;
    toolkit->setColor(QColor(0x17, 0x54, 0xF7, 0x33));
    toolkit->setOffset(0, 3);
    toolkit->setBlurRadius(8);
    fresh->setGraphicsEffect(toolkit);

    const QImage whole = renderedAt(&parent, ratio);
    const QRect left = QRect(QPoint(4, 4) * ratio, QSize(72, 76) * ratio);
    const QRect right = left.translated(QPoint(100, 0) * ratio);
    QVERIFY(largestDifference(whole.copy(left), whole.copy(right)) <= 2);
    // Something was drawn around the tile: the shadow below it.
    QVERIFY(qAlpha(whole.pixel(QPoint(40, 63) * ratio)) > 0);
}

void TestPaintingCaches::stillShadowIsRenderedOncePerPicture()
{
    QWidget parent;
    parent.resize(120, 100);
    auto *logo = new KorvelBrandLogo(40, &parent);
    logo->move(20, 20);
    auto *effect = qobject_cast<CachedShadowEffect *>(logo->graphicsEffect());
    QVERIFY(effect);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QTRY_COMPARE(effect->renders(), 1);
    // The window around it repaints, as hover and animations make it do.
    for (int i = 0; i < 3; ++i)
        parent.repaint();
    QCOMPARE(effect->renders(), 1);
    // A change of the tile's own picture renders it again, once.
    effect->invalidate();
    QTRY_COMPARE(effect->renders(), 2);
    parent.repaint();
    QCOMPARE(effect->renders(), 2);
}

QTEST_MAIN(TestPaintingCaches)
#include "test_ui_painting_caches.moc"
