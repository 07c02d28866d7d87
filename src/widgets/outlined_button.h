#pragma once

#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

// How an outlined button stands where it is used: the label, the outline and
// the optional icon take the button's colour.
struct OutlinedLook
{
    double fontSize = 14;
    // Left and right of the label.
    int padding = 14;
    int height = 46;
    // The height may grow with the layout.
    bool minimumHeight = false;
    // The outline's opacity of the colour.
    qreal borderOpacity = 1;
    // The fill under the pointer; none: the colour, faint.
    QColor hover;
    // The icon's shown size; 0 leaves the style's, scaled from the 18-pixel picture.
    int iconSize = 18;
    // The style's focus frame inside the outline, which thickens on focus either way.
    bool focusFrame = true;
    // Disabled: the label and outline in pale greys.
    bool greyWhenDisabled = false;
};

// The test pages' outlined buttons: a faded outline, a grey fill under the
// pointer, pale when disabled, and at least 46 high.
OutlinedLook testPageOutlinedLook();

// A white button with an outline in the colour, an icon (by Icons name; none
// when empty) before the label, and the label as its accessible name.
QPushButton *outlinedButton(const QString &iconName, const QString &label, const QColor &color, const OutlinedLook &look,
                            QWidget *parent = nullptr);
