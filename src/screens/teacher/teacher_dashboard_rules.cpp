/*
 * Turns the dashboard reply and the signed-in user into ready texts, percentages and chart
 * columns. The functions keep no changing state, so they can be called in any order. For the
 * chart, columns() lines up four activity lists by month, then passes each month's total to
 * barFraction() for the bar height and to segmentWeights() for its division.
 */
#include "screens/teacher/teacher_dashboard_rules.h"

#include "utils/formatters.h"
#include "widgets/service_text.h"

#include <algorithm>
#include <cmath>

namespace TeacherDashboardRules {

namespace {

const QString instructor = QStringLiteral("Instructor");

} // namespace

QString displayName(const std::optional<AppUser> &user)
{
    return user && !user->name.isEmpty() ? user->name : instructor;
}

QString firstName(const std::optional<AppUser> &user)
{
    return user ? user->firstName() : getFirstName(displayName(user), instructor);
}

QString displayInitial(const std::optional<AppUser> &user)
{
    return user ? user->displayInitial() : getDisplayInitial(displayName(user), QStringLiteral("T"));
}

QString dateLine(const QDate &date)
{
    // The leading :: picks the global function; without it this function would call itself
    // endlessly.
    return ::dateLine(date);
}

int share(double percentage)
{
    // Zero, negative and NaN percentages all fail the comparison and give 80; 72.5 rounds to 73.
    return percentage > 0 ? int(std::lround(percentage)) : 80;
}

int cut(int share)
{
    // The clamp keeps a share above 100 from giving a negative cut: 120 gives 0.
    return std::clamp(100 - share, 0, 100);
}

QString shareCaption(double percentage)
{
    // The cut comes from the rounded share, so the two figures agree: 72.5 reads as 73% and 27%.
    const int shown = share(percentage);
    return QStringLiteral("%1% Share (%2% Cut)").arg(shown).arg(cut(shown));
}

QString money(double amount)
{
    return QStringLiteral("₹") + QString::number(amount, 'f', 2);
}

QString accountText(const PayoutDetails &details)
{
    // A UPI payout without an ID falls through to the bank account check.
    if (details.payoutMethod == QLatin1String("upi") && details.upiId && !details.upiId->isEmpty())
        return QStringLiteral("UPI: ") + ServiceText::isolated(*details.upiId);
    if (!details.bankAccountNumber || details.bankAccountNumber->isEmpty())
        return QStringLiteral("Set Account");
    return QStringLiteral("A/C: ••••") + details.bankAccountNumber->right(4);
}

bool payoutDue(double pendingPayout)
{
    return pendingPayout > 0;
}

const QStringList &fallbackMonths()
{
    static const QStringList months{QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"), QStringLiteral("May"),
                                    QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep")};
    return months;
}

double barFraction(int total)
{
    if (total < 1)
        return 0.08;
    // The bounds keep small bars visible and tall ones below full height: 1 gives 0.12, 10 gives
    // 0.4, and 24 or more gives 0.95.
    return std::clamp(total / 25.0, 0.12, 0.95);
}

std::array<int, seriesCount> segmentWeights(const std::array<int, seriesCount> &counts, int total)
{
    std::array<int, seriesCount> weights{};
    if (total < 1)
        return weights;
    for (int series = 0; series < seriesCount; ++series) {
        // Each weight is rounded by itself, so the sum can miss 100: counts 1, 1, 1, 0 of 3 give
        // 33, 33, 33, 0.
        if (counts[series] > 0)
            weights[series] = int(std::lround(counts[series] * 100.0 / total));
    }
    return weights;
}

QList<Column> columns(const TeacherDashboardData &data)
{
    const QStringList &labels = data.months.isEmpty() ? fallbackMonths() : data.months;
    // The order must match the Series enum, whose values index counts and weights.
    const QList<int> *series[seriesCount] = {&data.liveClassActivity, &data.lessonActivity, &data.assignmentActivity,
                                            &data.quizActivity};
    QList<Column> out;
    out.reserve(labels.size());
    for (qsizetype month = 0; month < labels.size(); ++month) {
        Column column;
        column.label = labels.at(month);
        for (int kind = 0; kind < seriesCount; ++kind) {
            // A list shorter than the labels counts as 0 for the remaining months; entries beyond
            // the labels are ignored.
            column.counts[kind] = series[kind]->value(month, 0);
            column.total += column.counts[kind];
        }
        column.fraction = barFraction(column.total);
        column.weights = segmentWeights(column.counts, column.total);
        out.append(column);
    }
    return out;
}

RecentRow RecentRow::from(const TeacherRecentActivity &activity)
{
    const QString &name = activity.studentName;
    // A character outside the basic plane takes two UTF-16 units, so both are kept together. The
    // empty check comes first because at(0) needs a character.
    return {
        .initial = name.isEmpty() ? QStringLiteral("S") : name.left(name.at(0).isHighSurrogate() ? 2 : 1).toUpper(),
        .studentName = name,
        .title = activity.title,
        .course = activity.courseTitle,
        .status = activity.status,
        .time = activity.time,
    };
}

} // namespace TeacherDashboardRules
