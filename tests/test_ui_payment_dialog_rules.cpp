// The texts and checks of the payment dialogs: the amount, the expiry line,
// which status replies confirm a payment, which tokens sign in, which
// references are sent and how failure texts are cleaned.

#include "models/checkout.h"
#include "screens/public/payment_dialog_rules.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using namespace PaymentDialogRules;

namespace {

// Builds the argument for PaymentReply::fromJson from a row's text. value() takes for granted that
// the parse succeeded, so a row has to hold a well-formed JSON object; "{}" is the smallest one.
Json::Object object(const char *text)
{
    return Json::parseObject(QByteArray(text)).value();
}

} // namespace

// Qt Test runs a function's _data() slot first and then the function once per row. QFETCH finds a
// column by name, so the names and types given to addColumn must match the fetches below them.
class PaymentDialogRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void amountInWholeRupees_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 1499.0 << u"₹1499"_s;
        QTest::newRow("no grouping") << 1234567.0 << u"₹1234567"_s;
        // With the next row this fixes the rounding: 1499.5 goes up to 1500 and 1499.49 down to
        // 1499, so cutting off the fraction would fail here.
        QTest::newRow("half rounds up") << 1499.5 << u"₹1500"_s;
        QTest::newRow("below half rounds down") << 1499.49 << u"₹1499"_s;
        QTest::newRow("zero") << 0.0 << u"₹0"_s;
        // Rounding -0.4 gives a floating-point negative zero, which can print with its sign; the
        // row demands a plain 0.
        QTest::newRow("small negative is no minus zero") << -0.4 << u"₹0"_s;
        // 1e20 lies beyond a 64-bit integer, whose limit is about 9.2e18, so formatting by way of
        // such an integer would fail this row.
        QTest::newRow("beyond any integer") << 1e20 << u"₹100000000000000000000"_s;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << u"₹0"_s;
    }
    void amountInWholeRupees()
    {
        QFETCH(double, amount);
        QFETCH(QString, shown);
        QCOMPARE(rupees(amount), shown);
    }

    void expiryLine_data()
    {
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<QString>("shown");
        QTest::newRow("start") << 600 << u"Expires in 10:00"_s;
        // 600 - 61 = 539 seconds, which is 8 * 60 + 59. Both parts are padded to two digits.
        QTest::newRow("61 seconds in") << 539 << u"Expires in 08:59"_s;
        QTest::newRow("under a minute") << 5 << u"Expires in 00:05"_s;
        QTest::newRow("end") << 0 << u"Expires in 00:00"_s;
    }
    void expiryLine()
    {
        QFETCH(int, secondsLeft);
        QFETCH(QString, shown);
        QCOMPARE(expiryText(secondsLeft), shown);
    }

    void confirmingReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("confirms");
        QTest::newRow("TXN_SUCCESS") << QByteArray(R"({"status":"TXN_SUCCESS"})") << true;
        QTest::newRow("success true without status") << QByteArray(R"({"success":true})") << true;
        // Either sign of payment is enough by itself: a true success outweighs the failure status
        // beside it.
        QTest::newRow("success true beside a failure status") << QByteArray(R"({"status":"TXN_FAILURE","success":true})") << true;
        QTest::newRow("pending") << QByteArray(R"({"status":"PENDING","success":false})") << false;
        QTest::newRow("failure") << QByteArray(R"({"status":"TXN_FAILURE"})") << false;
        QTest::newRow("lower-case status") << QByteArray(R"({"status":"txn_success"})") << false;
        // Just the JSON value true counts. The text "true" and the number 1 are not converted, and
        // neither confirms a payment.
        QTest::newRow("success as a text") << QByteArray(R"({"success":"true"})") << false;
        QTest::newRow("success as a number") << QByteArray(R"({"success":1})") << false;
        QTest::newRow("status as a number") << QByteArray(R"({"status":1})") << false;
        QTest::newRow("empty") << QByteArray("{}") << false;
    }
    void confirmingReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, confirms);
        QCOMPARE(PaymentReply::fromJson(object(reply.constData())).confirmed, confirms);
    }

    void tokens_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("token");
        QTest::newRow("a token") << QByteArray(R"({"token":"abc"})") << u"abc"_s;
        QTest::newRow("none") << QByteArray("{}") << QString();
        QTest::newRow("empty") << QByteArray(R"({"token":""})") << QString();
        QTest::newRow("null") << QByteArray(R"({"token":null})") << QString();
        QTest::newRow("a number") << QByteArray(R"({"token":42})") << QString();
    }
    void tokens()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, token);
        // value_or() makes a missing token an empty text, so the rows for none, empty, null and
        // number share one expectation: nothing to sign in with.
        QCOMPARE(PaymentReply::fromJson(object(reply.constData())).token.value_or(QString()), token);
    }

    void references_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << QString() << false;
        // Length decides: five characters fail and six pass, while the last row shows that letters
        // and hyphens are accepted too.
        QTest::newRow("five characters") << u"41234"_s << false;
        QTest::newRow("six characters") << u"412345"_s << true;
        QTest::newRow("twelve digits") << u"412345678901"_s << true;
        QTest::newRow("letters too") << u"UPI-REF-99"_s << true;
    }
    void references()
    {
        QFETCH(QString, reference);
        QFETCH(bool, accepted);
        QCOMPARE(acceptsReference(reference), accepted);
    }

    void failureTexts()
    {
        // The marker goes together with the blank after it, in the middle of the text as well as
        // at its start.
        QCOMPARE(withoutExceptionMarkers(u"Exception: UTR used. Exception: again"_s), u"UTR used. again"_s);
        QCOMPARE(withoutExceptionMarkers(u"Network down"_s), u"Network down"_s);
    }
};

// The rules need no window, so the test runs on a core application without a GUI.
QTEST_GUILESS_MAIN(PaymentDialogRulesTest)
#include "test_ui_payment_dialog_rules.moc"
