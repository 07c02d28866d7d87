#include "utils/json.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value_stack.hpp>

#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace Json {

namespace {

// Builds the tree as Boost.JSON's own parser does, but refuses a number past
// a double's range as it is read: infinity has no JSON form the client could
// read or write back, and catching it here spares a walk over the tree.
class TreeBuilder
{
public:
    static constexpr std::size_t max_object_size = Object::max_size();
    static constexpr std::size_t max_array_size = Array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    TreeBuilder(unsigned char *buffer, std::size_t size)
        : stack(boost::json::storage_ptr(), buffer, size)
    {
    }

    bool on_document_begin(boost::json::error_code &) { return true; }
    bool on_document_end(boost::json::error_code &) { return true; }
    bool on_object_begin(boost::json::error_code &) { return true; }
    bool on_object_end(std::size_t n, boost::json::error_code &)
    {
        stack.push_object(n);
        return true;
    }
    bool on_array_begin(boost::json::error_code &) { return true; }
    bool on_array_end(std::size_t n, boost::json::error_code &)
    {
        stack.push_array(n);
        return true;
    }
    bool on_key_part(boost::json::string_view s, std::size_t, boost::json::error_code &)
    {
        stack.push_chars(s);
        return true;
    }
    bool on_key(boost::json::string_view s, std::size_t, boost::json::error_code &)
    {
        stack.push_key(s);
        return true;
    }
    bool on_string_part(boost::json::string_view s, std::size_t, boost::json::error_code &)
    {
        stack.push_chars(s);
        return true;
    }
    bool on_string(boost::json::string_view s, std::size_t, boost::json::error_code &)
    {
        stack.push_string(s);
        return true;
    }
    bool on_number_part(boost::json::string_view, boost::json::error_code &) { return true; }
    bool on_int64(std::int64_t i, boost::json::string_view, boost::json::error_code &)
    {
        stack.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, boost::json::string_view, boost::json::error_code &)
    {
        stack.push_uint64(u);
        return true;
    }
    bool on_double(double d, boost::json::string_view, boost::json::error_code &ec)
    {
        if (!std::isfinite(d)) {
            ec = boost::json::error::exponent_overflow;
            return false;
        }
        stack.push_double(d);
        return true;
    }
    bool on_bool(bool b, boost::json::error_code &)
    {
        stack.push_bool(b);
        return true;
    }
    bool on_null(boost::json::error_code &)
    {
        stack.push_null();
        return true;
    }
    bool on_comment_part(boost::json::string_view, boost::json::error_code &) { return true; }
    bool on_comment(boost::json::string_view, boost::json::error_code &) { return true; }

    boost::json::value_stack stack;
};

// At least how many bytes of JSON text `value` was read from: without
// blanks or escapes, every number a single digit.
std::size_t textSize(const Value &value)
{
    switch (value.kind()) {
    case boost::json::kind::string:
        return value.get_string().size() + 2;
    case boost::json::kind::bool_:
        return value.get_bool() ? 4 : 5;
    case boost::json::kind::null:
        return 4;
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_:
        return 1;
    // The brackets, and a comma or the closing bracket after each item.
    case boost::json::kind::array: {
        std::size_t size = value.get_array().empty() ? 2 : 1;
        for (const Value &item : value.get_array())
            size += textSize(item) + 1;
        return size;
    }
    case boost::json::kind::object: {
        std::size_t size = value.get_object().empty() ? 2 : 1;
        for (const boost::json::key_value_pair &item : value.get_object())
            size += item.key().size() + 3 + textSize(item.value()) + 1;
        return size;
    }
    }
    return 0;
}

} // namespace

std::size_t arenaFirstBlock(qsizetype textSize)
{
    // A course list's tree takes about 2.5 times its text. Larger replies
    // grow the arena in doubling blocks, which the heap hands back and
    // reuses as replies come and go.
    return std::clamp<std::size_t>(3 * std::size_t(textSize), 1024, 1024 * 1024);
}

Value value(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return Value(boost::json::string_view(utf8.constData(), std::size_t(utf8.size())));
}

QByteArray serialize(const Value &value)
{
    const std::string out = boost::json::serialize(value);
    return QByteArray(out.data(), qsizetype(out.size()));
}

std::optional<Value> parse(QByteArrayView bytes)
{
    return parse(QList<QByteArrayView>{bytes});
}

std::optional<Value> parse(const QList<QByteArrayView> &pieces)
{
    qsizetype size = 0;
    for (const QByteArrayView piece : pieces)
        size += piece.size();
    // A decoded reply is read, not edited, and goes away as a whole: one
    // arena per reply, whatever its size, makes building and freeing the tree
    // a few large blocks instead of a heap allocation per node. Values copied
    // out of the tree share the arena and keep it alive.
    auto storage = boost::json::make_shared_resource<boost::json::monotonic_resource>(arenaFirstBlock(size));
    unsigned char buffer[BOOST_JSON_STACK_BUFFER_SIZE];
    boost::json::basic_parser<TreeBuilder> parser(boost::json::parse_options(), buffer, sizeof buffer);
    parser.handler().stack.reset(std::move(storage));
    boost::json::error_code ec;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QByteArrayView piece = pieces.at(i);
        const bool more = i + 1 < pieces.size();
        const std::size_t used = parser.write_some(more, piece.data(), std::size_t(piece.size()), ec);
        if (ec || used < std::size_t(piece.size()))
            return std::nullopt;
    }
    if (pieces.isEmpty())
        parser.write_some(false, nullptr, 0, ec);
    if (ec || !parser.done())
        return std::nullopt;
    return parser.handler().stack.release();
}

std::optional<Object> parseObject(QByteArrayView bytes)
{
    std::optional<Value> parsed = parse(bytes);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    return std::move(parsed->get_object());
}

QString toQString(boost::json::string_view text)
{
    // Qt drops a leading byte-order mark, which in a text value is a
    // character of the text.
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    std::size_t marks = 0;
    while (text.substr(marks * mark.size(), mark.size()) == mark)
        ++marks;
    if (marks == 0)
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    const boost::json::string_view rest = text.substr(marks * mark.size());
    return QString(qsizetype(marks), QChar(0xFEFF)) + QString::fromUtf8(rest.data(), qsizetype(rest.size()));
}

namespace {

template<typename Integer>
QString digits(Integer n)
{
    char out[24];
    const std::to_chars_result end = std::to_chars(out, out + sizeof out, n);
    return QString::fromLatin1(out, qsizetype(end.ptr - out));
}

} // namespace

QString textForm(const Value &value)
{
    switch (value.kind()) {
    case boost::json::kind::string:
        return toQString(value.get_string());
    case boost::json::kind::int64:
        return digits(value.get_int64());
    case boost::json::kind::uint64:
        return digits(value.get_uint64());
    case boost::json::kind::double_: {
        const double d = value.get_double();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 1e15)
            return QString::number(qint64(d)) + QStringLiteral(".0");
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case boost::json::kind::bool_:
        return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case boost::json::kind::null:
        return QStringLiteral("null");
    case boost::json::kind::array:
    case boost::json::kind::object:
        return QString::fromUtf8(Json::serialize(value));
    }
    return {};
}

namespace {

// The user's zone while a list is read, or nothing. Qt's reading of the
// zone's rules converts an instant in a fraction of what the C library's
// local time costs (it looks the zone file up again at every call), so the
// dates of a long list go through the zone, looked up once per list.
const QTimeZone *listZone();

} // namespace

namespace {

// Whether the text ends in a zone ("Z" or an offset after the time).
bool endsInZone(const QString &text)
{
    if (text.size() <= 10)
        return false;
    const QChar last = text.back();
    return last == u'Z' || last == u'z' || text.lastIndexOf(u'+') > 10 || text.lastIndexOf(u'-') > 10;
}

// The number the count digits at `at` spell, or -1 when one is no digit.
template<typename Unit>
int digitsAt(const Unit *text, std::size_t at, std::size_t count)
{
    int n = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const auto unit = static_cast<std::uint32_t>(text[i]);
        if (unit < '0' || unit > '9')
            return -1;
        n = n * 10 + int(unit - '0');
    }
    return n;
}

template<typename Unit>
bool unitIs(const Unit *text, std::size_t at, char expected)
{
    return static_cast<std::uint32_t>(text[at]) == std::uint32_t(expected);
}

// The day and time at the head of "2026-03-01T09:30:00" with ".123" at will,
// read in place, and where the text goes on after them; nothing when the
// text does not start so or names no real day or time.
struct PlainParts
{
    QDate date;
    QTime time;
    std::size_t end = 0;
};

template<typename Unit>
std::optional<PlainParts> plainParts(const Unit *text, std::size_t size)
{
    const auto digits = [text](std::size_t at, std::size_t count) { return digitsAt(text, at, count); };
    const auto is = [text](std::size_t at, char expected) { return unitIs(text, at, expected); };
    if (size < 19 || !is(4, '-') || !is(7, '-') || !is(10, 'T') || !is(13, ':') || !is(16, ':'))
        return std::nullopt;
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
    if (std::min({year, month, day, hour, minute, second}) < 0)
        return std::nullopt;
    std::size_t at = 19;
    int msec = 0;
    if (size > at && is(at, '.')) {
        if (size < at + 4 || (msec = digits(at + 1, 3)) < 0)
            return std::nullopt;
        at += 4;
    }
    PlainParts parts{QDate(year, month, day), QTime(hour, minute, second, msec), at};
    if (!parts.date.isValid() || !parts.time.isValid())
        return std::nullopt;
    return parts;
}

// The service's usual instant, "2026-03-01T09:30:00+05:30" with ".123" or
// "Z" at will, as milliseconds since the epoch, read in place: Qt's ISO 8601
// reader takes several times as long, which a list of a hundred thousand
// dates feels. Any other text gives nothing and is left to that reader.
template<typename Unit>
std::optional<qint64> plainInstant(const Unit *text, std::size_t size)
{
    const std::optional<PlainParts> parts = plainParts(text, size);
    if (!parts)
        return std::nullopt;
    const auto is = [text](std::size_t at, char expected) { return unitIs(text, at, expected); };
    const std::size_t at = parts->end;
    int offsetMinutes = 0;
    if (size == at + 6 && (is(at, '+') || is(at, '-')) && is(at + 3, ':')) {
        const int hours = digitsAt(text, at + 1, 2), minutes = digitsAt(text, at + 4, 2);
        if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
            return std::nullopt;
        offsetMinutes = (hours * 60 + minutes) * (is(at, '-') ? -1 : 1);
    } else if (size != at + 1 || !(is(at, 'Z') || is(at, 'z'))) {
        return std::nullopt;
    }
    return QDateTime(parts->date, parts->time, Qt::UTC).toMSecsSinceEpoch() - qint64(offsetMinutes) * 60000;
}

// A date and time with no zone, "2026-03-01T09:30:00" with ".123" at will,
// as the user's local time, read in place: the general pattern costs a list
// of them more than the user's zone does. Any other text gives nothing.
template<typename Unit>
std::optional<QDateTime> plainLocal(const Unit *text, std::size_t size, const QTimeZone *userZone)
{
    const std::optional<PlainParts> parts = plainParts(text, size);
    if (!parts || parts->end != size)
        return std::nullopt;
    return userZone ? QDateTime(parts->date, parts->time, *userZone) : QDateTime(parts->date, parts->time, Qt::LocalTime);
}

// An instant held in the user's zone, so every day and hour read from it is theirs.
QDateTime inUserZone(qint64 msecs, const QTimeZone *userZone)
{
    return userZone ? QDateTime::fromMSecsSinceEpoch(msecs, *userZone) : QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
}

} // namespace

std::optional<QDateTime> parseDate(const QString &text)
{
    const QTimeZone *userZone = listZone();
    if (const std::optional<qint64> instant = plainInstant(text.utf16(), std::size_t(text.size())))
        return inUserZone(*instant, userZone);
    if (std::optional<QDateTime> local = plainLocal(text.utf16(), std::size_t(text.size()), userZone))
        return local;
    // An instant with its zone, the service's usual form, is read by Qt's own
    // ISO 8601 reader; what that refuses (a space before the zone, say) and
    // texts without a zone take the pattern below.
    if (endsInZone(text)) {
        const QDateTime read = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (read.isValid() && read.timeSpec() != Qt::LocalTime)
            return inUserZone(read.toMSecsSinceEpoch(), userZone);
    }
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})"
        "(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?)?"
        "\\s*(Z|z|[+-]\\d{2}(?::?\\d{2})?)?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate day(m.capturedView(1).toInt(), m.capturedView(2).toInt(), m.capturedView(3).toInt());
    if (!day.isValid())
        return std::nullopt;
    int msec = 0;
    if (m.capturedLength(7) > 0)
        msec = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QTime time(m.capturedLength(4) ? m.capturedView(4).toInt() : 0,
                     m.capturedLength(5) ? m.capturedView(5).toInt() : 0,
                     m.capturedLength(6) ? m.capturedView(6).toInt() : 0, msec);
    if (!time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return userZone ? QDateTime(day, time, *userZone) : QDateTime(day, time, Qt::LocalTime);
    int offsetSeconds = 0;
    if (zone != QLatin1String("Z") && zone != QLatin1String("z")) {
        const QString digits = QString(zone.mid(1)).remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    return inUserZone(QDateTime(day, time, Qt::UTC).toMSecsSinceEpoch() - qint64(offsetSeconds) * 1000, userZone);
}

namespace {

template<typename Word>
Word load(const char *at)
{
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Keys are a few letters long: two overlapping word loads compare them
// without a call to memcmp.
bool sameText(const char *a, const char *b, std::size_t size)
{
    if (size >= 8) {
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
    throw RecordError(QStringLiteral("The reply does not fit: \"%1\" is not %2")
                          .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), QString::fromUtf8(expected)));
}

namespace {

// A list repeats its short texts in item after item (a subject, a teacher's
// name, a state); while a list is read, each such text is made once and
// shared by the rows that carry it. Held only while the outermost list is
// read, and capped, so a list of unique names does not grow it.
constexpr std::size_t sharedTextBytes = 32;
constexpr std::size_t sharedTextsMost = 256;
thread_local std::optional<QHash<QByteArray, QString>> listTexts;

bool inList();

QString listText(const boost::json::string &given)
{
    if (given.size() > sharedTextBytes || !inList())
        return toQString(given);
    if (!listTexts)
        listTexts.emplace();
    // Looked up in place; kept as a copy of its own, whatever becomes of the tree.
    const QByteArray bytes = QByteArray::fromRawData(given.data(), qsizetype(given.size()));
    if (const auto it = listTexts->constFind(bytes); it != listTexts->cend())
        return it.value();
    QString made = toQString(given);
    if (std::size_t(listTexts->size()) < sharedTextsMost)
        listTexts->insert(QByteArray(given.data(), qsizetype(given.size())), made);
    return made;
}

} // namespace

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
    if (!given.empty() && std::size_t(fallback.size()) == given.size()) {
        const QChar *expected = fallback.constData();
        std::size_t same = 0;
        while (same < given.size() && static_cast<unsigned char>(given[same]) < 0x80
               && expected[same].unicode() == static_cast<unsigned char>(given[same]))
            ++same;
        if (same == given.size())
            return fallback;
    }
    return listText(given);
}

std::optional<QString> optText(const Object &object, std::string_view key)
{
    const Value *v = fieldOf(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        fail(key, "a text");
    return listText(v->get_string());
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
    return textForm(object, key, QStringLiteral("null"));
}

int integer(const Object &object, std::string_view key, int fallback)
{
    const Value *v = fieldOf(object, key);
    if (!v)
        return fallback;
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
    const boost::json::string &given = v->get_string();
    if (const std::optional<qint64> instant = plainInstant(given.data(), given.size()))
        return inUserZone(*instant, listZone());
    if (std::optional<QDateTime> local = plainLocal(given.data(), given.size(), listZone()))
        return local;
    return parseDate(toQString(given));
}

namespace {

// The account of the outermost list being read on this thread.
thread_local ListCharge::Account *openAccount = nullptr;

// The current time the dates left out of the open list read as: taking the
// local time costs the zone's rules, too much to pay once per row of a long list.
thread_local std::optional<QDateTime> listNow;
thread_local std::optional<QTimeZone> openListZone;

const QTimeZone *listZone()
{
    if (!openAccount)
        return nullptr;
    if (!openListZone)
        openListZone = QTimeZone::systemTimeZone();
    return openListZone->isValid() ? &*openListZone : nullptr;
}

// The outermost list is read: its current time and zone go with it.
void closeList()
{
    openAccount = nullptr;
    listTexts.reset();
    listNow.reset();
    openListZone.reset();
}

bool inList()
{
    return openAccount != nullptr;
}

} // namespace

QDateTime date(const Object &object, std::string_view key)
{
    if (std::optional<QDateTime> read = optDate(object, key))
        return *read;
    if (!openAccount)
        return QDateTime::currentDateTime();
    if (!listNow)
        listNow = QDateTime::currentDateTime();
    return *listNow;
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
    return &v->get_array();
}

ListCharge::ListCharge(const Array &items, std::size_t recordSize, std::string_view key)
    : outer_(openAccount)
{
    // Records may take this many times the text they were read from, beyond
    // a start that lets short lists of bare objects read.
    constexpr std::size_t bytesPerTextByte = 16;
    constexpr std::size_t start = 64 * 1024;
    Account *account = outer_;
    if (!account) {
        account_.items = &items;
        account = &account_;
        openAccount = account;
    }
    account->spent += items.size() * recordSize;
    // The outer list's text is counted only as far as the records need.
    while (account->spent > start + bytesPerTextByte * account->text && account->counted < account->items->size()) {
        const Value &item = (*account->items)[account->counted++];
        account->text += textSize(item) + 1;
    }
    if (account->spent > start + bytesPerTextByte * account->text) {
        if (!outer_)
            closeList();
        fail(key, "a list its reply can carry");
    }
}

ListCharge::~ListCharge()
{
    if (!outer_)
        closeList();
}

} // namespace Json
