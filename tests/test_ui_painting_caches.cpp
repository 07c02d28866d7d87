// Pictures the kit renders once and reuses: a card's rounded clip, a card's
// soft shadow and the still shadows of the logo and badges. Each must look exactly as drawing
// it afresh does, and must not be drawn afresh on every paint. A clipping
// card paints only what is shown of it, however tall. A row's texts, laid
// out once and drawn again from their glyphs, and its rules, look as the
// painter's own calls draw them, and measure and elide as the font does.

#include "models/student_payments.h"
#include "models/test_model.h"
#include "screens/student/order_history_table.h"
#include "screens/student/student_exam_history.h"
#include "models/student_roster.h"
#include "screens/teacher/attempt_list_view.h"
#include "screens/teacher/teacher_roster_view.h"
#include "utils/json_tree.h"
#include "widgets/cached_shadow_effect.h"
#include "widgets/card_container.h"
#include "widgets/korvel_brand_logo.h"
#include "widgets/panel.h"
#include "widgets/row_paint.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Both opaque, and 170 and 153 steps apart in red and green, so that a pixel is plainly the
// ground, the content or a blend of the two.
const QColor backdrop(0x22, 0xAA, 0x44);
const QColor content(0xCC, 0x11, 0x33);

// Takes the size in points and makes ratio times as many pixels each way: 200 x 120 at 2 is an
// image of 400 x 240 that painters still address as 200 x 120. The fill is needed, since a new
// QImage holds whatever was in its memory.
QImage blank(const QSize &size, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// Leaves out the window background, so just the widgets that fill their own background or paint
// something leave a mark; the rest stays transparent and is compared as such. The ratio is that of
// the image and not of the screen, which lets one machine test both.
QImage renderedAt(QWidget *widget, qreal ratio)
{
    QImage image = blank(widget->size(), ratio);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The largest difference of one channel between the two pictures.
int largestDifference(const QImage &a, const QImage &b)
{
    // Brought to one format first, as the rows are read as 32 bits a pixel and some tests draw on
    // images with 24. The colours are then compared as multiplied by their alpha, so fully
    // transparent pixels are equal whatever colour they had.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Pictures of different sizes give 256, more than two channels can differ (255), so they fail
    // every limit in use here.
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
    // Owns the card and, through it, the child, so one local variable holds the whole set-up and
    // clears it away when the test returns.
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
        // The padding of 0 is what makes the child reach the corners. The card is laid at (0, 0),
        // so its coordinates are also the parent's, and the parent is 20 larger each way so that
        // there is ground beyond the card.
        card = new CardContainer(child, 0, &parent);
        card->setCornerRadius(radius);
        card->setGeometry(QRect(QPoint(0, 0), size));
        parent.resize(size + QSize(20, 20));
    }
};

// The corner squares that stand for the clip.
QList<QWidget *> cornersOf(const CardContainer *card)
{
    // Found by the object name the card gives them, so renaming them there makes this list empty;
    // cardClipIsTheRoundedShape() checks that there are four.
    return card->findChildren<QWidget *>(QStringLiteral("cardCorner"), Qt::FindDirectChildrenOnly);
}

// Content that fills its own background and notes each area it is asked to paint.
class PaintedArea final : public QWidget
{
public:
    explicit PaintedArea(int height)
    {
        setAutoFillBackground(true);
        QPalette fill = palette();
        fill.setColor(QPalette::Window, content);
        setPalette(fill);
        // A fixed height passes through the layouts as it is, so the card around it grows to the
        // full height instead of being squeezed into the window.
        setFixedHeight(height);
    }

    QList<QRect> painted;

protected:
    // The background is filled before this is called, so there is nothing to draw. The rectangle
    // noted bounds all of what is asked for in one paint.
    void paintEvent(QPaintEvent *event) override { painted << event->rect(); }
};

} // namespace

// Many of these tests draw what is expected with plain painter calls, or with the keeping turned
// off, and then draw through the widget or helper under test more than once. The first time can
// fill a cache and the next is drawn from it, so an error in filling or in reusing shows up as a
// difference.
class TestPaintingCaches : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardClipIsTheRoundedShape_data();
    void cardClipIsTheRoundedShape();
    void clippedCardCornersShowTheBackdrop_data();
    void clippedCardCornersShowTheBackdrop();
    void clipStaysAboveLaterChildren();
    void tallClippedCardPaintsOnlyWhatIsShown();
    void shadowedCardLooksAsItsRingsPaintedWhole_data();
    void shadowedCardLooksAsItsRingsPaintedWhole();
    void stillShadowLooksAsTheToolkitsOwn_data();
    void stillShadowLooksAsTheToolkitsOwn();
    void stillShadowIsRenderedOncePerPicture();
    void shadowOfAlikeRowsLooksAsRenderedWhole_data();
    void shadowOfAlikeRowsLooksAsRenderedWhole();
    void shadowlessCardLooksAsItsRoundedRectPaintedWhole_data();
    void shadowlessCardLooksAsItsRoundedRectPaintedWhole();
    void panelLooksAsItsRoundedRectPaintedWhole_data();
    void panelLooksAsItsRoundedRectPaintedWhole();
    void panelLooksAsItsRoundedRectOnAnyGround_data();
    void panelLooksAsItsRoundedRectOnAnyGround();
    void rowTextLooksAsThePaintersOwn_data();
    void rowTextLooksAsThePaintersOwn();
    void rowTextMeasuresAsTheFontsOwn_data();
    void rowTextMeasuresAsTheFontsOwn();
    void rowRuleLooksAsThePensLine_data();
    void rowRuleLooksAsThePensLine();
    void keptPieceLooksAsPaintedInPlace_data();
    void keptPieceLooksAsPaintedInPlace();
    void solidPieceLooksAsPaintedInPlaceOnAnyGround_data();
    void solidPieceLooksAsPaintedInPlaceOnAnyGround();
    void recordRowsLookAsPaintedInPlace_data();
    void recordRowsLookAsPaintedInPlace();
};

void TestPaintingCaches::cardClipIsTheRoundedShape_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("radius");
    QTest::newRow("card") << QSize(240, 120) << qreal(20);
    QTest::newRow("odd size, fractional radius") << QSize(173, 91) << qreal(14.5);
    QTest::newRow("small radius") << QSize(64, 300) << qreal(6);
    // Twice the radius is 40, more than the side of 30. The painter caps such a radius at half the
    // side, here 15, and the card has to come out as the same circle.
    QTest::newRow("smaller than its corners") << QSize(30, 30) << qreal(20);
}

void TestPaintingCaches::cardClipIsTheRoundedShape()
{
    QFETCH(QSize, size);
    QFETCH(qreal, radius);
    ClippedCard fixture(size, radius);
    // No picture of the whole card: the clip is four corner squares.
    QVERIFY(!fixture.card->graphicsEffect());
    QCOMPARE(cornersOf(fixture.card).size(), 4);

    // The card unclipped, then clipped by hand: the picture masked by the
    // anti-aliased shape and laid on the colour the card stands on.
    fixture.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.parent));
    // Grabs the parent and not the card, so that the ground behind the cut corners is in the
    // picture.
    const auto shown = [&] { return fixture.parent.grab(QRect(QPoint(0, 0), size)).toImage(); };
    // With the four squares hidden the card shows its child without the curve blended in; this
    // picture is the raw material for the expected one, and showing the squares again restores the
    // card.
    for (QWidget *corner : cornersOf(fixture.card))
        corner->hide();
    const QImage plain = shown();
    for (QWidget *corner : cornersOf(fixture.card))
        corner->show();
    QImage expected = blank(size, 1);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
        // In three steps: the shape leaves its coverage as alpha, SourceIn keeps the card's
        // picture in proportion to it, and DestinationOver slips the ground in behind. A pixel the
        // curve covers by half thus comes out half content and half ground.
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
        // A difference of one step is let through, about what a rounding in the blends above can
        // make; the second pass checks that painting again changes nothing.
        QVERIFY2(largestDifference(clipped, expected) <= 1, qPrintable(QStringLiteral("paint %1").arg(paint)));
    }
    // The parent paints what lies outside the mask, which covers every touched pixel.
    const QRegion mask = fixture.card->mask();
    QVERIFY(!mask.isEmpty());
    QVERIFY(mask.contains(QPoint(size.width() / 2, 0)));
    QVERIFY(!mask.contains(QPoint(0, 0)));
    QVERIFY(!mask.contains(QPoint(size.width() - 1, size.height() - 1)));
    // The mask has to follow the size: grown by 10 x 4, the card's last pixel is at width + 9,
    // height + 3, and that one must now be cut while the bounds reach the new edges.
    fixture.card->resize(size + QSize(10, 4));
    QCOMPARE(fixture.card->mask().boundingRect(), QRect(QPoint(0, 0), size + QSize(10, 4)));
    QVERIFY(!fixture.card->mask().contains(QPoint(size.width() + 9, size.height() + 3)));
}

void TestPaintingCaches::clippedCardCornersShowTheBackdrop_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("at 1") << qreal(1);
    QTest::newRow("at 2") << qreal(2);
}

// At each rounded corner the very corner is the colour the card stands on,
// the content starts where the curve ends, and the curve itself is blended.
void TestPaintingCaches::clippedCardCornersShowTheBackdrop()
{
    QFETCH(qreal, ratio);
    ClippedCard fixture(QSize(200, 120), 20);
    fixture.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.parent));
    const QImage image = renderedAt(&fixture.parent, ratio);
    // Coordinates are in points: at 2, (199, 0) reads pixel (398, 0), the left one of the two
    // columns in that point.
    const auto at = [&](int x, int y) { return image.pixelColor(QPoint(x, y) * ratio); };
    const QPoint corners[4] = {{0, 0}, {199, 0}, {0, 119}, {199, 119}};
    const QPoint inward[4] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 4; ++i) {
        const QPoint corner = corners[i];
        const QPoint step = inward[i];
        QCOMPARE(at(corner.x(), corner.y()), backdrop);
        // A curve of radius 20 meets the diagonal at 20 x (1 - 0.707), about 5.9 in on both axes.
        // Two in is therefore still ground, and ten in is well inside the content.
        const QPoint outside = corner + step * 2;
        QCOMPARE(at(outside.x(), outside.y()), backdrop);
        // Twenty pixels in along the diagonal lies inside the curve.
        const QPoint inside = corner + step * 10;
        QCOMPARE(at(inside.x(), inside.y()), content);
        // Where the curve crosses the diagonal, about six pixels in: neither colour.
        // In device pixels, each of which the curve may cross.
        const int r = int(ratio);
        // Starts from the outermost device pixel. At 2 the point (199, 0) covers columns 398 and
        // 399, and on a right or lower side r - 1 is added to reach 399; walking in from 398 would
        // shift the scan by one.
        const QPoint device(corner.x() * r + (step.x() < 0 ? r - 1 : 0), corner.y() * r + (step.y() < 0 ? r - 1 : 0));
        int blended = 0;
        // Walks from 3 to 8 pixels in at 1 and from 6 to 17 at 2, which encloses the crossing at
        // 5.9 or 11.7. One blended pixel is enough, because the curve may pass nearly between two.
        for (int d = 3 * r; d < 9 * r; ++d) {
            const QColor c = image.pixelColor(device + step * d);
            blended += c != backdrop && c != content;
        }
        QVERIFY2(blended >= 1, qPrintable(QStringLiteral("corner %1").arg(i)));
    }
    // Between the corners the content runs to the card's edge.
    QCOMPARE(at(100, 1), content);
    QCOMPARE(at(1, 60), content);
}

// A child added to the card later still lies below the corners.
void TestPaintingCaches::clipStaysAboveLaterChildren()
{
    ClippedCard fixture(QSize(200, 120), 20);
    auto *late = new QWidget(fixture.card);
    late->setAutoFillBackground(true);
    QPalette fill = late->palette();
    fill.setColor(QPalette::Window, content);
    late->setPalette(fill);
    late->setGeometry(0, 0, 200, 120);
    fixture.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.parent));
    // Siblings are painted in the order of children(), the last on top, so a higher index means
    // lying above. The late child covers the whole card, and the corners have to come after it in
    // the list although the card was set up first.
    const QObjectList order = fixture.card->children();
    for (QWidget *corner : cornersOf(fixture.card))
        QVERIFY(order.indexOf(corner) > order.indexOf(late));
    const QImage image = renderedAt(&fixture.parent, 1);
    QCOMPARE(image.pixelColor(0, 0), backdrop);
    QCOMPARE(image.pixelColor(199, 119), backdrop);
}

// A card around a child of 300,000 pixels, as a long table makes one, in a
// window of 1280 by 800: nothing asks for a picture of the whole card, and
// the child is asked to paint no more than the window shows.
void TestPaintingCaches::tallClippedCardPaintsOnlyWhatIsShown()
{
    constexpr int tall = 300000;
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, backdrop);
    window.setPalette(palette);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    page->setPalette(palette);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    auto *area = new PaintedArea(tall);
    auto *card = new CardContainer(area, 0);
    column->addWidget(card);
    scroll->setWidget(page);
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Shows that the layouts left the card its full height. In a card squeezed to the window the
    // limits on the painted height would hold without meaning anything.
    QCOMPARE(card->height(), tall + 2);
    // An effect on the card or on a widget above it would have that widget drawn into a picture
    // first, so the whole way up to the window is checked and not the card alone.
    for (const QWidget *w = card; w; w = w->parentWidget())
        QVERIFY(!w->graphicsEffect());
    // The mask holds the whole card but the corners' outer pixels: a polygon
    // region of this height would come out empty.
    QVERIFY(card->mask().contains(QPoint(card->width() / 2, card->height() / 2)));
    QVERIFY(card->mask().contains(QPoint(card->width() / 2, card->height() - 1)));
    QVERIFY(!card->mask().contains(QPoint(0, card->height() - 1)));

    const auto largestPainted = [&] {
        int largest = 0;
        for (const QRect &rect : std::as_const(area->painted))
            largest = std::max(largest, rect.height());
        return largest;
    };
    QTRY_VERIFY(!area->painted.isEmpty());
    QVERIFY2(largestPainted() <= 800, qPrintable(QString::number(largestPainted())));

    // Scrolled to the card's end, its bottom corners show, clipped.
    area->painted.clear();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // Painted at once and not through the event loop, so the list is filled by the next line; it
    // was cleared before, so it holds this paint and what scrolling caused.
    window.repaint();
    QVERIFY(!area->painted.isEmpty());
    QVERIFY2(largestPainted() <= 800, qPrintable(QString::number(largestPainted())));
    const QImage shown = window.grab().toImage();
    // The page keeps 20 pixels below the card, so at the end of the scroll range the card's last
    // row is inside the window; the check after this guards against sampling outside the picture.
    const QPoint bottomLeft = card->mapTo(&window, QPoint(0, card->height() - 1));
    QVERIFY(window.rect().contains(bottomLeft));
    QCOMPARE(shown.pixelColor(bottomLeft), backdrop);
    QCOMPARE(shown.pixelColor(bottomLeft + QPoint(10, -10)), content);

    // A region of the window's size in the middle of the card, rendered on its own.
    area->painted.clear();
    QImage middle(1280, 800, QImage::Format_ARGB32_Premultiplied);
    middle.fill(Qt::transparent);
    // Renders a region from row 150,000 on to the top of the image, so (640, 400) in it is row
    // 150,400 of the card. The limit must also hold when the card is drawn by a call of its own
    // and not by the window.
    card->render(&middle, QPoint(), QRegion(0, tall / 2, 1280, 800));
    QVERIFY(!area->painted.isEmpty());
    QVERIFY2(largestPainted() <= 800, qPrintable(QString::number(largestPainted())));
    QCOMPARE(middle.pixelColor(640, 400), content);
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
    // Here the ground changes from row to row, so corners kept with one ground colour baked in
    // would show.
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
        // The card does not paint outside itself, so the expected picture is cut there as well.
        // With a shadow of 14 the outermost ring reaches 14 past the body, which is the card's
        // edge, and 6 further down for the offset: its last 6 rows are lost.
        painter.setClipRect(QRect(QPoint(10, 10), size));
        const QRectF body = QRectF(QPointF(10, 10), QSizeF(size)).adjusted(shadow, shadow, -shadow, -shadow);
        painter.setPen(Qt::NoPen);
        for (int i = shadow; i >= 1; --i) {
            QColor ring = color;
            // The factor grows inward: with a shadow of 14 the outermost ring has 0.006 x 1 / 1.5
            // = 0.004 of the colour's alpha and the innermost 14 times that, 0.056. Each ring is
            // filled whole, so the inner ones lie on the outer and the shadow adds up towards the
            // body.
            ring.setAlphaF(float(color.alphaF() * 0.006 * (shadow - i + 1) / 1.5));
            painter.setBrush(ring);
            painter.drawRoundedRect(body.adjusted(-i, -i + 6, i, i + 6), radius - 0.5 + i, radius - 0.5 + i);
        }
        painter.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
        painter.setBrush(Qt::white);
        // Half a pixel in, a pen one pixel wide covers exactly the outermost row of pixels instead
        // of half of two; the radius shrinks by the same half to keep the curve parallel.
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
    // Has to match the shadow the logo makes for itself in colour, offset and blur: the test
    // compares the two, and a change of the logo's values needs the same here. Setting an effect
    // deletes the one the widget had.
    toolkit->setColor(QColor(0x17, 0x54, 0xF7, 0x33));
    toolkit->setOffset(0, 3);
    toolkit->setBlurRadius(8);
    fresh->setGraphicsEffect(toolkit);

    const QImage whole = renderedAt(&parent, ratio);
    // The logos stand 100 apart, and so do the two areas cut out. Each area starts 16 before its
    // logo, which leaves room for the shadow to fade.
    const QRect left = QRect(QPoint(4, 4) * ratio, QSize(72, 76) * ratio);
    const QRect right = left.translated(QPoint(100, 0) * ratio);
    QCOMPARE(largestDifference(whole.copy(left), whole.copy(right)), 0);
    // Something was drawn around the tile: the shadow below it.
    QVERIFY(qAlpha(whole.pixel(QPoint(40, 63) * ratio)) > 0);
}

void TestPaintingCaches::stillShadowIsRenderedOncePerPicture()
{
    QWidget parent;
    parent.resize(120, 100);
    auto *logo = new KorvelBrandLogo(40, &parent);
    logo->move(20, 20);
    // The counting lives in the effect itself, so the cast also proves that the logo uses the
    // caching one; the toolkit's own has no such count.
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

void TestPaintingCaches::shadowOfAlikeRowsLooksAsRenderedWhole_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("height");
    QTest::newRow("tall, at 1") << qreal(1) << 900;
    QTest::newRow("tall and odd, at 1") << qreal(1) << 901;
    QTest::newRow("tall, at 2") << qreal(2) << 900;
    QTest::newRow("shorter than its edges") << qreal(1) << 120;
}

// A panel whose rows are alike: its cached shadow, rendered at the least
// height and stretched (at one pixel per point), is the shadow rendered at
// its whole height.
void TestPaintingCaches::shadowOfAlikeRowsLooksAsRenderedWhole()
{
    QFETCH(qreal, ratio);
    QFETCH(int, height);
    QWidget parent;
    parent.resize(560, height + 40);
    // Makes one panel at the given left edge, 240 wide with 20 free on both sides, so a strip of
    // 280 holds a panel and its shadow. The two differ just in place and in whether their rows are
    // declared alike. The panel owns the effect, and the returned pointer holds as long as the
    // parent lives.
    const auto panel = [&parent, height](int left, bool alike) {
        auto *shown = new Panel(PanelLook{Qt::white, QColor(23, 107, 255, 115), 16}, QMargins(), &parent);
        shown->setGeometry(left, 20, 240, height);
        auto *effect = new CachedShadowEffect(QColor(23, 107, 255, 30), QPointF(0, 3), 10, shown);
        effect->setRowsAlike(alike);
        shown->setGraphicsEffect(effect);
        return effect;
    };
    CachedShadowEffect *stretched = panel(20, true);
    panel(300, false);
    const QImage whole = renderedAt(&parent, ratio);
    const QRect left = QRect(QPoint(0, 0) * ratio, QSize(280, height + 40) * ratio);
    // The second strip, 280 to the right, is the one rendered whole; a seam or shift from the
    // stretching shows as a difference between the strips.
    const QRect right = left.translated(QPoint(280, 0) * ratio);
    QCOMPARE(largestDifference(whole.copy(left), whole.copy(right)), 0);
    QCOMPARE(stretched->renders(), 1);
}

void TestPaintingCaches::shadowlessCardLooksAsItsRoundedRectPaintedWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("a row of a list") << QSize(900, 120) << 12.0 << 1.0;
    QTest::newRow("a row of a list, twice the pixels") << QSize(900, 120) << 12.0 << 2.0;
    QTest::newRow("rounder") << QSize(300, 300) << 20.5 << 1.0;
    // 24 is twice the radius, so no straight side is left and the card is a full circle.
    QTest::newRow("no larger than its corners") << QSize(24, 24) << 12.0 << 1.0;
}

// A card without a shadow, painted from pieces kept, is the painter's own
// bordered rounded rectangle.
void TestPaintingCaches::shadowlessCardLooksAsItsRoundedRectPaintedWhole()
{
    QFETCH(QSize, size);
    QFETCH(qreal, radius);
    QFETCH(qreal, ratio);
    QWidget parent;
    // Padded, its content is not clipped to its corners.
    auto *card = new CardContainer(new QWidget, 16, &parent);
    card->setCornerRadius(radius);
    card->setGeometry(QRect(QPoint(0, 0), size));
    // Starts transparent, and the card is rendered without its parent, so the pixels outside the
    // curve have to stay transparent in both pictures.
    QImage own = blank(size, ratio);
    {
        QPainter painter(&own);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(QPoint(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    }
    for (int time = 0; time < 2; ++time)
        QCOMPARE(largestDifference(renderedAt(card, ratio), own), 0);
}

void TestPaintingCaches::panelLooksAsItsRoundedRectPaintedWhole_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("border");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QTransform>("transform");

    const QColor white(Qt::white);
    const QColor line(0xE2E8F0);
    for (const qreal ratio : {1.0, 2.0}) {
        // Goes into the row's name, since both ratios run through the same list and two rows of
        // one name could not be told apart.
        const QByteArray at = ratio > 1 ? ", twice the pixels" : "";
        QTest::newRow("a card" + at) << QRect(6, 5, 420, 96) << 14.0 << white << line << ratio << QTransform();
        QTest::newRow("tall" + at) << QRect(6, 5, 300, 700) << 16.0 << white << line << ratio << QTransform();
        QTest::newRow("tall, its sides a whole number of slices" + at)
            << QRect(6, 5, 300, 354) << 16.0 << white << line << ratio << QTransform();
        QTest::newRow("just larger than its corners" + at) << QRect(6, 5, 32, 32) << 14.0 << white << line << ratio << QTransform();
        QTest::newRow("no larger than its corners" + at) << QRect(6, 5, 31, 40) << 14.0 << white << line << ratio << QTransform();
        QTest::newRow("no border" + at) << QRect(6, 5, 420, 96) << 12.0 << QColor(0xF8FAFC) << QColor() << ratio << QTransform();
        QTest::newRow("a catalogue row" + at) << QRect(6, 5, 900, 132) << 16.5 << white << QColor(0xBFDBFE) << ratio
                                              << QTransform();
        QTest::newRow("a fraction of a radius" + at) << QRect(6, 5, 420, 96) << 10.5 << white << line << ratio << QTransform();
        QTest::newRow("see-through fill" + at) << QRect(6, 5, 420, 96) << 14.0 << QColor(23, 107, 255, 30)
                                               << QColor(23, 107, 255, 115) << ratio << QTransform();
        // A radius of 0 turns into -0.5 in the expected drawing, and for a radius of 0 or less
        // drawRoundedRect() draws a plain rectangle, which is what square corners mean.
        QTest::newRow("square corners" + at) << QRect(6, 5, 420, 96) << 0.0 << white << line << ratio << QTransform();
        QTest::newRow("moved" + at) << QRect(6, 5, 420, 96) << 14.0 << white << line << ratio << QTransform::fromTranslate(3, 2);
        // Off the pixel grid: at 1 by a half and a quarter, at 2 by a whole pixel across but half
        // a one down. A picture made for whole pixels cannot be laid there without blurring, so
        // the panel must get its pixels another way.
        QTest::newRow("moved by a fraction" + at) << QRect(6, 5, 420, 96) << 14.0 << white << line << ratio
                                                  << QTransform::fromTranslate(0.5, 0.25);
        QTest::newRow("scaled" + at) << QRect(6, 5, 200, 60) << 14.0 << white << line << ratio << QTransform::fromScale(1.5, 1.5);
    }
    // QRect holds whole numbers, so an empty box stands for the area with fractions that the test
    // then puts in.
    QTest::newRow("a box of fractions") << QRect() << 14.0 << white << line << 1.0 << QTransform();
}

// However it is painted (from pieces kept, or whole where the pieces do not
// fit), a panel is the painter's own rounded rectangle.
void TestPaintingCaches::panelLooksAsItsRoundedRectPaintedWhole()
{
    QFETCH(QRect, box);
    QFETCH(qreal, radius);
    QFETCH(QColor, fill);
    QFETCH(QColor, border);
    QFETCH(qreal, ratio);
    QFETCH(QTransform, transform);
    const QRectF area = box.isNull() ? QRectF(6.5, 5.25, 420.5, 96.5) : QRectF(box);
    const PanelLook look{fill, border, radius};
    // Both pictures come from here, so they share size, ground and transformation and differ only
    // in the call that paints. The image is 760 wide: the catalogue row of 900 runs out of it on
    // the right, in both alike.
    const auto drawn = [&](const std::function<void(QPainter &)> &draw) {
        QImage image = blank(QSize(760, 760), ratio);
        image.fill(backdrop);
        QPainter painter(&image);
        painter.setTransform(transform);
        draw(painter);
        return image;
    };
    const QImage own = drawn([&](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(fill);
        // An invalid colour means no border. The shape then fills the area up to its edges with
        // the full radius; with a border it is drawn half a pixel in, where the pen's outer edge
        // meets the area's.
        if (border.isValid()) {
            painter.setPen(QPen(border, 1));
            painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
        } else {
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(area, radius, radius);
        }
    });
    // Twice, the second from the pieces kept.
    for (int time = 0; time < 2; ++time)
        QCOMPARE(largestDifference(drawn([&](QPainter &painter) { Panel::paintPanel(painter, area, look); }), own), 0);
}

void TestPaintingCaches::panelLooksAsItsRoundedRectOnAnyGround_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("striped");
    QTest::addColumn<qreal>("ratio");

    for (const qreal ratio : {1.0, 2.0}) {
        const QByteArray at = ratio > 1 ? ", twice the pixels" : "";
        QTest::newRow("one colour" + at) << QImage::Format_ARGB32_Premultiplied << backdrop << false << ratio;
        QTest::newRow("white" + at) << QImage::Format_ARGB32_Premultiplied << QColor(Qt::white) << false << ratio;
        QTest::newRow("nothing" + at) << QImage::Format_ARGB32_Premultiplied << QColor(Qt::transparent) << false << ratio;
        QTest::newRow("see-through" + at) << QImage::Format_ARGB32_Premultiplied << QColor(23, 107, 255, 60) << false << ratio;
        QTest::newRow("stripes" + at) << QImage::Format_ARGB32_Premultiplied << backdrop << true << ratio;
        // These pixels have no alpha to keep, so the panel's corners have to be blended with the
        // ground at once. The last format packs three bytes to a pixel, so it cannot be read as
        // 32-bit words.
        QTest::newRow("opaque pixels" + at) << QImage::Format_RGB32 << backdrop << false << ratio;
        QTest::newRow("opaque pixels, stripes" + at) << QImage::Format_RGB32 << backdrop << true << ratio;
        QTest::newRow("other pixels" + at) << QImage::Format_RGB888 << backdrop << false << ratio;
    }
}

// Whatever lies below its corners (one colour, several, nothing), and on
// whatever pixels, a panel is the painter's own rounded rectangle.
void TestPaintingCaches::panelLooksAsItsRoundedRectOnAnyGround()
{
    QFETCH(QImage::Format, format);
    QFETCH(QColor, ground);
    QFETCH(bool, striped);
    QFETCH(qreal, ratio);
    // Three of the looks have opaque fills, one of them without a border, and the last lets the
    // ground through in fill and border.
    const QList<PanelLook> looks{{Qt::white, QColor(0xE2E8F0), 20}, {QColor(0xF8FAFC), QColor(0xE2E8F0), 10},
                                 {QColor(0xECFDF5), QColor(), 10}, {QColor(23, 107, 255, 30), QColor(23, 107, 255, 115), 12}};
    const auto drawn = [&](const std::function<void(QPainter &, const QRectF &, const PanelLook &)> &draw) {
        QImage image(QSize(400, 300) * ratio, format);
        image.setDevicePixelRatio(ratio);
        image.fill(ground);
        QPainter painter(&image);
        // Stripes of 3 in steps of 7 put both colours under each corner, so a corner that takes
        // its ground from one pixel comes out wrong.
        if (striped) {
            for (int x = 0; x < 400; x += 7)
                painter.fillRect(QRect(x, 0, 3, 300), content);
        }
        // Set out on a diagonal so that the panels do not touch: the next starts 90 to the right
        // of one that is 80 wide. The fourth runs from 190 to 310 and is cut at 300 in both
        // pictures.
        for (qsizetype i = 0; i < looks.size(); ++i)
            draw(painter, QRectF(10 + 90 * i, 10 + 60 * i, 80, 120), looks.at(i));
        return image;
    };
    const QImage own = drawn([](QPainter &painter, const QRectF &area, const PanelLook &look) {
        // One painter draws all four, so the hint, brush and pen set here are put back after each.
        // paintPanel() gets the painter without the antialiasing hint and has to see to smooth
        // corners itself.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(look.fill);
        if (look.border.isValid()) {
            painter.setPen(QPen(look.border, 1));
            painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), look.radius - 0.5, look.radius - 0.5);
        } else {
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(area, look.radius, look.radius);
        }
        painter.restore();
    });
    // Twice, the second from the pieces kept.
    for (int time = 0; time < 2; ++time) {
        QCOMPARE(largestDifference(drawn([](QPainter &painter, const QRectF &area, const PanelLook &look) {
                                       Panel::paintPanel(painter, area, look);
                                   }),
                                   own),
                 0);
    }
}

void TestPaintingCaches::rowTextLooksAsThePaintersOwn_data()
{
    QTest::addColumn<QString>("text");
    // Negative, the size in points.
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<qreal>("ratio");

    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    // Starts and ends off the pixel grid, so the text's position has to be rounded, or not, just
    // as the painter does it.
    const QRectF box(10.5, 12.25, 150.5, 18.5);
    QTest::newRow("left, centred in height") << u"Student 1234"_s << 13 << int(QFont::ExtraBold) << left << box << 1.0;
    QTest::newRow("right") << u"40% completed"_s << 12 << int(QFont::Medium) << int(Qt::AlignRight | Qt::AlignVCenter) << box << 1.0;
    QTest::newRow("centred") << u"R"_s << 11 << int(QFont::Bold) << int(Qt::AlignCenter) << box << 1.0;
    QTest::newRow("top left") << u"Class 12 Physics"_s << 12 << int(QFont::Normal) << int(Qt::AlignTop | Qt::AlignLeft) << box << 1.0;
    QTest::newRow("bottom right") << u"14 Feb 2025"_s << 12 << int(QFont::Normal) << int(Qt::AlignBottom | Qt::AlignRight) << box << 1.0;
    QTest::newRow("whole pixels") << u"Student 1234"_s << 13 << int(QFont::Normal) << left << QRectF(8, 4, 120, 20) << 1.0;
    // The same text and box as in the next row: without Qt::TextDontClip nothing may show outside
    // the box, with it the text runs on.
    QTest::newRow("runs past the box, clipped") << u"A course title far too long for its column"_s << 13 << int(QFont::Normal) << left
                                                << QRectF(10.5, 12, 90, 18) << 1.0;
    QTest::newRow("runs past the box, unclipped") << u"A course title far too long for its column"_s << 13 << int(QFont::Normal)
                                                  << int(left | Qt::TextDontClip) << QRectF(10.5, 12, 90, 18) << 1.0;
    QTest::newRow("trailing spaces") << u"Paid   "_s << 12 << int(QFont::Normal) << int(Qt::AlignRight | Qt::AlignVCenter) << box << 1.0;
    QTest::newRow("right to left") << u"\u0645\u0631\u062D\u0628\u0627"_s << 13 << int(QFont::Normal) << left << box << 1.0;
    QTest::newRow("twice the pixels") << u"Student 1234"_s << 13 << int(QFont::ExtraBold) << left << box << 2.0;
    // A line break, a tab and wrapping are more than one plain run of glyphs; the names say that
    // such texts are left to the painter, and the pixels have to agree either way.
    QTest::newRow("a break, the painter's own") << u"Two\nlines"_s << 12 << int(QFont::Normal) << left << QRectF(10, 4, 150, 40) << 1.0;
    QTest::newRow("a tab, the painter's own") << u"Tab\there"_s << 12 << int(QFont::Normal) << left << box << 1.0;
    QTest::newRow("wrapped, the painter's own") << u"Words that wrap in a narrow box"_s << 12 << int(QFont::Normal)
                                                << int(left | Qt::TextWordWrap) << QRectF(10, 4, 80, 60) << 1.0;
    QTest::newRow("empty") << QString() << 12 << int(QFont::Normal) << left << box << 1.0;
    // A size in points stands at the device's dots per inch (here 144 or
    // 72, where the font's own are the screen's).
    QTest::newRow("in points") << u"Student 1234"_s << -10 << int(QFont::Normal) << left << box << 1.0;
    QTest::newRow("in points, twice the pixels") << u"Student 1234"_s << -10 << int(QFont::Normal) << left << box << 2.0;
}

// Drawn afresh, then again from the kept line, the text is the painter's.
void TestPaintingCaches::rowTextLooksAsThePaintersOwn()
{
    QFETCH(QString, text);
    QFETCH(int, pixels);
    QFETCH(int, weight);
    QFETCH(int, flags);
    QFETCH(QRectF, box);
    QFETCH(qreal, ratio);
    QFont font = QApplication::font();
    if (pixels > 0)
        font.setPixelSize(pixels);
    else
        font.setPointSize(-pixels);
    font.setWeight(QFont::Weight(weight));
    const auto drawn = [&](const std::function<void(QPainter &)> &draw) {
        QImage image = blank(QSize(200, 80), ratio);
        if (pixels < 0) {
            // Sets the device's dots per inch: 144 / 0.0254 is 5669 a metre, and 10 points are
            // then 20 pixels high; at 72 they are 10. It has to be done before the painter is
            // opened, as the painter fits a font in points to its device when the font is set.
            const int dotsPerMeter = qRound((ratio > 1 ? 72 : 144) / 0.0254);
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
        }
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(QColor(0x33, 0x41, 0x55));
        draw(painter);
        return image;
    };
    const QImage own = drawn([&](QPainter &painter) { painter.drawText(box, flags, text); });
    // Measured on its own first, as a pill's text is: what is drawn is
    // still laid out for the device.
    RowPaint::textWidth(font, text);
    for (int time = 0; time < 2; ++time) {
        const QImage row = drawn([&](QPainter &painter) { RowPaint::drawText(&painter, box, flags, text); });
        QCOMPARE(largestDifference(row, own), 0);
    }
}

void TestPaintingCaches::rowTextMeasuresAsTheFontsOwn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("width");

    QTest::newRow("fits") << u"Student 1234"_s << int(QFont::Normal) << 200;
    QTest::newRow("fits, bold") << u"Student 1234"_s << int(QFont::ExtraBold) << 200;
    QTest::newRow("cut") << u"A course title far too long for its column"_s << int(QFont::Normal) << 90;
    // The test names no expected text for a narrow width but takes the answer of QFontMetrics,
    // since what fits depends on the font at hand.
    QTest::newRow("cut to nothing but the ellipsis") << u"Student 1234"_s << int(QFont::Normal) << 12;
    QTest::newRow("no room at all") << u"Student 1234"_s << int(QFont::Normal) << 0;
    QTest::newRow("trailing spaces") << u"Paid   "_s << int(QFont::Normal) << 200;
    QTest::newRow("a tab") << u"Tab\there"_s << int(QFont::Normal) << 200;
    QTest::newRow("empty") << QString() << int(QFont::Normal) << 200;
}

void TestPaintingCaches::rowTextMeasuresAsTheFontsOwn()
{
    QFETCH(QString, text);
    QFETCH(int, weight);
    QFETCH(int, width);
    QFont font = QApplication::font();
    font.setPixelSize(13);
    font.setWeight(QFont::Weight(weight));
    // Asked twice, so that a first answer and a repeated one are both checked. The cut must be the
    // same string, ellipsis included; QCOMPARE lets the widths, being floating-point, differ by a
    // tiny relative amount.
    for (int time = 0; time < 2; ++time) {
        QCOMPARE(RowPaint::textWidth(font, text), QFontMetricsF(font).horizontalAdvance(text));
        QCOMPARE(RowPaint::elidedText(font, text, width), QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
    }
    // Cut so, it is drawn as the painter draws the cut text.
    const QRectF box(4, 4, width, 20);
    const auto drawn = [&](const std::function<void(QPainter &)> &draw) {
        QImage image = blank(QSize(220, 30), 1);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        draw(painter);
        return image;
    };
    const QString cut = QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
    // The helper gets the whole text and cuts it to the box's width on its own, while the painter
    // gets the text cut beforehand.
    QCOMPARE(largestDifference(drawn([&](QPainter &painter) { RowPaint::drawElidedText(&painter, box, Qt::AlignLeft, text); }),
                               drawn([&](QPainter &painter) { painter.drawText(box, Qt::AlignLeft, cut); })),
             0);
}

void TestPaintingCaches::rowRuleLooksAsThePensLine_data()
{
    QTest::addColumn<bool>("antialiased");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QImage::Format>("format");

    const QColor line(0xE2, 0xE8, 0xF0);
    const QColor white(Qt::white);
    const QImage::Format own = QImage::Format_ARGB32_Premultiplied;
    for (const bool antialiased : {false, true}) {
        const QByteArray how = antialiased ? "antialiased, " : "";
        QTest::newRow(how + "left to right") << antialiased << QPoint(4, 10) << QPoint(150, 10) << 1.0 << line << white << own;
        // Drawn from the larger x to the smaller: the distance is then negative, and the rule has
        // to cover the same pixels as the line does all the same.
        QTest::newRow(how + "right to left") << antialiased << QPoint(150, 12) << QPoint(4, 12) << 1.0 << line << white << own;
        QTest::newRow(how + "two pixels") << antialiased << QPoint(20, 10) << QPoint(21, 10) << 1.0 << line << white << own;
        // Both ends are included, so equal points make a line one pixel long, and (20, 10) to (21,
        // 10) one of two.
        QTest::newRow(how + "one pixel") << antialiased << QPoint(20, 10) << QPoint(20, 10) << 1.0 << line << white << own;
        QTest::newRow(how + "twice the pixels") << antialiased << QPoint(4, 10) << QPoint(150, 10) << 2.0 << line << white << own;
        QTest::newRow(how + "on a tinted row") << antialiased << QPoint(4, 10) << QPoint(150, 10) << 1.0 << line << QColor(0xF1F5FF) << own;
        QTest::newRow(how + "dark on a see-through ground") << antialiased << QPoint(4, 10) << QPoint(150, 10) << 1.0
                                                            << QColor(0x12, 0x34, 0x56) << QColor(34, 170, 68, 90) << own;
        QTest::newRow(how + "see-through") << antialiased << QPoint(4, 10) << QPoint(150, 10) << 1.0 << QColor(23, 107, 255, 115)
                                           << white << own;
        QTest::newRow(how + "on a window's pixels") << antialiased << QPoint(4, 10) << QPoint(150, 10) << 1.0 << line << white
                                                    << QImage::Format_RGB32;
    }
}

// The same pixels as a pen one pixel wide draws.
void TestPaintingCaches::rowRuleLooksAsThePensLine()
{
    QFETCH(bool, antialiased);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(qreal, ratio);
    QFETCH(QColor, colour);
    QFETCH(QColor, ground);
    QFETCH(QImage::Format, format);
    const auto drawn = [&](const std::function<void(QPainter &)> &draw) {
        QImage image(QSize(160, 24) * ratio, format);
        image.setDevicePixelRatio(ratio);
        image.fill(ground);
        QPainter painter(&image);
        // With the hint on, a pen one wide centred on y = 10 covers 9.5 to 10.5 and so tints two
        // rows by half; without it one row gets the full colour. At 2 the same pen covers 19 to
        // 21, two whole rows. The rule has to follow the hint of the painter it is given.
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        draw(painter);
        return image;
    };
    const QImage own = drawn([&](QPainter &painter) {
        painter.setPen(colour);
        painter.drawLine(from, to);
    });
    const QImage rule = drawn([&](QPainter &painter) { RowPaint::drawRule(&painter, from, to, colour); });
    QCOMPARE(largestDifference(rule, own), 0);
}

void TestPaintingCaches::keptPieceLooksAsPaintedInPlace_data()
{
    QTest::addColumn<QPointF>("shift");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QPoint>("corner");

    const QColor white(Qt::white);
    const QImage::Format own = QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("on white") << QPointF() << 1.0 << white << own << QPoint(12, 20);
    // The row's offset comes through the painter's translation and not the box, so the kept
    // picture has to be laid where the box lands on the device.
    QTest::newRow("in a shifted row") << QPointF(0, 128) << 1.0 << white << own << QPoint(3, 7);
    QTest::newRow("on a tinted row") << QPointF() << 1.0 << QColor(0xF1F5FF) << own << QPoint(12, 20);
    QTest::newRow("on a window's pixels") << QPointF() << 1.0 << white << QImage::Format_RGB32 << QPoint(12, 20);
    // A kept picture consists of whole pixels, yet at half and quarter offsets the piece has to
    // look as if painted at that very place.
    QTest::newRow("off whole pixels") << QPointF(0.5, 0.25) << 1.0 << white << own << QPoint(12, 20);
    QTest::newRow("twice the pixels") << QPointF() << 2.0 << white << own << QPoint(12, 20);
}

void TestPaintingCaches::solidPieceLooksAsPaintedInPlaceOnAnyGround_data()
{
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("on white") << QColor(Qt::white) << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("on green") << backdrop << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("on a see-through ground") << QColor(34, 170, 68, 90) << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("on a window's pixels") << QColor(0xF8FAFC) << QImage::Format_RGB32;
}

// A solid avatar and pill kept without their ground look, laid over any
// ground, as painting them in place does.
void TestPaintingCaches::solidPieceLooksAsPaintedInPlaceOnAnyGround()
{
    QFETCH(QColor, ground);
    QFETCH(QImage::Format, format);
    // Paints from the box alone and sets the pen, brush and font it needs, as the picture may be
    // made once at one place and laid at another. Anything taken from outside would be frozen in
    // the picture.
    const auto avatar = [](QPainter *painter, const QRect &box) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0x1754F7));
        painter->drawEllipse(QRectF(box));
        painter->setPen(Qt::white);
        painter->setFont(QFont(u"Inter"_s, 12, QFont::Bold));
        RowPaint::drawText(painter, QRectF(box), Qt::AlignCenter, u"S"_s);
    };
    const auto pill = [](QPainter *painter, const QRect &box) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xDCFCE7));
        painter->drawRoundedRect(QRectF(box), 11, 11);
        painter->setPen(QColor(0x16A34A));
        painter->setFont(QFont(u"Inter"_s, 10, QFont::ExtraBold));
        RowPaint::drawText(painter, QRectF(box), Qt::AlignCenter, u"Active"_s);
    };
    const auto drawn = [&](const std::function<void(QPainter &)> &draw) {
        QImage image(QSize(200, 120), format);
        image.fill(ground);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
        return image;
    };
    const QRect avatarBox(10, 20, 32, 32);
    const QRect pillBox(60, 25, 70, 22);
    // The first round can make the pictures, the second lays the kept ones at the same place, and
    // the third lays them 17 across and 41 down from there.
    for (const QPoint &step : {QPoint(0, 0), QPoint(0, 0), QPoint(17, 41)}) {
        const QImage inPlace = drawn([&](QPainter &painter) {
            avatar(&painter, avatarBox.translated(step));
            pill(&painter, pillBox.translated(step));
        });
        const QImage kept = drawn([&](QPainter &painter) {
            // With Qt::transparent as the ground the pictures are kept with their own alpha and so
            // fit any ground, which is what the rows of this test vary. The keys name the
            // pictures; keptPieceLooksAsPaintedInPlace() draws other things and uses other keys.
            RowPaint::drawKept(&painter, avatarBox.translated(step), Qt::transparent, u"solid avatar"_s, avatar);
            RowPaint::drawKept(&painter, pillBox.translated(step), Qt::transparent, u"solid pill"_s, pill);
        });
        QCOMPARE(largestDifference(kept, inPlace), 0);
    }
}

// A pill, a button and an avatar of a row, laid from their kept pictures (the second
// time and after at another place), in the pixels of painting them in place.
void TestPaintingCaches::keptPieceLooksAsPaintedInPlace()
{
    QFETCH(QPointF, shift);
    QFETCH(qreal, ratio);
    QFETCH(QColor, ground);
    QFETCH(QImage::Format, format);
    QFETCH(QPoint, corner);
    const auto pill = [](QPainter *painter, const QRect &box) {
        painter->setPen(Qt::NoPen);
        // An alpha of 31 of 255 lets the ground through, so what the pill looks like depends on
        // it. That is why the ground is handed to drawKept() below: a picture made on white would
        // be wrong on a tinted row.
        painter->setBrush(QColor(22, 163, 74, 31));
        painter->drawRoundedRect(QRectF(box), 12, 12);
        painter->setFont(QFont(u"Inter"_s, 11, QFont::ExtraBold));
        painter->setPen(QColor(0x16A34A));
        RowPaint::drawText(painter, QRectF(box), Qt::AlignCenter, u"\u2713 Paid"_s);
    };
    const auto button = [](QPainter *painter, const QRect &box) {
        painter->setPen(QPen(QColor(23, 84, 247, 64), 1));
        painter->setBrush(QColor(0xEFF4FF));
        painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    };
    const auto avatar = [](QPainter *painter, const QRect &box) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0x16A34A));
        painter->drawEllipse(box);
        painter->setPen(Qt::white);
        painter->setFont(QFont(u"Inter"_s, 14, QFont::ExtraBold));
        RowPaint::drawText(painter, box, Qt::AlignCenter | Qt::TextSingleLine, u"S"_s);
    };
    const auto drawn = [&](const std::function<void(QPainter &)> &draw) {
        QImage image(QSize(200, 200) * ratio, format);
        image.setDevicePixelRatio(ratio);
        image.fill(ground);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(shift);
        draw(painter);
        return image;
    };
    // The three boxes do not overlap: the button starts 40 below the top of a pill 24 high, and
    // the avatar 110 to the right of a pill 74 wide. So each piece lies on the bare ground that
    // drawKept() is told of.
    const QRect pillBox(corner, QSize(74, 24));
    const QRect buttonBox(corner + QPoint(0, 40), QSize(100, 32));
    const QRect avatarBox(corner + QPoint(110, 0), QSize(36, 36));
    for (const QPoint &step : {QPoint(0, 0), QPoint(0, 0), QPoint(31, 64)}) {
        const QImage inPlace = drawn([&](QPainter &painter) {
            pill(&painter, pillBox.translated(step));
            button(&painter, buttonBox.translated(step));
            avatar(&painter, avatarBox.translated(step));
        });
        const QImage kept = drawn([&](QPainter &painter) {
            RowPaint::drawKept(&painter, pillBox.translated(step), ground, u"pill"_s, pill);
            RowPaint::drawKept(&painter, buttonBox.translated(step), ground, u"button"_s, button);
            RowPaint::drawKept(&painter, avatarBox.translated(step), ground, u"avatar"_s, avatar);
        });
        QCOMPARE(largestDifference(kept, inPlace), 0);
    }
}

void TestPaintingCaches::recordRowsLookAsPaintedInPlace_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("payment history") << u"orders"_s;
    QTest::newRow("results") << u"results"_s;
    QTest::newRow("exam history") << u"exams"_s;
    QTest::newRow("exam history, narrow") << u"exam cards"_s;
    QTest::newRow("roster") << u"roster"_s;
    QTest::newRow("roster, narrow") << u"roster blocks"_s;
}

// The lists whose rows lay their pills and buttons from kept pictures look,
// pixel for pixel, as they do painting them in place in every row.
void TestPaintingCaches::recordRowsLookAsPaintedInPlace()
{
    QFETCH(QString, list);
    // The reader takes an object, so the array is wrapped as the member rows first. The rows are
    // copied out, because the parsed reply ends with this function.
    const auto objects = [](const char *json) {
        QList<Json::Object> out;
        const Json::Object reply = Json::parseObject(QByteArray("{\"rows\":") + json + '}').value();
        for (const Json::Value &row : reply.at("rows").as_array())
            out << row.as_object();
        return out;
    };
    QWidget *view = nullptr;
    // Holds for the cases that do not set their own; the two narrow ones below take 420 and so
    // have the same view laid out in little room.
    int width = 1100;
    if (list == u"orders"_s) {
        QList<StudentOrder> orders;
        for (const Json::Object &row : objects(R"([{"id":1,"order_number":"KB-1","course_title":"Physics","amount":999},)"
                                               R"({"id":2,"order_number":"KB-2","course_title":"Chemistry","amount":1499}])"))
            orders << StudentOrder::fromJson(row);
        view = new OrderHistoryTable(orders);
    } else if (list == u"results"_s) {
        QList<TeacherAttemptSummary> attempts;
        for (const Json::Object &row : objects(R"([{"id":1,"student_name":"Asha","test_title":"Motion","score_obtained":9,)"
                                               R"("total_marks":12,"is_passed":true,"is_approved":true},)"
                                               R"({"id":2,"student_name":"Ravi","test_title":"Force","score_obtained":3,)"
                                               R"("total_marks":12,"is_passed":false,"is_approved":false}])"))
            attempts << TeacherAttemptSummary::fromJson(row);
        auto *results = new AttemptListView(AttemptRowLook{true, true});
        results->setAttempts(attempts);
        // The prefix takes in both roster rows, which share their data and differ in the width; in
        // the same way the last branch serves both exam rows.
        view = results;
    } else if (list.startsWith(u"roster"_s)) {
        QList<StudentRosterEntry> entries;
        for (const Json::Object &row : objects(R"([{"name":"Asha Rao","course_title":"Physics","progress":40,"status":"active",)"
                                               R"("mobile":"9876543210","enrolled_at":"2025-02-14T10:10:00"},)"
                                               R"({"name":"Ravi","course_title":"Chemistry","progress":100,"status":"inactive",)"
                                               R"("mobile":"9876500000","enrolled_at":"2025-03-01T09:00:00"}])"))
            entries << StudentRosterEntry::fromJson(row);
        view = new TeacherRosterView(entries);
        if (list == u"roster blocks"_s)
            width = 420;
    } else {
        QList<StudentTestAttemptModel> attempts;
        for (const Json::Object &row : objects(R"([{"test_id":1,"test_title":"Motion","course_title":"Physics",)"
                                               R"("total_marks_obtained":9,"is_approved":true,"is_passed":true},)"
                                               R"({"test_id":2,"test_title":"Force","course_title":"Physics",)"
                                               R"("total_marks_obtained":3,"is_approved":true,"is_passed":false},)"
                                               R"({"test_id":3,"test_title":"Work","course_title":"Physics","is_approved":false}])"))
            attempts << StudentTestAttemptModel::fromJson(row);
        view = new StudentExamHistory(attempts);
        if (list == u"exam cards"_s)
            width = 420;
    }
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->addWidget(view);
    column->addStretch(1);
    window.resize(width, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Laying out one widget can post events that lay out another, so the queue is run a few times
    // before the picture is taken.
    for (int pass = 0; pass < 5; ++pass)
        QApplication::processEvents();
    const auto shot = [&] {
        QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        window.render(&image);
        return image;
    };
    // The switch is not tied to one view, so it has to be turned on again before the next shots
    // and for the tests to come. No check that could leave the function stands in between.
    RowPaint::setKeepsPieces(false);
    const QImage inPlace = shot();
    RowPaint::setKeepsPieces(true);
    // With the keeping on, the first shot may make the pictures and the second is drawn from them;
    // both have to equal the one painted in place.
    for (int time = 0; time < 2; ++time)
        QCOMPARE(largestDifference(shot(), inPlace), 0);
}

QTEST_MAIN(TestPaintingCaches)
#include "test_ui_painting_caches.moc"
