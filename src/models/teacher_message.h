#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

// One message between a teacher and the administration desk.
class TeacherMessage
{
public:
    TeacherMessage(QString subject, QString message, QString senderRole, bool isRead, QDateTime createdAt);

    static TeacherMessage fromJson(const Json::Object &json);

    const QString &subject() const { return subject_; }
    const QString &message() const { return message_; }
    // "admin" for the desk, "teacher" for the teacher's own messages.
    const QString &senderRole() const { return senderRole_; }
    bool isRead() const { return isRead_; }
    const QDateTime &createdAt() const { return createdAt_; }

private:
    QString subject_;
    QString message_;
    QString senderRole_;
    bool isRead_;
    QDateTime createdAt_;
};
