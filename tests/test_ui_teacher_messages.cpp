// The teacher's messages centre in its frame, on the fake service, used as a
// teacher would: what one reply shows, the filters that only redraw, the
// course filter that loads anew, the desk's mark-read, the two sends with
// their busy flag and failures, and the narrow layout.

#include "teacher_destination_harness.h"
#include "test_support.h"

#include "accessibility_support.h"
#include "busy_button_support.h"
#include "screens/teacher/teacher_doubts_list_screen.h"
#include "screens/teacher/teacher_messages_bubbles.h"
#include "screens/teacher/teacher_messages_screen.h"
#include "screens/teacher/teacher_messages_views.h"
#include "screens/teacher/teacher_shell.h"
#include "widgets/adaptive_shell.h"
#include "widgets/busy_button.h"
#include "widgets/drop_down.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include "local_zone.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace TeacherMessagesViews;

namespace {

// The fixtures' times are checked as a user in UTC sees them, whatever
// the machine's zone.
const LocalZone shownInUtc("UTC");

// Reads the shared reply from disk at each call. A missing file ends the whole run through qFatal,
// since the tests that rely on it would have nothing to check.
QByteArray fixture()
{
    QFile file(QFINDTESTDATA(u"data/teacher_messages.json"_s));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture teacher_messages.json");
    return file.readAll();
}

// A teacher frame at the messages centre above nothing.
struct Harness : TeacherDestination<TeacherMessagesScreen>
{
    // Kept by reference, so the fake service has to outlive the harness. The tests pass in the one
    // their base class holds.
    FakeService &service;

    // Both replies are registered before open(), because opening the page sends the first GET. The
    // constructor returns after the wait, so a test starts on a loaded page. A test can pass a
    // narrower window or its own reply; the default width of 1400 gives the wide layout.
    explicit Harness(FakeService &fake, int width = 1400, const QByteArray &reply = fixture())
        : service(fake)
    {
        service.onJson("GET", u"/teacher/messages"_s, 200, reply);
        service.onJson("POST", u"/teacher/messages/mark-read"_s, 200, "{}");
        open(TeacherTab::messages, QSize(width, 1300));
        waitLoaded();
    }
    // Tests call this again after a reload. Both conditions must hold at the same moment: content
    // loaded and no request still running. It allows 20 seconds.
    void waitLoaded() const
    {
        QTRY_VERIFY_WITH_TIMEOUT(loaded() && !screen()->asyncView()->isBusy(), 20000);
    }
    ThreadListView *threads() const { return find<ThreadListView>(u"messagesThreads"_s); }
    // The thread rows as their accessible lines.
    QStringList rows() const
    {
        // Keeps what stands before the first ", " of a row's accessible text, so "STUDENT DOUBTS &
        // CHATS, 3" becomes "STUDENT DOUBTS & CHATS". A doubt without a student name comes out as
        // an empty string. With no list on the page the result is empty.
        QStringList out;
        ThreadListView *list = threads();
        for (int row = 0; list && row < list->model()->rowCount(); ++row)
            out << list->model()->index(row, 0).data().toString().section(u", "_s, 0, 0);
        return out;
    }
    QStringList entries() const
    {
        // Unlike rows(), this returns each message's accessible text whole, with sender, time,
        // topic and tick, for whichever conversation is open.
        QStringList out;
        auto *list = find<MessageListView>(u"chatMessages"_s);
        for (int row = 0; list && row < list->model()->rowCount(); ++row)
            out << list->model()->index(row, 0).data().toString();
        return out;
    }
    void clickRow(int row) const
    {
        ThreadListView *list = threads();
        // A negative row stands for nothing to click and fails here, before an invalid index is
        // used.
        QVERIFY(list && row >= 0);
        const QModelIndex index = list->model()->index(row, 0);
        // Scrolling comes first: visualRect() of a row outside the viewport would give a point
        // that no click can reach.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    // Translates the id into a list row, because headings and the desk card take up rows too. In
    // the full fixture doubt 801 stands at row 3, though it is the first doubt.
    void clickDoubt(const QString &id) const { clickRow(threads()->threads()->doubtRow(id)); }
    void clickDesk() const { clickRow(threads()->threads()->deskRow()); }
    QAbstractButton *button(const QString &accessibleName) const
    {
        // The match is exact and minds the case, which matters because "Admin Desk" is a pill and
        // "ADMIN DESK" a counter. Counts are part of a name, as in "Students (3)". Buttons hidden
        // within the screen are passed over.
        for (QAbstractButton *button : screen()->findChildren<QAbstractButton *>()) {
            if (button->accessibleName() == accessibleName && button->isVisibleTo(screen()))
                return button;
        }
        return nullptr;
    }
    void click(const QString &accessibleName) const
    {
        QAbstractButton *target = button(accessibleName);
        // Reports the name that was looked for, since a changed count or wording in a button's
        // name ends up here.
        QVERIFY2(target, qPrintable(accessibleName));
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
    // The desk and the doubts share this one field. These finders look the widget up at each call,
    // so a test need not hold a pointer across a reload.
    QLineEdit *composer() const { return find<QLineEdit>(u"messagesComposer"_s); }
    QLineEdit *search() const { return find<QLineEdit>(u"messagesSearch"_s); }
    BusyButton *send() const { return find<BusyButton>(u"chatSend"_s); }
    // The bar belongs to the navigation stack rather than to the screen, so it is looked up from
    // there.
    QString bar() const { return MessageBar::containing(&stack)->text(); }
};

} // namespace

class TestUiTeacherMessages : public FakeServiceCase
{
    Q_OBJECT

public:
    // The token given here is the one showsTheReply() expects in the Authorization header.
    TestUiTeacherMessages()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    // The desk card and every doubt card open their conversation for a
    // reader's press as for a click; the strips and notes offer nothing.
    void rowsOpenForAReader()
    {
        // The helper is given a way to build a stage, not a finished one. Each call makes a new
        // Harness on a loaded page, so what one row opened does not carry over into the next
        // stage. The shared pointer in the stage keeps that harness alive as long as the stage
        // needs it.
        const Accessibility::PressedAndClicked done = Accessibility::pressEveryRow([this] {
            auto harness = std::make_shared<Harness>(*service);
            return Accessibility::RowStage{harness, harness->threads(), [harness] {
                settle();
                // The conversation type, the selected doubt and the title together describe what a
                // row opened. The type is needed because a doubt stays selected while the desk is
                // open.
                auto *title = harness->find<QLabel>(u"chatTitle"_s);
                return (harness->screen()->conversationType() == ConversationType::admin ? u"desk"_s : u"student"_s)
                    + u" "_s + harness->screen()->selectedDoubtId().value_or(QString()) + u" "_s + (title ? title->text() : QString());
            }};
        });
        // A second harness supplies the expected rows from the model itself. In the fixture the
        // cards are rows 1, 3, 4 and 5; rows 0 and 2 are the strips.
        Harness harness(*service);
        ThreadListModel *model = harness.threads()->threads();
        QStringList cards;
        for (int row = 0; row < model->rowCount(); ++row) {
            const auto kind = ThreadListModel::Kind(model->index(row).data(ThreadListModel::kindRole).toInt());
            if (kind == ThreadListModel::Kind::deskCard || kind == ThreadListModel::Kind::doubtCard)
                cards << QString::number(row);
        }
        QVERIFY(cards.size() > 1);
        QCOMPARE(done.pressed.size(), cards.size());
        // An outcome starts with the row and column it came from, such as "1,0: ", so this checks
        // that the rows which took a press are exactly the cards, in order.
        for (int i = 0; i < cards.size(); ++i)
            QVERIFY2(done.pressed.at(i).startsWith(cards.at(i) + u",0: "_s), qPrintable(done.pressed.at(i)));
        QCOMPARE(done.pressed, done.clicked);
        // The outcomes must all differ. Presses that did nothing would agree with clicks that did
        // nothing, but they would leave the same text for several cards.
        QCOMPARE(QSet<QString>(done.pressed.begin(), done.pressed.end()).size(), cards.size());
    }

    // The strips over the desk and the doubts read as the headings of the
    // rows under them, which a reader cannot press.
    void stripsReadAsHeadings_data()
    {
        // The accessible heading joins the strip's title and the text beside it with a comma; for
        // the doubts that is their number.
        QTest::addColumn<QString>("heading");
        QTest::newRow("desk") << u"MANAGEMENT & SUPPORT, DIRECT DESK"_s;
        QTest::newRow("doubts") << u"STUDENT DOUBTS & CHATS, 3"_s;
    }
    void stripsReadAsHeadings()
    {
        QFETCH(QString, heading);
        Harness harness(*service);
        QAccessibleInterface *found = Accessibility::findInTree(harness.threads(), QAccessible::Heading, heading);
        QVERIFY(found);
        // The strip must not turn up as an ordinary list item as well, or a reader would take it
        // for a row to open.
        QVERIFY(!Accessibility::findInTree(harness.threads(), QAccessible::ListItem, heading));
        QAccessibleActionInterface *actions = found->actionInterface();
        // An object without an action interface passes too, since it offers no press either.
        QVERIFY(!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // The messages of both conversations are read, not opened: a reader is
    // offered neither a press nor a toggle on them, only the focus; each
    // reads its whole entry, and none reads as shown once a page covers the
    // frame.
    void messagesReadNotOpened_data()
    {
        QTest::addColumn<bool>("doubt");
        QTest::newRow("desk") << false;
        QTest::newRow("doubt") << true;
    }
    void messagesReadNotOpened()
    {
        QFETCH(bool, doubt);
        Harness harness(*service);
        // The page opens on the desk, so only the doubt row has to switch the conversation first.
        if (doubt) {
            harness.clickDoubt(u"801"_s);
            QTRY_COMPARE(harness.screen()->conversationType(), ConversationType::student);
        }
        auto *list = harness.find<MessageListView>(u"chatMessages"_s);
        QVERIFY(list && list->model()->rowCount() > 0);
        const int rows = list->model()->rowCount();
        QVERIFY(Accessibility::cellsOffering(list, QAccessibleActionInterface::pressAction()).isEmpty());
        QVERIFY(Accessibility::cellsOffering(list, QAccessibleActionInterface::toggleAction()).isEmpty());
        // As many cells offer the focus as there are messages, so none is out of reach for a
        // reader.
        QCOMPARE(Accessibility::cellsOffering(list, QAccessibleActionInterface::setFocusAction()).size(), rows);
        // Each row is a single cell whose text is the complete entry, not split into sender, time
        // and message.
        for (int row = 0; row < rows; ++row)
            QCOMPARE(Accessibility::rowCells(list, row), QStringList{harness.entries().at(row)});

        // The last row is used so that the current index really has to move to the place the
        // reader asked for, with the keyboard focus following into the list.
        QVERIFY(Accessibility::performOnCell(list, rows - 1, 0, QAccessibleActionInterface::setFocusAction()));
        QVERIFY(list->hasFocus());
        QCOMPARE(list->currentIndex().row(), rows - 1);

        // Something must read as shown before the page is covered, or the empty list at the end
        // would prove nothing.
        QVERIFY(!Accessibility::shownNodes(list).isEmpty());
        harness.stack.push(new QLabel(u"Above"_s));
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(Accessibility::shownNodes(list), QStringList());
    }

    void showsTheReply()
    {
        Harness harness(*service);
        // The first request is the page's own load. No course is chosen yet, so the query is empty
        // rather than a course_id without a value.
        const RecordedRequest request = service->requests().constFirst();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, u"/teacher/messages"_s);
        QCOMPARE(request.query, QString());
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer teacher-token"));

        QStringList values;
        QStringList subtitles;
        for (KpiCard *card : harness.screen()->findChildren<KpiCard *>()) {
            values << card->value();
            subtitles << card->subtitle();
        }
        // The figures agree with the rest of the page: three doubts and the desk make 4 threads,
        // the desk holds 4 messages, and its 2 new ones with the one new doubt make 3 unread.
        QCOMPARE(values, QStringList({u"4"_s, u"4"_s, u"3"_s, u"3"_s}));
        QCOMPARE(subtitles, QStringList({u"Active threads"_s, u"Direct messages"_s, u"1 answered"_s, u"Action needed"_s}));
        QStringList pills;
        // A star is added to the chosen pill, so one comparison covers the order, the counts and
        // the choice. The topic chips below are checked in the same way.
        for (PillButton *pill : harness.screen()->findChildren<PillButton *>(u"categoryPill"_s))
            pills << pill->label() + (pill->isChosen() ? u"*"_s : QString());
        QCOMPARE(pills, QStringList({u"All (4)*"_s, u"Admin Desk"_s, u"Students (3)"_s, u"Unread (3)"_s}));
        auto *courses = harness.find<DropDown>(u"messagesCourse"_s);
        QVERIFY(courses);
        // Two courses give three entries, because "All Courses" comes first. The placeholder
        // counts the courses alone and says 2.
        QCOMPARE(courses->count(), 3);
        QCOMPARE(courses->currentText(), u"All Courses"_s);
        QCOMPARE(courses->placeholderText(), u"All Courses (2)"_s);

        // The last row is empty because doubt 803 has no student name; its card is listed all the
        // same.
        QCOMPARE(harness.rows(), QStringList({u"MANAGEMENT & SUPPORT"_s, u"Admin Desk"_s, u"STUDENT DOUBTS & CHATS"_s,
                                              u"Rohan Mehta"_s, u"Sneha Kulkarni"_s, u""_s}));
        const QString desk = harness.threads()->model()->index(1, 0).data().toString();
        QVERIFY2(desk.contains(u"Admin: Your payout is on its way."_s) && desk.contains(u"4 msgs, 2 new"_s), qPrintable(desk));
        const QString sneha = harness.threads()->model()->index(4, 0).data().toString();
        QVERIFY2(sneha.contains(u"Calculus, Thank you, it is clear now., 3 msgs, Answered"_s), qPrintable(sneha));
        QVERIFY(harness.threads()->model()->index(3, 0).data().toString().endsWith(u"1 msgs, New"_s));

        // The desk is open and marked; the first doubt is selected but not marked.
        QVERIFY(harness.find(u"adminChat"_s));
        QVERIFY(harness.threads()->threads()->deskMarked());
        QCOMPARE(harness.screen()->selectedDoubtId(), std::optional<QString>(u"801"_s));
        QVERIFY(!harness.threads()->threads()->doubtMarked(harness.threads()->threads()->doubtAt(3)));

        // Tags only for the particular topics; every role but "admin" is the teacher's own, with its tick.
        QCOMPARE(harness.entries(),
                 QStringList({u"Korvel Admin • 1 Jun, 9:00 AM, Welcome to the faculty desk., 1 Jun 2025"_s,
                              u"You (Faculty) • 2 Jun, 10:00 AM, Course Approval, Please review my course., 2 Jun 2025, Sent"_s,
                              u"You (Faculty) • 3 Jun, 11:00 AM, Sent from another role., 3 Jun 2025, Read"_s,
                              u"Korvel Admin • 4 Jun, 12:00 PM, Payout & Settlement, Your payout is on its way., 4 Jun 2025"_s}));
        // The hint names the open conversation's recipient, here the desk. It also serves as the
        // field's accessible name, checked further down.
        QCOMPARE(harness.composer()->placeholderText(), u"Type message to administrator..."_s);
        QStringList chips;
        for (PillButton *chip : harness.screen()->findChildren<PillButton *>(u"topicChip"_s))
            chips << chip->label() + (chip->isChosen() ? u"*"_s : QString());
        QCOMPARE(chips, QStringList({u"General Support*"_s, u"Course Approval"_s, u"Payout & Settlement"_s, u"Technical Issue"_s}));

        // Text from the service must show as it was written. A QLabel left on its default AutoText
        // would render a message that looks like rich text as markup.
        for (const QLabel *label : harness.screen()->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
        }
        QCOMPARE(Accessibility::read(harness.button(u"Doubts Hub"_s)).role, QAccessible::Button);
        QCOMPARE(Accessibility::read(harness.search()).name, u"Search student, course, or topic..."_s);
        QCOMPARE(Accessibility::read(harness.composer()).name, u"Type message to administrator..."_s);

        // A pill is a toggle that a screen reader chooses with, like a click.
        const Accessibility::Outcome chosen =
            Accessibility::perform(harness.button(u"Unread (3)"_s), QAccessibleActionInterface::toggleAction());
        // The action must be on offer before its effect counts; otherwise the filter check below
        // would fail without saying why.
        QVERIFY(chosen.offered);
        QCOMPARE(harness.screen()->categoryFilter(), MessageCategoryFilter::unread);
        // The counter keeps its caption as its name and gives its figure and subtitle as the
        // description, so a reader hears the number too.
        QCOMPARE(Accessibility::read(harness.button(u"UNREAD ALERTS"_s)).description, u"3, Action needed"_s);
    }

    void filtersOnlyRedraw_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("deskInPane");

        const QStringList desk{u"MANAGEMENT & SUPPORT"_s, u"Admin Desk"_s};
        // The desk pill and the desk counter list the same rows. The difference is in the pane:
        // the pill leaves the open conversation alone, while the counter switches to the desk.
        QTest::newRow("desk pill") << u"Admin Desk"_s << desk << false;
        QTest::newRow("desk counter") << u"ADMIN DESK"_s << desk << true;
        QTest::newRow("students pill") << u"Students (3)"_s
                                       << QStringList({u"STUDENT DOUBTS & CHATS"_s, u"Rohan Mehta"_s, u"Sneha Kulkarni"_s, u""_s})
                                       << false;
        // The desk stays listed because it has 2 new messages. Of the doubts only 801 is new, so
        // the other two drop out.
        QTest::newRow("unread counter") << u"UNREAD ALERTS"_s
                                        << QStringList({u"MANAGEMENT & SUPPORT"_s, u"Admin Desk"_s,
                                                        u"STUDENT DOUBTS & CHATS"_s, u"Rohan Mehta"_s})
                                        << false;
    }

    void filtersOnlyRedraw()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, rows);
        QFETCH(bool, deskInPane);
        Harness harness(*service);
        // The pane shows a doubt first, so the desk counter's switch shows.
        harness.clickDoubt(u"802"_s);
        QVERIFY(harness.find(u"studentChat"_s));
        // Requests of any kind are counted, not just loads, so a filter that sent a mark-read
        // would be caught as well.
        const qsizetype requests = service->requests().size();
        harness.click(control);
        QCOMPARE(harness.rows(), rows);
        QCOMPARE(harness.screen()->conversationType() == ConversationType::admin, deskInPane);
        QCOMPARE(service->requests().size(), requests);
        // Read right after the click without waiting, so a change of phase at that moment would
        // show.
        QCOMPARE(harness.screen()->asyncView()->phase(), AsyncViewBase::Phase::loaded);
    }

    void searchFiltersAsTyped()
    {
        Harness harness(*service);
        // The word matches the desk card but no doubt. The doubts' strip then stays, with a note
        // in place of its rows.
        QTest::keyClicks(harness.search(), u"desk"_s);
        QCOMPARE(harness.rows(), QStringList({u"MANAGEMENT & SUPPORT"_s, u"Admin Desk"_s, u"STUDENT DOUBTS & CHATS"_s,
                                              u"No student chats found"_s}));
        harness.search()->clear();
        QTest::keyClicks(harness.search(), u"CALC"_s);
        // The match is on the course title, Calculus, whatever the case. The desk does not match,
        // and its strip disappears with it; it leaves no note, unlike the doubts.
        QCOMPARE(harness.rows(), QStringList({u"STUDENT DOUBTS & CHATS"_s, u"Sneha Kulkarni"_s}));
        // The selection moves into what is listed.
        QCOMPARE(harness.screen()->selectedDoubtId(), std::optional<QString>(u"802"_s));
        harness.click(u"Clear search"_s);
        QCOMPARE(harness.search()->text(), QString());
        // All six rows are back: two strips, the desk card and three doubts. The single GET
        // counted below shows that searching works on the loaded reply.
        QCOMPARE(harness.rows().size(), 6);
        QCOMPARE(service->count("GET", u"/teacher/messages"_s), 1);
    }

    void deskCardMarksRead()
    {
        Harness harness(*service);
        // Moves away from the desk first, so that the click on its card is a real change of
        // conversation.
        harness.clickDoubt(u"803"_s);
        QVERIFY(harness.find(u"studentChat"_s));
        // This doubt has no student name, so the title is empty and its entry begins with a blank
        // before "(Student)".
        QCOMPARE(harness.find<QLabel>(u"chatTitle"_s)->text(), QString());
        // An empty subject: the question stands without its topic line.
        QCOMPARE(harness.entries(), QStringList({u" (Student) • 8 Jun, 8:00 AM, Topic: Lenses, Focal length sign?, 8 Jun 2025"_s}));
        harness.clickDesk();
        QVERIFY(harness.find(u"adminChat"_s));
        // The exact count shows that the click sent one request, and that opening the page on the
        // desk had not already sent one.
        QTRY_COMPARE(service->count("POST", u"/teacher/messages/mark-read"_s), 1);
        QCOMPARE(service->last().body, QByteArray("{}"));
        // Nothing reloads: the counts stay as loaded.
        QCOMPARE(service->count("GET", u"/teacher/messages"_s), 1);
        QVERIFY(harness.threads()->model()->index(1, 0).data().toString().endsWith(u"2 new"_s));
    }

    void studentConversation()
    {
        Harness harness(*service);
        harness.clickDoubt(u"802"_s);
        QCOMPARE(harness.screen()->conversationType(), ConversationType::student);
        // Selecting a doubt by a click also marks its card, at row 4 here. After a plain load the
        // selected doubt is not yet marked, as showsTheReply() checks.
        QVERIFY(harness.threads()->threads()->doubtMarked(harness.threads()->threads()->doubtAt(4)));
        // The question comes first and has "(Student)" after the name, while the student's later
        // messages carry the name alone. The teacher's own message has a tick, here Read.
        QCOMPARE(harness.entries(),
                 QStringList({u"Sneha Kulkarni (Student) • 6 Jun, 8:00 AM, Integration by parts?, 6 Jun 2025"_s,
                              u"You (Faculty) • 6 Jun, 9:00 AM, Choose u as the log term., 6 Jun 2025, Read"_s,
                              u"Sneha Kulkarni • 7 Jun, 8:00 AM, Thank you, it is clear now., 7 Jun 2025"_s}));
        QCOMPARE(harness.composer()->placeholderText(), u"Reply to Sneha Kulkarni..."_s);
        QCOMPARE(harness.send()->text(), u"Reply"_s);
        // The mark-read request belongs to the desk; opening a doubt sends none.
        QCOMPARE(service->count("POST", u"/teacher/messages/mark-read"_s), 0);
    }

    void courseFilterLoadsAnew()
    {
        Harness harness(*service);
        auto *courses = harness.find<DropDown>(u"messagesCourse"_s);
        // In Qt's combo boxes activated stands for a choice by the user, and setting the index in
        // code does not emit it. The test therefore does both. Index 0 is "All Courses", so index
        // 2 is the second course, 302.
        courses->setCurrentIndex(2);
        Q_EMIT courses->activated(2);
        QTRY_COMPARE(service->count("GET", u"/teacher/messages"_s), 2);
        QCOMPARE(service->requests().constLast().query, u"course_id=302"_s);
        harness.waitLoaded();
        // The service sent every doubt back; only the chosen course's are listed.
        QCOMPARE(harness.rows(), QStringList({u"MANAGEMENT & SUPPORT"_s, u"Admin Desk"_s, u"STUDENT DOUBTS & CHATS"_s,
                                              u"Sneha Kulkarni"_s}));
        QCOMPARE(harness.find<DropDown>(u"messagesCourse"_s)->currentText(), u"Calculus"_s);
        // Fetched again after the reload instead of relying on the earlier pointer.
        auto *again = harness.find<DropDown>(u"messagesCourse"_s);
        again->setCurrentIndex(0);
        Q_EMIT again->activated(0);
        QTRY_COMPARE(service->count("GET", u"/teacher/messages"_s), 3);
        // Going back to "All Courses" drops the parameter from the query altogether.
        QCOMPARE(service->requests().constLast().query, QString());
    }

    void sendsToTheDesk()
    {
        Harness harness(*service);
        StubReply late = StubReply::json(200, QByteArray(R"({"message":"ok"})"));
        // The reply is held back until release(), which gives the test time to look at the page
        // while the send is running.
        late.held = true;
        service->on("POST", u"/teacher/messages/reply"_s, late);
        QString longThread;
        // Thirty messages make the reloaded thread taller than its pane, which the scrolling check
        // at the end depends on.
        for (int index = 0; index < 30; ++index)
            longThread += (index ? u","_s : QString()) + u"{\"message\":\"Message %1\",\"sender_role\":\"admin\"}"_s.arg(index);
        harness.click(u"Technical Issue"_s);
        QCOMPARE(harness.screen()->topic(), u"Technical Issue"_s);
        // Replaced only after the first load, so the long thread is what the reload after the send
        // receives.
        service->onJson("GET", u"/teacher/messages"_s, 200, (u"{\"admin_messages\":["_s + longThread + u"]}"_s).toUtf8());
        // The blanks around the text are typed on purpose: the request body below carries the
        // message without them.
        QTest::keyClicks(harness.composer(), u"  The upload fails  "_s);
        QTest::keyClick(harness.composer(), Qt::Key_Return);
        QTRY_VERIFY(harness.screen()->isSending());
        QVERIFY(!harness.send()->isEnabled());
        QVERIFY(drawsLabelAfterSpinner(harness.send()));
        // A second Enter finds the send running.
        QTest::keyClick(harness.composer(), Qt::Key_Return);
        // One reply is held although Enter was pressed twice. The count of POSTs after the release
        // confirms that the second press was not sent later either.
        QTRY_COMPARE(service->heldCount("POST", u"/teacher/messages/reply"_s), 1);
        QVERIFY(harness.screen()->isSending());
        QCOMPARE(service->release("POST", u"/teacher/messages/reply"_s), 1);
        QTRY_COMPARE(service->count("GET", u"/teacher/messages"_s), 2);
        QCOMPARE(service->count("POST", u"/teacher/messages/reply"_s), 1);
        const QList<RecordedRequest> replies = service->sent(u"/teacher/messages/reply"_s);
        QCOMPARE(replies.size(), 1);
        // The subject is the chosen topic chip. The body is compared byte for byte, so the order
        // of the fields counts too.
        QCOMPARE(replies.first().body, QByteArray(R"({"subject":"Technical Issue","message":"The upload fails"})"));
        QCOMPARE(harness.bar(), u"Message sent to Administrator successfully!"_s);
        QCOMPARE(MessageBar::containing(&harness.stack)->background(), QColor(0x059669));
        harness.waitLoaded();
        // The reloaded thread opens at its end, where the new message stands.
        auto *list = harness.find<MessageListView>(u"chatMessages"_s);
        // There must be something to scroll, or a value equal to the maximum would hold as 0 == 0.
        QVERIFY(list->verticalScrollBar()->maximum() > 0);
        QTRY_COMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
        QCOMPARE(harness.composer()->text(), QString());
        // The sent text is cleared, but the chosen topic outlives both the send and the reload.
        QCOMPARE(harness.screen()->topic(), u"Technical Issue"_s);
        QVERIFY(!harness.screen()->isSending());
        QVERIFY(harness.send()->isEnabled());
    }

    void repliesToADoubt()
    {
        Harness harness(*service);
        // The doubt's id is part of the path, so a reply sent to another doubt would not be
        // counted below.
        service->onJson("POST", u"/teacher/doubts/802/reply"_s, 200, R"({"doubt":{"id":802}})");
        harness.clickDoubt(u"802"_s);
        QTest::keyClicks(harness.composer(), u"Try it once more"_s);
        harness.click(u"Reply"_s);
        QTRY_COMPARE(service->count("GET", u"/teacher/messages"_s), 2);
        QCOMPARE(service->count("POST", u"/teacher/doubts/802/reply"_s), 1);
        QCOMPARE(harness.bar(), u"Reply sent to Sneha Kulkarni successfully!"_s);
        harness.waitLoaded();
        // The state survives the reload.
        QCOMPARE(harness.screen()->conversationType(), ConversationType::student);
        QCOMPARE(harness.screen()->selectedDoubtId(), std::optional<QString>(u"802"_s));
        QVERIFY(harness.find(u"studentChat"_s));
    }

    // Any 2xx stores the message, whether or not it echoes a record: the
    // composer empties and the thread reloads.
    void storedWithoutTheRecord_data()
    {
        // An empty doubt id stands for the desk. The test then leaves the conversation as the page
        // opened it and presses "Send" instead of "Reply".
        QTest::addColumn<QString>("doubt");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("note");
        const QString reply = u"Reply sent to Sneha Kulkarni successfully!"_s;
        const QString desk = u"Message sent to Administrator successfully!"_s;
        QTest::newRow("doubt, 200 empty") << u"802"_s << u"/teacher/doubts/802/reply"_s << 200 << QByteArray("{}") << reply;
        QTest::newRow("doubt, 201 no doubt") << u"802"_s << u"/teacher/doubts/802/reply"_s << 201 << QByteArray(R"({"ok":true})")
                                             << reply;
        QTest::newRow("desk, 200 empty") << QString() << u"/teacher/messages/reply"_s << 200 << QByteArray("{}") << desk;
        QTest::newRow("desk, 201 no message") << QString() << u"/teacher/messages/reply"_s << 201 << QByteArray(R"({"ok":true})")
                                              << desk;
    }

    void storedWithoutTheRecord()
    {
        QFETCH(QString, doubt);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, note);
        Harness harness(*service);
        service->onJson("POST", path, status, body);
        if (!doubt.isEmpty())
            harness.clickDoubt(doubt);
        QTest::keyClicks(harness.composer(), u"Sent once"_s);
        harness.click(doubt.isEmpty() ? u"Send"_s : u"Reply"_s);
        // The second GET is the reload that follows a stored message. The POST is counted after
        // it, so a repeated send in between would show.
        QTRY_COMPARE(service->count("GET", u"/teacher/messages"_s), 2);
        QCOMPARE(service->count("POST", path), 1);
        QCOMPARE(harness.bar(), note);
        harness.waitLoaded();
        QCOMPARE(harness.composer()->text(), QString());
        QVERIFY(!harness.screen()->isSending());
    }

    void sharedComposerGoesToTheOpenThread()
    {
        Harness harness(*service);
        service->onJson("POST", u"/teacher/messages/reply"_s, 200, "{}");
        // The text is typed while a doubt is open and sent after switching to the desk. The target
        // is thus settled by the conversation open at the moment of sending, not the one open
        // while typing.
        harness.clickDoubt(u"801"_s);
        QTest::keyClicks(harness.composer(), u"Meant for the desk"_s);
        harness.clickDesk();
        QCOMPARE(harness.composer()->text(), u"Meant for the desk"_s);
        harness.click(u"Send"_s);
        QTRY_COMPARE(service->count("POST", u"/teacher/messages/reply"_s), 1);
        QCOMPARE(service->count("POST", u"/teacher/doubts/801/reply"_s), 0);
    }

    void failedSendKeepsTheText_data()
    {
        QTest::addColumn<QString>("doubt");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // The opening words differ between the desk and a doubt; what follows the colon is the
        // message from the service's error reply.
        QTest::newRow("desk") << QString() << u"/teacher/messages/reply"_s << u"Failed to send: Subject is too long"_s;
        QTest::newRow("doubt") << u"801"_s << u"/teacher/doubts/801/reply"_s << u"Failed to send reply: Subject is too long"_s;
    }

    void failedSendKeepsTheText()
    {
        QFETCH(QString, doubt);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        Harness harness(*service);
        service->onJson("POST", path, 422, R"({"message":"Subject is too long"})");
        if (!doubt.isEmpty())
            harness.clickDoubt(doubt);
        // White space alone sends nothing.
        QTest::keyClicks(harness.composer(), u"   "_s);
        QTest::keyClick(harness.composer(), Qt::Key_Return);
        // Lets pending work run before counting, so that a request sent a moment late would still
        // be seen.
        QVERIFY(settle());
        QCOMPARE(service->count("POST", path), 0);
        QTest::keyClicks(harness.composer(), u"Hello"_s);
        QTest::keyClick(harness.composer(), Qt::Key_Return);
        QTRY_COMPARE(harness.bar(), expected);
        QCOMPARE(MessageBar::containing(&harness.stack)->duration(), std::chrono::milliseconds(4000));
        // The three blanks typed earlier are still in front. A failed send gives back the text
        // exactly as typed, not the trimmed form that was sent.
        QCOMPARE(harness.composer()->text(), u"   Hello"_s);
        QVERIFY(!harness.screen()->isSending());
        QVERIFY(harness.send()->isEnabled());
        // A failure does not reload the page; the one GET is from the start.
        QCOMPARE(service->count("GET", u"/teacher/messages"_s), 1);
    }

    void narrowLayout()
    {
        Harness harness(*service, 700);
        QVERIFY(!harness.screen()->isWide());
        // In the narrow layout the list and the conversation take turns: the list shows until a
        // card is clicked, and "Back to Threads" brings it back.
        QVERIFY(harness.find(u"messagesListPane"_s)->isVisible());
        QVERIFY(!harness.find(u"messagesPaneHolder"_s)->isVisible());
        // The desk counter puts the desk in the pane but keeps the list on screen.
        harness.click(u"Students (3)"_s);
        harness.clickDoubt(u"801"_s);
        QVERIFY(harness.screen()->isChatOpen());
        QVERIFY(!harness.find(u"messagesListPane"_s)->isVisible());
        QVERIFY(harness.find(u"studentChat"_s)->isVisible());
        harness.click(u"Back to Threads"_s);
        QVERIFY(!harness.screen()->isChatOpen());
        QVERIFY(harness.find(u"messagesListPane"_s)->isVisible());
        harness.click(u"ADMIN DESK"_s);
        // No chat counts as open after the counter, although the conversation type has changed to
        // the desk.
        QVERIFY(!harness.screen()->isChatOpen());
        QCOMPARE(harness.screen()->conversationType(), ConversationType::admin);
        QVERIFY(harness.find(u"messagesListPane"_s)->isVisible());

        // The box's own width decides: 850 is wide, one less is not.
        QWidget *box = harness.find(u"messengerBox"_s);
        harness.stack.resize(1000, 1300);
        QTRY_VERIFY(box->width() > 0 && harness.stack.width() == 1000);
        // The layouts the resize posted run before the box's width is read.
        QVERIFY(settle());
        // The frame around the box takes up 1000 - box->width(), and that amount is added to the
        // wanted box width. If the box were 760 wide in the window of 1000, a box of 850 would
        // need a window of 1000 + 850 - 760 = 1090.
        const int window = 1000 + TeacherMessagesScreen::wideFrom - box->width();
        harness.stack.resize(window, 1300);
        QTRY_COMPARE(box->width(), TeacherMessagesScreen::wideFrom);
        QVERIFY(harness.screen()->isWide());
        harness.stack.resize(window - 1, 1300);
        QTRY_COMPARE(box->width(), TeacherMessagesScreen::wideFrom - 1);
        QVERIFY(!harness.screen()->isWide());

        harness.stack.resize(1600, 1300);
        QTRY_VERIFY(harness.screen()->isWide());
        // Once wide, both panes show, although no chat was open in the narrow layout.
        QVERIFY(harness.find(u"messagesPaneHolder"_s)->isVisible());
        QVERIFY(harness.find(u"messagesListPane"_s)->isVisible());
    }

    void emptyDeskAndNoSelection()
    {
        // The reply has no admin_messages at all, which is read as an empty desk and not as a
        // failure.
        Harness harness(*service, 1400,
                        R"({"student_doubts":[{"id":5,"student_name":"Ira","course_id":9,"unread":true}]})");
        QVERIFY(harness.find(u"chatEmpty"_s));
        const QString desk = harness.threads()->model()->index(1, 0).data().toString();
        // Without messages the card shows a standing description where the last message would be,
        // and "Connected" where the number of new ones would be.
        QCOMPARE(desk, u"Admin Desk, Official Admin Support, Direct line to platform management..., 0 msgs, Connected"_s);
        QStringList subtitles;
        for (KpiCard *card : harness.screen()->findChildren<KpiCard *>())
            subtitles << card->subtitle();
        // The unread counter comes last. Its subtitle depends on the count: "Action needed" with 1
        // unread here, "All caught up" with none after the reload.
        QCOMPARE(subtitles.last(), u"Action needed"_s);
        harness.clickDoubt(u"5"_s);
        // Unread with no unread desk message: the desk is not listed.
        harness.click(u"Unread (1)"_s);
        QCOMPARE(harness.rows(), QStringList({u"STUDENT DOUBTS & CHATS"_s, u"Ira"_s}));

        // A reload whose reply no longer holds any doubt.
        service->onJson("GET", u"/teacher/messages"_s, 200, R"({"student_doubts":[]})");
        harness.click(u"Refresh Messages"_s);
        QTRY_COMPARE(service->count("GET", u"/teacher/messages"_s), 2);
        harness.waitLoaded();
        // The conversation is still a student's, but the selected doubt has gone and no other can
        // take its place, so the pane says that nothing is selected.
        QVERIFY(harness.find(u"chatNoSelection"_s));
        QCOMPARE(harness.screen()->categoryFilter(), MessageCategoryFilter::unread);
        QStringList captions;
        for (KpiCard *card : harness.screen()->findChildren<KpiCard *>())
            captions << card->subtitle();
        QCOMPARE(captions.last(), u"All caught up"_s);
    }

    void f5LoadsAnewAndKeepsTheState()
    {
        Harness harness(*service);
        // A filter, a search and a draft are set up before the reload, and each is checked
        // afterwards.
        harness.click(u"Students (3)"_s);
        QTest::keyClicks(harness.search(), u"sneha"_s);
        QTest::keyClicks(harness.composer(), u"Draft"_s);
        auto *scroll = harness.find(u"messagesScroll"_s);
        // The key goes to the scroll area, not to a text field, so F5 has to work from the page
        // itself.
        scroll->setFocus();
        QTest::keyClick(scroll, Qt::Key_F5);
        QTRY_COMPARE(service->count("GET", u"/teacher/messages"_s), 2);
        harness.waitLoaded();
        QCOMPARE(harness.screen()->categoryFilter(), MessageCategoryFilter::students);
        QCOMPARE(harness.search()->text(), u"sneha"_s);
        QCOMPARE(harness.composer()->text(), u"Draft"_s);
        // The reloaded reply holds everything again, so this row list shows that both the filter
        // and the search were applied to the new data.
        QCOMPARE(harness.rows(), QStringList({u"STUDENT DOUBTS & CHATS"_s, u"Sneha Kulkarni"_s}));
        QVERIFY(harness.search()->isVisible() && harness.composer()->isVisible());
    }

    void doubtsHubPushesTheList()
    {
        Harness harness(*service);
        harness.click(u"Doubts Hub"_s);
        QTRY_COMPARE(harness.stack.depth(), 2);
        QVERIFY(qobject_cast<TeacherDoubtsListScreen *>(harness.stack.top()));
        harness.stack.pop();
        QTRY_COMPARE(harness.stack.depth(), 1);
        // Lets anything started by the return run first. The unchanged count then shows that
        // coming back does not load again.
        QVERIFY(settle());
        QCOMPARE(service->count("GET", u"/teacher/messages"_s), 1);
    }

    void manyDoubtsShowAtOnce()
    {
        QString doubts;
        for (int index = 0; index < 5000; ++index)
            doubts += (index ? u","_s : QString()) + u"{\"id\":%1,\"student_name\":\"Student %1\",\"question\":\"Q\"}"_s.arg(index);
        Harness harness(*service, 1400, (u"{\"student_doubts\":["_s + doubts + u"]}"_s).toUtf8());
        // 5000 doubts, the two strips and the desk card make 5003 rows.
        QCOMPARE(harness.threads()->model()->rowCount(), 5003);
        QTest::keyClicks(harness.search(), u"4"_s);
        // The search narrows the list at once (bench_lists times it).
        QVERIFY(harness.threads()->model()->rowCount() < 5003);
    }
};

QTEST_MAIN(TestUiTeacherMessages)
#include "test_ui_teacher_messages.moc"
