#pragma once

// What the payments page and the invoice show for the records of their
// replies: every value with its fallback, the prices and the labels.

#include "models/payment.h"
#include "models/student_payments.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

namespace PaymentsRules {

// "₹" and the amount rounded to whole rupees, halves away from zero, no grouping.
QString price(double amount);
// "₹" and the amount with exactly two decimals.
QString exactPrice(double amount);

// The top of the payments reply.
struct Figures
{
    int activeCourses = 0;
    double totalSpent = 0;
    QList<StudentOrder> orders;
    QList<StudentEnrollment> enrollments;
};
Figures figures(const StudentSubscriptions &reply);

// "0 Course", "1 Course", "2 Courses".
QString courseCount(int count);

struct GatewayLabel
{
    QString text;
    QColor color;
};
GatewayLabel gateway(const StudentOrder &order);

// The order that belongs to an enrolment: the one with its order number,
// else the first for its course; nullptr when none shares either.
const StudentOrder *orderFor(const StudentEnrollment &enrollment, const QList<StudentOrder> &orders);

// The facts of a course card; `order` may be nullptr.
struct CardFacts
{
    QString title;
    QString courseId;
    QString instructor;
    QString medium;
    QString purchaseDate;
    QString orderId;
    QString pricePaid;
};
CardFacts cardFacts(const StudentEnrollment &enrollment, const StudentOrder *order);

// The order a card's "Receipt" opens: its own, or one made of the card's
// facts that names no invoice on the service.
StudentOrder receiptOrder(const StudentEnrollment &enrollment, const StudentOrder *order);

// The order number of an order: its "order_number", else "ORD-" and its id.
QString orderNumber(const StudentOrder &order);

// The payment record the invoice is drawn from. An order without an id gives
// a record with an empty id, for which no invoice is requested.
PaymentModel paymentFor(const StudentOrder &order, const QDateTime &now = QDateTime::currentDateTime());

// Every line of the invoice, from the service's object or the payment.
struct InvoiceFacts
{
    QString courseTitle;
    QString invoiceNumber;
    QString orderNumber;
    QString date;
    QString studentName;
    QString studentEmail;
    QString courseMedium;
    double amount = 0;
    double discount = 0;
    double gst = 0;
    double finalAmount = 0;
    QString paymentMethod;
};
InvoiceFacts invoiceFacts(const StudentInvoice &invoice, const PaymentModel &payment);

} // namespace PaymentsRules
