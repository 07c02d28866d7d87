#pragma once

// Transitional: forwards to the theme's fonts, icons and brand mark. Use
// theme/fonts.h, theme/icons.h and widgets/common.h directly; this header goes
// once nothing includes it.

#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/common.h"

#include <QGuiApplication>

namespace FrameFallback {

inline QFont font(qreal px, int weight)
{
    return Fonts::inter(px, weight);
}

inline QPixmap icon(const QString &name, int size, const QColor &color)
{
    return Icons::pixmap(name, color, size, qApp ? qApp->devicePixelRatio() : 1.0);
}

class BrandLogo : public KorvelBrandLogo
{
public:
    explicit BrandLogo(int size)
        : KorvelBrandLogo(size)
    {
    }
};

} // namespace FrameFallback
