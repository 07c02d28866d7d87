#pragma once

// The profile forms' fields: a frameless editor in a filled, outlined box
// under its upper-case caption, the hidden PIN input, and the small pieces
// between the fields.

#include <QColor>
#include <QString>

class FormField;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace BoxedField {

// A one-line input without a frame of its own, for a boxed field.
QLineEdit *lineInput();
// The boxed field with its caption above; the caption names the editor. A
// valid `fill` replaces the box's usual one (a field that cannot be edited).
FormField *make(const QString &caption, QWidget *editor, int boxHeight = 42, const QColor &fill = QColor());
// A PIN input: hidden behind "•", at most 10 characters; a numeric keyboard
// is asked for but other characters are not filtered out.
QLineEdit *pinInput();
// A frameless text of several lines, as tall as `lines` lines; Tab leaves it.
QPlainTextEdit *textInput(int lines);
// Small grey text under a field or a section.
QLabel *note(const QString &text);
// The thin line between a card's sections.
QWidget *divider();

} // namespace BoxedField
