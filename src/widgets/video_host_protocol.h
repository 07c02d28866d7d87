#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

// What the client and its video host say to each other: one JSON object a
// line. The client sends "place" (the native window to draw in, 0 for none,
// and the size), "show" (a page's text) and "quit"; the host answers "shown"
// (a page loaded or not).
namespace VideoHostProtocol {

QByteArray placeCommand(quintptr windowId, QSize size);
QByteArray showCommand(const QString &html);
QByteArray quitCommand();
QByteArray shownEvent(bool ok);

struct Message
{
    QString kind; // the "command" or "event" name
    QString html;
    quintptr windowId = 0;
    QSize size;
    bool ok = false;
};

// The message on one line, or nothing when the line is not one.
std::optional<Message> read(QByteArrayView line);

} // namespace VideoHostProtocol
