// The rules behind the student dashboard and analytics pages, apart from
// their views: the texts a careless build gets wrong, the calendar's cells
// and what each chart column shows.

#include "screens/student/activity_amount_chart.h"
#include "screens/student/activity_kinds_chart.h"
#include "screens/student/month_calendar.h"
#include "screens/student/student_dashboard_rules.h"
#include "test_support.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using TestSupport::objectOf;

// Lets an optional user be a column of a data table: QTest keeps each cell by its metatype, and
// both addColumn in whoIsGreeted_data and QFETCH in whoIsGreeted name this type.
Q_DECLARE_METATYPE(std::optional<AppUser>)

namespace {

// Goes through fromJson instead of setting fields, so the tests that use it also meet the defaults
// for keys the JSON leaves out, such as the missing stats, series and teacher in the rows below.
StudentDashboardData dataOf(const QByteArray &json)
{
    return StudentDashboardData::fromJson(objectOf(json));
}

// The default initial matches neither of the full names used below. A "U" in a result would
// therefore show that the sent initial was taken where the name should have decided.
AppUser userNamed(const QString &name, const QString &initial = u"U"_s)
{
    Json::Object json{{"name", Json::value(name)}, {"role", "student"}, {"avatar_initial", Json::value(initial)}};
    return AppUser::fromJson(json);
}

// Turns a column's segments into one comparable text, in the order they are held: segments 0 and 1
// give "0,1". A column without segments gives an empty string, which compares equal to the
// QString() in the tables.
QString kindsOf(const ActivityKindsChart::Column &column)
{
    QStringList kinds;
    for (int kind : column.kinds)
        kinds << QString::number(kind);
    return kinds.join(u',');
}

} // namespace

// QTest runs each private slot as a test, and one with a partner named with _data runs once per
// row of that table. The class has no fields, so no test depends on what another left behind and a
// new row can go anywhere.
class TestStudentDashboardRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows cover all seven weekdays. The day has no leading zero (March 3, not March 03), and
    // the names are English, so a line built from the system's locale would fail on a machine set
    // to another language.
    void dateLine_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("line");
        QTest::newRow("Tuesday") << QDate(2026, 3, 3) << u"Tuesday, March 3, 2026"_s;
        QTest::newRow("Sunday, two-digit day") << QDate(2026, 3, 15) << u"Sunday, March 15, 2026"_s;
        QTest::newRow("Monday") << QDate(2026, 1, 5) << u"Monday, January 5, 2026"_s;
        QTest::newRow("leap day") << QDate(2024, 2, 29) << u"Thursday, February 29, 2024"_s;
        QTest::newRow("year's end") << QDate(2025, 12, 31) << u"Wednesday, December 31, 2025"_s;
        QTest::newRow("Saturday") << QDate(2026, 8, 1) << u"Saturday, August 1, 2026"_s;
        QTest::newRow("Friday") << QDate(2026, 5, 1) << u"Friday, May 1, 2026"_s;
    }

    void dateLine()
    {
        QFETCH(QDate, date);
        QFETCH(QString, line);
        QCOMPARE(DashboardRules::dateLine(date), line);
    }

    // The expected initial follows the name when there is one, not the avatar initial sent with
    // it, and the last row shows the one case where the sent initial counts.
    void whoIsGreeted_data()
    {
        QTest::addColumn<std::optional<AppUser>>("user");
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<QString>("initial");
        QTest::newRow("no user") << std::optional<AppUser>() << u"Hello, Student!"_s << u"S"_s;
        QTest::newRow("named") << std::optional<AppUser>(userNamed(u"Aarav Sharma"_s)) << u"Hello, Aarav Sharma!"_s << u"A"_s;
        // The greeting keeps the title, but the initial skips it: "Dr. Meera Iyer" gives M, not D.
        QTest::newRow("honorific") << std::optional<AppUser>(userNamed(u"Dr. Meera Iyer"_s)) << u"Hello, Dr. Meera Iyer!"_s
                                   << u"M"_s;
        // The name falls back, the initial still comes from the user.
        QTest::newRow("empty name") << std::optional<AppUser>(userNamed(QString(), u"Z"_s)) << u"Hello, Student!"_s
                                    << u"Z"_s;
    }

    void whoIsGreeted()
    {
        QFETCH(std::optional<AppUser>, user);
        QFETCH(QString, greeting);
        QFETCH(QString, initial);
        // The two rules are chained, so the row states only the final text. A fallback moved from
        // one of them to the other would still pass.
        QCOMPARE(DashboardRules::greeting(DashboardRules::displayName(user)), greeting);
        QCOMPARE(DashboardRules::displayInitial(user), initial);
    }

    // The four texts do not share one plural rule. Courses are singular at 0 and 1, active courses
    // only at 1, and lessons and lectures stay plural even at 1. Folding them into a single helper
    // would break the rows for 0 and 1.
    void counts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("courses");
        QTest::addColumn<QString>("lessons");
        QTest::addColumn<QString>("lectures");
        QTest::addColumn<QString>("activeCourses");
        QTest::newRow("0") << 0 << u"0 Course"_s << u"0 Lessons"_s << u"0 Lectures"_s << u"0 Active Courses"_s;
        QTest::newRow("1") << 1 << u"1 Course"_s << u"1 Lessons"_s << u"1 Lectures"_s << u"1 Active Course"_s;
        QTest::newRow("2") << 2 << u"2 Courses"_s << u"2 Lessons"_s << u"2 Lectures"_s << u"2 Active Courses"_s;
        QTest::newRow("12") << 12 << u"12 Courses"_s << u"12 Lessons"_s << u"12 Lectures"_s << u"12 Active Courses"_s;
    }

    void counts()
    {
        QFETCH(int, count);
        QFETCH(QString, courses);
        QFETCH(QString, lessons);
        QFETCH(QString, lectures);
        QFETCH(QString, activeCourses);
        QCOMPARE(DashboardRules::coursesValue(count), courses);
        QCOMPARE(DashboardRules::lessonsValue(count), lessons);
        QCOMPARE(DashboardRules::lecturesValue(count), lectures);
        QCOMPARE(DashboardRules::activeCoursesLine(count), activeCourses);
    }

    // Zero counts as a rise and gets a plus. The line and the badge differ only in their ending,
    // so both are checked from the same percent.
    void growthWithItsSign_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("badge");
        QTest::newRow("rise") << 12 << u"+12% this month"_s << u"+12% Growth"_s;
        QTest::newRow("none") << 0 << u"+0% this month"_s << u"+0% Growth"_s;
        // Not "+-3%": a fall carries its own sign only.
        QTest::newRow("fall") << -3 << u"-3% this month"_s << u"-3% Growth"_s;
        QTest::newRow("large fall") << -150 << u"-150% this month"_s << u"-150% Growth"_s;
    }

    void growthWithItsSign()
    {
        QFETCH(int, percent);
        QFETCH(QString, line);
        QFETCH(QString, badge);
        QCOMPARE(DashboardRules::growthLine(percent), line);
        // The badge can be read only from the finished cards, so the percent travels through a
        // whole record. The growth card is the second one, at index 1.
        const StudentDashboardData data = dataOf("{\"stats\":{\"growth_percent\":" + QByteArray::number(percent) + "}}");
        QCOMPARE(DashboardRules::habitCards(data).at(1).badge, badge);
    }

    // Zero and negative counts share the general text, one is singular, and larger counts are
    // plural.
    void newTestsLine_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("line");
        QTest::newRow("none") << 0 << u"Practice tests, exams & scorecard"_s;
        QTest::newRow("negative") << -1 << u"Practice tests, exams & scorecard"_s;
        QTest::newRow("one") << 1 << u"1 new test available!"_s;
        QTest::newRow("two") << 2 << u"2 new tests available!"_s;
        QTest::newRow("three") << 3 << u"3 new tests available!"_s;
    }

    void newTestsLine()
    {
        QFETCH(int, count);
        QFETCH(QString, line);
        QCOMPARE(DashboardRules::newTestsLine(count), line);
    }

    // The rule has to absorb the error of binary fractions and still cut. 0.29 * 100 is
    // 28.999999999999996, which a bare cast turns into 28, while 0.999 must stay 99 and not become
    // 100. Any tolerance must be far smaller than a real fraction of a percent.
    void wholePercent_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("percent");
        // Each of these times 100 lands a hair below the whole number.
        QTest::newRow("0.29") << 0.29 << 29;
        QTest::newRow("0.57") << 0.57 << 57;
        QTest::newRow("0.58") << 0.58 << 58;
        // The error can fall the other way too: 0.07 * 100 is slightly above 7, so a rule that
        // rounds up to make good the rows above would give 8 here.
        QTest::newRow("0.07 lands above") << 0.07 << 7;
        // A real fraction is still cut, never rounded.
        QTest::newRow("0.999") << 0.999 << 99;
        QTest::newRow("0.145") << 0.145 << 14;
        // 66.67 is cut to 66, where rounding would give 67.
        QTest::newRow("2/3") << 2.0 / 3 << 66;
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("whole") << 1.0 << 100;
        // There is no cap at 100; a caller that needs one must apply it itself.
        QTest::newRow("over") << 1.2 << 120;
        // -29.5 becomes -29. Rounding down with floor would give -30.
        QTest::newRow("negative, toward zero") << -0.295 << -29;
        // The product is -28.999999999999996, so the tolerance has to work away from zero for
        // negative values. Adding a small positive amount before the cut would leave -28.
        QTest::newRow("negative, a hair above") << -0.29 << -29;
        // Casting a NaN to int is undefined in C++, so it has to be caught before the cast.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    }

    void wholePercent()
    {
        QFETCH(double, fraction);
        QFETCH(int, percent);
        QCOMPARE(DashboardRules::wholePercent(fraction), percent);
    }

    // The rows fit a share of 500 for points and of 100 for the two completed rings, each held
    // between its own least value and 1. For 1, the shares 0.002 and 0.01 lie below the least
    // values 0.1, 0.05 and 0.02. For 50, points reach 50 / 500 = 0.1, exactly the least value,
    // while the others show 0.5.
    void ringFractions_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("completed");
        QTest::addColumn<double>("analytics");
        QTest::newRow("zero") << 0 << 0.1 << 0.05 << 0.02;
        QTest::newRow("negative") << -40 << 0.1 << 0.05 << 0.02;
        QTest::newRow("one") << 1 << 0.1 << 0.05 << 0.02;
        QTest::newRow("half") << 50 << 0.1 << 0.5 << 0.5;
        QTest::newRow("250") << 250 << 0.5 << 1.0 << 1.0;
        QTest::newRow("500") << 500 << 1.0 << 1.0 << 1.0;
        QTest::newRow("900") << 900 << 1.0 << 1.0 << 1.0;
    }

    void ringFractions()
    {
        QFETCH(int, value);
        QFETCH(double, points);
        QFETCH(double, completed);
        QFETCH(double, analytics);
        // QCOMPARE compares doubles with a relative tolerance, so the division need not match to
        // the last bit. This works because no expected value is zero.
        QCOMPARE(DashboardRules::pointsFraction(value), points);
        QCOMPARE(DashboardRules::completedFraction(value), completed);
        QCOMPARE(DashboardRules::analyticsCompletedFraction(value), analytics);
    }

    void analyticsTexts()
    {
        // The first course sends an empty teacher and the second sends no teacher key at all. The
        // two cases end in different texts, so an empty string must not be treated as a missing
        // key when the record is read.
        const StudentDashboardData data = dataOf(R"({"stats":{"total_lessons":17},
            "learning_activity":{"months":["Jun","Jul"]},
            "courses":[{"id":1,"teacher_name":"","total_lessons":6},{"id":2,"total_lessons":1}]})");
        QCOMPARE(DashboardRules::instructorLine(data.courses.at(0)), u"Instructor: Faculty \u2022 6 Lessons"_s);
        // A course sent without a teacher carries the record's default.
        QCOMPARE(DashboardRules::instructorLine(data.courses.at(1)), u"Instructor: Korvel Faculty \u2022 1 Lessons"_s);
        // The footnote names the last month of the list, Jul and not Jun, so the months have to
        // arrive oldest first.
        QCOMPARE(DashboardRules::activityFootnote(data.months, data.totalLessons),
                 u"Most recent study sessions recorded in Jul with 17 total lessons enrolled."_s);
        // Without months there is no last entry to read, and general words take its place.
        QCOMPARE(DashboardRules::activityFootnote({}, 0),
                 u"Most recent study sessions recorded in recent months with 0 total lessons enrolled."_s);
    }

    void habitCards_data()
    {
        QTest::addColumn<QByteArray>("stats");
        QTest::addColumn<QStringList>("badges");
        QTest::addColumn<QStringList>("titles");
        // The first badge depends on completed lessons, not on the percentage: 40 percent is sent,
        // but with no completed lesson the card still says "Get Started".
        QTest::newRow("nothing yet, progress sent") << QByteArray(R"({"overall_progress_percent":40})")
                                                   << QStringList{u"Get Started"_s, u"+0% Growth"_s, u"Explore Tests"_s}
                                                   << QStringList{u"Start Your First Lesson"_s, u"0 Reward Points"_s,
                                                                  u"Exams & Certifications"_s};
        // With one test the title stays plural, "1 Tests Available", unlike newTestsLine, which
        // has a singular form for 1.
        QTest::newRow("under way")
            << QByteArray(R"({"completed_lessons":5,"overall_progress_percent":29,"total_points":1260,"growth_percent":-5,
                              "student_new_tests_count":1})")
            << QStringList{u"29% Progress"_s, u"-5% Growth"_s, u"Attempt Now"_s}
            << QStringList{u"5 Lectures Completed"_s, u"1260 Reward Points"_s, u"1 Tests Available"_s};
    }

    void habitCards()
    {
        QFETCH(QByteArray, stats);
        QFETCH(QStringList, badges);
        QFETCH(QStringList, titles);
        const QList<DashboardRules::HabitCard> cards = DashboardRules::habitCards(dataOf("{\"stats\":" + stats + "}"));
        // This check comes first because a failed QCOMPARE leaves the function, so the at(i) calls
        // below cannot run past the end of a shorter list.
        QCOMPARE(cards.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(cards.at(i).badge, badges.at(i));
            QCOMPARE(cards.at(i).title, titles.at(i));
            // Only the third card leads to the tests, and it does so in both rows, whether new
            // tests exist or not.
            QCOMPARE(cards.at(i).opensTests, i == 2);
        }
    }

    // Weeks start on Sunday, so lead is both the first day's weekday counted from 0 and the number
    // of cells taken from the month before. December 2026 starts on a Tuesday: 2 + 31 = 33 cells,
    // filled up to 35, so the grid begins with November 29 and 30 and ends with January 1 and 2.
    void calendarCells_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("lead");
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("firstShown");
        QTest::addColumn<int>("lastShown");
        // A February of 28 days from a Sunday: four rows, then March 1 to 7.
        QTest::newRow("Sunday, 28 days") << 2026 << 2 << 0 << 35 << 1 << 7;
        QTest::newRow("Monday") << 2025 << 12 << 1 << 35 << 30 << 3;
        QTest::newRow("Tuesday") << 2026 << 12 << 2 << 35 << 29 << 2;
        QTest::newRow("Wednesday") << 2025 << 10 << 3 << 35 << 28 << 1;
        // 4 + 31 fills exactly five rows.
        QTest::newRow("Thursday, 31 days") << 2026 << 1 << 4 << 35 << 28 << 31;
        QTest::newRow("Friday, 31 days") << 2026 << 5 << 5 << 42 << 26 << 6;
        // 6 + 31 = 37 cells need a sixth row, so 42 are shown and 42 - 37 = 5 days come from
        // September.
        QTest::newRow("Saturday, 31 days") << 2026 << 8 << 6 << 42 << 26 << 5;
        QTest::newRow("Saturday, 30 days") << 2025 << 11 << 6 << 42 << 26 << 6;
        // The month before belongs to another year here: the five leading cells are December 27 to
        // 31, 2026.
        QTest::newRow("January after December") << 2027 << 1 << 5 << 42 << 27 << 6;
    }

    void calendarCells()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, lead);
        QFETCH(int, cells);
        QFETCH(int, firstShown);
        QFETCH(int, lastShown);
        const QList<MonthCalendar::Cell> shown = MonthCalendar::cells(year, month);
        QCOMPARE(shown.size(), cells);
        QCOMPARE(shown.first().day, firstShown);
        QCOMPARE(shown.last().day, lastShown);
        const int days = QDate(year, month, 1).daysInMonth();
        for (int k = 0; k < shown.size(); ++k) {
            // Cells from lead up to, but not including, lead + days belong to the month. With lead
            // 2 and 31 days, k = 2 is day 1 and k = 32 is day 31. Days repeat between neighbouring
            // months, so the flag is what tells them apart.
            const bool inMonth = k >= lead && k < lead + days;
            QCOMPARE(shown.at(k).inMonth, inMonth);
            if (inMonth)
                QCOMPARE(shown.at(k).day, k - lead + 1);
        }
        // The days before the month count up to the previous month's last day.
        if (lead > 0)
            QCOMPARE(shown.at(lead - 1).day, QDate(year, month, 1).addDays(-1).day());
    }

    // Each entry of kinds describes one column by the numbers of its segments. The rows tie 0 to
    // video, 1 to reading, 2 to assignment and 3 to quiz, so changing that order changes the
    // expected texts.
    void kindsChartColumns_data()
    {
        QTest::addColumn<QByteArray>("activity");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("no months") << QByteArray("{}") << QStringList() << QStringList();
        // The months decide how many columns there are. A series that ends early counts as zero
        // afterwards, as video does in Feb, and values beyond the last month, the 9 and the 4, are
        // dropped.
        QTest::newRow("short and long series")
            << QByteArray(R"({"months":["Jan","Feb","Mar"],"activity_data":{"video":[2],"reading":[0,1,0,0,9],"quiz":[0,0,0,4]}})")
            << QStringList{u"Jan"_s, u"Feb"_s, u"Mar"_s}
            // The last month shows every segment, even without activity.
            << QStringList{u"0"_s, u"1"_s, u"0,1,2,3"_s};
        // A month in the middle without activity keeps its column and label but has no segments.
        QTest::newRow("quiz only, then nothing")
            << QByteArray(R"({"months":["Jan","Feb","Mar"],"activity_data":{"video":[0,0,1],"quiz":[3,0,0]}})")
            << QStringList{u"Jan"_s, u"Feb"_s, u"Mar"_s} << QStringList{u"3"_s, QString(), u"0,1,2,3"_s};
        // A count below zero gives no segment, just like zero: Jan shows only the assignment.
        QTest::newRow("negative count") << QByteArray(R"({"months":["Jan","Feb"],"activity_data":{"video":[-2],"assignment":[3]}})")
                                        << QStringList{u"Jan"_s, u"Feb"_s} << QStringList{u"2"_s, u"0,1,2,3"_s};
    }

    void kindsChartColumns()
    {
        QFETCH(QByteArray, activity);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, kinds);
        const QList<ActivityKindsChart::Column> columns =
            ActivityKindsChart::columns(dataOf("{\"learning_activity\":" + activity + "}"));
        QCOMPARE(columns.size(), labels.size());
        for (int i = 0; i < columns.size(); ++i) {
            QCOMPARE(columns.at(i).label, labels.at(i));
            // The flag must be set on the final column alone, since that column is the one drawn
            // with all its segments.
            QCOMPARE(columns.at(i).last, i == columns.size() - 1);
            QCOMPARE(kindsOf(columns.at(i)), kinds.at(i));
        }
    }

    // The rows fit 16 units of height per activity, at least 24 once there is one, at most 120,
    // and 8 for an empty month. Segments divide the height by count: 2, 1, 0, 1 makes 4 * 16 = 64,
    // split into 32, 16 and 16.
    void amountChartBars_data()
    {
        QTest::addColumn<QByteArray>("counts");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("segments");
        QTest::newRow("2, 1, 0, 1") << QByteArray(R"("video":[2],"reading":[1],"assignment":[0],"quiz":[1])") << 64
                                    << u"0:32 1:16 3:16"_s;
        QTest::newRow("one of any kind") << QByteArray(R"("assignment":[1])") << 24 << u"2:24"_s;
        // 8 * 16 = 128 is cut to 120, and the segments shrink with it to 60 each, so they still
        // add up to the bar.
        QTest::newRow("eight") << QByteArray(R"("video":[4],"reading":[4])") << 120 << u"0:60 1:60"_s;
        QTest::newRow("many") << QByteArray(R"("video":[30])") << 120 << u"0:120"_s;
        QTest::newRow("nothing") << QByteArray(R"("video":[0])") << 8 << QString();
        QTest::newRow("missing series") << QByteArray() << 8 << QString();
        // A negative count lowers the total but draws nothing.
        QTest::newRow("negative") << QByteArray(R"("video":[3],"quiz":[-1])") << 32 << u"0:32"_s;
        // 1 - 1 leaves a total of 0, so the bar is an empty month's and even the video is not
        // drawn.
        QTest::newRow("negative total") << QByteArray(R"("video":[1],"quiz":[-1])") << 8 << QString();
    }

    void amountChartBars()
    {
        QFETCH(QByteArray, counts);
        QFETCH(int, height);
        QFETCH(QString, segments);
        const QList<ActivityAmountChart::Bar> bars = ActivityAmountChart::bars(
            dataOf(R"({"learning_activity":{"months":["Jul"],"activity_data":{)" + counts + "}}}"));
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars.first().height, height);
        QStringList shown;
        // Heights are rounded before they become text, so a tiny error in the division cannot
        // change the result. A segment reads as kind:height, for example "3:16".
        for (const ActivityAmountChart::Segment &segment : bars.first().segments)
            shown << u"%1:%2"_s.arg(segment.kind).arg(std::round(segment.height));
        QCOMPARE(shown.join(u' '), segments);
        QVERIFY(bars.first().last);
    }
};

// The class is declared in a source file, so its moc output has to be included below it, where the
// class is complete. Without that the slots have no meta-object code to run from.
QTEST_MAIN(TestStudentDashboardRules)
#include "test_ui_student_dashboard_rules.moc"
