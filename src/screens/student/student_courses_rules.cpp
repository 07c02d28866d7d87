/*
 * Turns a course's progress fraction into the card's figures and sizes the grid, as pure functions
 * without state. The text and the completed state use progress unlimited; only the bar clamps it.
 */
#include "screens/student/student_courses_rules.h"

#include <algorithm>
#include <cmath>

namespace CoursesRules {

int roundHalfAway(double x)
{
    // std::round already rounds halves away from zero.
    return static_cast<int>(std::round(x));
}

int percentage(double progress)
{
    return roundHalfAway(progress * 100);
}

double barFraction(double progress)
{
    return std::clamp(progress, 0.0, 1.0);
}

int lessonsWatched(int totalLessons, double progress)
{
    return roundHalfAway(totalLessons * progress);
}

bool completed(double progress)
{
    return progress >= 1;
}

QString watchedLine(int totalLessons, double progress)
{
    return QStringLiteral("%1 of %2 lectures watched").arg(lessonsWatched(totalLessons, progress)).arg(totalLessons);
}

int columnsFor(int gridWidth)
{
    if (gridWidth >= 1050)
        return 3;
    if (gridWidth >= 680)
        return 2;
    return 1;
}

int cardHeight(double textScale)
{
    // A scale of 1.5 gives 475 + 40 = 515; scales below 1 stay at 475, and 560 is reached at
    // 2.0625.
    const double height = 475 + 80 * (textScale - 1);
    return static_cast<int>(std::clamp(height, 475.0, 560.0));
}

} // namespace CoursesRules
