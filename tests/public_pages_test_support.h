#pragma once

// Shared pieces of the public pages' widget tests: a page pushed above an
// opener on a navigation stack, and reading what the page shows.

#include "widgets/navigation_stack.h"
#include "widgets/spinner.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTest>

namespace PublicPagesTest {

// The page above an opener page, shown in a window of the given width.
struct Stage
{
    NavigationStack stack;

    explicit Stage(QWidget *page, int width = 760)
    {
        stack.push(new QWidget);
        stack.push(page);
        stack.resize(width, 900);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
    }
};

// The texts of the labels with the object name that the user can see, in order.
inline QStringList shownTexts(const QWidget *root, const QString &objectName)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>(objectName)) {
        if (label->isVisibleTo(root))
            texts << label->text();
    }
    return texts;
}

// The one visible label with the object name, or an empty text.
inline QString shownText(const QWidget *root, const QString &objectName)
{
    const QStringList texts = shownTexts(root, objectName);
    return texts.size() == 1 ? texts.first() : QString();
}

inline bool spinnerShown(const QWidget *root)
{
    for (const Spinner *spinner : root->findChildren<Spinner *>()) {
        if (spinner->isVisibleTo(root))
            return true;
    }
    return false;
}

// Every visible label's text under the root, for "is it shown anywhere" checks.
inline QStringList allShownTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisibleTo(root) && !label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

} // namespace PublicPagesTest
