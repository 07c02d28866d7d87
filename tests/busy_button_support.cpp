/*
 * Grabs the button's face and counts near-white pixels to the right of a visible spinner, within
 * the spinner's rows and short of the last 20 columns. At width 200 the spinner must end before x
 * 92, and at least 21 such pixels must follow.
 */
#include "busy_button_support.h"

bool drawsLabelAfterSpinner(QAbstractButton *button)
{
    const auto *spinner = button->findChild<Spinner *>();
    if (!spinner || !spinner->isVisible() || spinner->geometry().right() >= button->width() / 2 - 8)
        return false;
    const QImage picture = button->grab().toImage();
    const QRect spun = spinner->geometry();
    int white = 0;
    for (int y = spun.top(); y <= spun.bottom(); ++y)
        for (int x = spun.right() + 1; x < picture.width() - 20; ++x) {
            const QColor c = picture.pixelColor(x, y);
            white += c.red() > 220 && c.green() > 220 && c.blue() > 220;
        }
    return white > 20;
}
