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

// Stand-in until the gateway QR dialog lands: shows the amount only.
class GatewayQrPaymentDialog : public QDialog
{
    Q_OBJECT

public:
    GatewayQrPaymentDialog(GatewayQrPayment payment, std::function<void()> onEnrollmentSuccess, QWidget *parent = nullptr);
    ~GatewayQrPaymentDialog() override;

private:
    GatewayQrPayment payment_;
    std::function<void()> onEnrollmentSuccess_;
};
