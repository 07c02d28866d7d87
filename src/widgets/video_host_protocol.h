#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What the client and its video host say to each other: one JSON object a
// line. The client sends "show" (a page's text) and "quit"; the host answers
// "window" (its native window, once shown) and "shown" (a page loaded or not).
namespace VideoHostProtocol {

QByteArray showCommand(const QString &html);
QByteArray quitCommand();
QByteArray windowEvent(quintptr windowId);
QByteArray shownEvent(bool ok);

struct Message
{
    QString kind; // the "command" or "event" name
    QString html;
    quintptr windowId = 0;
    bool ok = false;
};

// The message on one line, or nothing when the line is not one.
std::optional<Message> read(QByteArrayView line);

} // namespace VideoHostProtocol
