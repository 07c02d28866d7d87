#pragma once

// The one layer through which every record reads the service's replies and
// every request body is written. Boost.JSON keeps the service's key order and
// tells 3 from 3.0, which the rules below depend on.

#include "utils/api_exception.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The value types only: parsing and writing stay behind json.cpp.
#include <boost/json/value.hpp>

#include <optional>
#include <string_view>

namespace Json {

using Object = boost::json::object;
using Array = boost::json::array;
using Value = boost::json::value;

Value value(const QString &text);
QByteArray serialize(const Value &value);

// The object in the bytes, or nothing for anything else (never throws).
std::optional<Object> parseObject(QByteArrayView bytes);
// Any JSON value, or nothing when the bytes are not JSON.
std::optional<Value> parse(QByteArrayView bytes);
// The same of a text that came in pieces, read in their order: a large
// reply is parsed as it arrived, never copied whole into one buffer.
std::optional<Value> parse(const QList<QByteArrayView> &pieces);
// The first block of the arena a text of that size is parsed into.
std::size_t arenaFirstBlock(qsizetype textSize);

QString toQString(boost::json::string_view text);

// Integers as digits, a whole real with ".0", booleans as "true"/"false",
// null as "null", texts as they are, lists and objects as compact JSON.
QString textForm(const Value &value);

// ISO 8601 date or date-time, held in local time: a "Z" or an offset names
// the instant, a text without a zone is local time already. Nothing when the
// text is not such a date.
std::optional<QDateTime> parseDate(const QString &text);

// Absent and null keys take the default. A present value of the wrong kind
// throws RecordError, which fails the whole reply.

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

// Pays for the records a list is read into out of the text they are read
// from, for as long as the list is being read: an empty object is three bytes
// of a reply but a whole record once read, so millions of them would take
// gigabytes. Lists read inside the items of another list pay out of that
// outer list's text, so nesting gains nothing. Throws RecordError for a list
// its text cannot pay for.
class ListCharge
{
public:
    ListCharge(const Array &items, std::size_t recordSize, std::string_view key);
    ~ListCharge();
    ListCharge(const ListCharge &) = delete;
    ListCharge &operator=(const ListCharge &) = delete;

    struct Account
    {
        const Array *items = nullptr;
        std::size_t counted = 0;
        std::size_t text = 0;
        std::size_t spent = 0;
    };

private:
    Account account_;
    Account *outer_;
};

// A list of records read by `read` (Object -> R); every item must be an
// object, and the list's text must pay for its records.
template<typename Read>
auto list(const Object &parent, std::string_view key, Read read)
{
    using R = decltype(read(std::declval<const Object &>()));
    QList<R> out;
    const Array *items = array(parent, key);
    if (!items)
        return out;
    const ListCharge charge(*items, sizeof(R), key);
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
