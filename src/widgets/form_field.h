#pragma once

#include "widgets/input_box.h"

#include <QFont>
#include <QMargins>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QToolButton;

// One field of a form: an editor, in an outlined box or standing alone (an
// upload button, say), an optional caption above it and the error under it.
// Icons, a fixed prefix and an eye button go into the box beside the editor.
// Fonts, colours and spacings come from the place of use.
class FormField : public QWidget
{
    Q_OBJECT

public:
    struct Style
    {
        // Without a box the editor stands alone.
        std::optional<InputLook> box;
        // Around the editor row inside the box.
        QMargins padding;
        QFont errorFont;
        QColor errorColor;
        // The error takes at most this many lines; 0 for any number.
        int errorLines = 0;
        // Between the caption, the box and the error.
        int spacing = 6;
    };

    FormField(QWidget *editor, const Style &look, QWidget *parent = nullptr);

    QWidget *editor() const { return editor_; }
    // The editor when it is a line edit, else nullptr.
    QLineEdit *lineEdit() const;
    InputBox *box() const { return box_; }

    // A caption above the box, the editor's buddy, `gap` pixels above it (at
    // least the look's spacing). It names an editor that has no accessible
    // name yet; a name given before (in natural case under an upper-cased
    // caption, say) is left alone.
    void addCaption(const QString &text, const QFont &font, const QColor &color, int gap);
    // The caption's text, which becomes the editor's accessible name as well.
    void setCaption(const QString &text);
    // An icon before the editor, in the box.
    void addIcon(const QString &iconName, int size, const QColor &color);
    // A fixed text just before the editor; the row's spacing becomes `spacing`.
    void setPrefix(const QString &prefix, const QFont &font, const QColor &color, int spacing);
    // The eye after the editor that shows or hides the text; the caller
    // decides what a click does.
    QAbstractButton *addEyeButton(const QColor &color, const QColor &focusRing);
    // The cross after the editor, named "Clear search"; the caller decides
    // what a click does and names the button.
    QToolButton *addClearButton(const QColor &color, int iconSize);
    // The editor's text hidden or shown, and the eye to match.
    void setObscured(bool obscured);

    void setError(const std::optional<QString> &error);
    // The error shown under the field, or an empty text.
    QString error() const;

Q_SIGNALS:
    // The line edit's text changed: typed, set by the program, or set by a
    // reader through the accessibility interface, which Qt does not count as
    // an edit (textEdited). A page that clears an error on typing listens
    // here, so a reader's change clears it too.
    void edited();

private:
    class EyeButton;

    QWidget *editor_;
    InputBox *box_ = nullptr;
    QLabel *caption_ = nullptr;
    QLabel *error_;
    EyeButton *eye_ = nullptr;
};
