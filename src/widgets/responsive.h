#pragma once

#include <QMargins>

class QWidget;

// Layout metrics for one window width, taken when made; it does not follow
// later resizes.
class Responsive
{
public:
    explicit Responsive(int width);

    // For the window that holds the widget.
    static Responsive forWidget(const QWidget *widget);

    int width() const { return width_; }

    // The desktop value from 1200, the tablet value from 840, 16 below.
    double value(double desktop, double tablet) const;
    int hp() const;
    int vp() const;
    QMargins pagePadding() const;
    // Scaled down below 840, 600 and 480.
    double fontSize(double base) const;

private:
    int width_;
};
