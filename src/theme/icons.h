#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Material icons bundled with the client. A name is the icon's name with the
// variant as suffix: "settings" (filled), "settings_outlined",
// "grid_view_rounded", "north_east_sharp". Only the icons listed in
// src/theme/icons.txt are bundled; add a name there to use it.
namespace Icons {

// The icon tinted with the colour. It is drawn from the vector picture at the
// size and device pixel ratio it is asked for, so it stays sharp everywhere;
// the disabled mode draws the colour at 38 % opacity.
QIcon icon(const QString &name, const QColor &color);

// The icon as a pixmap `size` logical pixels square at the device pixel ratio.
QPixmap pixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio);

// Whether the name is bundled.
bool exists(const QString &name);

} // namespace Icons
