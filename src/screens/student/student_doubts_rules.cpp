/*
 * Works out what the doubts screens show from the values passed in, keeping no state between
 * calls. A search goes through searchQuery for the typed text, then visibleDoubts, which asks
 * matches about each doubt. The other functions turn a doubt's fields into labels, colours and
 * times, check the form, or build the next list. Lists and doubts come back by value, so a
 * caller's own list stays as it was.
 */
#include "screens/student/student_doubts_rules.h"

#include "utils/formatters.h"

namespace DoubtsRules {

QString searchQuery(const QString &typed)
{
    return typed.trimmed().toLower();
}

bool matches(const Doubt &doubt, const QString &query)
{
    if (query.isEmpty())
        return true;
    // Only the doubt's side is lowered here, so a query that still holds a capital letter finds
    // nothing.
    return doubt.teacherName.toLower().contains(query) || doubt.courseTitle.toLower().contains(query)
           || doubt.subject.toLower().contains(query);
}

QList<Doubt> visibleDoubts(const QList<Doubt> &doubts, const QString &query)
{
    QList<Doubt> shown;
    for (const Doubt &doubt : doubts) {
        if (matches(doubt, query))
            shown.push_back(doubt);
    }
    return shown;
}

std::optional<Doubt> doubtWithId(const QList<Doubt> &doubts, const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    for (const Doubt &doubt : doubts) {
        if (doubt.id == *id)
            return doubt;
    }
    return std::nullopt;
}

StatusLook statusLook(DoubtStatus status)
{
    // Without a default case, a compiler that checks enum switches can report a status added
    // later.
    switch (status) {
    case DoubtStatus::answered:
        return {QStringLiteral("Answered"), QColor(0x16A34A), QStringLiteral("check_circle_rounded")};
    case DoubtStatus::pendingApproval:
        return {QStringLiteral("In Review"), QColor(0xD97706), QStringLiteral("schedule_rounded")};
    case DoubtStatus::approved:
    case DoubtStatus::rejected:
    case DoubtStatus::closed:
        break;
    }
    return {QStringLiteral("Active"), QColor(0x1754F7), QStringLiteral("circle")};
}

QString messageCount(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" msg") : QStringLiteral(" msgs"));
}

QString teacherInitial(const QString &teacherName)
{
    return teacherName.isEmpty() ? QStringLiteral("T") : teacherName.left(1).toUpper();
}

QDateTime lastMoved(const Doubt &doubt)
{
    return doubt.lastActivityAt.value_or(doubt.createdAt);
}

QString rowSnippet(const Doubt &doubt)
{
    return doubt.lastMessageSnippet.value_or(doubt.subject);
}

bool isTeacherMessage(const DoubtReply &reply)
{
    return reply.senderRole == QLatin1String("teacher");
}

QString formatTimeAndDate(const QDateTime &instant)
{
    return formatLocalTime(instant, u"h:mm AP, d MMM");
}

bool takesReplies(DoubtStatus status)
{
    return status != DoubtStatus::closed && status != DoubtStatus::rejected;
}

QList<Doubt> withDoubt(QList<Doubt> doubts, const Doubt &doubt)
{
    // The list is this function's own copy, so writing through held leaves the caller's doubts
    // alone. The first match is replaced where it stands and keeps its position.
    for (Doubt &held : doubts) {
        if (held.id == doubt.id) {
            held = doubt;
            return doubts;
        }
    }
    doubts.prepend(doubt);
    return doubts;
}

bool formComplete(const std::optional<QString> &courseId, const QString &subject, const QString &question)
{
    return courseId && !subject.trimmed().isEmpty() && !question.trimmed().isEmpty();
}

std::optional<QString> initialCourse(const QList<QString> &courseIds, const std::optional<QString> &openedFor)
{
    if (courseIds.isEmpty())
        return std::nullopt;
    // With courses A and B, a form opened for C falls through to A.
    if (openedFor && courseIds.contains(*openedFor))
        return openedFor;
    return courseIds.first();
}

} // namespace DoubtsRules
