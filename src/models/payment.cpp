#include "models/payment.h"

PayoutStatus payoutStatusFromWire(const std::optional<QString> &value)
{
    if (value == QLatin1String("paid"))
        return PayoutStatus::paid;
    if (value == QLatin1String("processing"))
        return PayoutStatus::processing;
    return PayoutStatus::pending;
}

PaymentModel::PaymentModel(QString id, QString orderRef, QString courseTitle, QString studentName, double amount,
                           double teacherAmount, double adminAmount, PayoutStatus payoutStatus, QDateTime paidAt,
                           std::optional<QString> payoutReference)
    : id_(std::move(id))
    , orderRef_(std::move(orderRef))
    , courseTitle_(std::move(courseTitle))
    , studentName_(std::move(studentName))
    , amount_(amount)
    , teacherAmount_(teacherAmount)
    , adminAmount_(adminAmount)
    , payoutStatus_(payoutStatus)
    , paidAt_(std::move(paidAt))
    , payoutReference_(std::move(payoutReference))
{
}

PaymentModel PaymentModel::fromTeacherJson(const Json::Object &json)
{
    return PaymentModel(Json::id(json), Json::text(json, "order_ref"), Json::text(json, "course_title"),
                        Json::text(json, "student_name"), Json::number(json, "amount"),
                        Json::number(json, "teacher_amount"), Json::number(json, "admin_amount"),
                        payoutStatusFromWire(Json::optText(json, "payout_status")), Json::date(json, "paid_at"),
                        Json::optTextForm(json, "payout_reference"));
}

QString PaymentModel::date() const
{
    // Unlike other dates, a payment's day is the local one.
    return paidAt_.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}
