/*
 * Holds the message field and the small widget builders that the doubt screens share. The field
 * works out its own height: each text change, hint change and resize leads to fitLines(), which
 * counts wrapped lines and, while the field is empty, also decides how the hint is shown. The
 * builders return widgets without a parent, so the caller must place them in a layout or delete
 * them. Some object names set here are looked up elsewhere and are part of the contract.
 */
#include "screens/student/doubt_views.h"

#include "theme/fonts.h"
#include "widgets/service_text.h"
#include "widgets/elided_label.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTextBlock>

ComposerEdit::ComposerEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFont(Fonts::inter(13.5, QFont::Medium));
    // Tab moves on to the next widget instead of typing a tab character.
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    document()->setDocumentMargin(0);
    setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: #0F172A; border: none; padding: 0; }"));
    // Connected before the first fitLines(), which gives the empty field its height at once.
    connect(this, &QPlainTextEdit::textChanged, this, &ComposerEdit::fitLines);
    fitLines();
}

void ComposerEdit::setHint(const QString &hint)
{
    // The full hint is kept apart from the placeholder, which may hold a cut copy; hint() and the
    // accessible name stay whole.
    hint_ = hint;
    setAccessibleName(hint);
    fitLines();
}

void ComposerEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return and the keypad's Enter both send. The base class is not called, so no line break is
    // typed. The text is left in place and the signal comes even when it is empty, so the receiver
    // checks and clears it.
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        Q_EMIT submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ComposerEdit::resizeEvent(QResizeEvent *event)
{
    // A new width can wrap the text differently, so the lines are counted again. The height
    // fitLines() sets may cause another resize; this ends once the height comes out unchanged.
    QPlainTextEdit::resizeEvent(event);
    // Once this resize is through: a height set while the viewport is being
    // resized would leave the viewport at its old height.
    QMetaObject::invokeMethod(this, &ComposerEdit::fitLines, Qt::QueuedConnection);
}

int ComposerEdit::hintLines() const
{
    if (hint_.isEmpty())
        return 0;
    // As the field draws its placeholder: wrapped at words across the viewport.
    const int width = qMax(1, viewport()->width() - 2 * int(document()->documentMargin()));
    const QRect box = fontMetrics().boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), Qt::AlignTop | Qt::TextWordWrap, hint_);
    const int spacing = fontMetrics().lineSpacing();
    // Rounds up to whole lines: with a spacing of 17, a height of 34 gives 2 and 35 gives 3.
    return (box.height() + spacing - 1) / spacing;
}

void ComposerEdit::fitLines()
{
    constexpr int mostLines = 3;
    int lines = 0;
    // Counts lines as wrapped, not just paragraphs. A block not laid out yet reports none and is
    // taken as one.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
    if (document()->isEmpty()) {
        const int hinted = hintLines();
        // A hint of two lines makes the empty field two lines tall. One of five lines is cut to a
        // single line, and the tooltip carries the rest.
        const bool whole = hinted <= mostLines;
        const QString shown = whole ? hint_ : fontMetrics().elidedText(hint_, Qt::ElideRight, viewport()->width());
        if (placeholderText() != shown)
            setPlaceholderText(shown);
        setToolTip(whole ? QString() : ServiceText::plainTip(hint_));
        lines = whole ? qMax(lines, hinted) : 1;
    }
    // Text beyond three lines scrolls inside the field. With a spacing of 17, two lines give a
    // height of 42.
    const int shown = qBound(1, lines, mostLines);
    setFixedHeight(QFontMetrics(font()).lineSpacing() * shown + 8);
}

namespace DoubtViews {

QWidget *statusPill(DoubtStatus status)
{
    const DoubtsRules::StatusLook look = DoubtsRules::statusLook(status);
    auto *pill = new QWidget;
    pill->setObjectName(QStringLiteral("doubtStatus"));
    pill->setAttribute(Qt::WA_StyledBackground);
    QColor fill = look.color;
    fill.setAlphaF(0.1);
    // The selector names the pill so that its fill doesn't spread to the icon and label inside.
    // HexArgb is needed because the plain colour name drops the alpha and the tint would be solid.
    pill->setStyleSheet(QStringLiteral("#doubtStatus { background: %1; border-radius: 10px; }").arg(fill.name(QColor::HexArgb)));
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pill->setAccessibleName(look.label);
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    const int iconSize = look.icon == QLatin1String("circle") ? 8 : 13;
    row->addWidget(iconLabel(look.icon, iconSize, look.color), 0, Qt::AlignVCenter);
    QLabel *label = plainLabel(look.label, Fonts::inter(11, QFont::ExtraBold), look.color);
    label->setObjectName(QStringLiteral("doubtStatusLabel"));
    row->addWidget(label);
    return pill;
}

QLabel *chip(const QString &text, const QFont &font, const QColor &textColor, const QColor &fill)
{
    return badgeLabel(text, font, textColor, fill, 8, 2, 6);
}

// The stretch goes on the side away from the message's edge. DoubtConversationView measures this
// line to work out row heights, so a change to its margins, spacing or fonts changes those too.
QWidget *messageMeta(const QString &who, const QDateTime &sentAt, Qt::Alignment side)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(6);
    if (side & Qt::AlignRight)
        row->addStretch(1);
    // Short of room the sender gives way, cut with an ellipsis, and the time stays whole.
    ElidedLabel *name = elidedLabel(who, Fonts::inter(11.5, QFont::Bold), QColor(0x475569));
    name->setObjectName(QStringLiteral("messageSender"));
    row->addWidget(name);
    row->addWidget(plainLabel(QStringLiteral("•"), Fonts::inter(11.5), faint));
    QLabel *when = plainLabel(DoubtsRules::formatTimeAndDate(sentAt), Fonts::inter(11.5, QFont::Medium), faint);
    // DoubtConversationView::bind() finds the label by this name to put a new time on a reused
    // row; if it isn't found, the row is built again each time.
    when->setObjectName(QStringLiteral("messageTime"));
    row->addWidget(when);
    if (!(side & Qt::AlignRight))
        row->addStretch(1);
    return line;
}

QWidget *divider(Qt::Orientation orientation)
{
    return hairline(orientation, border);
}

} // namespace DoubtViews
