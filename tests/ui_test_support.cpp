#include "ui_test_support.h"

#include <QTest>
#include <QWidget>

namespace TestSupport {

void click(QWidget *target, const QString &what)
{
    QVERIFY2(target, what.isEmpty() ? "no widget to click" : qPrintable(what));
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
}

void clickShown(QWidget *target)
{
    QVERIFY2(target, "no widget to click");
    QVERIFY2(target->isVisible(), qPrintable(target->objectName()));
    click(target);
}

} // namespace TestSupport
