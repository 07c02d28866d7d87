// The REST client over real HTTP against the fake service: headers, bodies,
// reply handling, multipart layout and deadlines.

#include "test_support.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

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
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(!request.hasHeader("Authorization"));
    }

    void headersWithToken()
    {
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
        await(ApiClient::instance().get(u"/courses?search=a%20b&medium=2"_s));
        QCOMPARE(service->last().path, u"/courses"_s);
        QCOMPARE(service->last().query, u"search=a%20b&medium=2"_s);
    }

    void bodies()
    {
        service->onJson("POST", u"/echo"_s, 200, "{}");
        service->onJson("PUT", u"/echo"_s, 200, "{}");
        await(ApiClient::instance().post(u"/echo"_s));
        QCOMPARE(service->last().body, QByteArray("{}"));

        await(ApiClient::instance().post(u"/echo"_s, Json::Object{{"b", 1}, {"a", "x"}}));
        QCOMPARE(service->last().body, QByteArray(R"({"b":1,"a":"x"})"));

        await(ApiClient::instance().put(u"/echo"_s, Json::Object{{"name", Json::value(u"Ämil \"q\""_s)}}));
        QCOMPARE(service->last().method, QByteArray("PUT"));
        QCOMPARE(service->last().json()->at("name").as_string(), "Ämil \"q\"");
    }

    void replies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("errorsOrResult");

        const QByteArray json = "application/json";
        QTest::newRow("200 object") << 200 << json << QByteArray(R"({"a":1})") << false << QString() << QByteArray(R"({"a":1})");
        QTest::newRow("204 empty") << 204 << json << QByteArray() << false << QString() << QByteArray("{}");
        QTest::newRow("200 empty") << 200 << json << QByteArray() << false << QString() << QByteArray("{}");
        QTest::newRow("200 list") << 200 << json << QByteArray("[1,2]") << false << QString() << QByteArray("{}");
        QTest::newRow("200 not JSON") << 200 << QByteArray("text/html") << QByteArray("<html>") << false << QString() << QByteArray("{}");
        QTest::newRow("200 bad UTF-8") << 200 << json << QByteArray("{\"a\":\"\xff\"}") << false << QString() << QByteArray("{}");
        QTest::newRow("200 latin-1 declared") << 200 << QByteArray("application/json; charset=ISO-8859-1")
                                              << QByteArray("{\"a\":\"caf\xe9\"}") << false << QString()
                                              << QByteArray("{\"a\":\"caf\xc3\xa9\"}");
        QTest::newRow("500 empty") << 500 << json << QByteArray() << true
                                   << u"Something went wrong (HTTP 500). Please try again."_s << QByteArray();
        QTest::newRow("422 message and errors")
            << 422 << json << QByteArray(R"({"message":"Bad input","errors":{"mobile":["Taken"],"pin":["Short"]}})") << true
            << u"Bad input"_s << QByteArray(R"({"mobile":["Taken"],"pin":["Short"]})");
        QTest::newRow("422 first field error") << 422 << json << QByteArray(R"({"errors":{"mobile":["Taken","Other"],"pin":["Short"]}})")
                                               << true << u"Taken"_s << QByteArray(R"({"mobile":["Taken","Other"],"pin":["Short"]})");
        QTest::newRow("422 errors empty") << 422 << json << QByteArray(R"({"errors":{}})") << true << u"Validation error"_s
                                          << QByteArray("{}");
        QTest::newRow("422 first list empty") << 422 << json << QByteArray(R"({"errors":{"a":[],"b":["x"]}})") << true
                                              << u"Validation error"_s << QByteArray(R"({"a":[],"b":["x"]})");
        QTest::newRow("422 first error a text") << 422 << json << QByteArray(R"({"errors":{"a":"plain"}})") << true << u"plain"_s
                                                << QByteArray(R"({"a":"plain"})");
        QTest::newRow("422 first error a number") << 422 << json << QByteArray(R"({"errors":{"a":5}})") << true << u"5"_s
                                                  << QByteArray(R"({"a":5})");
        QTest::newRow("422 errors a list is ignored") << 422 << json << QByteArray(R"({"message":"M","errors":["x"]})") << true
                                                      << u"M"_s << QByteArray();
        QTest::newRow("422 errors a list, no message") << 422 << json << QByteArray(R"({"errors":["x"]})") << true
                                                       << u"Something went wrong (HTTP 422). Please try again."_s << QByteArray();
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
        reply.headers = {{"Content-Type", contentType}};
        service->on("GET", u"/reply"_s, reply);
        try {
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

    void transportFailure()
    {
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
        const std::exception_ptr failure = failureOf(ApiClient::instance().get(u"/bad path^{}"_s));
        QVERIFY(failure);
        QVERIFY_THROWS_EXCEPTION(TransportError, std::rethrow_exception(failure));
        QVERIFY(service->requests().isEmpty());
    }

    void jsonDeadline()
    {
        ApiClient::instance().setDeadlinesForTesting(std::chrono::milliseconds(300), std::chrono::milliseconds(300));
        StubReply slow = StubReply::json(200, QByteArray(R"({"late":true})"));
        slow.delayMs = 800;
        service->on("GET", u"/slow"_s, slow);
        const std::exception_ptr failure = failureOf(ApiClient::instance().get(u"/slow"_s));
        QVERIFY(failure);
        QVERIFY_THROWS_EXCEPTION(TimeoutError, std::rethrow_exception(failure));

        // The deadline counts the whole exchange, not only silence.
        StubReply trickle = StubReply::json(200, QByteArray(R"({"late":true})"));
        trickle.delayMs = 150;
        trickle.bodyDelayMs = 400;
        service->on("GET", u"/trickle"_s, trickle);
        QVERIFY_THROWS_EXCEPTION(TimeoutError, std::rethrow_exception(failureOf(ApiClient::instance().get(u"/trickle"_s))));

        StubReply quick = StubReply::json(200, QByteArray(R"({"ok":1})"));
        quick.delayMs = 50;
        service->on("GET", u"/quick"_s, quick);
        QCOMPARE(await(ApiClient::instance().get(u"/quick"_s)).at("ok").as_int64(), 1);
    }

    void multipartLayout()
    {
        await(ApiClient::instance().setToken(u"tok"_s));
        service->onJson("POST", u"/upload"_s, 200, R"({"saved":true})");
        const Json::Object reply = await(ApiClient::instance().postMultipart(
            u"/upload"_s, {{u"title"_s, u"Física"_s}, {u"price"_s, u"499"_s}},
            {ApiFile{u"photo"_s, QByteArray("\x89PNG\r\n", 6), u"me.png"_s}, ApiFile{u"cv"_s, QByteArray("%PDF"), u"cv.pdf"_s}}));
        QVERIFY(reply.at("saved").as_bool());

        const RecordedRequest request = service->last();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        const QList<RecordedPart> parts = request.parts();
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0].name, QByteArray("title"));
        QCOMPARE(parts[0].body, QString(u"Física"_s).toUtf8());
        QVERIFY(!parts[0].filename.has_value());
        QCOMPARE(parts[1].name, QByteArray("price"));
        QCOMPARE(parts[2].name, QByteArray("photo"));
        QCOMPARE(parts[2].filename.value(), QByteArray("me.png"));
        QCOMPARE(parts[2].contentType, QByteArray("application/octet-stream"));
        QCOMPARE(parts[2].body, QByteArray("\x89PNG\r\n", 6));
        QCOMPARE(parts[3].name, QByteArray("cv"));
        QCOMPARE(parts[3].body, QByteArray("%PDF"));
    }

    void multipartFileNameCannotBreakTheRequest()
    {
        service->onJson("POST", u"/upload"_s, 200, "{}");
        await(ApiClient::instance().postMultipart(u"/upload"_s, {},
                                                  {ApiFile{u"photo"_s, QByteArray("x"), u"a\"; name=\"evil\r\nX-Injected: 1.png"_s}}));
        const QList<RecordedPart> parts = service->last().parts();
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts[0].name, QByteArray("photo"));
        QCOMPARE(parts[0].filename.value(), QByteArray("a%22; name=%22evil%0D%0AX-Injected: 1.png"));
        QCOMPARE(parts[0].body, QByteArray("x"));
    }

    void multipartDeadlineCoversHeadersOnly()
    {
        ApiClient::instance().setDeadlinesForTesting(std::chrono::milliseconds(300), std::chrono::milliseconds(300));
        StubReply lateHeaders = StubReply::json(200, QByteArray("{}"));
        lateHeaders.delayMs = 800;
        service->on("POST", u"/late-headers"_s, lateHeaders);
        QVERIFY_THROWS_EXCEPTION(TimeoutError,
                                 std::rethrow_exception(failureOf(ApiClient::instance().postMultipart(u"/late-headers"_s, {}, {}))));

        StubReply slowBody = StubReply::json(200, QByteArray(R"({"done":true})"));
        slowBody.delayMs = 50;
        slowBody.bodyDelayMs = 700;
        service->on("POST", u"/slow-body"_s, slowBody);
        QVERIFY(await(ApiClient::instance().postMultipart(u"/slow-body"_s, {}, {})).at("done").as_bool());
    }

    void errorTextNeverCarriesTheToken()
    {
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

QTEST_GUILESS_MAIN(TestApiClient)
#include "test_api_client.moc"
