// The teacher's road through results on the sample service: release one
// test's pending results at once, hold one back and release it again with a
// feedback in its review, and find it under the "Failed" filter.

#include "sample_service_case.h"
#include "test_support.h"

#include "screens/teacher/attempt_approval_dialog.h"
#include "screens/teacher/teacher_all_results_screen.h"
#include "screens/teacher/teacher_attempt_detail_screen.h"
#include "screens/teacher/teacher_test_results_screen.h"
#include "teacher_results_test_support.h"
#include "widgets/async_view.h"
#include "widgets/busy_button.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace ResultsTest;

// Both tests work on the data of the sample service, not on scripted replies, so the counts and
// rows they expect are tied to that data. Qt Test calls the slots in the order of their
// declaration, and the second test expects the failed result as the first one leaves it.
class TestUiTeacherResultsSampleService : public SampleServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherResultsSampleService()
        : SampleServiceCase(SampleUser::demoTeacher)
    {
    }

private Q_SLOTS:
    // One long test, because a step needs the state left by the one before: both results are
    // released, one is held back, then released again with a feedback.
    void releaseHoldBackAndReleaseAgain()
    {
        TestModel test;
        test.id = u"501"_s;
        test.title = u"Kinematics Chapter Test"_s;
        test.totalMarks = 12;
        auto *results = new TeacherTestResultsScreen(test);
        Stage stage(results);
        QTRY_COMPARE(results->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        QCOMPARE(stage.text(u"pendingText"_s), u"2 result(s) awaiting your review."_s);

        click(stage.named(u"approveAll"_s));
        QTRY_COMPARE(stage.message(), u"Approved and released 2 result(s)."_s);
        // The phase alone could still be the one from before the reload, so the wait also asks for
        // the pending banner to be gone. Only then are the rows read.
        QTRY_VERIFY(results->asyncView()->phase() == AsyncViewBase::Phase::loaded && !stage.named<QWidget>(u"pendingBanner"_s));
        QCOMPARE(rowTexts(stage.named<AttemptListView>(u"attemptList"_s)),
                 QStringList({u"Aarav Sharma, Kinematics Chapter Test, Approved, 12/12"_s,
                              u"Rohan Mehta, Kinematics Chapter Test, Approved, 3/12"_s}));

        // Row 1 is the second in the list, the result with 3 of 12 that the rest of the test
        // follows.
        clickRow(stage.named<AttemptListView>(u"attemptList"_s), 1);
        QTRY_VERIFY(qobject_cast<TeacherAttemptDetailScreen *>(stage.stack.top()));
        auto *review = qobject_cast<TeacherAttemptDetailScreen *>(stage.stack.top());
        QTRY_COMPARE(review->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        QCOMPARE(stage.text(u"attemptStudent"_s), u"Rohan Mehta"_s);
        // Clears the message of the previous step, so that the next text waited for comes from the
        // click that follows.
        MessageBar::containing(&stage.stack)->dismiss();
        click(stage.named(u"approvalAction"_s));
        QTRY_COMPARE(stage.message(), u"Result held back for review."_s);
        // The same button serves both directions. On an approved result it holds back at once;
        // after the reload its text offers the release, and a click then opens the dialog for the
        // feedback.
        QTRY_VERIFY(review->asyncView()->phase() == AsyncViewBase::Phase::loaded
                    && stage.named<BusyButton>(u"approvalAction"_s)->text() == u"Approve & Release Result"_s);

        MessageBar::containing(&stage.stack)->dismiss();
        click(stage.named(u"approvalAction"_s));
        QTRY_VERIFY(review->findChild<AttemptApprovalDialog *>());
        auto *dialog = review->findChild<AttemptApprovalDialog *>();
        // The spaces around the typed text are meant to be lost: the feedback shown after the
        // release has none.
        QTest::keyClicks(dialog->input(), u"  Revise velocity-time graphs.  "_s);
        click(dialog->findChild<QAbstractButton *>(u"approvalConfirm"_s));
        QTRY_COMPARE(stage.message(), u"Result approved and released to student."_s);
        QTRY_VERIFY(review->asyncView()->phase() == AsyncViewBase::Phase::loaded && stage.named<QLabel>(u"attemptFeedback"_s));
        QCOMPARE(stage.text(u"attemptFeedback"_s), u"Revise velocity-time graphs."_s);

        QVERIFY(stage.stack.maybePop());
        // The results screen stayed in the stack below the review, so the pointer from the start
        // is still good. The wait covers the load that may follow the return.
        QTRY_VERIFY(stage.stack.top() == results && results->asyncView()->phase() == AsyncViewBase::Phase::loaded);
        QCOMPARE(rowTexts(stage.named<AttemptListView>(u"attemptList"_s)).last(),
                 u"Rohan Mehta, Kinematics Chapter Test, Approved, 3/12"_s);
    }

    // Of four results over the teacher's tests, the filter leaves the one with 3 of 12, whose
    // approval does not keep it from counting as failed.
    void failedFilter()
    {
        auto *all = new TeacherAllResultsScreen;
        Stage stage(all);
        QTRY_COMPARE(all->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        QCOMPARE(rowTexts(stage.named<AttemptListView>(u"attemptList"_s)).size(), 4);
        // The filter chips share one object name, so the wanted one is picked by its text.
        for (QAbstractButton *chip : all->findChildren<QAbstractButton *>(u"resultsFilter"_s)) {
            if (chip->text() == u"Failed"_s)
                click(chip);
        }
        QTRY_COMPARE(all->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        QCOMPARE(rowTexts(stage.named<AttemptListView>(u"attemptList"_s)),
                 QStringList{u"Rohan Mehta, Kinematics Chapter Test, Approved, 3/12"_s});
    }
};

QTEST_MAIN(TestUiTeacherResultsSampleService)
#include "test_ui_teacher_results_sample_service.moc"
