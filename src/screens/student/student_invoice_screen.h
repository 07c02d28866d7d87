#pragma once

#include "models/payment.h"
#include "screens/student/payments_rules.h"
#include "widgets/async_view.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QPrintDialog;
class QPrinter;

// The tax invoice and receipt of one order. It is drawn at once from the
// payment's own values and redrawn from the service's invoice when that
// arrives; a failed load shows the failure with "Retry". A payment without an
// id names no invoice on the service, so none is requested.
class StudentInvoiceScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentInvoiceScreen(PaymentModel payment, QWidget *parent = nullptr);
    ~StudentInvoiceScreen() override;

    const PaymentModel &payment() const { return payment_; }
    const PaymentsRules::InvoiceFacts &shown() const { return shown_; }
    QWidget *invoiceCard() const { return card_; }
    AsyncView<StudentInvoice> *asyncView() const { return view_; }

    // The invoice as the clipboard gets it: its number, course and total.
    QString shareText() const;

private:
    // The card and the notice under it; an empty invoice gives the payment's values.
    QWidget *buildInvoice(const StudentInvoice &invoice);
    QWidget *buildInvoiceCard(const PaymentsRules::InvoiceFacts &facts);
    void share();
    void print();
    // Sets the job's name and the file the print dialog proposes.
    void proposeFileName();
    // Lays the invoice out on the printer's pages at the screen's sizes;
    // the print dialog's choice ends here.
    void printOn(QPrinter *printer) const;

    PaymentModel payment_;
    PaymentsRules::InvoiceFacts shown_;
    AsyncView<StudentInvoice> *view_;
    QPointer<QWidget> card_;
    std::unique_ptr<QPrinter> printer_;
    QPointer<QPrintDialog> printDialog_;
};
