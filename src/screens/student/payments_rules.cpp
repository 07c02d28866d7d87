/*
 * Turns the optional fields of orders, enrollments and invoices into the plain values and texts
 * that the payment views show. The functions keep no state and depend only on their arguments.
 * They can be chained: orderFor finds the order of an enrollment, cardFacts and receiptOrder
 * accept its result even when it is null, paymentFor turns an order into a payment, and
 * invoiceFacts uses that payment to fill gaps in an invoice. Most defaults replace only an absent
 * field, so an empty string that is present passes through.
 */
#include "screens/student/payments_rules.h"

#include "utils/formatters.h"

#include <cmath>

namespace PaymentsRules {

namespace {

const QString rupee = QStringLiteral("₹");
// Shown where neither an order number nor an id is known.
const QString unknownNumber = QStringLiteral("—");

} // namespace

// Rounds to whole rupees, halves away from zero: 499.5 becomes ₹500, where exactPrice gives
// ₹499.50.
QString price(double amount)
{
    return rupee + QString::number(qint64(std::round(amount)));
}

QString exactPrice(double amount)
{
    return rupee + QString::number(amount, 'f', 2);
}

Figures figures(const StudentSubscriptions &reply)
{
    Figures out;
    out.orders = reply.orders;
    out.enrollments = reply.enrollments;
    // The reply's own count is preferred. The fallback is the length of the list copied just
    // above, so that copy has to come first.
    out.activeCourses = int(reply.activeCoursesCount.value_or(double(out.enrollments.size())));
    out.totalSpent = reply.totalSpent.value_or(0);
    return out;
}

QString courseCount(int count)
{
    return QString::number(count) + (count > 1 ? QStringLiteral(" Courses") : QStringLiteral(" Course"));
}

// The comparison is exact and minds the case. An absent gateway, and any value other than the two
// tested, gets the Razorpay label.
GatewayLabel gateway(const StudentOrder &order)
{
    const QString value = order.gateway.value_or(QStringLiteral("razorpay"));
    if (value == QLatin1String("paytm"))
        return {QStringLiteral("Paytm Merchant"), QColor(0x0EA5E9)};
    if (value == QLatin1String("custom_qr"))
        return {QStringLiteral("Custom QR (UPI)"), QColor(0x7C3AED)};
    return {QStringLiteral("Razorpay"), QColor(0x1754F7)};
}

// Returns a pointer into the caller's list, valid only while that list lives unchanged, or null
// when nothing matches. The first match wins.
const StudentOrder *orderFor(const StudentEnrollment &enrollment, const QList<StudentOrder> &orders)
{
    const QString number = enrollment.orderNumber.value_or(QString());
    // Without this check an empty number would match the first order that has no number, because
    // both sides read as empty. The course id below is guarded for the same reason.
    if (!number.isEmpty()) {
        for (const StudentOrder &order : orders) {
            if (order.orderNumber.value_or(QString()) == number)
                return &order;
        }
    }
    // Tried only after no order in the whole list matched by number, so an exact number beats an
    // earlier order for the same course.
    const QString course = enrollment.courseId.value_or(QString());
    if (!course.isEmpty()) {
        for (const StudentOrder &order : orders) {
            if (order.courseId.value_or(QString()) == course)
                return &order;
        }
    }
    return nullptr;
}

// The order may be null; the enrollment then has to supply everything, and the defaults fill the
// rest.
CardFacts cardFacts(const StudentEnrollment &enrollment, const StudentOrder *order)
{
    CardFacts out;
    out.title = enrollment.courseTitle.value_or(QStringLiteral("Course Enrollment"));
    out.courseId = enrollment.courseId.value_or(QString());
    const QString orderTeacher = order ? order->teacherName.value_or(QStringLiteral("Faculty Instructor"))
                                       : QStringLiteral("Faculty Instructor");
    // The enrollment's teacher goes first, then the order's, then the general label.
    out.instructor = enrollment.teacherName.value_or(orderTeacher);
    const QString medium = enrollment.medium.value_or(QString());
    out.medium = medium.isEmpty() ? QStringLiteral("ONLINE COURSE") : medium.toUpper();
    out.purchaseDate = enrollment.enrolledAt.value_or(QStringLiteral("Active"));
    // An order without a number does not lend its id: the enrollment's id is used, so id 42 gives
    // ORD-42.
    if (order && order->orderNumber)
        out.orderId = *order->orderNumber;
    else if (enrollment.id)
        out.orderId = QStringLiteral("ORD-") + *enrollment.id;
    else
        out.orderId = unknownNumber;
    const double paid = order ? order->amount.value_or(0) : 0;
    // A zero amount and a missing order look the same here: both show the word instead of a price.
    out.pricePaid = paid > 0 ? price(paid) : QStringLiteral("Enrolled");
    return out;
}

StudentOrder receiptOrder(const StudentEnrollment &enrollment, const StudentOrder *order)
{
    if (order)
        return *order;
    // The number and title come from cardFacts, so the receipt shows what the card shows. The id
    // stays unset, and paymentFor turns that into an empty one.
    const CardFacts facts = cardFacts(enrollment, nullptr);
    StudentOrder made;
    made.orderNumber = facts.orderId;
    made.courseTitle = facts.title;
    made.amount = 0;
    return made;
}

// Falls back to the order's own id, where cardFacts uses the enrollment's.
QString orderNumber(const StudentOrder &order)
{
    if (order.orderNumber)
        return *order.orderNumber;
    if (order.id)
        return QStringLiteral("ORD-") + *order.id;
    return unknownNumber;
}

PaymentModel paymentFor(const StudentOrder &order, const QDateTime &now)
{
    PaymentModel payment;
    payment.id = order.id.value_or(QString());
    payment.orderRef = orderNumber(order);
    payment.courseTitle = order.courseTitle.value_or(QStringLiteral("Course Purchase"));
    payment.studentName = QStringLiteral("Student");
    payment.amount = order.amount.value_or(0);
    payment.teacherAmount = 0;
    payment.adminAmount = 0;
    payment.payoutStatus = PayoutStatus::paid;
    // An order with no creation time is dated with the moment the caller passes in, so the
    // function never reads the clock itself.
    payment.paidAt = order.createdAt().value_or(now);
    payment.payoutReference = std::nullopt;
    return payment;
}

// Each field of the invoice wins when present; the payment or a fixed text fills in for it
// otherwise.
InvoiceFacts invoiceFacts(const StudentInvoice &invoice, const PaymentModel &payment)
{
    InvoiceFacts out;
    out.courseTitle = invoice.courseTitle.value_or(payment.courseTitle);
    // The prefix goes before the whole order reference, so ORD-42 becomes INV-ORD-42.
    out.invoiceNumber = invoice.invoiceNumber.value_or(QStringLiteral("INV-") + payment.orderRef);
    out.orderNumber = invoice.orderNumber.value_or(payment.orderRef);
    out.date = invoice.date.value_or(formatDate(payment.paidAt));
    out.studentName = invoice.studentName.value_or(QStringLiteral("Student"));
    out.studentEmail = invoice.studentEmail.value_or(QString());
    out.courseMedium = invoice.courseMedium.value_or(QString());
    out.amount = invoice.amount.value_or(payment.amount);
    out.discount = invoice.discountAmount.value_or(0);
    out.gst = invoice.gstAmount.value_or(0);
    // Falls back to the amount of the payment; it is not worked out from the amount, discount and
    // tax above.
    out.finalAmount = invoice.finalAmount.value_or(payment.amount);
    out.paymentMethod = invoice.paymentMethod.value_or(QStringLiteral("Razorpay Online"));
    return out;
}

} // namespace PaymentsRules
