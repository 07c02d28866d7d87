#pragma once

// The pure rules of the messages centre: what the thread list keeps for the
// filters, which doubt is selected, and the texts its cards and bubbles show.

#include "models/doubt.h"
#include "models/teacher_message.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Which conversation the pane shows.
enum class ConversationType { admin, student };

// The thread list's category.
enum class MessageCategoryFilter { all, admin, students, unread };

namespace TeacherMessagesRules {

// The desk topics, in the order of their chips; the first is the default.
const QStringList &topics();

// The search text as it filters: trimmed and lower-cased.
QString searchQuery(const QString &text);

// The doubts, in reply order, that the course filter, the category and the
// query all keep.
QList<Doubt> filteredDoubts(const QList<Doubt> &doubts, const std::optional<QString> &courseId,
                            MessageCategoryFilter category, const QString &query);

// Whether the desk card is listed.
bool deskShown(MessageCategoryFilter category, int unreadAdminCount, const QString &query);

struct Selection
{
    // The selected doubt's id after this build.
    std::optional<QString> id;
    // The doubt the pane shows for a student conversation.
    std::optional<Doubt> doubt;
};

// The selection for one build: a selection outside the filtered doubts moves
// to the first of them; with none left it stays as it was.
Selection select(const QList<Doubt> &doubts, const QList<Doubt> &filtered, const std::optional<QString> &current);

// The first letter of the name, upper-cased; "S" for no name.
QString studentInitial(const QString &name);
// The last message when there is one, else the question.
QString doubtSnippet(const Doubt &doubt);
// The last activity, else when the doubt was asked.
QDateTime lastActivity(const Doubt &doubt);
// "<n> msgs".
QString messageCount(qsizetype count);

// The desk card's preview of its latest message.
QString deskPreview(const std::optional<TeacherMessage> &latest);
// A desk message is the desk's own only with the role "admin"; any other
// role is drawn as the teacher's.
bool isFromDesk(const TeacherMessage &message);
// Only topics other than the two general ones carry a tag.
bool showsTopicTag(const QString &subject);
// A doubt reply is the teacher's own only with the role "teacher".
bool isTeacherReply(const DoubtReply &reply);
// The subject a desk message is sent with.
QString deskSubject(const QString &topic);

// The caption above a desk message.
QString deskCaption(const TeacherMessage &message);
// The caption above a doubt reply.
QString replyCaption(const DoubtReply &reply, const QString &studentName);
// The caption above the doubt's question.
QString questionCaption(const Doubt &doubt);

// The "UNREAD ALERTS" card's subtitle.
QString unreadSubtitle(int count);
// The course filter's hint while no item matches.
QString courseHint(qsizetype courseCount);

} // namespace TeacherMessagesRules
