#pragma once

#include <QDialog>
#include <QString>

#include <functional>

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
// back, closes itself and then calls onEnrollmentSuccess.
class GatewayQrPaymentDialog : public QDialog
{
    Q_OBJECT

public:
    GatewayQrPaymentDialog(GatewayQrPayment payment, std::function<void()> onEnrollmentSuccess,
                           QWidget *parent = nullptr);
    ~GatewayQrPaymentDialog() override;

private:
    GatewayQrPayment payment_;
    std::function<void()> onEnrollmentSuccess_;
};
