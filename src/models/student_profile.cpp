/*
 * Reads the student's profile reply into a record, key by key, and keeps the picture lookup in a
 * function of its own so that the reply to a save can go through it too.
 */
#include "models/student_profile.h"

#include "utils/json_fields.h"

StudentProfileDetail StudentProfileDetail::fromJson(const Json::Object &json)
{
    Json::optText(json, "target_degree"); // checked, not kept
    return {
        .bio = Json::optText(json, "bio"),
        .address = Json::optText(json, "address"),
        .city = Json::optText(json, "city"),
        .state = Json::optText(json, "state"),
        .pinCode = Json::optTextForm(json, "pin_code"),
        .mediumId = Json::optTextForm(json, "medium_id"),
        .createdAt = Json::optDate(json, "created_at"),
        .avatarUrl = avatarUrlOf(json),
    };
}

std::optional<QString> StudentProfileDetail::avatarUrlOf(const Json::Object &reply)
{
    const Json::Object *user = Json::object(reply, "user");
    // A reply without a "user" object has no picture; the test also keeps the null pointer from
    // being dereferenced.
    return user ? Json::optText(*user, "avatar_url") : std::nullopt;
}
