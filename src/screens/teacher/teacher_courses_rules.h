#pragma once

#include "models/teacher_records.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// What the teacher's course list shows, apart from how it is drawn.
namespace TeacherCoursesRules {

// Whole number, halves away from zero.
long long rounded(double value);

// Columns of the figure cards and of the course grid for the available width.
int kpiColumns(int width);
int gridColumns(int width);
// The width of one of `columns` cells `gap` apart in `width`.
int cellWidth(int width, int columns, int gap);

// The revenue-split banner's line and pills, from the two percentages.
QString revenueLine(double teacherPayout);
QString payoutPill(double teacherPayout);
QString adminPill(double adminCommission);

enum class StatusKind { published, pending, other };
StatusKind statusKind(const QString &status);
// "Published (Live)", "Under Review", or the status in capitals ("DRAFT" when empty).
QString statusLabel(const QString &status);

QString languageLabel(const QString &language);
QString subtitleLine(const QString &subtitle);
QString lecturesLabel(int totalLessons);

// The price shown, and the full price struck through after it when a lower
// discount price is charged.
struct PriceTexts
{
    QString shown;
    std::optional<QString> struck;
};
PriceTexts priceTexts(double price, std::optional<double> discountPrice);
// Whether a full price stands struck beside the price.
bool hasStruckPrice(double price, std::optional<double> discountPrice);

// Whether the list is narrowed: any search text (even blanks) or a status.
bool isFiltered(const QString &searchText, const QString &status);

// One status chip of the filter card.
struct StatusChip
{
    QString label;
    QString value;
    QColor color;
};
const QList<StatusChip> &statusChips();
int chipCount(const TeacherCoursesPayload &payload, const QString &value);

} // namespace TeacherCoursesRules
