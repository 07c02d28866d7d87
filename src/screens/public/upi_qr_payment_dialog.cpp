/*
 * Takes a buyer through a UPI payment: it shows the amount, the QR picture and the UPI ID, then
 * collects a reference number and an optional screenshot. The constructor stacks the rows from top
 * to bottom, and the build functions set the widget pointers that the later methods rely on.
 * attach() and submit() are coroutines, and the dialog may be deleted while they wait, so each
 * checks a QPointer before it reports a result in the dialog. submit() validates the reference,
 * sends it with the screenshot and passes the reply to a copy of enrollment_, while submitting_
 * keeps a second submission from starting.
 */
#include "screens/public/upi_qr_payment_dialog.h"

#include "screens/public/payment_dialog_rules.h"
#include "utils/api_exception.h"
#include "services/public_api.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "utils/formatters.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/file_picker.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/network_image.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using PaymentDialogs::brandBlue;
using namespace std::chrono_literals;

namespace {

const QColor green(0x05, 0x96, 0x69);
const QColor ink(0x0F, 0x17, 0x2A);
const QColor slate(0x64, 0x74, 0x8B);
const QColor errorRed(0xDC, 0x26, 0x26);
constexpr int qrSize = 180;

// A small icon-only button; its tooltip is its name.
QPushButton *iconButton(const QString &iconName, const QString &name, const QColor &color, int size)
{
    auto *button = new QPushButton(Icons::icon(iconName, color), QString());
    // The icon keeps 5 pixels free on each side and the radius is half the size: a button of 34
    // gets an icon of 24 and a radius of 17, which makes its hover background a circle.
    button->setIconSize(QSize(size - 10, size - 10));
    button->setFixedSize(size, size);
    button->setToolTip(name);
    button->setAccessibleName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in the
    // reference field could then click this one.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: %1px; }"
                                         " QPushButton:hover, QPushButton:focus { background: rgba(15, 23, 42, 18); }")
                              .arg(size / 2));
    return button;
}

QFrame *tintedBox(const QString &objectName, const QString &style)
{
    auto *box = new QFrame;
    box->setObjectName(objectName);
    // The name in the selector keeps the style on the box itself; without a selector the labels
    // inside would take on its background and border too. Both arguments go in with one arg()
    // call, so a percent sign in the style is not taken for a placeholder.
    box->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(objectName, style));
    return box;
}

} // namespace

UpiQrPaymentDialog::UpiQrPaymentDialog(UpiQrPayment payment, std::function<void()> onEnrollmentSuccess,
                                       QWidget *parent)
    : QDialog(parent)
    , payment_(std::move(payment))
{
    enrollment_.page = parent;
    enrollment_.dialog = this;
    enrollment_.onSuccess = std::move(onEnrollmentSuccess);

    QVBoxLayout *column = PaymentDialogs::dialogColumn(this, QStringLiteral("upiQrPaymentDialog"), QStringLiteral("UPI Payment"), 400,
                                                       QMargins(22, 18, 22, 22), 14);
    column->addWidget(buildTitleRow());
    column->addWidget(buildAmountBox());
    // Without a QR address the picture is left out, and the buyer still has the UPI ID below to
    // pay to.
    if (!payment_.qrImageUrl.isEmpty()) {
        auto *image = new NetworkImage(resolveImageUrl(payment_.qrImageUrl));
        image->setObjectName(QStringLiteral("upiQrImage"));
        // The code has to be seen whole to be scanned, so it is fitted inside the square and not
        // cropped to fill it.
        image->setFit(NetworkImage::Fit::contain);
        image->setCornerRadius(12);
        image->setFixedSize(qrSize, qrSize);
        image->setAccessibleName(QStringLiteral("Payment QR code"));
        column->addWidget(image, 0, Qt::AlignHCenter);
    }
    column->addWidget(buildUpiIdRow());
    column->addWidget(buildReferenceField());
    column->addWidget(buildAttachmentRow());

    errorLabel_ = plainLabel(QString(), Fonts::inter(12.5, QFont::DemiBold), errorRed);
    errorLabel_->setObjectName(QStringLiteral("upiError"));
    errorLabel_->setWordWrap(true);
    // A hidden label takes no room in the column; setError() shows it once there is a text.
    errorLabel_->hide();
    column->addWidget(errorLabel_);

    submit_ = new BusyButton(QStringLiteral("Submit UTR & Activate Course"), green, false);
    submit_->setObjectName(QStringLiteral("upiSubmit"));
    submit_->setAccessibleName(QStringLiteral("Submit UTR & Activate Course"));
    submit_->setFixedHeight(46);
    submit_->setAutoDefault(false);
    // The returned task is dropped. A QCoro task starts at once and runs on without its handle, so
    // submit() has to deal with its failures itself.
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(submit_);
}

UpiQrPaymentDialog::~UpiQrPaymentDialog() = default;

QWidget *UpiQrPaymentDialog::buildTitleRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *title = plainLabel(QStringLiteral("Custom UPI QR Payment"), Fonts::jakarta(18, QFont::ExtraBold), ink);
    layout->addWidget(title, 1);
    QPushButton *close = iconButton(QStringLiteral("close_rounded"), QStringLiteral("Close"), slate, 34);
    close->setObjectName(QStringLiteral("upiClose"));
    // The local button hides QWidget::close() by its name, hence the explicit this.
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    layout->addWidget(close);
    return row;
}

QWidget *UpiQrPaymentDialog::buildAmountBox()
{
    QFrame *box = tintedBox(QStringLiteral("upiAmountBox"), tintedBoxStyle(QColor(5, 150, 105), 20, 60, 12));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(16, 12, 16, 12);
    row->addWidget(plainLabel(QStringLiteral("Amount to Pay:"), Fonts::inter(14, QFont::DemiBold), QColor(0x065F46)), 1);
    QLabel *amount = plainLabel(PaymentDialogRules::rupees(payment_.amount), Fonts::outfit(22, QFont::ExtraBold), green);
    amount->setObjectName(QStringLiteral("upiAmount"));
    row->addWidget(amount);
    return box;
}

QWidget *UpiQrPaymentDialog::buildUpiIdRow()
{
    QFrame *box = tintedBox(QStringLiteral("upiIdRow"), QStringLiteral("background: #F1F5F9; border-radius: 10px;"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 8, 8, 8);
    row->setSpacing(8);
    QLabel *upiId = plainLabel(payment_.upiId, Fonts::mono(14, QFont::DemiBold), ink);
    upiId->setObjectName(QStringLiteral("upiId"));
    upiId->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(upiId, 1);

    auto *copy = new QPushButton(Icons::icon(QStringLiteral("content_copy_rounded"), brandBlue), QStringLiteral("Copy"));
    copy->setObjectName(QStringLiteral("upiCopy"));
    copy->setAccessibleName(QStringLiteral("Copy UPI ID"));
    copy->setIconSize(QSize(14, 14));
    copy->setFont(Fonts::inter(12.5, QFont::Bold));
    copy->setFixedHeight(30);
    copy->setAutoDefault(false);
    copy->setCursor(Qt::PointingHandCursor);
    copy->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: white; border: 1px solid #CBD5E1;"
                                       " border-radius: 8px; padding: 0 10px; }"
                                       " QPushButton:focus { border-color: %1; }")
                            .arg(brandBlue.name()));
    connect(copy, &QPushButton::clicked, this, [this] {
        // Copied from payment_ and not read back from the label, so the clipboard gets the ID as
        // it was received.
        QGuiApplication::clipboard()->setText(payment_.upiId);
        // The message goes to the parent, or to the dialog itself when it was made without one.
        showMessage(parentWidget() ? parentWidget() : this, QStringLiteral("UPI ID copied!"), MessageOptions::lasting(4000ms));
    });
    row->addWidget(copy);
    return box;
}

QWidget *UpiQrPaymentDialog::buildReferenceField()
{
    reference_ = new QLineEdit;
    reference_->setObjectName(QStringLiteral("upiReference"));
    reference_->setFrame(false);
    // This only caps what can be typed or pasted; submit() decides what counts as a reference,
    // after trimming. A 12-digit number pasted with a space on either side is 14 characters long
    // and still fits whole.
    reference_->setMaxLength(30);
    reference_->setPlaceholderText(QStringLiteral("Enter transaction ref number"));
    reference_->setFont(Fonts::inter(14, QFont::Medium));
    reference_->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: #0F172A; }"));

    FormField::Style look{InputLook{QColor(0xF8FAFC), QColor(0xFFF5F6), QColor(0xE2E8F0), brandBlue, errorRed, 1.5, 1.5},
                         QMargins(14, 11, 14, 11), Fonts::inter(12, QFont::DemiBold), errorRed};
    auto *field = new FormField(reference_, look);
    field->addCaption(QStringLiteral("12-Digit UTR / UPI Ref No. *"), Fonts::inter(12.5, QFont::Bold), QColor(0x334155),
                      look.spacing);
    field->addIcon(QStringLiteral("receipt_long_outlined"), 20, slate);
    return field;
}

// The attach button and the box with the file's name share one place in the dialog. The box starts
// hidden, and setAttachment() then swaps the two so that one of them is offered at a time.
QWidget *UpiQrPaymentDialog::buildAttachmentRow()
{
    auto *holder = new QWidget;
    auto *stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);

    attach_ = outlinedButton(QStringLiteral("add_photo_alternate_outlined"), QStringLiteral("Attach Payment Screenshot (Optional)"),
                             slate, PaymentDialogs::outlinedLook(44));
    attach_->setObjectName(QStringLiteral("upiAttach"));
    attach_->setAutoDefault(false);
    connect(attach_, &QPushButton::clicked, this, [this] { attach(); });
    stack->addWidget(attach_);
    // attach() refers to this label by its object name, so the name has to be the same there.
    stack->addWidget(pickRefusalLabel(QStringLiteral("upiAttachError"), Fonts::inter(12, QFont::DemiBold), errorRed));

    QFrame *box = tintedBox(QStringLiteral("upiAttached"), tintedBoxStyle(QColor(5, 150, 105), 20, 60, 12));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 6, 6, 6);
    row->setSpacing(8);
    row->addWidget(iconLabel(QStringLiteral("check_circle_rounded"), 20, green));
    attachedName_ = new ElidedLabel;
    attachedName_->setObjectName(QStringLiteral("upiAttachedName"));
    attachedName_->setFont(Fonts::inter(13, QFont::DemiBold));
    setTextColor(attachedName_, QColor(0x065F46));
    row->addWidget(attachedName_, 1);
    QPushButton *remove = iconButton(QStringLiteral("close_rounded"), QStringLiteral("Remove screenshot"), slate, 30);
    remove->setObjectName(QStringLiteral("upiRemoveAttachment"));
    connect(remove, &QPushButton::clicked, this, [this] { setAttachment(std::nullopt); });
    row->addWidget(remove);
    attached_ = box;
    attached_->hide();
    stack->addWidget(attached_);
    return holder;
}

void UpiQrPaymentDialog::setAttachment(std::optional<PickedFile> attachment)
{
    // Read before the visibility changes, because hiding a focused widget moves the focus
    // elsewhere. focusWidget() may be null, for which isAncestorOf() is false.
    const bool focusMoves = attach_->hasFocus() || attached_->isAncestorOf(focusWidget());
    attachment_ = std::move(attachment);
    attachedName_->setText(attachment_ ? attachment_->filename : QString());
    attach_->setVisible(!attachment_);
    attached_->setVisible(attachment_.has_value());
    // The control that had the focus is hidden now; its replacement takes it.
    if (focusMoves) {
        // The remove button is the only push button in the box; a second one would call for a
        // search by name.
        if (attachment_)
            attached_->findChild<QPushButton *>()->setFocus(Qt::OtherFocusReason);
        else
            attach_->setFocus(Qt::OtherFocusReason);
    }
}

// An empty text clears the error and hides the label. error_ keeps the text as given, while the
// label gets its display form.
void UpiQrPaymentDialog::setError(const QString &error)
{
    error_ = error;
    errorLabel_->setText(displayText(error));
    errorLabel_->setVisible(!error.isEmpty());
}

// Reads the flag and takes no argument, so it has to run after submitting_ has changed; submit()
// hands it to the BusyGuard together with that flag.
void UpiQrPaymentDialog::showSubmitting()
{
    submit_->setBusy(submitting_);
}

QCoro::Task<> UpiQrPaymentDialog::attach()
{
    QPointer<UpiQrPaymentDialog> self(this);
    std::optional<PickedFile> picked;
    try {
        picked = co_await pickFile(QStringLiteral("proof_image"), PickFileType::image, {}, this);
    } catch (const FileRefused &refused) {
        // A refused file is reported beside the attach button, while other failures go to the
        // dialog's general error label.
        if (self)
            showPickRefusal(self, QStringLiteral("upiAttachError"), refused.text());
        co_return;
    } catch (...) {
        if (self)
            setError(PaymentDialogRules::withoutExceptionMarkers(errorText(std::current_exception())));
        co_return;
    }
    // An empty result leaves the attachment and any earlier refusal as they were. A picked file
    // first clears the refusal, then takes its place in the dialog.
    if (self && picked) {
        showPickRefusal(self, QStringLiteral("upiAttachError"), std::nullopt);
        setAttachment(std::move(picked));
    }
}

QCoro::Task<> UpiQrPaymentDialog::submit()
{
    // The button can be clicked again while a reply is awaited; this return keeps the same payment
    // from being sent twice.
    if (submitting_)
        co_return;
    const QString reference = reference_->text().trimmed();
    if (!PaymentDialogRules::acceptsReference(reference)) {
        setError(QStringLiteral("Please enter a valid 12-digit UTR number"));
        co_return;
    }
    QPointer<UpiQrPaymentDialog> self(this);
    // Set up after the checks, so a rejected reference never makes the button busy, and before the
    // first wait, so a second click already finds submitting_ set.
    BusyGuard busy(this, submitting_, [this] { showSubmitting(); });
    setError(QString());
    // A copy in the coroutine's own frame, since the member goes away with the dialog and finish()
    // may still be running then.
    const PaymentDialogs::Enrollment enrollment = enrollment_;
    CustomQrSubmission submission;
    submission.orderId = payment_.orderId;
    submission.utrNumber = reference;
    // Copied and not moved, so after a failure the dialog still holds the screenshot for another
    // try.
    submission.proof = attachment_;
    QString failure;
    try {
        const PaymentReply reply = co_await PublicApi::submitCustomQr(std::move(submission));
        // Released first: the dialog may be gone once the buyer is enrolled.
        busy.release();
        // Inside the try as well, so an exception from this step is classified and worded like one
        // from the sending.
        co_await enrollment.finish(reply);
        co_return;
    } catch (...) {
        const std::exception_ptr caught = std::current_exception();
        // A request can fail on the way back after the server has taken it. That case gets a
        // wording of its own, so the buyer is not told that the details were certainly not sent.
        failure = WriteResults::classify(caught) == WriteResult::mayHaveGoneThrough
                      ? WriteResults::mayHaveGoneThrough(QStringLiteral("Your payment details"))
                      : PaymentDialogRules::withoutExceptionMarkers(errorText(caught));
    }
    // If the dialog is gone there is nowhere to show the failure, and it is dropped.
    if (self)
        setError(failure);
}
