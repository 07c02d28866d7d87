#pragma once

// Pieces shared by the teacher facade tests.

#include "fake_service.h"
#include "services/api_exception.h"

#include <QTest>

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

namespace TeacherTests {

// Runs one operation and sums up the record it read back in one line.
using Operation = std::function<QString()>;
// Runs one operation for its failure only.
using Action = std::function<void()>;

inline QString num(double value)
{
    return QString::number(value);
}

inline QString opt(const std::optional<QString> &text)
{
    return text.value_or(QStringLiteral("-"));
}

// What an operation ended with: "api: <message>", "record", "other: <text>" or "none".
inline QString failureKind(const Action &operation)
{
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

// Reads a reply with `read` and returns its line, or "fail" when the reply does not fit.
template<typename Read>
QString readOrFail(Read read)
{
    QString line;
    const QString kind = failureKind([&] { line = read(); });
    if (kind == QLatin1String("record"))
        return QStringLiteral("fail");
    if (kind != QLatin1String("none"))
        return kind;
    return line;
}

} // namespace TeacherTests

Q_DECLARE_METATYPE(TeacherTests::Operation)
Q_DECLARE_METATYPE(TeacherTests::Action)

namespace TeacherTests {

// The columns of a request table: the operation, what it must send, the
// scripted reply and the one-line sum of what it read back.
inline void addRequestColumns()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("readBack");
}

// Checks the current row of such a table: exactly one request of that shape,
// with the bearer token, and the record read back.
inline void checkRequestRow(FakeService &service, const QByteArray &authorization)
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
    QCOMPARE(service.requests().size(), 1);
    const RecordedRequest request = service.last();
    QCOMPARE(request.method, method);
    QCOMPARE(request.path, path);
    QCOMPARE(request.query, query);
    QCOMPARE(request.body, body);
    QCOMPARE(request.header("Authorization"), authorization);
}

} // namespace TeacherTests
