#pragma once

#include "models/picked_file.h"
#include "utils/json_tree.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The student's own profile details; name, mobile and e-mail come from the
// signed-in user instead.
struct StudentProfileDetail
{
    std::optional<QString> bio;
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> pinCode;
    std::optional<QString> mediumId;
    std::optional<QDateTime> createdAt;
    // As sent, not yet resolved against the service's address.
    std::optional<QString> avatarUrl;

    static StudentProfileDetail fromJson(const Json::Object &json);

    // "avatar_url" inside "user", as sent: the profile and the reply to its
    // save carry the picture the same way.
    static std::optional<QString> avatarUrlOf(const Json::Object &reply);
};

// What the profile page saves. The e-mail and the medium are left out when
// absent; the other texts always go, empty or not.
struct StudentProfileUpdate
{
    QString name;
    std::optional<QString> email;
    std::optional<QString> mediumId;
    QString bio;
    QString address;
    QString city;
    QString state;
    QString pinCode;
    // Travels under the field it was picked for.
    std::optional<PickedFile> avatar;
};
