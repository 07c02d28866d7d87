#pragma once

// The ways a service can answer badly, for the tables that drive every
// screen through them: each row scripts one route with one fault, names
// what the screen should then show, and a second, healthy reply shows that
// the screen recovers.

#include "fake_service.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

class CardGrid;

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

// A hang outlasts any wait of a test; the client gives up on it as soon as
// the request has arrived, its deadline passing on the test's clock.
constexpr int hangMs = 60'000;
// The longest a 100,000-row reply may take to show: a generous bound for a
// sanitizer build on a loaded machine, never a measure of speed.
constexpr int floodMs = 90'000;

inline const QString serviceMessage = QStringLiteral("The service is down for maintenance");
inline const QString statusFallback = QStringLiteral("Something went wrong (HTTP 500). Please try again.");
inline const QString timeoutText = QStringLiteral("The request timed out");
// What the client reports for a connection reset before any reply.
inline const QString droppedText = QStringLiteral("Connection closed");
// The same for a write: it went out, so it may have gone through.
inline const QString writeDroppedText = QStringLiteral("The connection broke before the reply came");

// What a place says of a write, named `what`, whose connection broke after
// it went out.
QString mayHaveGoneThrough(const QString &what);

// A failure's own words, where the reader's words stand (see matches()).
inline const QString anyText = QString(QChar(0x2026));

const char *name(Fault fault);

const QList<Fault> &allFaults();

// Answers method + path with the fault; `wrongKinds` is the route's own body
// of misfitting values, used for that fault only.
void script(FakeService &service, const QByteArray &method, const QString &path, Fault fault,
            const QByteArray &wrongKinds);

// One row per fault with the text the screen shows for it, as `expected`
// gives it; a null text stands for "no error: the screen shows what an empty
// reply gives".
void addRows(const std::function<QString(Fault)> &expected);

// The texts of a load shown through AsyncView: the service's own words for
// its refusals, the unreadable-reply text for values of the wrong kinds, the
// fixed could-not-reach text for a service that never answered, and no
// error where an empty or unreadable 2xx reads as an empty object.
QString asyncViewText(Fault fault, const QString &unreachable);

// The text of a failed load as a place shows it after its prefix: the
// service's message, or the client's own words for anything else.
QString failureText(Fault fault, const QString &prefix, const QString &timeout = timeoutText);

// The same for a write, named `what`: one whose connection dropped may have
// gone through, and the place says so instead.
QString writeFailureText(Fault fault, const QString &prefix, const QString &what, const QString &timeout = timeoutText);

// The failed view's visible "Retry" button, or none.
QAbstractButton *retryButton(const QWidget *view);

// What a user can see or hear of the widget: its visible labels, the names
// of its visible controls and cards, and the rows of its lists (their whole
// line and each part of it).
QStringList seenTexts(const QWidget *root);

// A text ending in "…" stands for any text that begins with what precedes
// it: the words of a reading failure are the reader's, not the screen's.
bool matches(const QString &shown, const QString &expected);

bool anyMatches(const QStringList &shown, const QString &expected);

// A course's "sections" as the service sends them: `chapters` chapters,
// "Chapter 1" on, of `lessons` lessons each, "Lesson 1" on through the
// course, each lesson with the JSON members `more` (after a comma).
QByteArray sections(int chapters, int lessons, const QByteArray &more);

// The two shapes of a hundred thousand of a course's `item`s ("lesson",
// "lecture"): one chapter of them all, or a chapter for each. Columns
// "chapters" and `column`, both ints.
void addCountlessShapes(const char *column, const char *item);

// A review's "answers" as the service sends them: `count` answers,
// "Question 1" on, each of four options with the first correct and the
// second chosen.
QByteArray answers(int count);
// A megabyte of text, for a title or any other text of a reply.
QByteArray megabyteText();

// That the review holds its `count` answers of answers(), shows the first,
// reaches the last and keeps few cards live.
void checkAnswerReview(CardGrid *review, int count);
// That the review's first card shows its texts cut, and stands at the
// height they take.
void checkCutAnswer(CardGrid *review);

} // namespace Hostile

Q_DECLARE_METATYPE(Hostile::Fault)
