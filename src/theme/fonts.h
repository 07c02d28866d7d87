#pragma once

#include <QFont>

// Fonts by logical pixel size. QFont only takes whole pixel sizes, while the
// screens use sizes such as 12.5 and 10.5, so fractional sizes go through
// point sizes at the screen's logical resolution.
namespace Fonts {

inline constexpr const char *interFamily = "Inter";
inline constexpr const char *jakartaFamily = "Plus Jakarta Sans";
inline constexpr const char *outfitFamily = "Outfit";

// `weight` on the 100..900 scale (QFont::Weight values).
QFont inter(double pixelSize, int weight = QFont::Normal);
QFont jakarta(double pixelSize, int weight = QFont::ExtraBold);
QFont outfit(double pixelSize, int weight = QFont::Black);
// The system's fixed-width face at the pixel size and weight.
QFont mono(double pixelSize, int weight = QFont::Normal);

// A copy of the font at the size.
QFont sized(QFont font, double pixelSize);
// The size of the font in logical pixels.
double pixelSize(const QFont &font);

// Letter spacing in logical pixels (negative tightens).
QFont spaced(QFont font, double letterSpacing);

} // namespace Fonts
