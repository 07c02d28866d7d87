/*
 * Reads a student's orders, enrollments and invoices into records whose fields are mostly
 * optional, so a missing value stays missing instead of taking a preset one. Ids, titles and names
 * are read in text form; amounts must be JSON numbers. StudentSubscriptions::fromJson gathers its
 * lists through recordsAt and takes two figures from the nested stats object. An order keeps its
 * creation date as raw text, which createdAt() parses on request.
 */
#include "models/student_payments.h"

#include "models/lenient_fields.h"
#include "utils/json_dates.h"
#include "utils/json_fields.h"

#include <string_view>

namespace {

// Only a text can be a date; anything else is none.
QString dateTextOf(const Json::Object &json, std::string_view key)
{
    const Json::Value *value = Json::field(json, key);
    // A timestamp sent as a number, such as 1700000000, gives an empty text, which createdAt()
    // reports as no date.
    if (!value || !value->is_string())
        return {};
    return Json::toQString(value->get_string());
}

} // namespace

StudentOrder StudentOrder::fromJson(const Json::Object &json)
{
    // "date" and "created_at" are separate keys: the first is kept in text form, the second is the
    // one createdAt() parses.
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
        .amount = Lenient::optNumber(json, "amount"),
        .createdAtText = dateTextOf(json, "created_at"),
    };
}

std::optional<QDateTime> StudentOrder::createdAt() const
{
    // An empty text stands for a missing date, so it returns before parseDate.
    if (createdAtText.isEmpty())
        return std::nullopt;
    return Json::parseDate(createdAtText);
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
    // A stats value of another kind becomes an empty object, so both figures stay unset while the
    // lists are still read.
    const Json::Object stats = statsValue && statsValue->is_object() ? statsValue->get_object() : Json::Object();
    return {
        .orders = Lenient::recordsAt<StudentOrder>(json, "orders"),
        .enrollments = Lenient::recordsAt<StudentEnrollment>(json, "enrollments"),
        .activeCoursesCount = Lenient::optNumber(stats, "active_courses_count"),
        .totalSpent = Lenient::optNumber(stats, "total_spent"),
    };
}

StudentInvoice StudentInvoice::fromJson(const Json::Object &json)
{
    // An amount sent as the text "499" counts as missing, and a real 0 stays distinct from no
    // amount.
    return {
        .courseTitle = Json::optTextForm(json, "course_title"),
        .invoiceNumber = Json::optTextForm(json, "invoice_number"),
        .orderNumber = Json::optTextForm(json, "order_number"),
        .date = Json::optTextForm(json, "date"),
        .studentName = Json::optTextForm(json, "student_name"),
        .studentEmail = Json::optTextForm(json, "student_email"),
        .courseMedium = Json::optTextForm(json, "course_medium"),
        .paymentMethod = Json::optTextForm(json, "payment_method"),
        .amount = Lenient::optNumber(json, "amount"),
        .discountAmount = Lenient::optNumber(json, "discount_amount"),
        .gstAmount = Lenient::optNumber(json, "gst_amount"),
        .finalAmount = Lenient::optNumber(json, "final_amount"),
    };
}
