/*
 * Decides which threads are listed, which doubt is selected and what texts accompany them, from
 * its arguments and fixed strings alone. A search goes through searchQuery() first; its result
 * feeds filteredDoubts() and deskShown(), and the filtered doubts then go to select(). The caption
 * functions share the role tests, so a message's side and its caption agree.
 */
#include "screens/teacher/teacher_messages_rules.h"

#include "utils/formatters.h"
#include "widgets/service_text.h"

namespace TeacherMessagesRules {

namespace {

// What the desk answers to in a search.
const QString deskPhrase = QStringLiteral("admin desk support management official");

// Only the field is lower-cased here, so the query must already have been through searchQuery(); a
// capital letter in it would never match.
bool contains(const QString &field, const QString &query)
{
    return field.toLower().contains(query);
}

} // namespace

const QStringList &topics()
{
    static const QStringList list{QStringLiteral("General Support"), QStringLiteral("Course Approval"),
                                  QStringLiteral("Payout & Settlement"), QStringLiteral("Technical Issue")};
    return list;
}

QString searchQuery(const QString &text)
{
    return text.trimmed().toLower();
}

QList<Doubt> filteredDoubts(const QList<Doubt> &doubts, const std::optional<QString> &courseId,
                            MessageCategoryFilter category, const QString &query)
{
    QList<Doubt> kept;
    if (category == MessageCategoryFilter::admin)
        return kept;
    // A missing id and an empty one both mean no course filter.
    const bool byCourse = courseId && !courseId->isEmpty();
    for (const Doubt &doubt : doubts) {
        if (byCourse && doubt.courseId != courseId)
            continue;
        // The categories `all` and `students` have no test here and keep the same doubts; they
        // differ only in deskShown().
        if (category == MessageCategoryFilter::unread && !doubt.unread)
            continue;
        if (!query.isEmpty() && !contains(doubt.studentName, query) && !contains(doubt.courseTitle, query)
            && !contains(doubt.subject, query) && !contains(doubt.question, query))
            continue;
        kept.append(doubt);
    }
    return kept;
}

bool deskShown(MessageCategoryFilter category, int unreadAdminCount, const QString &query)
{
    const bool byCategory = category == MessageCategoryFilter::all || category == MessageCategoryFilter::admin
                            || (category == MessageCategoryFilter::unread && unreadAdminCount > 0);
    // The query must be one unbroken piece of the phrase: "desk sup" finds the desk, "support
    // desk" does not.
    return byCategory && (query.isEmpty() || deskPhrase.contains(query));
}

// Works out the id first, then the doubt for it. With d9 current and d2, d5 filtered, the id
// becomes d2. With nothing filtered the id stays d9 and the doubt comes from the full list, so an
// open conversation survives a search without hits. If there is no current id either, both parts
// stay empty.
Selection select(const QList<Doubt> &doubts, const QList<Doubt> &filtered, const std::optional<QString> &current)
{
    // Returns a copy of the doubt, so a Selection does not depend on the lists staying alive.
    const auto withId = [](const QList<Doubt> &list, const std::optional<QString> &id) -> std::optional<Doubt> {
        if (!id)
            return std::nullopt;
        for (const Doubt &doubt : list) {
            if (doubt.id == *id)
                return doubt;
        }
        return std::nullopt;
    };
    Selection selection;
    selection.id = current;
    if (!filtered.isEmpty() && !withId(filtered, current))
        selection.id = filtered.first().id;
    selection.doubt = withId(filtered, selection.id);
    if (!selection.doubt)
        selection.doubt = withId(doubts, selection.id);
    if (!selection.doubt && !filtered.isEmpty())
        selection.doubt = filtered.first();
    return selection;
}

QString studentInitial(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("S") : name.left(1).toUpper();
}

QString doubtSnippet(const Doubt &doubt)
{
    if (doubt.lastMessageSnippet && !doubt.lastMessageSnippet->isEmpty())
        return *doubt.lastMessageSnippet;
    return doubt.question;
}

QDateTime lastActivity(const Doubt &doubt)
{
    // value_or() falls back only when no time is set at all.
    return doubt.lastActivityAt.value_or(doubt.createdAt);
}

QString messageCount(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" msgs");
}

QString deskPreview(const std::optional<TeacherMessage> &latest)
{
    if (!latest)
        return QStringLiteral("Direct line to platform management...");
    const bool own = latest->senderRole == QLatin1String("teacher");
    return (own ? QStringLiteral("You: ") : QStringLiteral("Admin: ")) + latest->message;
}

bool isFromDesk(const TeacherMessage &message)
{
    return message.senderRole == QLatin1String("admin");
}

bool showsTopicTag(const QString &subject)
{
    // The comparison is exact, so a different case or a stray space would bring the tag back.
    return !subject.isEmpty() && subject != QLatin1String("General Support") && subject != QLatin1String("Teacher Query");
}

bool isTeacherReply(const DoubtReply &reply)
{
    return reply.senderRole == QLatin1String("teacher");
}

QString deskSubject(const QString &topic)
{
    const QString subject = topic.trimmed();
    // A blank topic falls back to the first in the list, so a desk message always has a subject.
    return subject.isEmpty() ? topics().first() : subject;
}

QString deskCaption(const TeacherMessage &message)
{
    return (isFromDesk(message) ? QStringLiteral("Korvel Admin • ") : QStringLiteral("You (Faculty) • "))
           + formatDateTime(message.createdAt);
}

QString replyCaption(const DoubtReply &reply, const QString &studentName)
{
    if (isTeacherReply(reply))
        return QStringLiteral("You (Faculty) • ") + formatDateTime(reply.sentAt);
    return ServiceText::isolated(studentName) + QStringLiteral(" • ") + formatDateTime(reply.sentAt);
}

QString questionCaption(const Doubt &doubt)
{
    return ServiceText::isolated(doubt.studentName) + QStringLiteral(" (Student) • ") + formatDateTime(doubt.createdAt);
}

QString unreadSubtitle(int count)
{
    // Zero and negative counts both read as caught up.
    return count < 1 ? QStringLiteral("All caught up") : QStringLiteral("Action needed");
}

QString courseHint(qsizetype courseCount)
{
    return QStringLiteral("All Courses (") + QString::number(courseCount) + QStringLiteral(")");
}

} // namespace TeacherMessagesRules
