#pragma once

// Small request and reply rules shared by the service facades.

#include "utils/json.h"

#include <QString>

#include <optional>
#include <string_view>

namespace Facade {

// An identifier handed in as text, read as a decimal whole number (digits
// only: no sign, no blanks). Anything else throws RecordError,
// so the caller fails before a request is made.
qint64 decimalInteger(const QString &text, std::string_view what);

// The object under key; absent, null or not an object fails the reply.
const Json::Object &requiredObject(const Json::Object &reply, std::string_view key);

// A text for a JSON body, or null when there is none.
Json::Value textOrNull(const std::optional<QString> &text);

} // namespace Facade
