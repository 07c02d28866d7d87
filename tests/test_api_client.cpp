// The REST client over real HTTP against the fake service: headers, bodies,
// reply handling, multipart layout and deadlines.

#include "test_support.h"
#include "utils/api_exception.h"
#include "utils/json_fields.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QThread>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// A reply that never comes: the client's deadline passes as the request arrives.
StubReply neverAnswered(const QString &path, void (ApiClient::*expire)(const QString &) = &ApiClient::expireDeadlinesForTesting)
{
    // The request's own arrival makes the deadline pass, so a test waits no real time and the
    // request is known to have reached the service first. `expire` picks which deadline passes,
    // and the path is captured by value because the stub outlives this call.
    StubReply reply = StubReply::json(200, QByteArray("{}"));
    reply.held = true;
    reply.onArrival = [path, expire] { (ApiClient::instance().*expire)(path); };
    return reply;
}

// Whether the client has read the status line and headers of its reply from the path.
bool headersArrived(const QString &path)
{
    // The client's replies are its child objects, so they can be found without a handle from the
    // call. Paths are matched by their end because the base address puts a prefix of its own in
    // front, and the status attribute stays invalid until the headers have been read.
    for (const QNetworkReply *reply : ApiClient::instance().findChildren<QNetworkReply *>()) {
        if (reply->url().path().endsWith(path) && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return true;
    }
    return false;
}

} // namespace

// Sends requests through the one ApiClient::instance() and checks both ends of the exchange. A
// test usually scripts a path on `service`, awaits the call or collects its exception with
// failureOf, then looks at the result and at the request the service recorded. Slots ending in
// _data supply the rows for the slot of the same name. Token, deadlines and base address are set
// on that shared client, so they have to be set before the call they are meant for.
class TestApiClient : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    void headersWithoutToken()
    {
        service->onJson("GET", u"/ping"_s, 200, R"({"ok":true})");
        const Json::Object reply = await(ApiClient::instance().get(u"/ping"_s));
        QVERIFY(reply.at("ok").as_bool());
        const RecordedRequest request = service->last();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, u"/ping"_s);
        // Both headers go out even on a GET that has no body. Without a token the Authorization
        // header is left out altogether, not sent empty.
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(!request.hasHeader("Authorization"));
    }

    void headersWithToken()
    {
        // Setting the token is a task of its own and is awaited first, so the DELETE after it
        // already carries the token. The empty 204 reply ends that call as a success.
        await(ApiClient::instance().setToken(u"tok-123"_s));
        service->onJson("DELETE", u"/things/4"_s, 204, "");
        await(ApiClient::instance().del(u"/things/4"_s));
        QCOMPARE(service->last().method, QByteArray("DELETE"));
        QCOMPARE(service->last().header("Authorization"), QByteArray("Bearer tok-123"));

        // A token set to none is gone from the next request.
        await(ApiClient::instance().setToken(std::nullopt));
        await(ApiClient::instance().del(u"/things/4"_s));
        QVERIFY(!service->last().hasHeader("Authorization"));
    }

    void queryIsSentAsGiven()
    {
        service->onJson("GET", u"/courses"_s, 200, "{}");
        // The caller encodes the query itself: `%20` must reach the service as `%20`, neither
        // decoded to a blank nor encoded a second time to `%2520`. The part before the question
        // mark alone decides which stub answers.
        await(ApiClient::instance().get(u"/courses?search=a%20b&medium=2"_s));
        QCOMPARE(service->last().path, u"/courses"_s);
        QCOMPARE(service->last().query, u"search=a%20b&medium=2"_s);
    }

    void bodies()
    {
        service->onJson("POST", u"/echo"_s, 200, "{}");
        service->onJson("PUT", u"/echo"_s, 200, "{}");
        // A POST without a body argument still sends an empty object, so the body is valid JSON
        // and fits the content type.
        await(ApiClient::instance().post(u"/echo"_s));
        QCOMPARE(service->last().body, QByteArray("{}"));

        await(ApiClient::instance().post(u"/echo"_s, Json::Object{{"b", 1}, {"a", "x"}}));
        // Members go out in the order they were inserted, `b` ahead of `a`, with no blanks between
        // them; the bytes are compared whole, so sorting the keys would fail here.
        QCOMPARE(service->last().body, QByteArray(R"({"b":1,"a":"x"})"));

        // This text is compared after parsing, because JSON lets a character be written raw or
        // escaped. What must survive is the Ä and the two inner quotes.
        await(ApiClient::instance().put(u"/echo"_s, Json::Object{{"name", Json::value(u"Ämil \"q\""_s)}}));
        QCOMPARE(service->last().method, QByteArray("PUT"));
        QCOMPARE(service->last().json()->at("name").as_string(), "Ämil \"q\"");
    }

    void replies_data()
    {
        // `errorsOrResult` has two uses. In a row that succeeds it is the returned object as
        // bytes; in a row that fails it is the field errors, where empty bytes mean that the
        // exception has none and `{}` means that it has an empty set. `message` matters to failing
        // rows only.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("errorsOrResult");

        const QByteArray json = "application/json";
        QTest::newRow("200 object") << 200 << json << QByteArray(R"({"a":1})") << false << QString() << QByteArray(R"({"a":1})");
        // A success without an object still gives the caller an object: no body at all, under 204
        // or 200, and a list at the top level are each read as `{}`.
        QTest::newRow("204 empty") << 204 << json << QByteArray() << false << QString() << QByteArray("{}");
        QTest::newRow("200 empty") << 200 << json << QByteArray() << false << QString() << QByteArray("{}");
        QTest::newRow("200 list") << 200 << json << QByteArray("[1,2]") << false << QString() << QByteArray("{}");
        // The declared charset decides how the bytes are read: the single byte E9 is é in Latin-1
        // and comes out as the UTF-8 pair C3 A9.
        QTest::newRow("200 latin-1 declared") << 200 << QByteArray("application/json; charset=ISO-8859-1")
                                              << QByteArray("{\"a\":\"caf\xe9\"}") << false << QString()
                                              << QByteArray("{\"a\":\"caf\xc3\xa9\"}");
        // The mark EF BB BF is dropped only at the very start of the body, where a JSON parser
        // would stumble over it. The row further down with the same three bytes between x and y
        // keeps them as part of the text.
        QTest::newRow("200 UTF-8 declared, byte-order mark") << 200 << QByteArray("application/json; charset=UTF-8")
                                                       << QByteArray("\xef\xbb\xbf{\"a\":\"caf\xc3\xa9\"}") << false
                                                       << QString() << QByteArray("{\"a\":\"caf\xc3\xa9\"}");
        QTest::newRow("200 utf8 quoted") << 200 << QByteArray("application/json;charset=\"utf8\"")
                                         << QByteArray("{\"a\":\"\xe2\x82\xac\"}") << false << QString()
                                         << QByteArray("{\"a\":\"\xe2\x82\xac\"}");
        QTest::newRow("200 mark inside a text stays") << 200 << json << QByteArray("{\"a\":\"x\xef\xbb\xbfy\"}") << false
                                                      << QString() << QByteArray("{\"a\":\"x\xef\xbb\xbfy\"}");
        // EF BF BF is U+FFFF, which stands for no character but is well-formed UTF-8, so it must
        // pass through where malformed bytes are refused.
        QTest::newRow("200 noncharacter") << 200 << json << QByteArray("{\"a\":\"\xef\xbf\xbf\"}") << false << QString()
                                          << QByteArray("{\"a\":\"\xef\xbf\xbf\"}");
        // Byte 80 tells this charset from Latin-1: here it is the euro sign, E2 82 AC in UTF-8,
        // while in Latin-1 it would be a control character.
        QTest::newRow("200 windows-1252 declared") << 200 << QByteArray("application/json; charset=windows-1252")
                                                   << QByteArray("{\"a\":\"\x80\"}") << false << QString()
                                                   << QByteArray("{\"a\":\"\xe2\x82\xac\"}");
        // The length is given because the text is full of zero bytes and a plain C string would
        // end at the first one: nine characters of two bytes each make 18.
        QTest::newRow("200 UTF-16 declared") << 200 << QByteArray("application/json; charset=UTF-16LE")
                                             << QByteArray("{\0\"\0a\0\"\0:\0\"\0\xe9\0\"\0}\0", 18) << false
                                             << QString() << QByteArray("{\"a\":\"\xc3\xa9\"}");
        // The fallback depends on the type: text/plain without a charset is read as Latin-1, while
        // the application/json rows without one are read as UTF-8.
        QTest::newRow("200 plain text, no charset, is latin-1") << 200 << QByteArray("text/plain")
                                                                << QByteArray("{\"a\":\"\xe9\"}") << false << QString()
                                                                << QByteArray("{\"a\":\"\xc3\xa9\"}");
        QTest::newRow("500 empty") << 500 << json << QByteArray() << true
                                   << u"Something went wrong (HTTP 500). Please try again."_s << QByteArray();
        // The service's own message wins over the field errors, which are still handed on whole
        // for a form to show beside its fields.
        QTest::newRow("422 message and errors")
            << 422 << json << QByteArray(R"({"message":"Bad input","errors":{"mobile":["Taken"],"pin":["Short"]}})") << true
            << u"Bad input"_s << QByteArray(R"({"mobile":["Taken"],"pin":["Short"]})");
        // Without a message, the first text of the first field stands in: `mobile` comes before
        // `pin`, and `Taken` before `Other`.
        QTest::newRow("422 first field error") << 422 << json << QByteArray(R"({"errors":{"mobile":["Taken","Other"],"pin":["Short"]}})")
                                               << true << u"Taken"_s << QByteArray(R"({"mobile":["Taken","Other"],"pin":["Short"]})");
        // An empty set of errors is still a set: the exception carries `{}`, and the message is
        // the general validation text, not the one that names the HTTP status.
        QTest::newRow("422 errors empty") << 422 << json << QByteArray(R"({"errors":{}})") << true << u"Validation error"_s
                                          << QByteArray("{}");
        // Only the first field is asked for a text. Its list is empty, so the general text is
        // used, although `b` has one to offer.
        QTest::newRow("422 first list empty") << 422 << json << QByteArray(R"({"errors":{"a":[],"b":["x"]}})") << true
                                              << u"Validation error"_s << QByteArray(R"({"a":[],"b":["x"]})");
        QTest::newRow("422 first error a text") << 422 << json << QByteArray(R"({"errors":{"a":"plain"}})") << true << u"plain"_s
                                                << QByteArray(R"({"a":"plain"})");
        QTest::newRow("422 first error a number") << 422 << json << QByteArray(R"({"errors":{"a":5}})") << true << u"5"_s
                                                  << QByteArray(R"({"a":5})");
        // Field errors count only as an object of fields. A list is treated as if it were absent,
        // so the exception has no errors, and without a message the text falls back to the one
        // that names the status.
        QTest::newRow("422 errors a list is ignored") << 422 << json << QByteArray(R"({"message":"M","errors":["x"]})") << true
                                                      << u"M"_s << QByteArray();
        QTest::newRow("422 errors a list, no message") << 422 << json << QByteArray(R"({"errors":["x"]})") << true
                                                       << u"Something went wrong (HTTP 422). Please try again."_s << QByteArray();
        // A message of another plain type is turned into text, 42 into "42", but null counts as no
        // message, as the next row shows.
        QTest::newRow("400 message a number") << 400 << json << QByteArray(R"({"message":42})") << true << u"42"_s << QByteArray();
        QTest::newRow("400 message null") << 400 << json << QByteArray(R"({"message":null})") << true
                                          << u"Something went wrong (HTTP 400). Please try again."_s << QByteArray();
        QTest::newRow("401 body a list") << 401 << json << QByteArray(R"(["nope"])") << true
                                         << u"Something went wrong (HTTP 401). Please try again."_s << QByteArray();
        QTest::newRow("503 html") << 503 << QByteArray("text/html") << QByteArray("<h1>down</h1>") << true
                                  << u"Something went wrong (HTTP 503). Please try again."_s << QByteArray();
    }

    void replies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, fails);
        QFETCH(QString, message);
        QFETCH(QByteArray, errorsOrResult);

        StubReply reply;
        reply.status = status;
        reply.body = body;
        // The header list is replaced, not added to, so the row's content type is the one the
        // client has to go by.
        reply.headers = {{"Content-Type", contentType}};
        service->on("GET", u"/reply"_s, reply);
        try {
            // One body serves both kinds of row: a call that returns must belong to a row that
            // does not fail, and one that throws ApiException to a row that does. Either way the
            // check on `fails` comes first, so a wrong outcome is reported as such and not as a
            // mismatch of texts.
            const Json::Object result = await(ApiClient::instance().get(u"/reply"_s));
            QVERIFY2(!fails, "expected a failure");
            QCOMPARE(toBytes(result), errorsOrResult);
        } catch (const ApiException &error) {
            QVERIFY2(fails, qPrintable(error.message()));
            QCOMPARE(error.message(), message);
            QCOMPARE(errorText(error), message);
            QCOMPARE(error.status(), status);
            if (errorsOrResult.isEmpty())
                QVERIFY(!error.errors().has_value());
            else
                QCOMPARE(toBytes(*error.errors()), errorsOrResult);
        }
    }

    // A 2xx body that cannot be read is a failure, never an empty success.
    void unreadableSuccessFails_data()
    {
        // The blanks row marks a border: a body of no bytes at all is an empty success in the
        // replies table, while one of blanks alone is not readable JSON. The two number rows go
        // beyond the largest double, about 1.8e308, on the top level and nested in a list.
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("html error page") << QByteArray("text/html") << QByteArray("<html><body>Bad gateway</body></html>");
        QTest::newRow("bad UTF-8") << QByteArray("application/json") << QByteArray("{\"a\":\"\xff\"}");
        QTest::newRow("JSON cut short") << QByteArray("application/json") << QByteArray("{\"a\":[1,2");
        QTest::newRow("blanks only") << QByteArray("application/json") << QByteArray("  \n");
        QTest::newRow("number out of range") << QByteArray("application/json") << QByteArray(R"({"a":1e999})");
        QTest::newRow("number out of range, deep") << QByteArray("application/json") << QByteArray(R"({"a":[{"b":-1e400}]})");
        // The next four rows are malformed in different ways. ED A0 80 would encode the surrogate
        // U+D800, C0 80 is a two-byte form of U+0000, F4 90 80 80 would be U+110000, one past the
        // last code point, and E2 82 lacks its third byte because the closing quote follows.
        QTest::newRow("UTF-8 surrogate") << QByteArray("application/json") << QByteArray("{\"a\":\"\xed\xa0\x80\"}");
        QTest::newRow("overlong UTF-8") << QByteArray("application/json; charset=utf-8") << QByteArray("{\"a\":\"\xc0\x80\"}");
        QTest::newRow("past the last code point") << QByteArray("application/json") << QByteArray("{\"a\":\"\xf4\x90\x80\x80\"}");
        QTest::newRow("UTF-8 cut in a text") << QByteArray("application/json") << QByteArray("{\"a\":\"\xe2\x82\"}");
        QTest::newRow("unknown charset") << QByteArray("application/json; charset=x-nonesuch") << QByteArray(R"({"a":1})");
        QTest::newRow("trailing bytes") << QByteArray("application/json") << QByteArray(R"({"a":1} x)");
    }

    void unreadableSuccessFails()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        StubReply reply;
        reply.body = body;
        reply.headers = {{"Content-Type", contentType}};
        service->on("GET", u"/reply"_s, reply);
        // The stub sets no status of its own, so the exchange itself is a success and only the
        // reading of the body can fail. An exception_ptr can be thrown again as often as needed,
        // which lets the type and the text be checked one after the other.
        const std::exception_ptr failure = failureOf(ApiClient::instance().get(u"/reply"_s));
        QVERIFY(failure);
        QVERIFY_THROWS_EXCEPTION(TransportError, std::rethrow_exception(failure));
        // For a failure that carries no word from the service, errorText gives the fallback its
        // caller passed in, not the inner reason.
        QCOMPARE(errorText(failure, u"Could not reach the server."_s), u"Could not reach the server."_s);
    }

    // A broken exchange is a transport failure whatever status came first.
    void brokenReplies_data()
    {
        // Each row breaks a promise made in its headers. The first two announce 200 bytes and send
        // 14, ended by a reset or by a close; the third sends one full chunk of 8 bytes but not
        // the empty chunk that ends a body. `end` travels as an int and is cast back to
        // RawReply::End in the test.
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("end");
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        QTest::newRow("reset mid-body") << QByteArray(head + "Content-Length: 200\r\n\r\n{\"items\":[1,2,")
                                        << int(RawReply::End::reset);
        QTest::newRow("closed mid-body") << QByteArray(head + "Content-Length: 200\r\n\r\n{\"items\":[1,2,")
                                         << int(RawReply::End::close);
        QTest::newRow("chunks cut short") << QByteArray(head + "Transfer-Encoding: chunked\r\n\r\n8\r\n{\"items\"\r\n")
                                          << int(RawReply::End::close);
        // The status 422 has arrived here, yet 14 of 90 body bytes do not make a reply, so the
        // outcome must be a TransportError and not an ApiException.
        QTest::newRow("error status cut short") << QByteArray("HTTP/1.1 422 Unprocessable\r\nContent-Type: application/json\r\n"
                                                              "Content-Length: 90\r\n\r\n{\"message\":\"x\"")
                                                << int(RawReply::End::close);
    }

    void brokenReplies()
    {
        QFETCH(QByteArray, raw);
        QFETCH(int, end);
        service->onRaw("GET", u"/broken"_s, RawReply{raw, RawReply::End(end)});
        const std::exception_ptr failure = failureOf(ApiClient::instance().get(u"/broken"_s));
        QVERIFY(failure);
        QVERIFY_THROWS_EXCEPTION(TransportError, std::rethrow_exception(failure));
    }

    // A reply past the client's limit is refused, by its declared length or
    // by the bytes that arrive, long before the deadline.
    void oversizedReplies_data()
    {
        QTest::addColumn<QByteArray>("raw");
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        // The announced length is 100 GiB and hardly any of it is sent, so the refusal has to come
        // from the header alone.
        QTest::newRow("declared") << QByteArray(head + "Content-Length: 107374182400\r\n\r\n{\"a\":");
        // This row announces no total length: one chunk, its size written in hexadecimal as the
        // encoding demands, is 1 MiB larger than the limit, so the client can notice only by
        // counting what arrives.
        const qint64 size = ApiClient::replyLimit + 1024 * 1024;
        QTest::newRow("sent") << QByteArray(head + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray::number(size, 16) + "\r\n"
                                            + QByteArray(size, ' '));
    }

    void oversizedReplies()
    {
        QFETCH(QByteArray, raw);
        // A deadline no run waits for: only the size limit can end the call.
        ApiClient::instance().setDeadlinesForTesting(std::chrono::hours(24), std::chrono::milliseconds(30'000));
        // The connection stays open after the bytes, so its closing cannot be what ends the call.
        service->onRaw("GET", u"/huge"_s, RawReply{raw, RawReply::End::keepOpen});
        const std::exception_ptr failure = failureOf(ApiClient::instance().get(u"/huge"_s));
        QVERIFY(failure);
        QVERIFY_THROWS_EXCEPTION(TransportError, std::rethrow_exception(failure));
        // The type alone would not do, as a broken connection gives the same one; the text shows
        // that it was the size limit that ended the call.
        try {
            std::rethrow_exception(failure);
        } catch (const TransportError &error) {
            QCOMPARE(error.text(), u"The reply is too large"_s);
        }
    }

    // A reply past the limit with no length given is read no further than
    // the limit, however fast its pieces come: the network layer holds no
    // more than its buffer beyond what the client has copied out, the client
    // closes the connection, and the service writes no more.
    void chunkedOversizedReplyStopsAtTheLimit_data()
    {
        // The piece is what the service writes at a time. Small pieces test a steady stream, 16
        // MiB ones a burst that could overrun the buffer in a single step.
        QTest::addColumn<qint64>("piece");
        QTest::newRow("pieces of 64 KiB") << qint64(64 * 1024);
        QTest::newRow("pieces of 16 MiB") << qint64(16 * 1024 * 1024);
    }

    void chunkedOversizedReplyStopsAtTheLimit()
    {
        QFETCH(qint64, piece);
        ApiClient::instance().setDeadlinesForTesting(std::chrono::hours(24), std::chrono::milliseconds(30'000));
        // A body that, read on, would outgrow any machine.
        service->onChunked("GET", u"/endless"_s, ChunkedReply{qint64(1) << 40, piece});
        // Every round sends a new request on the same client, so leftovers of a refused reply
        // would show up in the rounds that follow.
        for (int round = 0; round < 4; ++round) {
            // The task starts running when it is made, not when it is awaited, so the network
            // reply already exists on the next line and can be watched before any byte of it has
            // come.
            QCoro::Task<Json::Object> pending = ApiClient::instance().get(u"/endless"_s);
            QNetworkReply *reply = nullptr;
            // Replies of earlier rounds may still be children of the client, so a finished one is
            // passed over and only the one in flight is taken.
            for (QNetworkReply *sent : ApiClient::instance().findChildren<QNetworkReply *>()) {
                if (sent->url().path().endsWith(u"/endless"_s) && !sent->isFinished())
                    reply = sent;
            }
            QVERIFY(reply);
            qint64 held = 0;
            // Keeps the highest number of unread bytes seen at any readyRead, which is what the
            // network layer holds beyond what the client has copied out.
            connect(reply, &QNetworkReply::readyRead, this, [reply, &held] { held = std::max(held, reply->bytesAvailable()); });
            const std::exception_ptr failure = failureOf(std::move(pending));
            try {
                std::rethrow_exception(failure);
            } catch (const TransportError &error) {
                QCOMPARE(error.text(), u"The reply is too large"_s);
            } catch (...) {
                QFAIL("not a transport error");
            }
            // The service's record of this round is the latest one. It learns of the closed
            // connection only through the event loop, after the client's call has already failed,
            // so the flag is waited for before the bytes are counted.
            const std::shared_ptr<ChunkedSent> sent = service->chunkedReplies().constLast();
            QTRY_VERIFY(sent->closedEarly);
            qInfo("round %d: at most %lld bytes held, %lld bytes sent", round, held, sent->bytes);
            // What one turn of the network layer hands over may pass its
            // buffer by a little.
            QVERIFY2(held <= ApiClient::readBuffer + 1024 * 1024, qPrintable(u"%1 bytes held in round %2"_s.arg(held).arg(round)));
            // Beyond the limit: the buffer, a piece and what the connection
            // itself holds on both sides.
            const qint64 bound = ApiClient::replyLimit + ApiClient::readBuffer + piece + 40 * 1024 * 1024;
            QVERIFY2(sent->bytes <= bound, qPrintable(u"%1 bytes sent in round %2"_s.arg(sent->bytes).arg(round)));
        }
    }

    // Every timed-out exchange is ended, so its connection is free again:
    // six of them used to hold every connection to the host.
    void timedOutRequestsAreAborted()
    {
        service->on("GET", u"/hang"_s, neverAnswered(u"/hang"_s));
        service->onJson("GET", u"/quick"_s, 200, R"({"ok":true})");
        // Six is the number of connections Qt opens to one host over HTTP/1.1, so six replies left
        // hanging would use them all up.
        for (int i = 0; i < 6; ++i)
            QVERIFY_THROWS_EXCEPTION(TimeoutError, std::rethrow_exception(failureOf(ApiClient::instance().get(u"/hang"_s))));
        // This seventh request gets a connection only if the hung ones gave theirs up; otherwise
        // it would sit in the queue until its own deadline.
        QVERIFY(await(ApiClient::instance().get(u"/quick"_s)).at("ok").as_bool());
        QCOMPARE(service->last().path, u"/quick"_s);
    }

    // A large reply is read off the window's thread: the event loop keeps
    // turning while it is decoded (bench_large_reply measures its pauses).
    void largeReplyKeepsTheEventLoopTurning()
    {
        // An item is 90 bytes long, so 40 MiB hold about 466,000 of them, well above the 100,000
        // asked for at the end. The last comma is chopped off, since JSON allows none before the
        // closing bracket.
        QByteArray body = "{\"items\":[";
        const QByteArray item = R"({"id":123456,"title":"Course title with some words in it","price":499.5,"tags":["a","b"]},)";
        while (body.size() < 40 * 1024 * 1024)
            body += item;
        body.chop(1);
        body += "]}";
        service->onJson("GET", u"/big"_s, 200, body);

        QCoro::Task<Json::Object> pending = ApiClient::instance().get(u"/big"_s);
        // Waiting here runs the event loop while the task is still pending; the reply is awaited
        // only once the service has the request.
        QTRY_VERIFY_WITH_TIMEOUT(service->requests().size() == 1, 20000);
        const Json::Object reply = await(std::move(pending));
        QVERIFY(reply.at("items").as_array().size() > 100'000);
    }

    // Up to the limit a reply is read where it arrived; past it, on a worker.
    void readOnTheWindowThreadUpToTheLimit_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("onWindowThread");
        QTest::newRow("a small reply") << qsizetype(100) << true;
        QTest::newRow("at the limit") << ApiClient::inlineDecodeLimit << true;
        QTest::newRow("one byte past it") << ApiClient::inlineDecodeLimit + 1 << false;
    }

    void readOnTheWindowThreadUpToTheLimit()
    {
        QFETCH(qsizetype, size);
        QFETCH(bool, onWindowThread);
        const QByteArray opening = "{\"pad\":\"";
        // The padding is worked out so that the whole body has exactly the wanted size: for 100
        // bytes the opening takes 8 and the closing quote and brace 2, which leaves 90 letters.
        // One byte more or less would put the row on the wrong side of the limit.
        const QByteArray body = opening + QByteArray(size - opening.size() - 2, 'x') + "\"}";
        QCOMPARE(body.size(), size);
        service->onJson("GET", u"/sized"_s, 200, body);

        qsizetype padRead = -1;
        // Starts as the opposite of what is expected, so a reader that was never called fails the
        // test too.
        bool readThere = !onWindowThread;
        // The reader runs on the thread that decoded the reply, which may be a worker. The locals
        // it writes are looked at only after await has returned, when the reader is done.
        await(ApiClient::instance().get(u"/sized"_s, [&](Json::Object reply) {
            padRead = qsizetype(reply.at("pad").as_string().size());
            readThere = QThread::currentThread() == QCoreApplication::instance()->thread();
        }));
        QCOMPARE(padRead, size - opening.size() - 2);
        QCOMPARE(readThere, onWindowThread);
    }

    // A body of many megabytes arrives whole and in order, read a slice at a
    // time, and what the reader builds from it is built off the window's
    // thread; a failure there is thrown to the caller as it would be on it.
    void largeReplyArrivesWhole_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("declared length") << false;
        QTest::newRow("many small chunks") << true;
    }

    void largeReplyArrivesWhole()
    {
        QFETCH(bool, chunked);
        // Each item carries its own index twice, as a number and within its title, so a slice that
        // was lost, repeated or out of place shows up.
        const int count = 200'000;
        QByteArray body = "{\"items\":[";
        for (int i = 0; i < count; ++i)
            body += "{\"id\":" + QByteArray::number(i) + ",\"title\":\"Item number " + QByteArray::number(i) + "\"},";
        body.chop(1);
        body += "]}";
        // Makes sure that the body takes more than four slices to read; a smaller one would not
        // test how slices are joined.
        QVERIFY(body.size() > 4 * ApiClient::readSlice);
        if (chunked) {
            QByteArray raw = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
            // Pieces of 1000 bytes, each headed by its size in hexadecimal, here `3e8`; the last
            // piece may be shorter. Since 1000 fits no item's length, the cuts fall in the middle
            // of items.
            for (qsizetype at = 0; at < body.size(); at += 1000) {
                const QByteArray piece = body.mid(at, 1000);
                raw += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
            }
            // The empty chunk ends the body, so the client knows that the reply is complete
            // although the connection stays open.
            raw += "0\r\n\r\n";
            service->onRaw("GET", u"/big"_s, RawReply{raw, RawReply::End::keepOpen});
        } else {
            service->onJson("GET", u"/big"_s, 200, body);
        }

        QList<int> ids;
        QList<QString> titles;
        // Starts as true, the value that fails the check below, so a reader that never ran is
        // caught.
        bool onWindowThread = true;
        await(ApiClient::instance().get(u"/big"_s, [&](Json::Object reply) {
            onWindowThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            for (const Json::Value &item : reply.at("items").as_array()) {
                ids.push_back(Json::integer(item.as_object(), "id"));
                titles.push_back(Json::text(item.as_object(), "title"));
            }
        }));
        QCOMPARE(ids.size(), count);
        // Stops at the first item out of step and names both its place and what came there, which
        // tells more than a comparison of the whole lists.
        for (int i = 0; i < count; ++i) {
            if (ids.at(i) != i || titles.at(i) != u"Item number "_s + QString::number(i))
                QFAIL(qPrintable(u"item %1 came as %2 \"%3\""_s.arg(i).arg(ids.at(i)).arg(titles.at(i))));
        }
        QVERIFY(!onWindowThread);

        // `items` is a list, so asking for it as an integer throws in the reader, off the window's
        // thread. The RecordError must reach the awaiting caller with its type kept.
        const std::exception_ptr failure = failureOf(ApiClient::instance().get(u"/big"_s, [](Json::Object reply) {
            Json::integer(reply, "items");
        }));
        QVERIFY_THROWS_EXCEPTION(RecordError, std::rethrow_exception(failure));
    }

    // A large error reply keeps the service's message and field errors.
    void largeErrorReply()
    {
        // The padding of two slices makes the body longer than one read, while the parts that
        // matter stand at its front. The message and the field errors must come through as they do
        // from a short reply.
        QByteArray body = "{\"message\":\"Too many attachments.\",\"errors\":{\"files\":[\"Too many.\"]},\"padding\":\"";
        body += QByteArray(2 * ApiClient::readSlice, 'x') + "\"}";
        service->onJson("GET", u"/big"_s, 422, body);
        const std::exception_ptr failure = failureOf(ApiClient::instance().get(u"/big"_s));
        try {
            std::rethrow_exception(failure);
        } catch (const ApiException &error) {
            QCOMPARE(error.message(), u"Too many attachments."_s);
            QCOMPARE(error.status(), 422);
            QVERIFY(error.errors() && error.errors()->contains("files"));
        } catch (...) {
            QFAIL("not an ApiException");
        }
    }

    void transportFailure()
    {
        // Points the client at port 1 of the local machine, where nothing is expected to listen,
        // so the call fails on connecting and no reply is involved. Only the presence of a text is
        // checked, as its wording comes from below the client.
        ApiClient::instance().setBaseUrlForTesting(u"http://127.0.0.1:1/api"_s);
        const std::exception_ptr failure = failureOf(ApiClient::instance().get(u"/x"_s));
        QVERIFY(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const TransportError &error) {
            QVERIFY(!error.text().isEmpty());
        } catch (...) {
            QFAIL("expected a transport error");
        }
    }

    void invalidAddressSendsNothing()
    {
        // A path that makes no valid address is refused before anything is sent. The caller sees
        // the same type of failure as for a broken connection, and the service has recorded no
        // request.
        const std::exception_ptr failure = failureOf(ApiClient::instance().get(u"/bad path^{}"_s));
        QVERIFY(failure);
        QVERIFY_THROWS_EXCEPTION(TransportError, std::rethrow_exception(failure));
        QVERIFY(service->requests().isEmpty());
    }

    void jsonDeadline()
    {
        service->on("GET", u"/slow"_s, neverAnswered(u"/slow"_s));
        const std::exception_ptr failure = failureOf(ApiClient::instance().get(u"/slow"_s));
        QVERIFY(failure);
        QVERIFY_THROWS_EXCEPTION(TimeoutError, std::rethrow_exception(failure));

        // The deadline counts the whole exchange, not only silence: it ends
        // one whose headers came and whose body has not.
        StubReply trickle = StubReply::json(200, QByteArray(R"({"late":true})"));
        // The headers go out at once and the body is kept back, which leaves the exchange half
        // done.
        trickle.bodyHeld = true;
        service->on("GET", u"/trickle"_s, trickle);
        // The task is kept, not awaited, so the request runs while the test waits for the headers.
        // Letting the deadline pass earlier would only repeat the case above, in which nothing had
        // arrived.
        QCoro::Task<Json::Object> trickling = ApiClient::instance().get(u"/trickle"_s);
        QTRY_VERIFY_WITH_TIMEOUT(headersArrived(u"/trickle"_s), 20'000);
        ApiClient::instance().expireDeadlinesForTesting(u"/trickle"_s);
        QVERIFY_THROWS_EXCEPTION(TimeoutError, std::rethrow_exception(failureOf(std::move(trickling))));

        StubReply quick = StubReply::json(200, QByteArray(R"({"ok":1})"));
        // A reply that is merely late, by 50 ms, and within the deadline must still succeed.
        quick.delayMs = 50;
        service->on("GET", u"/quick"_s, quick);
        QCOMPARE(await(ApiClient::instance().get(u"/quick"_s)).at("ok").as_int64(), 1);
    }

    void multipartLayout()
    {
        await(ApiClient::instance().setToken(u"tok"_s));
        service->onJson("POST", u"/upload"_s, 200, R"({"saved":true})");
        // The fields are sent ahead of the files, each group in the order given, so two and two
        // make parts 0 to 3. The photo's bytes include a line break and one byte that is not valid
        // UTF-8, which must arrive unchanged.
        const Json::Object reply = await(ApiClient::instance().postMultipart(
            u"/upload"_s, {{u"title"_s, u"Física"_s}, {u"price"_s, u"499"_s}},
            {PickedFile{u"photo"_s, u"me.png"_s, QByteArray("\x89PNG\r\n", 6)}, PickedFile{u"cv"_s, u"cv.pdf"_s, QByteArray("%PDF")}}));
        QVERIFY(reply.at("saved").as_bool());

        const RecordedRequest request = service->last();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        const QList<RecordedPart> parts = request.parts();
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0].name, QByteArray("title"));
        QCOMPARE(parts[0].body, QString(u"Física"_s).toUtf8());
        // A plain field has no file name; that is what tells it from a file on the receiving side.
        QVERIFY(!parts[0].filename.has_value());
        QCOMPARE(parts[1].name, QByteArray("price"));
        QCOMPARE(parts[2].name, QByteArray("photo"));
        QCOMPARE(parts[2].filename.value(), QByteArray("me.png"));
        // Files go out under the general binary type, whatever the ending of their name suggests.
        QCOMPARE(parts[2].contentType, QByteArray("application/octet-stream"));
        QCOMPARE(parts[2].body, QByteArray("\x89PNG\r\n", 6));
        QCOMPARE(parts[3].name, QByteArray("cv"));
        QCOMPARE(parts[3].body, QByteArray("%PDF"));
    }

    void multipartFileNameCannotBreakTheRequest()
    {
        service->onJson("POST", u"/upload"_s, 200, "{}");
        // The name holds the characters that have a meaning in a part's header: a quote would end
        // the value early, and a line break would begin a header line of its own. Each is sent as
        // its code in hexadecimal, the quote as %22, the line break as %0D%0A, the backslash as
        // %5C and the zero character as %00, while blanks, colons and semicolons stay as they are.
        await(ApiClient::instance().postMultipart(u"/upload"_s, {},
                                                  {PickedFile{u"photo"_s,
                                                              u"a\"; name=\"evil\r\nX-Injected: 1\\"_s + QChar(0) + u".png"_s,
                                                              QByteArray("x")}}));
        const QList<RecordedPart> parts = service->last().parts();
        // One part with its own name shows that nothing in the file name was taken for structure.
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts[0].name, QByteArray("photo"));
        QCOMPARE(parts[0].filename.value(), QByteArray("a%22; name=%22evil%0D%0AX-Injected: 1%5C%00.png"));
        QCOMPARE(parts[0].body, QByteArray("x"));
    }

    void multipartDeadlineCoversHeadersOnly()
    {
        // Here it is the headers' deadline that passes, before any header has come, so the upload
        // must end with a timeout. It has neither fields nor files, which is enough for a request.
        service->on("POST", u"/late-headers"_s,
                    neverAnswered(u"/late-headers"_s, &ApiClient::expireHeaderDeadlinesForTesting));
        QVERIFY_THROWS_EXCEPTION(TimeoutError,
                                 std::rethrow_exception(failureOf(ApiClient::instance().postMultipart(u"/late-headers"_s, {}, {}))));

        // Once the headers are in, their deadline passing ends nothing.
        StubReply slowBody = StubReply::json(200, QByteArray(R"({"done":true})"));
        slowBody.bodyHeld = true;
        service->on("POST", u"/slow-body"_s, slowBody);
        QCoro::Task<Json::Object> uploading = ApiClient::instance().postMultipart(u"/slow-body"_s, {}, {});
        // The order matters: the headers must have been read before their deadline is made to
        // pass, or the upload would end as in the case above.
        QTRY_VERIFY_WITH_TIMEOUT(headersArrived(u"/slow-body"_s), 20'000);
        ApiClient::instance().expireHeaderDeadlinesForTesting(u"/slow-body"_s);
        // The service still has one reply to let go, so the upload was waiting for its body and
        // had not been ended.
        QCOMPARE(service->release("POST", u"/slow-body"_s), 1);
        QVERIFY(await(std::move(uploading)).at("done").as_bool());
    }

    // Headers in time do not let a dripping body hold the upload for ever.
    void multipartHasATotalDeadline()
    {
        // The headers' deadline and the body lie beyond any run: only the
        // whole exchange's deadline can end the upload.
        ApiClient::instance().setDeadlinesForTesting(std::chrono::milliseconds(300), std::chrono::hours(24),
                                                     std::chrono::milliseconds(1'000));
        StubReply drip = StubReply::json(200, QByteArray(R"({"done":true})"));
        drip.delayMs = 50;
        // The body would come after 24 * 3600 * 1000 = 86,400,000 ms, while the headers come after
        // 50 ms, so the exchange stays open between the two until a deadline ends it.
        drip.bodyDelayMs = 24 * 3600 * 1000;
        service->on("POST", u"/drip"_s, drip);
        const std::exception_ptr failure = failureOf(ApiClient::instance().postMultipart(u"/drip"_s, {}, {}));
        QVERIFY(failure);
        QVERIFY_THROWS_EXCEPTION(TimeoutError, std::rethrow_exception(failure));
        try {
            std::rethrow_exception(failure);
        } catch (const TimeoutError &error) {
            QCOMPARE(error.text(), u"The upload timed out"_s);
        }
    }

    // A write the service took whole, its connection then closed before any
    // reply, goes out once, where Qt's HTTP layer would send it again by
    // itself within milliseconds. It fails as a write whose outcome is
    // unknown.
    void writeBrokenAfterSendingGoesOutOnce_data()
    {
        // The plain writes and the upload take different ways through the client, so each needs a
        // row of its own.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("multipart");
        QTest::newRow("POST with a body") << QByteArray("POST") << false;
        QTest::newRow("PUT") << QByteArray("PUT") << false;
        QTest::newRow("DELETE") << QByteArray("DELETE") << false;
        QTest::newRow("multipart POST") << QByteArray("POST") << true;
    }

    void writeBrokenAfterSendingGoesOutOnce()
    {
        QFETCH(QByteArray, method);
        QFETCH(bool, multipart);
        // The service takes the request and closes the connection without a single byte of reply,
        // the case in which the client cannot tell whether the write was carried out.
        service->onRaw(method, u"/write"_s, RawReply::unanswered());
        ApiClient &client = ApiClient::instance();
        const Json::Object body{{"subject", "Friction"}};
        std::exception_ptr failure;
        if (multipart)
            failure = failureOf(client.postMultipart(u"/write"_s, {{u"name"_s, u"Riya"_s}},
                                                     {PickedFile{u"photo"_s, u"me.png"_s, QByteArray(4096, 'p')}}));
        else if (method == "POST")
            failure = failureOf(client.post(u"/write"_s, body));
        else if (method == "PUT")
            failure = failureOf(client.put(u"/write"_s, body));
        else
            failure = failureOf(client.del(u"/write"_s));
        QVERIFY(failure);
        // The count comes only after things have settled. A repeat would follow within
        // milliseconds, and counting right after the failure could miss it.
        QVERIFY(settle());
        QCOMPARE(service->count(method, u"/write"_s), 1);
        QVERIFY_THROWS_EXCEPTION(OutcomeUnknownError, std::rethrow_exception(failure));

        // The body went out whole, and the next write goes out as usual.
        if (multipart)
            QCOMPARE(service->last().parts().size(), 2);
        else if (method != "DELETE")
            QCOMPARE(service->last().json()->at("subject").as_string(), "Friction");
        // The path now gets a normal answer in place of the closed connection. The second write is
        // sent in the row with the plain POST, and it shows that the client still works after such
        // a failure.
        service->onJson(method, u"/write"_s, 200, R"({"ok":true})");
        if (method == "POST" && !multipart)
            QVERIFY(await(client.post(u"/write"_s, body)).at("ok").as_bool());
        QVERIFY(settle());
    }

    // A read is only asked again: Qt may still repeat it by itself, and its
    // failure stays a plain one.
    void readBrokenStaysAPlainFailure()
    {
        // Same broken connection as for the writes, but the number of requests is left unchecked
        // here, since a repeated read changes nothing at the service.
        service->onRaw("GET", u"/read"_s, RawReply::unanswered());
        const std::exception_ptr failure = failureOf(ApiClient::instance().get(u"/read"_s));
        QVERIFY(failure);
        QVERIFY_THROWS_EXCEPTION(TransportError, std::rethrow_exception(failure));
        // The check above would also pass for any type derived from TransportError, so the type
        // that stands for an unknown outcome is ruled out by a handler of its own. The last
        // handler takes the expected failure and ends the test quietly.
        try {
            std::rethrow_exception(failure);
        } catch (const OutcomeUnknownError &) {
            QFAIL("a read's failure is a plain one");
        } catch (...) {
        }
    }

    // A write the service redirects is not sent on with its body: the
    // redirect is its answer, a plain failure.
    void redirectedWriteIsNotSentOn()
    {
        // A 307 asks for the same method and body at the new place, so a client that followed it
        // would post the body again there.
        StubReply moved = StubReply::json(307, QByteArray());
        moved.headers.push_back({"Location", "/api/moved-here"});
        service->on("POST", u"/write"_s, moved);
        // The target would answer with success, so following the redirect would make the call
        // succeed and be noticed.
        service->onJson("POST", u"/moved-here"_s, 200, R"({"ok":true})");
        const std::exception_ptr failure = failureOf(ApiClient::instance().post(u"/write"_s, Json::Object{{"a", 1}}));
        QVERIFY(failure);
        // The redirect arrived as a proper reply with a status, so the failure is an ApiException,
        // not a broken exchange.
        QVERIFY_THROWS_EXCEPTION(ApiException, std::rethrow_exception(failure));
        QCOMPARE(service->count("POST", u"/write"_s), 1);
        QCOMPARE(service->count("POST", u"/moved-here"_s), 0);
    }

    void errorTextNeverCarriesTheToken()
    {
        // The token goes out with the request, and the empty 500 reply makes the client put its
        // own message together, so whatever it takes from the request would show in the text.
        await(ApiClient::instance().setToken(u"secret-token-value"_s));
        service->onJson("GET", u"/fail"_s, 500, "");
        try {
            await(ApiClient::instance().get(u"/fail"_s));
            QFAIL("expected a failure");
        } catch (const ApiException &error) {
            QVERIFY(!error.message().contains(u"secret-token-value"_s));
        }
    }
};

// The tests run with an event loop but no windows; the window's thread they speak of is the one
// that owns the application object.
QTEST_GUILESS_MAIN(TestApiClient)
#include "test_api_client.moc"
