#pragma once

#include "widgets/painted_button.h"

#include <QColor>

// An on/off switch: a pill track with a round thumb, the track in the colour
// while on and grey while off. Checkable; a click, Space or the
// accessibility toggle flips it. Give it an accessible name.
class ToggleSwitch : public PaintedButton
{
    Q_OBJECT

public:
    explicit ToggleSwitch(QColor onColor, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor onColor_;
};
