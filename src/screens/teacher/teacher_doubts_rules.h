#pragma once

// What the teacher's doubt pages decide on their own: the badge of a status,
// the avatar's letter, whose side a reply stands on, and the text a reply sends.

#include "models/doubt.h"

#include <QColor>
#include <QString>

namespace TeacherDoubtsRules {

struct StatusLook
{
    QString label;
    QColor color;
};

StatusLook statusLook(DoubtStatus status);

// The first character of the student's name, or "S" without a name.
QString avatarText(const QString &studentName);

// Only the exact role "teacher" is the teacher's own.
bool isMine(const DoubtReply &reply);

// The composer's text as it is sent; empty means nothing is sent.
QString replyText(const QString &typed);

} // namespace TeacherDoubtsRules
