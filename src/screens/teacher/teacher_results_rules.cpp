/*
 * Turns scores, names, counts and durations into the short texts and sums of the result pages. The
 * functions keep no state of their own, so they can be called in any order.
 */
#include "screens/teacher/teacher_results_rules.h"

#include "utils/formatters.h"

#include <cmath>

namespace ResultsRules {

QString scoreLine(double score, double total)
{
    return ::wholeNumber(score) + QLatin1Char('/') + ::wholeNumber(total);
}

QString avatarInitial(const QString &name)
{
    // Tested first, since reading the first character of an empty name would be out of range.
    if (name.isEmpty())
        return QStringLiteral("S");
    // A character outside the basic plane takes two code units.
    return name.left(name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1);
}

QString approvalLabel(bool approved)
{
    return approved ? QStringLiteral("Approved") : QStringLiteral("Pending Review");
}

Figures figures(const QList<TeacherAttemptSummary> &attempts)
{
    Figures sums;
    sums.attempted = int(attempts.size());
    double total = 0;
    for (const TeacherAttemptSummary &attempt : attempts) {
        sums.pending += attempt.isApproved ? 0 : 1;
        total += attempt.scoreObtained;
    }
    // Without attempts the division would be 0 by 0, so the average is set to 0. Scores of 10 and
    // 15 give 12.5, left unrounded here.
    sums.average = attempts.isEmpty() ? 0 : total / double(attempts.size());
    return sums;
}

QString pendingText(int pending)
{
    return QString::number(pending) + QStringLiteral(" result(s) awaiting your review.");
}

QString approvedText(int approvedCount)
{
    return QStringLiteral("Approved and released ") + QString::number(approvedCount) + QStringLiteral(" result(s).");
}

QString minutesText(int seconds)
{
    // Divided as doubles so that the fraction survives until it is rounded up: 90 seconds are 1.5,
    // hence 2, where integer division would give 1.
    const double minutes = std::ceil(double(seconds) / 60.0);
    return QString::number(minutes == 0 ? 0 : qint64(minutes)) + QLatin1Char('m');
}

std::optional<QString> feedback(const QString &typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// Takes the state before the change, so true gives the text for holding back.
QString toggledText(bool wasApproved)
{
    return wasApproved ? QStringLiteral("Result held back for review.")
                       : QStringLiteral("Result approved and released to student.");
}

} // namespace ResultsRules
