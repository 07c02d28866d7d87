// What the payments page and the invoice read from their replies' records:
// the figures, prices, labels, the order of each course card and every fallback.

#include "screens/student/payments_rules.h"
#include "utils/formatters.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace PaymentsRules;

namespace {

// Text that doesn't parse yields an empty object instead of stopping the test, so a slip in a
// literal passed here shows up as fallback values in the comparisons that follow.
Json::Object parsed(const char *text)
{
    return Json::parseObject(QByteArray(text)).value_or(Json::Object());
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot of the same name without that ending then runs once per row. Renaming one of a pair means
// renaming the other.
class PaymentsRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row streams its values in the order of the addColumn calls and with exactly those
    // types, which is why the amounts are written 0.0 rather than 0. Columns are fetched later by
    // name.
    void figures_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("active");
        QTest::addColumn<double>("spent");
        QTest::addColumn<int>("orders");
        QTest::addColumn<int>("enrollments");
        QTest::newRow("empty reply") << QByteArray("{}") << 0 << 0.0 << 0 << 0;
        // With no active_courses_count in stats, the active figure is the length of the enrolment
        // list, here 2. The missing orders list counts as 0.
        QTest::newRow("count from the enrolments") << QByteArray(R"({"enrollments":[{},{}],"stats":{"total_spent":1499.5}})")
                                                   << 2 << 1499.5 << 0 << 2;
        // The stated 5 replaces only the active figure; the enrolment list still holds its single
        // entry.
        QTest::newRow("stated count wins") << QByteArray(R"({"enrollments":[{}],"stats":{"active_courses_count":5}})") << 5 << 0.0
                                           << 0 << 1;
        // A stats value of the wrong type reads as absent, giving a total of 0.0, and does not
        // stop the orders beside it from being read.
        QTest::newRow("stats not an object") << QByteArray(R"({"stats":"none","orders":[{}]})") << 0 << 0.0 << 1 << 0;
        // Of the four orders only the object survives, so the count is 1. A string where the
        // enrolment list belongs gives an empty list.
        QTest::newRow("items that are not objects are passed over")
            << QByteArray(R"({"orders":[{},3,"x",null],"enrollments":"none"})") << 0 << 0.0 << 1 << 0;
        // Numeric text is not converted in stats: "7" is ignored and the one enrolment is counted,
        // and "900" leaves the total at 0.0.
        QTest::newRow("a text count counts the enrolments")
            << QByteArray(R"({"enrollments":[{}],"stats":{"active_courses_count":"7","total_spent":"900"}})") << 1 << 0.0 << 0 << 1;
    }
    void figures()
    {
        QFETCH(QByteArray, reply);
        // The namespace has to be spelled out, because inside the class the plain name finds this
        // slot, which takes no arguments.
        const Figures shown = PaymentsRules::figures(StudentSubscriptions::fromJson(Json::parseObject(reply).value()));
        QTEST(shown.activeCourses, "active");
        QTEST(shown.totalSpent, "spent");
        // QTEST reads the column as the type of its first argument, so the size must be cast to
        // match the int column.
        QTEST(int(shown.orders.size()), "orders");
        QTEST(int(shown.enrollments.size()), "enrollments");
    }

    // One amount is checked in two formats: price rounds to whole rupees, exactPrice keeps two
    // decimals. Neither groups digits.
    void prices_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("exact");
        QTest::newRow("half up") << 1499.5 << u"₹1500"_s << u"₹1499.50"_s;
        QTest::newRow("999.5") << 999.5 << u"₹1000"_s << u"₹999.50"_s;
        QTest::newRow("no grouping") << 123456.0 << u"₹123456"_s << u"₹123456.00"_s;
        QTest::newRow("gst") << 161.017 << u"₹161"_s << u"₹161.02"_s;
        QTest::newRow("zero") << 0.0 << u"₹0"_s << u"₹0.00"_s;
        // This row pins the rounding direction for halves: -2.5 becomes -3, where rounding halves
        // upward would give -2. The minus sign follows the currency sign.
        QTest::newRow("negative half away from zero") << -2.5 << u"₹-3"_s << u"₹-2.50"_s;
    }
    void prices()
    {
        QFETCH(double, amount);
        QFETCH(QString, whole);
        QFETCH(QString, exact);
        QCOMPARE(price(amount), whole);
        QCOMPARE(exactPrice(amount), exact);
    }

    // Zero takes the singular form, so the plural cannot be chosen by testing for "not one".
    void courseCounts()
    {
        QCOMPARE(courseCount(0), u"0 Course"_s);
        QCOMPARE(courseCount(1), u"1 Course"_s);
        QCOMPARE(courseCount(2), u"2 Courses"_s);
    }

    void gateways_data()
    {
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<QString>("label");
        QTest::newRow("paytm") << QByteArray(R"({"gateway":"paytm"})") << u"Paytm Merchant"_s;
        QTest::newRow("custom qr") << QByteArray(R"({"gateway":"custom_qr"})") << u"Custom QR (UPI)"_s;
        // The value "upi" does not get the custom QR label. It shares the label used when the
        // gateway is absent.
        QTest::newRow("upi") << QByteArray(R"({"gateway":"upi"})") << u"Razorpay"_s;
        QTest::newRow("absent") << QByteArray("{}") << u"Razorpay"_s;
    }
    void gateways()
    {
        QFETCH(QByteArray, order);
        QFETCH(QString, label);
        QCOMPARE(gateway(StudentOrder::fromJson(Json::parseObject(order).value())).text, label);
    }

    // A card is paired with its own order by order number or course, never
    // with another course's order.
    void cardOrders_data()
    {
        // The order column is the expected position in the list built by the test, with -1 for no
        // match.
        QTest::addColumn<QByteArray>("enrollment");
        QTest::addColumn<int>("order");
        // The two keys disagree here: course 1 belongs to order A at index 0, but order number B
        // wins and gives index 1.
        QTest::newRow("by order number") << QByteArray(R"({"order_number":"B","course_id":1})") << 1;
        // The enrolment's course is text and the order's is a number, yet both identify course 3
        // at index 2.
        QTest::newRow("by course") << QByteArray(R"({"course_id":"3"})") << 2;
        QTest::newRow("number as text matches") << QByteArray(R"({"course_id":3})") << 2;
        QTest::newRow("no shared key") << QByteArray(R"({"course_id":9})") << -1;
        QTest::newRow("nothing to match by") << QByteArray("{}") << -1;
    }
    void cardOrders()
    {
        QFETCH(QByteArray, enrollment);
        QFETCH(int, order);
        const QList<StudentOrder> orders{StudentOrder::fromJson(parsed(R"({"order_number":"A","course_id":1})")),
                                         StudentOrder::fromJson(parsed(R"({"order_number":"B","course_id":2})")),
                                         StudentOrder::fromJson(parsed(R"({"order_number":"C","course_id":3})"))};
        const StudentOrder *found = orderFor(StudentEnrollment::fromJson(Json::parseObject(enrollment).value()), orders);
        // The result points into the list's own storage, so subtracting the start gives the index.
        // This works only while orders stays alive and unmodified.
        QCOMPARE(found ? int(found - orders.data()) : -1, order);
    }

    void cardFacts_data()
    {
        QTest::addColumn<QByteArray>("enrollment");
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<QStringList>("facts");
        // An empty byte array in the order column stands for no order at all, unlike "{}", which
        // would be an order without fields.
        QTest::newRow("all fallbacks, no order")
            << QByteArray("{}") << QByteArray()
            << QStringList{u"Course Enrollment"_s, u"Faculty Instructor"_s, u"ONLINE COURSE"_s, u"Active"_s, u"—"_s, u"Enrolled"_s};
        // The order fills in the missing teacher but has no number, so the enrolment id 12 makes
        // ORD-12. An amount of 0 reads as Enrolled rather than as a zero price, and an empty
        // medium is treated like a missing one.
        QTest::newRow("enrolment id, empty medium, order teacher")
            << QByteArray(R"({"id":12,"medium":""})") << QByteArray(R"({"teacher_name":"Dr. Iyer","amount":0})")
            << QStringList{u"Course Enrollment"_s, u"Dr. Iyer"_s, u"ONLINE COURSE"_s, u"Active"_s, u"ORD-12"_s, u"Enrolled"_s};
        // Both records name a teacher and the enrolment's wins, while the order's number wins over
        // ORD-12. The medium is upper-cased and 1499.5 is shown rounded to whole rupees.
        QTest::newRow("own values")
            << QByteArray(R"({"id":12,"course_title":"Physics","teacher_name":"Ms. Rao","medium":"hindi","enrolled_at":"3 Apr 2025"})")
            << QByteArray(R"({"order_number":"KB-1","teacher_name":"Dr. Iyer","amount":1499.5})")
            << QStringList{u"Physics"_s, u"Ms. Rao"_s, u"HINDI"_s, u"3 Apr 2025"_s, u"KB-1"_s, u"₹1500"_s};
    }
    void cardFacts()
    {
        QFETCH(QByteArray, enrollment);
        QFETCH(QByteArray, order);
        QFETCH(QStringList, facts);
        // The optional owns the order for the length of the test, so the pointer passed below
        // stays valid.
        const std::optional<StudentOrder> paired =
            order.isEmpty() ? std::nullopt : std::optional(StudentOrder::fromJson(Json::parseObject(order).value()));
        const CardFacts shown = PaymentsRules::cardFacts(StudentEnrollment::fromJson(Json::parseObject(enrollment).value()),
                                                         paired ? &*paired : nullptr);
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments. The list order must match the facts column.
        QCOMPARE((QStringList{shown.title, shown.instructor, shown.medium, shown.purchaseDate, shown.orderId, shown.pricePaid}), facts);
    }

    // A card without an order opens an invoice of its own facts that names
    // no invoice on the service.
    void receiptWithoutOrder()
    {
        const StudentOrder made = receiptOrder(StudentEnrollment::fromJson(parsed(R"({"id":12,"course_title":"Physics"})")), nullptr);
        const PaymentModel payment = paymentFor(made);
        // The enrolment id 12 reaches the order reference but not the payment id, which stays
        // empty.
        QVERIFY(payment.id.isEmpty());
        QCOMPARE(payment.orderRef, u"ORD-12"_s);
        QCOMPARE(payment.courseTitle, u"Physics"_s);
        QCOMPARE(payment.amount, 0.0);
    }

    void payments_data()
    {
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("orderRef");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QDateTime>("paidAt");
        // The fallback time is fixed so rows without a usable date have a known result. It must
        // equal the time the test passes to paymentFor.
        const QDateTime now(QDate(2026, 3, 3), QTime(9, 0));
        QTest::newRow("own values") << QByteArray(R"({"id":9001,"order_number":"KB-1","course_title":"Physics","amount":1999,)"
                                                  R"("created_at":"2025-03-05T10:00:00Z"})")
                                    << u"9001"_s << u"KB-1"_s << u"Physics"_s << 1999.0
                                    << QDateTime(QDate(2025, 3, 5), QTime(10, 0), Qt::UTC);
        QTest::newRow("fallbacks") << QByteArray(R"({"id":"7"})") << u"7"_s << u"ORD-7"_s << u"Course Purchase"_s << 0.0 << now;
        // Without an id the reference is a dash, not a bare "ORD-" prefix.
        QTest::newRow("no id requests nothing") << QByteArray("{}") << QString() << u"—"_s << u"Course Purchase"_s << 0.0 << now;
        QTest::newRow("created_at not a date") << QByteArray(R"({"id":1,"created_at":"yesterday"})") << u"1"_s << u"ORD-1"_s
                                               << u"Course Purchase"_s << 0.0 << now;
        // A number is not read as a compact date, even when its digits look like one, so the
        // fallback time applies.
        QTest::newRow("created_at a number") << QByteArray(R"({"id":1,"created_at":20250305})") << u"1"_s << u"ORD-1"_s
                                             << u"Course Purchase"_s << 0.0 << now;
    }
    void payments()
    {
        QFETCH(QByteArray, order);
        const PaymentModel payment =
            paymentFor(StudentOrder::fromJson(Json::parseObject(order).value()), QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
        QTEST(payment.id, "id");
        QTEST(payment.orderRef, "orderRef");
        QTEST(payment.courseTitle, "title");
        QTEST(payment.amount, "amount");
        // Equality of QDateTime compares moments, so the fallback rows, given in local time, still
        // match after conversion to UTC.
        QTEST(payment.paidAt.toUTC(), "paidAt");
        // These values are the same for all rows, so they are checked here instead of taking
        // columns.
        QCOMPARE(payment.studentName, u"Student"_s);
        QCOMPARE(payment.payoutStatus, PayoutStatus::paid);
        QCOMPARE(payment.teacherAmount, 0.0);
        QCOMPARE(payment.adminAmount, 0.0);
        QVERIFY(!payment.payoutReference);
    }

    void invoiceFallbacks()
    {
        PaymentModel payment;
        payment.id = u"9001"_s;
        payment.orderRef = u"KB-1"_s;
        payment.courseTitle = u"Physics"_s;
        payment.amount = 999.5;
        payment.paidAt = QDateTime(QDate(2025, 3, 5), QTime(10, 0));
        // A default-constructed invoice leaves the payment as the only source. The invoice number
        // is built from its order reference, and 999.5 serves as both amount and final amount,
        // with discount and tax at zero.
        const InvoiceFacts shown = invoiceFacts(StudentInvoice(), payment);
        QCOMPARE(shown.courseTitle, u"Physics"_s);
        QCOMPARE(shown.invoiceNumber, u"INV-KB-1"_s);
        QCOMPARE(shown.orderNumber, u"KB-1"_s);
        QCOMPARE(shown.date, u"5 Mar 2025"_s);
        QCOMPARE(shown.studentName, u"Student"_s);
        QVERIFY(shown.studentEmail.isEmpty());
        QVERIFY(shown.courseMedium.isEmpty());
        QCOMPARE(shown.amount, 999.5);
        QCOMPARE(shown.finalAmount, 999.5);
        QCOMPARE(shown.discount, 0.0);
        QCOMPARE(shown.gst, 0.0);
        QCOMPARE(shown.paymentMethod, u"Razorpay Online"_s);
    }

    void invoiceValues()
    {
        PaymentModel payment;
        // The payment's amount differs from those in the invoice, so a fallback used by mistake
        // would show up as 10.
        payment.amount = 10;
        // The numeric order number 42 comes out as text, and the unknown key "extra" does no harm.
        // The final amount of 1000 deliberately differs from 2499 - 500 = 1999, so a computed
        // total could not pass.
        const InvoiceFacts shown =
            invoiceFacts(StudentInvoice::fromJson(parsed(R"({"course_title":"Maths","invoice_number":"INV-9","order_number":42,)"
                                                         R"("date":"1 Jan 2025","student_name":"Asha","student_email":"a@b.in",)"
                                                         R"("course_medium":"Hindi","amount":2499,"discount_amount":500,)"
                                                         R"("gst_amount":161.017,"final_amount":1000,"payment_method":"UPI",)"
                                                         R"("extra":true})")),
                         payment);
        QCOMPARE(shown.courseTitle, u"Maths"_s);
        QCOMPARE(shown.orderNumber, u"42"_s);
        QCOMPARE(shown.studentEmail, u"a@b.in"_s);
        QCOMPARE(shown.amount, 2499.0);
        QCOMPARE(shown.discount, 500.0);
        QCOMPARE(exactPrice(shown.gst), u"₹161.02"_s);
        // Shown as sent, not worked out from the other amounts.
        QCOMPARE(shown.finalAmount, 1000.0);
        QCOMPARE(shown.paymentMethod, u"UPI"_s);
    }
};

// This main creates a QCoreApplication, so the tests run without a display and no widget may be
// created in them. The moc include after it is needed because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(PaymentsRulesTest)
#include "test_ui_payments_rules.moc"
