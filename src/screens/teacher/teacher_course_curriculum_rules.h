#pragma once

// What the curriculum editor and its lesson dialogs decide from a lesson: the
// video providers, what an edit starts from, how a typed duration is read,
// and the texts of the chips and rows.

#include "models/course.h"

#include <QList>
#include <QString>

#include <optional>

namespace CurriculumRules {

// One entry of the provider drop-down: the value sent as "video_type" and its label.
struct Provider
{
    QString value;
    QString label;
};

// The four providers, in the drop-down's order.
const QList<Provider> &providers();
// The provider a new lesson starts with.
QString defaultProvider();

// The address a lesson is edited and previewed with: the video address when
// it holds anything, else the embed address, else nothing (not trimmed).
QString lessonAddress(const CourseLesson &lesson);
// The provider an edit starts from: the stored type trimmed and in lower
// case, "direct" read as "mp4", anything unknown as "youtube".
QString editProvider(const QString &videoType);
// The duration field of an edit: empty below one minute.
QString durationFieldText(int minutes);
// The typed duration as a whole number (optional sign, decimal digits), else 0.
int durationMinutes(const QString &typed);
// The duration a lesson row and the preview show: the text when there is
// one, else the minutes followed by " min".
QString durationLabel(const CourseLesson &lesson);

// The three chips above the chapters.
QString sectionsChip(const Course &course);
QString lessonsChip(const Course &course);
// "3 lessons", also for one.
QString lessonCountLine(const CourseSectionModel &section);

} // namespace CurriculumRules
