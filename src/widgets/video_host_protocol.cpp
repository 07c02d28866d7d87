/*
 * Turns each message between the client and the video host into one line of JSON and back. The
 * builders write a name under "command" or "event" beside that message's own fields; read() takes
 * either kind of line into one Message, so a caller looks at kind first.
 */
#include "widgets/video_host_protocol.h"

#include "utils/json_fields.h"
#include "utils/json_tree.h"

namespace VideoHostProtocol {

namespace {

QByteArray line(const Json::Object &object)
{
    // The serializer escapes line breaks inside texts, so a message is one line.
    return Json::serialize(object) + '\n';
}

} // namespace

QByteArray placeCommand(quintptr windowId, QSize size)
{
    // The window id travels as text, because a JSON number held as a double is exact only up to
    // 2^53 and an id can be wider.
    return line({{"command", "place"},
                 {"id", Json::value(QString::number(windowId))},
                 {"width", size.width()},
                 {"height", size.height()}});
}

QByteArray showCommand(const QString &html)
{
    return line({{"command", "show"}, {"html", Json::value(html)}});
}

QByteArray quitCommand()
{
    return line({{"command", "quit"}});
}

QByteArray shownEvent(bool ok)
{
    return line({{"event", "shown"}, {"ok", ok}});
}

std::optional<Message> read(QByteArrayView text)
{
    const std::optional<Json::Object> object = Json::parseObject(text.trimmed());
    if (!object)
        return std::nullopt;
    // A RecordError from one field drops the whole message, so a half-read one is not returned.
    try {
        Message message;
        message.kind = Json::optText(*object, "command").value_or(Json::text(*object, "event"));
        message.html = Json::text(*object, "html");
        message.windowId = Json::text(*object, "id").toULongLong();
        message.size = QSize(Json::integer(*object, "width"), Json::integer(*object, "height"));
        message.ok = Json::boolean(*object, "ok");
        if (message.kind.isEmpty())
            return std::nullopt;
        return message;
    } catch (const RecordError &) {
        return std::nullopt;
    }
}

} // namespace VideoHostProtocol
