// The reply handler: a status line, headers and body bytes, written as
//   <status>\n<Name>: <value>\n...\n\n<body>
// become the client's object or one of its failures, never anything else.

#include "fuzz_support.h"

#include "services/reply_reader.h"
#include "utils/api_exception.h"
#include "utils/json_tree.h"

#include <QByteArray>
#include <QList>

namespace {

struct Reply
{
    ReplyHead head;
    QByteArray body;
};

Reply replyOf(QByteArrayView input)
{
    Reply reply;
    qsizetype at = input.indexOf('\n');
    const QByteArrayView statusLine = at < 0 ? input : input.first(at);
    int status = 0;
    for (qsizetype i = 0; i < statusLine.size() && i < 4 && statusLine[i] >= '0' && statusLine[i] <= '9'; ++i)
        status = status * 10 + (statusLine[i] - '0');
    reply.head.status = status;
    if (at < 0)
        return reply;
    ++at;
    while (at < input.size()) {
        qsizetype end = input.indexOf('\n', at);
        if (end < 0)
            end = input.size();
        const QByteArrayView line = input.sliced(at, end - at);
        at = end + 1;
        if (line.isEmpty())
            break;
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.first(colon).toByteArray().trimmed().toLower();
        const QByteArray value = line.sliced(colon + 1).toByteArray().trimmed();
        if (name == "content-type") {
            reply.head.contentType = value;
        } else if (name == "content-length") {
            bool ok = false;
            const qint64 length = value.toLongLong(&ok);
            if (ok)
                reply.head.contentLength = length;
        } else if (name == "content-encoding") {
            reply.head.contentEncoded = true;
        }
    }
    if (at < input.size())
        reply.body = input.sliced(at).toByteArray();
    return reply;
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Reply reply = replyOf(bytesOf(data, size));
    const bool whole = !reply.head.contentLength || reply.head.contentEncoded
        || *reply.head.contentLength == reply.body.size();
    AllocationPeak peak;
    try {
        const Json::Object result = readReply(reply.head, reply.body);
        FUZZ_CHECK(isSuccess(reply.head.status) && whole);
        // A JSON body read as it stands must come back unchanged.
        if (reply.head.contentType == "application/json") {
            if (const std::optional<Json::Object> direct = Json::parseObject(reply.body))
                FUZZ_CHECK(result == *direct);
        }
    } catch (const ApiException &error) {
        FUZZ_CHECK(!isSuccess(reply.head.status) && whole);
        FUZZ_CHECK(error.status() == reply.head.status);
        FUZZ_CHECK(!error.message().isNull());
    } catch (const TransportError &error) {
        // Only a body of the wrong length, or an unreadable one behind a
        // success, is no answer of the service.
        FUZZ_CHECK(!whole || isSuccess(reply.head.status));
        FUZZ_CHECK(!error.text().isEmpty());
    }
    FUZZ_CHECK(peak.peak() <= allowedPeak(size));

    // The body in the slices a large reply is kept in reads as it does whole,
    // wherever they are cut.
    if (!reply.body.isEmpty()) {
        const qsizetype first = qsizetype(data[0]) % (reply.body.size() + 1);
        const qsizetype second = first + (size > 1 ? qsizetype(data[1]) % (reply.body.size() - first + 1) : 0);
        const QList<QByteArray> slices{reply.body.left(first), reply.body.mid(first, second - first), reply.body.mid(second)};
        const DecodedBody joined = decodeBody(reply.head.contentType, reply.body);
        const DecodedBody sliced = decodeBody(reply.head.contentType, slices);
        FUZZ_CHECK(joined.unreadable == sliced.unreadable);
        FUZZ_CHECK(joined.data == sliced.data);
    }
    return 0;
}
