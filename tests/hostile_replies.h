#pragma once

// The ways a service can answer badly, for the tables that drive every
// screen through them: each row scripts one route with one fault, names
// what the screen should then show, and a second, healthy reply shows that
// the screen recovers.

#include "fake_service.h"
#include "services/api_client.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTest>

#include <chrono>
#include <functional>

namespace Hostile {

enum class Fault {
    // 500 with the service's own error body.
    serverMessage,
    // 500 with nothing in the body.
    serverBare,
    // 200 with an empty body.
    emptyBody,
    // 200 with a JSON list where the reply's object belongs.
    listBody,
    // 200 with an object whose values are not of the kinds they should be.
    wrongKinds,
    // No status line until well after the client has given up.
    hang,
    // The connection is reset without a byte of reply.
    dropped,
};

// The client's deadline in these tests; a hang outlasts it several times.
constexpr std::chrono::milliseconds deadline{400};
constexpr int hangMs = 6'000;

const QString serviceMessage = QStringLiteral("The service is down for maintenance");
const QString statusFallback = QStringLiteral("Something went wrong (HTTP 500). Please try again.");
const QString timeoutText = QStringLiteral("The request timed out");
// What the client reports for a connection reset before any reply.
const QString droppedText = QStringLiteral("Connection closed");

// A failure's own words, where the reader's words stand (see matches()).
const QString anyText = QString(QChar(0x2026));

inline void useShortDeadline()
{
    ApiClient::instance().setDeadlinesForTesting(deadline, deadline);
}

inline const char *name(Fault fault)
{
    switch (fault) {
    case Fault::serverMessage: return "500 with a message";
    case Fault::serverBare: return "500 without a body";
    case Fault::emptyBody: return "empty body";
    case Fault::listBody: return "a list for the object";
    case Fault::wrongKinds: return "values of the wrong kinds";
    case Fault::hang: return "no reply before the deadline";
    case Fault::dropped: return "connection dropped";
    }
    return "?";
}

inline const QList<Fault> &allFaults()
{
    static const QList<Fault> faults{Fault::serverMessage, Fault::serverBare, Fault::emptyBody, Fault::listBody,
                                     Fault::wrongKinds, Fault::hang, Fault::dropped};
    return faults;
}

// Answers method + path with the fault; `wrongKinds` is the route's own body
// of misfitting values, used for that fault only.
inline void script(FakeService &service, const QByteArray &method, const QString &path, Fault fault,
                   const QByteArray &wrongKinds)
{
    switch (fault) {
    case Fault::serverMessage:
        service.onJson(method, path, 500, R"({"message":")" + serviceMessage.toUtf8() + R"("})");
        return;
    case Fault::serverBare:
        service.onJson(method, path, 500, QByteArray());
        return;
    case Fault::emptyBody:
        service.onJson(method, path, 200, QByteArray());
        return;
    case Fault::listBody:
        service.onJson(method, path, 200, R"([{"id":1,"title":"Stray"}])");
        return;
    case Fault::wrongKinds:
        service.onJson(method, path, 200, wrongKinds);
        return;
    case Fault::hang: {
        StubReply late = StubReply::json(200, QByteArray("{}"));
        late.delayMs = hangMs;
        service.on(method, path, late);
        return;
    }
    case Fault::dropped:
        service.onRaw(method, path, RawReply{QByteArray(), RawReply::End::reset});
        return;
    }
}

// One row per fault with the text the screen shows for it, as `expected`
// gives it; a null text stands for "no error: the screen shows what an empty
// reply gives".
inline void addRows(const std::function<QString(Fault)> &expected)
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("expected");
    for (Fault fault : allFaults())
        QTest::newRow(name(fault)) << fault << expected(fault);
}

// The texts of a load shown through AsyncView: the service's own words for
// its refusals, the fixed could-not-reach text for everything else, and no
// error where an empty or unreadable 2xx reads as an empty object.
inline QString asyncViewText(Fault fault, const QString &unreachable)
{
    switch (fault) {
    case Fault::serverMessage: return serviceMessage;
    case Fault::serverBare: return statusFallback;
    case Fault::emptyBody:
    case Fault::listBody: return QString();
    case Fault::wrongKinds:
    case Fault::hang:
    case Fault::dropped: return unreachable;
    }
    return QString();
}

// The text of a failed write as a place shows it after its prefix: the
// service's message, or the client's own words for anything else.
inline QString failureText(Fault fault, const QString &prefix, const QString &timeout = timeoutText)
{
    switch (fault) {
    case Fault::serverMessage: return prefix + serviceMessage;
    case Fault::serverBare: return prefix + statusFallback;
    case Fault::emptyBody:
    case Fault::listBody:
    case Fault::wrongKinds: return prefix + anyText;
    case Fault::hang: return prefix + timeout;
    case Fault::dropped: return prefix + droppedText;
    }
    return QString();
}

// The failed view's visible "Retry" button, or none.
inline QAbstractButton *retryButton(const QWidget *view)
{
    QAbstractButton *retry = nullptr;
    for (QAbstractButton *button : view->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(view) && button->text() == QStringLiteral("Retry"))
            retry = button;
    }
    return retry;
}

// What a user can see or hear of the widget: its visible labels, the names
// of its visible controls and cards, and the rows of its lists (their whole
// line and each part of it).
inline QStringList seenTexts(const QWidget *root)
{
    QStringList texts;
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(root))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget); label && !label->text().isEmpty())
            texts << label->text();
        if (!widget->accessibleName().isEmpty())
            texts << widget->accessibleName();
        const auto *view = qobject_cast<const QAbstractItemView *>(widget);
        if (!view || !view->model())
            continue;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QString line = view->model()->index(row, 0).data(Qt::DisplayRole).toString();
            if (!line.isEmpty())
                texts << line << line.split(QStringLiteral(", "));
        }
    }
    return texts;
}

// A text ending in "…" stands for any text that begins with what precedes
// it: the words of a reading failure are the reader's, not the screen's.
inline bool matches(const QString &shown, const QString &expected)
{
    if (expected.endsWith(QChar(0x2026)))
        return shown.startsWith(expected.chopped(1));
    return shown == expected;
}

inline bool anyMatches(const QStringList &shown, const QString &expected)
{
    for (const QString &text : shown) {
        if (matches(text, expected))
            return true;
    }
    return false;
}

} // namespace Hostile

Q_DECLARE_METATYPE(Hostile::Fault)
