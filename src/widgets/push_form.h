#pragma once

#include <functional>

class QWidget;

// Pushes a form page above the page that holds `from`. When the form closes
// with true (it saved something), `reload` runs, unless `from` is gone by
// then; any other ending changes nothing. Returns at once. Without a stack
// around `from` the form is deleted unshown.
void pushForm(QWidget *from, QWidget *form, std::function<void()> reload);
