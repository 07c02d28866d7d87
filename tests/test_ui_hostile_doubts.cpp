// The doubts centre and the doubt form when the service answers badly: the
// first load, a reply and a new doubt each show their own text for every
// fault, what the student wrote stays, and a healthy reply goes through. A
// hundred thousand doubts stay within the window and the last one opens; a
// conversation of a hundred thousand replies opens at once and reaches its
// last one, and a megabyte-long message shows cut.

#include "hostile_replies.h"
#include "public_pages_test_support.h"
#include "screens/student/doubt_list_view.h"
#include "screens/student/student_doubt_create_screen.h"
#include "screens/student/student_doubts_list_screen.h"
#include "student_destination_harness.h"
#include "test_support.h"
#include "widgets/async_view.h"
#include "widgets/busy_button.h"
#include "widgets/card_grid.h"
#include "widgets/display_text.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;
using Hostile::Fault;

namespace {

// Drives the doubts centre and the doubt form against a fake service. Replies are registered
// before a screen opens, because opening it already sends the first request. A fault test then
// waits for the outcome, checks what the student sees and, after a failure, registers a healthy
// reply for the same route and repeats the action. Where a test branches on the expected text, a
// null text marks a fault the screen takes as success. The flood tests use well-formed but huge
// replies and check that the page stays bounded and usable.
const QByteArray oneDoubt = R"({"doubts":[{"id":11,"course_id":301,"course_title":"Class 12 Physics",
    "teacher_name":"Dr. Meera Iyer","subject":"Projectile range","question":"Why 45 degrees?","status":"answered",
    "replies":[]}]})";
const QByteArray repliedDoubt = R"({"doubt":{"id":11,"course_id":301,"course_title":"Class 12 Physics",
    "teacher_name":"Dr. Meera Iyer","subject":"Projectile range","question":"Why 45 degrees?","status":"answered",
    "total_messages_count":2,"replies":[{"sender_role":"student","message":"Thanks a lot"}]}})";
// The form has its subject field only when the reply names a course, so the submit test needs this
// reply before it can type anything.
const QByteArray twoCourses = R"({"courses":[{"id":14,"title":"Class 10 Science"},{"id":15,"title":"Class 12 Physics"}]})";

// The doubts centre opened on its tab in a window of fixed size. The constructor opens it at once,
// so each test registers the reply for the doubts before it declares a Centre.
struct Centre : StudentDestination<StudentDoubtsListScreen>
{
    Centre() { open(StudentTab::doubts, QSize(1280, 900)); }

    // Presses a button at its centre, after checking that it exists and that nothing between it
    // and the screen hides it. Without that check a missing button would be a null dereference
    // instead of a named test failure.
    void click(const QString &objectName) const
    {
        auto *button = find<QAbstractButton>(objectName);
        QVERIFY2(button && button->isVisibleTo(screen()), qPrintable(objectName));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
};

} // namespace

class TestUiHostileDoubts : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostileDoubts()
        : FakeServiceCase(u"student-token"_s)
    {
    }

private Q_SLOTS:
    // Pairs each fault with the text of the error page. The null text for the two empty kinds of
    // reply is told apart from an empty one by isNull() in firstLoad().
    void firstLoad_data()
    {
        Hostile::addRows([](Fault fault) {
            // An empty reply is an empty centre, not a failure.
            return fault == Fault::emptyBody || fault == Fault::listBody ? QString() : Hostile::failureText(fault, QString());
        });
    }

    // Opens the centre on a faulty reply and follows one of two paths: an empty list with its
    // notice, or the error page, whose retry button must then bring in the one healthy doubt.
    void firstLoad()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        // The last argument is well-formed JSON with a value of the wrong kind, here a list where
        // the subject's text belongs, so parsing the JSON alone does not reveal the fault.
        Hostile::script(*service, "GET", u"/student/doubts"_s, fault, R"({"doubts":[{"id":11,"subject":["Range"]}]})");
        Centre centre;
        // Either outcome ends the wait. Waiting for the expected one alone would turn a wrong
        // outcome into a bare timeout.
        QTRY_VERIFY(centre.screen()->doubts() || centre.find(u"doubtsErrorPage"_s));
        if (expected.isNull()) {
            QCOMPARE(centre.screen()->doubts()->size(), 0);
            QVERIFY(centre.find(u"doubtsNone"_s)->isVisibleTo(centre.screen()));
            return;
        }
        auto *error = centre.find<QLabel>(u"doubtsError"_s);
        QVERIFY(error);
        QVERIFY2(Hostile::matches(error->text(), expected), qPrintable(error->text()));

        // The healthy reply has to stand before the press, since the press sends the request
        // again. The new registration takes the place of the faulty one on this route.
        service->onJson("GET", u"/student/doubts"_s, 200, oneDoubt);
        centre.click(u"doubtsRetry"_s);
        QTRY_VERIFY(centre.screen()->doubts());
        QCOMPARE(centre.screen()->doubts()->size(), 1);
        QTRY_VERIFY(centre.find(u"doubtsPage"_s));
    }

    // Loads doubts with the ids 1 to 100000, then scrolls to the last and clicks it. The teacher's
    // name carries the same number as the id, which lets the test tell the rows apart although
    // their other texts are equal.
    void aHundredThousandDoubts()
    {
        constexpr int count = 100000;
        QByteArray body = "{\"doubts\":[";
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                body += ',';
            body += "{\"id\":" + QByteArray::number(i + 1) + ",\"course_id\":301,\"course_title\":\"Class 12 Physics\","
                    "\"teacher_name\":\"Teacher " + QByteArray::number(i + 1)
                    + "\",\"subject\":\"Projectile range\",\"question\":\"Why 45 degrees?\",\"status\":\"answered\","
                      "\"replies\":[]}";
        }
        body += "]}";
        service->onJson("GET", u"/student/doubts"_s, 200, body);
        Centre centre;
        QTRY_VERIFY_WITH_TIMEOUT(centre.screen()->doubts(), Hostile::floodMs);
        auto *list = centre.find<DoubtListView>(u"doubtsList"_s);
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->model()->rowCount(), count);
        QCOMPARE(list->model()->index(0, 0).data().toString(), u"Teacher 1"_s);
        // The list must scroll inside the window and not grow to the height of its rows.
        QVERIFY2(list->height() <= centre.screen()->window()->height(), qPrintable(QString::number(list->height())));

        const QModelIndex last = list->model()->index(count - 1, 0);
        list->scrollTo(last);
        // The last row can be measured only when scrolling has come to rest; a rectangle taken
        // earlier could put the click on another row.
        QTRY_COMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
        const QRect row = list->visualRect(last);
        // visualRect() answers in viewport coordinates, and QRect::bottom() is the last pixel
        // inside the rectangle. In a viewport 600 pixels high a row may therefore end at 599 at
        // most. The row has to fit whole before its centre serves as the click position.
        QVERIFY(row.top() >= 0 && row.bottom() < list->viewport()->height());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        // Row 99999 holds the id 100000, kept as text. A click that landed one row higher would
        // mark 99999 instead.
        QTRY_COMPARE(list->doubtModel()->marked(), std::optional<QString>(u"100000"_s));
    }

    // The conversation of a doubt with a hundred thousand replies makes
    // only the messages near its view, from the question to the last reply.
    void aHundredThousandReplies()
    {
        constexpr int count = 100000;
        QByteArray body = "{\"doubts\":[{\"id\":11,\"course_title\":\"Class 12 Physics\",\"teacher_name\":\"Dr. Meera Iyer\","
                          "\"subject\":\"Projectile range\",\"question\":\"Why 45 degrees?\",\"status\":\"answered\",\"replies\":[";
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                body += ',';
            // Roles alternate from the student at i = 0. The last reply has i = 99999, which is
            // odd, so it is the teacher's and reads "Reply 100000"; the checks at the end of the
            // conversation rely on both.
            body += "{\"sender_role\":\"" + QByteArray(i % 2 ? "teacher" : "student") + "\",\"message\":\"Reply "
                    + QByteArray::number(i + 1) + "\",\"sent_at\":\"2026-02-05T10:00:00Z\"}";
        }
        body += "]}]}";
        service->onJson("GET", u"/student/doubts"_s, 200, body);
        Centre centre;
        QTRY_VERIFY_WITH_TIMEOUT(centre.screen()->doubts(), Hostile::floodMs);
        auto *messages = centre.find<CardGrid>(u"doubtsMessages"_s);
        QVERIFY(messages);
        QTRY_VERIFY(messages->isVisible() && messages->madeCount() > 0);
        // The question and then every reply.
        QCOMPARE(messages->count(), count + 1);
        // Card 0 is the question, which shifts the replies by one: reply n stands at card n. The
        // conversation starts at its top, so cards 0 and 1 are already made here.
        QVERIFY(messages->cardAt(0));
        QCOMPARE(messages->cardAt(0)->findChild<QLabel *>(u"doubtQuestionText"_s)->text(), u"Why 45 degrees?"_s);
        QCOMPARE(messages->cardAt(1)->findChild<QLabel *>(u"messageText"_s)->text(), u"Reply 1"_s);
        QVERIFY(messages->madeCount() <= CardGrid::liveBudget);

        // With the question at 0, the index of the last card is count itself and not count - 1.
        // ensureCard() gives the card even though it lay far outside the view until now.
        QWidget *last = messages->ensureCard(count);
        QVERIFY(last);
        QCOMPARE(last->objectName(), u"teacherMessage"_s);
        QCOMPARE(last->findChild<QLabel *>(u"messageText"_s)->text(), u"Reply 100000"_s);
        // The card must also have been scrolled wholly into view; one that merely exists would not
        // show the student the last reply.
        QVERIFY(messages->viewport()->rect().contains(last->geometry()));
        // Moving to the far end makes new cards, and the old ones may go a little later, so the
        // budget is waited for and not checked at once.
        QTRY_VERIFY(messages->madeCount() <= CardGrid::liveBudget);
        // Counts the labels that really exist under the grid. madeCount() alone would not notice
        // cards that were dropped from the count but left alive.
        QTRY_VERIFY(messages->findChildren<QLabel *>(u"messageText"_s).size() <= CardGrid::liveBudget);
        // The composer still takes a reply.
        auto *composer = centre.find<QPlainTextEdit>(u"doubtsComposer"_s);
        composer->setFocus();
        QTest::keyClicks(composer, u"Thanks"_s);
        QCOMPARE(composer->toPlainText(), u"Thanks"_s);
    }

    // A message of a megabyte shows cut to its display length, and the page answers.
    void aMegabyteReply()
    {
        // The phrase with its trailing space has 17 characters, and 17 times 61681 gives 1048577,
        // just over a mebibyte. The same text serves as subject, question and reply, so that each
        // kind of label meets it.
        const QByteArray huge = QByteArray("Projectile range ").repeated(61681);
        QVERIFY(huge.size() > 1'000'000);
        service->onJson("GET", u"/student/doubts"_s, 200,
                        "{\"doubts\":[{\"id\":11,\"course_title\":\"Class 12 Physics\",\"teacher_name\":\"Dr. Meera Iyer\","
                        "\"subject\":\"" + huge + "\",\"question\":\"" + huge + "\",\"status\":\"answered\","
                        "\"replies\":[{\"sender_role\":\"teacher\",\"message\":\"" + huge + "\"}]}]}");
        Centre centre;
        QTRY_VERIFY_WITH_TIMEOUT(centre.screen()->doubts(), Hostile::floodMs);
        auto *messages = centre.find<CardGrid>(u"doubtsMessages"_s);
        QVERIFY(messages);
        // Card 0 holds the subject and question, card 1 the only reply. Waiting for card 1 makes
        // sure both are there for the checks below.
        QTRY_VERIFY(messages->isVisible() && messages->cardAt(1));
        // A message is cut only far past what anyone writes; the subject as
        // any row's text.
        for (const auto &[name, length] : {std::pair(u"doubtSubject"_s, displayTextLength),
                                           std::pair(u"doubtQuestionText"_s, messageTextLength),
                                           std::pair(u"messageText"_s, messageTextLength)}) {
            for (QLabel *label : messages->findChildren<QLabel *>(name)) {
                // The limit counts characters of the label's text, and the text must still begin
                // as the message does: cutting keeps the start. An emptied label would pass the
                // length check but not the next one.
                QVERIFY2(label->text().size() <= length, qPrintable(name));
                QVERIFY(label->text().startsWith(u"Projectile range"_s));
            }
        }
        // Each row stands at the height its texts take.
        for (int index : {0, 1}) {
            // The height is compared with what the row needs at its present width, because wrapped
            // text grows taller as the row gets narrower. A height kept from before the cut or
            // from another width would differ.
            QWidget *row = messages->cardAt(index);
            QCOMPARE(row->height(), row->heightForWidth(row->width()));
        }
        // repaint() paints before it returns, so the long texts go through drawing here and not at
        // some later moment after the test has ended.
        centre.stack.repaint();
        auto *composer = centre.find<QPlainTextEdit>(u"doubtsComposer"_s);
        composer->setFocus();
        QTest::keyClicks(composer, u"Thanks"_s);
        QCOMPARE(composer->toPlainText(), u"Thanks"_s);
    }

    // A null text marks the replies after which the composer must be empty; other rows carry the
    // text of the message bar.
    void reply_data()
    {
        Hostile::addRows([](Fault fault) {
            // A 2xx reply without the doubt stored the reply all the same.
            if (fault == Fault::emptyBody || fault == Fault::listBody)
                return QString();
            return Hostile::writeFailureText(fault, u"Could not send message: "_s, u"Your message"_s);
        });
    }

    // Sends a reply through the fault. On failure the typed text must still be in the composer and
    // the page must not give way to the error page, so that a second press can send the same text.
    void reply()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        service->onJson("GET", u"/student/doubts"_s, 200, oneDoubt);
        Hostile::script(*service, "POST", u"/student/doubts/11/reply"_s, fault, R"({"doubt":{"id":11,"replies":{"message":"x"}}})");
        Centre centre;
        QTRY_VERIFY(centre.screen()->doubts());
        // The doubt is selected without a click, and its id is part of the route the reply goes
        // to. Typing before the selection is there could send nothing to the scripted route.
        QTRY_COMPARE(centre.screen()->selectedDoubtId().value_or(QString()), u"11"_s);
        auto *composer = centre.find<QPlainTextEdit>(u"doubtsComposer"_s);
        composer->setFocus();
        QTest::keyClicks(composer, u"Thanks a lot"_s);
        centre.click(u"doubtsSend"_s);

        if (expected.isNull()) {
            // Comparing with QString() also accepts an empty text that is not null, since Qt
            // treats the two as equal. An emptied composer is the sign that the reply was taken.
            QTRY_COMPARE(composer->toPlainText(), QString());
            // That no message appears means something only after the page has settled; checked at
            // once, a late failure text would go unnoticed.
            QVERIFY(settle());
            QCOMPARE(centre.message(), QString());
            QVERIFY(centre.find(u"doubtsPage"_s));
            return;
        }
        QTRY_VERIFY2(Hostile::matches(centre.message(), expected), qPrintable(centre.message()));
        // The message may show before the button is free again, and a press on a disabled button
        // sends nothing.
        QTRY_VERIFY(centre.find<BusyButton>(u"doubtsSend"_s)->isEnabled());
        QCOMPARE(composer->toPlainText(), u"Thanks a lot"_s);
        QVERIFY(centre.find(u"doubtsPage"_s));
        QVERIFY(!centre.find(u"doubtsErrorPage"_s));

        MessageBar::containing(&centre.stack)->dismiss();
        service->onJson("POST", u"/student/doubts/11/reply"_s, 200, repliedDoubt);
        centre.click(u"doubtsSend"_s);
        QTRY_COMPARE(composer->toPlainText(), QString());
        // One request a press, also where the connection dropped.
        const QList<RecordedRequest> posts = service->sent([](const RecordedRequest &request) { return request.method == "POST"; });
        // One request belongs to the failed press and one to the healthy press. A third would mean
        // that a reply was sent again unasked and could appear twice in the conversation.
        QCOMPARE(posts.size(), 2);
        // The whole body is compared, so an extra field fails the test just as a wrong text does.
        QCOMPARE(posts.last().json(), std::optional(boost::json::object{{"message", "Thanks a lot"}}));
    }

    void formCourses_data()
    {
        Hostile::addRows([](Fault fault) { return Hostile::asyncViewText(fault, AsyncViewBase::unreachableText()); });
    }

    // Loads the courses the form needs through the fault. An accepted empty reply leaves a loaded
    // form without fields; a failure shows the view's error, and its retry button must lead to a
    // form that can be filled in.
    void formCourses()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        Hostile::script(*service, "GET", u"/student/courses"_s, fault, R"({"courses":[{"id":14,"title":14}]})");
        NavigationStack stack;
        // A plain page lies beneath the form, as in the app, where the form is opened from another
        // page and returns to it.
        stack.push(new QWidget);
        auto *form = new StudentDoubtCreateScreen(std::nullopt);
        stack.push(form);
        stack.resize(900, 800);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        AsyncViewBase *view = form->asyncView();
        // Both end phases leave loading, so this wait serves the two branches; which phase it
        // became is checked in each.
        QTRY_VERIFY(view->phase() != AsyncViewBase::Phase::loading);
        if (expected.isNull()) {
            // No courses: the form's notice in place of its fields.
            QCOMPARE(view->phase(), AsyncViewBase::Phase::loaded);
            QVERIFY(!form->findChild<QLineEdit *>(u"doubtSubject"_s));
            return;
        }
        QCOMPARE(view->phase(), AsyncViewBase::Phase::failed);
        QCOMPARE(view->errorMessage(), expected);

        service->onJson("GET", u"/student/courses"_s, 200, twoCourses);
        QAbstractButton *retry = Hostile::retryButton(view);
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(view->phase(), AsyncViewBase::Phase::loaded);
        // The subject field is the proof that the courses arrived, since a form loaded without
        // courses reaches the same phase but lacks it.
        QVERIFY(form->findChild<QLineEdit *>(u"doubtSubject"_s));
    }

    void formSubmit_data()
    {
        Hostile::addRows([](Fault fault) { return Hostile::writeFailureText(fault, u"Could not submit: "_s, u"Your doubt"_s); });
    }

    // Fills in the form and submits it through the fault. A dropped connection closes the form, as
    // the doubt may have been stored; after other faults it stays on top with its texts, and a
    // healthy reply then closes it.
    void formSubmit()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        service->onJson("GET", u"/student/courses"_s, 200, twoCourses);
        Hostile::script(*service, "POST", u"/student/doubts"_s, fault, R"({"doubt":{"id":"new","status":42}})");
        NavigationStack stack;
        stack.push(new QWidget);
        // The form is destroyed when it closes. The QPointer turns null at that moment, which is
        // how the test sees the closing; subject, question and submit are plain pointers and must
        // not be touched afterwards.
        QPointer<StudentDoubtCreateScreen> form = new StudentDoubtCreateScreen(std::nullopt);
        stack.push(form);
        stack.resize(900, 800);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        // The fields are looked up only after the courses have loaded, as they are not there
        // without them.
        QTRY_COMPARE(form->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        auto *subject = form->findChild<QLineEdit *>(u"doubtSubject"_s);
        auto *question = form->findChild<QPlainTextEdit *>(u"doubtQuestion"_s);
        auto *submit = form->findChild<BusyButton *>(u"doubtSubmit"_s);
        subject->setFocus();
        QTest::keyClicks(subject, u"Projectile range"_s);
        question->setFocus();
        QTest::keyClicks(question, u"Why is the range largest at 45 degrees?"_s);
        QTest::mouseClick(submit, Qt::LeftButton, {}, submit->rect().center());

        QTRY_VERIFY2(Hostile::matches(MessageBar::containing(&stack)->text(), expected), qPrintable(MessageBar::containing(&stack)->text()));
        if (fault == Fault::dropped) {
            // It may have gone through: the form closes, and what lists the
            // doubts loads them again.
            QTRY_VERIFY(!form);
            QVERIFY(settle());
            // A dropped POST must not be repeated by itself: the first may have been stored, and a
            // second would make a duplicate doubt.
            QCOMPARE(service->count("POST", u"/student/doubts"_s), 1);
            return;
        }
        QTRY_VERIFY(submit->isEnabled());
        QCOMPARE(stack.top(), form.data());
        QCOMPARE(subject->text(), u"Projectile range"_s);
        QCOMPARE(question->toPlainText(), u"Why is the range largest at 45 degrees?"_s);

        // The old failure text goes first, so the text compared at the end can only come from the
        // second submission.
        MessageBar::containing(&stack)->dismiss();
        service->onJson("POST", u"/student/doubts"_s, 200, R"({"doubt":{"id":21,"subject":"Projectile range","status":"pending_approval"}})");
        QTest::mouseClick(submit, Qt::LeftButton, {}, submit->rect().center());
        QTRY_VERIFY(!form);
        QCOMPARE(MessageBar::containing(&stack)->text(), u"Doubt submitted for review!"_s);
        QCOMPARE(service->last().json()->at("subject").as_string(), "Projectile range");
    }
};

QTEST_MAIN(TestUiHostileDoubts)
#include "test_ui_hostile_doubts.moc"
