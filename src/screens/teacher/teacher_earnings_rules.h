#pragma once

// The earnings page's and the payout slip's texts and choices, apart from
// the widgets that show them.

#include "models/payment.h"
#include "models/teacher_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace TeacherEarningsRules {

// The payout-status filter values.
inline const QString all = QStringLiteral("all");
inline const QString pending = QStringLiteral("pending");
inline const QString paid = QStringLiteral("paid");

// A percentage rounded to the nearest whole number.
QString percent(double value);
// The header's line; both figures as the reply gives them.
QString splitLine(double sharePercentage, double commissionPercentage);
// The line under the gross sales: "Platform Cut (20%): -₹4,078".
QString platformCutLine(double commissionPercentage, double adminEarnings);

// Columns of the metric cards at the available width, and each card's width.
int metricColumns(int width);
int metricCardWidth(int width, int columns);

// The chip label of a status filter value with the reply's counts.
QString chipLabel(const QString &value, const TeacherEarningsData &data);

// What the payout banner says about the account on file.
struct PayoutLine
{
    QString text;
    // False: nothing usable is on file, and the line asks for details.
    bool configured = true;
};
bool isBank(const PayoutDetails &details);
QString destinationTitle(const PayoutDetails &details);
PayoutLine payoutLine(const PayoutDetails &details);

bool isPaid(PayoutStatus status);
// "Paid / Settled" or, for pending and processing, "Pending Due".
QString statusLabel(PayoutStatus status);
// "Ref: <reference>" for a paid sale with a reference, else nothing.
std::optional<QString> referenceLine(const PaymentModel &sale);

// One entry of the course drop-down: no value for "All Courses".
struct CourseEntry
{
    QString label;
    std::optional<QString> value;
};
QList<CourseEntry> courseEntries(const QList<TeacherCourseOption> &courses);

// The notice after a copy from the payout slip.
QString copiedNotice(const QString &label);

} // namespace TeacherEarningsRules
