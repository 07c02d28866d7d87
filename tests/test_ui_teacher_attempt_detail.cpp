// The attempt review on the fake service: the summary and its figures, the
// answer review's marks, and approving (with the feedback dialog) or holding
// back a result, with what each sends.

#include "test_support.h"

#include "accessibility_support.h"
#include "screens/teacher/attempt_approval_dialog.h"
#include "screens/teacher/teacher_attempt_detail_screen.h"
#include "screens/teacher/teacher_results_views.h"
#include "teacher_results_test_support.h"
#include "widgets/app_avatar.h"
#include "widgets/async_view.h"
#include "widgets/busy_button.h"
#include "widgets/status_badge.h"

#include "local_zone.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace ResultsTest;

namespace {

// The fixtures' times are checked as a user in UTC sees them, whatever
// the machine's zone.
const LocalZone shownInUtc("UTC");

// Shared by the stub, the screen's id 7002 and the counts. The toggle's route is counted apart
// from it, so loads and changes don't mix.
const QString attemptPath = u"/teacher/attempts/7002"_s;
const QString togglePath = u"/teacher/attempts/7002/toggle-approval"_s;

// Builds the whole reply around the two things that vary. `extra` goes in behind another member,
// so it is either empty or starts with a comma, as in ,"teacher_feedback":"…". The five answers
// cover a wrong choice, a right one, none, a question whose key is -1, and one without options.
QByteArray attemptReply(bool approved, const QByteArray &extra = QByteArray())
{
    return R"({"attempt":{"id":7002,"student_name":"Rohan Mehta","test_title":"Kinematics Chapter Test",
        "score_obtained":3.4,"total_marks":12,"is_passed":false,"is_approved":)"
           + QByteArray(approved ? "true" : "false") + R"(,"submitted_at":"2025-06-13T14:35:00Z",
        "time_taken_seconds":1725,"correct_answers":1,"wrong_answers":1)"
           + extra + R"(,"answers":[
          {"question_text":"The slope of a velocity-time graph gives","options":["Displacement","Speed","Acceleration","Jerk"],
           "selected_index":0,"correct_index":2,"explanation":"Not shown here."},
          {"question_text":"Velocity after 5 s from rest at 2 m/s²","options":["5 m/s","10 m/s"],"selected_index":1,"correct_index":1},
          {"question_text":"Initial speed of a ball back after 4 s","options":["10 m/s","20 m/s"],"selected_index":null,"correct_index":1},
          {"question_text":"A question without a known key","options":["Yes","No"],"selected_index":1,"correct_index":-1},
          {"question_text":"Describe uniform motion"}]}})";
}

// The screen sits at 1, above the stage's base page. The result is null when there is no such
// page, which loaded() relies on while it polls.
TeacherAttemptDetailScreen *page(const Stage &stage)
{
    return qobject_cast<TeacherAttemptDetailScreen *>(stage.stack.page(1));
}

// A reload keeps the review shown, loaded, until its reply replaces it: a
// page is loaded once no load runs.
bool loaded(const Stage &stage)
{
    return page(stage) && page(stage)->asyncView()->phase() == AsyncViewBase::Phase::loaded
           && !page(stage)->asyncView()->isBusy();
}

// The attempt asked for `loads` times and the last load applied: the page
// keeps its content while it loads again, so content shown says nothing.
bool loadedAgain(const Stage &stage, const FakeService &service, int loads)
{
    return loaded(stage) && service.count("GET", attemptPath) == loads;
}

QStringList statValues(const Stage &stage)
{
    // As a reader hears them: each caption with its figure.
    return Accessibility::figureNames(page(stage));
}

// Each answer card's marks: + correct, x wrong choice, - neither.
QStringList answerMarks(const Stage &stage)
{
    QStringList cards;
    for (QWidget *card : page(stage)->findChildren<QWidget *>(u"answerReview"_s)) {
        QString marks;
        for (QLabel *mark : card->findChildren<QLabel *>(u"optionMark"_s)) {
            // Any state other than correct or wrong counts as neither. Choosing 0 where 2 is
            // right, out of four options, gives "x-+-". A question without options has no marks
            // and gives an empty string, which keeps its place in the list.
            const QString state = mark->property("state").toString();
            marks += state == u"correct"_s ? u'+' : state == u"wrong"_s ? u'x' : u'-';
        }
        cards << marks;
    }
    return cards;
}

// The dialog is looked up below the page on each call. Null therefore means that it was never
// opened or is already deleted, and waiting for null waits for its end.
AttemptApprovalDialog *openDialog(const Stage &stage)
{
    return page(stage)->findChild<AttemptApprovalDialog *>();
}

// Counts the changes sent, whether they succeeded or not. Zero is the proof that nothing was
// released or held back.
int toggles(const FakeService &service)
{
    return countOf(service, "POST", togglePath);
}

} // namespace

// Each slot stubs the attempt, opens the screen on it and waits for loaded(). Slots that change
// the approval then swap the stub for the attempt's new state before they press, because the
// screen fetches the attempt again after a successful change. What was sent is judged by the
// recorded requests, and the end of a reload by their count through loadedAgain().
class TestUiTeacherAttemptDetail : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherAttemptDetail()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    void showsSummaryAndAnswers()
    {
        service->onJson("GET", attemptPath, 200, attemptReply(false, R"(,"teacher_feedback":"Revise graphs.")"));
        Stage stage(new TeacherAttemptDetailScreen(u"7002"_s));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        const RecordedRequest sent = service->requests().first();
        QCOMPARE(sent.method, "GET");
        QCOMPARE(sent.path, attemptPath);
        QCOMPARE(sent.header("Authorization"), "Bearer teacher-token");

        QCOMPARE(page(stage)->findChild<PageTitleBar *>()->title(), u"Attempt Review"_s);
        QCOMPARE(stage.named<AppAvatar>(u"attemptAvatar"_s)->shownText(), u"R"_s);
        QCOMPARE(stage.named<AppAvatar>(u"attemptAvatar"_s)->color(), ResultsViews::indigo);
        QCOMPARE(stage.text(u"attemptStudent"_s), u"Rohan Mehta"_s);
        QCOMPARE(stage.text(u"attemptTest"_s), u"Kinematics Chapter Test"_s);
        QCOMPARE(stage.text(u"attemptSubmitted"_s), u"Submitted 13 Jun, 2:35 PM"_s);
        // The figures are rounded for display: 3.4 of 12 reads 3/12, and 1725 seconds, or 28.75
        // minutes, read 29m.
        QCOMPARE(statValues(stage), QStringList({u"Score: 3/12"_s, u"Correct: 1"_s, u"Wrong: 1"_s, u"Time: 29m"_s}));
        QCOMPARE(stage.named<StatusBadge>(u"attemptOutcome"_s)->label(), u"Not Passed"_s);
        QCOMPARE(stage.named<StatusBadge>(u"attemptOutcome"_s)->color(), ResultsViews::rose);
        QCOMPARE(stage.named<BusyButton>(u"approvalAction"_s)->text(), u"Approve & Release Result"_s);
        QCOMPARE(stage.text(u"attemptFeedback"_s), u"Revise graphs."_s);

        // The third card was left unanswered, so only the right option is marked. The fourth has
        // no known key: the choice counts as wrong and no option is marked as correct. The fifth
        // has no options at all.
        QCOMPARE(answerMarks(stage), QStringList({u"x-+-"_s, u"-+"_s, u"-+"_s, u"-x"_s, QString()}));
        // The teacher's reader hears whose the wrong choice is.
        QWidget *first = page(stage)->findChildren<QWidget *>(u"answerReview"_s).value(0);
        QVERIFY(first);
        QStringList heard;
        for (QLabel *mark : first->findChildren<QLabel *>(u"optionMark"_s))
            heard << Accessibility::read(mark).name;
        // Options that are neither chosen nor correct have an empty name, so a reader has nothing
        // to announce for their marks.
        QCOMPARE(heard, QStringList({u"Student's answer (wrong)"_s, QString(), u"Correct answer"_s, QString()}));
        const QList<QLabel *> questions = page(stage)->findChildren<QLabel *>(u"answerQuestion"_s);
        QCOMPARE(questions.size(), 5);
        QCOMPARE(questions.first()->text(), u"1. The slope of a velocity-time graph gives"_s);
        QCOMPARE(questions.last()->text(), u"5. Describe uniform motion"_s);
        // The explanation belongs to the student's scorecard only.
        QVERIFY(!page(stage)->findChild<QWidget *>(u"explanation"_s));
    }

    // Two bare attempts, one with the fields missing and one with them empty; both must look the
    // same apart from the time. Without a name the avatar falls back to S. A minute begun counts
    // in full: 61 seconds give 2m, while no time at all gives 0m.
    void sparseAttempt_data()
    {
        QTest::addColumn<QByteArray>("attempt");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("time");
        QTest::newRow("nothing known") << QByteArray(R"({"id":7002})") << u"S"_s << u"0m"_s;
        QTest::newRow("61 seconds, empty feedback")
            << QByteArray(R"({"id":7002,"student_name":"","time_taken_seconds":61,"teacher_feedback":"","is_passed":true})") << u"S"_s
            << u"2m"_s;
    }
    void sparseAttempt()
    {
        QFETCH(QByteArray, attempt);
        QFETCH(QString, initial);
        QFETCH(QString, time);
        service->onJson("GET", attemptPath, 200, R"({"attempt":)" + attempt + "}");
        Stage stage(new TeacherAttemptDetailScreen(u"7002"_s));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        QCOMPARE(stage.named<AppAvatar>(u"attemptAvatar"_s)->shownText(), initial);
        // Parts without data are left out altogether, so the lookup by name finds no widget,
        // rather than an empty label or card.
        QVERIFY(!stage.named<QLabel>(u"attemptSubmitted"_s));
        QVERIFY(!stage.named<QWidget>(u"feedbackCard"_s));
        QCOMPARE(stage.text(u"attemptTest"_s), QString());
        QVERIFY(statValues(stage).contains(u"Time: "_s + time));
        QVERIFY(page(stage)->findChildren<QWidget *>(u"answerReview"_s).isEmpty());
    }

    // The typed text and the body it must produce. Blank input counts as none and leaves the key
    // out instead of sending an empty string. Trimming takes the spaces at both ends but keeps the
    // line break inside.
    void approveWithFeedback_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("nothing typed") << QString() << QByteArray("{}");
        QTest::newRow("blank") << u"   "_s << QByteArray("{}");
        QTest::newRow("trimmed") << u"  Good work.\nRevise graphs.  "_s
                                 << QByteArray(R"({"teacher_feedback":"Good work.\nRevise graphs."})");
    }
    void approveWithFeedback()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, body);
        service->onJson("GET", attemptPath, 200, attemptReply(false));
        service->onJson("POST", togglePath, 200, R"({"attempt":{"id":7002,"is_approved":true}})");
        Stage stage(new TeacherAttemptDetailScreen(u"7002"_s));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);

        click(stage.named(u"approvalAction"_s));
        // The dialog may appear some time after the click, so its existence and its visibility are
        // polled together before the pointer is kept.
        QTRY_VERIFY(openDialog(stage) && openDialog(stage)->isVisible());
        AttemptApprovalDialog *dialog = openDialog(stage);
        QCOMPARE(dialog->findChild<QLabel *>(u"approvalTitle"_s)->text(), u"Approve Result"_s);
        QCOMPARE(dialog->input()->accessibleName(), u"Feedback for student (optional)"_s);
        QCOMPARE(dialog->input()->placeholderText(), u"Add remarks or feedback for student"_s);
        QVERIFY(dialog->input()->toPlainText().isEmpty());
        dialog->input()->setFocus();
        // Line breaks typed as the teacher would, the rest as keys.
        const QStringList lines = typed.split(u'\n');
        // Return goes between the lines, not after the last, so the input holds exactly the typed
        // text. An empty string splits into one empty line, for which the loop runs once and types
        // nothing.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(dialog->input(), Qt::Key_Return);
            QTest::keyClicks(dialog->input(), lines.at(i));
        }
        // feedback() gives the text as typed, outer spaces included. The trimming shows in the
        // request alone.
        QCOMPARE(dialog->feedback(), typed);
        // Forgets the first load, so that the first request recorded from here on is the POST and
        // the reload counts as load 1.
        service->clearRequests();
        // Replaced before the confirm click: the reload follows the change by itself, and a later
        // swap could miss it.
        service->onJson("GET", attemptPath, 200, attemptReply(true, R"(,"teacher_feedback":"Good work.")"));
        click(dialog->findChild<QAbstractButton *>(u"approvalConfirm"_s));

        QTRY_COMPARE(stage.message(), u"Result approved and released to student."_s);
        QCOMPARE(stage.messageColour(), MessageBar::successBackground());
        const RecordedRequest sent = service->requests().first();
        QCOMPARE(sent.method, "POST");
        QCOMPARE(sent.path, togglePath);
        // Compared as parsed objects, so spacing and the order of keys in the sent text don't
        // matter.
        QCOMPARE(sent.json(), Json::parseObject(body));
        // Reloaded: the button and the feedback show the new state.
        QTRY_VERIFY_WITH_TIMEOUT(loadedAgain(stage, *service, 1), 20000);
        QCOMPARE(stage.named<BusyButton>(u"approvalAction"_s)->text(), u"Hold Result Back for Review"_s);
        QCOMPARE(stage.text(u"attemptFeedback"_s), u"Good work."_s);
    }

    // The two ways out of the dialog, its cancel button and the Escape key, must end alike.
    void cancellingSendsNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("cancel") << false;
        QTest::newRow("escape") << true;
    }
    void cancellingSendsNothing()
    {
        QFETCH(bool, escape);
        service->onJson("GET", attemptPath, 200, attemptReply(false));
        Stage stage(new TeacherAttemptDetailScreen(u"7002"_s));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        click(stage.named(u"approvalAction"_s));
        QTRY_VERIFY(openDialog(stage) && openDialog(stage)->isVisible());
        // Something is typed first, so the test shows that text in the input doesn't get sent when
        // the dialog is dismissed.
        QTest::keyClicks(openDialog(stage)->input(), u"Typed, then thought better of it"_s);
        if (escape)
            QTest::keyClick(openDialog(stage), Qt::Key_Escape);
        else
            click(openDialog(stage)->findChild<QAbstractButton *>(u"approvalCancel"_s));
        // Waits until the dialog is deleted, not merely hidden, since a hidden one would still be
        // found.
        QTRY_VERIFY(!openDialog(stage));
        QVERIFY(settle());
        QCOMPARE(toggles(*service), 0);
        // The one load is the first: cancelling doesn't fetch the attempt again either.
        QCOMPARE(service->count("GET", attemptPath), 1);
        QCOMPARE(stage.message(), QString());
    }

    void holdBackAsksNothing()
    {
        service->onJson("GET", attemptPath, 200, attemptReply(true, R"(,"teacher_feedback":"Good work.")"));
        service->onJson("POST", togglePath, 200, R"({"attempt":{"id":7002,"is_approved":false}})");
        Stage stage(new TeacherAttemptDetailScreen(u"7002"_s));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        auto *action = stage.named<BusyButton>(u"approvalAction"_s);
        QCOMPARE(action->text(), u"Hold Result Back for Review"_s);
        // Swapped in before the press, so the first load saw the approved attempt and the reload
        // sees it held back.
        service->onJson("GET", attemptPath, 200, attemptReply(false, R"(,"teacher_feedback":"Good work.")"));
        click(action);
        QTRY_COMPARE(stage.message(), u"Result held back for review."_s);
        QVERIFY(!openDialog(stage));
        // Request 0 is the first load and request 1 the change. Holding back sends an empty JSON
        // object rather than no body; it is wrapped in an optional to match the type of json().
        QCOMPARE(service->requests().at(1).json(), std::optional<boost::json::object>(boost::json::object()));
        QTRY_VERIFY_WITH_TIMEOUT(loadedAgain(stage, *service, 2), 20000);
        QCOMPARE(stage.named<BusyButton>(u"approvalAction"_s)->text(), u"Approve & Release Result"_s);
        // Whatever feedback the attempt still carries shows after the reload.
        QCOMPARE(stage.text(u"attemptFeedback"_s), u"Good work."_s);
    }

    // The review stays where the teacher is: the same page, scrolled as it
    // was, the focus on the toggle, which and the feedback show the new state.
    void approvalChangesInPlace_data()
    {
        QTest::addColumn<bool>("approved");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("feedback");
        // The first case starts unapproved and goes through the dialog; the second starts approved
        // and has no dialog or feedback. The action column names the button after the change, so
        // it is the opposite of the one pressed.
        QTest::newRow("approve with feedback") << false << u"Revise graphs."_s << u"Hold Result Back for Review"_s
                                               << u"Revise graphs."_s;
        QTest::newRow("hold back") << true << QString() << u"Approve & Release Result"_s << QString();
    }
    void approvalChangesInPlace()
    {
        QFETCH(bool, approved);
        QFETCH(QString, typed);
        QFETCH(QString, action);
        QFETCH(QString, feedback);
        service->onJson("GET", attemptPath, 200, attemptReply(approved));
        service->onJson("POST", togglePath, 200, R"({"attempt":{"id":7002}})");
        // A low window makes the review taller than its view, as there has to be something to
        // scroll.
        Stage stage(new TeacherAttemptDetailScreen(u"7002"_s), QSize(900, 420));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        // Kept by address, to show after the reload that the content was updated and not built
        // anew.
        QWidget *shown = page(stage)->asyncView()->content();
        auto *scroll = stage.named<QAbstractScrollArea>(u"attemptScroll"_s);
        // Setting a scroll bar beyond its range is cut off silently. This makes sure that 40 can
        // be reached, so the later check for 40 means something.
        QVERIFY(scroll->verticalScrollBar()->maximum() > 40);
        scroll->verticalScrollBar()->setValue(40);
        // A QPointer turns null when its button is deleted. The bare check after the reload
        // therefore proves that the same button is still there.
        QPointer<BusyButton> toggle = stage.named<BusyButton>(u"approvalAction"_s);
        toggle->setFocus(Qt::TabFocusReason);
        // Starts with a comma because attemptReply() splices it in behind another member. The
        // feedback goes in unescaped, so the cases must use text without quotes or line breaks.
        const QByteArray extra = feedback.isEmpty() ? QByteArray() : ",\"teacher_feedback\":\"" + feedback.toUtf8() + '"';
        // The reload must find the opposite approval, together with the feedback that the first
        // case types.
        service->onJson("GET", attemptPath, 200, attemptReply(!approved, extra));
        // Pressed by key rather than by mouse, so the focus set above is what activates it, as for
        // a teacher working from the keyboard.
        QTest::keyClick(toggle, Qt::Key_Space);
        if (!approved) {
            QTRY_VERIFY(openDialog(stage) && openDialog(stage)->isVisible());
            QTest::keyClicks(openDialog(stage)->input(), typed);
            click(openDialog(stage)->findChild<QAbstractButton *>(u"approvalConfirm"_s));
        }
        // Load 1 opened the page and load 2 follows the change. Counting them matters, as the page
        // reads as loaded before the second has even begun.
        QTRY_VERIFY_WITH_TIMEOUT(loadedAgain(stage, *service, 2), 20000);
        QVERIFY(settle());
        QVERIFY(toggle);
        QCOMPARE(page(stage)->asyncView()->content(), shown);
        QCOMPARE(toggle->text(), action);
        QCOMPARE(Accessibility::read(toggle).name, action);
        QVERIFY(toggle->isEnabled());
        // The window's focus, which it gives back when it is active again after the dialog.
        QCOMPARE(toggle->window()->focusWidget(), toggle.data());
        // The feedback card may have come in above the answers, and still the offset must be the
        // one set before.
        QCOMPARE(scroll->verticalScrollBar()->value(), 40);
        if (feedback.isEmpty())
            QVERIFY(!stage.named<QWidget>(u"feedbackCard"_s));
        else {
            QCOMPARE(stage.text(u"attemptFeedback"_s), feedback);
            // The page above the answers grew to hold the new card whole, above their heading.
            auto *card = stage.named<QWidget>(u"feedbackCard"_s);
            QVERIFY(card->isVisible());
            QLabel *heading = nullptr;
            for (QLabel *label : page(stage)->findChildren<QLabel *>()) {
                if (label->text() == u"Answer Review"_s)
                    heading = label;
            }
            QVERIFY(heading);
            // The card and the heading may have different parents, so both are mapped to the page
            // before they are compared. The point at the card's height is its lower edge, which
            // must not lie below the top of the heading.
            QVERIFY(card->mapTo(page(stage), QPoint(0, card->height())).y() <= heading->mapTo(page(stage), QPoint()).y());
            // bottom() is the last row of pixels within the parent. A heading at 100 with a height
            // of 20 ends at 119, which fits a parent of 120; anything shorter would cut it off.
            QVERIFY(heading->geometry().bottom() < heading->parentWidget()->height());
        }
        // The change touches the approval and the feedback alone, so the figures read as they did
        // before.
        QCOMPARE(statValues(stage), QStringList({u"Score: 3/12"_s, u"Correct: 1"_s, u"Wrong: 1"_s, u"Time: 29m"_s}));
    }

    // A second press while the first change runs would flip the result
    // straight back; so would one before the attempt has loaded again, the
    // toggle still naming the state before the change.
    void secondPressWhileTogglingSendsNothing_data()
    {
        // Picks which reply the service keeps back, and so at which moment the second press comes:
        // during the POST, or during the reload that follows it.
        QTest::addColumn<bool>("heldReload");
        QTest::newRow("while the change is sent") << false;
        QTest::newRow("while the attempt loads again") << true;
    }
    void secondPressWhileTogglingSendsNothing()
    {
        QFETCH(bool, heldReload);
        service->onJson("GET", attemptPath, 200, attemptReply(true));
        StubReply late = StubReply::json(200, R"({"attempt":{"id":7002,"is_approved":false}})");
        // Exactly one of the two replies is held. With heldReload false it is this one; otherwise
        // the POST is answered at once and the GET registered below is held.
        late.held = !heldReload;
        service->on("POST", togglePath, late);
        Stage stage(new TeacherAttemptDetailScreen(u"7002"_s));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        StubReply again = StubReply::json(200, attemptReply(false));
        again.held = heldReload;
        // Registered after the first load has finished, so that load isn't held and only the
        // reload gets this reply.
        service->on("GET", attemptPath, again);
        auto *action = stage.named<BusyButton>(u"approvalAction"_s);
        click(action);
        const QByteArray heldMethod = heldReload ? "GET" : "POST";
        const QString heldPath = heldReload ? attemptPath : togglePath;
        // Waits until the request has reached the service and is kept there. From here until the
        // release the button's state can't change under the checks.
        QTRY_COMPARE(service->heldCount(heldMethod, heldPath), 1);
        QVERIFY(action->isBusy());
        QVERIFY(!action->isEnabled());
        // While busy, the button still names the old state, so a second press would mean something
        // other than what the teacher reads.
        QCOMPARE(action->text(), u"Hold Result Back for Review"_s);
        // Tried twice, through the button's own click and through accessibility, since the second
        // way doesn't pass through the mouse.
        action->click();
        Accessibility::perform(action, QAccessibleActionInterface::pressAction());
        // Releasing exactly one reply shows that neither extra press has put a second request of
        // that kind behind the first.
        QCOMPARE(service->release(heldMethod, heldPath), 1);
        QTRY_COMPARE(stage.message(), u"Result held back for review."_s);
        QTRY_VERIFY_WITH_TIMEOUT(loadedAgain(stage, *service, 2), 20000);
        // Settled before counting, so that a late request from the extra presses would be included
        // in the totals.
        QVERIFY(settle());
        QCOMPARE(toggles(*service), 1);
        // The load on opening and the one after the change, and none for the presses in between.
        QCOMPARE(service->count("GET", attemptPath), 2);
        // The guard has to be lifted at the end as well, or the result could not be changed again.
        QVERIFY(!page(stage)->toggling());
        QVERIFY(!stage.named<BusyButton>(u"approvalAction"_s)->isBusy());
        QVERIFY(stage.named<BusyButton>(u"approvalAction"_s)->isEnabled());
        QCOMPARE(stage.named<BusyButton>(u"approvalAction"_s)->text(), u"Approve & Release Result"_s);
    }

    void busyWhileTheDialogIsOpen()
    {
        service->onJson("GET", attemptPath, 200, attemptReply(false));
        Stage stage(new TeacherAttemptDetailScreen(u"7002"_s));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        auto *action = stage.named<BusyButton>(u"approvalAction"_s);
        click(action);
        QTRY_VERIFY(openDialog(stage) && openDialog(stage)->isVisible());
        // The change counts as running from the moment the dialog is open, long before anything is
        // sent. That is what holds off a second press.
        QVERIFY(page(stage)->toggling());
        // Assistive technology reaches the page behind the dialog: it opens no second one.
        Accessibility::perform(action, QAccessibleActionInterface::pressAction());
        // Counts dialogs of any kind below the top page, so a second one of another class would be
        // noticed too.
        QCOMPARE(stage.stack.top()->findChildren<QDialog *>().size(), 1);
        openDialog(stage)->reject();
        // Dismissing the dialog must also end the running change; otherwise the button would stay
        // disabled with nothing under way.
        QTRY_VERIFY(!page(stage)->toggling());
        QVERIFY(action->isEnabled());
        QCOMPARE(toggles(*service), 0);
    }

    void failedToggleKeepsThePage()
    {
        service->onJson("GET", attemptPath, 200, attemptReply(true));
        // The service's own message must reach the teacher, set behind the words "Could not
        // update: ".
        service->onJson("POST", togglePath, 403, R"({"message":"This attempt belongs to another teacher"})");
        Stage stage(new TeacherAttemptDetailScreen(u"7002"_s));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        QWidget *shown = page(stage)->asyncView()->content();
        click(stage.named(u"approvalAction"_s));
        QTRY_COMPARE(stage.message(), u"Could not update: This attempt belongs to another teacher"_s);
        QCOMPARE(stage.messageColour(), MessageBar::defaultBackground());
        QVERIFY(settle());
        // A refused change doesn't load the attempt again: the count stays at the first load, and
        // the content is the same widget as before.
        QCOMPARE(service->count("GET", attemptPath), 1);
        QCOMPARE(page(stage)->asyncView()->content(), shown);
        // The button still offers to hold the result back, which is right because the attempt is
        // still approved.
        QCOMPARE(stage.named<BusyButton>(u"approvalAction"_s)->text(), u"Hold Result Back for Review"_s);
    }

    void leavingWhileTheDialogIsOpenSendsNothing()
    {
        service->onJson("GET", attemptPath, 200, attemptReply(false));
        Stage stage(new TeacherAttemptDetailScreen(u"7002"_s));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        click(stage.named(u"approvalAction"_s));
        QTRY_VERIFY(openDialog(stage) && openDialog(stage)->isVisible());
        // The page goes while its dialog is open. The dialog's end must not be taken for a
        // confirmation, and nothing may be sent for a page that is gone.
        stage.stack.pop();
        // Only the stage's base page is left, so the review has really been taken off before the
        // requests are counted.
        QTRY_COMPARE(stage.stack.depth(), 1);
        QVERIFY(settle());
        QCOMPARE(toggles(*service), 0);
    }

    void actionThroughAccessibility()
    {
        // An approved attempt is used because holding back asks nothing: the press alone must lead
        // to the request, with no dialog in between.
        service->onJson("GET", attemptPath, 200, attemptReply(true));
        service->onJson("POST", togglePath, 200, R"({"attempt":{"id":7002}})");
        Stage stage(new TeacherAttemptDetailScreen(u"7002"_s));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        const Accessibility::Reading reading = Accessibility::read(stage.named(u"approvalAction"_s));
        QCOMPARE(reading.name, u"Hold Result Back for Review"_s);
        const Accessibility::Outcome pressed =
            Accessibility::perform(stage.named(u"approvalAction"_s), QAccessibleActionInterface::pressAction());
        // The press has to be among the actions the button offers to assistive technology; the
        // count that follows shows that it also takes effect.
        QVERIFY(pressed.offered);
        QTRY_COMPARE(toggles(*service), 1);
    }
};

QTEST_MAIN(TestUiTeacherAttemptDetail)
#include "test_ui_teacher_attempt_detail.moc"
