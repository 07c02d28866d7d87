/*
 * Translates between a lesson's stored values and what the curriculum editor shows or reads back,
 * and words its small count labels. The functions keep no state apart from constants built on
 * first use. The edit dialog fills its inputs through one half and reads the duration back through
 * the other.
 */
#include "screens/teacher/teacher_course_curriculum_rules.h"

#include <QRegularExpression>

namespace CurriculumRules {

// The order here is the order in the drop-down; the value, not the label, is what a lesson draft
// carries.
const QList<Provider> &providers()
{
    static const QList<Provider> list{
        {QStringLiteral("youtube"), QStringLiteral("YouTube Video / Shorts")},
        {QStringLiteral("vimeo"), QStringLiteral("Vimeo Player")},
        {QStringLiteral("mp4"), QStringLiteral("Direct MP4 Stream")},
        {QStringLiteral("iframe"), QStringLiteral("Embed / iFrame")},
    };
    return list;
}

// Has to be one of the values in providers(), or the drop-down finds no entry to select.
QString defaultProvider()
{
    return QStringLiteral("youtube");
}

QString lessonAddress(const CourseLesson &lesson)
{
    if (!lesson.videoUrl.isEmpty())
        return lesson.videoUrl;
    if (lesson.videoEmbedUrl && !lesson.videoEmbedUrl->isEmpty())
        return *lesson.videoEmbedUrl;
    return QString();
}

// Case and outer spaces don't matter: " Vimeo " gives "vimeo", "direct" gives "mp4", and an
// unknown or empty type gives the default.
QString editProvider(const QString &videoType)
{
    const QString type = videoType.trimmed().toLower();
    if (type == QLatin1String("direct"))
        return QStringLiteral("mp4");
    for (const Provider &provider : providers()) {
        if (provider.value == type)
            return type;
    }
    return defaultProvider();
}

QString durationFieldText(int minutes)
{
    return minutes < 1 ? QString() : QString::number(minutes);
}

// " 45 " gives 45; "1.5", "45 min" and a blank give 0.
int durationMinutes(const QString &typed)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = typed.trimmed();
    if (!whole.match(text).hasMatch())
        return 0;
    bool ok = false;
    const int minutes = text.toInt(&ok);
    // A number past the integer range is no duration either.
    return ok ? minutes : 0;
}

// A ready-made text wins; otherwise 45 minutes become "45 min".
QString durationLabel(const CourseLesson &lesson)
{
    if (!lesson.durationText.isEmpty())
        return lesson.durationText;
    return QString::number(lesson.durationMinutes) + QStringLiteral(" min");
}

QString sectionsChip(const Course &course)
{
    return QString::number(course.sections.size()) + QStringLiteral(" Sections");
}

// Uses the course's own total and does not count the lessons in its sections.
QString lessonsChip(const Course &course)
{
    return QString::number(course.totalLessons) + QStringLiteral(" Lessons");
}

QString lessonCountLine(const CourseSectionModel &section)
{
    return QString::number(section.lessons.size()) + QStringLiteral(" lessons");
}

} // namespace CurriculumRules
