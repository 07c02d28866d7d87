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

    explicit Stage(QWidget *page, int width = 760);
};

// The texts of the labels with the object name that the user can see, in order.
QStringList shownTexts(const QWidget *root, const QString &objectName);

// The one visible label with the object name, or an empty text.
QString shownText(const QWidget *root, const QString &objectName);

bool spinnerShown(const QWidget *root);

// Every visible label's text under the root, the kit's limited texts' too,
// for "is it shown anywhere" checks.
QStringList allShownTexts(const QWidget *root);

} // namespace PublicPagesTest
