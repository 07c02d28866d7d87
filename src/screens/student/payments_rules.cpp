#include "screens/student/payments_rules.h"

#include "utils/formatters.h"

#include <cmath>

namespace PaymentsRules {

namespace {

const QString rupee = QStringLiteral("₹");
// Shown where neither an order number nor an id is known.
const QString unknownNumber = QStringLiteral("—");

QList<Json::Object> objects(const Json::Object &parent, std::string_view key)
{
    QList<Json::Object> out;
    const Json::Value *items = Json::field(parent, key);
    if (!items || !items->is_array())
        return out;
    for (const Json::Value &item : items->get_array()) {
        if (item.is_object())
            out.push_back(item.get_object());
    }
    return out;
}

bool has(const Json::Object &object, std::string_view key)
{
    return Json::field(object, key) != nullptr;
}

} // namespace

QString textOf(const Json::Object &object, std::string_view key, const QString &fallback)
{
    const Json::Value *value = Json::field(object, key);
    return value ? Json::textForm(*value) : fallback;
}

double amountOf(const Json::Object &object, std::string_view key, double fallback)
{
    const Json::Value *value = Json::field(object, key);
    if (!value)
        return fallback;
    if (value->is_int64())
        return double(value->get_int64());
    if (value->is_uint64())
        return double(value->get_uint64());
    if (value->is_double())
        return value->get_double();
    return fallback;
}

QString price(double amount)
{
    return rupee + QString::number(qint64(std::round(amount)));
}

QString exactPrice(double amount)
{
    return rupee + QString::number(amount, 'f', 2);
}

Figures figures(const Json::Object &reply)
{
    Figures out;
    out.orders = objects(reply, "orders");
    out.enrollments = objects(reply, "enrollments");
    const Json::Value *statsValue = Json::field(reply, "stats");
    const Json::Object stats = statsValue && statsValue->is_object() ? statsValue->get_object() : Json::Object();
    out.activeCourses = int(amountOf(stats, "active_courses_count", double(out.enrollments.size())));
    out.totalSpent = amountOf(stats, "total_spent", 0);
    return out;
}

QString courseCount(int count)
{
    return QString::number(count) + (count > 1 ? QStringLiteral(" Courses") : QStringLiteral(" Course"));
}

GatewayLabel gateway(const Json::Object &order)
{
    const QString value = textOf(order, "gateway", QStringLiteral("razorpay"));
    if (value == QLatin1String("paytm"))
        return {QStringLiteral("Paytm Merchant"), QColor(0x0EA5E9)};
    if (value == QLatin1String("custom_qr"))
        return {QStringLiteral("Custom QR (UPI)"), QColor(0x7C3AED)};
    return {QStringLiteral("Razorpay"), QColor(0x1754F7)};
}

const Json::Object *orderFor(const Json::Object &enrollment, const QList<Json::Object> &orders)
{
    const QString number = textOf(enrollment, "order_number");
    if (!number.isEmpty()) {
        for (const Json::Object &order : orders) {
            if (textOf(order, "order_number") == number)
                return &order;
        }
    }
    const QString course = textOf(enrollment, "course_id");
    if (!course.isEmpty()) {
        for (const Json::Object &order : orders) {
            if (textOf(order, "course_id") == course)
                return &order;
        }
    }
    return nullptr;
}

CardFacts cardFacts(const Json::Object &enrollment, const Json::Object *order)
{
    CardFacts out;
    out.title = textOf(enrollment, "course_title", QStringLiteral("Course Enrollment"));
    out.courseId = textOf(enrollment, "course_id");
    const QString orderTeacher = order ? textOf(*order, "teacher_name", QStringLiteral("Faculty Instructor"))
                                       : QStringLiteral("Faculty Instructor");
    out.instructor = textOf(enrollment, "teacher_name", orderTeacher);
    const QString medium = textOf(enrollment, "medium");
    out.medium = medium.isEmpty() ? QStringLiteral("ONLINE COURSE") : medium.toUpper();
    out.purchaseDate = textOf(enrollment, "enrolled_at", QStringLiteral("Active"));
    if (order && has(*order, "order_number"))
        out.orderId = textOf(*order, "order_number");
    else if (has(enrollment, "id"))
        out.orderId = QStringLiteral("ORD-") + textOf(enrollment, "id");
    else
        out.orderId = unknownNumber;
    const double paid = order ? amountOf(*order, "amount") : 0;
    out.pricePaid = paid > 0 ? price(paid) : QStringLiteral("Enrolled");
    return out;
}

Json::Object receiptOrder(const Json::Object &enrollment, const Json::Object *order)
{
    if (order)
        return *order;
    const CardFacts facts = cardFacts(enrollment, nullptr);
    Json::Object made;
    made["order_number"] = Json::value(facts.orderId);
    made["course_title"] = Json::value(facts.title);
    made["amount"] = 0;
    return made;
}

QString orderNumber(const Json::Object &order)
{
    if (has(order, "order_number"))
        return textOf(order, "order_number");
    if (has(order, "id"))
        return QStringLiteral("ORD-") + textOf(order, "id");
    return unknownNumber;
}

PaymentModel paymentFor(const Json::Object &order, const QDateTime &now)
{
    PaymentModel payment;
    payment.id = textOf(order, "id");
    payment.orderRef = orderNumber(order);
    payment.courseTitle = textOf(order, "course_title", QStringLiteral("Course Purchase"));
    payment.studentName = QStringLiteral("Student");
    payment.amount = amountOf(order, "amount");
    payment.teacherAmount = 0;
    payment.adminAmount = 0;
    payment.payoutStatus = PayoutStatus::paid;
    const Json::Value *created = Json::field(order, "created_at");
    std::optional<QDateTime> paidAt;
    if (created && created->is_string())
        paidAt = Json::parseDate(Json::toQString(created->get_string()));
    payment.paidAt = paidAt.value_or(now);
    payment.payoutReference = std::nullopt;
    return payment;
}

InvoiceFacts invoiceFacts(const Json::Object &invoice, const PaymentModel &payment)
{
    InvoiceFacts out;
    out.courseTitle = textOf(invoice, "course_title", payment.courseTitle);
    out.invoiceNumber = textOf(invoice, "invoice_number", QStringLiteral("INV-") + payment.orderRef);
    out.orderNumber = textOf(invoice, "order_number", payment.orderRef);
    out.date = textOf(invoice, "date", formatDate(payment.paidAt));
    out.studentName = textOf(invoice, "student_name", QStringLiteral("Student"));
    out.studentEmail = textOf(invoice, "student_email");
    out.courseMedium = textOf(invoice, "course_medium");
    out.amount = amountOf(invoice, "amount", payment.amount);
    out.discount = amountOf(invoice, "discount_amount", 0);
    out.gst = amountOf(invoice, "gst_amount", 0);
    out.finalAmount = amountOf(invoice, "final_amount", payment.amount);
    out.paymentMethod = textOf(invoice, "payment_method", QStringLiteral("Razorpay Online"));
    return out;
}

} // namespace PaymentsRules
