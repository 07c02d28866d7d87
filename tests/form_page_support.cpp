/*
 * Finds a form page's buttons, giving null when no name matches, and types into its inputs.
 */
#include "form_page_support.h"

namespace FormPage {

QAbstractButton *button(const QWidget *page, const QString &objectName)
{
    return page->findChild<QAbstractButton *>(objectName);
}

void retype(QLineEdit *edit, const QString &what, const QString &text)
{
    // A failed check returns from retype only; the caller goes on.
    QVERIFY2(edit, qPrintable(what));
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

} // namespace FormPage
