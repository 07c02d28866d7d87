/*
 * Makes the form's inputs in one common look: bare editors without a frame, the field that puts a
 * caption, box and error around an editor, and the upload button, which paints itself. The editors
 * are transparent because the box is drawn by the field around them. The functions return widgets
 * without a parent, so the caller has to place them.
 */
#include "screens/auth/register_screen_views.h"

#include "theme/fonts.h"
#include "widgets/text_field.h"
#include "widgets/view_helpers.h"

#include <QPainter>
#include <QPlainTextEdit>

namespace RegisterViews {

namespace {

const QColor rose(0xF43F5E);

// Bare declarations without a selector; each editor inserts them into its own rule through %1.
const QString editorStyle = QStringLiteral("background: transparent; border: none; padding: 0; color: #0F172A;");

} // namespace

QLineEdit *lineInput(std::optional<int> maxLength)
{
    auto *input = new TextField;
    input->setFrame(false);
    input->setFont(Fonts::inter(13.5, QFont::Medium));
    // The password character takes effect just where the echo mode hides the text, as on the PIN
    // field.
    input->setStyleSheet(QStringLiteral("QLineEdit { %1 lineedit-password-character: 8226; }").arg(editorStyle));
    if (maxLength)
        input->setMaxLength(*maxLength);
    return input;
}

QPlainTextEdit *textInput(int lines)
{
    auto *input = new QPlainTextEdit;
    input->setFrameShape(QFrame::NoFrame);
    input->setFont(Fonts::inter(13.5, QFont::Medium));
    input->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(editorStyle));
    // Tab moves on to the next field instead of typing a tab, so the keyboard can leave the
    // editor.
    input->setTabChangesFocus(true);
    input->document()->setDocumentMargin(0);
    // Three lines at a spacing of 17 give 17 * 3 + 6 = 57; longer text scrolls.
    input->setFixedHeight(QFontMetrics(input->font()).lineSpacing() * lines + 6);
    return input;
}

FormField *field(const QString &caption, QWidget *editor, bool boxed)
{
    FormField::Style look{std::nullopt, QMargins(16, 0, 16, 0), Fonts::inter(11, QFont::DemiBold), rose};
    if (boxed)
        look.box = InputLook{QColor(0xF8FAFC), QColor(0xFFF5F6), QColor(0xE2E8F0), QColor(0x2F77FF), rose, 1.5, 1.5};
    // A text of several lines keeps room above and below it in the box.
    if (qobject_cast<QPlainTextEdit *>(editor))
        look.padding = QMargins(16, 12, 16, 12);
    auto *shown = new FormField(editor, look);
    // An empty caption adds no caption at all, as for the upload buttons.
    if (!caption.isEmpty()) {
        shown->addCaption(caption, Fonts::inter(11.5, QFont::Bold), QColor(0x334155), look.spacing);
        shown->setCaption(caption);
    }
    return shown;
}

UploadButton::UploadButton(const QString &label, const QString &iconName, QWidget *parent)
    : PaintedButton(parent)
    , label_(label)
    , iconName_(iconName)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Sets the label as the first text; label_ has to be initialised by then.
    setFileName(std::nullopt);
}

void UploadButton::setFileName(const std::optional<QString> &fileName)
{
    setText(fileName.value_or(label_));
    // Says what the button is for even when a file name replaces its text: "Upload CV/Resume:
    // cv.pdf".
    setAccessibleName(fileName ? label_ + QStringLiteral(": ") + *fileName : label_);
    update();
}

QSize UploadButton::sizeHint() const
{
    return {160, 48};
}

QSize UploadButton::minimumSizeHint() const
{
    return {80, 48};
}

void UploadButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(0xE2E8F0), 1));
    // Pressed is asked before hovered, as the mouse is usually over the button it presses.
    painter.setBrush(isDown() ? QColor(0xEEF2F7) : underMouse() ? QColor(0xF1F5F9) : QColor(0xF8FAFC));
    painter.drawRoundedRect(shape, 14, 14);

    const int iconSize = 18;
    const int pad = 12;
    const QColor color(0x475569);
    painter.drawPixmap(pad, (height() - iconSize) / 2, iconOf(iconName_, iconSize, color));
    const QFont labelFont = Fonts::inter(12, QFont::DemiBold);
    painter.setFont(labelFont);
    painter.setPen(color);
    // 12 + 18 + 8 = 38, which leaves 160 - 38 - 12 = 110 for the text on a button 160 wide; a
    // longer name is elided at its end.
    const int x = pad + iconSize + 8;
    const int room = width() - x - pad;
    painter.drawText(QRect(x, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(labelFont).elidedText(text(), Qt::ElideRight, room));
    paintFocusRing(painter, shape, 14, QColor(0x93C5FD));
}

} // namespace RegisterViews
