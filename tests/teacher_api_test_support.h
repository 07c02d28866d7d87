#pragma once

// Pieces shared by the teacher facade tests.

#include "fake_service.h"
#include "utils/api_exception.h"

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

QString num(double value);
QString opt(const std::optional<QString> &text);

// What an operation ended with: "api: <message>", "record", "other: <text>" or "none".
QString failureKind(const Action &operation);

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
void addRequestColumns();

// Checks the current row of such a table: exactly one request of that shape,
// with the bearer token, and the record read back.
void checkRequestRow(FakeService &service, const QByteArray &authorization);

} // namespace TeacherTests
