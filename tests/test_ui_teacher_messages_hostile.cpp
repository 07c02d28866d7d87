// The messages centre when the service answers badly: a failed load shows the
// loading view's text with "Retry" and a healthy retry fills the page; a
// failed send to the desk or to a doubt shows its prefix and the failure's
// text, keeps the composer's text and loads nothing. A hundred thousand
// doubts stay within the window and the last one opens.

#include "hostile_replies.h"
#include "screens/teacher/teacher_messages_screen.h"
#include "screens/teacher/teacher_messages_views.h"
#include "screens/teacher/teacher_shell.h"
#include "teacher_destination_harness.h"
#include "test_support.h"
#include "widgets/adaptive_shell.h"
#include "widgets/async_view.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using Hostile::Fault;

namespace {

// The doubt's id, 801, must stay in step with send(), which looks up that row, and with the reply
// path in replyToDoubt(). load() looks for the student's name to tell that the retry filled the
// page.
const QByteArray healthy = R"({"admin_messages":[{"message":"Hello","sender_role":"admin"}],
    "student_doubts":[{"id":801,"student_name":"Rohan Mehta","question":"Why?"}]})";

// Opening the page starts the first GET, so each test sets up its service replies before it
// constructs a Frame.
struct Frame : TeacherDestination<TeacherMessagesScreen>
{
    Frame() { open(TeacherTab::messages, QSize(1400, 1100)); }
};

} // namespace

// Qt Test runs each slot once per row of its matching _data slot. A null expected text marks a row
// where the operation should succeed despite the odd reply.
class TestUiTeacherMessagesHostile : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherMessagesHostile()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    void load_data()
    {
        Hostile::addRows([](Fault fault) { return Hostile::asyncViewText(fault, AsyncViewBase::unreachableText()); });
    }

    void load()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        const QString path = u"/teacher/messages"_s;
        Hostile::script(*service, "GET", path, fault, R"({"student_doubts":[{"id":1,"unread":"yes"}]})");
        Frame shown;
        AsyncViewBase *view = shown.screen()->asyncView();
        // Waits for loading to end rather than for a given phase, because a row may end as loaded
        // or failed.
        QTRY_VERIFY_WITH_TIMEOUT(view->phase() != AsyncViewBase::Phase::loading, 20000);
        // A null text means the reply is still usable: the page loads and shows an empty thread,
        // so there is no failure to retry.
        if (expected.isNull()) {
            QCOMPARE(view->phase(), AsyncViewBase::Phase::loaded);
            QVERIFY(Hostile::anyMatches(Hostile::seenTexts(view), u"No messages in this thread yet."_s));
            return;
        }
        QCOMPARE(view->phase(), AsyncViewBase::Phase::failed);
        QCOMPARE(view->errorMessage(), expected);
        QVERIFY(Hostile::anyMatches(Hostile::seenTexts(view), expected));

        // The healthy reply has to be in place before the click, or the retry would meet the same
        // fault again.
        service->onJson("GET", path, 200, healthy);
        QAbstractButton *retry = Hostile::retryButton(view);
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(view->phase(), AsyncViewBase::Phase::loaded);
        QVERIFY(Hostile::anyMatches(Hostile::seenTexts(view), u"Rohan Mehta"_s));
    }

    void aHundredThousandDoubts()
    {
        constexpr int count = 100000;
        QByteArray body = "{\"admin_messages\":[],\"student_doubts\":[";
        for (int i = 0; i < count; ++i) {
            // The comma goes before every entry but the first, which keeps the array valid JSON.
            // Ids run from 1 to 100000.
            if (i > 0)
                body += ',';
            body += "{\"id\":" + QByteArray::number(i + 1) + ",\"student_name\":\"Student " + QByteArray::number(i + 1)
                    + "\",\"question\":\"Why?\"}";
        }
        body += "]}";
        service->onJson("GET", u"/teacher/messages"_s, 200, body);
        Frame shown;
        AsyncViewBase *view = shown.screen()->asyncView();
        QTRY_COMPARE_WITH_TIMEOUT(view->phase(), AsyncViewBase::Phase::loaded, Hostile::floodMs);
        auto *threads = shown.screen()->findChild<TeacherMessagesViews::ThreadListView *>(u"messagesThreads"_s);
        QVERIFY(threads);
        QTRY_VERIFY(threads->isVisible());
        QAbstractItemModel *rows = threads->model();
        // Two headings and the desk's card stand above the doubts.
        QCOMPARE(rows->rowCount(), count + 3);
        // Rows 0 to 2 are the headings and the desk's card, so row 3 is the first doubt. The comma
        // in the prefix keeps "Student 10" from matching.
        QVERIFY(rows->index(3, 0).data(Qt::AccessibleTextRole).toString().startsWith(u"Student 1,"_s));
        // The list has to scroll inside the window instead of growing to the height of all its
        // rows.
        QVERIFY2(threads->height() <= shown.stack.height(), qPrintable(QString::number(threads->height())));

        // With 100003 rows the last index is 100002, which is count + 2.
        const QModelIndex last = rows->index(count + 2, 0);
        threads->scrollTo(last);
        // visualRect() is relative to the viewport and moves with scrolling, so the bar must reach
        // its end before the row is measured.
        QTRY_COMPARE(threads->verticalScrollBar()->value(), threads->verticalScrollBar()->maximum());
        const QRect row = threads->visualRect(last);
        // The whole row must be in view for the click to land on it. QRect::bottom() is top +
        // height - 1, hence the strict comparison.
        QVERIFY(row.top() >= 0 && row.bottom() < threads->viewport()->height());
        QSignalSpy opened(threads, &TeacherMessagesViews::ThreadListView::doubtChosen);
        QTest::mouseClick(threads->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(opened.count(), 1);
        // The id was sent as a JSON number but the signal carries it as text.
        QCOMPARE(opened.at(0).at(0).toString(), u"100000"_s);
    }

    void sendToDesk_data()
    {
        Hostile::addRows([](Fault fault) {
            // A 2xx reply completes the send, whatever its body.
            if (fault == Fault::emptyBody || fault == Fault::listBody || fault == Fault::wrongKinds)
                return QString();
            return Hostile::writeFailureText(fault, u"Failed to send: "_s, u"Your message"_s);
        });
    }

    void sendToDesk() { send(u"/teacher/messages/reply"_s, false); }

    void replyToDoubt_data()
    {
        // Unlike the desk's rows, wrongKinds is not exempt here: a reply whose doubt has text for
        // its replies is expected to show a failure.
        Hostile::addRows([](Fault fault) {
            // A 2xx reply without the doubt stored the reply all the same.
            if (fault == Fault::emptyBody || fault == Fault::listBody)
                return QString();
            return Hostile::writeFailureText(fault, u"Failed to send reply: "_s, u"Your reply"_s);
        });
    }

    void replyToDoubt() { send(u"/teacher/doubts/801/reply"_s, true); }

private:
    // Shared body of both send tests. QFETCH reads the row of whichever slot is running, so each
    // caller's _data must supply fault and expected.
    void send(const QString &path, bool toDoubt)
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        service->onJson("GET", u"/teacher/messages"_s, 200, healthy);
        Hostile::script(*service, "POST", path, fault, R"({"doubt":{"id":801,"replies":"none"}})");
        Frame shown;
        QTRY_VERIFY(shown.screen()->asyncView()->phase() == AsyncViewBase::Phase::loaded);
        // Without a doubt chosen, the composer writes to the desk, so the doubt's row is clicked
        // first.
        if (toDoubt) {
            auto *list = shown.screen()->findChild<TeacherMessagesViews::ThreadListView *>(u"messagesThreads"_s);
            const QModelIndex index = list->model()->index(list->threads()->doubtRow(u"801"_s), 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        }
        auto *composer = shown.screen()->findChild<QLineEdit *>(u"messagesComposer"_s);
        QTest::keyClicks(composer, u"Hello there"_s);
        QTest::keyClick(composer, Qt::Key_Return);
        if (expected.isNull()) {
            // Success shows as a second GET: the first came from opening the page, the second
            // follows the send.
            QTRY_COMPARE_WITH_TIMEOUT(service->count("GET", u"/teacher/messages"_s), 2, 20000);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!MessageBar::containing(&shown.stack)->text().isEmpty(), 20000);
        QVERIFY2(Hostile::matches(MessageBar::containing(&shown.stack)->text(), expected),
                 qPrintable(MessageBar::containing(&shown.stack)->text()));
        QCOMPARE(composer->text(), u"Hello there"_s);
        // One that may have gone through loads the conversation again to
        // show whether it did; the text stays for another send.
        if (fault == Fault::dropped) {
            // The outcome of a dropped send is unknown, so the count goes from 1 to 2 here, while
            // other failures leave it at 1.
            QTRY_COMPARE(service->count("GET", u"/teacher/messages"_s), 2);
            QVERIFY(settle());
            // Checked after settling, so that a repeated POST would have had time to show: the
            // message must not be sent twice on its own.
            QCOMPARE(service->count("POST", path), 1);
            QCOMPARE(composer->text(), u"Hello there"_s);
            return;
        }
        // The screen must have left its sending state, and the only GET is the one from opening
        // the page.
        QVERIFY(!shown.screen()->isSending());
        QCOMPARE(service->count("GET", u"/teacher/messages"_s), 1);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// below it.
QTEST_MAIN(TestUiTeacherMessagesHostile)
#include "test_ui_teacher_messages_hostile.moc"
