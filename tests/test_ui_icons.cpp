/*
 * Draws bundled SVG icons through Icons and checks the resulting pixels, sizes and cache keys. The
 * pixel tests either measure a render with inspect(), which sorts pixels by alpha and compares
 * them with the tint, or compare it with a picture drawn straight from the SVG or for the same
 * ratio. Others hold that equal requests share one render while any difference gets its own. The
 * last two compare the icon list in the source tree with what was bundled, and ask for a name that
 * isn't there.
 */
#include "theme/icons.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What inspect() found in one image. Fully transparent pixels are left out of both counts.
struct Coverage
{
    // Pixels at the full strength asked for, which for a faded icon is well below 255.
    int opaque = 0;
    // Pixels weaker than that, such as the smoothed edges.
    int partial = 0;
    // Once set it stays set, so one bad pixel is enough to fail the image.
    bool offColour = false;
};

// Counts the drawn pixels and checks that every one has the tint's colour.
Coverage inspect(const QImage &source, const QColor &tint, qreal alpha = 1.0)
{
    // Unpremultiplied, so a half-transparent edge pixel gives its real colour and can be compared
    // with the tint.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    Coverage coverage;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 0)
                continue;
            // One level of slack on either side allows for rounding. With alpha 1.0, pixels of 254
            // and 255 count as opaque.
            if (c.alpha() >= qRound(255 * alpha) - 1)
                ++coverage.opaque;
            else
                ++coverage.partial;
            // A pixel stronger than the requested strength means the fade was not applied. At
            // alpha 1.0 this can't happen.
            if (c.alpha() > qRound(255 * alpha) + 1)
                coverage.offColour = true;
            // Faint pixels are skipped because premultiplied storage leaves them few colour
            // levels: at alpha 16 neighbouring levels lie about 16 apart, far beyond the tolerance
            // of 3.
            if (c.alpha() > 64
                && (std::abs(c.red() - tint.red()) > 3 || std::abs(c.green() - tint.green()) > 3
                    || std::abs(c.blue() - tint.blue()) > 3))
                coverage.offColour = true;
        }
    return coverage;
}

} // namespace

class TestIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tintsAtDevicePixelRatio_data();
    void tintsAtDevicePixelRatio();
    void disabledIsFaded();
    void rendersAreSharedPerNameColourSizeAndRatio_data();
    void rendersAreSharedPerNameColourSizeAndRatio();
    void paintsSharpOnHighResolutionDevices();
    void everyListedIconIsBundled();
    void unknownNameGivesNullIcon();
};

void TestIcons::tintsAtDevicePixelRatio_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("tint");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("blue at 1") << QStringLiteral("settings_outlined") << QColor(0x17, 0x54, 0xF7) << 1.0;
    QTest::newRow("blue at 2") << QStringLiteral("settings_outlined") << QColor(0x17, 0x54, 0xF7) << 2.0;
    QTest::newRow("grey at 2") << QStringLiteral("grid_view_rounded") << QColor(0x94, 0xA3, 0xB8) << 2.0;
    // A fractional ratio: 20 * 1.5 gives a pixmap of 30 by 30 pixels that still measures 20 by 20
    // in layout.
    QTest::newRow("white at 1.5") << QStringLiteral("north_east_rounded") << QColor(Qt::white) << 1.5;
}

void TestIcons::tintsAtDevicePixelRatio()
{
    QFETCH(QString, name);
    QFETCH(QColor, tint);
    QFETCH(qreal, ratio);
    const QPixmap pixmap = Icons::pixmap(name, tint, 20, ratio);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    QCOMPARE(pixmap.size(), QSize(qRound(20 * ratio), qRound(20 * ratio)));
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(20, 20));

    const Coverage coverage = inspect(pixmap.toImage(), tint);
    QVERIFY(!coverage.offColour);
    // An empty pixmap has no pixel of the wrong colour, so the check above would pass it without
    // this one.
    QVERIFY(coverage.opaque > 0);

    // Drawn from the vector picture at the device size, not scaled from a smaller pixmap.
    QImage expected(pixmap.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
        QVERIFY(renderer.isValid());
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
        // SourceIn keeps the alpha already drawn and replaces the colour, so the fill turns the
        // SVG's shape into the tint, smoothed edges included.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(expected.rect(), tint);
    }
    QImage actual = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // QCOMPARE on images also compares their format and pixel ratio, so both are brought in line
    // with the expected picture first.
    actual.setDevicePixelRatio(1);
    QCOMPARE(actual, expected);
}

void TestIcons::disabledIsFaded()
{
    const QColor tint(0x17, 0x54, 0xF7);
    const QIcon icon = Icons::icon(QStringLiteral("check_rounded"), tint);
    const QImage disabled = icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage();
    // Full strength here is 255 * 0.38, rounded to 97: pixels from 96 up count as opaque, and any
    // above 98 fails the test.
    const Coverage coverage = inspect(disabled, tint, 0.38);
    QVERIFY(coverage.opaque > 0);
    QVERIFY(!coverage.offColour);
}

void TestIcons::rendersAreSharedPerNameColourSizeAndRatio_data()
{
    QTest::addColumn<QString>("otherName");
    QTest::addColumn<QColor>("otherTint");
    QTest::addColumn<int>("otherSize");
    QTest::addColumn<qreal>("otherRatio");
    QTest::addColumn<bool>("shared");
    const QColor blue(0x17, 0x54, 0xF7);
    // The first render is this same request. Each row below changes one part of it, so a part
    // missing from the cache key fails its own row.
    QTest::newRow("same request") << u"settings_outlined"_s << blue << 20 << 2.0 << true;
    QTest::newRow("other size") << u"settings_outlined"_s << blue << 24 << 2.0 << false;
    QTest::newRow("other ratio") << u"settings_outlined"_s << blue << 20 << 1.0 << false;
    QTest::newRow("fractional ratio") << u"settings_outlined"_s << blue << 20 << 1.5 << false;
    QTest::newRow("other colour") << u"settings_outlined"_s << QColor(Qt::white) << 20 << 2.0 << false;
    QTest::newRow("other name") << u"search_rounded"_s << blue << 20 << 2.0 << false;
}

void TestIcons::rendersAreSharedPerNameColourSizeAndRatio()
{
    QFETCH(QString, otherName);
    QFETCH(QColor, otherTint);
    QFETCH(int, otherSize);
    QFETCH(qreal, otherRatio);
    QFETCH(bool, shared);
    const QPixmap first = Icons::pixmap(u"settings_outlined"_s, QColor(0x17, 0x54, 0xF7), 20, 2.0);
    const QPixmap second = Icons::pixmap(otherName, otherTint, otherSize, otherRatio);
    // A render reused is the same pixmap data, not a copy drawn again.
    QCOMPARE(second.cacheKey() == first.cacheKey(), shared);
    // For 20 at a ratio of 1.5 this is 30 by 30, and for 24 at 2.0 it is 48 by 48.
    QCOMPARE(second.size(), QSize(otherSize, otherSize) * otherRatio);
    QCOMPARE(second.devicePixelRatio(), otherRatio);
    QCOMPARE(first.size(), QSize(40, 40));

    // Icons made apart, as paint handlers make them, draw from the same renders.
    const QIcon one = Icons::icon(otherName, otherTint);
    const QIcon two = Icons::icon(otherName, otherTint);
    const QPixmap drawn = one.pixmap(QSize(otherSize, otherSize), otherRatio);
    QCOMPARE(two.pixmap(QSize(otherSize, otherSize), otherRatio).cacheKey(), drawn.cacheKey());
    // The icon and the direct call meet in the same render, so the two ways in don't keep separate
    // copies.
    QCOMPARE(drawn.cacheKey(), second.cacheKey());
    // The faded render needs a key of its own, or a disabled icon could be shown in place of the
    // normal one.
    QVERIFY(one.pixmap(QSize(otherSize, otherSize), otherRatio, QIcon::Disabled).cacheKey() != drawn.cacheKey());
}

void TestIcons::paintsSharpOnHighResolutionDevices()
{
    const QColor tint(0x10, 0xB9, 0x81);
    const QIcon icon = Icons::icon(QStringLiteral("search_rounded"), tint);
    // 48 pixels at a ratio of 2 make 24 layout units, which the icon's rectangle fills exactly.
    QImage sharp(48, 48, QImage::Format_ARGB32_Premultiplied);
    sharp.setDevicePixelRatio(2);
    sharp.fill(Qt::transparent);
    {
        QPainter painter(&sharp);
        icon.paint(&painter, QRect(0, 0, 24, 24));
    }
    // What the painter drew equals the pixmap drawn for that ratio.
    const QImage direct = icon.pixmap(QSize(24, 24), 2.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage drawn = sharp;
    drawn.setDevicePixelRatio(1);
    QImage expected = direct;
    expected.setDevicePixelRatio(1);
    QCOMPARE(drawn, expected);
}

void TestIcons::everyListedIconIsBundled()
{
    const QString list = QStringLiteral(KORVEL_SOURCE_DIR "/src/theme/icons.txt");
    QFile file(list);
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(list));
    // Asked first, so a package that was not bundled at all is reported as such and not as one
    // missing name from the list.
    QVERIFY2(Icons::exists(QStringLiteral("search_rounded")), "the icon package was not bundled at configure time");
    int count = 0;
    while (!file.atEnd()) {
        const QString name = QString::fromUtf8(file.readLine()).trimmed();
        // Blank lines and lines starting with # carry no icon name.
        if (name.isEmpty() || name.startsWith(QLatin1Char('#')))
            continue;
        ++count;
        QVERIFY2(Icons::exists(name), qPrintable(name));
        QVERIFY2(!Icons::icon(name, Qt::black).isNull(), qPrintable(name));
    }
    // A list that is cut short or empty would pass the loop without checking much, so a minimum
    // count is required.
    QVERIFY(count >= 13);
}

void TestIcons::unknownNameGivesNullIcon()
{
    // Must be set before the call that warns. The test fails if the warning doesn't come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no_such_icon.*not bundled")));
    QVERIFY(Icons::icon(QStringLiteral("no_such_icon"), Qt::red).isNull());
    QVERIFY(!Icons::exists(QStringLiteral("no_such_icon")));
    // Reported once per name.
    QVERIFY(Icons::icon(QStringLiteral("no_such_icon"), Qt::red).isNull());
}

QTEST_MAIN(TestIcons)
#include "test_ui_icons.moc"
