#pragma once

#include "screens/public/payment_dialog_support.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class ElidedLabel;
class QLabel;
class QTimer;

// What the order gave for the gateway's dynamic QR code.
struct GatewayQrPayment
{
    int orderId = 0;
    QString gatewayOrderId;
    QString qrImageUrl;
    QString upiLink;
    double amount = 0;
};

// Shows the gateway's QR code for one order, counts down the time it is
// offered and asks the service whether the payment has arrived. Opened with
// open(); on a confirmed payment it signs the buyer in when a token came
// back, closes itself and then calls onEnrollmentSuccess. Both timers stop
// whenever it closes; a check already under way still finishes.
class GatewayQrPaymentDialog : public QDialog
{
    Q_OBJECT

public:
    GatewayQrPaymentDialog(GatewayQrPayment payment, std::function<void()> onEnrollmentSuccess,
                           QWidget *parent = nullptr);
    ~GatewayQrPaymentDialog() override;

    int secondsLeft() const { return secondsLeft_; }
    QString statusMessage() const { return statusMessage_; }
    // A status request is on its way; the poll ticks meanwhile are skipped.
    bool isPolling() const { return polling_; }

    // Test seam: the countdown's and the poll's intervals for dialogs made
    // from now on; zero restores a second and three seconds.
    static void setIntervalsForTesting(std::chrono::milliseconds countdown, std::chrono::milliseconds poll);

    void done(int result) override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildPanel();
    void tick();
    QCoro::Task<> poll();
    QCoro::Task<> verifyNow();
    void stopTimers();
    void copyLink();
    void setStatus(const QString &message);

    GatewayQrPayment payment_;
    int secondsLeft_ = 600;
    bool polling_ = false;
    QString statusMessage_ = QStringLiteral("Awaiting payment confirmation...");
    // Kept by the checks under way, which may outlive the dialog.
    PaymentDialogs::Enrollment enrollment_;
    QTimer *countdown_;
    QTimer *pollTimer_;
    ElidedLabel *status_ = nullptr;
    QLabel *expiry_ = nullptr;
};
