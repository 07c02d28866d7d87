// The results page of one test on the fake service: its figures, the pending
// banner with the bulk approval, the rows and the way into an attempt's
// review and back.

#include "test_support.h"

#include "accessibility_support.h"
#include "screens/teacher/teacher_attempt_detail_screen.h"
#include "screens/teacher/teacher_results_views.h"
#include "screens/teacher/teacher_test_results_screen.h"
#include "teacher_results_test_support.h"
#include "widgets/async_view.h"
#include "widgets/empty_state.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace ResultsTest;

namespace {

// The tests share one flow: they register fake replies for these two paths, push the results
// screen on a Stage, wait until it has loaded, then act on it and compare what is shown with the
// requests the service recorded. Replies have to be in place before the action that asks for them.
// Since the service also counts requests, a test can prove that a reload happened, or that a press
// sent nothing.
const QString resultsPath = u"/teacher/tests/501/results"_s;
const QString bulkPath = u"/teacher/tests/501/bulk-approve"_s;

// The id matches the 501 in both paths. The total of 20 differs from the 12 and 15 of the
// attempts, so a figure taken over the wrong total shows up as a wrong text.
TestModel kinematics(double totalMarks = 20)
{
    TestModel test;
    test.id = u"501"_s;
    test.title = u"Kinematics Chapter Test"_s;
    test.totalMarks = totalMarks;
    return test;
}

// The results screen sits at index 1, above the stage's first page, and keeps that index while a
// review covers it. The cast gives null when another type of page is there, which loaded() checks
// for.
TeacherTestResultsScreen *page(const Stage &stage)
{
    return qobject_cast<TeacherTestResultsScreen *>(stage.stack.page(1));
}

// A reload keeps the rows shown, loaded, until its reply replaces them: a
// page is loaded once no load runs.
bool loaded(const Stage &stage)
{
    // The phase alone is not enough: it stays loaded while a reload runs, so asyncView() must also
    // report that it is not busy.
    return page(stage) && page(stage)->asyncView()->phase() == AsyncViewBase::Phase::loaded
           && !page(stage)->asyncView()->isBusy();
}

// The list asked for `loads` times and the last load applied: the list keeps
// its content while it loads again, so content shown says nothing.
bool loadedAgain(const Stage &stage, const FakeService &service, int loads)
{
    // The count is of requests recorded since the last clearRequests(). After a first load and one
    // reload it is 2; in bulkApproval, which clears in between, the reload alone makes it 1.
    return loaded(stage) && service.count("GET", resultsPath) == loads;
}

} // namespace

class TestUiTeacherTestResults : public FakeServiceCase
{
    Q_OBJECT

public:
    // The token given here is the one the tests expect back in the Authorization header, as
    // "Bearer teacher-token".
    TestUiTeacherTestResults()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    // Every row opens the attempt's review for a reader's press as for a
    // click; the rows under the review read as not shown.
    void rowsOpenForAReader()
    {
        service->onJson("GET", resultsPath, 200, resultsReply());
        // All three replies carry the same attempt id 1, so the paths compared below can only come
        // from the id of the row that was pressed.
        for (const QString &id : {u"7001"_s, u"7002"_s, u"a-7003"_s})
            service->onJson("GET", u"/teacher/attempts/"_s + id, 200, R"({"attempt":{"id":1,"student_name":"Aarav Sharma"}})");
        // The first lambda builds a fresh stage whenever it is called, so one opened review does
        // not affect the next press. The stage is held by a shared pointer, which the returned
        // struct and the inner lambda both copy, so it lives as long as either of them does.
        const Accessibility::PressedAndClicked done = Accessibility::pressEveryRow([this] {
            auto stage = std::make_shared<Stage>(new TeacherTestResultsScreen(kinematics()));
            // QTRY_VERIFY cannot be used here: on failure it returns without a value, and this
            // lambda has to return a RowStage. A failed wait is therefore only a warning, and the
            // comparison at the end of the test decides.
            if (!QTest::qWaitFor([&stage] { return loaded(*stage); }, 20000))
                qWarning("the results did not load");
            return Accessibility::RowStage{stage, stage->named<AttemptListView>(u"attemptList"_s), [this, stage] {
                if (!QTest::qWaitFor([&stage] { return qobject_cast<TeacherAttemptDetailScreen *>(stage->stack.top()); }, 20000))
                    return u"nothing opened"_s;
                // Lets the review's own request arrive before the last recorded path is read;
                // otherwise the last entry could still be the results list.
                settle();
                // The results below the review are covered.
                const QStringList shown = Accessibility::shownNodes(stage->stack.page(1));
                return service->requests().constLast().path + (shown.isEmpty() ? QString() : u", rows still shown"_s);
            }};
        });
        // Each entry is the row and column, then what the inner lambda returned. An unopened
        // review or rows still exposed below it would change the text after the colon, so one
        // comparison covers all three checks.
        const QStringList opened{u"0,0: /teacher/attempts/7001"_s, u"1,0: /teacher/attempts/7002"_s,
                                 u"2,0: /teacher/attempts/a-7003"_s};
        QCOMPARE(done.pressed, opened);
        QCOMPARE(done.clicked, opened);
    }

    void showsFiguresBannerAndRows()
    {
        service->onJson("GET", resultsPath, 200, resultsReply());
        Stage stage(new TeacherTestResultsScreen(kinematics()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);

        const RecordedRequest sent = service->requests().first();
        QCOMPARE(sent.method, "GET");
        QCOMPARE(sent.path, resultsPath);
        // The whole list is asked for in one request, without filter or page parameters.
        QCOMPARE(sent.query, QString());
        QCOMPARE(sent.header("Authorization"), "Bearer teacher-token");

        QCOMPARE(page(stage)->findChild<PageTitleBar *>()->title(), u"Kinematics Chapter Test"_s);
        // The average is 23.6 / 3 = 7.87, shown rounded as 8.
        QCOMPARE(stage.text(u"attemptedFigure"_s), u"3"_s);
        // (12 + 3 + 8.6) / 3 over the test's own total marks.
        QCOMPARE(stage.text(u"averageFigure"_s), u"8/20"_s);
        // Heard as figures, never the caption twice.
        QCOMPARE(Accessibility::figureNames(page(stage)), QStringList({u"Attempted: 3"_s, u"Avg Score: 8/20"_s}));
        QCOMPARE(stage.text(u"pendingText"_s), u"2 result(s) awaiting your review."_s);
        QCOMPARE(stage.text(u"resultsHeading"_s), u"Student Results"_s);
        QVERIFY(!stage.named<EmptyState>(u"resultsEmpty"_s));

        auto *rows = stage.named<AttemptListView>(u"attemptList"_s);
        // The third row has no student name and its text starts with the comma, so a missing name
        // leaves an empty part and does not drop the row. Its 8.6 marks show as 9.
        QVERIFY(rows);
        // Each row's score is over its own attempt's total marks.
        QCOMPARE(rowTexts(rows), QStringList({u"Aarav Sharma, Kinematics Chapter Test, Pending Review, 12/12"_s,
                                              u"Rohan Mehta, Kinematics Chapter Test, Pending Review, 3/12"_s,
                                              u", Approved, 9/15"_s}));
        QCOMPARE(avatarColour(rows, 0), ResultsViews::green);
        QCOMPARE(avatarColour(rows, 1), ResultsViews::rose);
        // Not passed but approved: a rose avatar with the green badge.
        QCOMPARE(avatarColour(rows, 2), ResultsViews::rose);
        // A reader hears the outcome the avatar's colour shows.
        QCOMPARE(Accessibility::rowCells(rows, 0), QStringList({u"Aarav Sharma, Kinematics Chapter Test, Pending Review, 12/12, Passed"_s}));
        QCOMPARE(Accessibility::rowCells(rows, 2), QStringList({u", Approved, 9/15, Not passed"_s}));
    }

    // A missing results list must look just like an empty one. The approved row also pins the
    // rounding: (11 + 4) / 2 = 7.5 shows as 8, over the test's 20 marks and not over the attempts'
    // 12.
    void emptyAndAllApproved_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("attempted");
        QTest::addColumn<QString>("average");
        QTest::addColumn<bool>("empty");
        QTest::newRow("no results list") << QByteArray("{}") << u"0"_s << u"0/20"_s << true;
        QTest::newRow("an empty list") << QByteArray(R"({"results":[]})") << u"0"_s << u"0/20"_s << true;
        QTest::newRow("all approved")
            << QByteArray(R"({"results":[{"id":1,"student_name":"Isha","score_obtained":11,"total_marks":12,"is_approved":true},
                                        {"id":2,"student_name":"Kabir","score_obtained":4,"total_marks":12,"is_approved":true}]})")
            << u"2"_s << u"8/20"_s << false;
    }
    void emptyAndAllApproved()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, attempted);
        QFETCH(QString, average);
        QFETCH(bool, empty);
        service->onJson("GET", resultsPath, 200, reply);
        Stage stage(new TeacherTestResultsScreen(kinematics()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        QCOMPARE(stage.text(u"attemptedFigure"_s), attempted);
        QCOMPARE(stage.text(u"averageFigure"_s), average);
        // In none of the data rows is a result pending, so the banner and its button must not
        // exist at all, not merely be hidden.
        QVERIFY(!stage.named<QWidget>(u"pendingBanner"_s));
        QVERIFY(!stage.named(u"approveAll"_s));
        auto *placeholder = stage.named<EmptyState>(u"resultsEmpty"_s);
        QCOMPARE(bool(placeholder), empty);
        // Exactly one of the placeholder and the list exists: where there are no attempts, no
        // empty list is built beside the placeholder.
        QCOMPARE(!stage.named<AttemptListView>(u"attemptList"_s), empty);
        if (empty) {
            QCOMPARE(placeholder->titleLabel()->text(), u"No attempts yet"_s);
            QCOMPARE(placeholder->messageLabel()->text(), u"Results will appear here once students take this test."_s);
        }
    }

    void onePendingResult()
    {
        service->onJson("GET", resultsPath, 200,
                        R"({"results":[{"id":1,"student_name":"Isha","score_obtained":11,"total_marks":12,"is_approved":false}]})");
        Stage stage(new TeacherTestResultsScreen(kinematics()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        QCOMPARE(stage.text(u"pendingText"_s), u"1 result(s) awaiting your review."_s);
    }

    // The number in the message is the one the service reports, not the count of pending rows on
    // the page: a reply without approved_count gives 0 although two rows were pending.
    void bulkApproval_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("count") << QByteArray(R"({"message":"Results released to students.","approved_count":2})")
                               << u"Approved and released 2 result(s)."_s;
        QTest::newRow("no count") << QByteArray("{}") << u"Approved and released 0 result(s)."_s;
    }
    void bulkApproval()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        service->onJson("GET", resultsPath, 200, resultsReply());
        service->onJson("POST", bulkPath, 200, reply);
        Stage stage(new TeacherTestResultsScreen(kinematics()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        // Forgets the first load, so that the first request recorded below is the approval and the
        // count of list requests starts again from 0.
        service->clearRequests();
        // Registered before the click because the reload follows the approval by itself. From here
        // on the list has one approved row, which is what makes the banner go.
        service->onJson("GET", resultsPath, 200,
                        R"({"results":[{"id":7001,"student_name":"Aarav Sharma","score_obtained":12,"total_marks":12,
                                        "is_passed":true,"is_approved":true}]})");

        // No confirmation: one click sends it.
        click(stage.named(u"approveAll"_s));
        QTRY_COMPARE(stage.message(), message);
        QCOMPARE(stage.messageColour(), MessageBar::successBackground());
        const RecordedRequest sent = service->requests().first();
        QCOMPARE(sent.method, "POST");
        QCOMPARE(sent.path, bulkPath);
        QCOMPARE(sent.header("Authorization"), "Bearer teacher-token");
        // The list reloads, and with nothing pending the banner goes.
        QTRY_VERIFY_WITH_TIMEOUT(loadedAgain(stage, *service, 1), 20000);
        QVERIFY(!stage.named<QWidget>(u"pendingBanner"_s));
    }

    // The approval's reply is held back, which keeps the page in its approving state for as long
    // as the test needs. The 422 then ends that state without a reload, so the same button and
    // spinner can be checked again afterwards.
    void secondPressWhileApprovingSendsNothing()
    {
        service->onJson("GET", resultsPath, 200, resultsReply());
        StubReply late = StubReply::json(422, R"({"message":"Nothing to approve"})");
        late.held = true;
        service->on("POST", bulkPath, late);
        Stage stage(new TeacherTestResultsScreen(kinematics()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        auto *spinner = stage.named<QWidget>(u"approveAllSpinner"_s);
        // isVisibleTo() asks whether the spinner would show if the page did, so the answer does
        // not depend on the window being on screen.
        QVERIFY(!spinner->isVisibleTo(stage.stack.top()));
        click(stage.named(u"approveAll"_s));
        QTRY_VERIFY(page(stage)->approving());
        QVERIFY(!stage.named(u"approveAll"_s)->isEnabled());
        QVERIFY(spinner->isVisibleTo(stage.stack.top()));
        // Calls the button's own click(), which does nothing while the button is disabled.
        stage.named(u"approveAll"_s)->click();
        // One held request shows that the first press reached the service and is still unanswered.
        // The total is checked again after the release, when a second request would have had time
        // to arrive.
        QTRY_COMPARE(service->heldCount("POST", bulkPath), 1);
        QVERIFY(page(stage)->approving());
        QCOMPARE(service->release("POST", bulkPath), 1);
        QTRY_COMPARE(stage.message(), u"Could not approve: Nothing to approve"_s);
        QCOMPARE(service->count("POST", bulkPath), 1);
        QVERIFY(!page(stage)->approving());
        QVERIFY(stage.named(u"approveAll"_s)->isEnabled());
        QVERIFY(!spinner->isVisibleTo(stage.stack.top()));
    }

    // A reply with status 200 can fail too: approved_count must be a whole JSON number, so the
    // text "2" and the number 2.5 are both reported as errors, unlike a missing count, which is
    // taken as 0.
    void failedBulkApproval_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 422 << QByteArray(R"({"message":"Nothing to approve"})")
                                 << u"Could not approve: Nothing to approve"_s;
        QTest::newRow("count that is no integer") << 200 << QByteArray(R"({"approved_count":"2"})") << u"Could not approve: "_s;
        QTest::newRow("count with a fraction") << 200 << QByteArray(R"({"approved_count":2.5})") << u"Could not approve: "_s;
    }
    void failedBulkApproval()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        service->onJson("GET", resultsPath, 200, resultsReply());
        service->onJson("POST", bulkPath, status, reply);
        Stage stage(new TeacherTestResultsScreen(kinematics()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        // Kept to compare by address later: the same widget afterwards means the content was not
        // rebuilt.
        QWidget *shown = page(stage)->asyncView()->content();
        click(stage.named(u"approveAll"_s));
        // Only the start is compared, because for the malformed counts the expected text stops at
        // the prefix and leaves the detail after it open. The second argument prints the real
        // message on failure.
        QTRY_VERIFY2(stage.message().startsWith(message), qPrintable(stage.message()));
        QCOMPARE(stage.messageColour(), MessageBar::defaultBackground());
        // Nothing reloads: the banner stays for another try.
        QVERIFY(settle());
        QCOMPARE(service->count("GET", resultsPath), 1);
        QCOMPARE(page(stage)->asyncView()->content(), shown);
        QVERIFY(stage.named(u"approveAll"_s)->isEnabled());
    }

    // The second case takes the row without a name, whose id is text and not a number: the id has
    // to go into the path unchanged.
    void rowOpensReviewAndReloadsOnReturn_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("path");
        QTest::newRow("first") << 0 << u"/teacher/attempts/7001"_s;
        QTest::newRow("nameless, text id") << 2 << u"/teacher/attempts/a-7003"_s;
    }
    void rowOpensReviewAndReloadsOnReturn()
    {
        QFETCH(int, row);
        QFETCH(QString, path);
        service->onJson("GET", resultsPath, 200, resultsReply());
        service->onJson("GET", path, 200, R"({"attempt":{"id":1,"student_name":"Aarav Sharma"}})");
        Stage stage(new TeacherTestResultsScreen(kinematics()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);

        clickRow(stage.named<AttemptListView>(u"attemptList"_s), row);
        QTRY_VERIFY(qobject_cast<TeacherAttemptDetailScreen *>(stage.stack.top()));
        QTRY_COMPARE(service->count("GET", path), 1);
        // Opening the review must not reload the list. Reading 1 here makes the 2 after the return
        // count as the reload caused by going back.
        QCOMPARE(service->count("GET", resultsPath), 1);

        // Back without changing anything still reloads.
        QVERIFY(stage.stack.maybePop());
        QTRY_VERIFY_WITH_TIMEOUT(loadedAgain(stage, *service, 2), 20000);
    }

    // The two ways to cause a reload differ in where the focus starts: on a row that still exists
    // afterwards, or on the banner's button, which does not.
    void aReloadKeepsThePlace_data()
    {
        QTest::addColumn<bool>("review");
        QTest::newRow("back from a review") << true;
        QTest::newRow("all approved") << false;
    }
    // After a review or the bulk approval the same rows come again: the row
    // at the top stays there, and the focus stays on the row that was
    // opened, or goes from the banner that went to the rows.
    void aReloadKeepsThePlace()
    {
        QFETCH(bool, review);
        service->onJson("GET", resultsPath, 200, manyResults(500, 3));
        service->onJson("GET", u"/teacher/attempts/206"_s, 200, R"({"attempt":{"id":206,"student_name":"Student 206"}})");
        service->onJson("POST", bulkPath, 200, R"({"approved_count":3})");
        Stage stage(new TeacherTestResultsScreen(kinematics()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        // A widget reports focus only inside the active window, so the hasFocus() and
        // focusWidget() checks below depend on this wait.
        stage.stack.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&stage.stack));
        auto *rows = stage.named<AttemptListView>(u"attemptList"_s);
        QVERIFY(rows);
        QTRY_VERIFY(rows->verticalScrollBar()->maximum() > 0);
        // Attempt 201 at the top, 30 pixels of it above the view.
        const QModelIndex top = rows->model()->index(200, 0);
        QScrollBar *bar = rows->verticalScrollBar();
        rows->scrollTo(top, QAbstractItemView::PositionAtTop);
        // Adding the row's present top plus 30 to the scroll value moves the row to -30 wherever
        // scrollTo() left it: from a top of 0 the bar moves by 30, from a top of 8 by 38, and 8 -
        // 38 = -30.
        bar->setValue(bar->value() + rows->visualRect(top).top() + 30);
        QCOMPARE(rows->visualRect(top).top(), -30);
        if (review) {
            rows->setFocus(Qt::TabFocusReason);
            // Index 205 is attempt 206, a different row from the one at the top, so the kept focus
            // and the kept scroll position are told apart.
            rows->setCurrentIndex(rows->model()->index(205, 0));
            QTRY_VERIFY(rows->hasFocus());
            QTest::keyClick(rows, Qt::Key_Return);
            QTRY_VERIFY(qobject_cast<TeacherAttemptDetailScreen *>(stage.stack.top()));
            QVERIFY(stage.stack.maybePop());
        } else {
            // Replaces the reply with one that has nothing pending, before Space sends the
            // approval. In the review case the first reply is served again, so its banner is
            // expected to remain.
            service->onJson("GET", resultsPath, 200, manyResults(500));
            auto *approveAll = stage.named<QAbstractButton>(u"approveAll"_s);
            approveAll->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(approveAll->hasFocus());
            QTest::keyClick(approveAll, Qt::Key_Space);
        }
        // Read before waiting for the reload, while the old list is still at hand: opening the row
        // or pressing the button has not itself moved the rows.
        QCOMPARE(rows->visualRect(top).top(), -30);
        QTRY_VERIFY_WITH_TIMEOUT(loadedAgain(stage, *service, 2), 20000);
        QCOMPARE(stage.named<QWidget>(u"pendingBanner"_s) != nullptr, review);
        auto *again = stage.named<AttemptListView>(u"attemptList"_s);
        QVERIFY(again);
        // A different widget proves that the list was rebuilt, so place and focus were carried
        // over and not just left alone. The old pointer is only compared from here on, not used.
        QVERIFY(again != rows);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(again));
        if (review)
            QCOMPARE(again->currentIndex().data(AttemptListModel::idRole).toString(), u"206"_s);
        QCOMPARE(again->visualRect(again->model()->index(200, 0)).top(), -30);
    }

    void keyboardOpensRow()
    {
        service->onJson("GET", resultsPath, 200, resultsReply());
        service->onJson("GET", u"/teacher/attempts/7002"_s, 200, R"({"attempt":{"id":7002}})");
        Stage stage(new TeacherTestResultsScreen(kinematics()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        auto *rows = stage.named<AttemptListView>(u"attemptList"_s);
        rows->setFocus(Qt::TabFocusReason);
        // Return acts on the current row, so it is set first; index 1 is attempt 7002. The reply
        // for it has no student name, and the review opens all the same.
        rows->setCurrentIndex(rows->model()->index(1, 0));
        QTest::keyClick(rows, Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<TeacherAttemptDetailScreen *>(stage.stack.top()));
        QTRY_COMPARE(service->count("GET", u"/teacher/attempts/7002"_s), 1);
    }

    void gapBetweenRowsOpensNothing()
    {
        service->onJson("GET", resultsPath, 200, resultsReply());
        Stage stage(new TeacherTestResultsScreen(kinematics()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        auto *rows = stage.named<AttemptListView>(u"attemptList"_s);
        const QRect first = rows->visualRect(rows->model()->index(0, 0));
        // A row's rectangle includes the gap below its card, so a point 3 pixels above the bottom
        // edge belongs to row 0 for the view but lies outside the card.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(first.center().x(), first.bottom() - 3));
        QVERIFY(settle());
        // Depth 2 is the stage's first page and the results; a review would make it 3. The single
        // request is the first load.
        QCOMPARE(stage.stack.depth(), 2);
        QCOMPARE(service->requests().size(), 1);
    }

    void heldRowDarkens()
    {
        service->onJson("GET", resultsPath, 200, resultsReply());
        Stage stage(new TeacherTestResultsScreen(kinematics()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        auto *rows = stage.named<AttemptListView>(u"attemptList"_s);
        // Between the badge and the score: the card's own fill.
        const QPoint inside(rows->width() / 2, rows->rowCentre(1).y());
        const auto fillAt = [&] { return rows->viewport()->grab().toImage().pixelColor(inside); };
        // Parks the pointer near the list's lower left corner, away from row 1, so the idle colour
        // is read without the pointer on that card.
        QTest::mouseMove(rows->viewport(), QPoint(2, rows->height() - 2));
        const QColor idle = fillAt();
        QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, inside);
        // The press alone marks the row and changes its fill; the review opens after the release.
        // The idle colour is compared too, since the check would prove nothing if the card always
        // had the pressed fill.
        QCOMPARE(rows->pressedRow(), 1);
        QCOMPARE(fillAt(), QColor(0xF1F5F9));
        QVERIFY(idle != QColor(0xF1F5F9));
        QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, inside);
        QCOMPARE(rows->pressedRow(), -1);
        QTRY_VERIFY(qobject_cast<TeacherAttemptDetailScreen *>(stage.stack.top()));
    }

    void keyboardMovesThePage()
    {
        QByteArray many("{\"results\":[");
        // The first id is 0 and the last 39, and all are approved, so no banner takes up space
        // above the rows.
        for (int i = 0; i < 40; ++i)
            many += QByteArray(i ? "," : "") + "{\"id\":" + QByteArray::number(i) + ",\"student_name\":\"Student\",\"is_approved\":true}";
        many += "]}";
        service->onJson("GET", resultsPath, 200, many);
        Stage stage(new TeacherTestResultsScreen(kinematics()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        auto *rows = stage.named<AttemptListView>(u"attemptList"_s);
        auto *scroll = stage.named<QScrollArea>(u"resultsScroll"_s);
        stage.stack.activateWindow();
        rows->setFocus(Qt::TabFocusReason);
        rows->setCurrentIndex(rows->model()->index(0, 0));
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        QTest::keyClick(rows, Qt::Key_End);
        // The last card stands inside the page's viewport.
        const auto lastShown = [&] {
            // The gap is cut off the row's rectangle so that only the card has to be in view. The
            // rectangle is then mapped from the list's viewport to the page's, because being
            // visible within the list does not mean being visible on the page.
            const QRect last = rows->visualRect(rows->model()->index(39, 0)).adjusted(0, 0, 0, -AttemptRowDelegate::gap);
            const QRect inPage(rows->viewport()->mapTo(scroll->viewport(), last.topLeft()), last.size());
            return scroll->viewport()->rect().contains(inPage);
        };
        QTRY_VERIFY(lastShown());
        // Guards against a page tall enough to show all 40 rows, where the last card would be in
        // view without any scrolling.
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
    }

    void accessibleControls()
    {
        service->onJson("GET", resultsPath, 200, resultsReply());
        service->onJson("POST", bulkPath, 200, R"({"approved_count":2})");
        Stage stage(new TeacherTestResultsScreen(kinematics()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        const Accessibility::Reading list = Accessibility::read(stage.named<AttemptListView>(u"attemptList"_s));
        QCOMPARE(list.name, u"Student Results"_s);
        // Presses through the accessibility interface instead of the mouse. It must be offered as
        // an action and have the full effect of a click, down to the released message.
        const Accessibility::Outcome pressed =
            Accessibility::perform(stage.named(u"approveAll"_s), QAccessibleActionInterface::pressAction());
        QVERIFY(pressed.offered);
        QTRY_COMPARE(stage.message(), u"Approved and released 2 result(s)."_s);
    }

    void pullToRefreshReloads()
    {
        service->onJson("GET", resultsPath, 200, resultsReply());
        Stage stage(new TeacherTestResultsScreen(kinematics()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        auto *scroll = stage.named<QScrollArea>(u"resultsScroll"_s);
        QVERIFY(scroll);
        stage.stack.activateWindow();
        scroll->setFocus();
        // F5 stands in for the pull gesture and goes to the scroll area, which has the focus. A
        // second list request is all that is waited for.
        QTest::keyClick(scroll, Qt::Key_F5);
        QTRY_COMPARE(service->count("GET", resultsPath), 2);
    }

    void fiveThousandRowsShowAtOnce()
    {
        // Built by hand: one object per attempt, half of them approved.
        QByteArray many("{\"results\":[");
        for (int i = 0; i < 5000; ++i) {
            // The comma goes before each object but the first, as JSON allows none after the last.
            // Odd ids are approved and even ones pending, which gives 2500 of each.
            if (i)
                many += ',';
            many += "{\"id\":" + QByteArray::number(i) + ",\"student_name\":\"Student " + QByteArray::number(i)
                    + "\",\"score_obtained\":7,\"total_marks\":12,\"is_passed\":true,\"is_approved\":"
                    + (i % 2 ? "true" : "false") + "}";
        }
        many += "]}";
        const Json::Object reply = *Json::parseObject(many);
        QList<TeacherAttemptSummary> attempts;
        for (const auto &item : reply.at("results").as_array())
            attempts << TeacherAttemptSummary::fromJson(item.as_object());

        // The list is tested without the service or the results screen, inside a scroll area and
        // column built here. The host owns the scroll area, which owns the column and with it the
        // list, so all of them go when the host leaves scope.
        QWidget host;
        host.resize(900, 900);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        AttemptRowLook look;
        look.chevron = true;
        auto *rows = new AttemptListView(look);
        auto *scroll = new QScrollArea(&host);
        scroll->setWidgetResizable(true);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->addWidget(rows);
        scroll->setWidget(column);
        scroll->resize(host.size());
        rows->setAttempts(attempts);
        // Needed because the host was shown before this child was added, and Qt does not show
        // later children by themselves. repaint() then paints at once, without waiting for the
        // event loop.
        scroll->show();
        scroll->repaint();
        QCOMPARE(rows->model()->rowCount(), 5000);
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The moc output is
// included after the class because Q_OBJECT stands in a source file and the generated code needs
// the full definition.
QTEST_MAIN(TestUiTeacherTestResults)
#include "test_ui_teacher_test_results.moc"
