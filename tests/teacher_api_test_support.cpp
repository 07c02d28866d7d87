/*
 * Drives tables of teacher requests and reduces each outcome to one comparable line. A `_data`
 * slot calls addRequestColumns, its test then calls checkRequestRow for the current row, and the
 * column names and types must agree between the two. failureKind turns exceptions into text, which
 * readOrFail builds on.
 */
#include "teacher_api_test_support.h"

namespace TeacherTests {

QString num(double value)
{
    return QString::number(value);
}

QString opt(const std::optional<QString> &text)
{
    return text.value_or(QStringLiteral("-"));
}

QString failureKind(const Action &operation)
{
    // The std::exception handler stays last, since placed first it would take every type derived
    // from it.
    try {
        operation();
    } catch (const ApiException &error) {
        return QStringLiteral("api: ") + error.message();
    } catch (const RecordError &) {
        return QStringLiteral("record");
    } catch (const std::exception &error) {
        return QStringLiteral("other: ") + QString::fromUtf8(error.what());
    }
    return QStringLiteral("none");
}

void addRequestColumns()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("readBack");
}

void checkRequestRow(FakeService &service, const QByteArray &authorization)
{
    QFETCH(Operation, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, query);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, reply);
    QFETCH(QString, readBack);

    service.onJson(method, path, 200, reply);
    QCOMPARE(operation(), readBack);
    // The service must have seen no request before this row, or the count is off.
    QCOMPARE(service.requests().size(), 1);
    const RecordedRequest request = service.last();
    QCOMPARE(request.method, method);
    QCOMPARE(request.path, path);
    QCOMPARE(request.query, query);
    QCOMPARE(request.body, body);
    QCOMPARE(request.header("Authorization"), authorization);
}

} // namespace TeacherTests
