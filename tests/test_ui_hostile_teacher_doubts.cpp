// The teacher's doubt pages when the service answers badly: the list shows
// its failure with "Retry" (or, for a reply that reads as empty, the empty
// list) and recovers; a failed reply keeps the typed text and the shown
// doubt, and goes through once the service is well again. A doubt that comes
// back with a hundred thousand replies, or with a megabyte-long one, shows at
// once, few bubbles live and long texts cut.

#include "hostile_replies.h"
#include "test_support.h"

#include "screens/teacher/teacher_doubt_detail_screen.h"
#include "screens/teacher/teacher_doubt_views.h"
#include "screens/teacher/teacher_doubts_list_screen.h"
#include "teacher_results_test_support.h"
#include "widgets/async_view.h"
#include "widgets/busy_button.h"
#include "widgets/card_grid.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state.h"
#include "widgets/navigation_stack.h"
#include "widgets/panel.h"

#include <QLineEdit>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace ResultsTest;
using Hostile::Fault;
using TeacherDoubtViews::SpacedText;

namespace {

const QString doubtsPath = u"/teacher/doubts"_s;
// The id in this path must stay the one rainDoubt() gives its doubt, or the scripted answers will
// not meet the request that the detail screen sends.
const QString replyPath = u"/teacher/doubts/801/reply"_s;
// Two doubts, which is the count listLoad expects after recovery.
const QByteArray healthyList = R"({"doubts":[{"id":801,"student_name":"Rohan Mehta"},{"id":802,"student_name":"Sneha"}]})";

// The doubt a detail screen starts from. It has no replies, so whatever the conversation holds
// later came from the service's answer.
Doubt rainDoubt()
{
    Doubt doubt;
    doubt.id = u"801"_s;
    doubt.studentName = u"Rohan Mehta"_s;
    doubt.question = u"Why?"_s;
    return doubt;
}

// Types a reply and sends it; returns once the service has answered.
void sendReply(Stage &stage, TeacherDoubtDetailScreen *detail)
{
    auto *field = stage.named<QLineEdit>(u"doubtReply"_s);
    field->setFocus();
    QTest::keyClicks(field, u"Take the frame of the man"_s);
    click(stage.named<BusyButton>(u"doubtSend"_s));
    // Sending ends on success and on failure alike, so callers check the outcome themselves. The
    // flood limit allows for answers that take long to read and show.
    QTRY_VERIFY_WITH_TIMEOUT(!detail->isSending(), Hostile::floodMs);
}

} // namespace

// The list tests script a GET on doubtsPath before they build the list screen. The detail tests
// start from rainDoubt() and script the POST on replyPath before sending, as the answer to that
// POST carries the whole doubt, replies included.
class TestUiHostileTeacherDoubts : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostileTeacherDoubts()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    void listLoad_data()
    {
        Hostile::addRows([](Fault fault) { return Hostile::asyncViewText(fault, AsyncViewBase::unreachableText()); });
    }
    void listLoad()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        // The body for wrong kinds has "unread" as a string.
        Hostile::script(*service, "GET", doubtsPath, fault, R"({"doubts":[{"id":801,"unread":"yes"}]})");
        auto *list = new TeacherDoubtsListScreen;
        Stage stage(list);
        AsyncViewBase *view = list->asyncView();
        QTRY_VERIFY_WITH_TIMEOUT(view->phase() != AsyncViewBase::Phase::loading, 20000);
        // An empty list has no failure to retry, so this branch recovers through refresh() and the
        // other through the "Retry" button; both then meet the same checks below.
        if (expected.isNull()) {
            QCOMPARE(view->phase(), AsyncViewBase::Phase::loaded);
            QVERIFY(list->findChild<EmptyState *>(u"doubtsEmpty"_s));
            service->onJson("GET", doubtsPath, 200, healthyList);
            view->refresh();
        } else {
            QCOMPARE(view->phase(), AsyncViewBase::Phase::failed);
            QCOMPARE(view->errorMessage(), expected);
            QVERIFY(Hostile::anyMatches(Hostile::seenTexts(view), expected));
            QAbstractButton *retry = Hostile::retryButton(view);
            QVERIFY(retry);
            // Set before the click, so that the retry finds the healthy list and not the fault.
            service->onJson("GET", doubtsPath, 200, healthyList);
            click(retry);
        }
        QTRY_COMPARE(view->phase(), AsyncViewBase::Phase::loaded);
        // After the empty list the view was loaded already, so the phase check above can pass
        // before the refresh is done; waiting for the grid is what shows that the new doubts have
        // arrived.
        QTRY_VERIFY(list->findChild<CardGrid *>(u"doubtsList"_s));
        QCOMPARE(list->findChild<CardGrid *>(u"doubtsList"_s)->count(), 2);
    }

    // A far bigger inbox than any seen: the list shows at once, stays within
    // the window, few cards live, and the last doubt opens.
    void aHundredThousandDoubts()
    {
        QByteArray json = "{\"doubts\":[";
        for (int i = 0; i < 100000; ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            // Wrapping the separator in a QByteArray makes the + signs join byte arrays, as two
            // plain C strings cannot be added. The record at i = 0 gets no comma and the id 1.
            json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"student_name\":\"Student " + n
                + "\",\"question\":\"Question " + n + "\",\"status\":\"open\"}";
        }
        json += "]}";
        service->onJson("GET", doubtsPath, 200, json);
        auto *list = new TeacherDoubtsListScreen;
        Stage stage(list);
        // The grid is looked up again at each poll, since it may appear only after the reply has
        // been read.
        QTRY_VERIFY_WITH_TIMEOUT(list->findChild<CardGrid *>(u"doubtsList"_s), Hostile::floodMs);
        auto *grid = list->findChild<CardGrid *>(u"doubtsList"_s);
        QCOMPARE(grid->count(), 100000);
        QVERIFY(grid->height() <= stage.stack.height());
        QWidget *first = grid->cardAt(0);
        QVERIFY(first);
        QCOMPARE(first->findChild<ElidedLabel *>(u"doubtStudent"_s)->text(), u"Student 1"_s);
        // Jumps straight to the end. The last card may not exist until the view gets there, so it
        // is awaited before it is used.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QTRY_VERIFY(grid->cardAt(99999));
        QWidget *last = grid->cardAt(99999);
        QCOMPARE(last->findChild<ElidedLabel *>(u"doubtStudent"_s)->text(), u"Student 100000"_s);
        QVERIFY(grid->viewport()->rect().contains(last->geometry()));
        // Bounds the tiles that exist as widgets after a jump across the whole list: 200 at most
        // for 100000 doubts. The wait gives the grid time to let go of cards it no longer needs.
        QTRY_VERIFY(list->findChildren<QAbstractButton *>(u"doubtTile"_s).size() <= 200);
        QVERIFY(grid->height() <= stage.stack.height());
        // Taken before the click, so the check holds for whatever depth the stage starts with and
        // proves that exactly one page was pushed.
        const int depth = stage.stack.depth();
        // The card itself is the button, so it is cast and not searched for a child.
        click(qobject_cast<QAbstractButton *>(last));
        QTRY_COMPARE(stage.stack.depth(), depth + 1);
        QVERIFY(qobject_cast<TeacherDoubtDetailScreen *>(stage.stack.top()));
    }

    // A reply that brings the doubt back with a hundred thousand replies:
    // the conversation holds them all, makes only the bubbles near its view
    // and reaches the last one.
    void aHundredThousandReplies()
    {
        constexpr int count = 100000;
        QByteArray replies = "[";
        for (int i = 0; i < count; ++i) {
            // Even indexes are the student's and odd ones the teacher's. The first reply, i = 0,
            // is therefore Rohan's, and the last, i = 99999, is the teacher's, which the
            // "bubbleMine" check below relies on.
            replies += QByteArray(i ? "," : "") + "{\"sender_name\":\"" + (i % 2 ? "Dr. Meera Iyer" : "Rohan")
                       + "\",\"sender_role\":\"" + (i % 2 ? "teacher" : "student") + "\",\"message\":\"Reply "
                       + QByteArray::number(i + 1) + "\"}";
        }
        replies += "]";
        service->onJson("POST", replyPath, 200,
                        "{\"doubt\":{\"id\":801,\"student_name\":\"Rohan Mehta\",\"question\":\"Why?\",\"replies\":" + replies + "}}");
        auto *detail = new TeacherDoubtDetailScreen(rainDoubt());
        Stage stage(detail);
        sendReply(stage, detail);
        auto *field = stage.named<QLineEdit>(u"doubtReply"_s);
        auto *conversation = stage.named<CardGrid>(u"doubtConversation"_s);
        QVERIFY(conversation);
        // count() covers every reply in the conversation, whether or not its bubble has been made;
        // madeCount() below is the figure that must stay small.
        QCOMPARE(conversation->count(), count);
        QTRY_VERIFY(conversation->cardAt(0));
        QCOMPARE(conversation->cardAt(0)->findChild<SpacedText *>(u"bubbleMessage"_s)->text(), u"Reply 1"_s);
        QVERIFY(conversation->height() <= stage.stack.height());
        // Asks for the last bubble directly, without moving the scroll bar first; the geometry
        // check below then confirms that it lies within the view.
        QWidget *last = conversation->ensureCard(count - 1);
        QVERIFY(last);
        QCOMPARE(last->findChild<SpacedText *>(u"bubbleMessage"_s)->text(), u"Reply 100000"_s);
        QVERIFY(last->findChild<Panel *>(u"bubbleMine"_s));
        QVERIFY(conversation->viewport()->rect().contains(last->geometry()));
        QTRY_VERIFY(conversation->madeCount() <= CardGrid::liveBudget);
        // Counts the message widgets themselves instead of taking the grid's own figure, with one
        // more than the budget allowed.
        QTRY_VERIFY(conversation->findChildren<SpacedText *>(u"bubbleMessage"_s).size() <= CardGrid::liveBudget + 1);
        // The screen must still take typing with the long conversation shown. The exact comparison
        // also relies on the successful send having emptied the field.
        field->setFocus();
        QTest::keyClicks(field, u"Next"_s);
        QCOMPARE(field->text(), u"Next"_s);
    }

    // A megabyte-long message, question and subject show cut to their display length.
    void aMegabyteReply()
    {
        // The phrase has 18 characters with its trailing space, so 58255 copies make 1048590
        // bytes. The same text serves as subject, question, sender name and message.
        const QByteArray huge = QByteArray("Relative velocity ").repeated(58255);
        QVERIFY(huge.size() > 1'000'000);
        service->onJson("POST", replyPath, 200,
                        "{\"doubt\":{\"id\":801,\"student_name\":\"Rohan Mehta\",\"subject\":\"" + huge + "\",\"question\":\""
                            + huge + "\",\"replies\":[{\"sender_name\":\"" + huge + "\",\"sender_role\":\"student\",\"message\":\""
                            + huge + "\"}]}}");
        auto *detail = new TeacherDoubtDetailScreen(rainDoubt());
        Stage stage(detail);
        sendReply(stage, detail);
        auto *field = stage.named<QLineEdit>(u"doubtReply"_s);
        auto *conversation = stage.named<CardGrid>(u"doubtConversation"_s);
        // Without a first card the loop below could run over no bubbles and pass without checking
        // anything.
        QTRY_VERIFY(conversation->cardAt(0));
        for (SpacedText *text : conversation->findChildren<SpacedText *>(u"bubbleMessage"_s)) {
            // Messages and the subject have separate limits, messageTextLength here and
            // displayTextLength below. The startsWith check makes sure that the beginning of the
            // text is what remains.
            QVERIFY(text->text().size() <= messageTextLength);
            QVERIFY(text->text().startsWith(u"Relative velocity"_s));
        }
        QVERIFY(stage.text(u"doubtSubject"_s).size() <= displayTextLength);
        QWidget *row = conversation->cardAt(0);
        // The row must be exactly as tall as its content needs at its real width, so the cut text
        // is neither clipped nor followed by a gap.
        QCOMPARE(row->height(), row->heightForWidth(row->width()));
        // repaint() paints before it returns, so the long texts are really drawn within the test
        // and not left for a later event.
        stage.stack.repaint();
        field->setFocus();
        QTest::keyClicks(field, u"Next"_s);
        QCOMPARE(field->text(), u"Next"_s);
    }

    // Rows for reply(): a null text means that the send counts as done, any other is the message
    // expected on screen.
    void reply_data()
    {
        Hostile::addRows([](Fault fault) {
            // A 2xx reply without the doubt stored the reply all the same.
            if (fault == Fault::emptyBody || fault == Fault::listBody)
                return QString();
            return Hostile::writeFailureText(fault, u"Could not send: "_s, u"Your reply"_s);
        });
    }
    void reply()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        // The wrong kind sits deep in the body: a reply whose message is a number.
        Hostile::script(*service, "POST", replyPath, fault, R"({"doubt":{"id":801,"replies":[{"message":7}]}})");
        auto *detail = new TeacherDoubtDetailScreen(rainDoubt());
        Stage stage(detail);
        auto *field = stage.named<QLineEdit>(u"doubtReply"_s);
        field->setFocus();
        // The steps are those of sendReply, but with a wait of 20 seconds in place of the flood
        // limit.
        QTest::keyClicks(field, u"Take the frame of the man"_s);
        click(stage.named<BusyButton>(u"doubtSend"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!detail->isSending(), 20000);
        if (expected.isNull()) {
            QCOMPARE(field->text(), QString());
            // That no message appears cannot be awaited by polling, as the check would pass at
            // once, so the screen is left to settle before the message is read.
            QVERIFY(settle());
            QCOMPARE(stage.message(), QString());
            return;
        }
        QVERIFY2(Hostile::matches(stage.message(), expected), qPrintable(stage.message()));
        // The typed text must survive the failure: the second send below clicks the button without
        // typing anything again.
        QCOMPARE(field->text(), u"Take the frame of the man"_s);
        QVERIFY(field->isEnabled());
        // Nothing of a failed answer may enter the doubt, not even the malformed reply of the
        // wrong-kinds body.
        QVERIFY(detail->doubt().replies.isEmpty());

        // Clears the failure message before the second attempt.
        MessageBar::containing(&stage.stack)->dismiss();
        service->onJson("POST", replyPath, 200,
                        R"({"doubt":{"id":801,"student_name":"Rohan Mehta","replies":[{"sender_role":"teacher","message":"Take the frame of the man"}]}})");
        click(stage.named<BusyButton>(u"doubtSend"_s));
        QTRY_COMPARE(field->text(), QString());
        // The doubt started without replies, so the single one comes from the healthy answer and
        // the failed attempt left none behind.
        QCOMPARE(detail->doubt().replies.size(), 1);
    }
};

QTEST_MAIN(TestUiHostileTeacherDoubts)
#include "test_ui_hostile_teacher_doubts.moc"
