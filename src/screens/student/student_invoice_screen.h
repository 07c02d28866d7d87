#pragma once

#include "models/payment.h"
#include "screens/student/payments_rules.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QPrinter;
class QVBoxLayout;

// The tax invoice and receipt of one order. It is drawn at once from the
// payment's own values and redrawn from the service's invoice when that
// arrives; a failed load leaves the first drawing. A payment without an id
// names no invoice on the service, so none is requested.
class StudentInvoiceScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentInvoiceScreen(PaymentModel payment, QWidget *parent = nullptr);
    ~StudentInvoiceScreen() override;

    const PaymentModel &payment() const { return payment_; }
    const PaymentsRules::InvoiceFacts &shown() const { return shown_; }
    // The card that is printed.
    QWidget *invoiceCard() const { return card_; }

    // Test seam answering the print dialog in advance: given the printer, it
    // returns whether the user chose to print. Empty restores the dialog.
    using PrintDialogAnswer = std::function<bool(QPrinter &printer)>;
    static void setPrintDialogForTesting(PrintDialogAnswer answer);

private:
    QCoro::Task<> load();
    void showInvoice(const Json::Object &invoice);
    QWidget *buildInvoiceCard(const PaymentsRules::InvoiceFacts &facts);
    QWidget *calcRow(const QString &label, const QString &value, const QColor &color = QColor(0x1E293B));
    void share();
    void print();
    void printOn(QPrinter &printer);

    PaymentModel payment_;
    PaymentsRules::InvoiceFacts shown_;
    QVBoxLayout *body_;
    QPointer<QWidget> card_;
    QPointer<QWidget> notice_;
    std::unique_ptr<QPrinter> printer_;
};
