// The rules behind the teacher's student roster: percentages and bars,
// initials, mobiles and statuses, the course filter's items and when
// "Reset" shows.

#include "models/teacher_records.h"
#include "screens/teacher/teacher_students_rules.h"

#include <QTest>

using namespace Qt::StringLiterals;
namespace Rules = TeacherStudentsRules;

namespace {

// Wraps a bare array in an object with a "courses" key and reads it through the payload's own
// parser, so the filter is tested on courses read as from a reply. The text must be valid JSON,
// since qFatal ends the whole run otherwise.
QList<CourseFilterOption> coursesOf(const QByteArray &text)
{
    auto parsed = Json::parseObject("{\"courses\":" + text + "}");
    if (!parsed)
        qFatal("not JSON: %s", text.constData());
    return TeacherStudentsPayload::fromJson(*parsed).courses;
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name with _data first,
// repeating the test for each row of its table. The rules are plain functions, so no window or
// service is needed.
class TestUiTeacherStudentsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void progress_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<int>("percentage");
        QTest::addColumn<double>("bar");
        QTest::addColumn<bool>("complete");
        QTest::newRow("none") << 0.0 << 0 << 0.0 << false;
        QTest::newRow("45 %") << 0.45 << 45 << 0.45 << false;
        // 0.005 is 0.5 percent and shows as 1, while the bar keeps the unrounded 0.005.
        QTest::newRow("half a percent rounds up") << 0.005 << 1 << 0.005 << false;
        QTest::newRow("0.994") << 0.994 << 99 << 0.994 << false;
        // Completion goes with the rounded percentage: 99.6 rounds to 100 and counts as complete
        // although the bar stays at 0.996, while 99.4 in the row above rounds to 99 and does not.
        QTest::newRow("0.996") << 0.996 << 100 << 0.996 << true;
        QTest::newRow("done") << 1.0 << 100 << 1.0 << true;
        // Only the bar is held between 0 and 1. The percentage keeps its overshoot, 120 here and
        // -20 in the next row.
        QTest::newRow("beyond done") << 1.2 << 120 << 1.0 << true;
        QTest::newRow("below none") << -0.2 << -20 << 0.0 << false;
    }

    void progress()
    {
        QFETCH(double, progress);
        QFETCH(int, percentage);
        QFETCH(double, bar);
        QFETCH(bool, complete);
        QCOMPARE(Rules::percentage(progress), percentage);
        QCOMPARE(Rules::barValue(progress), bar);
        QCOMPARE(Rules::complete(progress), complete);
    }

    void entryTexts()
    {
        QCOMPARE(Rules::initial(QString()), u"S"_s);
        QCOMPARE(Rules::initial(u"ishita"_s), u"I"_s);
        QCOMPARE(Rules::mobileText(QString()), u"—"_s);
        QCOMPARE(Rules::mobileText(u"98******41"_s), u"98******41"_s);
        QCOMPARE(Rules::statusLabel(u"active"_s), u"Active Access"_s);
        QCOMPARE(Rules::statusLabel(u"expired"_s), u"Expired"_s);
        QCOMPARE(Rules::statusLabel(QString()), u"Expired"_s);
        // The match is exact and case-sensitive: any of the other values tried here, the empty one
        // included, reads as expired.
        QCOMPARE(Rules::statusLabel(u"Active"_s), u"Expired"_s);
        // A missing status reads as active.
        const StudentRosterEntry entry = StudentRosterEntry::fromJson(*Json::parseObject("{}"));
        // The default comes from fromJson, not from statusLabel, which turned an empty status into
        // "Expired" above.
        QCOMPARE(Rules::statusLabel(entry.status), u"Active Access"_s);
    }

    void courseItems_data()
    {
        QTest::addColumn<QByteArray>("courses");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("none") << QByteArray("[]") << QStringList{u"all"_s} << QStringList{u"All Courses"_s};
        // The first title has exactly 25 characters and stays whole. The second has 26, so its
        // first 25 are kept and three dots follow. An id may come as a number or as a string, and
        // both end up as text.
        QTest::newRow("25 whole, 26 cut")
            << QByteArray(R"([{"id":301,"title":"Class 12 Physics: Mechani"},{"id":"302","title":"Class 12 Physics: Mechanic"}])")
            << QStringList{u"all"_s, u"301"_s, u"302"_s}
            << QStringList{u"All Courses"_s, u"Class 12 Physics: Mechani"_s, u"Class 12 Physics: Mechani..."_s};
        QTest::newRow("no title") << QByteArray(R"([{"id":7}])") << QStringList{u"all"_s, u"7"_s}
                                  << QStringList{u"All Courses"_s, u"Course"_s};
    }

    void courseItems()
    {
        QFETCH(QByteArray, courses);
        QFETCH(QStringList, values);
        QFETCH(QStringList, labels);
        QStringList shownValues;
        QStringList shownLabels;
        for (const Rules::CourseItem &item : Rules::courseItems(coursesOf(courses))) {
            shownValues << item.value;
            shownLabels << item.label;
        }
        QCOMPARE(shownValues, values);
        QCOMPARE(shownLabels, labels);
    }

    void resetShown_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("shown");
        QTest::newRow("defaults") << QString() << u"all"_s << u"all"_s << false;
        QTest::newRow("search") << u"rohan"_s << u"all"_s << u"all"_s << true;
        // The search is not trimmed before the check, so two spaces already bring up "Reset".
        QTest::newRow("spaces count as text") << u"  "_s << u"all"_s << u"all"_s << true;
        QTest::newRow("course") << QString() << u"301"_s << u"all"_s << true;
        QTest::newRow("status") << QString() << u"all"_s << u"expired"_s << true;
    }

    void resetShown()
    {
        QFETCH(QString, search);
        QFETCH(QString, course);
        QFETCH(QString, status);
        QFETCH(bool, shown);
        QCOMPARE(Rules::resetShown(search, course, status), shown);
    }
};

// The .moc file has to be included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestUiTeacherStudentsRules)
#include "test_ui_teacher_students_rules.moc"
