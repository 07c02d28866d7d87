#pragma once

// Figures of an enrolled-course card and the courses grid's sizes.

#include <QString>

namespace CoursesRules {

// Whole number nearest x, halves away from zero.
int roundHalfAway(double x);
// 100 × progress rounded; not limited to 0..100.
int percentage(double progress);
// The bar's fill: progress limited to 0..1.
double barFraction(double progress);
// Lessons watched: totalLessons × progress rounded; not limited.
int lessonsWatched(int totalLessons, double progress);
bool completed(double progress);
// "3 of 12 lectures watched".
QString watchedLine(int totalLessons, double progress);
// 3 columns from 1050, 2 from 680, else 1.
int columnsFor(int gridWidth);
// 475 grown by 80 for each unit of text scale above 1, at most 560.
int cardHeight(double textScale);

} // namespace CoursesRules
