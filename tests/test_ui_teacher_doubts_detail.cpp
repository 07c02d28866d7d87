// The teacher's doubt conversation on the fake service: the header card with
// the question, the replies on their sides, and the composer with its one
// way to send, its busy state and its failures.

#include "test_support.h"

#include "accessibility_support.h"
#include "screens/teacher/teacher_doubt_detail_screen.h"
#include "screens/teacher/teacher_doubt_views.h"
#include "teacher_results_test_support.h"
#include "widgets/busy_button.h"
#include "widgets/card_container.h"
#include "widgets/card_grid.h"
#include "widgets/panel.h"
#include "widgets/spinner.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace ResultsTest;
using TeacherDoubtViews::SpacedText;

// Makes DoubtStatus known to Qt's meta-type system, which carries the column of
// finishedDoubtsStillTakeReplies_data() to its QFETCH. The macro specialises a Qt template, so it
// has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(DoubtStatus)

namespace {

// The id in this path has to agree with the "801" that rainDoubt() gives its doubt and the number
// 801 that returned() and the GET stub of storedReplyWithoutTheDoubt() carry. Change one alone and
// the stubs, the counts or the lookup by id no longer meet.
const QString replyPath = u"/teacher/doubts/801/reply"_s;

// Builds the record that is handed straight to the screen, so a test needs no stub to open the
// page. Without arguments it is an approved doubt with an empty thread, which makes a reply that
// appears later the only bubble.
Doubt rainDoubt(QList<DoubtReply> replies = {}, DoubtStatus status = DoubtStatus::approved)
{
    Doubt doubt;
    doubt.id = u"801"_s;
    doubt.studentName = u"Rohan Mehta"_s;
    doubt.courseTitle = u"Class 12 Physics: Mechanics to Modern Physics"_s;
    doubt.subject = u"Relative velocity in rain problems"_s;
    doubt.question = u"Why do we add the negative of the man's velocity?"_s;
    doubt.status = status;
    // Counted back from the present so that the label never ages: 3 * 3600 = 10800 seconds reads
    // "3h ago", with almost an hour to spare before it would read 4h.
    doubt.createdAt = QDateTime::currentDateTime().addSecs(-3 * 3600);
    doubt.replies = std::move(replies);
    return doubt;
}

// The default age of 120 seconds shows as "2m ago", the text longAnswerReadsWhole() expects. A
// test that checks other ages passes its own, such as 7200 for "2h ago".
DoubtReply reply(const QString &name, const QString &role, const QString &message, qint64 secondsAgo = 120)
{
    DoubtReply shown;
    shown.senderName = name;
    shown.senderRole = role;
    shown.message = message;
    shown.sentAt = QDateTime::currentDateTime().addSecs(-secondsAgo);
    return shown;
}

// The screen handed to Stage stands at index 1, above a first page that remains after a pop. The
// cast gives null for a page of another type and callers use the result directly, so ask only
// while the screen is on the stack.
TeacherDoubtDetailScreen *page(const Stage &stage)
{
    return qobject_cast<TeacherDoubtDetailScreen *>(stage.stack.page(1));
}

QLineEdit *composer(const Stage &stage)
{
    return stage.named<QLineEdit>(u"doubtReply"_s);
}

BusyButton *sendButton(const Stage &stage)
{
    return stage.named<BusyButton>(u"doubtSend"_s);
}

// The bubbles of the replies in order (the question's is left out), each as
// "side|sender|message|time".
QStringList bubbles(const Stage &stage)
{
    QStringList shown;
    auto *messages = stage.named<QWidget>(u"doubtMessages"_s);
    // Without the conversation widget the list is empty, so a QTRY comparison goes on polling
    // instead of using a null pointer.
    if (!messages)
        return shown;
    // The search follows the object tree and finds only the rows that exist as widgets, so for a
    // long thread this is a part of the replies and not the whole. The long-thread test, whose
    // rows are reused, asks cardAt() for each index instead.
    for (Panel *bubble : messages->findChildren<Panel *>()) {
        const QString name = bubble->objectName();
        // All the bubbles share the names of their inner labels; the side is told by the panel's
        // own name alone. The question's panel is called doubtQuestion, so it fails this check.
        if (name != u"bubbleMine"_s && name != u"bubbleOther"_s)
            continue;
        // The bar is not escaped, so a message that holds one would shift the fields for callers
        // that split on it. "left|Someone|Hello|2m ago" gives its side as section 0.
        shown << QStringList{name == u"bubbleMine"_s ? u"right"_s : u"left"_s,
                             bubble->findChild<QLabel *>(u"bubbleSender"_s)->text(),
                             bubble->findChild<SpacedText *>(u"bubbleMessage"_s)->text(),
                             bubble->findChild<QLabel *>(u"bubbleTime"_s)->text()}
                     .join(u'|');
    }
    return shown;
}

// Where the bubble stands in the conversation's width: its gaps to the left and right edges.
std::pair<int, int> margins(const Stage &stage, QWidget *bubble)
{
    auto *messages = stage.named<QWidget>(u"doubtMessages"_s);
    const QRect box(bubble->mapTo(messages, QPoint(0, 0)), bubble->size());
    // QRect::right() is left + width - 1, hence the extra 1. In a conversation 900 wide, a bubble
    // 300 wide at left 584 has right() 883, and 900 - 883 - 1 leaves a gap of 16.
    return {box.left(), messages->width() - box.right() - 1};
}

// Sends real key events, so the field reacts as it does to a user, which setText() would not bring
// about in full: QLineEdit emits textEdited only for typed text. The keys add to what the field
// already holds, and an empty text sends none.
void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}

// The service's answer to a sent reply. `replies` is the text of a whole JSON array. Course and
// question differ from those of rainDoubt() and the status is answered, so a test can tell whether
// the page shows the returned record or still the one it was opened with.
QByteArray returned(const QByteArray &replies, const QByteArray &name = "Rohan Mehta")
{
    // The name is spliced between quotes as it is, so it must hold no quote or backslash. Of the
    // two closing braces, the first ends the doubt and the second the envelope.
    return R"({"message":"Reply sent.","doubt":{"id":801,"student_name":")" + name
           + R"(","subject":"Relative velocity in rain problems","course_title":"Class 12 Physics","question":"Why?",
              "status":"answered","replies":)" + replies + "}}";
}

} // namespace

// A test that sends puts its stub on the service before the click, then polls with the QTRY
// macros, because the answer arrives through the event loop. A slot ending in _data fills the
// table for the slot of the same name, which Qt Test runs once for each row.
class TestUiTeacherDoubtsDetail : public FakeServiceCase
{
    Q_OBJECT

public:
    // The token given here is the one sendShowsTheReturnedDoubt() finds again in the request's
    // header as "Bearer teacher-token".
    TestUiTeacherDoubtsDetail()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    void showsTheDoubtItWasGiven()
    {
        // The ages are whole units of the label: 7200 seconds is 2 hours and 60 seconds is 1
        // minute, matching "2h ago" and "1m ago" below.
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt({reply(u"Rohan Mehta"_s, u"student"_s, u"Is it the same for wind?"_s, 7200),
                                                            reply(u"Dr. Meera Iyer"_s, u"teacher"_s, u"Yes: take the man's frame."_s, 60)})));
        QCOMPARE(page(stage)->findChild<PageTitleBar *>()->title(), u"Rohan Mehta"_s);
        QCOMPARE(stage.text(u"doubtSubject"_s), u"Relative velocity in rain problems"_s);
        QCOMPARE(stage.text(u"doubtCourse"_s), u"Class 12 Physics: Mechanics to Modern Physics"_s);
        auto *question = stage.named<Panel>(u"doubtQuestion"_s);
        QVERIFY(question);
        // The labels are looked up inside the question's panel, because the reply bubbles use the
        // same object names and a search of the whole page could return one of theirs.
        QCOMPARE(question->findChild<QLabel *>(u"bubbleSender"_s)->text(), u"Rohan Mehta"_s);
        QCOMPARE(question->findChild<SpacedText *>(u"bubbleMessage"_s)->text(), u"Why do we add the negative of the man's velocity?"_s);
        QCOMPARE(question->findChild<QLabel *>(u"bubbleTime"_s)->text(), u"3h ago"_s);
        QVERIFY(stage.named<CardContainer>(u"doubtHeader"_s)->isAncestorOf(question));

        QCOMPARE(bubbles(stage), QStringList({u"left|Rohan Mehta|Is it the same for wind?|2h ago"_s,
                                              u"right|Dr. Meera Iyer|Yes: take the man's frame.|1m ago"_s}));
        // Nothing was fetched.
        QVERIFY(settle());
        // Checked only after settle(), so that a request started by opening the page has had time
        // to show up.
        QVERIFY(service->requests().isEmpty());
    }

    // An answer of a few paragraphs reads whole: only a row's texts are cut short.
    void longAnswerReadsWhole()
    {
        // The sentence with its closing space has 68 characters, so 25 of them make 1700. The
        // check below guards the length in case the sentence is edited.
        const QString answer = u"Take the man's frame, then add the rain's velocity to his negative. "_s.repeated(25);
        QVERIFY(answer.size() > 1000);
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt({reply(u"Dr. Meera Iyer"_s, u"teacher"_s, answer)})));
        // The expected text still ends in the space of the last repeat, so the message may be
        // neither cut nor trimmed on its way to the bubble.
        QTRY_COMPARE(bubbles(stage), QStringList({u"right|Dr. Meera Iyer|"_s + answer + u"|2m ago"_s}));
    }

    // The window is 900 wide so that the sides can be told apart: the near gap has to be exactly
    // 16, while the far one only has to pass 400, which leaves room for bubbles of different text
    // widths.
    void bubblesStandOnTheirSides()
    {
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt({reply(u"Rohan"_s, u"student"_s, u"Short."_s),
                                                            reply(u"Meera"_s, u"teacher"_s, u"Short too."_s)})),
                    QSize(900, 700));
        auto *messages = stage.named<QWidget>(u"doubtMessages"_s);
        auto *other = messages->findChild<Panel *>(u"bubbleOther"_s);
        auto *mine = messages->findChild<Panel *>(u"bubbleMine"_s);
        QTRY_VERIFY(mine->isVisible());
        QCOMPARE(margins(stage, other).first, 16);
        QVERIFY(margins(stage, other).second > 400);
        QCOMPARE(margins(stage, mine).second, 16);
        QVERIFY(margins(stage, mine).first > 400);
        // A long message wraps inside 300 pixels.
        Stage wide(new TeacherDoubtDetailScreen(rainDoubt({reply(u"Meera"_s, u"teacher"_s, QString(40, u'x') + u" "_s + QString(60, u'y'))})),
                   QSize(900, 700));
        auto *long_ = wide.named<QWidget>(u"doubtMessages"_s)->findChild<Panel *>(u"bubbleMine"_s);
        // The message is one word of 40 letters and one of 60, so it is wide enough to push the
        // bubble to its limit. The width is polled because the layout may settle after the page is
        // built.
        QTRY_COMPARE(long_->width(), 300);
        auto *text = long_->findChild<SpacedText *>(u"bubbleMessage"_s);
        QVERIFY(text->lineCount(text->width()) >= 2);
        // The height has to be the line count times the pitch: less would cut the last line off,
        // more would leave a gap above the time.
        QCOMPARE(text->height(), text->lineCount(text->width()) * text->linePitch());
    }

    // Far in a long thread the rows that leave the view show the replies
    // that enter it, each its own sender, text, age and side, and a reader
    // hears the reply a row now shows; every row stands as tall as it asks.
    void longThreadShowsEachReplyOnTheRowsItReuses_data()
    {
        // Reply i is the teacher's when i is divisible by this number: 2 gives 0, 2, 4, then 7
        // gives 0, 7, 14, and 1 gives all of them. Rows that are reused therefore have to change
        // sides in the first two sets and keep their side in the third.
        QTest::addColumn<int>("teacherEvery");
        QTest::newRow("turn and turn about") << 2;
        QTest::newRow("mostly the student") << 7;
        QTest::newRow("all the teacher") << 1;
    }

    void longThreadShowsEachReplyOnTheRowsItReuses()
    {
        QFETCH(int, teacherEvery);
        constexpr int count = 400;
        QList<DoubtReply> replies;
        for (int i = 0; i < count; ++i) {
            const bool teacher = i % teacherEvery == 0;
            // Sender, length and age repeat at different steps, so whatever a reused row kept of
            // its old reply is likely to show. With teacherEvery 7, i = 15 is "Rohan 15" with
            // "Reply 16" and the long ending, since 15 % 3 is 0, and an age of 15 % 5 + 1 = 1
            // hour.
            replies << reply(teacher ? u"Dr. Meera Iyer"_s : u"Rohan %1"_s.arg(i), teacher ? u"teacher"_s : u"student"_s,
                             u"Reply %1"_s.arg(i + 1) + (i % 3 ? QString() : u", which runs on past the width of one line of a bubble and wraps"_s),
                             qint64(i % 5 + 1) * 3600);
        }
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt(replies)));
        auto *messages = stage.named<CardGrid>(u"doubtConversation"_s);
        QVERIFY(messages);
        QTRY_VERIFY(messages->isVisible() && messages->cardAt(0));
        // A QPointer becomes null when its widget is destroyed, which is how the checks after the
        // scrolling tell a reused row from one thrown away.
        const QPointer<QWidget> first = messages->cardAt(0);
        // Jumps to indexes 200, 360 and 399, far enough apart that row 0 leaves the view and its
        // widget is free for another reply.
        for (const int far : {count / 2, count - 40, count - 1})
            QVERIFY(messages->ensureCard(far));
        QVERIFY2(first, "the row was dropped, not reused");
        // Together with the check above this proves the reuse: the first widget is still alive,
        // yet it no longer stands for reply 0.
        QVERIFY(messages->cardAt(0) != first);
        int checked = 0;
        for (int i = 0; i < count; ++i) {
            // Replies without a row give null and are passed over; the expected values of the
            // others are worked out again from i by the rules that built the list.
            QWidget *row = messages->cardAt(i);
            if (!row)
                continue;
            const bool teacher = i % teacherEvery == 0;
            const QList<Panel *> bubbles = row->findChildren<Panel *>();
            // A row that changed sides must not keep the bubble of its former side next to the new
            // one.
            QCOMPARE(bubbles.size(), 1);
            Panel *bubble = bubbles.first();
            QCOMPARE(bubble->objectName(), teacher ? u"bubbleMine"_s : u"bubbleOther"_s);
            const QString sender = teacher ? u"Dr. Meera Iyer"_s : u"Rohan %1"_s.arg(i);
            const QString text = replies.at(i).message;
            const QString age = u"%1h ago"_s.arg(i % 5 + 1);
            QCOMPARE(bubble->findChild<QLabel *>(u"bubbleSender"_s)->text(), sender);
            QCOMPARE(bubble->findChild<SpacedText *>(u"bubbleMessage"_s)->text(), text);
            QCOMPARE(bubble->findChild<SpacedText *>(u"bubbleMessage"_s)->accessibleName(), text);
            QCOMPARE(bubble->findChild<QLabel *>(u"bubbleTime"_s)->text(), age);
            // The spoken name is sender, message and age in that order, as in "Rohan 16, Reply 17,
            // 2h ago" when teacherEvery is 7. Bubble and row both carry it, so both have to be
            // renewed when the row is reused.
            const QString name = QStringList{sender, text, age}.join(u", "_s);
            QCOMPARE(bubble->accessibleName(), name);
            QCOMPARE(row->accessibleName(), name);
            if (row->isVisible()) {
                // Polled, since a reused row may get its new height only at the next layout. Rows
                // out of sight are not measured.
                QTRY_COMPARE(row->height(), row->heightForWidth(row->width()));
                ++checked;
            }
        }
        // Keeps the loop from passing without having measured a single row.
        QVERIFY(checked > 0);
    }

    // The role is compared exactly and with its case: "Teacher" and "admin" go to the left like a
    // student, and so does a reply without a role.
    void onlyTheExactTeacherRoleIsMine_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("side");
        QTest::newRow("teacher") << u"teacher"_s << u"right"_s;
        QTest::newRow("Teacher") << u"Teacher"_s << u"left"_s;
        QTest::newRow("admin") << u"admin"_s << u"left"_s;
        QTest::newRow("empty") << QString() << u"left"_s;
    }
    void onlyTheExactTeacherRoleIsMine()
    {
        QFETCH(QString, role);
        QFETCH(QString, side);
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt({reply(u"Someone"_s, role, u"Hello"_s)})));
        // value(0) gives an empty string when there is no bubble, so the comparison fails with a
        // readable message instead of reading past the list.
        QCOMPARE(bubbles(stage).value(0).section(u'|', 0, 0), side);
    }

    void withoutRepliesOnlyTheHeader()
    {
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt()));
        QVERIFY(stage.named<CardContainer>(u"doubtHeader"_s));
        QVERIFY(bubbles(stage).isEmpty());
    }

    void sendShowsTheReturnedDoubt()
    {
        // The returned name is "Rohan M." and not the "Rohan Mehta" the page opened with, so the
        // title can match below only if the page took over the answer.
        service->onJson("POST", replyPath, 200,
                        returned(R"([{"sender_name":"Rohan","sender_role":"student","message":"Why?"},
                                     {"sender_name":"Dr. Meera Iyer","sender_role":"teacher","message":"Use v = u + at"}])",
                                 "Rohan M."));
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt()));
        // The spaces at both ends are there to be trimmed: the body checked below holds the
        // message without them.
        type(composer(stage), u"  Use v = u + at  "_s);
        click(sendButton(stage));
        // The emptied composer is the sign that the answer has been handled, and the checks that
        // follow rely on this wait.
        QTRY_COMPARE(composer(stage)->text(), QString());

        QCOMPARE(service->requests().size(), 1);
        const RecordedRequest sent = service->requests().first();
        QCOMPARE(sent.method, "POST");
        QCOMPARE(sent.path, replyPath);
        QCOMPARE(sent.header("Authorization"), "Bearer teacher-token");
        QCOMPARE(sent.header("Content-Type"), "application/json");
        // The whole body is compared, so an additional key would fail as well as a wrong message.
        QCOMPARE(sent.json(), std::optional<boost::json::object>(boost::json::object{{"message", "Use v = u + at"}}));

        // The whole page follows the returned record.
        QCOMPARE(page(stage)->doubt().status, DoubtStatus::answered);
        QCOMPARE(page(stage)->findChild<PageTitleBar *>()->title(), u"Rohan M."_s);
        QCOMPARE(stage.text(u"doubtCourse"_s), u"Class 12 Physics"_s);
        QCOMPARE(stage.named<Panel>(u"doubtQuestion"_s)->findChild<SpacedText *>(u"bubbleMessage"_s)->text(), u"Why?"_s);
        // The stubbed replies carry no time, and a reply without one shows as "just now".
        QCOMPARE(bubbles(stage), QStringList({u"left|Rohan|Why?|just now"_s, u"right|Dr. Meera Iyer|Use v = u + at|just now"_s}));
        QVERIFY(!page(stage)->isSending());
        QVERIFY(composer(stage)->isEnabled());
        QVERIFY(sendButton(stage)->isEnabled());
        QCOMPARE(stage.message(), QString());
    }

    void blankSendsNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces") << u"    "_s;
    }
    void blankSendsNothing()
    {
        QFETCH(QString, typed);
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt()));
        type(composer(stage), typed);
        click(sendButton(stage));
        QVERIFY(settle());
        QVERIFY(service->requests().isEmpty());
        // The field keeps what was typed, spaces included: a blank reply is neither sent nor
        // cleared away.
        QCOMPARE(composer(stage)->text(), typed);
        QVERIFY(!page(stage)->isSending());
        QCOMPARE(stage.message(), QString());
    }

    void enterSendsNothing()
    {
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt()));
        type(composer(stage), u"Hello"_s);
        // Qt has two key codes here, Key_Return for the main key and Key_Enter for the one on the
        // number pad, so both are tried.
        QTest::keyClick(composer(stage), Qt::Key_Return);
        QTest::keyClick(composer(stage), Qt::Key_Enter);
        QVERIFY(settle());
        QVERIFY(service->requests().isEmpty());
        QCOMPARE(composer(stage)->text(), u"Hello"_s);
    }

    void secondTapWhileSendingSendsNothing()
    {
        StubReply late = StubReply::json(200, returned(R"([{"sender_role":"teacher","message":"Hello"}])"));
        // A held answer stays with the service until release(), which keeps the page in its
        // sending state for as long as the checks need.
        late.held = true;
        service->on("POST", replyPath, late);
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt()));
        type(composer(stage), u"Hello"_s);
        click(sendButton(stage));
        // Read without polling: the page has to be busy by the time the click returns, or a quick
        // second tap could slip in before the button is disabled.
        QVERIFY(page(stage)->isSending());
        QVERIFY(sendButton(stage)->isBusy());
        QVERIFY(!sendButton(stage)->isEnabled());
        QVERIFY(!composer(stage)->isEnabled());
        // A spinner of 16 stands in for the icon.
        auto *spinner = sendButton(stage)->findChild<Spinner *>();
        QVERIFY(spinner && spinner->isVisible());
        QCOMPARE(spinner->size(), QSize(16, 16));
        click(sendButton(stage));
        // Calls the button's click slot by name, past the mouse handling. QAbstractButton::click()
        // does nothing on a disabled button, so this way in has to stay shut too.
        QMetaObject::invokeMethod(sendButton(stage), "click");
        // Waits until the request has reached the service, because release() can only let go of an
        // answer that is already held there.
        QTRY_COMPARE(service->heldCount("POST", replyPath), 1);
        QVERIFY(page(stage)->isSending());
        QCOMPARE(service->release("POST", replyPath), 1);
        QTRY_VERIFY(!page(stage)->isSending());
        QCOMPARE(service->count("POST", replyPath), 1);
        QCOMPARE(bubbles(stage).size(), 1);
        // Asked through the pointer taken while sending, so the spinner has to be hidden and kept,
        // not deleted, when the answer arrives.
        QVERIFY(!spinner->isVisible());
    }

    // The reason comes from the body in two shapes, a plain message or the first text listed under
    // a field in errors. Both are shown behind the same "Could not send: ".
    void failureKeepsTextAndDoubt_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 422 << QByteArray(R"({"message":"This doubt is closed."})")
                                 << u"Could not send: This doubt is closed."_s;
        QTest::newRow("field error") << 422 << QByteArray(R"({"errors":{"message":["Please write a reply."]}})")
                                     << u"Could not send: Please write a reply."_s;
    }
    void failureKeepsTextAndDoubt()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        service->onJson("POST", replyPath, status, body);
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt({reply(u"Rohan"_s, u"student"_s, u"Still stuck"_s)})));
        type(composer(stage), u"Try the frame of the man"_s);
        click(sendButton(stage));
        QTRY_VERIFY2(stage.message().startsWith(message), qPrintable(stage.message()));
        QCOMPARE(MessageBar::containing(&stage.stack)->duration(), std::chrono::milliseconds(4000));
        QCOMPARE(stage.messageColour(), MessageBar::defaultBackground());
        QCOMPARE(composer(stage)->text(), u"Try the frame of the man"_s);
        QCOMPARE(bubbles(stage).size(), 1);
        QCOMPARE(page(stage)->doubt().status, DoubtStatus::approved);
        QVERIFY(!page(stage)->isSending());
        QVERIFY(composer(stage)->isEnabled());
        QVERIFY(sendButton(stage)->isEnabled());

        // The same text goes again.
        service->onJson("POST", replyPath, 200, returned(R"([{"sender_role":"teacher","message":"Try the frame of the man"}])"));
        click(sendButton(stage));
        QTRY_COMPARE(composer(stage)->text(), QString());
        // The count includes the refused attempt, so 2 means that the second click sent exactly
        // one more request.
        QCOMPARE(service->count("POST", replyPath), 2);
        QCOMPARE(service->last().json()->at("message").as_string(), "Try the frame of the man");
    }

    // Any 2xx stores the reply, whether or not it echoes the doubt: the
    // composer empties and the page fetches the doubts to show the reply.
    void storedReplyWithoutTheDoubt_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("200, empty") << 200 << QByteArray("{}");
        QTest::newRow("201, no doubt") << 201 << QByteArray(R"({"ok":true})");
        QTest::newRow("200, message only") << 200 << QByteArray(R"({"message":"Reply sent."})");
    }
    void storedReplyWithoutTheDoubt()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        service->onJson("POST", replyPath, status, body);
        // Doubt 800 comes first in the list, so the page has to find its own doubt by id; taking
        // the first entry would leave it without replies.
        service->onJson("GET", u"/teacher/doubts"_s, 200,
                        R"({"doubts":[{"id":800,"student_name":"Other"},)"
                        R"({"id":801,"student_name":"Rohan Mehta","subject":"Relative velocity in rain problems","status":"answered",)"
                        R"("replies":[{"sender_name":"Rohan","sender_role":"student","message":"Still stuck"},)"
                        R"({"sender_name":"You","sender_role":"teacher","message":"Try the frame of the man"}]}]})");
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt({reply(u"Rohan"_s, u"student"_s, u"Still stuck"_s)})));
        type(composer(stage), u"Try the frame of the man"_s);
        click(sendButton(stage));
        QTRY_COMPARE(composer(stage)->text(), QString());
        // A second wait is needed because the composer empties on the POST's answer, while the new
        // bubble appears only once the GET has come back.
        QTRY_COMPARE(bubbles(stage).size(), 2);
        QVERIFY(settle());
        QVERIFY(bubbles(stage).last().startsWith(u"right|"_s));
        QVERIFY(bubbles(stage).last().contains(u"|Try the frame of the man|"_s));
        QCOMPARE(page(stage)->doubt().status, DoubtStatus::answered);
        QCOMPARE(service->count("POST", replyPath), 1);
        // One fetch is enough to show the stored reply; settle() above gives a surplus one time to
        // be counted.
        QCOMPARE(service->count("GET", u"/teacher/doubts"_s), 1);
        QCOMPARE(stage.message(), QString());
        QVERIFY(!page(stage)->isSending());
    }

    // Neither status locks the composer: the field stays visible and enabled, and a reply still
    // goes out and shows.
    void finishedDoubtsStillTakeReplies_data()
    {
        QTest::addColumn<DoubtStatus>("status");
        QTest::newRow("closed") << DoubtStatus::closed;
        QTest::newRow("rejected") << DoubtStatus::rejected;
    }
    void finishedDoubtsStillTakeReplies()
    {
        QFETCH(DoubtStatus, status);
        service->onJson("POST", replyPath, 200, returned(R"([{"sender_role":"teacher","message":"One more note"}])"));
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt({}, status)));
        QVERIFY(composer(stage)->isVisible());
        QVERIFY(composer(stage)->isEnabled());
        type(composer(stage), u"One more note"_s);
        click(sendButton(stage));
        QTRY_COMPARE(bubbles(stage).size(), 1);
    }

    void replyAfterClosingChangesNothing()
    {
        StubReply late = StubReply::json(200, returned("[]"));
        late.held = true;
        service->on("POST", replyPath, late);
        auto stage = std::make_unique<Stage>(new TeacherDoubtDetailScreen(rainDoubt()));
        type(composer(*stage), u"Hello"_s);
        click(sendButton(*stage));
        // The page is popped while its request is under way. The service still receives the
        // request and the answer is released only afterwards, so it arrives with no conversation
        // left to show it.
        QVERIFY(stage->stack.maybePop());
        QTRY_COMPARE(stage->stack.depth(), 1);
        QTRY_COMPARE(service->heldCount("POST", replyPath), 1);
        QCOMPARE(service->release("POST", replyPath), 1);
        QVERIFY(settle());
        QCOMPARE(service->count("POST", replyPath), 1);
        QCOMPARE(stage->message(), QString());
    }

    void conversationKeepsItsPlace()
    {
        QList<DoubtReply> many;
        for (int i = 0; i < 30; ++i)
            many << reply(u"Rohan"_s, u"student"_s, u"Message %1"_s.arg(i));
        QByteArray returnedReplies("[");
        // 31 replies against the 30 given, so the count alone tells when the returned thread is in
        // place. The comma goes before every entry but the first.
        for (int i = 0; i < 31; ++i)
            returnedReplies += QByteArray(i ? "," : "") + R"({"sender_role":"student","message":"Message"})";
        returnedReplies += "]";
        service->onJson("POST", replyPath, 200, returned(returnedReplies));
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt(many)), QSize(700, 500));
        // Looks the grid up again at each use, so the checks hold whether the page keeps its grid
        // or puts a new one in its place.
        const auto conversation = [&stage] { return stage.named<CardGrid>(u"doubtConversation"_s); };
        // It opens at its top.
        QCOMPARE(conversation()->verticalScrollBar()->value(), 0);
        // The range has to be well over 200 before the bar is moved, since a scroll bar cuts a
        // larger value down to its maximum.
        QTRY_VERIFY(conversation()->verticalScrollBar()->maximum() > 300);
        conversation()->verticalScrollBar()->setValue(200);
        type(composer(stage), u"Next"_s);
        click(sendButton(stage));
        // The returned thread takes the place of the old one; only the bubbles in view are made.
        QTRY_COMPARE(conversation()->count(), 31);
        QCOMPARE(conversation()->verticalScrollBar()->value(), 200);
        QVERIFY(!bubbles(stage).isEmpty());
    }

    void accessibleComposer()
    {
        service->onJson("POST", replyPath, 200, returned(R"([{"sender_role":"teacher","message":"Hi"}])"));
        Stage stage(new TeacherDoubtDetailScreen(rainDoubt()));
        QCOMPARE(Accessibility::read(composer(stage)).name, u"Write a reply to student..."_s);
        QCOMPARE(composer(stage)->placeholderText(), u"Write a reply to student..."_s);
        const Accessibility::Reading button = Accessibility::read(sendButton(stage));
        QCOMPARE(button.role, QAccessible::Button);
        QCOMPARE(button.name, u"Send"_s);
        QCOMPARE(sendButton(stage)->toolTip(), u"Send"_s);
        type(composer(stage), u"Hi"_s);
        // Tab goes from the field to the button.
        stage.stack.activateWindow();
        // A widget has the focus only while its window is active, so the Tab press waits for that.
        QTRY_VERIFY(composer(stage)->hasFocus());
        QTest::keyClick(composer(stage), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sendButton(stage)));
        // Presses the button the way a screen reader does, without mouse or keys; `offered` tells
        // that the button lists the press action at all.
        const Accessibility::Outcome pressed = Accessibility::perform(sendButton(stage), QAccessibleActionInterface::pressAction());
        QVERIFY(pressed.offered);
        QTRY_COMPARE(bubbles(stage).size(), 1);
    }
};

// Supplies main() with a QApplication and runs the slots. The class with Q_OBJECT is declared in a
// .cpp, so its generated moc code has to be included after it.
QTEST_MAIN(TestUiTeacherDoubtsDetail)
#include "test_ui_teacher_doubts_detail.moc"
