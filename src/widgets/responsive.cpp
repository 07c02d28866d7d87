/*
 * Turns one stored window width into margins and font sizes by comparing it with fixed limits on
 * each call.
 */
#include "widgets/responsive.h"

#include <QWidget>

Responsive::Responsive(int width)
    : width_(width)
{
}

Responsive Responsive::forWidget(const QWidget *widget)
{
    // Without a widget the width is 0, which lands in the narrowest tier of every metric.
    return Responsive(widget ? widget->window()->width() : 0);
}

double Responsive::value(double desktop, double tablet) const
{
    if (width_ >= 1200)
        return desktop;
    if (width_ >= 840)
        return tablet;
    return 16;
}

int Responsive::hp() const
{
    return width_ >= 1200 ? 28 : width_ >= 840 ? 24 : 16;
}

int Responsive::vp() const
{
    return width_ >= 1200 ? 24 : width_ >= 840 ? 20 : 16;
}

QMargins Responsive::pagePadding() const
{
    return QMargins(hp(), vp(), hp(), vp());
}

double Responsive::fontSize(double base) const
{
    // The narrowest limit is tested first: at 500 wide a base of 20 gives 18.4.
    if (width_ < 480)
        return base * 0.88;
    if (width_ < 600)
        return base * 0.92;
    if (width_ < 840)
        return base * 0.96;
    return base;
}
