/*
 * Clicks widgets and checks shortened labels for the UI tests. The QtTest macros return only from
 * the helper that fails, so the calling test carries on unless it asks QTest::currentTestFailed().
 */
#include "ui_test_support.h"

#include "accessibility_support.h"
#include "widgets/limited_text.h"

#include <QAccessible>
#include <QStringList>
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

void verifyCutInTwoLines(LimitedText *shown, const QString &whole)
{
    QVERIFY(shown);
    // Polled because layout and showing may need the event loop to run first.
    QTRY_VERIFY(shown->width() > 0 && shown->isVisible());
    const QStringList lines = shown->shownLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.last().endsWith(u'…'), qPrintable(lines.join(u'|')));
    QVERIFY(whole.startsWith(lines.first()));
    QCOMPARE(shown->height(), shown->heightForWidth(shown->width()));
    // Assistive tools must still get the whole text, not the two lines painted.
    const Accessibility::Reading read = Accessibility::read(shown);
    QCOMPARE(read.name, whole);
    QCOMPARE(read.role, QAccessible::StaticText);
}

} // namespace TestSupport
