// Relative times, dates and rupee amounts, with the boundaries where an
// off-by-one shows.

#include "utils/formatters.h"

#include "local_zone.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <ctime>
#include <limits>

using namespace Qt::StringLiterals;

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row. Several slots are named like the functions they test, which hides those functions inside
// the class; the calls therefore need the leading "::". Expected dates rest on the time zone that
// main sets before the tests start.
class TestFormatters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void timeAgo_data();
    void timeAgo();
    void timeAgoAcrossZones();

    void formatDate_data();
    void formatDate();
    void formatDateTime_data();
    void formatDateTime();
    void shownInUsersZone_data();
    void shownInUsersZone();
    void invalidDates();

    void formatCurrency_data();
    void formatCurrency();
};

// Runs once before the other tests. German would write "Dez" for "Dec" and group digits with
// points, so a formatter that follows the default locale fails its rows.
void TestFormatters::initTestCase()
{
    // The formatters must not follow the system locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestFormatters::timeAgo_data()
{
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("expected");

    constexpr qint64 minute = 60;
    constexpr qint64 hour = 60 * minute;
    constexpr qint64 day = 24 * hour;
    QTest::newRow("now") << qint64(0) << u"just now"_s;
    QTest::newRow("59 seconds") << qint64(59) << u"just now"_s;
    // A negative age puts the time three days after now; a clock that runs ahead must not give a
    // negative count.
    QTest::newRow("future") << -qint64(3 * day) << u"just now"_s;
    QTest::newRow("1 minute") << minute << u"1m ago"_s;
    // 59 * 60 + 59 = 3599 seconds, one short of an hour: the minutes are cut off, not rounded up
    // to 60.
    QTest::newRow("59 minutes 59 seconds") << 59 * minute + 59 << u"59m ago"_s;
    QTest::newRow("1 hour") << hour << u"1h ago"_s;
    QTest::newRow("23 hours 59 minutes") << 23 * hour + 59 * minute << u"23h ago"_s;
    QTest::newRow("1 day") << day << u"1d ago"_s;
    // 6 days and 23 hours are 601200 seconds, still below the 604800 of a full week, where the
    // text changes from an age to a date.
    QTest::newRow("6 days 23 hours") << 6 * day + 23 * hour << u"6d ago"_s;
    QTest::newRow("exactly 7 days") << 7 * day << u"3 Mar 2025"_s;
    // 365 days lead back to the same day of 2024, because that year's 29 February lies before 10
    // March.
    QTest::newRow("a year") << 365 * day << u"10 Mar 2024"_s;
}

void TestFormatters::timeAgo()
{
    QFETCH(qint64, secondsAgo);
    // A fixed "now" keeps the boundary rows exact; with the real clock, the time spent between two
    // calls could push a row over its edge.
    const QDateTime now(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC);
    QTEST(::timeAgo(now.addSecs(-secondsAgo), now), "expected");
}

// The difference is between instants, whatever zones they are given in.
void TestFormatters::timeAgoAcrossZones()
{
    const QDateTime now(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC);
    const QDateTime sentInUtc(QDate(2025, 3, 10), QTime(11, 55), Qt::UTC);
    // In India now reads 17:30 while the sent time reads 11:55. Subtracting the clock readings
    // would give over five hours; the instants are five minutes apart.
    QCOMPARE(::timeAgo(sentInUtc, now.toLocalTime()), u"5m ago"_s);
    // Without a second argument the age is counted from the current time. Starting at 120 seconds
    // leaves almost a minute before the text would turn to "3m ago".
    QCOMPARE(::timeAgo(QDateTime::currentDateTime().addSecs(-120)), u"2m ago"_s);
}

void TestFormatters::formatDate_data()
{
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<QString>("expected");

    QTest::newRow("single-digit day") << QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC) << u"5 Mar 2024"_s;
    QTest::newRow("September") << QDateTime(QDate(2023, 9, 30), QTime(0, 0), Qt::LocalTime) << u"30 Sep 2023"_s;
    QTest::newRow("December") << QDateTime(QDate(2025, 12, 1), QTime(8, 0), Qt::LocalTime) << u"1 Dec 2025"_s;
    // 23:30 UTC is the next day in India, where the test runs.
    QTest::newRow("utc late evening is the next day") << QDateTime(QDate(2024, 3, 5), QTime(23, 30), Qt::UTC)
                                                      << u"6 Mar 2024"_s;
}

void TestFormatters::formatDate()
{
    QFETCH(QDateTime, instant);
    QTEST(::formatDate(instant), "expected");
}

void TestFormatters::formatDateTime_data()
{
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<QString>("expected");

    // Local times are used so that the hour given is the hour shown, which leaves the twelve-hour
    // clock as the only thing these rows test.
    auto at = [](int h, int m) { return QDateTime(QDate(2024, 3, 5), QTime(h, m), Qt::LocalTime); };
    // Hour 0 is written as 12 AM, and hour 12 below as 12 PM; a plain remainder by 12 would show 0
    // for both.
    QTest::newRow("just after midnight") << at(0, 5) << u"5 Mar, 12:05 AM"_s;
    QTest::newRow("morning") << at(9, 30) << u"5 Mar, 9:30 AM"_s;
    QTest::newRow("before noon") << at(11, 59) << u"5 Mar, 11:59 AM"_s;
    QTest::newRow("noon") << at(12, 0) << u"5 Mar, 12:00 PM"_s;
    QTest::newRow("afternoon") << at(13, 7) << u"5 Mar, 1:07 PM"_s;
    QTest::newRow("last minute") << at(23, 59) << u"5 Mar, 11:59 PM"_s;
    QTest::newRow("local text unchanged") << QDateTime(QDate(2024, 11, 21), QTime(18, 45), Qt::LocalTime)
                                          << u"21 Nov, 6:45 PM"_s;
    // 14:35 UTC plus 5:30 is 20:05, shown as 8:05 PM.
    QTest::newRow("utc shown in India") << QDateTime(QDate(2024, 3, 5), QTime(14, 35), Qt::UTC) << u"5 Mar, 8:05 PM"_s;
}

void TestFormatters::formatDateTime()
{
    QFETCH(QDateTime, instant);
    QTEST(::formatDateTime(instant), "expected");
}

// Zones either side of UTC, with instants whose local day is not the UTC one.
void TestFormatters::shownInUsersZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateTime");

    const QByteArray india = "Asia/Kolkata";
    const QByteArray newYork = "America/New_York";
    // The days used lie before New York's change to summer time on 10 March 2024, so that zone is
    // five hours behind UTC in these rows.
    auto utc = [](int day, int h, int m) { return QDateTime(QDate(2024, 3, day), QTime(h, m), Qt::UTC); };
    // The offset is 5 * 3600 + 1800 = 19800 seconds, or 5:30. The instant is thus 14:35 UTC, which
    // is 9:35 AM in New York.
    const QDateTime submitted(QDate(2024, 3, 5), QTime(20, 5), Qt::OffsetFromUTC, 5 * 3600 + 1800);
    QTest::newRow("India, Indian offset") << india << submitted << u"5 Mar 2024"_s << u"5 Mar, 8:05 PM"_s;
    QTest::newRow("India, utc") << india << utc(5, 14, 35) << u"5 Mar 2024"_s << u"5 Mar, 8:05 PM"_s;
    QTest::newRow("India, next day") << india << utc(5, 23, 30) << u"6 Mar 2024"_s << u"6 Mar, 5:00 AM"_s;
    QTest::newRow("New York, Indian offset") << newYork << submitted << u"5 Mar 2024"_s << u"5 Mar, 9:35 AM"_s;
    QTest::newRow("New York, day before") << newYork << utc(6, 2, 0) << u"5 Mar 2024"_s << u"5 Mar, 9:00 PM"_s;
    // This value is built before the test puts the row's zone in force. A local QDateTime is
    // expected to keep its clock reading, so 23:10 stays 11:10 PM.
    QTest::newRow("New York, local") << newYork << QDateTime(QDate(2024, 3, 5), QTime(23, 10), Qt::LocalTime)
                                     << u"5 Mar 2024"_s << u"5 Mar, 11:10 PM"_s;
    // As a list's records hold their instants: in the user's zone already.
    QTest::newRow("New York, held in its zone") << newYork << QDateTime(QDate(2024, 3, 5), QTime(23, 10), QTimeZone(newYork))
                                                << u"5 Mar 2024"_s << u"5 Mar, 11:10 PM"_s;
    QTest::newRow("New York, held in India's zone") << newYork << QDateTime(QDate(2024, 3, 5), QTime(20, 5), QTimeZone(india))
                                                    << u"5 Mar 2024"_s << u"5 Mar, 9:35 AM"_s;
}

void TestFormatters::shownInUsersZone()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, instant);
    // The object needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the first check.
    const LocalZone user(zone.constData());
    QTEST(::formatDate(instant), "date");
    QTEST(::formatDateTime(instant), "dateTime");
    // The user's zone given reads the same, and so does none given.
    QTEST(::formatDateTime(instant, QTimeZone::systemTimeZone()), "dateTime");
    // A default-made QTimeZone is invalid, and stands for "no zone given".
    QTEST(::formatDateTime(instant, QTimeZone()), "dateTime");
}

void TestFormatters::invalidDates()
{
    // An invalid date gives an empty text in all three forms, so a caller need not test the date
    // first.
    QCOMPARE(::formatDate(QDateTime()), QString());
    QCOMPARE(::formatDateTime(QDateTime()), QString());
    QCOMPARE(::formatDateTime(QDateTime(), QTimeZone::systemTimeZone()), QString());
}

void TestFormatters::formatCurrency_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");

    // Digits are grouped the Indian way: the last three together, then pairs, so 1234567 becomes
    // 12,34,567.
    QTest::newRow("zero") << 0.0 << u"₹0"_s;
    QTest::newRow("three digits") << 999.0 << u"₹999"_s;
    QTest::newRow("four digits") << 1000.0 << u"₹1,000"_s;
    QTest::newRow("five digits") << 99999.0 << u"₹99,999"_s;
    QTest::newRow("lakh") << 100000.0 << u"₹1,00,000"_s;
    QTest::newRow("seven digits") << 1234567.0 << u"₹12,34,567"_s;
    QTest::newRow("crore") << 12345678.0 << u"₹1,23,45,678"_s;
    QTest::newRow("eleven digits") << 98765432101.0 << u"₹98,76,54,32,101"_s;
    QTest::newRow("fraction rounds down") << 499.4 << u"₹499"_s;
    QTest::newRow("half rounds up") << 499.5 << u"₹500"_s;
    // Rounding has to come before grouping: 999999.6 becomes 1000000, which has a seventh digit
    // and needs one more separator position.
    QTest::newRow("fraction carries a group") << 999999.6 << u"₹10,00,000"_s;
    QTest::newRow("negative") << -1500.0 << u"-₹1,500"_s;
    // The size is rounded, then the sign goes before the rupee mark: 123456.78 becomes 1,23,457.
    QTest::newRow("negative lakh with paise") << -123456.78 << u"-₹1,23,457"_s;
    QTest::newRow("lakh with paise") << 123456.49 << u"₹1,23,456"_s;
    // 1e21 is larger than a 64-bit integer can hold, so the digits cannot come from a cast to one.
    QTest::newRow("beyond 64 bits") << 1e21 << u"₹1,00,00,00,00,00,00,00,00,00,000"_s;
    // The sign is decided after rounding; otherwise this would read "-₹0".
    QTest::newRow("small negative is zero") << -0.4 << u"₹0"_s;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << u"₹NaN"_s;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << u"₹∞"_s;
}

void TestFormatters::formatCurrency()
{
    QFETCH(double, amount);
    QTEST(::formatCurrency(amount), "expected");
}

// A hand-written main in place of Qt's macro, because the zone must be set before the application
// object and the first use of local time.
int main(int argc, char *argv[])
{
    // East of UTC, so a date shown in the wrong zone would change its day.
    qputenv("TZ", "Asia/Kolkata");
    // Makes the C library take up the changed TZ value.
    tzset();
    QCoreApplication app(argc, argv);
    TestFormatters test;
    // The result of qExec becomes the exit code: zero when all tests pass, otherwise not zero.
    return QTest::qExec(&test, argc, argv);
}

#include "test_formatters.moc"
