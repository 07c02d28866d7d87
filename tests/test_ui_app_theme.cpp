/*
 * Checks the application's theme as widgets really draw it: font faces, text styles, palette
 * colours, outlines, padding and buttons, largely by grabbing a widget into an image and comparing
 * pixels. The test functions share one QApplication and with it the font database, palette and
 * style of the process, and Qt Test runs them in the order of their declaration. The first needs
 * the application unthemed, the second applies the theme, and those after it rely on that and on
 * which faces have been registered by then. Moving a function or running one alone changes what it
 * finds.
 */
#include "theme/app_theme.h"
#include "theme/bundled_fonts.h"
#include "theme/fonts.h"
#include "widgets/text_field.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

const QColor brandBlue(0x17, 0x54, 0xF7);

// Compares channel by channel and ignores alpha. With the default tolerance a red of 0x17 still
// matches 0x1F, which is 8 away, but not 0x20, which is 9 away.
bool near(QColor a, QColor b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

QString hex(QColor c)
{
    return c.name();
}

// The colour of the outline at the middle of the top edge (inset by the widget's top room).
QColor outlineColour(QWidget &field, int top = 0)
{
    // grab() renders the widget even when it is not on screen. The image is in device pixels, so
    // `top` equals a widget coordinate only at a device pixel ratio of 1.
    const QImage image = field.grab().toImage();
    return image.pixelColor(image.width() / 2, top);
}

} // namespace

class TestAppTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before the theme is applied.
    void reportsFacesThatFailToLoad();
    void appliesFacesAndTextStyles();
    // Counts the registered faces, so it has to follow the function above directly: a face asked
    // for in between would change the counts.
    void headlineFacesComeAsAsked();
    void paletteHoldsTheThemeColours();
    void fieldOutlineFollowsState_data();
    void fieldOutlineFollowsState();
    void fieldKeepsItsPadding();
    void raisedAndFlatButtons();
    void textFieldLabelFloats();
};

void TestAppTheme::reportsFacesThatFailToLoad()
{
    // Expected warnings must be announced before the call that logs them. Qt Test also fails the
    // function when an announced message does not come, which is why the one for Inter depends on
    // whether the system has that family.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Font face :/fonts/Missing-Face.ttf could not be loaded")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"Plus Jakarta Sans\" is not available")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"Outfit\" is not available")));
    if (!QFontDatabase::families().contains(QStringLiteral("Inter")))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"Inter\" is not available")));
    const QStringList failed = BundledFonts::registerFiles({QStringLiteral(":/fonts/Missing-Face.ttf")});
    QCOMPARE(failed, QStringList{QStringLiteral(":/fonts/Missing-Face.ttf")});
    // A standard face stands in for a family that could not be had.
    QVERIFY(QFont::substitutes(QStringLiteral("Outfit")).contains(QStringLiteral("Inter"), Qt::CaseInsensitive));
    // Which face is really used can be checked only where the system has Inter; elsewhere the font
    // database would pick some other fallback.
    if (QFontDatabase::families().contains(QStringLiteral("Inter")))
        QCOMPARE(QFontInfo(Fonts::outfit(24)).family(), QStringLiteral("Inter"));
}

void TestAppTheme::appliesFacesAndTextStyles()
{
    // Counting the files that exist gives a clear message when a face is missing, where the checks
    // below would only report a wrong family.
    QStringList bundled;
    for (const QString &file : BundledFonts::files())
        if (QFile::exists(file))
            bundled << file;
    QVERIFY2(bundled.size() == BundledFonts::files().size(), "some faces were not bundled at configure time");
    AppTheme::apply(*qApp);

    // The text face is there at once; the headline and display faces are
    // registered when a screen first asks for them, before it shows them.
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Inter")));
    QCOMPARE(QFontInfo(Fonts::outfit(24)).family(), QStringLiteral("Outfit"));
    QCOMPARE(QFontInfo(Fonts::jakarta(16)).family(), QStringLiteral("Plus Jakarta Sans"));
    // Read only after the two requests above, since asking for those faces is what registers them.
    const QStringList families = QFontDatabase::families();
    for (const char *family : {"Inter", "Plus Jakarta Sans", "Outfit"})
        QVERIFY2(families.contains(QString::fromLatin1(family)), family);

    struct Expected
    {
        AppTheme::TextStyle style;
        const char *family;
        int weight;
        double size;
    };
    // Sizes are in pixels, kept as double to match what Fonts::pixelSize() returns.
    const Expected table[] = {
        {AppTheme::TextStyle::headlineMedium, "Plus Jakarta Sans", QFont::ExtraBold, 28},
        {AppTheme::TextStyle::headlineSmall, "Plus Jakarta Sans", QFont::ExtraBold, 24},
        {AppTheme::TextStyle::titleLarge, "Plus Jakarta Sans", QFont::ExtraBold, 22},
        {AppTheme::TextStyle::titleMedium, "Plus Jakarta Sans", QFont::ExtraBold, 16},
        {AppTheme::TextStyle::headlineLarge, "Inter", QFont::Normal, 32},
        {AppTheme::TextStyle::bodyMedium, "Inter", QFont::Normal, 14},
        {AppTheme::TextStyle::labelLarge, "Inter", QFont::Medium, 14},
    };
    for (const Expected &row : table) {
        const QFont font = AppTheme::font(row.style);
        // QFontInfo tells which face was matched, while the QFont would only echo the request; a
        // missing face or weight shows up here.
        const QFontInfo info(font);
        QCOMPARE(info.family(), QString::fromLatin1(row.family));
        QCOMPARE(info.weight(), row.weight);
        QCOMPARE(Fonts::pixelSize(font), row.size);
    }
    QCOMPARE(AppTheme::textColor(AppTheme::TextStyle::titleLarge), QColor(0x0F, 0x17, 0x2A));

    // Text that names no face is Inter; the screens' own faces resolve too.
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Inter"));
    QCOMPARE(QFontInfo(Fonts::outfit(24)).family(), QStringLiteral("Outfit"));
    // outfit() was given no weight, so this also fixes Black as its default.
    QCOMPARE(QFontInfo(Fonts::outfit(24)).weight(), int(QFont::Black));
    QCOMPARE(QFontInfo(Fonts::inter(17.5, QFont::Black)).weight(), int(QFont::Black));
    // QFont::pixelSize() is a whole number, so a fractional size has to be read back through
    // Fonts::pixelSize(). A whole size such as 14 can be read from the font itself as well.
    QCOMPARE(Fonts::pixelSize(Fonts::inter(12.5)), 12.5);
    QCOMPARE(Fonts::inter(14).pixelSize(), 14);
}

void TestAppTheme::headlineFacesComeAsAsked()
{
    // So far the screens asked for Outfit Black and Plus Jakarta Sans ExtraBold only.
    QCOMPARE(QFontDatabase::styles(QStringLiteral("Outfit")), QStringList{QStringLiteral("Black")});
    QCOMPARE(QFontDatabase::styles(QStringLiteral("Plus Jakarta Sans")), QStringList{QStringLiteral("ExtraBold")});
    // Another weight brings its own face; one between two faces brings both,
    // for the font database to choose from as it would from the whole family.
    QCOMPARE(QFontInfo(Fonts::outfit(20, QFont::Medium)).weight(), int(QFont::Medium));
    // Black from before and the Medium just asked for.
    QCOMPARE(QFontDatabase::styles(QStringLiteral("Outfit")).size(), 2);
    // 650 falls between two faces that are not registered yet, so the count goes from 1 to 3.
    Fonts::jakarta(20, 650);
    QCOMPARE(QFontDatabase::styles(QStringLiteral("Plus Jakarta Sans")).size(), 3);
    // The heaviest face stands for any heavier weight.
    Fonts::jakarta(20, QFont::Black);
    // Black (900) lies above ExtraBold (800), which is registered already, so nothing is added.
    QCOMPARE(QFontDatabase::styles(QStringLiteral("Plus Jakarta Sans")).size(), 3);
}

void TestAppTheme::paletteHoldsTheThemeColours()
{
    const QPalette palette = QApplication::palette();
    QCOMPARE(palette.color(QPalette::Window), QColor(0xF0, 0xF4, 0xF9));
    QCOMPARE(palette.color(QPalette::Highlight), brandBlue);
    QCOMPARE(palette.color(QPalette::PlaceholderText), QColor(0x94, 0xA3, 0xB8));
    const std::unique_ptr<QStyle> style(AppTheme::light());
    QCOMPARE(style->standardPalette().color(QPalette::Window), QColor(0xF0, 0xF4, 0xF9));

    QPushButton button;
    // Polishing normally waits until a widget is first shown. Forcing it here lets the style set
    // the palette and font before they are read.
    button.ensurePolished();
    QCOMPARE(button.palette().color(QPalette::Button), brandBlue);
    QCOMPARE(button.palette().color(QPalette::ButtonText), QColor(Qt::white));
    QCOMPARE(button.font().weight(), int(QFont::ExtraBold));
    QCOMPARE(button.font().pixelSize(), 14);
    QLineEdit field;
    field.ensurePolished();
    QCOMPARE(field.palette().color(QPalette::Base), QColor(0xF8, 0xFA, 0xFC));
}

void TestAppTheme::fieldOutlineFollowsState_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QColor>("outline");
    QTest::newRow("idle") << false << false << QColor(0xE2, 0xE8, 0xF0);
    QTest::newRow("focused") << false << true << QColor(0x2F, 0x77, 0xFF);
    QTest::newRow("error") << true << false << QColor(0xF4, 0x3F, 0x5E);
    // With both flags set, the error colour wins over the focus colour.
    QTest::newRow("error while focused") << true << true << QColor(0xF4, 0x3F, 0x5E);
}

void TestAppTheme::fieldOutlineFollowsState()
{
    QFETCH(bool, error);
    QFETCH(bool, focused);
    QFETCH(QColor, outline);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Takes the focus in the rows where the tested field must not have it.
    auto *other = new QLineEdit;
    auto *field = new QLineEdit;
    layout->addWidget(other);
    layout->addWidget(field);
    // The outline depends on this dynamic property; set before the window is shown, it already
    // counts for the first paint.
    field->setProperty("error", error);
    window.show();
    // A widget has the keyboard focus only while its window is active, so the focus is set after
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    (focused ? field : other)->setFocus();
    QTRY_COMPARE(field->hasFocus(), focused);

    const QColor seen = outlineColour(*field);
    // The wide tolerance allows for blended outline pixels and still tells the states apart: the
    // idle and the focused outline differ by 179 in red alone.
    QVERIFY2(near(seen, outline, 24), qPrintable(hex(seen)));
    const QImage image = field->grab().toImage();
    // Column 8 at half height lies inside the outline and before the text, so it shows the plain
    // fill.
    QVERIFY(near(image.pixelColor(8, image.height() / 2), QColor(0xF8, 0xFA, 0xFC), 2));
}

void TestAppTheme::fieldKeepsItsPadding()
{
    QLineEdit field;
    const int text = field.fontMetrics().height();
    QCOMPARE(field.sizeHint().height(), text + 28);
    field.resize(300, field.sizeHint().height());
    field.setText(QStringLiteral("W"));
    QImage image = field.grab().toImage();
    // Nothing of the text in the first 16 pixels inside the outline.
    for (int x = 2; x < 16; ++x)
        QVERIFY2(near(image.pixelColor(x, image.height() / 2), QColor(0xF8, 0xFA, 0xFC), 2), qPrintable(QString::number(x)));
    // The counterpart to the loop above: ink must appear in columns 16 to 31, so the padding is
    // not much wider than 16 either.
    bool drawn = false;
    for (int x = 16; x < 32 && !drawn; ++x)
        drawn = !near(image.pixelColor(x, image.height() / 2), QColor(0xF8, 0xFA, 0xFC), 20);
    QVERIFY(drawn);
}

void TestAppTheme::raisedAndFlatButtons()
{
    QPushButton raised(QStringLiteral("Retry"));
    const QSize label(raised.fontMetrics().horizontalAdvance(QStringLiteral("Retry")), raised.fontMetrics().height());
    // At least 40 pixels beside the label and exactly 32 above and below together: a label of 40
    // by 17 needs a button at least 80 wide and exactly 49 high.
    QVERIFY(raised.sizeHint().width() >= label.width() + 40);
    QCOMPARE(raised.sizeHint().height(), label.height() + 32);
    raised.resize(raised.sizeHint());
    QImage image = raised.grab().toImage();
    // Column 4 lies in the side padding, clear of the label, and half height keeps it away from
    // the rounded corners.
    QVERIFY(near(image.pixelColor(4, image.height() / 2), brandBlue, 2));
    QVERIFY(!near(image.pixelColor(1, 1), brandBlue, 40)); // rounded corner

    QPushButton flat(QStringLiteral("Cancel"));
    flat.setFlat(true);
    flat.resize(flat.sizeHint());
    QVERIFY(flat.sizeHint().height() >= 40);
    image = flat.grab().toImage();
    QVERIFY(!near(image.pixelColor(4, image.height() / 2), brandBlue, 40));
    // Where the glyphs fall depends on the font, so the whole image is searched for one pixel
    // close to the brand colour.
    bool blueText = false;
    for (int x = 0; x < image.width() && !blueText; ++x)
        for (int y = 0; y < image.height() && !blueText; ++y)
            blueText = near(image.pixelColor(x, y), brandBlue, 30);
    QVERIFY(blueText);
}

void TestAppTheme::textFieldLabelFloats()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit;
    auto *field = new TextField(QStringLiteral("Full Name"));
    field->setHint(QStringLiteral("e.g. Asha Rao"));
    layout->addWidget(other);
    layout->addWidget(field);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    QCOMPARE(field->accessibleName(), QStringLiteral("Full Name"));
    // The extra 8 pixels are room above the outline, which is why the outline is looked for in row
    // 8 further down.
    QCOMPARE(field->sizeHint().height(), QLineEdit().sizeHint().height() + 8);
    // Resting: the label stands where the hint would.
    QVERIFY(!field->labelFloats());
    QVERIFY(field->placeholderText().isEmpty());

    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QVERIFY(field->labelFloats());
    QCOMPARE(field->placeholderText(), QStringLiteral("e.g. Asha Rao"));

    // Typed text must keep the label floating once the focus has left.
    QTest::keyClicks(field, QStringLiteral("Asha"));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QVERIFY(field->labelFloats()); // filled
    // With neither focus nor text, the label goes back to rest.
    field->clear();
    QVERIFY(!field->labelFloats());

    field->setError(true);
    QVERIFY(field->hasError());
    const QColor seen = outlineColour(*field, 8);
    QVERIFY2(near(seen, QColor(0xF4, 0x3F, 0x5E), 24), qPrintable(hex(seen)));
}

// The QApplication must exist before any widget, font or palette is used. qExec() returns the
// number of failed checks, which becomes the exit code.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestAppTheme test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_ui_app_theme.moc"
