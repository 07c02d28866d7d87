/*
 * Finds a key in a parsed reply object and turns its value into a Qt or C++ type, throwing
 * RecordError when the kind is wrong. The readers get their value from fieldOf, directly or
 * through one another; it folds absent and null into nullptr, so the default is settled before the
 * kind is checked. Texts and the fallback time come from ListScope, which list() opens around its
 * rows. The pointers handed out by field, object and array lead into the parsed tree and last only
 * as long as it stays unchanged.
 */
#include "utils/json_fields.h"

#include "utils/json_dates.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Json {

namespace {

template<typename Word>
Word load(const char *at)
{
    // Copied rather than cast, since key letters need not be aligned for Word; sizeof(Word) bytes
    // must be readable at `at`.
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Keys are a few letters long: two overlapping word loads compare them
// without a call to memcmp.
bool sameText(const char *a, const char *b, std::size_t size)
{
    if (size >= 8) {
        // Two loads cover at most 16 bytes: for 11 letters they read 0-7 and 3-10, while 17 would
        // leave a gap in the middle.
        if (size > 16)
            return std::memcmp(a, b, size) == 0;
        return load<std::uint64_t>(a) == load<std::uint64_t>(b)
               && load<std::uint64_t>(a + size - 8) == load<std::uint64_t>(b + size - 8);
    }
    if (size >= 4)
        return load<std::uint32_t>(a) == load<std::uint32_t>(b)
               && load<std::uint32_t>(a + size - 4) == load<std::uint32_t>(b + size - 4);
    for (std::size_t i = 0; i < size; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

bool isKey(const boost::json::key_value_pair &item, std::string_view key)
{
    const boost::json::string_view name = item.key();
    // The lengths must match first, because sameText reads the same number of bytes from both
    // sides.
    return name.size() == key.size() && sameText(name.data(), key.data(), key.size());
}

// The key's value, or nullptr when it is absent or null.
inline const Value *fieldOf(const Object &object, std::string_view key)
{
    // Boost.JSON itself walks an object of this few keys one by one; done
    // here, lengths rule most keys out before a letter is read.
    constexpr std::size_t fewKeys = 18;
    const boost::json::key_value_pair *found = nullptr;
    if (object.size() > fewKeys) {
        const auto it = object.find(boost::json::string_view(key.data(), key.size()));
        found = it == object.end() ? nullptr : &*it;
    } else {
        for (const boost::json::key_value_pair &item : object) {
            if (isKey(item, key)) {
                found = &item;
                break;
            }
        }
    }
    // Both lookups end here, so a null value counts as absent whatever the object's size.
    if (!found || found->value().is_null())
        return nullptr;
    return &found->value();
}

} // namespace

const Value *field(const Object &object, std::string_view key)
{
    return fieldOf(object, key);
}

void fail(std::string_view key, const char *expected)
{
    // Both texts go into one arg() call, so a "%2" inside the key is not filled in as a
    // placeholder.
    throw RecordError(QStringLiteral("The reply does not fit: \"%1\" is not %2")
                          .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), QString::fromUtf8(expected)));
}

QString text(const Object &object, std::string_view key, const QString &fallback)
{
    const Value *v = fieldOf(object, key);
    if (!v)
        return fallback;
    if (!v->is_string())
        fail(key, "a text");
    // Lists repeat their default in item after item ("youtube"); such a text
    // shares the default's storage instead of a copy of its own.
    const boost::json::string &given = v->get_string();
    // Compares UTF-8 bytes with UTF-16 units, which agree only for ASCII: "é" is two bytes, as
    // long as "ab", but its first byte stops the loop.
    if (!given.empty() && std::size_t(fallback.size()) == given.size()) {
        const QChar *expected = fallback.constData();
        std::size_t same = 0;
        while (same < given.size() && static_cast<unsigned char>(given[same]) < 0x80
               && expected[same].unicode() == static_cast<unsigned char>(given[same]))
            ++same;
        if (same == given.size())
            return fallback;
    }
    return ListScope::text(given);
}

std::optional<QString> optText(const Object &object, std::string_view key)
{
    const Value *v = fieldOf(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        fail(key, "a text");
    return ListScope::text(v->get_string());
}

QString textForm(const Object &object, std::string_view key, const QString &fallback)
{
    const Value *v = fieldOf(object, key);
    return v ? textForm(*v) : fallback;
}

std::optional<QString> optTextForm(const Object &object, std::string_view key)
{
    const Value *v = fieldOf(object, key);
    if (!v)
        return std::nullopt;
    return textForm(*v);
}

QString id(const Object &object, std::string_view key)
{
    // An absent key and the text "null" give the same identifier.
    return textForm(object, key, QStringLiteral("null"));
}

int integer(const Object &object, std::string_view key, int fallback)
{
    const Value *v = fieldOf(object, key);
    if (!v)
        return fallback;
    // 3.0 is held as a double and fails here; 3000000000 passes as int64 but not the int range,
    // and falls through to the same failure.
    if (v->is_int64()) {
        const std::int64_t n = v->get_int64();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return int(n);
    }
    fail(key, "an integer");
}

double number(const Object &object, std::string_view key, double fallback)
{
    const Value *v = fieldOf(object, key);
    if (!v)
        return fallback;
    if (!v->is_number())
        fail(key, "a number");
    return v->to_number<double>();
}

std::optional<double> optNumber(const Object &object, std::string_view key)
{
    // Checked first, so the default of number() never passes for a value.
    if (!fieldOf(object, key))
        return std::nullopt;
    return number(object, key);
}

int whole(const Object &object, std::string_view key, int fallback)
{
    const Value *v = fieldOf(object, key);
    if (!v)
        return fallback;
    if (!v->is_number())
        fail(key, "a number");
    const double d = std::trunc(v->to_number<double>());
    // Truncation comes first, so 2147483647.9 still fits. The negated test also rejects NaN, and
    // converting an out-of-range double to int would be undefined.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        fail(key, "a number in range");
    return int(d);
}

bool boolean(const Object &object, std::string_view key, bool fallback)
{
    const Value *v = fieldOf(object, key);
    if (!v)
        return fallback;
    if (!v->is_bool())
        fail(key, "true or false");
    return v->get_bool();
}

std::optional<QDateTime> optDate(const Object &object, std::string_view key)
{
    const Value *v = fieldOf(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        fail(key, "a date text");
    // A text that is no date gives nothing; only a value of another kind throws.
    return parseUtf8Date(v->get_string());
}

QDateTime date(const Object &object, std::string_view key)
{
    if (std::optional<QDateTime> read = optDate(object, key))
        return *read;
    return ListScope::now();
}

const Object *object(const Object &parent, std::string_view key)
{
    const Value *v = fieldOf(parent, key);
    if (!v)
        return nullptr;
    if (!v->is_object())
        fail(key, "an object");
    return &v->get_object();
}

const Array *array(const Object &parent, std::string_view key)
{
    const Value *v = fieldOf(parent, key);
    if (!v)
        return nullptr;
    if (!v->is_array())
        fail(key, "a list");
    // An empty list gives a valid pointer, unlike an absent one.
    return &v->get_array();
}

} // namespace Json
