/*
 * Small functions that turn a course's or payload's figures and status strings into the texts,
 * column counts and choices the course list shows. The constant chip table is their one piece of
 * stored data, so they can be called in any order. statusKind and hasStruckPrice are the decisions
 * that statusLabel and priceTexts build on.
 */
#include "screens/teacher/teacher_courses_rules.h"

#include "utils/formatters.h"

#include <cmath>

namespace TeacherCoursesRules {

long long rounded(double value)
{
    // NaN and infinities give 0, because llround has no defined result for them.
    return std::isfinite(value) ? std::llround(value) : 0;
}

int kpiColumns(int width)
{
    return width >= 650 ? 4 : 2;
}

int gridColumns(int width)
{
    if (width >= 1050)
        return 3;
    return width >= 650 ? 2 : 1;
}

int cellWidth(int width, int columns, int gap)
{
    // Integer division drops the remainder: 1000 wide, 3 columns, gap 18 gives (1000 - 36) / 3 =
    // 321. No columns returns the full width instead of dividing by zero, and gaps wider than the
    // space give 0.
    return columns <= 0 ? width : std::max(0, (width - (columns - 1) * gap) / columns);
}

QString revenueLine(double teacherPayout)
{
    // A percentage of 1,000 is ten times its number: 72.5 reads ₹725 here, while payoutPill rounds
    // it to 73%.
    return QStringLiteral("Earn ₹%1 on every ₹1,000 course enrollment directly to your payout account.")
        .arg(rounded(teacherPayout * 10));
}

QString payoutPill(double teacherPayout)
{
    return QStringLiteral("Your Payout: %1%").arg(rounded(teacherPayout));
}

QString adminPill(double adminCommission)
{
    return QStringLiteral("Admin Fee: %1%").arg(rounded(adminCommission));
}

StatusKind statusKind(const QString &status)
{
    // The match is exact and case-sensitive: "Published" falls to other and is labelled
    // "PUBLISHED".
    if (status == QLatin1String("published"))
        return StatusKind::published;
    if (status == QLatin1String("pending_approval"))
        return StatusKind::pending;
    return StatusKind::other;
}

QString statusLabel(const QString &status)
{
    switch (statusKind(status)) {
    case StatusKind::published: return QStringLiteral("Published (Live)");
    case StatusKind::pending: return QStringLiteral("Under Review");
    case StatusKind::other: break;
    }
    return status.isEmpty() ? QStringLiteral("DRAFT") : status.toUpper();
}

QString languageLabel(const QString &language)
{
    return language.isEmpty() ? QStringLiteral("Universal") : language;
}

QString subtitleLine(const QString &subtitle)
{
    return subtitle.isEmpty() ? QStringLiteral("Comprehensive academic curriculum and lecture series.") : subtitle;
}

QString lecturesLabel(int totalLessons)
{
    return QStringLiteral("Lectures (%1)").arg(totalLessons);
}

PriceTexts priceTexts(double price, std::optional<double> discountPrice)
{
    PriceTexts texts;
    texts.shown = formatCurrency(discountPrice.value_or(price));
    if (hasStruckPrice(price, discountPrice))
        texts.struck = formatCurrency(price);
    return texts;
}

bool hasStruckPrice(double price, std::optional<double> discountPrice)
{
    // Strictly lower: 1000 with a discount of 1000 strikes nothing.
    return discountPrice && price > *discountPrice;
}

bool isFiltered(const QString &searchText, const QString &status)
{
    return !searchText.isEmpty() || status != QLatin1String("all");
}

const QList<StatusChip> &statusChips()
{
    // The screen pairs its chips with these entries by index, so the order here is also the order
    // on the card.
    static const QList<StatusChip> chips{
        {QStringLiteral("All Courses"), QStringLiteral("all"), QColor(0x1754F7)},
        {QStringLiteral("Published (Live)"), QStringLiteral("published"), QColor(0x10B981)},
        {QStringLiteral("Under Review"), QStringLiteral("pending_approval"), QColor(0xF59E0B)},
        {QStringLiteral("Drafts"), QStringLiteral("draft"), QColor(0x64748B)},
    };
    return chips;
}

int chipCount(const TeacherCoursesPayload &payload, const QString &value)
{
    if (value == QLatin1String("published"))
        return payload.publishedCourses;
    if (value == QLatin1String("pending_approval"))
        return payload.pendingCourses;
    if (value == QLatin1String("draft"))
        return payload.draftCourses;
    // "all" ends here, as does any unknown value.
    return payload.totalCourses;
}

} // namespace TeacherCoursesRules
