/*
 * Shows the code and link for a UPI payment and waits until the service confirms it. The
 * constructor starts two timers: one counts secondsLeft_ down and closes the dialog, the other
 * asks for the payment's status through poll(), which verifyNow() also does on request. Either one
 * stops the timers on a confirmed reply and passes it to finish(). The dialog may be deleted while
 * a request is under way, so after a co_await both coroutines reach it only through a QPointer and
 * work with their own copy of the enrollment.
 */
#include "screens/public/gateway_qr_payment_dialog.h"

#include "screens/public/payment_dialog_rules.h"
#include "services/public_api.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/busy_button.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/message_bar.h"
#include "widgets/network_image.h"
#include "widgets/panel.h"
#include "widgets/spinner.h"
#include "widgets/view_helpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using PaymentDialogs::brandBlue;
using namespace std::chrono_literals;

namespace {

constexpr int qrSize = 190;
const QColor skyDot(0x7D, 0xD3, 0xFC);

// Zero stands for the normal pace, which the constructor fills in: 1000 ms for the countdown and
// 3000 ms for the polling.
std::chrono::milliseconds countdownInterval = 0ms;
std::chrono::milliseconds pollInterval = 0ms;

// The upper panel's dark blue-violet gradient behind its column.
class GradientPanel : public QWidget
{
public:
    // buildPanel() fetches this column back through layout() and casts it, so it has to remain a
    // QVBoxLayout.
    GradientPanel()
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(22, 22, 22, 20);
        column->setSpacing(10);
        column->setAlignment(Qt::AlignHCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, QColor(0x1E, 0x1B, 0x4B));
        gradient.setColorAt(1, QColor(0x4C, 0x1D, 0x95));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
    }
};

// The status message on a pale pill, after a small light-blue dot.
class StatusPill : public QWidget
{
public:
    // The row takes the label in and makes it a child of the pill, yet the dialog keeps its own
    // pointer to change the text.
    explicit StatusPill(QLabel *message)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 6, 14, 6);
        row->setSpacing(8);
        auto *dot = new QWidget;
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(skyDot.name()));
        row->addWidget(dot, 0, Qt::AlignVCenter);
        row->addWidget(message, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 36));
        // Half the height as radius gives fully round ends however tall the font makes the pill.
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

QLabel *whiteLabel(const QString &text, const QFont &font, qreal opacity)
{
    QLabel *label = plainLabel(text, font, faded(Qt::white, opacity));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The constructor reads the values, so a dialog that is already open keeps its pace.
void GatewayQrPaymentDialog::setIntervalsForTesting(std::chrono::milliseconds countdown, std::chrono::milliseconds poll)
{
    countdownInterval = countdown;
    pollInterval = poll;
}

GatewayQrPaymentDialog::GatewayQrPaymentDialog(GatewayQrPayment payment, std::function<void()> onEnrollmentSuccess,
                                               QWidget *parent)
    : QDialog(parent)
    , payment_(std::move(payment))
    , countdown_(new QTimer(this))
    , pollTimer_(new QTimer(this))
{
    // The parent serves as the page of the enrollment. These fields are filled before the timers
    // start, since each check copies them.
    enrollment_.page = parent;
    enrollment_.dialog = this;
    enrollment_.onSuccess = std::move(onEnrollmentSuccess);

    QVBoxLayout *column = PaymentDialogs::dialogColumn(this, QStringLiteral("gatewayQrPaymentDialog"), QStringLiteral("UPI Payment"), 380,
                                                       QMargins(20, 20, 20, 16), 12);
    column->addWidget(buildPanel());
    column->addSpacing(4);

    auto *copy = outlinedButton(QStringLiteral("content_copy_rounded"), QStringLiteral("Copy UPI Payment Link"), brandBlue,
                                PaymentDialogs::outlinedLook(46));
    copy->setObjectName(QStringLiteral("gatewayCopyLink"));
    connect(copy, &QPushButton::clicked, this, [this] { copyLink(); });
    column->addWidget(copy);

    // Never disabled: the buyer may ask again while a check runs.
    auto *verify = new BusyButton(QStringLiteral("I Have Paid • Verify Now"), brandBlue, false);
    verify->setObjectName(QStringLiteral("gatewayVerifyNow"));
    verify->setAccessibleName(QStringLiteral("I Have Paid • Verify Now"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // this one without its having been chosen.
    verify->setAutoDefault(false);
    connect(verify, &QPushButton::clicked, this, [this] { verifyNow(); });
    column->addWidget(verify);

    auto *cancel = new QPushButton(QStringLiteral("Cancel / Close"));
    cancel->setObjectName(QStringLiteral("gatewayCancel"));
    cancel->setAccessibleName(cancel->text());
    cancel->setAutoDefault(false);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setFont(Fonts::inter(13.5, QFont::DemiBold));
    cancel->setFixedHeight(38);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #64748B; background: transparent; border: none; }"
                                         " QPushButton:hover { color: #334155; }"
                                         " QPushButton:focus { text-decoration: underline; }"));
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    column->addWidget(cancel);

    setTabOrder(copy, verify);
    setTabOrder(verify, cancel);

    countdown_->setObjectName(QStringLiteral("gatewayCountdownTimer"));
    // Each timeout takes one off secondsLeft_ whatever the interval, so a shorter interval makes
    // the whole countdown run faster.
    countdown_->setInterval(countdownInterval > 0ms ? countdownInterval : 1000ms);
    connect(countdown_, &QTimer::timeout, this, [this] { tick(); });
    pollTimer_->setObjectName(QStringLiteral("gatewayPollTimer"));
    pollTimer_->setInterval(pollInterval > 0ms ? pollInterval : 3000ms);
    connect(pollTimer_, &QTimer::timeout, this, [this] { poll(); });
    countdown_->start();
    pollTimer_->start();
}

GatewayQrPaymentDialog::~GatewayQrPaymentDialog() = default;

QWidget *GatewayQrPaymentDialog::buildPanel()
{
    auto *panel = new GradientPanel;
    // The cast is unchecked and relies on GradientPanel's constructor having installed a vertical
    // box layout.
    auto *column = static_cast<QVBoxLayout *>(panel->layout());

    column->addWidget(whiteLabel(QStringLiteral("AMOUNT TO PAY"), Fonts::spaced(Fonts::inter(11, QFont::Bold), 1.6), 0.7));
    QLabel *amount = whiteLabel(PaymentDialogRules::rupees(payment_.amount), Fonts::outfit(38, QFont::ExtraBold), 1);
    amount->setObjectName(QStringLiteral("gatewayAmount"));
    column->addWidget(amount);

    auto *frame = new Panel(PanelLook{Qt::white, QColor(), 16}, QMargins(10, 10, 10, 10));
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without an image address a spinner takes the place of the code in a box of the same
    // 190-pixel side, so the panel measures the same in both cases.
    if (payment_.qrImageUrl.isEmpty()) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("gatewayQrPending"));
        box->setFixedSize(qrSize, qrSize);
        auto *centre = new QVBoxLayout(box);
        centre->addWidget(new Spinner(brandBlue, 36), 0, Qt::AlignCenter);
        frame->column()->addWidget(box);
    } else {
        auto *image = new NetworkImage(resolveImageUrl(payment_.qrImageUrl));
        image->setObjectName(QStringLiteral("gatewayQrImage"));
        image->setFit(NetworkImage::Fit::contain);
        image->setFixedSize(qrSize, qrSize);
        image->setAccessibleName(QStringLiteral("Payment QR code"));
        frame->column()->addWidget(image);
    }
    column->addSpacing(4);
    column->addWidget(frame, 0, Qt::AlignHCenter);
    column->addSpacing(4);

    // A long message from the service is cut, not let to widen the dialog.
    status_ = new ElidedLabel(statusMessage_);
    status_->setFont(Fonts::inter(12.5, QFont::DemiBold));
    setTextColor(status_, Qt::white);
    status_->setObjectName(QStringLiteral("gatewayStatus"));
    column->addWidget(new StatusPill(status_), 0, Qt::AlignHCenter);

    expiry_ = whiteLabel(PaymentDialogRules::expiryText(secondsLeft_), Fonts::mono(13, QFont::DemiBold), 0.8);
    expiry_->setObjectName(QStringLiteral("gatewayExpiry"));
    column->addWidget(expiry_);
    return panel;
}

// Accepting and rejecting both end here, so the timers stop whichever way the dialog is finished.
void GatewayQrPaymentDialog::done(int result)
{
    stopTimers();
    QDialog::done(result);
}

void GatewayQrPaymentDialog::hideEvent(QHideEvent *event)
{
    // A window hidden by the system (minimised) comes back; one hidden by
    // the program is gone.
    if (!event->spontaneous())
        stopTimers();
    QDialog::hideEvent(event);
}

void GatewayQrPaymentDialog::stopTimers()
{
    countdown_->stop();
    pollTimer_->stop();
}

// Keeps the message as it came in statusMessage_ and passes only the shown text through
// displayText().
void GatewayQrPaymentDialog::setStatus(const QString &message)
{
    statusMessage_ = message;
    status_->setText(displayText(message));
}

// The dialog closes one timeout after the count reaches zero: with 2 seconds left, the first
// timeout shows 1, the second shows 0 and the third closes it.
void GatewayQrPaymentDialog::tick()
{
    if (secondsLeft_ > 0) {
        --secondsLeft_;
        expiry_->setText(PaymentDialogRules::expiryText(secondsLeft_));
        return;
    }
    stopTimers();
    close();
}

QCoro::Task<> GatewayQrPaymentDialog::poll()
{
    // A reply may take longer than the polling interval. The flag makes later timeouts return at
    // once, so polls never overlap; every way out after this point has to clear it, or polling
    // would stop for good.
    if (polling_)
        co_return;
    polling_ = true;
    QPointer<GatewayQrPaymentDialog> self(this);
    // Copied into the coroutine, because the member goes with the dialog while a confirmed payment
    // still has to be finished.
    const PaymentDialogs::Enrollment enrollment = enrollment_;
    try {
        const PaymentReply reply = co_await PublicApi::checkPaytmStatus(payment_.orderId, payment_.gatewayOrderId);
        if (reply.confirmed) {
            if (self) {
                // The early co_return skips the reset at the end, so the flag is cleared here.
                self->polling_ = false;
                self->stopTimers();
            }
            // Runs even when the dialog is gone: only the steps that touch the dialog depend on
            // `self`.
            co_await enrollment.finish(reply);
            co_return;
        }
        // A message of another kind leaves the line as it is, as a failed check does.
        if (self && enrollment.pending() && reply.failed && !reply.messageUnreadable)
            self->setStatus(reply.message.value_or(QStringLiteral("Payment Failed")));
    } catch (...) {
        // The next tick asks again.
    }
    if (self)
        self->polling_ = false;
}

// Pays no heed to polling_, so it can run beside a poll or an earlier click, and more than one of
// them may reach finish() with a confirmed reply.
QCoro::Task<> GatewayQrPaymentDialog::verifyNow()
{
    setStatus(QStringLiteral("Checking transaction..."));
    QPointer<GatewayQrPaymentDialog> self(this);
    const PaymentDialogs::Enrollment enrollment = enrollment_;
    try {
        const PaymentReply reply = co_await PublicApi::checkPaytmStatus(payment_.orderId, payment_.gatewayOrderId);
        if (reply.confirmed) {
            // Stopped before finish() is awaited, so that neither a new poll nor the countdown's
            // close() comes in between.
            if (self)
                self->stopTimers();
            co_await enrollment.finish(reply);
            co_return;
        }
        // Unlike poll(), which reports failures only, this shows any readable answer, because the
        // buyer asked and is waiting for one. A reply without a message falls back to the text
        // here.
        if (self && enrollment.pending() && !reply.messageUnreadable)
            self->setStatus(reply.message.value_or(QStringLiteral("Awaiting confirmation...")));
    } catch (...) {
        // "Checking transaction..." stays until the next check says more.
    }
}

void GatewayQrPaymentDialog::copyLink()
{
    QGuiApplication::clipboard()->setText(payment_.upiLink);
    // Shown on the parent where there is one, so the message is not tied to this dialog and can
    // stay when it closes.
    showMessage(parentWidget() ? parentWidget() : this, QStringLiteral("UPI Payment URI copied to clipboard!"),
                MessageOptions::lasting(4000ms));
}
