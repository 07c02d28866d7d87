#pragma once

#include "screens/public/payment_dialog_support.h"
#include "models/picked_file.h"

#include <QCoroTask>
#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class BusyButton;
class ElidedLabel;
class QLabel;
class QLineEdit;
class QPushButton;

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

    // The error shown under the screenshot row, or an empty text.
    QString error() const { return error_; }
    const std::optional<PickedFile> &attachment() const { return attachment_; }

private:
    QWidget *buildTitleRow();
    QWidget *buildAmountBox();
    QWidget *buildUpiIdRow();
    QWidget *buildReferenceField();
    QWidget *buildAttachmentRow();
    QCoro::Task<> attach();
    QCoro::Task<> submit();
    void setAttachment(std::optional<PickedFile> attachment);
    void setError(const QString &error);
    void showSubmitting();

    UpiQrPayment payment_;
    PaymentDialogs::Enrollment enrollment_;
    std::optional<PickedFile> attachment_;
    bool submitting_ = false;
    QString error_;
    QLineEdit *reference_ = nullptr;
    QPushButton *attach_ = nullptr;
    QWidget *attached_ = nullptr;
    ElidedLabel *attachedName_ = nullptr;
    QLabel *errorLabel_ = nullptr;
    BusyButton *submit_ = nullptr;
};
