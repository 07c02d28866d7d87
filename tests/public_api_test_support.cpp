/*
 * Runs one row of a table of API calls against a fake service and checks the request sent, or that
 * none was. The columns must be added before the rows, and the checks fetch them by name.
 */
#include "public_api_test_support.h"

#include "utils/api_exception.h"
#include "test_support.h"

#include <QTest>

using namespace TestSupport;

namespace PublicApiTests {

void addRequestColumns()
{
    QTest::addColumn<Sent>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("body");
}

void checkRequestRow(FakeService &service, const QByteArray &reply)
{
    QFETCH(Sent, call);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, query);
    QFETCH(QByteArray, body);

    // Any route is answered, so a wrong path shows in the comparisons below and not as a failed
    // call.
    service.onAny(StubReply::json(200, reply));
    await(call());
    // Counts all recorded requests, so the service must come in with none.
    QCOMPARE(service.requests().size(), 1);
    const RecordedRequest request = service.last();
    QCOMPARE(request.method, method);
    QCOMPARE(request.path, path);
    QCOMPARE(request.query, query);
    // A body given in a row of another method is not compared.
    if (method == "POST")
        QCOMPARE(request.body, body);
}

void checkRefusedBeforeSending(FakeService &service)
{
    QFETCH(Sent, call);
    service.onAny(StubReply::json(200, QByteArray("{}")));
    const std::exception_ptr failure = failureOf(call());
    QVERIFY(failure);
    QVERIFY_THROWS_EXCEPTION(RecordError, std::rethrow_exception(failure));
    QVERIFY(service.requests().isEmpty());
}

} // namespace PublicApiTests
