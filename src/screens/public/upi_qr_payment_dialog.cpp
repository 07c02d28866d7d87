#include "screens/public/upi_qr_payment_dialog.h"

UpiQrPaymentDialog::UpiQrPaymentDialog(UpiQrPayment payment, std::function<void()> onEnrollmentSuccess,
                                       QWidget *parent)
    : QDialog(parent), payment_(std::move(payment)), onEnrollmentSuccess_(std::move(onEnrollmentSuccess))
{
    setModal(true);
}

UpiQrPaymentDialog::~UpiQrPaymentDialog() = default;
