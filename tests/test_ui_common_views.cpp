/*
 * Builds small shared widgets one at a time, reads their properties and then samples single pixels
 * of what they paint. Pictures come either from drawing onto a transparent image, where alpha 0
 * means nothing was painted, or from grab(), which takes in the widget's own background. Colours
 * that antialiasing or blending may shift go through near(); the rest must match exactly. A slot
 * ending in _data fills the table for the slot it is named after, which Qt Test then runs once per
 * row.
 */
#include "config.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/app_avatar.h"
#include "widgets/card_container.h"
#include "widgets/empty_state.h"
#include "widgets/korvel_brand_logo.h"
#include "widgets/korvel_logo_painter.h"
#include "widgets/launch_web_url.h"
#include "widgets/status_badge.h"

#include <QApplication>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The avatar is handed this blue, while the logo is given only a size and has to bring the same
// blue itself.
const QColor brandBlue(0x17, 0x54, 0xF7);

// Paints the widget with its children at one image pixel per widget unit, so the coordinates the
// tests sample are widget coordinates.
QImage render(QWidget &widget)
{
    // Polishing comes first because the style may change the font, and with it the size hint read
    // below.
    widget.ensurePolished();
    // A widget that was never resized reports a default size that is not empty, so WA_Resized is
    // asked as well. A size set by the caller, such as the 400 wide empty state, is kept.
    if (widget.size().isEmpty() || !widget.testAttribute(Qt::WA_Resized))
        widget.resize(widget.sizeHint());
    // Without the window background, so what the view leaves unpainted stays transparent.
    QImage image(widget.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the alpha checks mean something only after this
    // fill.
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Compares each channel on its own, limits included: with 6, a red of 23 accepts 17 to 29. Alpha
// is left out, so a transparent pixel compares as black; tests that care about coverage read alpha
// themselves.
bool near(QColor a, QColor b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// For failure messages, as #AARRGGBB, so that the alpha near() ignores can be seen.
QString hex(QColor c)
{
    return c.name(QColor::HexArgb);
}

} // namespace

// There are no fields: each run of a slot builds its widgets anew, and none carries over from one
// data row to the next.
class TestCommonViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void avatarUpperCasesItsText_data();
    void avatarUpperCasesItsText();
    void badgeShowsWholeLabelOnTint();
    void badgeGivesWayInANarrowRow_data();
    void badgeGivesWayInANarrowRow();
    void brandLogoKeepsCornerAndScalesMark_data();
    void brandLogoKeepsCornerAndScalesMark();
    void logoPainterDrawsTheMark();
    void cardInsetsChildInsideBorder_data();
    void cardInsetsChildInsideBorder();
    void cardWithoutPaddingClipsCorners();
    void emptyStateShowsItsTexts();
    void websiteOpensThroughDesktop();
};

// The three sizes give text of 12.8, 14.4 and 17.6 pixels at the factor 0.4, so a font size
// rounded to whole pixels would fail.
void TestCommonViews::avatarUpperCasesItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lower-case letter") << QStringLiteral("r") << 32 << QStringLiteral("R");
    QTest::newRow("upper-case letter") << QStringLiteral("A") << 36 << QStringLiteral("A");
    QTest::newRow("several letters") << QStringLiteral("ab") << 44 << QStringLiteral("AB");
}

void TestCommonViews::avatarUpperCasesItsText()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QString, shown);
    AppAvatar avatar(text, size, brandBlue);
    QCOMPARE(avatar.shownText(), shown);
    QCOMPARE(avatar.accessibleName(), shown);
    QCOMPARE(avatar.sizeHint(), QSize(size, size));
    QCOMPARE(avatar.minimumSize(), QSize(size, size));
    QCOMPARE(avatar.font().weight(), int(QFont::ExtraBold));
    QCOMPARE(Fonts::pixelSize(avatar.font()), size * 0.4);

    const QImage image = render(avatar);
    // Two pixels below the top of the circle, clear of its blended edge and above the text.
    QVERIFY(near(image.pixelColor(size / 2, 2), brandBlue));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0); // round, not square
    // White text at the centre.
    bool white = false;
    // Searches the middle half, 8 to 23 for size 32, and stops at the first hit. Thin strokes may
    // hold no pure white, hence the tolerance of 30; the blue cannot pass, as its red is 23.
    for (int x = size / 4; x < size * 3 / 4 && !white; ++x)
        for (int y = size / 4; y < size * 3 / 4 && !white; ++y)
            white = near(image.pixelColor(x, y), Qt::white, 30);
    QVERIFY(white);
}

void TestCommonViews::badgeShowsWholeLabelOnTint()
{
    const QColor green(0x10, 0xB9, 0x81);
    QWidget white;
    // The badge's fill is translucent, so it needs an opaque white parent for its final colour to
    // be predictable.
    white.setAutoFillBackground(true);
    QPalette palette = white.palette();
    palette.setColor(QPalette::Window, Qt::white);
    white.setPalette(palette);
    // The parent on the stack deletes the badge, so the reference stays valid to the end of the
    // slot.
    auto &badge = *new StatusBadge(QStringLiteral("Active"), green, &white);
    const QFontMetricsF metrics(badge.font());
    QCOMPARE(badge.font().weight(), int(QFont::Bold));
    QCOMPARE(Fonts::pixelSize(badge.font()), 10.5);
    // Room for the text plus 9 on either side, and below 4 above and under it; the label search
    // further down keeps to the same margins.
    QVERIFY(badge.sizeHint().width() >= metrics.horizontalAdvance(QStringLiteral("Active")) + 18);
    QVERIFY(badge.sizeHint().height() >= metrics.height() + 8);
    QCOMPARE(badge.accessibleName(), QStringLiteral("Active"));
    // Parent and badge get the same size and the badge stays at (0, 0), so image coordinates are
    // badge coordinates.
    white.resize(badge.sizeHint());
    badge.resize(badge.sizeHint());
    const QImage image = white.grab().toImage();
    // The fill is the colour at 10 % over white.
    const QColor tint(255 + (green.red() - 255) / 10, 255 + (green.green() - 255) / 10, 255 + (green.blue() - 255) / 10);
    // For this green the tint is (232, 248, 243): red is 255 + (16 - 255) / 10, where integer
    // division turns -23.9 into -23. The tolerance of 4 covers that truncation. At x = 3 the pixel
    // lies left of the label.
    QVERIFY2(near(image.pixelColor(3, image.height() / 2), tint, 4), qPrintable(hex(image.pixelColor(3, image.height() / 2))));
    // The label: some pixel close to the colour itself.
    bool label = false;
    // The tint's red of 232 is far from the label's 16, so even a tolerance of 40 cannot mistake
    // the fill for text.
    for (int x = 9; x < image.width() - 9 && !label; ++x)
        for (int y = 4; y < image.height() - 4 && !label; ++y)
            label = near(image.pixelColor(x, y), green, 40);
    QVERIFY(label);
}

// A long label gives way when its row is short of room, cut with an
// ellipsis and whole in the tooltip and the accessible name; a short one,
// and a long one with room, stand whole.
void TestCommonViews::badgeGivesWayInANarrowRow_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cut");
    const QString medium = QStringLiteral("Hinglish (Hindi + English) for Competitive Examinations");
    QTest::newRow("long, with room") << medium << 600 << false;
    QTest::newRow("long, short of room") << medium << 240 << true;
    // The 60 is only a request: a window's layout keeps it from getting smaller than the layout's
    // minimum. Uncut rows therefore check the badge against its size hint and not against the
    // row's width.
    QTest::newRow("short, short of room") << QStringLiteral("Free Preview") << 60 << false;
}

void TestCommonViews::badgeGivesWayInANarrowRow()
{
    QFETCH(QString, label);
    QFETCH(int, width);
    QFETCH(bool, cut);
    QWidget row;
    auto *line = new QHBoxLayout(&row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *badge = new StatusBadge(label, Qt::blue);
    // The layout hands the badge to the row as its parent, which also deletes it.
    line->addWidget(badge);
    auto *rating = new QLabel(QStringLiteral("4.8"));
    // Takes up the spare room, so that in a wide row the badge is not stretched past its hint.
    line->addStretch(1);
    line->addWidget(rating);
    row.resize(width, 40);
    row.show();
    // Widths are settled only once the window is laid out and shown, and whether the label is cut
    // depends on them.
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QCOMPARE(badge->isElided(), cut);
    QCOMPARE(badge->accessibleName(), label);
    // A tooltip is expected only where it adds something, so a whole label has an empty one.
    QCOMPARE(badge->toolTip(), cut ? label : QString());
    if (cut) {
        // The row stands within its width, the rating whole beside the badge.
        QVERIFY(badge->geometry().right() < rating->geometry().left());
        // right() is left + width - 1, so a rating that ends exactly at the row's edge still
        // passes.
        QVERIFY(rating->geometry().right() < width);
    } else {
        QCOMPARE(badge->width(), badge->sizeHint().width());
    }
}

// The corner is fixed while the mark scales, so the sizes lie far apart: two radii of 11 take 22
// of the 32 pixels of the smallest side, but only 22 of 96 in the largest.
void TestCommonViews::brandLogoKeepsCornerAndScalesMark_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("rail") << 32;
    QTest::newRow("sidebar") << 36;
    QTest::newRow("large") << 96;
}

void TestCommonViews::brandLogoKeepsCornerAndScalesMark()
{
    QFETCH(int, size);
    KorvelBrandLogo logo(size);
    QCOMPARE(logo.sizeHint(), QSize(size, size));
    QCOMPARE(logo.minimumSize(), QSize(size, size));
    QVERIFY(logo.graphicsEffect()); // the soft shadow

    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Removing the effect deletes it, so the check that it exists has to come before this.
    logo.setGraphicsEffect(nullptr); // the picture itself, without the shadow
    logo.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    // Radius 11 at every size: the pixel 2 in from the corner lies outside
    // the curve, the one 11 in along the edge inside it.
    QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
    // The curve's centre is (11, 11). The middle of pixel (1, 1) is about 13.4 away and falls
    // outside, that of (11, 1) about 9.5 and falls inside.
    QVERIFY(near(image.pixelColor(11, 1), brandBlue));
    QVERIFY(near(image.pixelColor(1, 11), brandBlue));

    // The mark fills the middle 55 %: its top-left square and the gap.
    const double area = size * 0.55;
    const double origin = (size - area) / 2;
    // One unit of the mark's 24-unit grid. For size 96 the area is 52.8, the origin 21.6 and u
    // 2.2, which puts inSquare at 35 and inCircle at 60 on both axes.
    const double u = area / 24;
    const QPoint inSquare(int(origin + 6.5 * u), int(origin + 6.5 * u));
    const QPoint inGap(int(origin + 12 * u), int(origin + 6.5 * u));
    const QPoint inCircle(int(origin + 17.5 * u), int(origin + 17.5 * u));
    // The painter test below expects this square at 95 % opacity. Over the blue that gives a red
    // of about 243, 12 short of white, so the default tolerance of 6 would be too tight.
    QVERIFY2(near(image.pixelColor(inSquare), Qt::white, 20), qPrintable(hex(image.pixelColor(inSquare))));
    QVERIFY(near(image.pixelColor(inCircle), Qt::white, 20));
    QVERIFY(near(image.pixelColor(inGap), brandBlue, 20));
    QVERIFY(near(image.pixelColor(size / 2, int(origin) - 1), brandBlue));
}

void TestCommonViews::logoPainterDrawsTheMark()
{
    QImage image(240, 240, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The block ends the painter, and with it all drawing, before pixels are read.
        QPainter painter(&image);
        KorvelLogoPainter(Qt::white).paint(&painter, QSizeF(240, 240));
    }
    // Units of 10 pixels on the 24-unit grid.
    QCOMPARE(image.pixelColor(65, 65).alpha(), qRound(255 * 0.95)); // top left, 95 %
    QCOMPARE(image.pixelColor(175, 65), QColor(Qt::white)); // top right
    QCOMPARE(image.pixelColor(65, 175), QColor(Qt::white)); // bottom left
    QCOMPARE(image.pixelColor(175, 175), QColor(Qt::white)); // circle centre
    // With its centre at (175, 175) and radius 35 the circle starts at y = 140, so 143 is just
    // inside.
    QCOMPARE(image.pixelColor(175, 143).alpha(), 255); // inside the radius 35
    // About 26.5 from the centre on both axes, roughly 37.5 in all: within the circle's bounding
    // box, yet beyond its radius.
    QCOMPARE(image.pixelColor(148, 148).alpha(), 0); // the circle's corner area
    QCOMPARE(image.pixelColor(120, 120).alpha(), 0); // the gap
    QCOMPARE(image.pixelColor(25, 65).alpha(), 0); // left of the squares
    // With the square's edges at 30, the corner curve is centred on (52, 52). Pixel 31 lies about
    // 29 from it, outside the radius of 22, and pixel 38 about 19, inside.
    QCOMPARE(image.pixelColor(31, 31).alpha(), 0); // cut by the 22-pixel corner
    QCOMPARE(image.pixelColor(38, 38).alpha(), qRound(255 * 0.95)); // inside it
}

void TestCommonViews::cardInsetsChildInsideBorder_data()
{
    QTest::addColumn<int>("padding");
    QTest::newRow("none") << 0;
    QTest::newRow("sixteen") << 16;
}

void TestCommonViews::cardInsetsChildInsideBorder()
{
    QFETCH(int, padding);
    auto *child = new QWidget;
    child->setMinimumSize(100, 60);
    CardContainer card(child, padding);
    card.resize(300, 200);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QCOMPARE(card.child(), child);
    // The border takes 1 pixel per side, leaving 298 x 198 of 300 x 200. A padding of 16 then
    // gives the child (17, 17) and 266 x 166.
    QCOMPARE(child->geometry(), QRect(1 + padding, 1 + padding, 298 - 2 * padding, 198 - 2 * padding));
    // Only content that can reach the corners is clipped, by corner squares
    // above it rather than by a picture of the whole card.
    QVERIFY(!card.graphicsEffect());
    QCOMPARE(card.findChildren<QWidget *>(QStringLiteral("cardCorner"), Qt::FindDirectChildrenOnly).size(),
             padding == 0 ? 4 : 0);

    const QImage image = card.grab().toImage();
    // Border colours are sampled halfway along the edges, where the rounded corners cannot reach.
    QVERIFY2(near(image.pixelColor(150, 0), QColor(0xE2, 0xE8, 0xF0), 4), qPrintable(hex(image.pixelColor(150, 0))));
    QVERIFY(near(image.pixelColor(0, 100), QColor(0xE2, 0xE8, 0xF0), 4));
    // A plain QWidget child paints no background of its own, so the white seen here is the card's.
    QCOMPARE(image.pixelColor(150, 100), QColor(Qt::white));
}

void TestCommonViews::cardWithoutPaddingClipsCorners()
{
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    // Page, picture and border have clearly different colours, so a sampled pixel tells which of
    // them it shows.
    palette.setColor(QPalette::Window, QColor(0xF0, 0xF4, 0xF9));
    page.setPalette(palette);
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(10, 10, 10, 10);

    // A picture that fills its own background up to the card's edges.
    auto *picture = new QLabel;
    picture->setAutoFillBackground(true);
    QPalette dark = picture->palette();
    dark.setColor(QPalette::Window, QColor(0x0F, 0x17, 0x2A));
    picture->setPalette(dark);
    layout->addWidget(new CardContainer(picture));
    page.resize(320, 220);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    const QImage image = page.grab().toImage();
    // The card spans 10..309 x 10..209; its corners show the page, its middle the picture.
    QVERIFY2(near(image.pixelColor(11, 11), QColor(0xF0, 0xF4, 0xF9)), qPrintable(hex(image.pixelColor(11, 11))));
    QVERIFY(near(image.pixelColor(308, 208), QColor(0xF0, 0xF4, 0xF9)));
    QVERIFY(near(image.pixelColor(160, 110), QColor(0x0F, 0x17, 0x2A)));
    // Row 10 is the border, so at row 12 the picture must already show; the default padding leaves
    // no gap.
    QVERIFY(near(image.pixelColor(160, 12), QColor(0x0F, 0x17, 0x2A)));
    // Along the curve the edge is blended, not cut: pixels between the two colours.
    int blended = 0;
    for (int x = 10; x < 24; ++x)
        for (int y = 10; y < 24; ++y) {
            // Counts pixels that match neither page, picture nor border. A corner cut hard between
            // these three colours would count 0.
            const QColor c = image.pixelColor(x, y);
            blended += !near(c, QColor(0xF0, 0xF4, 0xF9)) && !near(c, QColor(0x0F, 0x17, 0x2A))
                       && !near(c, QColor(0xE2, 0xE8, 0xF0));
        }
    QVERIFY2(blended >= 4, qPrintable(QString::number(blended)));
}

void TestCommonViews::emptyStateShowsItsTexts()
{
    EmptyState state(QStringLiteral("inbox_outlined"), QStringLiteral("No doubts yet"),
                     QStringLiteral("<b>Ask</b> your first question"));
    QCOMPARE(state.titleLabel()->text(), QStringLiteral("No doubts yet"));
    QCOMPARE(state.titleLabel()->textFormat(), Qt::PlainText);
    // The message holds tags on purpose: as plain text they appear as typed instead of turning
    // into bold type.
    QCOMPARE(state.messageLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(state.titleLabel()->font().weight(), int(QFont::ExtraBold));
    QCOMPARE(Fonts::pixelSize(state.titleLabel()->font()), 14.0);
    QCOMPARE(Fonts::pixelSize(state.messageLabel()->font()), 12.5);
    QCOMPARE(state.titleLabel()->palette().color(QPalette::WindowText), QColor(0x1E, 0x29, 0x3B));
    QCOMPARE(state.messageLabel()->palette().color(QPalette::WindowText), QColor(0x64, 0x74, 0x8B));
    QVERIFY(state.messageLabel()->alignment() & Qt::AlignHCenter);
    QCOMPARE(state.layout()->contentsMargins(), QMargins(0, 48, 0, 48));

    // An explicit size makes render() keep the width of 400, which puts the centre at x = 200 and
    // the 64 wide tile at 168 to 231.
    state.resize(400, state.sizeHint().height());
    const QImage image = render(state);
    // The tile: 64 wide, centred, 48 below the top.
    QVERIFY(near(image.pixelColor(200, 48 + 4), QColor(0xF1, 0xF5, 0xF9), 2));
    QVERIFY(near(image.pixelColor(200 - 31, 48 + 32), QColor(0xF1, 0xF5, 0xF9), 2));
    QCOMPARE(image.pixelColor(200, 48 - 2).alpha(), 0);
}

void TestCommonViews::websiteOpensThroughDesktop()
{
    QList<QUrl> opened;
    // The opener records each address instead of opening it, and holds a reference to the local
    // list.
    WebUrlLauncher::setOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    launchWebUrl();
    launchWebUrl(QUrl(QStringLiteral("javascript:alert(1)")));
    launchWebUrl(QUrl(QStringLiteral("file:///etc/passwd")));
    launchWebUrl(QUrl(QStringLiteral("https://example.test/a b")));
    // Reset before the comparisons, because a failing QCOMPARE returns at once and would leave an
    // opener that refers to a list already gone.
    WebUrlLauncher::setOpener({});
    // Of the four calls only the first and the last may arrive; the javascript and file addresses
    // must not reach the opener.
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(0), QUrl(Config::websiteUrl()));
    QCOMPARE(opened.at(1).host(), QStringLiteral("example.test"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The theme is applied here, before any test builds a widget, which is why the program has its
    // own main() and not QTEST_MAIN.
    AppTheme::apply(app);
    TestCommonViews test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ui_common_views.moc"
