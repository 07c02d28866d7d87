#pragma once

#include <QDialog>
#include <QString>

#include <functional>

// What the order gave for the plain UPI QR payment.
struct UpiQrPayment
{
    int orderId = 0;
    QString qrImageUrl;
    QString upiId;
    double amount = 0;
};

// Stand-in until the plain UPI QR dialog lands: shows the amount only.
class UpiQrPaymentDialog : public QDialog
{
    Q_OBJECT

public:
    UpiQrPaymentDialog(UpiQrPayment payment, std::function<void()> onEnrollmentSuccess, QWidget *parent = nullptr);
    ~UpiQrPaymentDialog() override;

private:
    UpiQrPayment payment_;
    std::function<void()> onEnrollmentSuccess_;
};
