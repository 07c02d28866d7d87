/*
 * Wraps an editor in a column with an optional box around it, an error line below and an optional
 * caption above. The constructor lays out the editor and the hidden error line; the add and set
 * methods then insert extras around the editor. Icon and prefix need the box and do nothing
 * without it. The extras that depend on a line edit look it up by a cast, so other editors are
 * accepted but get less.
 */
#include "widgets/form_field.h"

#include "theme/icons.h"
#include "widgets/painted_button.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

// The eye at the end of a secret field: crossed out while the text is hidden.
class FormField::EyeButton : public PaintedButton
{
public:
    EyeButton(const QColor &color, const QColor &focusRing, QWidget *parent)
        : PaintedButton(parent)
        , color_(color)
        , focusRing_(focusRing)
    {
        setFixedSize(32, 32);
        // Sets the tooltip and the accessible name from the start, not just the picture.
        setObscured(true);
    }

    void setObscured(bool obscured)
    {
        obscured_ = obscured;
        const QString tip = obscured ? QStringLiteral("Show text") : QStringLiteral("Hide text");
        setToolTip(tip);
        setAccessibleName(tip);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QString name = obscured_ ? QStringLiteral("visibility_off_outlined") : QStringLiteral("visibility_outlined");
        // Centres the 20 pixel icon: (32 - 20) / 2 = 6 on each side.
        painter.drawPixmap((width() - 20) / 2, (height() - 20) / 2, iconOf(name, 20, color_));
        paintFocusRing(painter, rect(), 8, focusRing_);
    }

private:
    QColor color_;
    QColor focusRing_;
    bool obscured_ = true;
};

FormField::FormField(QWidget *editor, const Style &look, QWidget *parent)
    : QWidget(parent)
    , editor_(editor)
    , error_(plainLabel(QString(), look.errorFont, look.errorColor, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look.spacing);
    if (look.box) {
        box_ = new InputBox(*look.box, this);
        box_->row()->setContentsMargins(look.padding);
        box_->row()->addWidget(editor, 1);
        box_->setEditor(editor);
        column->addWidget(box_);
    } else {
        column->addWidget(editor);
    }
    error_->setObjectName(QStringLiteral("fieldError"));
    error_->setWordWrap(true);
    // Caps the height at the given number of lines: two lines of 17 pixels give 2 * 17 + 2 = 36.
    // Zero leaves it free to grow.
    if (look.errorLines > 0)
        error_->setMaximumHeight(QFontMetrics(error_->font()).lineSpacing() * look.errorLines + 2);
    error_->hide();
    column->addWidget(error_);
    // Another kind of editor does not raise `edited` from here.
    if (QLineEdit *edit = lineEdit()) {
        connect(edit, &QLineEdit::textChanged, this, &FormField::edited);
    }
}

QLineEdit *FormField::lineEdit() const
{
    return qobject_cast<QLineEdit *>(editor_);
}

void FormField::addCaption(const QString &text, const QFont &font, const QColor &color, int gap)
{
    // The cast relies on the constructor having installed a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(layout());
    caption_ = plainLabel(text, font, color, this);
    caption_->setBuddy(editor_);
    // Qt finds a buddy's label only beside the editor, not above its box.
    if (editor_->accessibleName().isEmpty())
        editor_->setAccessibleName(text);
    column->insertWidget(0, caption_);
    // The column's spacing stands between the caption and the box already.
    if (gap > column->spacing())
        column->insertSpacing(1, gap - column->spacing());
}

void FormField::setCaption(const QString &text)
{
    if (caption_)
        caption_->setText(text);
    // Overwrites the name even without a caption, whereas addCaption keeps a name already set.
    editor_->setAccessibleName(text);
}

void FormField::addIcon(const QString &iconName, int size, const QColor &color)
{
    if (!box_)
        return;
    QHBoxLayout *row = box_->row();
    // Goes directly before the editor, so of several icons and prefixes the one added last stands
    // nearest to it.
    row->insertWidget(row->indexOf(editor_), iconLabel(iconName, size, color, box_));
}

void FormField::setPrefix(const QString &prefix, const QFont &font, const QColor &color, int spacing)
{
    if (!box_)
        return;
    QHBoxLayout *row = box_->row();
    row->insertWidget(row->indexOf(editor_), plainLabel(prefix, font, color, box_));
    // Applies to the whole row, so it also changes the gaps around an icon or a button.
    row->setSpacing(spacing);
}

QAbstractButton *FormField::addEyeButton(const QColor &color, const QColor &focusRing)
{
    // Without a box the button becomes a child of the field but joins no layout, and the caller
    // has to position it. The click is not connected here either.
    QWidget *holder = box_ ? static_cast<QWidget *>(box_) : this;
    eye_ = new EyeButton(color, focusRing, holder);
    if (box_)
        box_->row()->addWidget(eye_);
    return eye_;
}

QToolButton *FormField::addClearButton(const QColor &color, int iconSize)
{
    auto *clear = new QToolButton(box_ ? static_cast<QWidget *>(box_) : this);
    clear->setIcon(Icons::icon(QStringLiteral("close_rounded"), color));
    clear->setIconSize(QSize(iconSize, iconSize));
    clear->setAutoRaise(true);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setToolTip(QStringLiteral("Clear search"));
    clear->setAccessibleName(QStringLiteral("Clear search"));
    if (box_)
        box_->row()->addWidget(clear);
    return clear;
}

// Keeps the echo mode and the eye in step. Adding the eye leaves the echo mode alone, so this call
// is what hides the text.
void FormField::setObscured(bool obscured)
{
    if (QLineEdit *edit = lineEdit())
        edit->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    if (eye_)
        eye_->setObscured(obscured);
}

// No value clears the error. An empty string still counts as one: the box is marked and the blank
// line shown.
void FormField::setError(const std::optional<QString> &error)
{
    if (box_)
        box_->setError(error.has_value());
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());
    // Lets a screen reader tell the error when the editor has the focus.
    editor_->setAccessibleDescription(error.value_or(QString()));
}

QString FormField::error() const
{
    // Asks about visibility relative to the field, so an error is still reported while the page
    // around it is hidden.
    return error_->isVisibleTo(this) ? error_->text() : QString();
}
