#include "screens/public/gateway_qr_payment_dialog.h"

GatewayQrPaymentDialog::GatewayQrPaymentDialog(GatewayQrPayment payment, std::function<void()> onEnrollmentSuccess,
                                               QWidget *parent)
    : QDialog(parent), payment_(std::move(payment)), onEnrollmentSuccess_(std::move(onEnrollmentSuccess))
{
    setModal(true);
}

GatewayQrPaymentDialog::~GatewayQrPaymentDialog() = default;
