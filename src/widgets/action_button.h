#pragma once

#include <QColor>
#include <QMargins>
#include <QString>

class ClickPanel;

// A button with an optional icon before its label, in the colours given; it
// is named by its label for assistive technology.
struct ButtonLook
{
    QColor fill;
    QColor text;
    QColor border = QColor();
    qreal radius = 12;
    double fontSize = 12.5;
    QMargins padding = QMargins(16, 10, 16, 10);
};
ClickPanel *actionButton(const QString &icon, const QString &label, const ButtonLook &look);
