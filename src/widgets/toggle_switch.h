#pragma once

#include "widgets/painted_button.h"

#include <QColor>

// An on/off switch: a rounded track with a round thumb, filled in the accent
// colour while on. A click, Space or the accessibility toggle flips it.
class ToggleSwitch : public PaintedButton
{
    Q_OBJECT

public:
    explicit ToggleSwitch(QColor accent = QColor(0x4F46E5), QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor accent_;
};
