#pragma once

// The texts, figures and chart columns the teacher dashboard makes from its
// reply and the signed-in user, apart from the views that show them.

#include "models/app_user.h"
#include "models/teacher_records.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace TeacherDashboardRules {

// The user's name, or "Instructor" without a user or with an empty name.
QString displayName(const std::optional<AppUser> &user);
QString firstName(const std::optional<AppUser> &user);
QString displayInitial(const std::optional<AppUser> &user);
// "Monday, January 5, 2026".
QString dateLine(const QDate &date);

// The teacher's share rounded, 80 when the reply gives none above 0.
int share(double percentage);
// What the platform keeps of a sale, 0 to 100.
int cut(int share);
// "80% Share (20% Cut)".
QString shareCaption(double percentage);
// "₹" and two decimals, no digit grouping.
QString money(double amount);
// The payout card's account line: the UPI ID, the account's last four digits
// or "Set Account".
QString accountText(const PayoutDetails &details);
bool payoutDue(double pendingPayout);

// The four series in the order a bar stacks them from the bottom.
enum Series { liveClasses, lessons, assignments, quizzes, seriesCount };

// One month of the teaching-activity chart.
struct Column
{
    QString label;
    std::array<int, seriesCount> counts{};
    int total = 0;
    // The bar's share of the column's free height.
    double fraction = 0;
    // Each series' share of the bar; 0 for a series without a segment, all 0
    // for the empty grey bar.
    std::array<int, seriesCount> weights{};

    bool empty() const { return total < 1; }
};

// The eight labels shown when the reply names no months.
const QStringList &fallbackMonths();
double barFraction(int total);
std::array<int, seriesCount> segmentWeights(const std::array<int, seriesCount> &counts, int total);
QList<Column> columns(const TeacherDashboardData &data);

// One row of the recent-activity table.
struct RecentRow
{
    // The name's first character in capitals, "S" for an empty name.
    QString initial;
    QString studentName;
    QString title;
    QString course;
    QString status;
    QString time;

    static RecentRow from(const TeacherRecentActivity &activity);
};

} // namespace TeacherDashboardRules
