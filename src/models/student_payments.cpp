#include "models/student_payments.h"

#include <string_view>

namespace {

// Integers and reals; nothing for any other kind, which never fails the reply.
std::optional<double> amountOf(const Json::Object &json, std::string_view key)
{
    const Json::Value *value = Json::field(json, key);
    if (!value)
        return std::nullopt;
    if (value->is_int64())
        return double(value->get_int64());
    if (value->is_uint64())
        return double(value->get_uint64());
    if (value->is_double())
        return value->get_double();
    return std::nullopt;
}

// Only a text can be a date; anything else is none.
std::optional<QDateTime> dateOf(const Json::Object &json, std::string_view key)
{
    const Json::Value *value = Json::field(json, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return Json::parseDate(Json::toQString(value->get_string()));
}

template<typename R>
QList<R> objectsOf(const Json::Object &json, std::string_view key)
{
    QList<R> out;
    const Json::Value *items = Json::field(json, key);
    if (!items || !items->is_array())
        return out;
    for (const Json::Value &item : items->get_array()) {
        if (item.is_object())
            out.push_back(R::fromJson(item.get_object()));
    }
    return out;
}

} // namespace

StudentOrder StudentOrder::fromJson(const Json::Object &json)
{
    return {
        .id = Json::optTextForm(json, "id"),
        .orderNumber = Json::optTextForm(json, "order_number"),
        .courseId = Json::optTextForm(json, "course_id"),
        .courseTitle = Json::optTextForm(json, "course_title"),
        .teacherName = Json::optTextForm(json, "teacher_name"),
        .medium = Json::optTextForm(json, "medium"),
        .paymentReference = Json::optTextForm(json, "payment_reference"),
        .gateway = Json::optTextForm(json, "gateway"),
        .date = Json::optTextForm(json, "date"),
        .amount = amountOf(json, "amount"),
        .createdAt = dateOf(json, "created_at"),
    };
}

StudentEnrollment StudentEnrollment::fromJson(const Json::Object &json)
{
    return {
        .id = Json::optTextForm(json, "id"),
        .orderNumber = Json::optTextForm(json, "order_number"),
        .courseId = Json::optTextForm(json, "course_id"),
        .courseTitle = Json::optTextForm(json, "course_title"),
        .teacherName = Json::optTextForm(json, "teacher_name"),
        .medium = Json::optTextForm(json, "medium"),
        .enrolledAt = Json::optTextForm(json, "enrolled_at"),
    };
}

StudentSubscriptions StudentSubscriptions::fromJson(const Json::Object &json)
{
    const Json::Value *statsValue = Json::field(json, "stats");
    const Json::Object stats = statsValue && statsValue->is_object() ? statsValue->get_object() : Json::Object();
    return {
        .orders = objectsOf<StudentOrder>(json, "orders"),
        .enrollments = objectsOf<StudentEnrollment>(json, "enrollments"),
        .activeCoursesCount = amountOf(stats, "active_courses_count"),
        .totalSpent = amountOf(stats, "total_spent"),
    };
}

StudentInvoice StudentInvoice::fromJson(const Json::Object &json)
{
    return {
        .courseTitle = Json::optTextForm(json, "course_title"),
        .invoiceNumber = Json::optTextForm(json, "invoice_number"),
        .orderNumber = Json::optTextForm(json, "order_number"),
        .date = Json::optTextForm(json, "date"),
        .studentName = Json::optTextForm(json, "student_name"),
        .studentEmail = Json::optTextForm(json, "student_email"),
        .courseMedium = Json::optTextForm(json, "course_medium"),
        .paymentMethod = Json::optTextForm(json, "payment_method"),
        .amount = amountOf(json, "amount"),
        .discountAmount = amountOf(json, "discount_amount"),
        .gstAmount = amountOf(json, "gst_amount"),
        .finalAmount = amountOf(json, "final_amount"),
    };
}
