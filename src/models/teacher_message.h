#pragma once

#include "utils/json_tree.h"

#include <QDateTime>
#include <QString>

// One message between a teacher and the administration desk.
struct TeacherMessage
{
    QString subject;
    QString message;
    // "admin" for the desk, "teacher" for the teacher's own messages.
    QString senderRole = QStringLiteral("admin");
    bool isRead = false;
    QDateTime createdAt = QDateTime::currentDateTime();

    static TeacherMessage fromJson(const Json::Object &json);
};
