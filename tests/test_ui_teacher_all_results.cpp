// All results on the fake service: the outcome filter and the request each
// choice sends, the rows, the empty placeholder and the way into a review.

#include "test_support.h"

#include "accessibility_support.h"
#include "screens/teacher/teacher_all_results_screen.h"
#include "screens/teacher/teacher_attempt_detail_screen.h"
#include "screens/teacher/teacher_results_views.h"
#include "teacher_results_test_support.h"
#include "widgets/async_view.h"
#include "widgets/empty_state.h"

#include <QApplication>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace ResultsTest;

namespace {

// Route for the stubbed replies. The stub takes the path alone, so one reply serves the list under
// each filter.
const QString resultsPath = u"/teacher/results"_s;

// Page 0 is the stage's base and the screen under test sits at 1. Asking for that place rather
// than the top still finds the list while a review covers it. The result is null if another kind
// of page is there.
TeacherAllResultsScreen *page(const Stage &stage)
{
    return qobject_cast<TeacherAllResultsScreen *>(stage.stack.page(1));
}

// True once a load has ended, well or badly, so a test can wait for a failure with it too. It
// looks at the phase alone: a reload that runs behind content already shown doesn't make it false.
bool settled(const Stage &stage)
{
    return page(stage) && page(stage)->asyncView() && page(stage)->asyncView()->phase() != AsyncViewBase::Phase::loading;
}

// The chips share one object name, so the label tells them apart. An unknown label gives null.
QAbstractButton *chip(const Stage &stage, const QString &label)
{
    for (QAbstractButton *button : page(stage)->findChildren<QAbstractButton *>(u"resultsFilter"_s)) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

// Returns all checked chips rather than the first, so comparing with a list of one also proves
// that no other chip is checked.
QStringList selectedChips(const Stage &stage)
{
    QStringList selected;
    for (QAbstractButton *button : page(stage)->findChildren<QAbstractButton *>(u"resultsFilter"_s)) {
        if (button->isChecked())
            selected << button->text();
    }
    return selected;
}

// One entry for each list request, in the order sent. A request without a filter gives an empty
// string, so the first load counts as well.
QStringList queries(const FakeService &service)
{
    return service.queries("GET", u"/teacher/results"_s);
}

} // namespace

// Each slot registers its replies before it builds the Stage, so the first load already finds an
// answer. The slots then click chips or rows, wait for settled(), and compare what is shown with
// what the service recorded. Expected query lists start with the first, unfiltered load.
class TestUiTeacherAllResults : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherAllResults()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    void showsRows()
    {
        service->onJson("GET", resultsPath, 200, resultsReply());
        Stage stage(new TeacherAllResultsScreen);
        QTRY_VERIFY_WITH_TIMEOUT(settled(stage), 20000);
        QCOMPARE(page(stage)->findChild<PageTitleBar *>()->title(), u"All Test Results"_s);
        QCOMPARE(selectedChips(stage), QStringList{u"All"_s});
        const RecordedRequest sent = service->requests().first();
        QCOMPARE(sent.path, resultsPath);
        // All is the absence of a filter: the query is empty, not a status with a value of its
        // own.
        QCOMPARE(sent.query, QString());
        QCOMPARE(sent.header("Authorization"), "Bearer teacher-token");

        auto *rows = stage.named<AttemptListView>(u"attemptList"_s);
        // The third has no test title: its grey line stays empty.
        QCOMPARE(rowTexts(rows), QStringList({u"Aarav Sharma, Kinematics Chapter Test, Pending Review, 12/12"_s,
                                              u"Rohan Mehta, Kinematics Chapter Test, Pending Review, 3/12"_s,
                                              u", Approved, 9/15"_s}));
        // The green row is still pending and the rose one is approved, so the colour can't be
        // taken from the status text.
        QCOMPARE(avatarColour(rows, 0), ResultsViews::green);
        QCOMPARE(avatarColour(rows, 2), ResultsViews::rose);
    }

    // For each case: the chips clicked in order, the queries expected from the first load on, and
    // the chip left checked.
    void filtersTravelAsQuery_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("selected");
        QTest::newRow("passed") << QStringList{u"Passed"_s} << QStringList{QString(), u"status=pass"_s} << u"Passed"_s;
        // Going back to All loads again without a query, so the list ends with a second empty
        // entry.
        QTest::newRow("passed and back to all")
            << QStringList{u"Passed"_s, u"All"_s} << QStringList{QString(), u"status=pass"_s, QString()} << u"All"_s;
        // Clicking the chip that is already selected sends nothing: two clicks, but one
        // status=fail after the first load.
        QTest::newRow("failed twice") << QStringList{u"Failed"_s, u"Failed"_s} << QStringList{QString(), u"status=fail"_s}
                                      << u"Failed"_s;
        QTest::newRow("all while all") << QStringList{u"All"_s} << QStringList{QString()} << u"All"_s;
    }
    void filtersTravelAsQuery()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, sent);
        QFETCH(QString, selected);
        service->onJson("GET", resultsPath, 200, resultsReply());
        Stage stage(new TeacherAllResultsScreen);
        QTRY_VERIFY_WITH_TIMEOUT(settled(stage), 20000);
        for (const QString &label : clicks) {
            click(chip(stage, label));
            // Each click is seen through before the next, so a case tests the filters in turn and
            // not clicks that overtake a running load.
            QTRY_VERIFY_WITH_TIMEOUT(settled(stage), 20000);
        }
        // Settled before the queries are compared, so that a request too many would be in the
        // list.
        QVERIFY(settle());
        QCOMPARE(queries(*service), sent);
        QCOMPARE(selectedChips(stage), QStringList{selected});
        // The screen holds no value for All, and "pass" or "fail" for the other two. Both branches
        // are spelled as optionals to give the expression the type of status().
        QCOMPARE(page(stage)->status(), selected == u"All"_s ? std::optional<QString>()
                                                              : std::optional<QString>(selected == u"Passed"_s ? u"pass"_s : u"fail"_s));
    }

    void sameFilterKeepsWhatIsShown()
    {
        service->onJson("GET", resultsPath, 200, resultsReply());
        Stage stage(new TeacherAllResultsScreen);
        QTRY_VERIFY_WITH_TIMEOUT(settled(stage), 20000);
        // View and content are remembered by address, so a rebuilt view with the very same rows
        // would still fail the comparisons after the click.
        AsyncViewBase *view = page(stage)->asyncView();
        QWidget *content = view->content();
        click(chip(stage, u"All"_s));
        QCOMPARE(page(stage)->asyncView(), view);
        QCOMPARE(view->content(), content);
        QCOMPARE(view->phase(), AsyncViewBase::Phase::loaded);
    }

    void emptyUnderAnyFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("all") << u"All"_s;
        QTest::newRow("failed") << u"Failed"_s;
    }
    void emptyUnderAnyFilter()
    {
        QFETCH(QString, filter);
        service->onJson("GET", resultsPath, 200, R"({"results":[]})");
        Stage stage(new TeacherAllResultsScreen);
        QTRY_VERIFY_WITH_TIMEOUT(settled(stage), 20000);
        // For "all" this clicks the chip already selected, so the placeholder from the first load
        // must stay. For "failed" a second reply, empty again, must lead to the same texts.
        click(chip(stage, filter));
        QTRY_VERIFY_WITH_TIMEOUT(settled(stage), 20000);
        auto *placeholder = stage.named<EmptyState>(u"resultsEmpty"_s);
        QVERIFY(placeholder);
        QCOMPARE(placeholder->titleLabel()->text(), u"No results yet"_s);
        QCOMPARE(placeholder->messageLabel()->text(), u"Student test attempts across all your tests will appear here."_s);
        // The placeholder takes the list's place; an empty list beside it would fail here.
        QVERIFY(!stage.named<AttemptListView>(u"attemptList"_s));
    }

    void failureKeepsFiltersUsable()
    {
        service->onJson("GET", resultsPath, 500, R"({"message":"Results are being recalculated"})");
        Stage stage(new TeacherAllResultsScreen);
        QTRY_VERIFY_WITH_TIMEOUT(settled(stage), 20000);
        QCOMPARE(page(stage)->asyncView()->phase(), AsyncViewBase::Phase::failed);
        QCOMPARE(page(stage)->asyncView()->errorMessage(), u"Results are being recalculated"_s);
        // The new reply for the same route takes over from the 500, so the filter click below
        // doubles as the retry.
        service->onJson("GET", resultsPath, 200, resultsReply());
        // The chip must still be found and clickable after the failed load. If it had gone with
        // the content, chip() would return null.
        click(chip(stage, u"Passed"_s));
        QTRY_VERIFY_WITH_TIMEOUT(settled(stage), 20000);
        QCOMPARE(page(stage)->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        QCOMPARE(queries(*service).last(), u"status=pass"_s);
    }

    void rowOpensReviewAndReloadsWithTheSameFilter()
    {
        service->onJson("GET", resultsPath, 200, resultsReply());
        service->onJson("GET", u"/teacher/attempts/7002"_s, 200, R"({"attempt":{"id":7002,"student_name":"Rohan Mehta"}})");
        Stage stage(new TeacherAllResultsScreen);
        QTRY_VERIFY_WITH_TIMEOUT(settled(stage), 20000);
        click(chip(stage, u"Failed"_s));
        QTRY_VERIFY_WITH_TIMEOUT(settled(stage), 20000);
        // Row 1 is the second attempt, the one with id 7002, as the request awaited below
        // confirms.
        clickRow(stage.named<AttemptListView>(u"attemptList"_s), 1);
        QTRY_VERIFY(qobject_cast<TeacherAttemptDetailScreen *>(stage.stack.top()));
        QTRY_COMPARE(service->count("GET", u"/teacher/attempts/7002"_s), 1);
        QVERIFY(stage.stack.maybePop());
        // Three loads: the first without a filter, one for the click on Failed, and one on return
        // from the review with the filter kept. Polled, because the last starts after the pop.
        QTRY_COMPARE(queries(*service), QStringList({QString(), u"status=fail"_s, u"status=fail"_s}));
        QTRY_VERIFY_WITH_TIMEOUT(settled(stage), 20000);
        QCOMPARE(selectedChips(stage), QStringList{u"Failed"_s});
    }

    // Back from an attempt's review the list loads again at the teacher's
    // place: the attempts in view stay in view, and the focus is on the
    // list at the attempt that was opened.
    void backFromAReviewKeepsThePlace()
    {
        // Row numbers run one behind the ids in this reply: row 200 holds attempt 201 and row 205
        // holds attempt 206. The list is long enough to scroll well past its first screen.
        service->onJson("GET", resultsPath, 200, manyResults(500));
        service->onJson("GET", u"/teacher/attempts/206"_s, 200, R"({"attempt":{"id":206,"student_name":"Student 206"}})");
        Stage stage(new TeacherAllResultsScreen);
        QTRY_VERIFY_WITH_TIMEOUT(settled(stage), 20000);
        // hasFocus() is true only within the active window, so the stage is activated before the
        // focus is checked.
        stage.stack.activateWindow();
        auto *rows = stage.named<AttemptListView>(u"attemptList"_s);
        QVERIFY(rows);
        // Until the list is laid out its scroll range is empty and the scrolling below would have
        // no effect.
        QTRY_VERIFY(rows->verticalScrollBar()->maximum() > 0);
        // Attempt 201 at the top, 30 pixels of it above the view.
        const QModelIndex top = rows->model()->index(200, 0);
        QScrollBar *bar = rows->verticalScrollBar();
        rows->scrollTo(top, QAbstractItemView::PositionAtTop);
        // Moves the bar by whatever offset scrollTo left plus 30. If the row stands at 0, the bar
        // goes on by 30 and the row ends at -30. The check that follows also proves that the bar
        // counts in pixels.
        bar->setValue(bar->value() + rows->visualRect(top).top() + 30);
        QCOMPARE(rows->visualRect(top).top(), -30);
        rows->setFocus(Qt::TabFocusReason);
        rows->setCurrentIndex(rows->model()->index(205, 0));
        QTRY_VERIFY(rows->hasFocus());
        // Making a row current can scroll the list. Row 205 is in view already, so the place must
        // be unchanged before the review opens.
        QCOMPARE(rows->visualRect(top).top(), -30);
        QTest::keyClick(rows, Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<TeacherAttemptDetailScreen *>(stage.stack.top()));
        QVERIFY(stage.stack.maybePop());
        QTRY_COMPARE(queries(*service).size(), 2);
        // settled() alone would pass too early, as a reload can leave the phase at loaded.
        // isBusy() tells when the new reply has been applied.
        QTRY_VERIFY_WITH_TIMEOUT(settled(stage) && !page(stage)->asyncView()->isBusy(), 20000);
        auto *again = stage.named<AttemptListView>(u"attemptList"_s);
        QVERIFY(again);
        // The reload builds a new list, so scroll offset, current row and focus have to be carried
        // over to it. The old pointer is just compared here, not used.
        QVERIFY(again != rows);
        // Both sides of QCOMPARE need the same type, hence the cast to QWidget.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(again));
        QCOMPARE(again->currentIndex().data(AttemptListModel::idRole).toString(), u"206"_s);
        QCOMPARE(again->visualRect(again->model()->index(200, 0)).top(), -30);
    }

    void chipsThroughAccessibility()
    {
        service->onJson("GET", resultsPath, 200, resultsReply());
        Stage stage(new TeacherAllResultsScreen);
        QTRY_VERIFY_WITH_TIMEOUT(settled(stage), 20000);
        const Accessibility::Reading all = Accessibility::read(chip(stage, u"All"_s));
        QCOMPARE(all.name, u"All"_s);
        QVERIFY(all.state.contains(u"checked"_s));
        const Accessibility::Outcome toggled =
            Accessibility::perform(chip(stage, u"Passed"_s), QAccessibleActionInterface::toggleAction());
        QVERIFY(toggled.offered);
        // The first load has already put an empty query in the list, so last() has an entry to
        // read while this polls for the filtered one.
        QTRY_COMPARE(queries(*service).last(), u"status=pass"_s);
        QVERIFY(chip(stage, u"Passed"_s)->isChecked());
        QVERIFY(!chip(stage, u"All"_s)->isChecked());
    }
};

QTEST_MAIN(TestUiTeacherAllResults)
#include "test_ui_teacher_all_results.moc"
