#include "utils/url_encoding.h"

#include "utils/api_exception.h"

#include <QUrl>

#include <algorithm>

namespace {

// Letters, digits and - . _ ~ stay; a blank is "+". The blank is the only
// byte that comes out as %20, since "%" itself becomes %25.
QString formEncode(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value).replace("%20", "+"));
}

} // namespace

QString encodeComponent(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, "!*'()"));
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
        out += formEncode(key) + QLatin1Char('=') + formEncode(value);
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
