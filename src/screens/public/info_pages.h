#pragma once

// Small pieces the roadmap, about, questions and contact pages share: plain
// labels, the centred scrolling column, the loading and failure looks, and
// the lenient reading of models/lenient_fields.h under the pages' names.

#include "models/lenient_fields.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

class AsyncViewBase;
class PageTitleBar;

namespace InfoPages {

inline const QColor brandBlue{0x17, 0x54, 0xF7};
inline const QColor ink{0x0F, 0x17, 0x2A};
inline const QColor slate{0x64, 0x74, 0x8B};
inline const QColor pageBackground{0xF0, 0xF4, 0xF9};

// A label of plain text, word-wrapped when asked.
QLabel *label(const QString &text, const QFont &font, const QColor &color, bool wrap = false);

// A frameless vertical scroll area whose content is one column, centred and
// at most `maxWidth` wide, with `padding` around it. The column is returned
// through `column`.
QScrollArea *scrollColumn(QVBoxLayout *&column, int padding = 16, int maxWidth = 760);

// Puts `next` in place of `body` at the end of the page's column. The old
// body leaves the page at once (a search of the page no longer finds it) and
// is deleted later, since one of its buttons may have asked for this.
void replaceBody(QVBoxLayout *page, QWidget *&body, QWidget *next);

// Paints the page in the pages' background (or `background`) and runs its
// layout edge to edge, with the title bar on top.
void setUpPage(QWidget *page, QVBoxLayout *layout, const QString &title, const QColor &background = pageBackground);
// The same with a title bar the page keeps, to retitle it once its content arrives.
void setUpPage(QWidget *page, QVBoxLayout *layout, PageTitleBar *bar, const QColor &background = pageBackground);

// A pale grey rounded box, where a picture stands until it is shown.
QWidget *greyBox(int radius, const QString &objectName);

// A centred brand-blue spinner on a page of its own.
QWidget *spinnerPage();

// The pages' spinner while the view loads, and a failure told in the
// failure's own words (the service's message, or what went wrong on the way).
void setUpLoading(AsyncViewBase *view);

// The course pages read their keys through these names.
using Lenient::objectAt;
using Lenient::objectsAt;
using Lenient::textFormOr;
using Lenient::textOr;

} // namespace InfoPages
