#include "card_parts.h"

#include <QAbstractButton>
#include <QLabel>

using namespace Qt::StringLiterals;

QStringList cardParts(QWidget *card)
{
    QStringList parts;
    for (QWidget *part : card->findChildren<QWidget *>()) {
        if (part->objectName().isEmpty() || !part->isVisibleTo(card))
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(part))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(part))
            text = button->text();
        const QRect at(part->mapTo(card, QPoint(0, 0)), part->size());
        parts << u"%1 %2,%3 %4x%5 [%6] [%7]"_s.arg(part->objectName())
                     .arg(at.x())
                     .arg(at.y())
                     .arg(at.width())
                     .arg(at.height())
                     .arg(text, part->accessibleName());
    }
    parts.sort();
    return parts;
}

QStringList cardReading(QWidget *card)
{
    QStringList reading;
    for (QWidget *part : card->findChildren<QWidget *>()) {
        if (!part->isVisibleTo(card))
            continue;
        reading << u"%1 [%2] [%3] [%4]"_s.arg(part->objectName(), part->accessibleName(), part->accessibleDescription(),
                                               part->property("state").toString());
    }
    return reading;
}
