#pragma once

// What every widget test does as a user would, done one way for all.

#include <QString>

class LimitedText;
class QWidget;

namespace TestSupport {

// Clicks the middle of the widget with the left button. Where there is no
// widget it fails the test, naming `what` when given.
void click(QWidget *target, const QString &what = QString());
// The same for a widget the user must see: where it is hidden the test
// fails, naming it.
void clickShown(QWidget *target);
// A title too long for its card stands in two lines, the second cut with an
// ellipsis, both within the label, and a reader hears it whole as text.
void verifyCutInTwoLines(LimitedText *shown, const QString &whole);

} // namespace TestSupport
