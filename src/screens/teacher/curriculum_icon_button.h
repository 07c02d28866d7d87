#pragma once

#include "widgets/painted_button.h"

#include <QIcon>

namespace CurriculumViews {

// A round icon-only button, tinted under the pointer; its tooltip is its name.
class IconButton : public PaintedButton
{
public:
    IconButton(const QString &objectName, const QString &iconName, const QColor &color, const QString &tip);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon icon_;
};

} // namespace CurriculumViews
