#include "utils/url_encoding.h"

#include "services/api_exception.h"

#include <algorithm>

namespace {

bool isAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

template<typename Keep>
QString percentEncode(const QString &value, Keep keep, bool blankAsPlus)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = value.toUtf8();
    QString out;
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (isAsciiAlnum(c) || keep(c)) {
            out += QLatin1Char(c);
        } else if (c == ' ' && blankAsPlus) {
            out += QLatin1Char('+');
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += QLatin1Char('%');
            out += QLatin1Char(hex[byte >> 4]);
            out += QLatin1Char(hex[byte & 0xF]);
        }
    }
    return out;
}

bool componentKeeps(char c)
{
    return QByteArrayView("-_.!~*'()").contains(c);
}

bool formKeeps(char c)
{
    return QByteArrayView("-._~").contains(c);
}

} // namespace

QString encodeComponent(const QString &value)
{
    return percentEncode(value, componentKeeps, false);
}

QString componentQuery(const QueryParams &params)
{
    QString out;
    for (const auto &[key, value] : params) {
        out += out.isEmpty() ? QLatin1Char('?') : QLatin1Char('&');
        out += encodeComponent(key) + QLatin1Char('=') + encodeComponent(value);
    }
    return out;
}

QString formQuery(const QueryParams &params)
{
    QString out;
    for (const auto &[key, value] : params) {
        out += out.isEmpty() ? QLatin1Char('?') : QLatin1Char('&');
        out += percentEncode(key, formKeeps, true) + QLatin1Char('=') + percentEncode(value, formKeeps, true);
    }
    return out;
}

QString pathSegment(const QString &value)
{
    if (value.isEmpty())
        throw RecordError(QStringLiteral("An empty identifier cannot name a path"));
    // The address parser decodes %2E and resolves "." and "..", so no
    // encoding keeps them in place: refuse them like an empty one.
    if (value == QLatin1String(".") || value == QLatin1String(".."))
        throw RecordError(QStringLiteral("\"%1\" cannot name a path").arg(value));
    // A control character in an identifier is a broken reply, not a name.
    if (std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        throw RecordError(QStringLiteral("An identifier with a control character cannot name a path"));
    return encodeComponent(value);
}
