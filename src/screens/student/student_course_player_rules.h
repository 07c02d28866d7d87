#pragma once

// What the lesson player decides from a course and a lesson: which address
// plays, which lesson is found again in a newer copy of the course, and the
// copy of a course after a lesson was marked watched.

#include "models/course.h"

#include <optional>

namespace PlayerRules {

// The embed address, trimmed, when it holds anything; else the video address, trimmed.
QString lessonAddress(const CourseLesson &lesson);
// The lesson has a video: an embed address that is not empty, or a video address.
bool hasVideo(const CourseLesson &lesson);
// The first lesson of the first chapter; later chapters are not searched.
std::optional<CourseLesson> firstLesson(const Course &course);
// The first lesson of the course, chapters and lessons in order, with the id.
std::optional<CourseLesson> findLesson(const Course &course, const QString &lessonId);
// The title of the first chapter holding a lesson with the id; empty for none.
QString sectionTitleOf(const Course &course, const std::optional<CourseLesson> &lesson);
// The course with every lesson of the id completed and the progress grown by one lesson.
Course markedCourse(const Course &course, const QString &lessonId);
// "3 of 10 lessons completed".
QString completedLine(const Course &course);

} // namespace PlayerRules
