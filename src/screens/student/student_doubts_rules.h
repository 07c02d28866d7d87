#pragma once

// The rules of the doubts centre and the doubt form that do not depend on
// widgets: which doubts a search keeps, labels, counts and times.

#include "models/doubt.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace DoubtsRules {

// The search field's text as it is matched: trimmed and lower-cased.
QString searchQuery(const QString &typed);
// Whether the teacher's name, the course title or the subject holds the
// query (already trimmed and lower-cased); an empty query keeps every doubt.
bool matches(const Doubt &doubt, const QString &query);
// The doubts that match, in their order.
QList<Doubt> visibleDoubts(const QList<Doubt> &doubts, const QString &query);
// The first doubt of all with the id, or nothing.
std::optional<Doubt> doubtWithId(const QList<Doubt> &doubts, const std::optional<QString> &id);

struct StatusLook
{
    QString label;
    QColor color;
    QString icon;
};
// "Answered" green, "In Review" amber, or "Active" blue.
StatusLook statusLook(DoubtStatus status);

// "1 msg", "0 msgs", "2 msgs".
QString messageCount(int count);
// The upper-cased first character of the teacher's name, "T" without one.
QString teacherInitial(const QString &teacherName);
// When the doubt last moved: its last activity, else its creation.
QDateTime lastMoved(const Doubt &doubt);
// The snippet of the last message, else the subject.
QString rowSnippet(const Doubt &doubt);
// Only the exact role "teacher" speaks for the teacher.
bool isTeacherMessage(const DoubtReply &reply);
// "1:05 PM, 3 Feb" in the user's zone.
QString formatTimeAndDate(const QDateTime &instant);
// A closed or rejected doubt takes no more messages.
bool takesReplies(DoubtStatus status);

// The list after a reply: the doubt in place of the one with its id, or
// first when none has it.
QList<Doubt> withDoubt(QList<Doubt> doubts, const Doubt &doubt);

// The doubt form is complete with a course and a subject and question that
// are not blank.
bool formComplete(const std::optional<QString> &courseId, const QString &subject, const QString &question);
// The course the form starts at: the one it was opened for when the list
// holds it, else the first; nothing for an empty list.
std::optional<QString> initialCourse(const QList<QString> &courseIds, const std::optional<QString> &openedFor);

} // namespace DoubtsRules
