/*
 * Looks up single keys in a JSON object and checks the kind before taking the value, so a mismatch
 * gives a fallback, an empty optional or null. The readers with a fallback for texts and numbers
 * rest on the optional ones, which keeps the kind check in one place.
 */
#include "models/lenient_fields.h"

#include "utils/json_fields.h"

namespace Lenient {

QString textOr(const Json::Object &object, std::string_view key, const QString &fallback)
{
    return optText(object, key).value_or(fallback);
}

std::optional<QString> optText(const Json::Object &object, std::string_view key)
{
    const Json::Value *value = Json::field(object, key);
    if (value && value->is_string())
        return Json::toQString(value->get_string());
    return std::nullopt;
}

// Here the fallback serves only a key without a value; a value of another kind is turned into text
// instead of being passed over.
QString textFormOr(const Json::Object &object, std::string_view key, const QString &fallback)
{
    const Json::Value *value = Json::field(object, key);
    return value ? Json::textForm(*value) : fallback;
}

std::optional<double> optNumber(const Json::Object &object, std::string_view key)
{
    const Json::Value *value = Json::field(object, key);
    // The kind is tested first because to_number throws on a value that is no number. Integers are
    // accepted and converted, so 4 reads as 4.0.
    if (value && value->is_number())
        return value->to_number<double>();
    return std::nullopt;
}

double numberOr(const Json::Object &object, std::string_view key, double fallback)
{
    return optNumber(object, key).value_or(fallback);
}

// Stricter than a flag that also takes 1 or "true": both of those are false here.
bool isTrue(const Json::Object &object, std::string_view key)
{
    const Json::Value *value = Json::field(object, key);
    return value && value->is_bool() && value->get_bool();
}

// The pointer leads into the given object and is valid only while that object lives unchanged.
const Json::Object *objectAt(const Json::Object &object, std::string_view key)
{
    const Json::Value *value = Json::field(object, key);
    return value && value->is_object() ? &value->get_object() : nullptr;
}

// Keeps the order of the list and skips other items: [{}, 3, {}] gives two pointers. They point
// into the source, as above, so it must outlive the result.
QList<const Json::Object *> objectsAt(const Json::Object &object, std::string_view key)
{
    QList<const Json::Object *> out;
    const Json::Value *value = Json::field(object, key);
    if (!value || !value->is_array())
        return out;
    for (const Json::Value &item : value->get_array()) {
        if (item.is_object())
            out.push_back(&item.get_object());
    }
    return out;
}

} // namespace Lenient
