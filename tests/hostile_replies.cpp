/*
 * Makes a fake service answer a route badly and gives the text a screen should then show, so
 * table-driven tests can take a screen through the faults. addRows lays out the table, script sets
 * up the route for a row's fault, and seenTexts with anyMatches reads the widget and compares. The
 * remaining functions build very large replies and check that a review grid copes with them. Those
 * checks use Qt Test macros, which by default return only from the helper on failure, so the
 * caller's next lines still run.
 */
#include "hostile_replies.h"

#include "services/api_client.h"
#include "widgets/answer_review_card.h"
#include "widgets/card_grid.h"
#include "widgets/display_text.h"
#include "widgets/failure_text.h"

namespace Hostile {

const char *name(Fault fault)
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

const QList<Fault> &allFaults()
{
    // addRows walks this list, so a fault added to the enum gets no row until it is added here
    // too.
    static const QList<Fault> faults{Fault::serverMessage, Fault::serverBare, Fault::emptyBody, Fault::listBody,
                                     Fault::wrongKinds, Fault::hang, Fault::dropped};
    return faults;
}

void script(FakeService &service, const QByteArray &method, const QString &path, Fault fault,
            const QByteArray &wrongKinds)
{
    switch (fault) {
    case Fault::serverMessage:
        // The message goes into the JSON unescaped, so it must hold no quote or backslash.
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
        // The reply is held back for a minute, but the client's deadlines for this path expire as
        // soon as the request arrives, so the test need not wait. The path is captured by value
        // because this runs after script() has returned.
        late.onArrival = [path] { ApiClient::instance().expireDeadlinesForTesting(path); };
        service.on(method, path, late);
        return;
    }
    case Fault::dropped:
        service.onRaw(method, path, RawReply{QByteArray(), RawReply::End::reset});
        return;
    }
}

void addRows(const std::function<QString(Fault)> &expected)
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("expected");
    // The values must be streamed in the order the columns were added.
    for (Fault fault : allFaults())
        QTest::newRow(name(fault)) << fault << expected(fault);
}

QString asyncViewText(Fault fault, const QString &unreachable)
{
    switch (fault) {
    case Fault::serverMessage: return serviceMessage;
    case Fault::serverBare: return statusFallback;
    // Both bodies read as an empty object here, so the null text means that no error is expected.
    case Fault::emptyBody:
    case Fault::listBody: return QString();
    case Fault::wrongKinds: return FailureText::unreadable();
    case Fault::hang:
    case Fault::dropped: return unreachable;
    }
    return QString();
}

QString failureText(Fault fault, const QString &prefix, const QString &timeout)
{
    switch (fault) {
    case Fault::serverMessage: return prefix + serviceMessage;
    case Fault::serverBare: return prefix + statusFallback;
    case Fault::emptyBody:
    case Fault::listBody:
    // The prefix followed by the ellipsis makes matches() compare only the beginning: "Failed: …"
    // accepts any text starting with "Failed: ".
    case Fault::wrongKinds: return prefix + anyText;
    case Fault::hang: return prefix + timeout;
    case Fault::dropped: return prefix + droppedText;
    }
    return QString();
}

QString mayHaveGoneThrough(const QString &what)
{
    return what + QStringLiteral(" may have gone through: the connection broke before the reply came. Check before you try again.");
}

QString writeFailureText(Fault fault, const QString &prefix, const QString &what, const QString &timeout)
{
    // Only a dropped connection leaves the outcome open here, and its text takes no prefix; a hang
    // keeps the timeout text.
    return fault == Fault::dropped ? mayHaveGoneThrough(what) : failureText(fault, prefix, timeout);
}

QAbstractButton *retryButton(const QWidget *view)
{
    QAbstractButton *retry = nullptr;
    for (QAbstractButton *button : view->findChildren<QAbstractButton *>()) {
        // Visibility is asked relative to the view, so a button hidden inside it is passed over
        // even when the view itself is not on screen. With several matches the last one found
        // wins.
        if (button->isVisibleTo(view) && button->text() == QStringLiteral("Retry"))
            retry = button;
    }
    return retry;
}

QStringList seenTexts(const QWidget *root)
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
            // "Unit 1, Open" adds the whole line, then "Unit 1" and "Open", so a test can look for
            // either form. A line without a comma is added twice, which matters to a caller that
            // counts.
            if (!line.isEmpty())
                texts << line << line.split(QStringLiteral(", "));
        }
    }
    return texts;
}

bool matches(const QString &shown, const QString &expected)
{
    // U+2026 is the ellipsis. Without it the rest is the required beginning; an expected text of
    // the ellipsis alone leaves an empty prefix, which fits any non-empty text.
    if (expected.endsWith(QChar(0x2026)))
        return shown.startsWith(expected.chopped(1));
    return shown == expected;
}

bool anyMatches(const QStringList &shown, const QString &expected)
{
    for (const QString &text : shown) {
        if (matches(text, expected))
            return true;
    }
    return false;
}

void addCountlessShapes(const char *column, const char *item)
{
    QTest::addColumn<int>("chapters");
    QTest::addColumn<int>(column);
    // The second s in the format is the plural, so "lesson" gives "lessons".
    QTest::addRow("one chapter of a hundred thousand %ss", item) << 1 << 100000;
    QTest::addRow("a hundred thousand chapters of one %s", item) << 100000 << 1;
}

QByteArray sections(int chapters, int lessons, const QByteArray &more)
{
    QByteArray json = "[";
    for (int c = 0; c < chapters; ++c) {
        json += QByteArray(c ? "," : "") + "{\"id\":" + QByteArray::number(c + 1) + ",\"title\":\"Chapter " + QByteArray::number(c + 1)
                + "\",\"lessons\":[";
        for (int l = 0; l < lessons; ++l) {
            // Lesson numbers run on across chapters: with 3 lessons each, the first of the second
            // chapter is 1 * 3 + 0 + 1 = 4.
            const QByteArray n = QByteArray::number(c * lessons + l + 1);
            // A comma always stands before the extra members, so they must not be empty or the
            // object is not valid JSON.
            json += QByteArray(l ? "," : "") + "{\"id\":" + n + ",\"title\":\"Lesson " + n + "\"," + more + "}";
        }
        json += "]}";
    }
    return json + "]";
}

QByteArray answers(int count)
{
    QByteArray json = "[";
    for (int i = 0; i < count; ++i)
        json += QByteArray(i ? "," : "") + "{\"question_text\":\"Question " + QByteArray::number(i + 1)
                + "\",\"options\":[\"Newton\",\"Joule\",\"Watt\",\"Pascal\"],\"selected_index\":1,\"correct_index\":0}";
    return json + "]";
}

QByteArray megabyteText()
{
    // The phrase is 18 bytes with its trailing space, and 18 * 58255 = 1,048,590, just over the
    // 1,048,576 bytes of a binary megabyte.
    return QByteArray("Projectile motion ").repeated(58255);
}

void checkAnswerReview(CardGrid *review, int count)
{
    QVERIFY(review);
    QCOMPARE(review->count(), count);
    const auto question = [](QWidget *card) {
        // A missing card or label gives an empty text, so the comparison fails instead of a null
        // pointer being followed.
        auto *label = card ? card->findChild<QLabel *>(QStringLiteral("answerQuestion")) : nullptr;
        return label ? label->text() : QString();
    };
    QTRY_VERIFY(review->cardAt(0));
    QCOMPARE(question(review->cardAt(0)), QStringLiteral("1. Question 1"));
    QWidget *last = review->ensureCard(count - 1);
    // This also guards the lines below: a null last card fails here and returns before it is used.
    // Both places take the number, so 100000 gives "100000. Question 100000".
    QCOMPARE(question(last), QStringLiteral("%1. Question %1").arg(count));
    QVERIFY(review->viewport()->rect().contains(last->geometry()));
    QCOMPARE(last->height(), last->heightForWidth(last->width()));
    // Retried, since surplus cards may go only once events are processed. The next check counts
    // the card widgets themselves rather than relying on the grid's own figure.
    QTRY_VERIFY(review->madeCount() <= CardGrid::liveBudget);
    QTRY_VERIFY(review->findChildren<AnswerReviewCard *>().size() <= CardGrid::liveBudget);
}

void checkCutAnswer(CardGrid *review)
{
    QVERIFY(review);
    QWidget *card = nullptr;
    // The macro evaluates its expression again on each try, so the card is fetched afresh until
    // there is one.
    QTRY_VERIFY((card = review->cardAt(0)));
    const QList<QLabel *> labels = card->findChildren<QLabel *>();
    QVERIFY(labels.size() > 1);
    for (const QLabel *label : labels)
        QVERIFY2(label->text().size() <= displayTextLength + 10, qPrintable(label->objectName()));
    // Retried because the layout may still be settling after the card appears.
    QTRY_COMPARE(card->height(), card->heightForWidth(card->width()));
}

} // namespace Hostile
