/*
 * Describes cards as text and uses that to check a scrolled grid against freshly made ones.
 * compareRebound() scrolls the given grid step by step, opens a new grid at the same position each
 * time, and compares the cards in view by geometry, cardParts(), cardReading() and finally pixels.
 * The given grid is left at the last position.
 */
#include "card_parts.h"

#include "widgets/card_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

QStringList cardParts(QWidget *card)
{
    QStringList parts;
    for (QWidget *part : card->findChildren<QWidget *>()) {
        // Visibility is asked relative to the card, so parts count even while the card itself is
        // not on screen.
        if (part->objectName().isEmpty() || !part->isVisibleTo(card))
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(part))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(part))
            text = button->text();
        const QRect at(part->mapTo(card, QPoint(0, 0)), part->size());
        // A label "title" at 8,4 reading "Algebra" gives "title 8,4 100x20 [Algebra] []". The two
        // texts go in by one arg() call, so a "%7" inside the first is not replaced.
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
    // Left unsorted, so parts in a different child order count as a difference.
    return reading;
}

ReboundCards compareRebound(CardGrid &grid, int steps, const std::function<CardGrid *()> &made)
{
    ReboundCards out;
    // Cards existing before the first scroll; meeting one of them later in view counts as reuse.
    QSet<QWidget *> first;
    for (int i = 0; i < grid.count(); ++i) {
        if (QWidget *card = grid.cardAt(i))
            first << card;
    }
    for (int step = 1; step <= steps; ++step) {
        // Steps stay clear of both ends: a maximum of 1000 with 4 steps gives 200, 400, 600 and
        // 800. The 64-bit product keeps a long grid from overflowing.
        const int value = int(qint64(grid.verticalScrollBar()->maximum()) * step / (steps + 1));
        grid.verticalScrollBar()->setValue(value);
        QCoreApplication::processEvents();
        const std::unique_ptr<CardGrid> fresh(made());
        fresh->resize(grid.size());
        fresh->restoreScroll(value);
        fresh->show();
        if (!QTest::qWaitForWindowExposed(fresh.get()))
            out.differences << u"not shown"_s;
        QCoreApplication::processEvents();
        // The window shown last takes the focus, and a focused control draws its ring.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        for (int i = 0; i < grid.count(); ++i) {
            QWidget *card = grid.cardAt(i);
            if (!card || !card->isVisible() || !grid.viewport()->rect().intersects(card->geometry()))
                continue;
            QWidget *other = fresh->cardAt(i);
            ++out.compared;
            out.reused += first.contains(card) ? 1 : 0;
            const QString at = u"card %1: "_s.arg(i);
            if (!other || first.contains(other)) {
                out.differences << at + u"not made afresh"_s;
                continue;
            }
            // Only the first mismatch of a card is reported, so "other pixels" means that place,
            // parts and reading agreed.
            if (card->geometry() != other->geometry())
                out.differences << at + u"stands elsewhere"_s;
            else if (cardParts(card) != cardParts(other))
                out.differences << at + cardParts(card).join(u'|') + u" against "_s + cardParts(other).join(u'|');
            else if (cardReading(card) != cardReading(other) || card->accessibleName() != other->accessibleName())
                out.differences << at + cardReading(card).join(u'|') + u" against "_s + cardReading(other).join(u'|');
            else if (card->grab().toImage() != other->grab().toImage())
                out.differences << at + u"other pixels"_s;
        }
    }
    return out;
}
