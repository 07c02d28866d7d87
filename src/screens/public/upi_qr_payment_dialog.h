#pragma once

#include <QDialog>
#include <QString>

#include <functional>

// What the order gave for paying the platform directly by UPI.
struct UpiQrPayment
{
    int orderId = 0;
    QString qrImageUrl;
    QString upiId;
    double amount = 0;
};

// Shows the platform's UPI QR code and ID and submits the buyer's UTR
// reference, optionally with a screenshot. Opened with open(); when the
// service accepts, it signs the buyer in when a token came back, closes
// itself and then calls onEnrollmentSuccess.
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
