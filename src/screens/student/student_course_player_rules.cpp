/*
 * Lookups and small calculations over a Course that is only read: the answers are copies or new
 * values, so the caller's course and lessons stay as they were. Lessons are matched by id alone,
 * which lets a copy held from an older course find its counterpart in a newer one.
 */
#include "screens/student/student_course_player_rules.h"

namespace PlayerRules {

QString lessonAddress(const CourseLesson &lesson)
{
    // An embed address made only of blanks counts as none and falls through to the video address.
    if (lesson.videoEmbedUrl) {
        const QString embed = lesson.videoEmbedUrl->trimmed();
        if (!embed.isEmpty())
            return embed;
    }
    return lesson.videoUrl.trimmed();
}

bool hasVideo(const CourseLesson &lesson)
{
    return (lesson.videoEmbedUrl && !lesson.videoEmbedUrl->isEmpty()) || !lesson.videoUrl.isEmpty();
}

std::optional<CourseLesson> firstLesson(const Course &course)
{
    if (course.sections.isEmpty() || course.sections.first().lessons.isEmpty())
        return std::nullopt;
    return course.sections.first().lessons.first();
}

std::optional<CourseLesson> findLesson(const Course &course, const QString &lessonId)
{
    for (const CourseSectionModel &section : course.sections) {
        for (const CourseLesson &lesson : section.lessons) {
            if (lesson.id == lessonId)
                return lesson;
        }
    }
    return std::nullopt;
}

QString sectionTitleOf(const Course &course, const std::optional<CourseLesson> &lesson)
{
    if (!lesson)
        return {};
    for (const CourseSectionModel &section : course.sections) {
        for (const CourseLesson &held : section.lessons) {
            if (held.id == lesson->id)
                return section.title;
        }
    }
    return {};
}

Course markedCourse(const Course &course, const QString &lessonId)
{
    Course marked = course;
    // The count comes from the course before the marking, hence the + 1: 3 done of 10 gives 4 / 10
    // = 0.4. The lesson must not be completed yet, or it would count twice. A total of zero gives
    // 0.
    marked.progress = course.totalLessons > 0 ? double(course.completedLessons() + 1) / course.totalLessons : 0;
    for (CourseSectionModel &section : marked.sections) {
        for (CourseLesson &lesson : section.lessons) {
            if (lesson.id == lessonId)
                lesson.isCompleted = true;
        }
    }
    return marked;
}

QString completedLine(const Course &course)
{
    return QStringLiteral("%1 of %2 lessons completed").arg(course.completedLessons()).arg(course.totalLessons);
}

} // namespace PlayerRules
