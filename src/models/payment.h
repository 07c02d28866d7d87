#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

enum class PayoutStatus { pending, processing, paid };

// "paid" and "processing" name their value; anything else, or nothing, is pending.
PayoutStatus payoutStatusFromWire(const std::optional<QString> &value);

// One sale with the teacher's share and the platform's commission.
class PaymentModel
{
public:
    PaymentModel(QString id, QString orderRef, QString courseTitle, QString studentName, double amount,
                 double teacherAmount, double adminAmount, PayoutStatus payoutStatus, QDateTime paidAt,
                 std::optional<QString> payoutReference = std::nullopt);

    static PaymentModel fromTeacherJson(const Json::Object &json);

    const QString &id() const { return id_; }
    const QString &orderRef() const { return orderRef_; }
    const QString &courseTitle() const { return courseTitle_; }
    const QString &studentName() const { return studentName_; }
    // Gross amount paid, in rupees.
    double amount() const { return amount_; }
    double teacherAmount() const { return teacherAmount_; }
    double adminAmount() const { return adminAmount_; }
    PayoutStatus payoutStatus() const { return payoutStatus_; }
    const QDateTime &paidAt() const { return paidAt_; }
    const std::optional<QString> &payoutReference() const { return payoutReference_; }

    // The local calendar day of paidAt as yyyy-MM-dd.
    QString date() const;

private:
    QString id_;
    QString orderRef_;
    QString courseTitle_;
    QString studentName_;
    double amount_;
    double teacherAmount_;
    double adminAmount_;
    PayoutStatus payoutStatus_;
    QDateTime paidAt_;
    std::optional<QString> payoutReference_;
};
