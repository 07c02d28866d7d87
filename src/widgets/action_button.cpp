/*
 * Builds a click panel with an icon and a label in one row, styled from the look it is given and
 * returned without a parent.
 */
#include "widgets/action_button.h"

#include "theme/fonts.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>

ClickPanel *actionButton(const QString &icon, const QString &label, const ButtonLook &look)
{
    auto *button = new ClickPanel(PanelLook{look.fill, look.border, look.radius}, look.padding);
    button->setAccessibleName(label);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    // This stretch and the equal one after the label keep the content centred in a wide button.
    row->addStretch(1);
    if (!icon.isEmpty())
        row->addWidget(iconLabel(icon, int(look.fontSize + 3), look.text));
    row->addWidget(plainLabel(label, Fonts::inter(look.fontSize, QFont::ExtraBold), look.text));
    row->addStretch(1);
    button->column()->addLayout(row);
    return button;
}
