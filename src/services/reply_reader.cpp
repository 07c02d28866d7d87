#include "services/reply_reader.h"

#include "models/field_errors.h"
#include "utils/api_exception.h"
#include "utils/json_fields.h"

#include <QStringDecoder>

namespace {

QByteArray charsetOf(const QByteArray &contentType)
{
    for (QByteArray piece : contentType.split(';')) {
        piece = piece.trimmed();
        if (piece.toLower().startsWith("charset=")) {
            QByteArray name = piece.mid(8).trimmed();
            if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
                name = name.mid(1, name.size() - 2);
            return name;
        }
    }
    return {};
}

bool isUtf8(const QByteArray &charset)
{
    const QByteArray name = charset.toLower();
    return name == "utf-8" || name == "utf8";
}

QByteArray charsetFor(const QByteArray &contentType)
{
    const QByteArray charset = charsetOf(contentType);
    if (!charset.isEmpty())
        return charset;
    return contentType.toLower().contains("json") ? QByteArray("UTF-8") : QByteArray("ISO-8859-1");
}

// The body's text in UTF-8 by the reply's declared character set: a UTF-8
// body as it came, less a byte-order mark (the parser checks its bytes), any
// other converted into `converted`. Nothing when its bytes do not decode.
std::optional<QByteArrayView> bodyAsUtf8(const QByteArray &contentType, const QByteArray &body, QByteArray &converted)
{
    const QByteArray charset = charsetFor(contentType);
    if (isUtf8(charset)) {
        const QByteArrayView bytes(body);
        return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    }
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return std::nullopt;
    const QString text = decoder(body);
    if (decoder.hasError())
        return std::nullopt;
    converted = text.toUtf8();
    return QByteArrayView(converted);
}

DecodedBody decoded(std::optional<Json::Value> parsed)
{
    DecodedBody out;
    out.unreadable = !parsed;
    if (parsed && parsed->is_object())
        out.data = std::move(parsed->get_object());
    return out;
}

} // namespace

DecodedBody decodeBody(const QByteArray &contentType, const QByteArray &body)
{
    if (body.isEmpty())
        return {};
    QByteArray converted;
    const std::optional<QByteArrayView> utf8 = bodyAsUtf8(contentType, body, converted);
    return decoded(utf8 ? Json::parse(*utf8) : std::nullopt);
}

DecodedBody decodeBody(const QByteArray &contentType, const QList<QByteArray> &slices)
{
    // A byte-order mark cut across slices, or another character set: read
    // as one text (both rare).
    if (slices.size() == 1 || !isUtf8(charsetFor(contentType)) || (!slices.isEmpty() && slices.front().size() < 3)) {
        QByteArray whole;
        for (const QByteArray &slice : slices)
            whole += slice;
        return decodeBody(contentType, whole);
    }
    QList<QByteArrayView> pieces;
    pieces.reserve(slices.size());
    qsizetype size = 0;
    for (const QByteArray &slice : slices) {
        pieces.push_back(slice);
        size += slice.size();
    }
    if (size == 0)
        return {};
    if (pieces.front().startsWith("\xEF\xBB\xBF"))
        pieces.front() = pieces.front().sliced(3);
    return decoded(Json::parse(pieces));
}

void checkWhole(const ReplyHead &head, qsizetype bodySize)
{
    // A body cut short may still end without an error when the status is one.
    // (A compressed body's length counts the bytes before decompression.)
    if (head.contentLength && !head.contentEncoded && *head.contentLength != bodySize)
        throw UnreadableReplyError(QStringLiteral("The reply was cut short"));
}

Json::Object replyResult(int status, DecodedBody decoded)
{
    const bool unreadable = decoded.unreadable;
    std::optional<Json::Object> data = std::move(decoded.data);
    if (status >= 200 && status <= 299) {
        // An error page behind a 2xx status is no answer of the service.
        if (unreadable)
            throw UnreadableReplyError(QStringLiteral("The service's reply could not be read"));
        return data ? std::move(*data) : Json::Object();
    }
    std::optional<QString> message;
    if (data) {
        if (const Json::Value *m = Json::field(*data, "message"))
            message = Json::textForm(*m);
    }
    if (data) {
        const Json::Value *errors = data->if_contains("errors");
        if (errors && errors->is_object()) {
            const Json::Object &fieldErrors = errors->get_object();
            if (!message)
                message = FieldErrors::fromJson(fieldErrors).firstOfAll().value_or(QStringLiteral("Validation error"));
            throw ApiException(*message, fieldErrors, status);
        }
    }
    throw ApiException(message.value_or(QStringLiteral("Something went wrong (HTTP %1). Please try again.").arg(status)),
                       std::nullopt, status);
}

Json::Object readReply(const ReplyHead &head, const QByteArray &body)
{
    checkWhole(head, body.size());
    return replyResult(head.status, decodeBody(head.contentType, body));
}
