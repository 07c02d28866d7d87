#pragma once

// The JSON tree every reply is read from and every request body is written
// as. Boost.JSON keeps the service's key order and tells 3 from 3.0, which
// the reading rules of json_fields.h depend on.

#include <QByteArray>
#include <QList>
#include <QString>

// The value types only: parsing and writing stay behind json_tree.cpp.
#include <boost/json/value.hpp>

#include <cstddef>
#include <optional>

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

} // namespace Json
