// The one step that turns a caught failure into the text a screen shows.

#include "utils/api_exception.h"

#include <QTest>

#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

// A test-data column of this type is stored through Qt's meta-type system, so the type has to be
// declared before addColumn and QFETCH name it, and at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

enum class Kind { reply, transport, timeout, record, standard, other };

// The failure is really thrown and then captured by the catch-all, so the returned pointer holds
// an object of the exact type thrown. A Kind without a case here would give a null pointer, which
// must not be passed to std::rethrow_exception.
std::exception_ptr failureOf(Kind kind)
{
    try {
        switch (kind) {
        case Kind::reply:
            throw ApiException(u"Course is not available."_s, std::nullopt, 422);
        case Kind::transport:
            throw TransportError(u"Connection refused"_s);
        case Kind::timeout:
            throw TimeoutError(u"The service did not answer in time"_s);
        case Kind::record:
            throw RecordError(u"\"name\" is not a text"_s);
        case Kind::standard:
            throw std::runtime_error("broken");
        case Kind::other:
            // An int has no what(), so there is no message of its own to read.
            throw 42;
        }
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace

class TestErrorText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::optional<QString>>("otherwise");
        QTest::addColumn<QString>("shown");

        // Without a fixed text the failure's own message is expected; with one, the fixed text
        // replaces it.
        const std::optional<QString> none;
        const std::optional<QString> fixed = u"Could not reach the server. Please try again."_s;
        QTest::newRow("reply, own text") << int(Kind::reply) << none << u"Course is not available."_s;
        // The exception to that rule: an ApiException keeps its own message even when a fixed text
        // is given.
        QTest::newRow("reply speaks for itself") << int(Kind::reply) << fixed << u"Course is not available."_s;
        QTest::newRow("transport, own text") << int(Kind::transport) << none << u"Connection refused"_s;
        QTest::newRow("transport, fixed text") << int(Kind::transport) << fixed << *fixed;
        QTest::newRow("time-out, fixed text") << int(Kind::timeout) << fixed << *fixed;
        QTest::newRow("record, own text") << int(Kind::record) << none << u"\"name\" is not a text"_s;
        QTest::newRow("record, fixed text") << int(Kind::record) << fixed << *fixed;
        QTest::newRow("standard exception, own text") << int(Kind::standard) << none << u"broken"_s;
        QTest::newRow("standard exception, fixed text") << int(Kind::standard) << fixed << *fixed;
        QTest::newRow("not an exception, fixed text") << int(Kind::other) << fixed << *fixed;
        // With neither a message nor a fixed text, the result is an empty string.
        QTest::newRow("not an exception, no text") << int(Kind::other) << none << QString();
    }

    void text()
    {
        QFETCH(int, kind);
        QFETCH(std::optional<QString>, otherwise);
        QFETCH(QString, shown);

        const std::exception_ptr failure = failureOf(Kind(kind));
        QCOMPARE(errorText(failure, otherwise), shown);
        // Caught as a std::exception, the same text.
        try {
            // The second overload takes a std::exception reference, so the pointer is opened by
            // throwing it again. The int of Kind::other lands in the empty catch-all, leaving that
            // kind checked through the pointer overload alone.
            std::rethrow_exception(failure);
        } catch (const std::exception &error) {
            QCOMPARE(errorText(error, otherwise), shown);
        } catch (...) {
        }
    }
};

QTEST_GUILESS_MAIN(TestErrorText)
#include "test_error_text.moc"
