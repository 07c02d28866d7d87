#include "screens/public/upi_qr_payment_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

UpiQrPaymentDialog::UpiQrPaymentDialog(UpiQrPayment payment, std::function<void()> onEnrollmentSuccess, QWidget *parent)
    : QDialog(parent)
    , payment_(std::move(payment))
    , onEnrollmentSuccess_(std::move(onEnrollmentSuccess))
{
    setModal(true);
    auto *column = new QVBoxLayout(this);
    auto *amount = new QLabel(QStringLiteral("₹%1").arg(qint64(payment_.amount + 0.5)));
    amount->setTextFormat(Qt::PlainText);
    column->addWidget(amount);
}

UpiQrPaymentDialog::~UpiQrPaymentDialog() = default;
