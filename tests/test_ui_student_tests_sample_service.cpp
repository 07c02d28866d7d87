// A student takes a timed test end to end against the sample service, run in
// process: the tests page, the instructions, the questions, the submission,
// the attempt in review back on the page, then a released result and its
// certificate.

#include "sample_service_case.h"
#include "screens/student/student_exam_history.h"
#include "screens/student/student_test_card.h"
#include "screens/student/student_test_certificate_screen.h"
#include "screens/student/student_test_result_screen.h"
#include "screens/student/student_test_start_screen.h"
#include "screens/student/student_test_submitted_screen.h"
#include "screens/student/student_test_take_screen.h"
#include "screens/student/student_tests_screen.h"
#include "student_destination_harness.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

// The slot below is one long walk, and each stage leans on what the one before it left in the
// service and on the navigation stack. Screens are found through the top of the stack and controls
// by object name, so a step waits for its screen before it looks anything up in it. The attempt
// handed in on card 501 is what the page later shows in review, while the certificate comes from
// another card, whose result is released already.
class TestUiStudentTestsSampleService : public SampleServiceCase
{
    Q_OBJECT

public:
    TestUiStudentTestsSampleService()
        : SampleServiceCase(SampleUser::demoStudent)
    {
    }

private Q_SLOTS:
    void takesATestAndSeesReleasedResults()
    {
        StudentDestination<StudentTestsScreen> tests;
        tests.open(StudentTab::tests, QSize(1280, 1000));
        NavigationStack &stack = tests.stack;
        const auto page = [&tests] { return tests.screen(); };
        // Looks the card up afresh on each call and gives null while the page or the card isn't
        // there yet. That makes it fit for polling, and no card pointer is kept across a reload of
        // the page.
        const auto card = [&](const QString &id) -> StudentTestCard * {
            if (!page())
                return nullptr;
            for (StudentTestCard *shown : page()->findChildren<StudentTestCard *>()) {
                if (shown->test().id == id)
                    return shown;
            }
            return nullptr;
        };
        // The wait keeps the event loop running, which the service needs to answer from within
        // this process. Waits that hang on a reply get 10 seconds instead of the default five.
        QTRY_VERIFY_WITH_TIMEOUT(card(u"501"_s), 10000);
        click(card(u"501"_s)->findChild<QAbstractButton *>(u"startExam"_s));
        QTRY_VERIFY(qobject_cast<StudentTestStartScreen *>(stack.top()));
        click(stack.top()->findChild<QAbstractButton *>(u"startTest"_s));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<StudentTestTakeScreen *>(stack.top()), 10000);

        auto *taking = qobject_cast<StudentTestTakeScreen *>(stack.top());
        // Read as soon as the screen is on top, while the full time still stands.
        QCOMPARE(taking->timeLabel(), u"30:00"_s);
        // The options are zero-based: the second tile on the first question, the third tile on the
        // second. The tiles are looked up again in each round because the question has changed.
        // Two rounds leave the third question open and unanswered, hence "2 of 3" further down.
        for (int option : {1, 2}) {
            click(taking->findChildren<QAbstractButton *>(u"optionTile"_s).value(option));
            click(taking->findChild<QAbstractButton *>(u"nextQuestion"_s));
        }
        // The same button moves on and hands in; on the last question its text changes, so the
        // click below submits.
        QCOMPARE(taking->findChild<QAbstractButton *>(u"nextQuestion"_s)->text(), u"Submit Test"_s);
        click(taking->findChild<QAbstractButton *>(u"nextQuestion"_s));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<StudentTestSubmittedScreen *>(stack.top()), 10000);
        QCOMPARE(stack.top()->findChild<QLabel *>(u"submittedCount"_s)->text(), u"2 of 3 questions attempted"_s);

        click(stack.top()->findChild<QAbstractButton *>(u"backToDashboard"_s));
        // A depth of 1 means that the start, take and submitted screens have all left the stack
        // and the tests page is on top again.
        QTRY_COMPARE(stack.depth(), 1);
        // Back on the page, the attempt waits for review.
        QTRY_VERIFY_WITH_TIMEOUT(card(u"501"_s) && card(u"501"_s)->findChild<QLabel *>(u"testFooterText"_s)->text()
                                     == u"Submitted (In Review)"_s,
                                 10000);
        StudentExamHistory *history = page()->findChild<StudentExamHistory *>();
        QVERIFY(history);
        QAbstractItemModel *rows = history->table()->model();
        QStringList states;
        // Joins column 0, the test, and column 6, its state, into one string per row, so a single
        // lookup checks that both stand in the same row.
        for (int row = 0; row < rows->rowCount(); ++row)
            states << rows->index(row, 0).data().toString() + u": "_s + rows->index(row, 6).data().toString();
        // On a failure the message lists all the rows found, not just that one was missing.
        QVERIFY2(states.contains(u"Kinematics Chapter Test: Under Review"_s), qPrintable(states.join(u"; "_s)));

        // A released result opens its scorecard, and from there the certificate.
        StudentTestCard *released = nullptr;
        // Recognised by its certificate button rather than by an id. The loop doesn't stop at a
        // match, so the last such card is taken.
        for (StudentTestCard *shown : page()->findChildren<StudentTestCard *>()) {
            if (shown->findChild<QAbstractButton *>(u"testCertificate"_s))
                released = shown;
        }
        QVERIFY(released);
        click(released->findChild<QAbstractButton *>(u"testScorecard"_s));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<StudentTestResultScreen *>(stack.top()), 10000);
        click(stack.top()->findChild<QAbstractButton *>(u"viewCertificate"_s));
        QTRY_VERIFY(qobject_cast<StudentTestCertificateScreen *>(stack.top()));
        auto *certificate = qobject_cast<StudentTestCertificateScreen *>(stack.top());
        // The screen is on the stack before its content has arrived. The number label is looked up
        // once the view is loaded, as a null label would crash the next line.
        QTRY_COMPARE_WITH_TIMEOUT(certificate->asyncView()->phase(), AsyncViewBase::Phase::loaded, 10000);
        QVERIFY(certificate->findChild<QLabel *>(u"certificateNumber"_s)->text().startsWith(u"ID: "_s));
    }
};

QTEST_MAIN(TestUiStudentTestsSampleService)
#include "test_ui_student_tests_sample_service.moc"
