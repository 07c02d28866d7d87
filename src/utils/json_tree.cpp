#include "utils/json_tree.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value_stack.hpp>

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>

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

} // namespace Json
