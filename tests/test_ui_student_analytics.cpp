// The analytics page in the student frame, on the fake service: the figures
// of a full reply, every section's fallback when the reply lacks its blocks,
// where its links lead, one request per visit, and the arrangements that
// follow each block's own width.

#include "test_support.h"

#include "accessibility_support.h"
#include "screens/student/activity_amount_chart.h"
#include "screens/student/student_analytics_screen.h"
#include "student_destination_harness.h"
#include "widgets/progress_ring.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Checks the analytics screen's widgets against figures written out by hand for canned dashboard
// replies. Harness registers the reply, opens the tab and waits for the load, so a test can read
// labels, ring, bars and buttons as soon as it is built. Widgets are found by object name or
// accessible name, so renaming one in the screen breaks the lookups here. The width tests instead
// resize one block in place and read the rectangles of its children.
QByteArray fixture()
{
    return recordedReply(u"student_dashboard.json"_s);
}

struct Harness : StudentDestination<StudentAnalyticsScreen>
{
    // The reply has to be registered before open(), because opening the tab sends the request. The
    // wait comes last, so tests can compare at once without retrying.
    Harness(FakeService &service, const QByteArray &reply, int width = 1280)
    {
        service.onJson("GET", u"/student/dashboard"_s, 200, reply);
        open(StudentTab::analytics, QSize(width, 1400));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 20000);
    }

    // The texts come in the order findChildren returns them, and the tests compare that order too.
    // A null objectName matches labels of any name, which lets the fallback test search a whole
    // block for one heading.
    QStringList texts(const QString &objectName, const QWidget *within = nullptr) const
    {
        QStringList out;
        for (QLabel *label : (within ? within : screen())->findChildren<QLabel *>(objectName))
            out << label->text();
        return out;
    }
    // A marker stands for a missing label, so the comparison fails with a clear word and the label
    // can't be mistaken for an empty one.
    QString text(const QString &objectName) const { return texts(objectName).value(0, u"<missing>"_s); }
    QAbstractButton *button(const QString &accessibleName) const
    {
        for (QAbstractButton *button : screen()->findChildren<QAbstractButton *>()) {
            if (button->accessibleName() == accessibleName)
                return button;
        }
        return nullptr;
    }
    // The geometry of each child of the block after it is given the width.
    QList<QRect> arranged(const QString &block, const QString &child, int width) const
    {
        QWidget *widget = find(block);
        // The height is what the block asks for at this width. The live widget keeps the new size
        // after the call.
        widget->resize(width, widget->heightForWidth(width));
        QList<QRect> out;
        // Direct children only: a deeper widget's geometry is relative to its own parent and could
        // not be compared with these. A null name takes each direct child.
        for (QWidget *part : widget->findChildren<QWidget *>(child, Qt::FindDirectChildrenOnly))
            out << part->geometry();
        return out;
    }
};

// Rows are distinct top edges: tops of 0, 0, 90 and 90 give 2. Cells of one row must therefore
// share exactly the same top.
int rowsOf(const QList<QRect> &cells)
{
    QSet<int> tops;
    for (const QRect &cell : cells)
        tops.insert(cell.top());
    return int(tops.size());
}

} // namespace

class TestUiStudentAnalytics : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiStudentAnalytics()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    void showsTheReply()
    {
        Harness harness(*service, fixture());
        QCOMPARE(harness.texts(u"metricValue"_s), QStringList({u"250"_s, u"29%"_s, u"3"_s, u"2"_s}));
        QCOMPARE(harness.texts(u"metricCaption"_s),
                 QStringList({u"-3% this month"_s, u"5 of 17 lessons done"_s, u"12 lessons remaining"_s,
                              u"Ready to attempt"_s}));
        // The three shares add up to 100: 29 + 47 + 24. So the 24% beside 12 lessons is not 12 of
        // 17, which would be about 71%.
        QCOMPARE(harness.texts(u"progressValue"_s), QStringList({u"5 (29%)"_s, u"47%"_s, u"12 (24%)"_s}));
        // The ring follows the printed 29%; the exact 5 / 17, about 0.294, would not compare
        // equal.
        QCOMPARE(harness.find<ProgressRing>(u"analyticsRing"_s)->fraction(), 0.29);
        // Each figure reads with its caption (and its unit), as a reader walks the page.
        QCOMPARE(Accessibility::figuresMissingValues(harness.screen()), QStringList());
        const QStringList heard = Accessibility::figureNames(harness.screen());
        for (const QString &name : {u"Reward Points: 250 Points"_s, u"Course Completion: 29% Overall"_s, u"Active Courses: 3 Enrolled"_s,
                                    u"Assigned Tests: 2 Open"_s, u"Lessons: 17"_s, u"Completed: 5 (29%)"_s, u"In Progress: 47%"_s,
                                    u"Not Started: 12 (24%)"_s})
            QVERIFY2(heard.contains(name), qPrintable(heard.join(u" | ")));
        QCOMPARE(harness.text(u"activityFootnote"_s),
                 u"Most recent study sessions recorded in Apr with 17 total lessons enrolled."_s);

        const QList<ActivityAmountChart::Bar> bars = harness.screen()->findChild<ActivityAmountChart *>()->shownBars();
        QCOMPARE(bars.size(), 4);
        QCOMPARE(bars.at(0).height, 64);
        QCOMPARE(bars.at(1).height, 8);
        QCOMPARE(bars.at(2).height, 48);
        QVERIFY(bars.at(3).last);

        QCOMPARE(harness.text(u"courseCount"_s), u"3 Active Courses"_s);
        QCOMPARE(harness.texts(u"courseTitle"_s), QStringList({u"Class 12 Physics"_s, u"Class 10 Science"_s, u"JEE Mathematics"_s}));
        // 0.29 and 0.57 are a hair below 29 and 57 as binary fractions.
        QCOMPARE(harness.texts(u"coursePercent"_s), QStringList({u"29%"_s, u"57%"_s, u"0%"_s}));
        QCOMPARE(harness.texts(u"courseInstructor"_s).value(1), u"Instructor: Faculty \u2022 7 Lessons"_s);
        QVERIFY(!harness.find(u"noCourses"_s));

        QCOMPARE(harness.texts(u"habitBadge"_s), QStringList({u"29% Progress"_s, u"-3% Growth"_s, u"Attempt Now"_s}));
        QCOMPARE(harness.texts(u"habitTitle"_s),
                 QStringList({u"5 Lectures Completed"_s, u"250 Reward Points"_s, u"2 Tests Available"_s}));
        QCOMPARE(harness.richLabels(), QStringList());
    }

    // Each row is a successful reply that lacks different blocks, so this is about the wording for
    // absent data, not about an error state. No row has courses, which lets the test body expect
    // the empty course section throughout.
    void fallbacksWhenBlocksAreMissing_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("metrics");
        QTest::addColumn<QStringList>("progress");
        QTest::addColumn<QString>("footnote");
        QTest::addColumn<int>("bars");
        QTest::addColumn<QStringList>("badges");
        const QString noMonths = u"Most recent study sessions recorded in recent months with 0 total lessons enrolled."_s;
        QTest::newRow("empty reply") << QByteArray("{}") << QStringList({u"0"_s, u"0%"_s, u"0"_s, u"0"_s})
                                     << QStringList({u"0 (0%)"_s, u"0%"_s, u"0 (0%)"_s}) << noMonths << 0
                                     << QStringList({u"Get Started"_s, u"+0% Growth"_s, u"Explore Tests"_s});
        // overall_progress is on a 0 to 100 scale: 62.5 reads 63% in the metric and in the badge.
        // The 3 completed lessons have no total to be measured against, so their share stays 0%.
        QTest::newRow("stats only")
            << QByteArray(R"({"stats":{"completed_lessons":3,"overall_progress":62.5,"total_points":40}})")
            << QStringList({u"40"_s, u"63%"_s, u"0"_s, u"0"_s}) << QStringList({u"3 (0%)"_s, u"0%"_s, u"0 (0%)"_s})
            << noMonths << 0 << QStringList({u"63% Progress"_s, u"+0% Growth"_s, u"Explore Tests"_s});
        // The footnote names the last month, here Jun, and two months give two bars even with no
        // series to fill them.
        QTest::newRow("months without series")
            << QByteArray(R"({"learning_activity":{"months":["May","Jun"]}})")
            << QStringList({u"0"_s, u"0%"_s, u"0"_s, u"0"_s}) << QStringList({u"0 (0%)"_s, u"0%"_s, u"0 (0%)"_s})
            << u"Most recent study sessions recorded in Jun with 0 total lessons enrolled."_s << 2
            << QStringList({u"Get Started"_s, u"+0% Growth"_s, u"Explore Tests"_s});
    }

    void fallbacksWhenBlocksAreMissing()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, metrics);
        QFETCH(QStringList, progress);
        QFETCH(QString, footnote);
        QFETCH(int, bars);
        QFETCH(QStringList, badges);
        Harness harness(*service, reply);
        QCOMPARE(harness.texts(u"metricValue"_s), metrics);
        QCOMPARE(harness.texts(u"progressValue"_s), progress);
        // The ring keeps a small arc where the printed lesson share is 0%. That holds for the
        // stats only row too, where overall progress is 62.5.
        QCOMPARE(harness.find<ProgressRing>(u"analyticsRing"_s)->fraction(), 0.02);
        QCOMPARE(harness.text(u"activityFootnote"_s), footnote);
        const QList<ActivityAmountChart::Bar> shown = harness.screen()->findChild<ActivityAmountChart *>()->shownBars();
        QCOMPARE(shown.size(), bars);
        for (const ActivityAmountChart::Bar &bar : shown) {
            QCOMPARE(bar.height, 8);
            QVERIFY(bar.segments.isEmpty());
        }
        QVERIFY(harness.texts(QString(), harness.find(u"analyticsActivity"_s)).contains(u"Last 8 Months"_s));

        QCOMPARE(harness.text(u"courseCount"_s), u"0 Active Courses"_s);
        QWidget *empty = harness.find(u"noCourses"_s);
        QVERIFY(empty);
        QVERIFY(harness.texts(QString(), empty).contains(u"No Courses Enrolled Yet"_s));
        QVERIFY(harness.screen()->findChildren<QWidget *>(u"courseProgressCard"_s).isEmpty());
        QCOMPARE(harness.texts(u"habitBadge"_s), badges);
    }

    void oneCourseReadsSingular()
    {
        // A course's progress is a fraction, unlike overall_progress, and is not capped: 1.2 reads
        // 120%.
        Harness harness(*service, R"({"courses":[{"id":9,"title":"Optics","progress":1.2}]})");
        QCOMPARE(harness.text(u"courseCount"_s), u"1 Active Course"_s);
        QCOMPARE(harness.texts(u"coursePercent"_s), QStringList({u"120%"_s}));
    }

    void linksLeadTo()
    {
        Harness harness(*service, fixture());
        harness.click(harness.button(u"Continue Class 10 Science"_s));
        QCOMPARE(harness.stack.depth(), 2);
        QCOMPARE(harness.stack.top()->property("courseId").toString(), u"305"_s);
        harness.stack.pop();
        QCOMPARE(harness.stack.depth(), 1);

        // Only the tests card of the habits responds.
        QVERIFY(!harness.button(u"5 Lectures Completed"_s));
        QVERIFY(!harness.button(u"250 Reward Points"_s));
        harness.click(harness.button(u"2 Tests Available"_s));
        QCOMPARE(harness.frame->index(), StudentTab::tests);

        // The click has left the analytics tab, so the way back starts from the page the shell now
        // shows. The wait tests screen() for null before asking its phase, as the tab may still be
        // changing.
        StudentNav::to(harness.frame->adaptiveShell()->page(), StudentTab::analytics);
        QTRY_VERIFY(harness.screen() && harness.screen()->asyncView()->phase() == AsyncViewBase::Phase::loaded);
        harness.click(harness.button(u"View Courses"_s));
        QCOMPARE(harness.frame->index(), StudentTab::courses);
    }

    void oneRequestPerVisit()
    {
        Harness harness(*service, fixture());
        // The dashboard tab reads the same address, so the count is 1 after the first visit, 2
        // after the dashboard and 3 on the return: a visit does not reuse the reply of the one
        // before.
        auto requests = [this] { return service->count(u"/student/dashboard"_s); };
        QCOMPARE(requests(), 1);
        StudentNav::to(harness.screen(), StudentTab::dashboard);
        QTRY_COMPARE(requests(), 2);
        StudentNav::to(harness.frame->adaptiveShell()->page(), StudentTab::analytics);
        QTRY_VERIFY(harness.screen() && harness.screen()->asyncView()->phase() == AsyncViewBase::Phase::loaded);
        // Settling first gives a surplus request time to arrive and show up in the count.
        QVERIFY(settle());
        QCOMPARE(requests(), 3);
    }

    void metricCardsByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");
        QTest::newRow("599: one column") << 599 << 4;
        QTest::newRow("600: two by two") << 600 << 2;
        QTest::newRow("999: two by two") << 999 << 2;
        QTest::newRow("1000: one row") << 1000 << 1;
    }

    void metricCardsByWidth()
    {
        QFETCH(int, width);
        QFETCH(int, rows);
        Harness harness(*service, fixture());
        const QList<QRect> cells = harness.arranged(u"analyticsMetrics"_s, u"metricCard"_s, width);
        QCOMPARE(cells.size(), 4);
        QCOMPARE(rowsOf(cells), rows);
        // The gap between cards is 14 and the division drops the remainder: 600 gives (600 - 14) /
        // 2 = 293, and 1000 gives (1000 - 42) / 4 = 239.
        QCOMPARE(cells.first().width(), rows == 4 ? width : rows == 2 ? (width - 14) / 2 : (width - 3 * 14) / 4);
    }

    // The from column is the smallest width with the parts side by side; one pixel less must stack
    // them. The first row's null child name takes that block's direct children whatever they are
    // called.
    void sectionsSideBySide_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("child");
        QTest::addColumn<int>("from");
        QTest::newRow("activity and progress") << u"analyticsActivityBlock"_s << QString() << 960;
        QTest::newRow("study habits") << u"studyHabits"_s << u"habitCard"_s << 768;
    }

    void sectionsSideBySide()
    {
        QFETCH(QString, block);
        QFETCH(QString, child);
        QFETCH(int, from);
        Harness harness(*service, fixture());
        const QList<QRect> wide = harness.arranged(block, child, from);
        QCOMPARE(rowsOf(wide), 1);
        const QList<QRect> narrow = harness.arranged(block, child, from - 1);
        // As many rows as parts means that no two share a row; the first then takes the full
        // width, 959 or 767.
        QCOMPARE(rowsOf(narrow), int(narrow.size()));
        QCOMPARE(narrow.first().width(), from - 1);
    }
};

QTEST_MAIN(TestUiStudentAnalytics)
#include "test_ui_student_analytics.moc"
