#pragma once

#include "utils/json_tree.h"

#include <QDateTime>
#include <QString>

#include <optional>

enum class PayoutStatus { pending, processing, paid };

// "paid" and "processing" name their value; anything else, or nothing, is pending.
PayoutStatus payoutStatusFromWire(const std::optional<QString> &value);

// One sale with the teacher's share and the platform's commission.
struct PaymentModel
{
    QString id = QStringLiteral("null");
    QString orderRef;
    QString courseTitle;
    QString studentName;
    // Gross amount paid, in rupees.
    double amount = 0;
    double teacherAmount = 0;
    double adminAmount = 0;
    PayoutStatus payoutStatus = PayoutStatus::pending;
    QDateTime paidAt = QDateTime::currentDateTime();
    std::optional<QString> payoutReference;

    static PaymentModel fromTeacherJson(const Json::Object &json);

    // The local calendar day of paidAt as yyyy-MM-dd.
    QString date() const;
};
