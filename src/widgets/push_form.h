#pragma once

#include <functional>

class QWidget;

// Pushes a form page above the page that holds `from`. When the form closes
// with true (it saved something), `reload` runs once that page is the top
// one again, unless `from` is gone by then: a form that hands over to a
// next page in its place (a new record to its editor) closes with true as
// it goes, and the opener reloads when that page has closed too, with what
// was changed there. Any other ending changes nothing. Returns at once.
// Without a stack around `from` the form is deleted unshown.
void pushForm(QWidget *from, QWidget *form, std::function<void()> reload);
