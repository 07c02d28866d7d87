/*
 * Reads texts off the top page; an absent label gives "<missing name>", so a comparison fails
 * readably.
 */
#include "stack_stage.h"

QString StackStage::text(const QString &objectName) const
{
    auto *label = named<QLabel>(objectName);
    return label ? label->text() : QStringLiteral("<missing %1>").arg(objectName);
}

QString StackStage::message() const
{
    return MessageBar::containing(&stack)->text();
}
