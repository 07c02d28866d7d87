/*
 * Builds a flat, borderless text button whose style sheet fills the background only on hover and
 * focus.
 */
#include "widgets/link_button.h"

#include "theme/fonts.h"

#include <QPushButton>

// The button is made without a parent, so the caller must give it one or delete it.
QPushButton *linkButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Fonts::inter(13, QFont::Bold));
    button->setStyleSheet(QStringLiteral("QPushButton { color: #1754F7; background: transparent; border: none; padding: 6px 8px; }"
                                         "QPushButton:hover { background: #EFF6FF; border-radius: 8px; }"
                                         "QPushButton:focus { background: #DBEAFE; border-radius: 8px; }"));
    return button;
}
