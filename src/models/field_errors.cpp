/*
 * Collects the messages a refused form got for its fields and answers lookups on them. The
 * overloads for a refusal and for optional errors both end in the one that walks the object, so
 * one place decides how a value becomes messages.
 */
#include "models/field_errors.h"

#include "utils/api_exception.h"

namespace {

std::optional<QString> firstOf(const QStringList &messages)
{
    if (messages.isEmpty())
        return std::nullopt;
    return messages.constFirst();
}

} // namespace

FieldErrors FieldErrors::fromJson(const Json::Object &errors)
{
    FieldErrors out;
    out.fields.reserve(qsizetype(errors.size()));
    for (const auto &entry : errors) {
        Field field{QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size())), {}};
        const Json::Value &value = entry.value();
        // {"email": ["taken", "short"], "phone": null} gives "email" two messages and "phone" an
        // empty list.
        if (value.is_array()) {
            for (const Json::Value &item : value.get_array())
                field.messages << Json::textForm(item);
        } else if (!value.is_null()) {
            field.messages << Json::textForm(value);
        }
        // A field without messages is kept as well, so it holds its place in the order.
        out.fields.push_back(std::move(field));
    }
    return out;
}

FieldErrors FieldErrors::fromJson(const std::optional<Json::Object> &errors)
{
    return errors ? fromJson(*errors) : FieldErrors();
}

FieldErrors FieldErrors::fromRefusal(const ApiException &refusal)
{
    return fromJson(refusal.errors());
}

std::optional<QString> FieldErrors::first(QStringView key) const
{
    for (const Field &field : fields) {
        if (field.key == key)
            return firstOf(field.messages);
    }
    return std::nullopt;
}

std::optional<QString> FieldErrors::firstOfAll() const
{
    // Looks at the first field only: if that one has no messages the answer is nothing, even when
    // a later field has some.
    return fields.isEmpty() ? std::nullopt : firstOf(fields.constFirst().messages);
}
