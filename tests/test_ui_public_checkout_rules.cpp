// The checkout's rules apart from its views: amounts in whole rupees, the
// methods on offer and the one selected, the order reply's kinds and the
// text a failure shows.

#include "models/checkout.h"
#include "screens/public/checkout_rules.h"
#include "test_support.h"
#include "utils/api_exception.h"

#include <QTest>

using namespace Qt::StringLiterals;
using TestSupport::objectOf;
namespace Rules = CheckoutRules;

namespace {

// Keeps the order and any repeats of the list, so comparing the result with an expected list
// checks the sequence of methods as well as which ones are present.
QStringList keysOf(const QList<Rules::PaymentMethod> &methods)
{
    QStringList keys;
    for (const Rules::PaymentMethod &method : methods)
        keys << method.key;
    return keys;
}

} // namespace

// Qt Test runs each private slot as a test and pairs it by name with the slot ending in _data,
// which supplies its rows. Renaming one of a pair without the other breaks that link, and the
// QFETCH calls then find no data. Each row runs the test body afresh, so no state passes between
// rows.
class TestCheckoutRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rupees_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // Row values are matched to the columns by position and must have exactly the column's
        // type, hence 1499.0 and 0.0 rather than plain integers.
        QTest::newRow("whole") << 1499.0 << u"₹1499"_s;
        QTest::newRow("no grouping") << 123456.0 << u"₹123456"_s;
        // With the next row this shows that the paise are rounded, not cut off: 1499.5 gives 1500
        // while 1499.49 stays at 1499.
        QTest::newRow("half up") << 1499.5 << u"₹1500"_s;
        QTest::newRow("down") << 1499.49 << u"₹1499"_s;
        QTest::newRow("zero") << 0.0 << u"₹0"_s;
    }
    void rupees()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(Rules::rupees(amount), text);
    }

    void methods_data()
    {
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("selected");
        const QStringList all{u"paytm"_s, u"razorpay"_s, u"custom_qr"_s};
        // An empty enabled list means no restriction, not an empty checkout: all three methods are
        // offered.
        QTest::newRow("none enabled offers all") << QStringList() << u"paytm"_s << all << u"paytm"_s;
        // The service sends custom_qr before paytm, yet paytm is expected first. The wanted
        // custom_qr is on offer, so it stays selected although it is not first.
        QTest::newRow("table order, not the service's") << QStringList{u"custom_qr"_s, u"paytm"_s} << u"custom_qr"_s
                                                        << QStringList{u"paytm"_s, u"custom_qr"_s} << u"custom_qr"_s;
        // stripe is dropped because the table has no such key, which leaves razorpay alone. The
        // wanted paytm is a known method but not on offer here, so the selection falls back to
        // razorpay.
        QTest::newRow("unknown keys ignored") << QStringList{u"stripe"_s, u"razorpay"_s} << u"paytm"_s
                                              << QStringList{u"razorpay"_s} << u"razorpay"_s;
        QTest::newRow("proposal unknown") << QStringList() << u"stripe"_s << all << u"paytm"_s;
    }
    void methods()
    {
        QFETCH(QStringList, enabled);
        QFETCH(QString, wanted);
        QFETCH(QStringList, offered);
        QFETCH(QString, selected);
        // The selection is made from the filtered list, not from the full table, so a known method
        // that is not enabled cannot stay selected.
        const QList<Rules::PaymentMethod> methods = Rules::offeredMethods(enabled);
        QCOMPARE(keysOf(methods), offered);
        QCOMPARE(Rules::selectableMethod(wanted, methods), selected);
    }

    void methodTable()
    {
        const QList<Rules::PaymentMethod> &methods = Rules::paymentMethods();
        // A failed QCOMPARE returns from the test at once, so the at() calls below are reached
        // only when indexes 0 to 2 exist.
        QCOMPARE(methods.size(), 3);
        QCOMPARE(methods.at(0).title, u"Paytm Merchant (Dynamic UPI QR)"_s);
        QCOMPARE(methods.at(0).badge, u"⚡ Auto-Instant Unlock"_s);
        QCOMPARE(methods.at(0).color, QColor(0x00B9F1));
        QCOMPARE(methods.at(1).subtitle, u"Cards, NetBanking, UPI, Wallets"_s);
        QCOMPARE(methods.at(1).color, QColor(0x0C2340));
        QCOMPARE(methods.at(2).subtitle, u"Scan QR and submit 12-digit UTR"_s);
        QCOMPARE(methods.at(2).badge, u"Zero Extra Fee"_s);
        QVERIFY(Rules::knownFlow(u"custom_qr"_s));
        // Keys are matched with case: razorpay is a key in the table, Razorpay is not.
        QVERIFY(!Rules::knownFlow(u"Razorpay"_s));
    }

    void placedOrder_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("flow");
        QTest::addColumn<int>("orderId");
        QTest::addColumn<std::optional<double>>("amount");
        QTest::newRow("full") << QByteArray(R"({"gateway":"paytm","order":{"order_id":7,"amount":1499.5}})") << false << u"paytm"_s << 7
                              << std::optional<double>(1499.5);
        QTest::newRow("no gateway: the selection") << QByteArray(R"({"order":{"order_id":7}})") << false << u"razorpay"_s << 7
                                                   << std::optional<double>();
        // A null gateway counts as a missing one, and a reply with no order at all is still
        // accepted, with order id 0 and no amount.
        QTest::newRow("null gateway: the selection") << QByteArray(R"({"gateway":null})") << false << u"razorpay"_s << 0
                                                     << std::optional<double>();
        // The amount may be written as a whole number and is read as the double 999, whereas the
        // order id is strict the other way and refuses 7.0.
        QTest::newRow("whole amount") << QByteArray(R"({"order":{"amount":999}})") << false << u"razorpay"_s << 0
                                      << std::optional<double>(999);
        // In the failing rows the last three values only fill the columns; the test returns before
        // comparing them.
        QTest::newRow("gateway a number") << QByteArray(R"({"gateway":1})") << true << QString() << 0 << std::optional<double>();
        QTest::newRow("order a list") << QByteArray(R"({"order":[]})") << true << QString() << 0 << std::optional<double>();
        QTest::newRow("order id real") << QByteArray(R"({"order":{"order_id":7.0}})") << true << QString() << 0
                                       << std::optional<double>();
        QTest::newRow("order id text") << QByteArray(R"({"order":{"order_id":"7"}})") << true << QString() << 0
                                       << std::optional<double>();
        QTest::newRow("amount text") << QByteArray(R"({"order":{"amount":"7"}})") << true << QString() << 0
                                     << std::optional<double>();
    }
    void placedOrder()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, fails);
        QFETCH(QString, flow);
        QFETCH(int, orderId);
        QFETCH(std::optional<double>, amount);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(RecordError, PlacedOrder::fromJson(objectOf(reply)));
            return;
        }
        // The page's selection stands in for a missing gateway.
        const PlacedOrder placed = PlacedOrder::fromJson(objectOf(reply));
        // fromJson leaves the gateway empty when the reply names none, and the caller supplies the
        // fallback. razorpay plays the selected method here, so rows without a gateway expect it.
        QCOMPARE(placed.gateway.value_or(u"razorpay"_s), flow);
        QCOMPARE(placed.orderId, orderId);
        // Comparing the optionals keeps a missing amount distinct from an amount of 0.
        QCOMPARE(placed.amount, amount);
    }

    void failureText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("errors");
        QTest::addColumn<QString>("text");
        // The names are local to this function, while failureText() tests the bare numbers 0 and 1
        // and treats the rest as other. Reordering them here would build the wrong exceptions
        // there.
        enum { api, record, other };
        QTest::newRow("message") << int(api) << QByteArray() << u"Order refused"_s;
        QTest::newRow("first item of the first field") << int(api) << QByteArray(R"({"mobile":["Taken","Again"],"name":["N"]})")
                                                       << u"Taken"_s;
        QTest::newRow("a number in a list") << int(api) << QByteArray(R"({"mobile":[42]})") << u"42"_s;
        QTest::newRow("a text, not a list") << int(api) << QByteArray(R"({"pin_code":"Too short"})") << u"Too short"_s;
        QTest::newRow("an object") << int(api) << QByteArray(R"({"pin_code":{"a":1}})") << u"{\"a\":1}"_s;
        // A field with nothing to show, be it an empty list or null, gives way to the exception's
        // own message.
        QTest::newRow("empty list") << int(api) << QByteArray(R"({"mobile":[]})") << u"Order refused"_s;
        QTest::newRow("null") << int(api) << QByteArray(R"({"mobile":null})") << u"Order refused"_s;
        QTest::newRow("no fields") << int(api) << QByteArray("{}") << u"Order refused"_s;
        // The "Exception: " prefix is removed from field texts too, not only from an exception's
        // own message.
        QTest::newRow("prefix in a field") << int(api) << QByteArray(R"({"mobile":["Exception: Taken"]})") << u"Taken"_s;
        QTest::newRow("record error") << int(record) << QByteArray() << u"gateway: expected a text"_s;
        QTest::newRow("other error, prefix removed") << int(other) << QByteArray() << u"Bad state"_s;
    }
    void failureText()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, errors);
        QFETCH(QString, text);
        std::exception_ptr failure;
        if (kind == 0) {
            // Empty bytes leave this unset, meaning the error carries no fields at all, while "{}"
            // sets it to an object without entries. Both must end in the message "Order refused".
            std::optional<Json::Object> fields;
            if (!errors.isEmpty())
                fields = objectOf(errors);
            // make_exception_ptr wraps the exception without a throw and catch here, and keeps its
            // concrete type, by which failureText can tell the kinds apart.
            failure = std::make_exception_ptr(ApiException(u"Order refused"_s, fields, 422));
        } else if (kind == 1) {
            failure = std::make_exception_ptr(RecordError(u"gateway: expected a text"_s));
        } else {
            failure = std::make_exception_ptr(ClientError(u"Exception: Bad state"_s));
        }
        QCOMPARE(Rules::failureText(failure), text);
    }

    void checks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<int>("failing");
        // These are lower limits that still pass: a name of two letters, and a PIN of six
        // characters that need not be digits.
        QTest::newRow("all pass") << u"Ri"_s << u"6758422035"_s << u"abcdef"_s << 0;
        QTest::newRow("one letter") << u"R"_s << u"6758422035"_s << u"226001"_s << 1;
        QTest::newRow("starts with 5") << u"Riya"_s << u"5758422035"_s << u"226001"_s << 1;
        QTest::newRow("eleven digits") << u"Riya"_s << u"67584220351"_s << u"226001"_s << 1;
        // Ten digits beginning with a six, but not ASCII ones, so a check that accepts any Unicode
        // digit would wrongly pass this row.
        QTest::newRow("Devanagari digits") << u"Riya"_s << u"६७५८४२२०३५"_s << u"226001"_s << 1;
        QTest::newRow("seven-character PIN") << u"Riya"_s << u"6758422035"_s << u"2260011"_s << 1;
        QTest::newRow("everything wrong") << QString() << QString() << QString() << 3;
    }
    void checks()
    {
        QFETCH(QString, name);
        QFETCH(QString, mobile);
        QFETCH(QString, pin);
        QFETCH(int, failing);
        // Each check returns an optional that holds a value only on failure, so the sum counts the
        // failing fields: 0 when all pass, 3 when all are empty.
        const int failed = int(Rules::nameError(name).has_value()) + int(Rules::mobileError(mobile).has_value())
            + int(Rules::pinError(pin).has_value());
        QCOMPARE(failed, failing);
    }

    void cardPaymentId()
    {
        // The number does not fit in 32 bits, so the parameter has to be a 64-bit type for the
        // digits to come through unchanged.
        QCOMPARE(Rules::cardPaymentId(1765800000123), u"pay_sim_1765800000123"_s);
    }
};

// Supplies main(). The moc include after it is needed because a class with Q_OBJECT is defined in
// this source file rather than in a header.
QTEST_MAIN(TestCheckoutRules)
#include "test_ui_public_checkout_rules.moc"
