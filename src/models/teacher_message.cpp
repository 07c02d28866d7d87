/*
 * Reads one message of the desk thread from JSON, with the record's own initialisers as fallbacks.
 */
#include "models/teacher_message.h"

#include "utils/json_fields.h"

TeacherMessage TeacherMessage::fromJson(const Json::Object &json)
{
    static const TeacherMessage defaults;
    // The date gets no fallback from defaults, whose createdAt is frozen at the first call.
    return {
        .subject = Json::text(json, "subject", defaults.subject),
        .message = Json::text(json, "message", defaults.message),
        .senderRole = Json::text(json, "sender_role", defaults.senderRole),
        .isRead = Json::boolean(json, "is_read", defaults.isRead),
        .createdAt = Json::date(json, "created_at"),
    };
}
