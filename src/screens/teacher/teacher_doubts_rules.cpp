/*
 * Pure functions that turn a doubt's fields into what the teacher's pages show or send.
 */
#include "screens/teacher/teacher_doubts_rules.h"

namespace TeacherDoubtsRules {

StatusLook statusLook(DoubtStatus status)
{
    switch (status) {
    // Leaves the switch for the return below it, which also catches a value outside the enum.
    case DoubtStatus::pendingApproval: break;
    case DoubtStatus::approved: return {QStringLiteral("Active"), QColor(0x4338CA)};
    case DoubtStatus::answered: return {QStringLiteral("Answered"), QColor(0x059669)};
    case DoubtStatus::rejected: return {QStringLiteral("Rejected"), QColor(0xF43F5E)};
    case DoubtStatus::closed: return {QStringLiteral("Closed"), QColor(0x94A3B8)};
    }
    return {QStringLiteral("In Review"), QColor(0xF59E0B)};
}

QString avatarText(const QString &studentName)
{
    if (studentName.isEmpty())
        return QStringLiteral("S");
    // A name that starts outside the basic plane keeps its whole first character.
    const int length = studentName.at(0).isHighSurrogate() && studentName.size() > 1 ? 2 : 1;
    // "Asha" gives "A"; a leading surrogate pair is kept as two code units, since half of one is
    // no character.
    return studentName.left(length);
}

bool isMine(const DoubtReply &reply)
{
    // Case matters: "Teacher" does not match.
    return reply.senderRole == QLatin1String("teacher");
}

QString replyText(const QString &typed)
{
    // Typed spaces alone come out empty.
    return typed.trimmed();
}

} // namespace TeacherDoubtsRules
