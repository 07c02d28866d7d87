/*
 * Places an order, then shows a payment dialog as a child of a dimmed backdrop. The backdrop's
 * constructor starts a coroutine that waits for the order, picks the dialog from the flow and
 * centres it; resizes of the backdrop or the dialog centre it again. The gallery's steps act on
 * the dialog's controls by object name, and therefore have an effect only once the order has been
 * answered or has failed. One step also replaces the program's file picker for a short time.
 */
#include "gallery_payment_dialog_screens.h"

#include "screens/public/gateway_qr_payment_dialog.h"
#include "screens/public/upi_qr_payment_dialog.h"
#include "services/public_api.h"
#include "widgets/file_picker.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

// The values without a code place the same kind of order as their partners, but the picture's
// address is then left blank.
enum class Flow { gateway, gatewayWithoutCode, upi, upiWithoutCode };

// A dimmed page with the dialog drawn inside it: a window of its own would
// be missing from the window's picture.
class DialogBackdrop : public QWidget
{
public:
    explicit DialogBackdrop(Flow flow)
    {
        setObjectName(QStringLiteral("galleryDialogBackdrop"));
        // A coroutine: this call returns at its first wait, so the backdrop can be shown without a
        // dialog while the order is on its way.
        place(flow);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xF0, 0xF4, 0xF9));
        // Drawn over the opaque page colour: an alpha of 140 out of 255 lets a bit less than half
        // of it through.
        painter.fillRect(rect(), QColor(15, 23, 42, 140));
    }
    void resizeEvent(QResizeEvent *) override { centre(); }
    // The dialog sizes itself to its content.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sees the event before the dialog does. Centring is put off to the next turn
        // of the event loop, when the dialog has finished resizing, and the event is passed on.
        if (watched == dialog_ && event->type() == QEvent::Resize)
            QTimer::singleShot(0, this, [this] { centre(); });
        return QWidget::eventFilter(watched, event);
    }

private:
    QCoro::Task<> place(Flow flow)
    {
        // The backdrop may be destroyed during the wait below. The pointer lives in the coroutine
        // and turns null then, so no member may be used after the wait until it has been tested.
        QPointer<DialogBackdrop> self(this);
        const bool gateway = flow == Flow::gateway || flow == Flow::gatewayWithoutCode;
        // Declared outside the try block, so that a failed order still leaves a value from which
        // the dialog can be filled.
        PlacedOrder order;
        try {
            order = co_await PublicApi::createOrder(OrderRequest{301, gateway ? QStringLiteral("paytm") : QStringLiteral("custom_qr"),
                                                                 QStringLiteral("9876543210"), QStringLiteral("Asha Verma"),
                                                                 QStringLiteral("110001")});
        } catch (const std::exception &) {
            // Shown with stand-in values.
            order.upiId = QStringLiteral("korvelbrinova@upi");
        }
        if (!self)
            co_return;
        QDialog *dialog = nullptr;
        if (gateway) {
            GatewayQrPayment payment;
            payment.orderId = order.orderId;
            payment.gatewayOrderId = order.paytmOrderId;
            payment.qrImageUrl = flow == Flow::gateway ? order.qrCodeUrl : QString();
            payment.upiLink = order.upiUri;
            // The sum of 1499 is used when the order carries no amount.
            payment.amount = order.amount.value_or(1499);
            dialog = new GatewayQrPaymentDialog(payment, [] {}, this);
        } else {
            UpiQrPayment payment;
            payment.orderId = order.orderId;
            payment.qrImageUrl = flow == Flow::upi ? order.qrImageUrl : QString();
            payment.upiId = order.upiId;
            payment.amount = order.amount.value_or(1499);
            dialog = new UpiQrPaymentDialog(payment, [] {}, this);
        }
        // Takes away the dialog's window flag, so that it is drawn inside the backdrop. This has
        // to precede show(), as changing the flags hides a widget.
        dialog->setWindowFlags(Qt::Widget);
        dialog->installEventFilter(this);
        // Must be set before centre(), which does nothing without it. The filter compares against
        // it too.
        dialog_ = dialog;
        centre();
        dialog->show();
    }
    void centre()
    {
        if (!dialog_)
            return;
        const QSize size = dialog_->size();
        // A dialog 480 wide and 900 high on a 1280 by 800 backdrop goes to x 400 and y 0: the
        // height would give -50, but the top edge is kept in view.
        dialog_->move((width() - size.width()) / 2, qMax(0, (height() - size.height()) / 2));
    }

    // Null until the order has been dealt with, and again if the dialog is deleted.
    QPointer<QDialog> dialog_;
};

// Looks for a button unless another type is named. The result is null while the backdrop has no
// dialog, so callers test it.
template<typename T = QAbstractButton>
T *find(QWidget *screen, const QString &objectName)
{
    return screen->findChild<T *>(objectName);
}

// "I Have Paid • Verify Now" before the payment has arrived.
void verifyTooEarly(QWidget *screen)
{
    if (auto *verify = find(screen, QStringLiteral("gatewayVerifyNow")))
        verify->click();
}

void referenceTooShort(QWidget *screen)
{
    if (auto *reference = find<QLineEdit>(screen, QStringLiteral("upiReference")))
        reference->setText(QStringLiteral("4123"));
    if (auto *submit = find(screen, QStringLiteral("upiSubmit")))
        submit->click();
}

// A screenshot attached and a reference the sample service refuses.
void refusedWithScreenshot(QWidget *screen)
{
    // Installed before the attach button is clicked, so that the click gets this file at once and
    // no system dialog opens.
    setFilePickerForTesting([](const QString &field, PickFileType, const QStringList &) {
        PickedFile file;
        file.field = field;
        file.filename = QStringLiteral("Screenshot_2026-03-03-18-42-10_payment-app.png");
        file.bytes = QByteArray("\x89PNG\r\n\x1a\n", 8);
        return std::optional<PickedFile>(file);
    });
    if (auto *attach = find(screen, QStringLiteral("upiAttach")))
        attach->click();
    // The wait gives the attachment time to be taken in. The picker is then cleared, and the
    // reference is typed before the submit click that sends both.
    QTimer::singleShot(100, screen, [screen] {
        setFilePickerForTesting({});
        if (auto *reference = find<QLineEdit>(screen, QStringLiteral("upiReference")))
            reference->setText(QStringLiteral("UPI-4123-99"));
        if (auto *submit = find(screen, QStringLiteral("upiSubmit")))
            submit->click();
    });
}

} // namespace

QList<GalleryScreen> paymentDialogGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("gateway-qr-payment-dialog"), GalleryAccount::guest,
                    [] { return new DialogBackdrop(Flow::gateway); }});
    screens.append({QStringLiteral("gateway-qr-payment-dialog-checking"), GalleryAccount::guest,
                    [] { return new DialogBackdrop(Flow::gateway); }, verifyTooEarly});
    screens.append({QStringLiteral("gateway-qr-payment-dialog-no-code"), GalleryAccount::guest,
                    [] { return new DialogBackdrop(Flow::gatewayWithoutCode); }});
    screens.append({QStringLiteral("upi-qr-payment-dialog"), GalleryAccount::guest, [] { return new DialogBackdrop(Flow::upi); }});
    screens.append({QStringLiteral("upi-qr-payment-dialog-no-code"), GalleryAccount::guest,
                    [] { return new DialogBackdrop(Flow::upiWithoutCode); }, referenceTooShort});
    screens.append({QStringLiteral("upi-qr-payment-dialog-refused"), GalleryAccount::guest,
                    [] { return new DialogBackdrop(Flow::upi); }, refusedWithScreenshot});
    return screens;
}
