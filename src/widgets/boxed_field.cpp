/*
 * Builds the pieces of a form: editors stripped of their own frame, the box that draws the frame
 * for them, and the notes and dividers around them. An editor from lineInput, pinInput or
 * textInput is meant to be passed to make(), which wraps it in a FormField. Editors, notes and
 * dividers are created without a parent, so the caller must place them under one or delete them.
 */
#include "widgets/boxed_field.h"

#include "theme/fonts.h"
#include "widgets/form_field.h"
#include "widgets/view_helpers.h"

#include <QFrame>
#include <QLabel>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace BoxedField {

QLineEdit *lineInput()
{
    auto *input = new QLineEdit;
    input->setFrame(false);
    input->setFont(Fonts::inter(13, QFont::Medium));
    input->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: #0F172A;"
                                        " lineedit-password-character: 8226; }"));
    return input;
}

FormField *make(const QString &caption, QWidget *editor, int boxHeight, const QColor &fill)
{
    FormField::Style look{InputLook{fill.isValid() ? fill : QColor(0xF8FAFC), QColor(0xFFF5F6), QColor(0xE2E8F0), QColor(0x1754F7),
                                   QColor(0xF43F5E), 1.5, 1.5},
                         QMargins(12, 0, 12, 0), Fonts::inter(11, QFont::DemiBold), QColor(0xF43F5E)};
    // A text of several lines keeps room above and below it and its own height.
    const bool lines = qobject_cast<QPlainTextEdit *>(editor) != nullptr;
    // Decided by the editor's type, so a plain text editor gets this padding wherever it was made.
    if (lines)
        look.padding = QMargins(12, 10, 12, 10);
    auto *shown = new FormField(editor, look);
    // The caption is the editor's buddy, where "&" would mark a shortcut.
    QString drawn = caption;
    // "R&D" becomes "R&&D" and is drawn as "R&D"; the accessible name below takes the caption
    // unescaped.
    drawn.replace(QLatin1Char('&'), QStringLiteral("&&"));
    shown->addCaption(drawn, Fonts::spaced(Fonts::inter(10.5, QFont::ExtraBold), 0.6), QColor(0x475569), look.spacing);
    editor->setAccessibleName(caption);
    // A text of several lines ignores boxHeight, since textInput has already fixed the editor's
    // height.
    if (shown->box() && boxHeight > 0 && !lines)
        shown->box()->setFixedHeight(boxHeight);
    return shown;
}

QLineEdit *pinInput()
{
    QLineEdit *input = lineInput();
    input->setPlaceholderText(QStringLiteral("••••••"));
    // Password mode draws the mask character set in lineInput's style sheet, 8226, the same "•" as
    // the placeholder.
    input->setEchoMode(QLineEdit::Password);
    input->setMaxLength(10);
    input->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText | Qt::ImhSensitiveData);
    return input;
}

QPlainTextEdit *textInput(int lines)
{
    auto *input = new QPlainTextEdit;
    input->setFrameShape(QFrame::NoFrame);
    input->setFont(Fonts::inter(13, QFont::Medium));
    input->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; color: #0F172A; }"));
    input->setTabChangesFocus(true);
    input->document()->setDocumentMargin(0);
    // With a line spacing of 16, three lines give 16 * 3 + 6 = 54 pixels; longer text scrolls
    // inside that height.
    input->setFixedHeight(QFontMetrics(input->font()).lineSpacing() * lines + 6);
    return input;
}

QLabel *note(const QString &text)
{
    QLabel *label = plainLabel(text, Fonts::inter(11), QColor(0x94A3B8));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget *divider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E2E8F0; border: none;"));
    return line;
}

} // namespace BoxedField
