// The earnings page's texts and choices: the split line as the reply gives
// it, the card columns, the payout account line with its fallbacks, the
// status labels and the reference line.

#include "screens/teacher/teacher_earnings_rules.h"

#include <QTest>

using namespace Qt::StringLiterals;
namespace Rules = TeacherEarningsRules;

namespace {

// Leaves out what a row does not name: bank name, IFSC and holder default to nullopt. A caller can
// so tell a field that is absent (nullopt) from one that is present but empty (u""_s), and the
// payout rows use both.
PayoutDetails details(const QString &method, std::optional<QString> upi, std::optional<QString> account,
                      std::optional<QString> bank = std::nullopt, std::optional<QString> ifsc = std::nullopt,
                      std::optional<QString> holder = std::nullopt)
{
    PayoutDetails out;
    out.payoutMethod = method;
    out.upiId = std::move(upi);
    out.bankAccountNumber = std::move(account);
    out.bankName = std::move(bank);
    out.bankIfsc = std::move(ifsc);
    out.bankAccountHolder = std::move(holder);
    return out;
}

} // namespace

// The data tables pass these two types as column values, which Qt Test handles through the
// metatype system. The macro specialises a template in the global namespace, so it has to stand
// outside the unnamed one.
Q_DECLARE_METATYPE(PayoutDetails)
Q_DECLARE_METATYPE(PayoutStatus)

class TestUiTeacherEarningsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The share is printed twice in the sentence and the commission once, so exchanging the two
    // arguments would show in each of these rows.
    void splitLine_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<double>("commission");
        QTest::addColumn<QString>("expected");
        QTest::newRow("defaults") << 80.0 << 20.0
                                  << u"Transparent 80% instructor revenue split. Platform fee is 20%, your net share is 80%."_s;
        // Printed as given: the page does not make the two add up.
        QTest::newRow("75 and 30") << 75.0 << 30.0
                                   << u"Transparent 75% instructor revenue split. Platform fee is 30%, your net share is 75%."_s;
        // The numbers are rounded to the nearest whole one, not cut: 82.5 gives 83 and 17.4 gives
        // 17. Cutting would print 82, and so would rounding halves to the even number.
        QTest::newRow("rounded") << 82.5 << 17.4
                                 << u"Transparent 83% instructor revenue split. Platform fee is 17%, your net share is 83%."_s;
    }

    void splitLine()
    {
        QFETCH(double, share);
        QFETCH(double, commission);
        QFETCH(QString, expected);
        QCOMPARE(Rules::splitLine(share, commission), expected);
    }

    void platformCutLine()
    {
        // The amount goes in as a positive number and the text supplies the minus sign. The
        // fraction is dropped by rounding, 4078.4 to 4,078.
        QCOMPARE(Rules::platformCutLine(20, 4078.4), u"Platform Cut (20%): -₹4,078"_s);
        // 12.6 rounds up to 13. The grouping is the Indian one, the last three digits and then
        // pairs, so 1234567 reads 12,34,567 and not 1,234,567.
        QCOMPARE(Rules::platformCutLine(12.6, 1234567), u"Platform Cut (13%): -₹12,34,567"_s);
    }

    // Both sides of the two breakpoints are covered: 1050 still has four columns and 1049 has two,
    // 550 still has two and 549 has one.
    void metricColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("cardWidth");
        // The widths fit a gap of 14 between cards with the remainder dropped: (1050 - 3 * 14) / 4
        // = 252, (1049 - 14) / 2 = 517.5 and so 517, (550 - 14) / 2 = 268. A single column has no
        // gap and takes the full 549.
        QTest::newRow("1050") << 1050 << 4 << 252;
        QTest::newRow("1049") << 1049 << 2 << 517;
        QTest::newRow("550") << 550 << 2 << 268;
        QTest::newRow("549") << 549 << 1 << 549;
    }

    void metricColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, cardWidth);
        QCOMPARE(Rules::metricColumns(width), columns);
        // The card width is asked for with the table's column count. QCOMPARE leaves the function
        // on a mismatch, so this line runs only once the computed count has proved equal to it.
        QCOMPARE(Rules::metricCardWidth(width, columns), cardWidth);
    }

    // The title follows the payout method alone, so it names the destination even when nothing
    // usable is on file. The line and the flag go together: a missing or empty number gives the
    // set-up hint and false.
    void payoutLine_data()
    {
        QTest::addColumn<PayoutDetails>("details");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("configured");
        const QString none = u"No UPI or Bank Account configured yet. Click \"Update Details\" to set up."_s;
        QTest::newRow("bank in full") << details(u"bank"_s, std::nullopt, u"30214567891"_s, u"SBI"_s, u"SBIN0001234"_s, u"Meera"_s)
                                      << u"Payout Destination: BANK ACCOUNT"_s
                                      << u"A/C: 30214567891 (SBI, IFSC: SBIN0001234) • Holder: Meera"_s << true;
        // An empty bank name is treated like an absent one. "Bank", "N/A" and "Faculty" fill the
        // gaps, and the account number by itself is enough to count as configured.
        QTest::newRow("bank with fallbacks") << details(u"bank"_s, std::nullopt, u"123"_s, u""_s)
                                             << u"Payout Destination: BANK ACCOUNT"_s
                                             << u"A/C: 123 (Bank, IFSC: N/A) • Holder: Faculty"_s << true;
        // The chosen method decides. A UPI ID on file does not stand in for the missing account.
        QTest::newRow("bank without account, UPI on file")
            << details(u"bank"_s, u"meera@okaxis"_s, std::nullopt) << u"Payout Destination: BANK ACCOUNT"_s << none << false;
        QTest::newRow("bank with an empty account") << details(u"bank"_s, std::nullopt, u""_s)
                                                    << u"Payout Destination: BANK ACCOUNT"_s << none << false;
        QTest::newRow("upi, bank on file") << details(u"upi"_s, u"meera@okaxis"_s, u"123"_s)
                                           << u"Payout Destination: UPI ID"_s << u"UPI ID: meera@okaxis"_s << true;
        // A method that is neither "bank" nor "upi" takes the UPI branch, for the title as well as
        // for the line.
        QTest::newRow("other method with UPI") << details(u"cheque"_s, u"m@ok"_s, std::nullopt)
                                               << u"Payout Destination: UPI ID"_s << u"UPI ID: m@ok"_s << true;
        QTest::newRow("upi without an ID") << details(u"upi"_s, u""_s, std::nullopt) << u"Payout Destination: UPI ID"_s << none
                                           << false;
    }

    void payoutLine()
    {
        QFETCH(PayoutDetails, details);
        QFETCH(QString, title);
        QFETCH(QString, line);
        QFETCH(bool, configured);
        QCOMPARE(Rules::destinationTitle(details), title);
        QCOMPARE(Rules::payoutLine(details).text, line);
        QCOMPARE(Rules::payoutLine(details).configured, configured);
    }

    void statusAndReference_data()
    {
        QTest::addColumn<PayoutStatus>("status");
        // Qt Test checks a streamed value's type against its column, so the rows have to spell out
        // std::optional<QString>. A bare QString would stop the run with a type mismatch.
        QTest::addColumn<std::optional<QString>>("reference");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("line");
        QTest::newRow("paid with reference") << PayoutStatus::paid << std::optional<QString>(u"UTR1"_s) << u"Paid / Settled"_s
                                             << u"Ref: UTR1"_s;
        QTest::newRow("paid without reference") << PayoutStatus::paid << std::optional<QString>() << u"Paid / Settled"_s
                                                << QString();
        // A reference on a sale that is still processing gives no line, as the reference belongs
        // to paid sales. The label is the same one a pending sale gets.
        QTest::newRow("processing with reference") << PayoutStatus::processing << std::optional<QString>(u"UTR2"_s)
                                                   << u"Pending Due"_s << QString();
        QTest::newRow("pending") << PayoutStatus::pending << std::optional<QString>() << u"Pending Due"_s << QString();
    }

    void statusAndReference()
    {
        QFETCH(PayoutStatus, status);
        QFETCH(std::optional<QString>, reference);
        QFETCH(QString, label);
        QFETCH(QString, line);
        PaymentModel sale;
        sale.payoutStatus = status;
        sale.payoutReference = reference;
        QCOMPARE(Rules::statusLabel(status), label);
        // referenceLine() takes the whole sale because it needs the status as well as the
        // reference. An absent line is compared as an empty string, which is how the table writes
        // "no line".
        QCOMPARE(Rules::referenceLine(sale).value_or(QString()), line);
    }

    void chipsAndCourses()
    {
        TeacherEarningsData data;
        // The three counts differ, 3 + 5 = 8, so a chip that took its number from the wrong field
        // would fail.
        data.totalCount = 8;
        data.pendingCount = 3;
        data.paidCount = 5;
        QCOMPARE(Rules::chipLabel(Rules::all, data), u"All (8)"_s);
        QCOMPARE(Rules::chipLabel(Rules::pending, data), u"Pending (3)"_s);
        QCOMPARE(Rules::chipLabel(Rules::paid, data), u"Paid / Settled (5)"_s);

        TeacherCourseOption course;
        course.id = u"301"_s;
        course.title = u"Physics"_s;
        // One course yields two entries, because "All Courses" is put in front. That entry carries
        // no value at all rather than an empty id, which keeps "no filter" apart from a course.
        const QList<Rules::CourseEntry> entries = Rules::courseEntries({course});
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).label, u"All Courses"_s);
        QVERIFY(!entries.at(0).value);
        QCOMPARE(entries.at(1).value, std::optional<QString>(u"301"_s));
        QCOMPARE(Rules::copiedNotice(u"Slip Number"_s), u"Copied Slip Number to clipboard"_s);
    }
};

QTEST_MAIN(TestUiTeacherEarningsRules)
#include "test_ui_teacher_earnings_rules.moc"
