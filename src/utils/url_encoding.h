#pragma once

// The service's two query encodings and the path-segment rule, written once.

#include <QList>
#include <QString>

#include <utility>

// Insertion-ordered query parameters.
using QueryParams = QList<std::pair<QString, QString>>;

// Percent encoding of a component: letters, digits and - _ . ! ~ * ' ( ) stay,
// every other UTF-8 byte (the blank included) becomes %XX.
QString encodeComponent(const QString &value);

// "?k=v&k2=v2" with component-encoded values; "" for no pairs.
QString componentQuery(const QueryParams &params);

// Form encoding: letters, digits and - . _ ~ stay, a blank becomes "+",
// every other byte %XX; "?k=v&..." or "" for an empty map.
QString formQuery(const QueryParams &params);

// One path segment for an identifier, key or slug taken from a reply, so it
// cannot change which path is reached ("a/b" -> "a%2Fb"). Ordinary ids and
// slugs come out unchanged. An empty value, "." or "..", or one holding a
// control character (NUL included) throws RecordError
// before any request is sent.
QString pathSegment(const QString &value);
