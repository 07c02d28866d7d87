/*
 * Puts a page on a navigation stack above an empty opener and reads back the texts and spinners
 * visible in it. Visibility is judged relative to the root passed in, so the root itself need not
 * be on screen.
 */
#include "public_pages_test_support.h"

#include "widgets/limited_text.h"

namespace PublicPagesTest {

Stage::Stage(QWidget *page, int width)
{
    stack.push(new QWidget);
    stack.push(page);
    stack.resize(width, 900);
    stack.show();
    // On failure this returns from the constructor only, and the test function goes on.
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
}

QStringList shownTexts(const QWidget *root, const QString &objectName)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>(objectName)) {
        if (label->isVisibleTo(root))
            texts << label->text();
    }
    return texts;
}

QString shownText(const QWidget *root, const QString &objectName)
{
    const QStringList texts = shownTexts(root, objectName);
    // No visible label and several both give an empty text, so an ambiguous name cannot pass for a
    // match.
    return texts.size() == 1 ? texts.first() : QString();
}

bool spinnerShown(const QWidget *root)
{
    for (const Spinner *spinner : root->findChildren<Spinner *>()) {
        if (spinner->isVisibleTo(root))
            return true;
    }
    return false;
}

QStringList allShownTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisibleTo(root) && !label->text().isEmpty())
            texts << label->text();
    }
    // These follow all the labels, so the list is not in the order of the widget tree.
    for (const LimitedText *text : root->findChildren<LimitedText *>()) {
        if (text->isVisibleTo(root) && !text->text().isEmpty())
            texts << text->text();
    }
    return texts;
}

} // namespace PublicPagesTest
