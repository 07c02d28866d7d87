#pragma once

// The reading rules every record reads the service's replies by. Absent and
// null keys take the default. A present value of the wrong kind throws
// RecordError, which fails the whole reply.

#include "utils/api_exception.h"
#include "utils/json_list_charge.h"
#include "utils/json_list_scope.h"
#include "utils/json_tree.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <string_view>
#include <utility>

namespace Json {

// The key's value, or nullptr when it is absent or null.
const Value *field(const Object &object, std::string_view key);

[[noreturn]] void fail(std::string_view key, const char *expected);

QString text(const Object &object, std::string_view key, const QString &fallback = {});
std::optional<QString> optText(const Object &object, std::string_view key);
QString textForm(const Object &object, std::string_view key, const QString &fallback = {});
std::optional<QString> optTextForm(const Object &object, std::string_view key);
// An identifier: its text form, "null" when absent.
QString id(const Object &object, std::string_view key = "id");
// A number without fraction or exponent; 3.0 fails.
int integer(const Object &object, std::string_view key, int fallback = 0);
double number(const Object &object, std::string_view key, double fallback = 0);
std::optional<double> optNumber(const Object &object, std::string_view key);
// Any number, its fraction dropped toward zero.
int whole(const Object &object, std::string_view key, int fallback = 0);
bool boolean(const Object &object, std::string_view key, bool fallback = false);
// A text parsed as a date; empty or unparsable texts give the current local time.
QDateTime date(const Object &object, std::string_view key);
// The same, but nothing in place of the current time.
std::optional<QDateTime> optDate(const Object &object, std::string_view key);
// nullptr when absent or null; anything but an object fails.
const Object *object(const Object &object, std::string_view key);
const Array *array(const Object &object, std::string_view key);

// A list of records read by `read` (Object -> R); every item must be an
// object, and the list's text must pay for its records. While it is read,
// its rows share their short texts, the zone and the current time.
template<typename Read>
auto list(const Object &parent, std::string_view key, Read read)
{
    using R = decltype(read(std::declval<const Object &>()));
    QList<R> out;
    const Array *items = array(parent, key);
    if (!items)
        return out;
    const ListScope scope;
    const ListCharge charge(*items, sizeof(R));
    if (!charge.paid())
        fail(key, "a list its reply can carry");
    out.reserve(qsizetype(items->size()));
    for (const Value &item : *items) {
        if (!item.is_object())
            fail(key, "a list of objects");
        out.push_back(read(item.get_object()));
    }
    return out;
}

// A list of records with a static R::fromJson(const Object &).
template<typename R>
QList<R> listOf(const Object &parent, std::string_view key)
{
    return list(parent, key, [](const Object &item) { return R::fromJson(item); });
}

} // namespace Json
