/*
 * Converts and checks values going into requests and coming out of replies; one that does not fit
 * fails here.
 */
#include "services/facade_support.h"

#include "utils/api_exception.h"
#include "utils/json_fields.h"
#include "utils/url_encoding.h"

#include <QRegularExpression>

namespace Facade {

qint64 decimalInteger(const QString &text, std::string_view what)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+$"));
    bool ok = false;
    // toLongLong alone would take "-5"; the pattern stops it with ok still false.
    // "9223372036854775808" matches the pattern but overflows, which also leaves ok false.
    const qint64 value = pattern.match(text).hasMatch() ? text.toLongLong(&ok, 10) : 0;
    if (!ok)
        throw RecordError(QStringLiteral("The %1 \"%2\" is not a whole number")
                              .arg(QString::fromUtf8(what.data(), qsizetype(what.size())), text));
    return value;
}

const Json::Object &requiredObject(const Json::Object &reply, std::string_view key)
{
    const Json::Object *found = Json::object(reply, key);
    if (!found)
        Json::fail(key, "an object");
    return *found;
}

Json::Value textOrNull(const std::optional<QString> &text)
{
    // An empty text still goes through Json::value; only a missing one becomes null.
    return text ? Json::value(*text) : Json::Value(nullptr);
}

} // namespace Facade
