/*
 * Reads one sale from the teacher's JSON, turning the payout text into an enum and the payment
 * moment into a local calendar day.
 */
#include "models/payment.h"

#include "utils/json_fields.h"

PayoutStatus payoutStatusFromWire(const std::optional<QString> &value)
{
    // An empty optional equals no string, so it falls through to pending, as does "Paid", since
    // case counts.
    if (value == QLatin1String("paid"))
        return PayoutStatus::paid;
    if (value == QLatin1String("processing"))
        return PayoutStatus::processing;
    return PayoutStatus::pending;
}

PaymentModel PaymentModel::fromTeacherJson(const Json::Object &json)
{
    static const PaymentModel defaults;
    return {
        .id = Json::id(json),
        .orderRef = Json::text(json, "order_ref", defaults.orderRef),
        .courseTitle = Json::text(json, "course_title", defaults.courseTitle),
        .studentName = Json::text(json, "student_name", defaults.studentName),
        .amount = Json::number(json, "amount", defaults.amount),
        .teacherAmount = Json::number(json, "teacher_amount", defaults.teacherAmount),
        .adminAmount = Json::number(json, "admin_amount", defaults.adminAmount),
        .payoutStatus = payoutStatusFromWire(Json::optText(json, "payout_status")),
        .paidAt = Json::date(json, "paid_at"),
        .payoutReference = Json::optTextForm(json, "payout_reference"),
    };
}

QString PaymentModel::date() const
{
    // Converted before the day is taken: 20:00 UTC on 1 March is 2 March at UTC+5:30.
    return paidAt.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}
