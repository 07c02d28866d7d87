/*
 * Reads a doubt and its conversation from JSON, turning the status text into its enum value on the
 * way. Values shown nowhere are still read, so that a wrong kind is noticed, and their results are
 * dropped. Each entry of "replies" goes through the reply's own reader.
 */
#include "models/doubt.h"

#include "utils/json_fields.h"

DoubtStatus doubtStatusFromWire(const std::optional<QString> &value)
{
    // An unset optional equals none of these texts and so falls through to the last line. The
    // match is exact: "Approved" with a capital also ends as pending approval.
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

DoubtReply DoubtReply::fromJson(const Json::Object &json)
{
    // Its sentAt is fixed at the first call, since a static is built once. That is why the time
    // below is read without a fallback from here; using this one would give later replies an old
    // time.
    static const DoubtReply defaults;
    // No view shows a reply's attachment; read for their kind only, so a
    // reply with one of them wrong fails.
    (void)Json::optText(json, "attachment_path");
    (void)Json::optText(json, "attachment_name");
    return {
        .senderName = Json::text(json, "sender_name", defaults.senderName),
        .senderRole = Json::text(json, "sender_role", defaults.senderRole),
        .message = Json::text(json, "message", defaults.message),
        .sentAt = Json::date(json, "sent_at"),
    };
}

Doubt Doubt::fromJson(const Json::Object &json)
{
    static const Doubt defaults;
    // Read for their kind only, as a reply's attachment is.
    (void)Json::optText(json, "attachment_path");
    (void)Json::optText(json, "attachment_name");
    // The creation time is read as a plain date, while the last activity stays optional, so its
    // absence remains visible to the caller.
    return {
        .id = Json::id(json),
        .studentName = Json::text(json, "student_name", defaults.studentName),
        .teacherName = Json::text(json, "teacher_name", defaults.teacherName),
        .teacherCodeDisplay = Json::text(json, "teacher_code_display", defaults.teacherCodeDisplay),
        .courseId = Json::optTextForm(json, "course_id"),
        .courseTitle = Json::text(json, "course_title", defaults.courseTitle),
        .subject = Json::text(json, "subject", defaults.subject),
        .question = Json::text(json, "question", defaults.question),
        .status = doubtStatusFromWire(Json::optText(json, "status")),
        .createdAt = Json::date(json, "created_at"),
        .lastActivityAt = Json::optDate(json, "last_activity_at"),
        .totalMessagesCount = Json::integer(json, "total_messages_count", defaults.totalMessagesCount),
        .lastMessageSnippet = Json::optText(json, "last_message_snippet"),
        .replies = Json::listOf<DoubtReply>(json, "replies"),
        .unread = Json::boolean(json, "unread", defaults.unread),
    };
}
