#include "form_page_support.h"

namespace FormPage {

QAbstractButton *button(const QWidget *page, const QString &objectName)
{
    return page->findChild<QAbstractButton *>(objectName);
}

void click(QAbstractButton *target, const QString &what)
{
    QVERIFY2(target, qPrintable(what));
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
}

void retype(QLineEdit *edit, const QString &what, const QString &text)
{
    QVERIFY2(edit, qPrintable(what));
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

} // namespace FormPage
