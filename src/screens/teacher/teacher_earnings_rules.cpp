/*
 * Builds the texts and choices of the earnings page from the reply's data, without touching a
 * widget. The payout functions share two tests: isBank() picks between the bank and UPI wording,
 * and given() treats an empty string like a missing value. isPaid() likewise decides both the
 * status label and whether a reference is shown.
 */
#include "screens/teacher/teacher_earnings_rules.h"

#include "utils/formatters.h"
#include "widgets/service_text.h"

#include <cmath>

namespace TeacherEarningsRules {

QString percent(double value)
{
    // Rounding NaN or an infinity to an integer has no defined result, so these read as "0".
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Halves round away from zero: 12.5 gives "13".
    return QString::number(std::llround(value));
}

QString splitLine(double sharePercentage, double commissionPercentage)
{
    const QString share = percent(sharePercentage);
    return QStringLiteral("Transparent ") + share + QStringLiteral("% instructor revenue split. Platform fee is ")
        + percent(commissionPercentage) + QStringLiteral("%, your net share is ") + share + QStringLiteral("%.");
}

QString platformCutLine(double commissionPercentage, double adminEarnings)
{
    // The minus is part of the text; the amount is passed on with its sign unchanged.
    return QStringLiteral("Platform Cut (") + percent(commissionPercentage) + QStringLiteral("%): -")
        + formatCurrency(adminEarnings);
}

int metricColumns(int width)
{
    // Tested from the widest down: 1050 gives four columns, 1049 two and 549 one.
    if (width >= 1050)
        return 4;
    if (width >= 550)
        return 2;
    return 1;
}

int metricCardWidth(int width, int columns)
{
    // Takes out the 14-pixel gaps between columns first: 1050 with 4 columns is (1050 - 42) / 4 =
    // 252. The division drops any remainder, so a row may end a few pixels short but can't
    // overflow. The column count must not be 0.
    return (width - (columns - 1) * 14) / columns;
}

QString chipLabel(const QString &value, const TeacherEarningsData &data)
{
    if (value == pending)
        return QStringLiteral("Pending (%1)").arg(data.pendingCount);
    if (value == paid)
        return QStringLiteral("Paid / Settled (%1)").arg(data.paidCount);
    // Any value other than the two above lands here, not just `all`.
    return QStringLiteral("All (%1)").arg(data.totalCount);
}

bool isBank(const PayoutDetails &details)
{
    // Every other method, an empty one included, is treated as UPI.
    return details.payoutMethod == QLatin1String("bank");
}

QString destinationTitle(const PayoutDetails &details)
{
    return QStringLiteral("Payout Destination: ") + (isBank(details) ? QStringLiteral("BANK ACCOUNT") : QStringLiteral("UPI ID"));
}

namespace {

QString orFallback(const std::optional<QString> &value, const QString &fallback)
{
    return value && !value->isEmpty() ? *value : fallback;
}

bool given(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

} // namespace

PayoutLine payoutLine(const PayoutDetails &details)
{
    if (isBank(details)) {
        // Only the account number is required; the other bank fields have fallback words.
        if (given(details.bankAccountNumber)) {
            return {QStringLiteral("A/C: ") + *details.bankAccountNumber + QStringLiteral(" (")
                        + orFallback(details.bankName, QStringLiteral("Bank")) + QStringLiteral(", IFSC: ")
                        + orFallback(details.bankIfsc, QStringLiteral("N/A")) + QStringLiteral(") • Holder: ")
                        + orFallback(details.bankAccountHolder, QStringLiteral("Faculty")),
                    true};
        }
    } else if (given(details.upiId)) {
        return {QStringLiteral("UPI ID: ") + ServiceText::isolated(*details.upiId), true};
    }
    // The chosen method alone counts: a bank payout without an account number ends here even with
    // a UPI ID on file.
    return {QStringLiteral("No UPI or Bank Account configured yet. Click \"Update Details\" to set up."), false};
}

bool isPaid(PayoutStatus status)
{
    return status == PayoutStatus::paid;
}

QString statusLabel(PayoutStatus status)
{
    return isPaid(status) ? QStringLiteral("Paid / Settled") : QStringLiteral("Pending Due");
}

std::optional<QString> referenceLine(const PaymentModel &sale)
{
    // A reference on an unpaid sale stays hidden.
    if (!isPaid(sale.payoutStatus) || !given(sale.payoutReference))
        return std::nullopt;
    return QStringLiteral("Ref: ") + *sale.payoutReference;
}

QList<CourseEntry> courseEntries(const QList<TeacherCourseOption> &courses)
{
    // This entry is there even without courses, so the list is never empty.
    QList<CourseEntry> entries{{QStringLiteral("All Courses"), std::nullopt}};
    for (const TeacherCourseOption &course : courses)
        entries.append({course.title, course.id});
    return entries;
}

QString copiedNotice(const QString &label)
{
    return QStringLiteral("Copied ") + label + QStringLiteral(" to clipboard");
}

} // namespace TeacherEarningsRules
