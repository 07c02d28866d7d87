/*
 * Builds a QPushButton whose look comes from an OutlinedLook and one colour, mostly through a
 * style sheet put together from both. The colour serves the label and the icon as it is, and the
 * outline and default hover fill in weaker shades.
 */
#include "widgets/outlined_button.h"

#include "theme/fonts.h"
#include "widgets/view_helpers.h"

#include <QIcon>
#include <QPushButton>

OutlinedLook testPageOutlinedLook()
{
    OutlinedLook look;
    look.fontSize = 13.5;
    look.padding = 16;
    look.minimumHeight = true;
    look.borderOpacity = 0.45;
    // A colour made from a plain RGB number is opaque, and being valid it replaces the faint hover
    // fill taken from the button's colour.
    look.hover = QColor(0xF8FAFC);
    look.iconSize = 0;
    look.focusFrame = false;
    look.greyWhenDisabled = true;
    return look;
}

QPushButton *outlinedButton(const QString &iconName, const QString &label, const QColor &color, const OutlinedLook &look,
                            QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setAccessibleName(label);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Fonts::inter(look.fontSize, QFont::Bold));
    if (look.minimumHeight)
        button->setMinimumHeight(look.height);
    else
        button->setFixedHeight(look.height);
    if (!iconName.isEmpty())
        button->setIcon(QIcon(iconOf(iconName, 18, color)));
    if (look.iconSize > 0)
        button->setIconSize(QSize(look.iconSize, look.iconSize));
    // An alpha of 20 out of 255 leaves about 8% of the colour.
    const QColor hover = look.hover.isValid() ? look.hover : QColor(color.red(), color.green(), color.blue(), 20);
    // The style sheet draws a rounded border's edges and corners one by one,
    // and where they meet a see-through colour is laid twice: the outline
    // takes its faded shade over the white fill as a solid colour instead.
    const QColor outline = over(Qt::white, faded(color, look.borderOpacity));
    // %1 fills both the label's colour and the focus border. The hover colour is written with its
    // alpha, which the plain name() would drop.
    QString sheet = QStringLiteral("QPushButton { background: white; color: %1; border: 1.5px solid %2;"
                                   " border-radius: 12px; padding: 0 %3px;%4 }"
                                   " QPushButton:hover { background: %5; }"
                                   " QPushButton:focus { border: 2px solid %1; }")
                        .arg(color.name(), outline.name(),
                             QString::number(look.padding), look.focusFrame ? QString() : QStringLiteral(" outline: none;"),
                             hover.name(QColor::HexArgb));
    // Appended last, so that it wins over the hover and focus rules, which are equally specific.
    if (look.greyWhenDisabled)
        sheet += QStringLiteral(" QPushButton:disabled { color: #CBD5E1; border-color: #E2E8F0; }");
    button->setStyleSheet(sheet);
    return button;
}
