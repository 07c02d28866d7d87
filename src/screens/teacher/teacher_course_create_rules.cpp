/*
 * Turns stored course values into what the form shows, and the form's entries into what is sent,
 * without touching a widget or keeping state. On the way in, amounts, durations and choices become
 * field texts and drop-down lists. On the way out, complete decides whether the entries may be
 * saved and draft converts them. Call complete first, because draft trims and copies but rejects
 * nothing.
 */
#include "screens/teacher/teacher_course_create_rules.h"

#include <cmath>

namespace CourseFormRules {

namespace {

// The match is exact once trimmed: "Beginner " finds "Beginner", while "beginner" goes in front as
// a choice of its own. A blank value adds nothing.
QStringList withCurrent(QStringList choices, const QString &current)
{
    const QString trimmed = current.trimmed();
    if (!trimmed.isEmpty() && !choices.contains(trimmed))
        choices.prepend(trimmed);
    return choices;
}

std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

QString wholeAmount(double amount)
{
    // llround has no usable result for infinity or NaN, so those give an empty text. 2999.5 gives
    // "3000".
    return std::isfinite(amount) ? QString::number(std::llround(amount)) : QString();
}

QString durationDigits(const QString &durationText)
{
    QString digits;
    for (const QChar c : durationText) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

QString trimmedOr(const QString &value, const QString &fallback)
{
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

QStringList levels(const QString &current)
{
    return withCurrent({QStringLiteral("Undergraduate"), QStringLiteral("Postgraduate"), QStringLiteral("Diploma"),
                        QStringLiteral("Certificate"), QStringLiteral("Secondary (Class 12)"), QStringLiteral("Beginner"),
                        QStringLiteral("Intermediate"), QStringLiteral("Advanced"), QStringLiteral("All Levels")},
                       current);
}

QStringList languages(const QString &current)
{
    return withCurrent({QStringLiteral("Hindi"), QStringLiteral("English"), QStringLiteral("Hindi + English"),
                        QStringLiteral("Bilingual"), QStringLiteral("Universal")},
                       current);
}

QString shownChoice(const QStringList &choices, const QString &value)
{
    // value(0) gives an empty string for an empty list, where at(0) would fail.
    return choices.contains(value) ? value : choices.value(0);
}

QList<LearningNodeOption> nodesOf(const QList<LearningNodeOption> &nodes, const std::optional<QString> &mediumId)
{
    QList<LearningNodeOption> shown;
    if (!mediumId)
        return shown;
    for (const LearningNodeOption &node : nodes) {
        if (node.mediumId == *mediumId)
            shown.push_back(node);
    }
    return shown;
}

bool complete(const Entries &entries)
{
    return !entries.title.trimmed().isEmpty() && !entries.price.trimmed().isEmpty() && entries.mediumId.has_value();
}

CourseDraft draft(const Entries &entries)
{
    CourseDraft course;
    // entries.mediumId may be only the default that the form picked, so in an edit it does not
    // count until mediumChosen is set.
    if (!entries.editing || entries.mediumChosen)
        course.mediumId = entries.mediumId;
    course.learningNodeId = entries.learningNodeId;
    course.title = entries.title.trimmed();
    course.subtitle = entries.subtitle.trimmed();
    course.price = entries.price.trimmed();
    // An empty discount or duration becomes no value at all, not an empty string.
    course.discountPrice = unlessEmpty(entries.discountPrice.trimmed());
    course.durationHours = unlessEmpty(entries.durationHours.trimmed());
    course.level = entries.level;
    course.language = entries.language;
    // A stored address wins over the field's text, which is used only when there is none.
    course.thumbnailUrl = entries.storedThumbnailUrl.value_or(entries.thumbnailUrl.trimmed());
    const QString demo = entries.demoVideoUrl.trimmed();
    const QString description = entries.description.trimmed();
    const QString syllabus = entries.syllabusOverview.trimmed();
    // A new course sends the long texts even when empty; an edit leaves
    // empty ones out, since the form cannot show what is stored.
    course.demoVideoUrl = entries.editing ? unlessEmpty(demo) : std::optional<QString>(demo);
    course.description = entries.editing ? unlessEmpty(description) : std::optional<QString>(description);
    course.syllabusOverview = entries.editing ? unlessEmpty(syllabus) : std::optional<QString>(syllabus);
    return course;
}

} // namespace CourseFormRules
