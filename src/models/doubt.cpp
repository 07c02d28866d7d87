#include "models/doubt.h"

DoubtStatus doubtStatusFromWire(const std::optional<QString> &value)
{
    if (value == QLatin1String("approved"))
        return DoubtStatus::approved;
    if (value == QLatin1String("answered"))
        return DoubtStatus::answered;
    if (value == QLatin1String("rejected"))
        return DoubtStatus::rejected;
    if (value == QLatin1String("closed"))
        return DoubtStatus::closed;
    return DoubtStatus::pendingApproval;
}

DoubtReply::DoubtReply(QString senderName, QString senderRole, QString message, QDateTime sentAt)
    : senderName_(std::move(senderName))
    , senderRole_(std::move(senderRole))
    , message_(std::move(message))
    , sentAt_(std::move(sentAt))
{
}

DoubtReply DoubtReply::fromJson(const Json::Object &json)
{
    (void)Json::optText(json, "attachment_path");
    (void)Json::optText(json, "attachment_name");
    return DoubtReply(Json::text(json, "sender_name"), Json::text(json, "sender_role"), Json::text(json, "message"),
                      Json::date(json, "sent_at"));
}

Doubt::Doubt(QString id, QString studentName, QString teacherName, QString teacherCodeDisplay,
             std::optional<QString> courseId, QString courseTitle, QString subject, QString question,
             DoubtStatus status, QDateTime createdAt, std::optional<QDateTime> lastActivityAt, int totalMessagesCount,
             std::optional<QString> lastMessageSnippet, QList<DoubtReply> replies, bool unread)
    : id_(std::move(id))
    , studentName_(std::move(studentName))
    , teacherName_(std::move(teacherName))
    , teacherCodeDisplay_(std::move(teacherCodeDisplay))
    , courseId_(std::move(courseId))
    , courseTitle_(std::move(courseTitle))
    , subject_(std::move(subject))
    , question_(std::move(question))
    , status_(status)
    , createdAt_(std::move(createdAt))
    , lastActivityAt_(std::move(lastActivityAt))
    , totalMessagesCount_(totalMessagesCount)
    , lastMessageSnippet_(std::move(lastMessageSnippet))
    , replies_(std::move(replies))
    , unread_(unread)
{
}

Doubt Doubt::fromJson(const Json::Object &json)
{
    (void)Json::optText(json, "attachment_path");
    (void)Json::optText(json, "attachment_name");
    return Doubt(Json::id(json), Json::text(json, "student_name"), Json::text(json, "teacher_name"),
                 Json::text(json, "teacher_code_display"), Json::optTextForm(json, "course_id"),
                 Json::text(json, "course_title"), Json::text(json, "subject"), Json::text(json, "question"),
                 doubtStatusFromWire(Json::optText(json, "status")), Json::date(json, "created_at"),
                 Json::optDate(json, "last_activity_at"), Json::integer(json, "total_messages_count", 1),
                 Json::optText(json, "last_message_snippet"), Json::listOf<DoubtReply>(json, "replies"),
                 Json::boolean(json, "unread"));
}
