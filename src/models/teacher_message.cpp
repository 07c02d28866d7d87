#include "models/teacher_message.h"

TeacherMessage::TeacherMessage(QString subject, QString message, QString senderRole, bool isRead,
                               QDateTime createdAt)
    : subject_(std::move(subject))
    , message_(std::move(message))
    , senderRole_(std::move(senderRole))
    , isRead_(isRead)
    , createdAt_(std::move(createdAt))
{
}

TeacherMessage TeacherMessage::fromJson(const Json::Object &json)
{
    return TeacherMessage(Json::text(json, "subject"), Json::text(json, "message"),
                          Json::text(json, "sender_role", QStringLiteral("admin")), Json::boolean(json, "is_read"),
                          Json::date(json, "created_at"));
}
