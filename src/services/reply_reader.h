#pragma once

// How a finished reply becomes the client's result or its failure. Nothing
// here touches the network, so every byte a service could send can be fed
// through it directly.

#include "utils/json_tree.h"

#include <QByteArray>
#include <QList>

#include <optional>

// A reply body read as JSON: the object when it is one; unreadable when a
// body was there but is no JSON in its declared character set.
struct DecodedBody
{
    std::optional<Json::Object> data;
    bool unreadable = false;
};
DecodedBody decodeBody(const QByteArray &contentType, const QByteArray &body);
// The same of a body kept in the slices it arrived in: a UTF-8 body is
// parsed slice by slice, never joined into one copy.
DecodedBody decodeBody(const QByteArray &contentType, const QList<QByteArray> &slices);

// What of a finished reply's status line and headers its reading depends on.
struct ReplyHead
{
    int status = 0;
    QByteArray contentType;
    std::optional<qint64> contentLength;
    bool contentEncoded = false;
};

// Throws TransportError when the body is shorter or longer than declared.
void checkWhole(const ReplyHead &head, qsizetype bodySize);

// A 2xx reply's object (empty for an empty body); any other status throws
// ApiException with the service's message, a body that cannot be read
// TransportError.
Json::Object replyResult(int status, DecodedBody decoded);

// checkWhole, decodeBody and replyResult in one.
Json::Object readReply(const ReplyHead &head, const QByteArray &body);
