// The texts and states of the student's test pages: the countdown's label,
// the dates in the zone their value carries, the schedule line, the footer
// of a test card by its flags, marks and ids.

#include "screens/student/student_tests_rules.h"
#include "utils/json_dates.h"
#include "utils/json_tree.h"

#include "local_zone.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The fixtures' times are checked as a user in UTC sees them, whatever
// the machine's zone.
const LocalZone shownInUtc("UTC");

// Stops the whole run on a value that does not parse, so a mistyped fixture shows up as a bad date
// and not as a failed comparison of labels.
QDateTime parsed(const QString &text)
{
    const std::optional<QDateTime> value = Json::parseDate(text);
    // qFatal does not return, so the dereference below is reached only with a value present.
    if (!value)
        qFatal("not a date: %s", qPrintable(text));
    return *value;
}

// Builds the model through the same JSON route for each fixture. The parse result is dereferenced
// unchecked, so the text must be a valid JSON object. Keys left out of it are deliberate in many
// rows: they pin how the rules treat an absent field.
TestModel testWith(const QByteArray &json)
{
    return TestModel::fromJson(*Json::parseObject(json));
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row; a
// slot without such a partner runs once. The column names in the data slot must match the QFETCH
// variables in name and type.
class TestUiStudentTestsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Minutes and seconds are padded to two digits and minutes never roll over into hours: 305 is
    // 5 * 60 + 5, so 05:05, while 7200 gives 120:00.
    void timeLabel_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("label");
        QTest::newRow("five and five") << 305 << u"05:05"_s;
        QTest::newRow("five seconds") << 5 << u"00:05"_s;
        QTest::newRow("ninety minutes") << 5400 << u"90:00"_s;
        QTest::newRow("a hundred minutes") << 6000 << u"100:00"_s;
        QTest::newRow("two hours") << 7200 << u"120:00"_s;
        QTest::newRow("none left") << 0 << u"00:00"_s;
        // A countdown that ticks past its end stays at zero and shows no minus sign.
        QTest::newRow("never below zero") << -4 << u"00:00"_s;
    }
    void timeLabel()
    {
        QFETCH(int, seconds);
        QFETCH(QString, label);
        QCOMPARE(TestsRules::timeLabel(seconds), label);
    }

    // Both formats use a 12-hour clock with no leading zero on day or hour. Noon and midnight are
    // the edge cases: 12:30 stays 12 PM and 00:07 becomes 12:07 AM.
    void dates_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("history");
        QTest::newRow("morning") << u"2025-03-05T09:05:00"_s << u"5 Mar, 9:05 AM"_s << u"5 Mar, 2025 9:05 AM"_s;
        QTest::newRow("half past noon") << u"2025-11-17T12:30:00"_s << u"17 Nov, 12:30 PM"_s << u"17 Nov, 2025 12:30 PM"_s;
        QTest::newRow("after midnight") << u"2025-01-02T00:07:00"_s << u"2 Jan, 12:07 AM"_s << u"2 Jan, 2025 12:07 AM"_s;
        QTest::newRow("evening") << u"2025-03-05T21:07:00"_s << u"5 Mar, 9:07 PM"_s << u"5 Mar, 2025 9:07 PM"_s;
        // A value with a zone names a moment, shown in the user's zone (UTC here).
        QTest::newRow("utc") << u"2025-01-10T09:25:41.000000Z"_s << u"10 Jan, 9:25 AM"_s << u"10 Jan, 2025 9:25 AM"_s;
        // 23:40 less the 5:30 offset is 18:10 in UTC, hence 6:10 PM on the same day.
        QTest::newRow("offset") << u"2025-01-10T23:40:00+05:30"_s << u"10 Jan, 6:10 PM"_s << u"10 Jan, 2025 6:10 PM"_s;
    }
    void dates()
    {
        QFETCH(QString, value);
        QFETCH(QString, shortDate);
        QFETCH(QString, history);
        QCOMPARE(TestsRules::shortDate(parsed(value)), shortDate);
        QCOMPARE(TestsRules::historyDateTime(parsed(value)), history);
    }

    // The same moments for users either side of UTC, including where the
    // local day is not the UTC one.
    void datesInUsersZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("history");
        // 20:05 at +05:30 is 14:35 UTC, and going back to Indian time restores 20:05.
        QTest::newRow("India, Indian offset") << QByteArray("Asia/Kolkata") << u"2025-03-05T20:05:00+05:30"_s
                                              << u"5 Mar, 8:05 PM"_s << u"5 Mar, 2025 8:05 PM"_s;
        // 20:00 UTC plus 5:30 passes midnight, so both the day and the hour change.
        QTest::newRow("India, next day") << QByteArray("Asia/Kolkata") << u"2025-01-10T20:00:00Z"_s << u"11 Jan, 1:30 AM"_s
                                         << u"11 Jan, 2025 1:30 AM"_s;
        // 14:35 UTC less five hours is 9:35 AM; New York is still on winter time on this date.
        QTest::newRow("New York, Indian offset") << QByteArray("America/New_York") << u"2025-03-05T20:05:00+05:30"_s
                                                 << u"5 Mar, 9:35 AM"_s << u"5 Mar, 2025 9:35 AM"_s;
        // 02:00 UTC less five hours falls on the evening before.
        QTest::newRow("New York, day before") << QByteArray("America/New_York") << u"2025-01-10T02:00:00Z"_s
                                              << u"9 Jan, 9:00 PM"_s << u"9 Jan, 2025 9:00 PM"_s;
        // A value without a zone is taken as the user's own wall time, so 21:07 is shown
        // unshifted.
        QTest::newRow("New York, no zone") << QByteArray("America/New_York") << u"2025-03-05T21:07:00"_s << u"5 Mar, 9:07 PM"_s
                                           << u"5 Mar, 2025 9:07 PM"_s;
    }
    void datesInUsersZone()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, value);
        QFETCH(QString, shortDate);
        QFETCH(QString, history);
        // The zone has to be in force before the values are parsed, since one without an offset is
        // read as local time. The object is named so that it lives through both comparisons; an
        // unnamed temporary would be destroyed at once.
        const LocalZone user(zone.constData());
        QCOMPARE(TestsRules::shortDate(parsed(value)), shortDate);
        QCOMPARE(TestsRules::historyDateTime(parsed(value)), history);
    }

    // Which of the two times is present picks the wording: a range for both, a deadline for the
    // end alone, an opening for the start alone.
    void scheduleText_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << QByteArray(R"({"start_time":"2025-03-05T09:05:00Z","end_time":"2025-03-05T11:00:00Z"})")
                              << u"Schedule: 5 Mar, 9:05 AM – 5 Mar, 11:00 AM"_s;
        QTest::newRow("end only") << QByteArray(R"({"end_time":"2025-03-05T11:00:00Z"})") << u"Deadline: 5 Mar, 11:00 AM"_s;
        QTest::newRow("start only") << QByteArray(R"({"start_time":"2025-03-05T12:00:00Z"})") << u"Opens: 5 Mar, 12:00 PM"_s;
        // QString equality treats null and empty alike, so either passes for a test with no times.
        QTest::newRow("neither") << QByteArray("{}") << QString();
    }
    void scheduleText()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QCOMPARE(TestsRules::scheduleText(testWith(json)), text);
    }

    // The rows fix the precedence of the flags. A used-up single attempt is decided first, then
    // expiry, then upcoming, and what remains is open. A certificate needs an approved attempt
    // that also passed.
    void footer_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("certificate");
        QTest::newRow("live") << QByteArray(R"({"status":"running"})") << u"1 Attempt Allowed"_s << true << false;
        QTest::newRow("expired and upcoming") << QByteArray(R"({"is_expired":true,"is_upcoming":true})") << u"Time Over"_s
                                              << false << false;
        QTest::newRow("upcoming with a start")
            << QByteArray(R"({"is_upcoming":true,"start_time":"2025-03-05T09:05:00Z"})") << u"Starts 5 Mar, 9:05 AM"_s
            << false << false;
        QTest::newRow("upcoming without a start") << QByteArray(R"({"is_upcoming":true})") << u"Upcoming"_s << false << false;
        // With one_attempt_only explicitly false, an earlier attempt, even a passed one, leaves
        // the test open and offers no certificate here.
        QTest::newRow("several attempts, attempted")
            << QByteArray(R"({"one_attempt_only":false,"attempted":true,"is_approved":true,"is_passed":true})")
            << u"1 Attempt Allowed"_s << true << false;
        // Leaving out one_attempt_only acts as a single attempt, and leaving out is_approved keeps
        // the result in review.
        QTest::newRow("in review") << QByteArray(R"({"attempted":true})") << u"Submitted (In Review)"_s << false << false;
        QTest::newRow("expired, in review") << QByteArray(R"({"attempted":true,"is_expired":true})")
                                            << u"Submitted (In Review)"_s << false << false;
        QTest::newRow("passed") << QByteArray(R"({"attempted":true,"is_approved":true,"is_passed":true})")
                                << u"Attempt Completed"_s << false << true;
        // There is no is_passed here, so the marks decide, and reaching the pass mark exactly is
        // enough.
        QTest::newRow("score at the pass marks")
            << QByteArray(R"({"attempted":true,"is_approved":true,"passing_marks":4,"score_obtained":4})")
            << u"Attempt Completed"_s << false << true;
        // The raw score is compared: 3.5 would be displayed as 4 and would wrongly reach the pass
        // mark if rounded first.
        QTest::newRow("score below the pass marks")
            << QByteArray(R"({"attempted":true,"is_approved":true,"passing_marks":4,"score_obtained":3.5})")
            << u"Attempt Completed"_s << false << false;
        // An absent score is not read as 0, which would otherwise meet a pass mark of 0 and earn a
        // certificate.
        QTest::newRow("no score") << QByteArray(R"({"attempted":true,"is_approved":true,"passing_marks":0})")
                                  << u"Attempt Completed"_s << false << false;
    }
    void footer()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QFETCH(bool, open);
        QFETCH(bool, certificate);
        const TestModel test = testWith(json);
        QCOMPARE(TestsRules::footerText(test), text);
        QCOMPARE(TestsRules::isOpen(test), open);
        QCOMPARE(TestsRules::offersCertificate(test), certificate);
    }

    // Expired outranks upcoming when both flags are set, the same order as in the footer.
    void badge()
    {
        QCOMPARE(TestsRules::badgeText(TestsRules::badge(testWith(R"({"is_expired":true,"is_upcoming":true})"))), u"EXPIRED"_s);
        QCOMPARE(TestsRules::badgeText(TestsRules::badge(testWith(R"({"is_upcoming":true})"))), u"UPCOMING"_s);
        QCOMPARE(TestsRules::badgeText(TestsRules::badge(testWith(R"({"status":"running"})"))), u"LIVE"_s);
    }

    // Halves round away from zero, so 3.5 gives 4 and -2.5 gives -3.
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("up") << 7.6 << u"8"_s;
        QTest::newRow("half") << 3.5 << u"4"_s;
        QTest::newRow("whole") << 10.0 << u"10"_s;
        // Rounding a small negative must not leave a minus sign in front of the zero.
        QTest::newRow("small negative") << -0.4 << u"0"_s;
        QTest::newRow("negative half") << -2.5 << u"-3"_s;
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(TestsRules::wholeNumber(value), text);
    }

    // The penalty keeps its decimals, unlike other marks put through wholeNumber, and the card and
    // the start page word it differently.
    void negativeMarking()
    {
        const TestModel quarter = testWith(R"({"has_negative_marking":true,"negative_marking_per_question":0.25})");
        QCOMPARE(TestsRules::cardNegativeMarking(quarter), u"-0.25 per wrong"_s);
        QCOMPARE(TestsRules::startNegativeMarking(testWith(R"({"has_negative_marking":true,"negative_marking_per_question":0.5})")),
                 u"-0.5 per wrong answer"_s);
        // The flag decides, not the amount: 0.5 is given but has_negative_marking is absent, so
        // both texts say None.
        const TestModel none = testWith(R"({"negative_marking_per_question":0.5})");
        QCOMPARE(TestsRules::cardNegativeMarking(none), u"None"_s);
        QCOMPARE(TestsRules::startNegativeMarking(none), u"None"_s);
    }

    // Empty or missing names fall back to fixed words, and an empty subject also drops the bullet
    // that would precede it.
    void cardTexts()
    {
        QCOMPARE(TestsRules::courseChip(testWith(R"({"course_title":""})")), u"General Exam"_s);
        QCOMPARE(TestsRules::instructorLine(testWith(R"({"subject":""})")), u"Instructor: Instructor"_s);
        QCOMPARE(TestsRules::instructorLine(testWith(R"({"teacher_name":"Ravi Kumar","subject":"Physics"})")),
                 u"Instructor: Ravi Kumar • Physics"_s);
    }

    // Only a plain run of digits is accepted as an id. QString::toLongLong alone would not be
    // strict enough, as it skips surrounding whitespace and would take " 501".
    void questionIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("sendable");
        QTest::newRow("digits") << u"501"_s << true;
        QTest::newRow("letters") << u"q-501"_s << false;
        QTest::newRow("absent") << u"null"_s << false;
        QTest::newRow("blank around") << u" 501"_s << false;
        QTest::newRow("fraction") << u"5.5"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void questionIds()
    {
        QFETCH(QString, id);
        QFETCH(bool, sendable);
        QCOMPARE(TestsRules::questionId(id).has_value(), sendable);
        // Dereferencing an empty optional is undefined, so the number is compared only in rows
        // that expect one; a failed check above has already left the slot.
        if (sendable)
            QCOMPARE(*TestsRules::questionId(id), id.toLongLong());
    }

    // The result is held between 0 and 1: 12 of 10 would be 1.2 and is cut to 1, and a negative
    // score gives 0. A total of zero yields 0 with no division.
    void scoreFraction_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("fraction");
        QTest::newRow("part") << 6.0 << 8.0 << 0.75;
        QTest::newRow("no total") << 5.0 << 0.0 << 0.0;
        QTest::newRow("over") << 12.0 << 10.0 << 1.0;
        QTest::newRow("negative") << -2.0 << 10.0 << 0.0;
    }
    void scoreFraction()
    {
        QFETCH(double, score);
        QFETCH(double, total);
        QFETCH(double, fraction);
        // QCOMPARE on doubles allows a tiny relative difference, which shrinks to nothing at zero,
        // so the zero rows need an exact 0.
        QCOMPARE(TestsRules::scoreFraction(score, total), fraction);
    }

    void percentages()
    {
        // The colour follows the line before rounding: 49.6 shows 50% but is below it.
        QVERIFY(!TestsRules::goodPercentage(49.6));
        QCOMPARE(TestsRules::percentageText(49.6), u"50%"_s);
        // The line itself counts as good, so the comparison has to include 50.
        QVERIFY(TestsRules::goodPercentage(50));
        QVERIFY(TestsRules::goodPercentage(72));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file included after it
// is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestUiStudentTestsRules)
#include "test_ui_student_tests_rules.moc"
