// The JSON layer: parsing, the text form of every value, every field reader
// on every key, dates, and writing a value back out.

#include "fuzz_support.h"

#include "utils/api_exception.h"
#include "utils/json_dates.h"
#include "utils/json_fields.h"
#include "utils/json_tree.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// The installed Boost.JSON reads some numbers with a large exponent or many
// digits a few units in the last place off the nearest double, so a number
// written back may come back that close instead of equal (the service's
// prices, marks and counts are read exactly).
bool sameValue(const Json::Value &a, const Json::Value &b)
{
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case boost::json::kind::double_: {
        const double x = a.get_double();
        const double y = b.get_double();
        const double scale = std::max(std::fabs(x), std::fabs(y));
        return x == y || std::fabs(x - y) <= 1e-15 * scale || scale < 1e-290;
    }
    case boost::json::kind::array: {
        const Json::Array &left = a.get_array();
        const Json::Array &right = b.get_array();
        if (left.size() != right.size())
            return false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (!sameValue(left[i], right[i]))
                return false;
        }
        return true;
    }
    case boost::json::kind::object: {
        const Json::Object &left = a.get_object();
        const Json::Object &right = b.get_object();
        if (left.size() != right.size())
            return false;
        for (auto l = left.begin(), r = right.begin(); l != left.end(); ++l, ++r) {
            if (l->key() != r->key() || !sameValue(l->value(), r->value()))
                return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

// Every field reader on one key: each gives its value or refuses with a
// RecordError, nothing else.
void readField(const Json::Object &object, std::string_view key)
{
    const auto refusedOr = [](auto read) {
        try {
            read();
        } catch (const RecordError &error) {
            FUZZ_CHECK(!error.text().isEmpty());
        }
    };
    const Json::Value *value = Json::field(object, key);
    const Json::Value *given = object.if_contains(boost::json::string_view(key.data(), key.size()));
    FUZZ_CHECK(value == (given && !given->is_null() ? given : nullptr));
    refusedOr([&] {
        const QString text = Json::text(object, key, QStringLiteral("fallback"));
        FUZZ_CHECK(value ? value->is_string() : text == QLatin1String("fallback"));
    });
    refusedOr([&] { (void)Json::optText(object, key); });
    FUZZ_CHECK(Json::textForm(object, key, QStringLiteral("x")) == (value ? Json::textForm(*value) : QStringLiteral("x")));
    FUZZ_CHECK(Json::optTextForm(object, key).has_value() == (value != nullptr));
    FUZZ_CHECK(!Json::id(object, key).isNull());
    refusedOr([&] {
        const int n = Json::integer(object, key, -7);
        FUZZ_CHECK(value ? value->is_int64() && value->get_int64() == n : n == -7);
    });
    refusedOr([&] { (void)Json::number(object, key); });
    refusedOr([&] { (void)Json::optNumber(object, key); });
    refusedOr([&] { (void)Json::whole(object, key); });
    refusedOr([&] {
        const bool b = Json::boolean(object, key, true);
        FUZZ_CHECK(value ? value->is_bool() && value->get_bool() == b : b);
    });
    refusedOr([&] {
        const std::optional<QDateTime> date = Json::optDate(object, key);
        FUZZ_CHECK(!date || date->isValid());
    });
    refusedOr([&] { FUZZ_CHECK(Json::date(object, key).isValid()); });
    refusedOr([&] { (void)Json::object(object, key); });
    refusedOr([&] { (void)Json::array(object, key); });
    refusedOr([&] {
        (void)Json::list(object, key, [](const Json::Object &item) {
            // Texts read while a list is read share blocks; written back,
            // each still gives the same value.
            for (const boost::json::key_value_pair &field : item) {
                if (field.value().is_string())
                    FUZZ_CHECK(Json::value(Json::toQString(field.value().get_string())) == field.value());
            }
            return item.size();
        });
    });
}

void walk(const Json::Value &value)
{
    const QString form = Json::textForm(value);
    switch (value.kind()) {
    case boost::json::kind::string: {
        const QString text = Json::toQString(value.get_string());
        FUZZ_CHECK(form == text);
        // Parsed text is valid UTF-8, so writing it back gives the same bytes.
        FUZZ_CHECK(Json::value(text) == value);
        if (const std::optional<QDateTime> date = Json::parseDate(text))
            FUZZ_CHECK(date->isValid());
        break;
    }
    case boost::json::kind::array:
        for (const Json::Value &item : value.get_array())
            walk(item);
        break;
    case boost::json::kind::object: {
        const Json::Object &object = value.get_object();
        for (const boost::json::key_value_pair &item : object) {
            readField(object, std::string_view(item.key().data(), item.key().size()));
            walk(item.value());
        }
        readField(object, "id");
        break;
    }
    default:
        FUZZ_CHECK(!form.isEmpty());
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes = bytesOf(data, size);
    AllocationPeak peak;
    const std::optional<Json::Value> parsed = Json::parse(bytes);
    const std::optional<Json::Object> object = Json::parseObject(bytes);
    FUZZ_CHECK(object.has_value() == (parsed && parsed->is_object()));
    if (!parsed)
        return 0;
    // Written back and read again, a value is the same value, in the same text.
    const QByteArray written = Json::serialize(*parsed);
    const std::optional<Json::Value> again = Json::parse(written);
    FUZZ_CHECK(again && sameValue(*again, *parsed));
    if (object)
        FUZZ_CHECK(*object == parsed->get_object());
    walk(*parsed);
    FUZZ_CHECK(peak.peak() <= allowedPeak(size));
    return 0;
}
