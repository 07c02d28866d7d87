// The rules behind the teacher dashboard, apart from its views: the share and
// cut, amounts without grouping, the payout account line, the user's names,
// the chart's columns and bars, and the recent-activity rows' initials.

#include "screens/teacher/teacher_dashboard_rules.h"
#include "test_support.h"

#include <QTest>

using namespace Qt::StringLiterals;
using TestSupport::objectOf;
namespace Rules = TeacherDashboardRules;

// Test data columns store their values through QMetaType, so this type has to be known there
// before identity_data() can use it as a column.
Q_DECLARE_METATYPE(std::optional<AppUser>)

namespace {

// Goes through the real parser, so the rules are tested on what fromJson() yields, its handling of
// absent keys included.
TeacherDashboardData dataOf(const QByteArray &json)
{
    return TeacherDashboardData::fromJson(objectOf(json));
}

// Joining the weights into one text lets a single comparison cover every series, and a failure
// prints the whole column.
QString weightsOf(const Rules::Column &column)
{
    QStringList out;
    for (int weight : column.weights)
        out << QString::number(weight);
    return out.join(u',');
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data is not run itself but fills the
// rows for its namesake, which then runs once per row and reads the columns by name with QFETCH.
class TestUiTeacherDashboardRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shareAndCut_data()
    {
        QTest::addColumn<QByteArray>("stats");
        QTest::addColumn<int>("share");
        QTest::addColumn<QString>("caption");
        QTest::newRow("absent") << QByteArray("{}") << 80 << u"80% Share (20% Cut)"_s;
        // The caption uses the rounded share, and the two figures add up to 100: 92.6 becomes 93,
        // leaving a cut of 7.
        QTest::newRow("92.6 rounds up") << QByteArray(R"({"teacher_share_percentage":92.6})") << 93 << u"93% Share (7% Cut)"_s;
        // The share itself is not capped; only the cut stops at 0 instead of becoming -20.
        QTest::newRow("above 100: no cut") << QByteArray(R"({"teacher_share_percentage":120})") << 120
                                           << u"120% Share (0% Cut)"_s;
        QTest::newRow("0 means unknown") << QByteArray(R"({"teacher_share_percentage":0})") << 80 << u"80% Share (20% Cut)"_s;
        QTest::newRow("negative") << QByteArray(R"({"teacher_share_percentage":-5})") << 80 << u"80% Share (20% Cut)"_s;
        QTest::newRow("70") << QByteArray(R"({"teacher_share_percentage":70})") << 70 << u"70% Share (30% Cut)"_s;
    }

    void shareAndCut()
    {
        QFETCH(QByteArray, stats);
        QFETCH(int, share);
        QFETCH(QString, caption);
        // The row's fragment is nested under "stats", so the "absent" row means an empty stats
        // object, not a missing one.
        const TeacherDashboardData data = dataOf("{\"stats\":" + stats + "}");
        QCOMPARE(Rules::share(data.teacherSharePercentage), share);
        QCOMPARE(Rules::shareCaption(data.teacherSharePercentage), caption);
    }

    void money_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing") << 0.0 << u"₹0.00"_s;
        QTest::newRow("a paisa") << 0.01 << u"₹0.01"_s;
        QTest::newRow("no grouping") << 1234567.5 << u"₹1234567.50"_s;
        // Rounding to two decimals may carry into the whole rupees: 99.999 is shown as 100.00.
        QTest::newRow("rounded to paise") << 99.999 << u"₹100.00"_s;
    }

    void money()
    {
        QFETCH(double, amount);
        QFETCH(QString, shown);
        QCOMPARE(Rules::money(amount), shown);
    }

    void pendingPayoutStatus()
    {
        // A payout is due only strictly above zero: one paisa is enough, while zero and a negative
        // balance are not.
        QVERIFY(!Rules::payoutDue(0));
        QVERIFY(Rules::payoutDue(0.01));
        QVERIFY(!Rules::payoutDue(-3));
    }

    void accountText_data()
    {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing") << QByteArray("{}") << u"Set Account"_s;
        QTest::newRow("UPI") << QByteArray(R"({"payout_method":"upi","upi_id":"meera@okaxis"})") << u"UPI: meera@okaxis"_s;
        QTest::newRow("UPI wins over an account")
            << QByteArray(R"({"payout_method":"upi","upi_id":"meera@okaxis","bank_account_number":"123456789012"})")
            << u"UPI: meera@okaxis"_s;
        // The chosen method counts only when its ID is filled in. With an empty upi_id the text
        // moves on to the bank account and shows its last four digits, 9012 of 123456789012.
        QTest::newRow("UPI without an ID falls to the account")
            << QByteArray(R"({"payout_method":"upi","upi_id":"","bank_account_number":"123456789012"})") << u"A/C: ••••9012"_s;
        // The reverse case: with the bank method a stored UPI ID is ignored.
        QTest::newRow("bank with a UPI ID") << QByteArray(R"({"payout_method":"bank","upi_id":"meera@okaxis","bank_account_number":"55501234"})")
                                            << u"A/C: ••••1234"_s;
        // A number shorter than four digits is shown whole behind the same four dots.
        QTest::newRow("three digits") << QByteArray(R"({"payout_method":"bank","bank_account_number":"789"})") << u"A/C: ••••789"_s;
        QTest::newRow("empty account") << QByteArray(R"({"payout_method":"bank","bank_account_number":""})") << u"Set Account"_s;
    }

    void accountText()
    {
        QFETCH(QByteArray, details);
        QFETCH(QString, shown);
        QCOMPARE(Rules::accountText(dataOf("{\"payout_details\":" + details + "}").payoutDetails), shown);
    }

    void identity_data()
    {
        QTest::addColumn<std::optional<AppUser>>("user");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("initial");
        const auto user = [](const QByteArray &json) { return std::optional<AppUser>(AppUser::fromJson(objectOf(json))); };
        // An empty optional stands for no user at all, unlike the rows below, which hold a parsed
        // user.
        QTest::newRow("nobody") << std::optional<AppUser>() << u"Instructor"_s << u"Instructor"_s << u"I"_s;
        // The title "Dr." is passed over, so the first name is Meera and the initial is M, not D.
        QTest::newRow("named") << user(R"({"name":"Dr. Meera Iyer","role":"teacher"})") << u"Dr. Meera Iyer"_s << u"Meera"_s
                               << u"M"_s;
        QTest::newRow("no name") << user(R"({"name":"","role":"teacher","avatar_initial":"Q"})") << u"Instructor"_s
                                 << u"Instructor"_s << u"Q"_s;
    }

    void identity()
    {
        QFETCH(std::optional<AppUser>, user);
        QFETCH(QString, display);
        QFETCH(QString, first);
        QFETCH(QString, initial);
        QCOMPARE(Rules::displayName(user), display);
        QCOMPARE(Rules::firstName(user), first);
        QCOMPARE(Rules::displayInitial(user), initial);
    }

    void dateLine()
    {
        // The day has no leading zero: 5, not 05.
        QCOMPARE(Rules::dateLine(QDate(2026, 1, 5)), u"Monday, January 5, 2026"_s);
        QCOMPARE(Rules::dateLine(QDate(2026, 12, 27)), u"Sunday, December 27, 2026"_s);
    }

    // The positive rows fit total / 25 held between 0.12 and 0.95: 10 gives 0.4, 1 would give 0.04
    // and is raised to 0.12, 25 would give 1 and is lowered to 0.95. Zero and below get 0.08, so
    // an empty month still has a small bar.
    void barFraction_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<double>("fraction");
        QTest::newRow("nothing") << 0 << 0.08;
        QTest::newRow("below nothing") << -4 << 0.08;
        QTest::newRow("one") << 1 << 0.12;
        QTest::newRow("three") << 3 << 0.12;
        QTest::newRow("ten") << 10 << 0.4;
        QTest::newRow("twenty-five") << 25 << 0.95;
        QTest::newRow("thirty") << 30 << 0.95;
    }

    void barFraction()
    {
        QFETCH(int, total);
        QFETCH(double, fraction);
        // QCOMPARE compares doubles with a relative tolerance, so a rounding error in the division
        // does not fail a row.
        QCOMPARE(Rules::barFraction(total), fraction);
    }

    void columnsWithoutMonths()
    {
        // With no "months" key the labels fall back to eight months, February to September, though
        // each series here has only four values.
        const TeacherDashboardData data = dataOf(R"({"teaching_activity":{"activity_data":{
            "live_classes":[1,2,3,4],"lessons":[1,1,1,1],"assignments":[0,0,0,0],"quizzes":[0,0,0,0]}}})");
        const QList<Rules::Column> columns = Rules::columns(data);
        QCOMPARE(columns.size(), 8);
        QCOMPARE(columns.first().label, u"Feb"_s);
        QCOMPARE(columns.last().label, u"Sep"_s);
        for (int month = 0; month < 4; ++month)
            QVERIFY(!columns.at(month).empty());
        // Months past the end of the series count as empty: the bar keeps its minimum height and
        // has no segments.
        for (int month = 4; month < 8; ++month) {
            QVERIFY(columns.at(month).empty());
            QCOMPARE(columns.at(month).fraction, 0.08);
            QCOMPARE(weightsOf(columns.at(month)), u"0,0,0,0"_s);
        }
    }

    void columnsFollowTheLabels()
    {
        // A longer series is cut at the last label; a shorter one counts 0.
        const TeacherDashboardData data = dataOf(R"({"teaching_activity":{"months":["Jan","Feb"],"activity_data":{
            "live_classes":[5,6,7],"lessons":[5]}}})");
        const QList<Rules::Column> columns = Rules::columns(data);
        QCOMPARE(columns.size(), 2);
        // Live classes and lessons give 5 + 5 = 10, so the bar is 10 / 25 = 0.4 high and each has
        // half of it. The two series missing from the JSON count 0.
        QCOMPARE(columns.at(0).total, 10);
        QCOMPARE(columns.at(0).fraction, 0.4);
        QCOMPARE(weightsOf(columns.at(0)), u"50,50,0,0"_s);
        // Only live classes reach February, so its 6 takes the full weight; the third value, 7,
        // has no label and no column.
        QCOMPARE(columns.at(1).total, 6);
        QCOMPARE(weightsOf(columns.at(1)), u"100,0,0,0"_s);
    }

    void segmentWeights_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QString>("weights");
        // Each weight is rounded by itself, 100 / 3 to 33, so the weights need not add up to 100.
        QTest::newRow("thirds round") << QList<int>{1, 1, 1, 0} << u"33,33,33,0"_s;
        QTest::newRow("one of each kind") << QList<int>{1, 1, 1, 1} << u"25,25,25,25"_s;
        // The negative count still lowers the total, 6 - 2 + 4 = 8, so the others weigh 6 / 8 = 75
        // and 4 / 8 = 50.
        QTest::newRow("a negative count has no segment") << QList<int>{6, -2, 4, 0} << u"75,0,50,0"_s;
        // A total of 0 must yield zero weights instead of a division by zero.
        QTest::newRow("nothing") << QList<int>{0, 0, 0, 0} << u"0,0,0,0"_s;
    }

    void segmentWeights()
    {
        QFETCH(QList<int>, counts);
        QFETCH(QString, weights);
        Rules::Column column;
        // Each row needs a count for every series, as at() does not accept an index past the end.
        // The total is a plain sum, negatives included.
        for (int i = 0; i < Rules::seriesCount; ++i) {
            column.counts[i] = counts.at(i);
            column.total += counts.at(i);
        }
        column.weights = Rules::segmentWeights(column.counts, column.total);
        QCOMPARE(weightsOf(column), weights);
    }

    // A row shows the record's texts, led by the name's first character in
    // capitals; which rows there are and their fallbacks are the record's.
    void recentRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        // The name is read from a default-constructed record, so the row follows the record's own
        // fallback; only its initial is fixed here.
        QTest::newRow("the record's fallback name") << TeacherRecentActivity().studentName << u"E"_s;
        QTest::newRow("lower case") << u"rohan"_s << u"R"_s;
        QTest::newRow("empty") << QString() << u"S"_s;
        QTest::newRow("digits") << u"42"_s << u"4"_s;
        // These letters lie outside the basic plane and take two UTF-16 units each. Taking or
        // capitalising a single QChar would split the pair, so the initial has to be handled as a
        // whole code point.
        QTest::newRow("a letter of two units") << u"\U00010428\U00010429"_s << u"\U00010400"_s;
    }

    void recentRow()
    {
        QFETCH(QString, name);
        QFETCH(QString, initial);
        const TeacherRecentActivity activity{.studentName = name, .title = u"Quiz 3"_s, .courseTitle = u"Physics"_s,
                                             .status = u"Submitted"_s, .time = u"Yesterday"_s};
        const Rules::RecentRow row = Rules::RecentRow::from(activity);
        // Each field has a different text, so two swapped fields would show. The name must come
        // through unchanged, "rohan" in lower case and the empty one still empty; only the initial
        // is adapted.
        QCOMPARE((QStringList{row.initial, row.studentName, row.title, row.course, row.status, row.time}),
                 (QStringList{initial, name, u"Quiz 3"_s, u"Physics"_s, u"Submitted"_s, u"Yesterday"_s}));
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// it, or its meta-object code would be missing at link time.
QTEST_MAIN(TestUiTeacherDashboardRules)
#include "test_ui_teacher_dashboard_rules.moc"
