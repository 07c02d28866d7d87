#pragma once

#include "widgets/spinner.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>

// While busy, a button that still spells out what runs keeps its label
// drawn: its spinner stands well left of the centre, in the leading icon's
// place, and white label pixels follow it on the button's face.
bool drawsLabelAfterSpinner(QAbstractButton *button);
