// The service's field errors read from a refusal's "errors": each field's
// messages whatever kind the service sends them as, the first message of a
// field and of the first field, and a refusal without errors.

#include "models/field_errors.h"
#include "utils/api_exception.h"
#include "test_support.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Turns a missing text into a visible marker, so that a table row can tell "no message" from a
// message that is empty.
QString orNone(const std::optional<QString> &text)
{
    return text.value_or(u"<none>"_s);
}

// "key=message|message" for each field, in order.
QString fieldsLine(const FieldErrors &errors)
{
    // A field without messages still leaves its key and the equals sign, as in "mobile=", so a row
    // can show that the field was kept though it has nothing to say.
    QStringList fields;
    for (const FieldErrors::Field &field : errors.fields)
        fields << field.key + u'=' + field.messages.join(u'|');
    return fields.join(u"; "_s);
}

} // namespace

// Each row of read_data is one "errors" object with three readings of it: the fields in order, the
// first message for "mobile", and the first message overall. The two refusal tests go one step
// further out and start from an ApiException.
class TestFieldErrors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QByteArray>("errors");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("firstOfAll");
        QTest::newRow("a list of messages") << QByteArray(R"({"mobile":["Taken.","Too short."]})") << u"mobile=Taken.|Too short."_s
                                            << u"Taken."_s << u"Taken."_s;
        // The keys are deliberately out of alphabetical order: pin_code is written first, so its
        // message is the first of all, while the lookup of mobile still finds its own.
        QTest::newRow("a single text") << QByteArray(R"({"pin_code":"Too weak.","mobile":"Taken."})")
                                       << u"pin_code=Too weak.; mobile=Taken."_s << u"Taken."_s << u"Too weak."_s;
        QTest::newRow("fields the form does not have") << QByteArray(R"({"unknown":["Ignored."]})") << u"unknown=Ignored."_s
                                                       << u"<none>"_s << u"Ignored."_s;
        // The number is beyond 32 bits and must come back digit for digit, without an exponent.
        QTest::newRow("a number") << QByteArray(R"({"mobile":9876543210})") << u"mobile=9876543210"_s << u"9876543210"_s
                                  << u"9876543210"_s;
        QTest::newRow("an object") << QByteArray(R"({"mobile":{"min":10}})") << u"mobile={\"min\":10}"_s << u"{\"min\":10}"_s
                                   << u"{\"min\":10}"_s;
        // Inside a list a null becomes the text "null", whereas a null in place of the whole list
        // gives no messages.
        QTest::newRow("items of other kinds") << QByteArray(R"({"mobile":[7,null,true,"Taken."]})")
                                              << u"mobile=7|null|true|Taken."_s << u"7"_s << u"7"_s;
        // The first of all is taken from the first field only. Here mobile is first and empty, so
        // the result is none, although pin_code has a message.
        QTest::newRow("an empty list") << QByteArray(R"({"mobile":[],"pin_code":["Too weak."]})")
                                       << u"mobile=; pin_code=Too weak."_s << u"<none>"_s << u"<none>"_s;
        QTest::newRow("null") << QByteArray(R"({"mobile":null,"pin_code":"Too weak."})") << u"mobile=; pin_code=Too weak."_s
                              << u"<none>"_s << u"<none>"_s;
        QTest::newRow("none") << QByteArray("{}") << QString() << u"<none>"_s << u"<none>"_s;
    }

    void read()
    {
        QFETCH(QByteArray, errors);
        QFETCH(QString, fields);
        QFETCH(QString, mobile);
        QFETCH(QString, firstOfAll);
        const FieldErrors read = FieldErrors::fromJson(objectOf(errors));
        QCOMPARE(fieldsLine(read), fields);
        QCOMPARE(orNone(read.first(u"mobile")), mobile);
        QCOMPARE(orNone(read.firstOfAll()), firstOfAll);
    }

    void refusalWithoutErrors()
    {
        // The missing errors are passed as std::nullopt; reading them must give an empty set of
        // fields, on which both lookups answer with no value rather than failing.
        const ApiException refusal(u"Not today."_s, std::nullopt, 500);
        const FieldErrors read = FieldErrors::fromRefusal(refusal);
        QVERIFY(read.fields.isEmpty());
        QVERIFY(!read.first(u"mobile"));
        QVERIFY(!read.firstOfAll());
    }

    void refusalWithErrors()
    {
        const ApiException refusal(u"Invalid."_s, objectOf(R"({"mobile":["Taken."]})"), 422);
        // Goes through fromRefusal, so it also shows that the object carried by the exception is
        // the one that gets read.
        QCOMPARE(FieldErrors::fromRefusal(refusal).first(u"mobile"), std::optional<QString>(u"Taken."_s));
    }
};

QTEST_GUILESS_MAIN(TestFieldErrors)
#include "test_field_errors.moc"
