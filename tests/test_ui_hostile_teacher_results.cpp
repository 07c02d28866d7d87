// The teacher's result pages when the service answers badly: each load shows
// its failure with "Retry" (or, for a reply that reads as empty, the empty
// page), each write reports its own text and leaves the page as it was, and
// a healthy reply afterwards goes through. A hundred thousand attempts stay
// within the window, and the last one opens.

#include "hostile_replies.h"
#include "test_support.h"

#include "screens/teacher/teacher_all_results_screen.h"
#include "screens/teacher/teacher_attempt_detail_screen.h"
#include "screens/teacher/teacher_test_results_screen.h"
#include "teacher_results_test_support.h"
#include "widgets/card_grid.h"
#include "widgets/async_view.h"
#include "widgets/display_text.h"
#include "widgets/empty_state.h"
#include "widgets/failure_text.h"

#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace ResultsTest;
using Hostile::Fault;

namespace {

// A reading failure's words are the reader's own.
const QString anyText = QString(QChar(0x2026));

// The dropped text carries no prefix, unlike the other failures. The write tests rely on that:
// they take an expected text that does not start with "Could not" to mean that the page loads
// again. With emptyReadsAsSuccess, an empty or list body gives the success text unchanged.
QString writeText(Fault fault, const QString &prefix, const QString &what, bool emptyReadsAsSuccess, const QString &success)
{
    // There is no default branch, so a compiler that warns about switches can point out a Fault
    // value added later. The return after the switch gives a null text for a value outside the
    // enumeration.
    switch (fault) {
    case Fault::serverMessage: return prefix + Hostile::serviceMessage;
    case Fault::serverBare: return prefix + Hostile::statusFallback;
    case Fault::emptyBody:
    case Fault::listBody: return emptyReadsAsSuccess ? success : prefix + anyText;
    case Fault::wrongKinds: return prefix + anyText;
    case Fault::hang: return prefix + Hostile::timeoutText;
    // It may have gone through: the page loads again to show whether it did.
    case Fault::dropped: return Hostile::mayHaveGoneThrough(what);
    }
    return QString();
}

// The id has to stay 501, because the paths scripted for the one-test page contain it.
TestModel kinematics()
{
    TestModel test;
    test.id = u"501"_s;
    test.title = u"Kinematics Chapter Test"_s;
    test.totalMarks = 12;
    return test;
}

// Tries the three page types in turn and gives null for any other widget. The callers use the
// result without a check, so a further page under test needs its own branch here.
AsyncViewBase *viewOf(QWidget *page)
{
    if (auto *results = qobject_cast<TeacherTestResultsScreen *>(page))
        return results->asyncView();
    if (auto *all = qobject_cast<TeacherAllResultsScreen *>(page))
        return all->asyncView();
    if (auto *detail = qobject_cast<TeacherAttemptDetailScreen *>(page))
        return detail->asyncView();
    return nullptr;
}

// A hidden button does not count, and isVisible() is also false while the window is not shown, so
// the page must be on a shown stage before this is asked. Null means that no retry is on offer.
QAbstractButton *retryOf(AsyncViewBase *view)
{
    for (QAbstractButton *button : view->findChildren<QAbstractButton *>()) {
        if (button->text() == u"Retry"_s && button->isVisible())
            return button;
    }
    return nullptr;
}

// The attempt starts out approved, so one press of the approval action holds the result back,
// which is the text toggleApproval() waits for.
const QByteArray attemptJson = R"({"attempt":{"id":7002,"student_name":"Rohan Mehta","is_approved":true,"answers":[]}})";

} // namespace

class TestUiHostileTeacherResults : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostileTeacherResults()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    // Crosses the three pages with the faults. The screen number indexes the names here and the
    // paths, wrong bodies and healthy bodies in loads(), so those lists must keep the same order.
    // A null expected text means that the reply reads as an empty page.
    void loads_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("screen");
        const QStringList names{u"one test"_s, u"all results"_s, u"attempt"_s};
        for (int screen = 0; screen < 3; ++screen) {
            for (Fault fault : Hostile::allFaults()) {
                QString expected = Hostile::asyncViewText(fault, AsyncViewBase::unreachableText());
                // The review cannot stand without its attempt object.
                if (screen == 2 && expected.isNull())
                    expected = FailureText::unreadable();
                QTest::addRow("%s, %s", qPrintable(names.at(screen)), Hostile::name(fault)) << fault << expected << screen;
            }
        }
    }
    void loads()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        QFETCH(int, screen);
        const QList<QString> paths{u"/teacher/tests/501/results"_s, u"/teacher/results"_s, u"/teacher/attempts/7002"_s};
        // One wrong kind for each page, in screen order: a score given as text, an object in place
        // of the result list, and a duration given as text.
        const QList<QByteArray> wrongKinds{R"({"results":[{"id":1,"score_obtained":"high"}]})",
                                           R"({"results":{"id":1}})", R"({"attempt":{"id":7002,"time_taken_seconds":"long"}})"};
        const QList<QByteArray> healthy{resultsReply(), resultsReply(), attemptJson};
        Hostile::script(*service, "GET", paths.at(screen), fault, wrongKinds.at(screen));
        // The casts give the branches of the conditional one common type; without them the
        // pointers to different page classes would not combine.
        QWidget *made = screen == 0   ? static_cast<QWidget *>(new TeacherTestResultsScreen(kinematics()))
                        : screen == 1 ? static_cast<QWidget *>(new TeacherAllResultsScreen)
                                      : static_cast<QWidget *>(new TeacherAttemptDetailScreen(u"7002"_s));
        Stage stage(made);
        AsyncViewBase *view = viewOf(made);
        // Leaving the loading phase in either direction ends the wait, so the phase itself is
        // checked separately below. The limit leaves room for the hanging reply to time out.
        QTRY_VERIFY_WITH_TIMEOUT(view->phase() != AsyncViewBase::Phase::loading, 20000);
        if (expected.isNull()) {
            QCOMPARE(view->phase(), AsyncViewBase::Phase::loaded);
            // Being loaded is not enough here: the page must also say that there are no results.
            QVERIFY(made->findChild<EmptyState *>(u"resultsEmpty"_s));
            return;
        }
        QCOMPARE(view->phase(), AsyncViewBase::Phase::failed);
        QCOMPARE(view->errorMessage(), expected);

        // The good reply has to be in place before the click, as the retry asks the same path
        // again.
        service->onJson("GET", paths.at(screen), 200, healthy.at(screen));
        QAbstractButton *retry = retryOf(view);
        QVERIFY(retry);
        click(retry);
        QTRY_COMPARE(view->phase(), AsyncViewBase::Phase::loaded);
        // The list pages must show the three rows of resultsReply(); the attempt page has no such
        // list, so its student name stands for the loaded content.
        if (screen < 2)
            QCOMPARE(rowTexts(made->findChild<AttemptListView *>()).size(), 3);
        else
            QCOMPARE(stage.text(u"attemptStudent"_s), u"Rohan Mehta"_s);
    }

    void aHundredThousandAttempts_data()
    {
        QTest::addColumn<int>("screen");
        QTest::newRow("one test") << 0;
        QTest::newRow("all results") << 1;
    }

    void aHundredThousandAttempts()
    {
        QFETCH(int, screen);
        constexpr int count = 100000;
        QByteArray body = "{\"results\":[";
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                body += ',';
            // Row i is "Student i + 1" with the same id, so the last row leads to attempt 100000,
            // the path that is scripted further down.
            body += "{\"id\":" + QByteArray::number(i + 1) + ",\"student_name\":\"Student " + QByteArray::number(i + 1)
                    + "\",\"test_title\":\"Kinematics Chapter Test\",\"score_obtained\":9,\"total_marks\":12,"
                      "\"is_passed\":true,\"is_approved\":false}";
        }
        body += "]}";
        const QString path = screen == 0 ? u"/teacher/tests/501/results"_s : u"/teacher/results"_s;
        service->onJson("GET", path, 200, body);
        QWidget *made = screen == 0 ? static_cast<QWidget *>(new TeacherTestResultsScreen(kinematics()))
                                    : static_cast<QWidget *>(new TeacherAllResultsScreen);
        Stage stage(made, QSize(1280, 1000));
        AsyncViewBase *view = viewOf(made);
        // The limit is the one for floods, since reading a body of this size takes longer than an
        // ordinary reply.
        QTRY_COMPARE_WITH_TIMEOUT(view->phase(), AsyncViewBase::Phase::loaded, Hostile::floodMs);
        auto *rows = made->findChild<AttemptListView *>();
        QVERIFY(rows);
        QTRY_VERIFY(rows->isVisible());
        QCOMPARE(rows->model()->rowCount(), count);
        // The comma is part of the check: "Student 1" alone would also match "Student 10" or
        // "Student 100000".
        QVERIFY(rows->model()->index(0, 0).data(Qt::AccessibleTextRole).toString().startsWith(u"Student 1,"_s));
        // The list must scroll within the stage rather than take the height of its rows.
        QVERIFY2(rows->height() <= stage.stack.height(), qPrintable(QString::number(rows->height())));

        const QModelIndex last = rows->model()->index(count - 1, 0);
        rows->scrollTo(last);
        QTRY_COMPARE(rows->verticalScrollBar()->value(), rows->verticalScrollBar()->maximum());
        // The row is clicked next, so its centre has to lie inside the visible part; a bar at its
        // maximum does not show that by itself.
        QVERIFY(rows->viewport()->rect().contains(rows->rowCentre(count - 1)));
        // Set before the click, because opening the row asks for this attempt at once.
        service->onJson("GET", u"/teacher/attempts/100000"_s, 200,
                        R"({"attempt":{"id":100000,"student_name":"Student 100000","answers":[]}})");
        clickRow(rows, count - 1);
        QTRY_VERIFY(qobject_cast<TeacherAttemptDetailScreen *>(stage.stack.top()));
    }

    // An attempt of a hundred thousand answers: few cards live, the first
    // and the last shown, and the action above them still answers.
    void anAttemptOfAHundredThousandAnswers()
    {
        constexpr int count = 100000;
        // The answers are spliced in as a ready JSON list, and the two closing braces end the
        // attempt and the outer object.
        service->onJson("GET", u"/teacher/attempts/7002"_s, 200,
                        R"({"attempt":{"id":7002,"student_name":"Rohan Mehta","is_approved":true,"answers":)" + Hostile::answers(count)
                            + "}}");
        service->onJson("POST", u"/teacher/attempts/7002/toggle-approval"_s, 200, R"({"attempt":{"id":7002,"is_approved":false}})");
        auto *page = new TeacherAttemptDetailScreen(u"7002"_s);
        Stage stage(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->asyncView()->phase(), AsyncViewBase::Phase::loaded, Hostile::floodMs);
        auto *review = page->findChild<CardGrid *>(u"attemptScroll"_s);
        Hostile::checkAnswerReview(review, count);
        // A failed check inside the helper returns from the helper alone, so the test has to ask
        // for the failure and stop by itself.
        if (QTest::currentTestFailed())
            return;
        // The bound is far below one widget for each of the 100000 answers, so it fails if cards
        // are built for the whole list at once.
        QVERIFY(page->findChildren<QWidget *>().size() < 5000);

        // The approval action sits above the answers, so the page goes back to the top before the
        // click.
        review->verticalScrollBar()->setValue(0);
        click(stage.named(u"approvalAction"_s));
        QTRY_COMPARE(stage.message(), u"Result held back for review."_s);
    }

    // An attempt whose texts run to a megabyte: the answer shows them cut,
    // at the height they take, and so do the names and the feedback.
    void anAttemptOfMegabyteTexts()
    {
        const QByteArray huge = Hostile::megabyteText();
        // Each raw piece closes the text before it and opens the next, so the huge text must hold
        // no quote or backslash of its own, or the body would stop being JSON. It fills the names,
        // the feedback, the question, one option and the explanation.
        service->onJson("GET", u"/teacher/attempts/7002"_s, 200,
                        R"({"attempt":{"id":7002,"student_name":")" + huge + R"(","test_title":")" + huge + R"(","teacher_feedback":")"
                            + huge + R"(","is_approved":true,"answers":[{"question_text":")" + huge + R"(","options":[")" + huge
                            + R"(","b"],"selected_index":0,"correct_index":1,"explanation":")" + huge + R"("}]}})");
        auto *page = new TeacherAttemptDetailScreen(u"7002"_s);
        Stage stage(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->asyncView()->phase(), AsyncViewBase::Phase::loaded, Hostile::floodMs);
        auto *review = page->findChild<CardGrid *>(u"attemptScroll"_s);
        Hostile::checkCutAnswer(review);
        if (QTest::currentTestFailed())
            return;
        // checkCutAnswer() deals with the answer; the labels of the header, where the names and
        // the feedback stand, are measured here against the same display limit.
        for (const QLabel *label : review->header()->findChildren<QLabel *>())
            QVERIFY2(label->text().size() <= displayTextLength, qPrintable(label->objectName()));
        // repaint() paints at once instead of queueing, so the cut texts are drawn before the test
        // goes on to the approval.
        stage.stack.repaint();
        service->onJson("POST", u"/teacher/attempts/7002/toggle-approval"_s, 200, R"({"attempt":{"id":7002,"is_approved":false}})");
        click(stage.named(u"approvalAction"_s));
        QTRY_COMPARE(stage.message(), u"Result held back for review."_s);
    }

    void bulkApproval_data()
    {
        Hostile::addRows([](Fault fault) {
            // A reply without a count reads as zero approvals, hence the success text with 0. A
            // count of the wrong kind, such as "all", is a failure instead.
            return writeText(fault, u"Could not approve: "_s, u"The approval"_s, true, u"Approved and released 0 result(s)."_s);
        });
    }
    void bulkApproval()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        service->onJson("GET", u"/teacher/tests/501/results"_s, 200, resultsReply());
        Hostile::script(*service, "POST", u"/teacher/tests/501/bulk-approve"_s, fault, R"({"approved_count":"all"})");
        auto *page = new TeacherTestResultsScreen(kinematics());
        Stage stage(page);
        QTRY_COMPARE(page->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        click(stage.named(u"approveAll"_s));
        QTRY_VERIFY_WITH_TIMEOUT(Hostile::matches(stage.message(), expected), 20000);
        // False for the rows that keep the prefix. A dropped connection counts as succeeded here
        // although its outcome is unknown, because the page loads again for it too.
        const bool succeeded = !expected.startsWith(u"Could not"_s);
        // The list keeps its content while it loads again: the load's end is
        // when it is no longer busy.
        QTRY_VERIFY(service->count("GET", u"/teacher/tests/501/results"_s) == (succeeded ? 2 : 1) && !page->asyncView()->isBusy());
        QCOMPARE(page->asyncView()->phase(), AsyncViewBase::Phase::loaded);

        service->onJson("POST", u"/teacher/tests/501/bulk-approve"_s, 200, R"({"approved_count":2})");
        // The old message goes first, so the text read after the second click belongs to the
        // second approval.
        MessageBar::containing(&stage.stack)->dismiss();
        click(stage.named(u"approveAll"_s));
        // The count comes from the reply: approved_count 2 gives "released 2 result(s)", where the
        // empty reply gave 0.
        QTRY_COMPARE(stage.message(), u"Approved and released 2 result(s)."_s);
    }

    void toggleApproval_data()
    {
        // Nothing of the reply is read: a 2xx without the attempt still toggled it.
        Hostile::addRows([](Fault fault) {
            return writeText(fault, u"Could not update: "_s, u"The approval change"_s, true, u"Result held back for review."_s);
        });
    }
    void toggleApproval()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        service->onJson("GET", u"/teacher/attempts/7002"_s, 200, attemptJson);
        Hostile::script(*service, "POST", u"/teacher/attempts/7002/toggle-approval"_s, fault,
                        R"({"attempt":{"id":7002,"is_approved":"yes"}})");
        auto *page = new TeacherAttemptDetailScreen(u"7002"_s);
        Stage stage(page);
        QTRY_COMPARE(page->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        // The content widget is remembered once the page has loaded, so that a failed write can be
        // shown to have left that same widget in place.
        QWidget *shown = page->asyncView()->content();
        click(stage.named(u"approvalAction"_s));
        QTRY_VERIFY_WITH_TIMEOUT(Hostile::matches(stage.message(), expected), 20000);
        // Success and a dropped connection both end in a second load, after which the action must
        // be usable again. The failures go on to the retry below.
        if (!expected.startsWith(u"Could not"_s)) {
            QTRY_VERIFY(service->count("GET", u"/teacher/attempts/7002"_s) == 2 && !page->asyncView()->isBusy());
            QVERIFY(stage.named(u"approvalAction"_s)->isEnabled());
            return;
        }
        // Comparing the pointers shows more than equal texts would: the page was neither rebuilt
        // nor loaded again.
        QCOMPARE(page->asyncView()->content(), shown);
        QCOMPARE(service->count("GET", u"/teacher/attempts/7002"_s), 1);

        service->onJson("POST", u"/teacher/attempts/7002/toggle-approval"_s, 200, R"({"attempt":{"id":7002,"is_approved":false}})");
        MessageBar::containing(&stage.stack)->dismiss();
        click(stage.named(u"approvalAction"_s));
        QTRY_COMPARE(stage.message(), u"Result held back for review."_s);
        // The first load and this reload make two. Waiting until the view is idle lets the reload
        // finish before the page goes.
        QTRY_VERIFY(service->count("GET", u"/teacher/attempts/7002"_s) == 2 && !page->asyncView()->isBusy());
    }
};

QTEST_MAIN(TestUiHostileTeacherResults)
#include "test_ui_hostile_teacher_results.moc"
