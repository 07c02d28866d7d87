#pragma once

// Small pieces the roadmap, about, questions and contact pages share: plain
// labels, the centred scrolling column, the failure text and lenient reading
// of the reply's keys (a value of the wrong kind counts as missing, so one
// odd value never costs the visitor the whole page).

#include "utils/json.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <string_view>

class QLabel;
class QScrollArea;
class QVBoxLayout;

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

// A centred brand-blue spinner on a page of its own.
QWidget *spinnerPage();

// The key's text, or the fallback when it is missing or not a text.
QString textOr(const Json::Object &object, std::string_view key, const QString &fallback = {});
// The key's text form, or the fallback when it is missing or null.
QString textFormOr(const Json::Object &object, std::string_view key, const QString &fallback);
// The key's object, or nullptr when it is missing or not an object.
const Json::Object *objectAt(const Json::Object &object, std::string_view key);
// The objects of the key's list; other items, and a key that is not a list,
// are passed over.
QList<const Json::Object *> objectsAt(const Json::Object &object, std::string_view key);

} // namespace InfoPages
