/*
 * Builds a frameless modal dialog that collects an optional remark and ends in accept or reject.
 * The constructor stacks the title, the feedback field and the two buttons in one column and wires
 * the buttons straight to QDialog's slots. Nothing is sent or stored here: the caller learns the
 * choice from the dialog's result and then reads the text through feedback(). The window itself is
 * transparent, so paintEvent supplies the visible box.
 */
#include "screens/teacher/attempt_approval_dialog.h"

#include "screens/teacher/teacher_results_views.h"
#include "theme/fonts.h"
#include "widgets/busy_button.h"
#include "widgets/form_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

AttemptApprovalDialog::AttemptApprovalDialog(QWidget *parent)
    : QDialog(parent)
    , input_(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("approvalDialog"));
    setWindowTitle(QStringLiteral("Approve Result"));
    setModal(true);
    // The rounded white box is painted here, over a transparent window.
    setWindowFlag(Qt::FramelessWindowHint);
    // Keeps the corners outside the 20-pixel rounding see-through; an opaque window would show
    // them as a filled rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    setMinimumWidth(380);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(0);
    QLabel *title = ResultsViews::text(QStringLiteral("Approve Result"), Fonts::inter(18, QFont::ExtraBold), QColor(0x0F172A));
    title->setObjectName(QStringLiteral("approvalTitle"));
    column->addWidget(title);
    column->addSpacing(16);

    input_->setObjectName(QStringLiteral("feedbackInput"));
    input_->setFrameShape(QFrame::NoFrame);
    input_->setFont(Fonts::inter(13));
    input_->setPlaceholderText(QStringLiteral("Add remarks or feedback for student"));
    input_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; padding: 0; color: #0F172A; }"));
    // A QPlainTextEdit types a tab character by default, which would trap keyboard users in the
    // field.
    input_->setTabChangesFocus(true);
    input_->document()->setDocumentMargin(0);
    // Room for three lines of text plus 6 pixels. The font has to be set before this, since the
    // height is measured from it.
    input_->setFixedHeight(QFontMetrics(input_->font()).lineSpacing() * 3 + 6);
    FormField::Style look{InputLook{QColor(0xF8FAFC), QColor(0xFFF5F6), QColor(0xCBD5E1), ResultsViews::indigo,
                                   ResultsViews::rose, 1.5, 1.5},
                         QMargins(14, 12, 14, 12), Fonts::inter(11), ResultsViews::rose};
    auto *field = new FormField(input_, look);
    const QString caption = QStringLiteral("Feedback for student (optional)");
    field->addCaption(caption, Fonts::inter(12, QFont::Bold), QColor(0x334155), look.spacing);
    field->setCaption(caption);
    column->addWidget(field);
    column->addSpacing(20);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("approvalCancel"));
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setFont(Fonts::inter(13, QFont::Bold));
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #475569; background: transparent; border: none; padding: 8px 14px; }"
                                         "QPushButton:hover, QPushButton:focus { background: #F1F5F9; border-radius: 12px; }"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(cancel);
    auto *approve = new BusyButton(QStringLiteral("Approve & Release"), ResultsViews::indigo, false);
    approve->setObjectName(QStringLiteral("approvalConfirm"));
    approve->setFixedSize(196, 44);
    connect(approve, &QPushButton::clicked, this, &QDialog::accept);
    actions->addWidget(approve);
    column->addLayout(actions);
    // The widgets were made without a parent and join the dialog only through the layouts, so the
    // order is set after the last layout is added: setTabOrder needs both widgets in one window.
    setTabOrder(input_, cancel);
    setTabOrder(cancel, approve);
    input_->setFocus();
}

QString AttemptApprovalDialog::feedback() const
{
    // Untrimmed, with line breaks kept, and empty when nothing was typed.
    return input_->toPlainText();
}

void AttemptApprovalDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xE2E8F0), 1));
    painter.setBrush(Qt::white);
    // The half-pixel inset centres the one-pixel outline on whole pixels, so no side of it is cut
    // off at the window's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}
