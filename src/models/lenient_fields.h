#pragma once

// Lenient reading for the public site's pages: a value of the wrong kind
// counts as missing, so one odd value never costs the visitor the whole page.

#include "utils/json_tree.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

namespace Lenient {

// The key's text, or the fallback when it is missing or not a text.
QString textOr(const Json::Object &object, std::string_view key, const QString &fallback = {});
// The key's text, or nothing when it is missing or not a text.
std::optional<QString> optText(const Json::Object &object, std::string_view key);
// The key's text form, or the fallback when it is missing or null.
QString textFormOr(const Json::Object &object, std::string_view key, const QString &fallback);
// The key's number, or nothing when it is missing or not a number.
std::optional<double> optNumber(const Json::Object &object, std::string_view key);
// The key's number, or the fallback when it is missing or not a number.
double numberOr(const Json::Object &object, std::string_view key, double fallback);
// Whether the key holds true; any other value counts as false.
bool isTrue(const Json::Object &object, std::string_view key);
// The key's object, or nullptr when it is missing or not an object.
const Json::Object *objectAt(const Json::Object &object, std::string_view key);
// The objects of the key's list; other items, and a key that is not a list,
// are passed over.
QList<const Json::Object *> objectsAt(const Json::Object &object, std::string_view key);

// Each object of the key's list read by R::fromJson, as objectsAt passes them.
template<typename R>
QList<R> recordsAt(const Json::Object &object, std::string_view key)
{
    QList<R> out;
    for (const Json::Object *item : objectsAt(object, key))
        out.push_back(R::fromJson(*item));
    return out;
}

} // namespace Lenient
