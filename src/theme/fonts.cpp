/*
 * Builds fonts by pixel size. The bundled families share one path, which asks for the face before
 * making the QFont and then sets weight and size, while the fixed-width font comes from the
 * system. Setting a fractional size and reading it back both use the screen's resolution, so the
 * conversions cancel out.
 */
#include "theme/fonts.h"

#include "theme/bundled_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

// Point sizes are resolved against the logical resolution of the screen.
double logicalDpi()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    // With no screen, 12.5 px becomes 9.375 pt.
    return 96.0;
}

QFont family(const char *name, double pixelSize, int weight)
{
    BundledFonts::requireFace(name, weight);
    QFont font(QString::fromLatin1(name));
    font.setWeight(QFont::Weight(weight));
    return Fonts::sized(font, pixelSize);
}

} // namespace

namespace Fonts {

QFont inter(double pixelSize, int weight)
{
    return family(interFamily, pixelSize, weight);
}

QFont jakarta(double pixelSize, int weight)
{
    return family(jakartaFamily, pixelSize, weight);
}

QFont outfit(double pixelSize, int weight)
{
    return family(outfitFamily, pixelSize, weight);
}

QFont mono(double pixelSize, int weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Rounds to whole pixels, so 12.5 gives 13, unlike sized().
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(QFont::Weight(weight));
    return font;
}

QFont sized(QFont font, double pixelSize)
{
    // Zero or less keeps the font's own size.
    if (pixelSize <= 0)
        return font;
    if (std::abs(pixelSize - std::round(pixelSize)) < 1e-6)
        font.setPixelSize(int(std::round(pixelSize)));
    else
        font.setPointSizeF(pixelSize * 72.0 / logicalDpi());
    return font;
}

double pixelSize(const QFont &font)
{
    // QFont reports -1 here when its size was set in points.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * logicalDpi() / 72.0;
}

QFont spaced(QFont font, double letterSpacing)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

} // namespace Fonts
