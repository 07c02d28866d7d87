// The doubts centre in the student frame, on the fake service, used as a
// student would: the list and its count, the search, the two layouts, the
// conversation's bubbles and foot, sending a reply and its failure, the
// load error and the silent reloads.

#include "test_support.h"

#include "accessibility_support.h"
#include "screens/student/doubt_list_view.h"
#include "screens/student/student_doubt_create_screen.h"
#include "screens/student/student_doubts_list_screen.h"
#include "student_destination_harness.h"
#include "widgets/async_view.h"
#include "widgets/busy_button.h"
#include "widgets/card_grid.h"
#include "widgets/display_text.h"
#include "widgets/elided_label.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include "local_zone.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The fixtures' times are checked as a user in UTC sees them, whatever
// the machine's zone.
const LocalZone shownInUtc("UTC");

// Returned by value, so a test can replace a name in it or parse it into an object and change
// that, while the other tests go on reading the recorded reply as it was.
QByteArray fixture()
{
    return recordedReply(u"student_doubts.json"_s);
}

// The student frame at its doubts destination, as the only page of a stack.
struct Harness : StudentDestination<StudentDoubtsListScreen>
{
    // The defaults give the usual case: the recorded list, status 200, a frame wide enough for two
    // panes. A test passes its own reply and status to begin with another list or with a failed
    // load.
    explicit Harness(FakeService &service, int width = 1280, const QByteArray &reply = fixture(), int status = 200)
    {
        // The reply is registered before the screen opens, because opening starts the first load.
        // Registering again for the same method and path later replaces the answer for the loads
        // that follow, which is how the tests stage a reload.
        service.onJson("GET", u"/student/doubts"_s, status, reply);
        open(StudentTab::doubts, QSize(width, 900));
        // The wait ends on loaded doubts or on the error page, so one constructor serves both the
        // tests of the content and the test of a failed first load. An empty list counts as
        // loaded.
        QTRY_VERIFY_WITH_TIMEOUT(screen() && (screen()->doubts() || screen()->findChild<QWidget *>(u"doubtsErrorPage"_s)), 20000);
    }

    // Asks whether the widget would show within the screen, so a hidden pane hides all it holds. A
    // widget that does not exist reads as not shown: a negated check passes for both, and a test
    // that cares about the difference asks find() instead.
    bool shown(const QString &objectName) const
    {
        QWidget *widget = find(objectName);
        return widget && widget->isVisibleTo(screen());
    }
    // A label that is not there gives a marker text with its object name instead of a crash, so a
    // failed comparison says which label was absent.
    QString text(const QString &objectName) const
    {
        auto *label = find<QLabel>(objectName);
        return label ? label->text() : u"<missing %1>"_s.arg(objectName);
    }
    DoubtListView *list() const { return find<DoubtListView>(u"doubtsList"_s); }
    // Reads the ids from the list's model, not from what is painted, so rows scrolled out of view
    // count too and a search shows as fewer ids. The list must exist: on the error page there is
    // none to ask.
    QStringList rowIds() const
    {
        QStringList ids;
        DoubtListModel *model = list()->doubtModel();
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->index(row).data(DoubtListModel::idRole).toString();
        return ids;
    }
    // Opens a doubt the way a student does and returns once the screen reports it as selected, so
    // the caller can check the conversation at once. The checking macros leave by a plain return,
    // which is why this helper and the other clicking ones return nothing.
    void clickRow(const QString &id)
    {
        // An id the model does not hold gives -1, which the next check turns into a failure naming
        // the id, for instance when a search has filtered the row out.
        const int row = int(rowIds().indexOf(id));
        QVERIFY2(row >= 0, qPrintable(id));
        const QModelIndex index = list()->doubtModel()->index(row);
        // A row outside the view has a rectangle outside the viewport, and the click would land on
        // nothing; scrolling first brings its centre inside.
        list()->scrollTo(index);
        // An item view takes its mouse events on its viewport, and visualRect() speaks in the
        // viewport's coordinates, so the click goes there and not to the list itself.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(index).center());
        QTRY_COMPARE(screen()->selectedDoubtId().value_or(QString()), id);
    }
    // The visibility check comes first because a simulated click is delivered straight to the
    // widget, and a press on a button the student cannot see should fail the test. Nothing is
    // waited for afterwards: the caller waits for whatever the press sets off.
    void click(const QString &objectName)
    {
        auto *button = find<QAbstractButton>(objectName);
        QVERIFY2(button && button->isVisibleTo(screen()), qPrintable(objectName));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    QPlainTextEdit *composer() const { return find<QPlainTextEdit>(u"doubtsComposer"_s); }
    // Collects the line over each message, the student's question included: a doubt with three
    // replies gives four senders. Only rows that exist as widgets are found, so it suits short
    // threads.
    QStringList senders() const
    {
        QStringList out;
        for (QLabel *label : find(u"doubtsMessages"_s)->findChildren<QLabel *>(u"messageSender"_s))
            out << label->text();
        return out;
    }
    // Counts the widgets of that name in the conversation, hidden ones included. The question has
    // a name of its own, so counting the student's messages leaves it out.
    int count(const QString &objectName) const
    {
        return int(find(u"doubtsMessages"_s)->findChildren<QWidget *>(objectName).size());
    }
    // Needs the content page, so it cannot refresh from the error page. The window is activated
    // and the page focused first, so the key reaches the page wherever the focus was before, in
    // the composer for instance.
    void pressF5()
    {
        auto *page = find<QScrollArea>(u"doubtsPage"_s);
        QVERIFY(page);
        stack.activateWindow();
        page->setFocus();
        QTest::keyClick(page, Qt::Key_F5);
    }
};

// Differs from the recorded list on purpose: it holds one reply but claims four messages in all. A
// conversation with two senders, the question and this reply, can then only come from this answer,
// as the recorded list would show four.
QByteArray repliedDoubt()
{
    return R"({"message":"Reply sent.","doubt":{"id":11,"teacher_name":"Dr. Meera Iyer","course_title":"Class 12 Physics",
        "subject":"Projectile range","status":"answered","total_messages_count":4,
        "replies":[{"sender_role":"student","message":"Thanks a lot","sent_at":"2026-02-05T10:00:00Z"}]}})";
}

} // namespace

// Each private slot runs as a test, and a slot of the same name ending in _data feeds it its rows.
// The tests share the base's fake service: they build a harness on it, change its answers
// afterwards to stage what comes next, and clear its record of requests just before the step whose
// requests they count.
class TestUiStudentDoubts : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiStudentDoubts()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    // Every row opens its doubt for a reader's press as for a click; the rows
    // of a covered page read as not shown.
    void rowsOpenForAReader()
    {
        // The factory builds a new harness whenever it is called, so no row is opened on a screen
        // that an earlier row has changed. The stage and its lambda both hold the harness by
        // shared pointer, which keeps the list pointer beside it valid while either is alive.
        const Accessibility::PressedAndClicked done = Accessibility::pressEveryRow([this] {
            auto harness = std::make_shared<Harness>(*service);
            return Accessibility::RowStage{harness, harness->list(), [harness] {
                settle();
                return harness->screen()->selectedDoubtId().value_or(QString());
            }};
        });
        Harness harness(*service);
        const QStringList ids = harness.rowIds();
        QStringList opened;
        // The expected entries are row, column and the id that opened, so the first row reads
        // "0,0: 11". A row that opens its neighbour's doubt shows up as a wrong id at the right
        // place.
        for (int row = 0; row < ids.size(); ++row)
            opened << u"%1,0: %2"_s.arg(row).arg(ids.at(row));
        // The size is checked first, since with no rows both lists would be empty and the
        // comparisons after it would agree about nothing.
        QCOMPARE(ids.size(), 6);
        QCOMPARE(done.pressed, opened);
        QCOMPARE(done.clicked, opened);

        // The list must offer its nodes while it is on top; otherwise the empty result once it is
        // covered would prove nothing.
        QVERIFY(Accessibility::shownNodes(harness.list()).size() > 1);
        harness.stack.push(new QLabel(u"Above"_s));
        // The page below is hidden some time after the push, so the test waits for that before it
        // reads what the page still offers.
        QTRY_VERIFY(!harness.list()->isVisible());
        QCOMPARE(Accessibility::shownNodes(harness.stack.page(0)), QStringList());
    }

    void showsTheListAndTheFirstConversation()
    {
        Harness harness(*service);
        QVERIFY(harness.screen()->isTwoPane());
        QCOMPARE(harness.text(u"doubtsCount"_s), u"6"_s);
        QCOMPARE(harness.rowIds(), QStringList({u"11"_s, u"12"_s, u"13"_s, u"14"_s, u"15"_s, u"16"_s}));
        // No row was clicked: with two panes the screen picks the first doubt by itself. The
        // selection and the row marked in the list are kept in two places, so both are checked.
        QCOMPARE(harness.screen()->selectedDoubtId().value_or(QString()), u"11"_s);
        QCOMPARE(harness.list()->doubtModel()->marked().value_or(QString()), u"11"_s);

        QCOMPARE(harness.text(u"chatTeacher"_s), u"Dr. Meera Iyer"_s);
        QCOMPARE(harness.text(u"chatTeacherCode"_s), u"KB-T-201"_s);
        QCOMPARE(harness.text(u"chatCourse"_s), u"Class 12 Physics"_s);
        QCOMPARE(harness.text(u"doubtStatusLabel"_s), u"Answered"_s);
        QCOMPARE(harness.text(u"doubtSubject"_s), u"Projectile range"_s);
        QCOMPARE(harness.text(u"doubtQuestionText"_s), u"Why is the range largest at 45 degrees?"_s);
        // The way back to the list is offered only where the conversation covers it; here the two
        // stand side by side.
        QVERIFY(!harness.shown(u"doubtsChats"_s));

        // Only the exact role "teacher" is the teacher's; "Teacher" is drawn as the student's.
        QCOMPARE(harness.senders(), QStringList({u"You (Student)"_s, u"You (Student)"_s, u"Dr. Meera Iyer (Faculty)"_s,
                                                 u"You (Student)"_s}));
        // Three replies against four senders: the first sender belongs to the question, which is
        // not one of the reply rows.
        QCOMPARE(harness.count(u"teacherMessage"_s), 1);
        QCOMPARE(harness.count(u"studentMessage"_s), 2);
        QCOMPARE(harness.find(u"doubtsMessages"_s)->findChildren<QLabel *>(u"messageTime"_s).first()->text(), u"1:05 PM, 3 Feb"_s);
        QVERIFY(harness.composer()->isVisibleTo(harness.screen()));
        QCOMPARE(harness.composer()->placeholderText(), u"Reply to Dr. Meera Iyer..."_s);

        QCOMPARE(harness.richLabels(), QStringList());
        // Each button, line field, text field and item view that shows must have an accessible
        // name. Hidden ones are passed over, and a failure prints the object name of the control
        // at fault.
        for (const QWidget *control : harness.screen()->findChildren<QWidget *>()) {
            const bool input = qobject_cast<const QAbstractButton *>(control) || qobject_cast<const QLineEdit *>(control)
                               || qobject_cast<const QPlainTextEdit *>(control) || qobject_cast<const QAbstractItemView *>(control);
            if (input && control->isVisibleTo(harness.screen()))
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
        // The main controls as assistive technology reads and drives them.
        QCOMPARE(Accessibility::read(harness.find(u"doubtsSearch"_s)).name, u"Search doubt or course..."_s);
        QCOMPARE(Accessibility::read(harness.composer()).name, u"Reply to Dr. Meera Iyer..."_s);
        QCOMPARE(Accessibility::read(harness.find(u"doubtsSend"_s)).name, u"Send"_s);
        const Accessibility::Reading list = Accessibility::read(harness.list());
        QCOMPARE(list.name, u"Doubts & Conversations"_s);
        const Accessibility::Reading ask = Accessibility::read(harness.find(u"askDoubt"_s));
        QCOMPARE(ask.role, QAccessible::Button);
        QCOMPARE(ask.name, u"Ask Doubt"_s);
        // Tab follows the page from the header through the messages to the composer.
        const auto chain = [&harness] {
            // Walks the focus chain as Tab would. The chain links every widget of the window, so
            // those that take no focus or do not show are stepped over. Seven steps match the
            // seven names expected; the move after the last one is not recorded.
            QStringList names;
            QWidget *at = harness.find(u"askDoubt"_s);
            for (int step = 0; step < 7; ++step) {
                names << at->objectName();
                at = at->nextInFocusChain();
                while (at->focusPolicy() == Qt::NoFocus || !at->isVisibleTo(harness.screen()))
                    at = at->nextInFocusChain();
            }
            return names;
        };
        // The walk is repeated until it matches, since the order may only settle once the
        // conversation's rows are built.
        QTRY_COMPARE(chain(), QStringList({u"askDoubt"_s, u"doubtsSearch"_s, u"doubtsList"_s, u"doubtsMessages"_s,
                                           u"studentQuestion"_s, u"doubtsComposer"_s, u"doubtsSend"_s}));
        // Registered before the press, so a request for courses from the form it opens finds an
        // answer. The press goes through the accessibility action, which shows that a reader can
        // open the form without a mouse.
        service->onJson("GET", u"/student/courses"_s, 200, R"({"courses":[]})");
        QVERIFY(Accessibility::perform(harness.find(u"askDoubt"_s), QAccessibleActionInterface::pressAction()).offered);
        QTRY_VERIFY(qobject_cast<StudentDoubtCreateScreen *>(harness.stack.top()));
    }

    // Far in a long thread the rows that leave the view show the replies
    // that enter it, each its own text, time and side, whoever wrote the
    // reply the row showed before; and every row stands as tall as it asks.
    void longThreadShowsEachReplyOnTheRowsItReuses_data()
    {
        // Reply i, counted from 0, is the teacher's when i divides evenly by this number: 2
        // alternates the two sides, 7 gives the teacher one in seven, and 1 leaves the student
        // none. The first reply is the teacher's in every case.
        QTest::addColumn<int>("teacherEvery");
        QTest::newRow("turn and turn about") << 2;
        QTest::newRow("mostly the student") << 7;
        QTest::newRow("all the teacher") << 1;
    }

    void longThreadShowsEachReplyOnTheRowsItReuses()
    {
        QFETCH(int, teacherEvery);
        // Long enough that the conversation does not keep a widget for each reply, so that rows
        // far from the view have to be reused.
        constexpr int count = 400;
        QByteArray replies;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                replies += ',';
            const bool teacher = i % teacherEvery == 0;
            // Each third reply is long enough to wrap, so a reused row must change its height as
            // well as its text. The day is i % 28 + 1, which stays within February: i = 30 gives
            // "03" here and "3 Feb" on the label.
            replies += "{\"sender_role\":\"" + QByteArray(teacher ? "teacher" : "student") + "\",\"message\":\"Reply "
                       + QByteArray::number(i + 1) + (i % 3 ? "" : ", which runs on past the width of one line of a bubble and wraps")
                       + "\",\"sent_at\":\"2026-02-" + QByteArray::number(i % 28 + 1).rightJustified(2, '0') + "T10:00:00Z\"}";
        }
        const QByteArray reply = "{\"doubts\":[{\"id\":11,\"course_title\":\"Class 12 Physics\",\"teacher_name\":\"Dr. Meera Iyer\","
                                 "\"subject\":\"Projectile range\",\"question\":\"Why 45 degrees?\",\"status\":\"answered\","
                                 "\"replies\":[" + replies + "]}]}";
        Harness harness(*service, 1280, reply);
        auto *messages = harness.find<CardGrid>(u"doubtsMessages"_s);
        QVERIFY(messages);
        QTRY_VERIFY(messages->isVisible() && messages->cardAt(1));
        // A QPointer turns null when its widget is deleted. That lets the test tell a row taken
        // over by another reply from one that was thrown away and built anew.
        const QPointer<QWidget> first = messages->cardAt(1);
        // Goes to cards 200, 360 and 400 in turn: a long jump, another one, then a short one to
        // the very end, where part of the rows already in view can stay.
        for (const int far : {count / 2, count - 40, count})
            QVERIFY(messages->ensureCard(far));
        QVERIFY2(first, "the row was dropped, not reused");
        // With the check before it, this completes the proof: the widget still exists but no
        // longer stands for the first reply.
        QVERIFY(messages->cardAt(1) != first);
        int checked = 0;
        // Cards 1 to 400 are the replies, so card index shows reply index - 1; card 0 comes before
        // them and is not checked here.
        for (int index = 1; index <= count; ++index) {
            QWidget *row = messages->cardAt(index);
            // A card far from the view has no widget at the moment, which is expected in a thread
            // of this length, so it is skipped.
            if (!row)
                continue;
            const int i = index - 1;
            const QString label = u"Reply %1"_s.arg(i + 1);
            QCOMPARE(row->objectName(), i % teacherEvery == 0 ? u"teacherMessage"_s : u"studentMessage"_s);
            // Exactly one text per row: a row that kept the text of the reply it showed before
            // would have two.
            QCOMPARE(row->findChildren<QLabel *>(u"messageText"_s).size(), 1);
            const QString text = row->findChild<QLabel *>(u"messageText"_s)->text();
            // Either the label alone or the label followed by a comma. A plain prefix test would
            // let "Reply 40" pass for "Reply 4".
            QVERIFY2(text == label || text.startsWith(label + u", "_s), qPrintable(text));
            // A reader hears who wrote the reply the row now shows.
            const QString name = row->accessibleName();
            QVERIFY2(name.endsWith(u": "_s + text), qPrintable(name));
            QVERIFY2(i % teacherEvery == 0 ? name.contains(u"Dr. Meera Iyer"_s) && name.contains(u"(Faculty): "_s)
                                                         : name.startsWith(u"You (Student): "_s),
                     qPrintable(name));
            QCOMPARE(row->findChild<QLabel *>(u"messageTime"_s)->text(), u"10:00 AM, %1 Feb"_s.arg(i % 28 + 1));
            // Only rows in view are held to their height, as the others need not be laid out. The
            // comparison is retried because a row's height follows its new text only when the
            // layout has run.
            if (row->isVisible()) {
                QTRY_COMPARE(row->height(), row->heightForWidth(row->width()));
                ++checked;
            }
        }
        // Guards against a loop that found no visible row and so compared no height at all.
        QVERIFY(checked > 0);
    }

    // A question and an answer of a few paragraphs read whole: only a row's
    // texts are cut short.
    void longMessagesReadWhole()
    {
        // Forty repeats make 1560 characters here and 1640 in the answer. The comparisons are
        // exact, down to the space at the end of each text.
        const QString question = u"Why does the range peak at 45 degrees? "_s.repeated(40);
        const QString answer = u"Because sin 2θ is largest at 90 degrees. "_s.repeated(40);
        // Ties the test to the limit used for rows: should that limit grow past these texts, this
        // fails instead of letting the test pass without testing the cut.
        QVERIFY(question.size() > displayTextLength && answer.size() > displayTextLength);
        // The reply carries no time, so its text also has to show whole without one.
        const QByteArray reply = "{\"doubts\":[{\"id\":11,\"course_title\":\"Class 12 Physics\",\"teacher_name\":\"Dr. Meera Iyer\","
                                 "\"subject\":\"Projectile range\",\"question\":\"" + question.toUtf8() + "\",\"status\":\"answered\","
                                 "\"replies\":[{\"sender_role\":\"teacher\",\"message\":\"" + answer.toUtf8() + "\"}]}]}";
        Harness harness(*service, 1280, reply);
        QTRY_COMPARE(harness.text(u"doubtQuestionText"_s), question);
        QStringList messages;
        for (QLabel *label : harness.find(u"doubtsMessages"_s)->findChildren<QLabel *>(u"messageText"_s))
            messages << label->text();
        // The question may be among the collected texts, so the answer is looked for in the list
        // and not at a fixed place. Only the first 200 characters go into the failure message.
        QVERIFY2(messages.contains(answer), qPrintable(messages.join(u" | "_s).left(200)));
    }

    // A teacher's long name gives way in the line over each reply, cut with
    // an ellipsis before the time, and the reply under it reads whole, at
    // every width.
    void longTeacherNameGivesWay_data()
    {
        // 420 stands in a single pane and 1280 in two, so the name is tried in both layouts as
        // well as at a width between them.
        QTest::addColumn<int>("width");
        QTest::newRow("420") << 420;
        QTest::newRow("760") << 760;
        QTest::newRow("1280") << 1280;
    }

    void longTeacherNameGivesWay()
    {
        QFETCH(int, width);
        const QString teacher = u"Dr. Meera Iyer Venkataraghavan Subramaniam-Chandrasekharan"_s;
        const QString answer = u"Because we fixed 'up' as positive. Gravity always points down, so g is -9.8 m/s2 in both"
                               u" halves of the flight. Only the velocity changes sign."_s;
        const QByteArray reply = "{\"doubts\":[{\"id\":11,\"course_title\":\"Class 12 Physics\",\"teacher_name\":\""
                                 + teacher.toUtf8() + "\",\"subject\":\"Sign of g\",\"question\":\"Why is g negative?\","
                                 "\"status\":\"answered\",\"replies\":[{\"sender_role\":\"teacher\",\"message\":\""
                                 + answer.toUtf8() + "\",\"sent_at\":\"2025-06-21T03:45:00Z\"}]}]}";
        Harness harness(*service, width, reply);
        QWidget *messages = harness.find(u"doubtsMessages"_s);
        QVERIFY(messages);
        QWidget *row = nullptr;
        // The row is looked up again on each try, since it may be built late, and it must have a
        // width before any geometry below means something.
        QTRY_VERIFY((row = messages->findChild<QWidget *>(u"teacherMessage"_s)) && row->isVisible() && row->width() > 0);
        auto *sender = row->findChild<ElidedLabel *>(u"messageSender"_s);
        QVERIFY(sender);
        // text() gives the whole name even while the label draws a shortened one, and a reader
        // hears the whole name too; what is drawn is asked of shownText() further down.
        QCOMPARE(sender->text(), teacher + u" (Faculty)"_s);
        QCOMPARE(Accessibility::read(sender).name, sender->text());
        auto *when = row->findChild<QLabel *>(u"messageTime"_s);
        QVERIFY(when);
        // The time has to get the full width it asks for, so that the name is the one to give way.
        QVERIFY2(when->width() >= when->sizeHint().width(), qPrintable(when->text()));
        QVERIFY(sender->geometry().right() < when->geometry().left());
        // Whether the name is cut depends on the width and the font, so the ellipsis is required
        // only where the label says it shortened the text.
        if (sender->isElided())
            QVERIFY2(sender->shownText().endsWith(u'…'), qPrintable(sender->shownText()));
        // The row stands inside the conversation, and its text stands whole in the bubble.
        QVERIFY(row->mapTo(messages, QPoint(row->width(), 0)).x() <= messages->width());
        auto *text = row->findChild<QLabel *>(u"messageText"_s);
        QVERIFY(text);
        QCOMPARE(text->text(), answer);
        // A wrapping label needs the height that goes with its actual width; with less, the last
        // lines would be clipped although text() still returned all of them.
        QVERIFY2(text->height() >= text->heightForWidth(text->width()),
                 qPrintable(u"%1 < %2 at %3"_s.arg(text->height()).arg(text->heightForWidth(text->width())).arg(text->width())));
        QCOMPARE(row->height(), row->heightForWidth(row->width()));
    }

    // A description is made of a line of text, the count and the status. The text falls back to
    // the subject when there is no snippet, as for 12. The count is singular for 1 alone, so none
    // reads "0 msgs", and an absent count reads as one message here. A pending and an unknown
    // status share "In Review"; closed, rejected and approved share "Active".
    void rowsTellCountAndStatus_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("description");
        QTest::newRow("answered, three messages") << u"11"_s << u"Because sin 2θ is largest at 90 degrees., 3 msgs, Answered"_s;
        QTest::newRow("pending, one message, no snippet") << u"12"_s << u"Balancing equations, 1 msg, In Review"_s;
        QTest::newRow("closed, no messages") << u"13"_s << u"Mole concept, 0 msgs, Active"_s;
        QTest::newRow("rejected") << u"14"_s << u"Polynomials, 2 msgs, Active"_s;
        QTest::newRow("unknown status, count absent") << u"15"_s << u"Escalated question, 1 msg, In Review"_s;
        QTest::newRow("approved") << u"16"_s << u"Approved question, 1 msg, Active"_s;
    }

    void rowsTellCountAndStatus()
    {
        QFETCH(QString, id);
        QFETCH(QString, description);
        Harness harness(*service);
        const QModelIndex index = harness.list()->doubtModel()->index(int(harness.rowIds().indexOf(id)));
        QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), description);
    }

    // A search looks at the teacher, the course and the subject, whatever the case, with the
    // spaces around the typed text dropped: "  question " finds "Escalated question" and "Approved
    // question". The typed "mole?" keeps its question mark, so it does not match the subject "Mole
    // concept" and would only be found in a question's own text.
    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("teacher") << u"rakesh"_s << QStringList({u"12"_s});
        QTest::newRow("course, any case") << u"CHEMISTRY"_s << QStringList({u"13"_s});
        QTest::newRow("subject, padded") << u"  question "_s << QStringList({u"15"_s, u"16"_s});
        QTest::newRow("question text is not searched") << u"mole?"_s << QStringList();
        QTest::newRow("nothing") << u"zzz"_s << QStringList();
    }

    // The rows are compared straight after the typing, with no wait, so the filter has to work at
    // once on the doubts already loaded. The count stays at 6 because it tells all doubts, not
    // those found.
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        Harness harness(*service);
        auto *field = harness.find<QLineEdit>(u"doubtsSearch"_s);
        QVERIFY(!harness.shown(u"doubtsSearchClear"_s));
        harness.stack.activateWindow();
        field->setFocus();
        QTest::keyClicks(field, typed);
        QCOMPARE(harness.rowIds(), rows);
        QCOMPARE(harness.text(u"doubtsCount"_s), u"6"_s);
        // The list and the note that nothing was found take each other's place: exactly one of
        // them shows for any search.
        QCOMPARE(harness.shown(u"doubtsNone"_s), rows.isEmpty());
        QCOMPARE(harness.shown(u"doubtsList"_s), !rows.isEmpty());
        // The conversation shown stays: it is looked up among all doubts.
        QCOMPARE(harness.screen()->selectedDoubtId().value_or(QString()), u"11"_s);
        QCOMPARE(harness.text(u"chatTeacher"_s), u"Dr. Meera Iyer"_s);
        // Filtering must not take the focus from the field, or a student would lose it in the
        // middle of a word.
        QVERIFY(field->hasFocus());

        harness.click(u"doubtsSearchClear"_s);
        QCOMPARE(field->text(), QString());
        QCOMPARE(harness.rowIds().size(), 6);
        QVERIFY(!harness.shown(u"doubtsSearchClear"_s));
    }

    // An empty notice means that the composer shows. Closed and rejected doubts carry the same
    // "Active" label as an approved one, so the notice at the foot is what tells them apart.
    void footByStatus_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("notice");
        QTest::newRow("pending") << u"12"_s << u"In Review"_s << QString();
        QTest::newRow("closed") << u"13"_s << u"Active"_s << u"This doubt conversation has been resolved and closed."_s;
        QTest::newRow("rejected") << u"14"_s << u"Active"_s << u"This doubt was rejected by administration."_s;
        QTest::newRow("unknown") << u"15"_s << u"In Review"_s << QString();
        QTest::newRow("approved") << u"16"_s << u"Active"_s << QString();
    }

    void footByStatus()
    {
        QFETCH(QString, id);
        QFETCH(QString, label);
        QFETCH(QString, notice);
        Harness harness(*service);
        harness.clickRow(id);
        QCOMPARE(harness.list()->doubtModel()->marked().value_or(QString()), id);
        QCOMPARE(harness.text(u"doubtStatusLabel"_s), label);
        // The composer and the notice exclude each other: a doubt either takes a reply or says why
        // it does not.
        QCOMPARE(harness.composer()->isVisibleTo(harness.screen()), notice.isEmpty());
        QCOMPARE(harness.shown(u"doubtsNotice"_s), !notice.isEmpty());
        if (!notice.isEmpty())
            QCOMPARE(harness.text(u"doubtsNoticeText"_s), notice);
        // This doubt has no teacher code, and the label for it must be absent altogether, not just
        // hidden, so find() is asked and not shown().
        if (id == u"14"_s)
            QVERIFY(!harness.find(u"chatTeacherCode"_s));
    }

    // Both answers are held back, which splits the sending into steps that can be looked at: the
    // button off while the reply is on its way, then the doubt that came with the answer, then the
    // reload behind the content.
    void sendsAReply()
    {
        Harness harness(*service);
        StubReply replied = StubReply::json(200, repliedDoubt());
        replied.held = true;
        service->on("POST", u"/student/doubts/11/reply"_s, replied);
        // The reload after the reply answers late, so the reply's own doubt shows first.
        StubReply reloaded = StubReply::json(200, fixture());
        reloaded.held = true;
        service->on("GET", u"/student/doubts"_s, reloaded);
        // Cleared after the first load, so the first request recorded from here on is the reply
        // itself.
        service->clearRequests();
        QTest::keyClicks(harness.composer(), u"  Thanks a lot  "_s);
        harness.click(u"doubtsSend"_s);
        QTRY_VERIFY(harness.screen()->isSending());
        QVERIFY(!harness.find<BusyButton>(u"doubtsSend"_s)->isEnabled());
        // The request must have reached the service before it is released, as a release finds only
        // the answers held at that moment.
        QTRY_COMPARE(service->heldCount("POST", u"/student/doubts/11/reply"_s), 1);
        QCOMPARE(service->release("POST", u"/student/doubts/11/reply"_s), 1);
        QTRY_VERIFY(!harness.screen()->isSending());

        const RecordedRequest sent = service->requests().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, u"/student/doubts/11/reply"_s);
        // The spaces typed around the text are gone from what is sent.
        QCOMPARE(sent.json(), std::optional(boost::json::object{{"message", "Thanks a lot"}}));
        QCOMPARE(harness.composer()->toPlainText(), QString());
        QCOMPARE(harness.screen()->doubts()->first().totalMessagesCount, 4);
        // The question and the one reply of the doubt just returned. Four senders here would mean
        // that the screen still showed the list loaded first.
        QCOMPARE(harness.senders(), QStringList({u"You (Student)"_s, u"You (Student)"_s}));
        // A silent reload follows, and the content stays up while it runs.
        QTRY_COMPARE(service->count("GET", u"/student/doubts"_s), 1);
        QVERIFY(harness.find(u"doubtsPage"_s));
        QVERIFY(!harness.find(u"doubtsLoading"_s));
        QTRY_COMPARE(service->heldCount("GET", u"/student/doubts"_s), 1);
        // The held reload is let go and worked off before the test ends, so no request is left
        // waiting when the harness is destroyed.
        QCOMPARE(service->release("GET", u"/student/doubts"_s), 1);
        QVERIFY(settle());
    }

    // Any 2xx stores the reply, whether or not it echoes the doubt: the
    // composer empties and the reload brings the reply into the thread.
    void storedReplyWithoutTheDoubt_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("200, empty") << 200 << QByteArray("{}");
        QTest::newRow("201, no doubt") << 201 << QByteArray(R"({"ok":true})");
    }

    void storedReplyWithoutTheDoubt()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Harness harness(*service);
        const int shownBefore = int(harness.senders().size());
        service->onJson("POST", u"/student/doubts/11/reply"_s, status, body);
        // Builds the list as the server would tell it after storing the reply: the recorded one
        // with a fourth reply and the count to match.
        boost::json::object reloaded = *Json::parseObject(fixture());
        boost::json::object &doubt = reloaded["doubts"].as_array()[0].as_object();
        // The change goes to the first entry by position; this makes sure that it is the doubt the
        // reply is sent to.
        QCOMPARE(doubt["id"], boost::json::value(11));
        doubt["replies"].as_array().push_back(
            boost::json::object{{"sender_role", "student"}, {"message", "Thanks a lot"}, {"sent_at", "2026-02-05T10:00:00Z"}});
        doubt["total_messages_count"] = 4;
        // Registered after the harness has loaded, so the first list lacks the new reply and only
        // the reload can bring it.
        service->onJson("GET", u"/student/doubts"_s, 200, toBytes(reloaded));
        service->clearRequests();
        QTest::keyClicks(harness.composer(), u"Thanks a lot"_s);
        harness.click(u"doubtsSend"_s);
        QTRY_COMPARE(service->count("GET", u"/student/doubts"_s), 1);
        // The count of requests rises when the reload is asked for, not when its answer is shown,
        // so the new total is waited for separately.
        QTRY_COMPARE(harness.screen()->doubts()->first().totalMessagesCount, 4);
        QVERIFY(settle());
        QCOMPARE(harness.composer()->toPlainText(), QString());
        // One sender more than before: the reply is shown once, not once by the screen and once
        // more by the reload.
        QCOMPARE(harness.senders().size(), shownBefore + 1);
        QCOMPARE(harness.senders().last(), u"You (Student)"_s);
        QCOMPARE(harness.message(), QString());
        QVERIFY(!harness.screen()->isSending());
    }

    // Sends with Return instead of the button, so the key is covered too. The message puts the
    // server's own words after the screen's, and the text typed stays in the composer to be sent
    // again.
    void replyFailureKeepsTheText()
    {
        Harness harness(*service);
        service->onJson("POST", u"/student/doubts/11/reply"_s, 422, R"({"message":"This doubt is closed. Please ask a new one."})");
        QTest::keyClicks(harness.composer(), u"One more thing"_s);
        QTest::keyClick(harness.composer(), Qt::Key_Return);
        QTRY_COMPARE(harness.message(), u"Could not send message: This doubt is closed. Please ask a new one."_s);
        QCOMPARE(MessageBar::containing(&harness.stack)->background(), QColor(0xDC2626));
        QCOMPARE(harness.composer()->toPlainText(), u"One more thing"_s);
        // The button has to come back after the failure, or the text that was kept could not be
        // sent again.
        QTRY_VERIFY(harness.find<BusyButton>(u"doubtsSend"_s)->isEnabled());
    }

    // A reply whose connection broke after it went out is sent once, told
    // as one that may have gone through, and the doubts are loaded again;
    // the text stays for the student to send if it did not.
    void replyThatMayHaveGoneThrough()
    {
        Harness harness(*service);
        service->onRaw("POST", u"/student/doubts/11/reply"_s, RawReply::unanswered());
        service->clearRequests();
        QTest::keyClicks(harness.composer(), u"One more thing"_s);
        harness.click(u"doubtsSend"_s);
        QTRY_COMPARE(harness.message(), u"Your message may have gone through: the connection broke before the reply came. "
                                         u"Check before you try again."_s);
        QTRY_COMPARE(service->count("GET", u"/student/doubts"_s), 1);
        QVERIFY(settle());
        // Counted after everything has settled, so that a second sending, however late, would be
        // seen.
        QCOMPARE(service->count("POST", u"/student/doubts/11/reply"_s), 1);
        QCOMPARE(harness.composer()->toPlainText(), u"One more thing"_s);
        QVERIFY(harness.find<BusyButton>(u"doubtsSend"_s)->isEnabled());
    }

    // The requests are looked at only after settling, since a request sent by mistake could arrive
    // later than the click. The spaces stay in the composer: nothing was sent, so nothing is
    // cleared.
    void blankReplySendsNothing()
    {
        Harness harness(*service);
        service->clearRequests();
        QTest::keyClicks(harness.composer(), u"   "_s);
        harness.click(u"doubtsSend"_s);
        QVERIFY(settle());
        QVERIFY(service->requests().isEmpty());
        QCOMPARE(harness.composer()->toPlainText(), u"   "_s);
    }

    // With one pane the list and the conversation take turns in the same box. Going back to the
    // list drops the selection and the mark, and choosing a row brings the conversation forward
    // again.
    void singlePane()
    {
        Harness harness(*service, 640);
        QVERIFY(!harness.screen()->isTwoPane());
        // The first doubt's conversation fills the box.
        QVERIFY(harness.shown(u"doubtsChatPane"_s));
        QVERIFY(!harness.shown(u"doubtsListPane"_s));
        QVERIFY(!harness.shown(u"doubtsEmptyChat"_s));
        // The box is 600 high in a single pane and 740 with two, as widthDecidesTheLayout checks
        // for the other case.
        QCOMPARE(harness.find(u"doubtsBox"_s)->height(), 600);

        harness.click(u"doubtsChats"_s);
        QVERIFY(harness.shown(u"doubtsListPane"_s));
        QVERIFY(!harness.shown(u"doubtsChatPane"_s));
        QVERIFY(!harness.screen()->selectedDoubtId());
        QVERIFY(!harness.list()->doubtModel()->marked());

        harness.clickRow(u"12"_s);
        QVERIFY(harness.shown(u"doubtsChatPane"_s));
        QCOMPARE(harness.text(u"chatTeacher"_s), u"Pt. Rakesh Tiwari"_s);

        // Back to the list, then a pull: nothing is selected, so the first doubt opens again.
        harness.click(u"doubtsChats"_s);
        // The requests are cleared before the key, so the one counted below is the refresh and not
        // the first load.
        service->clearRequests();
        harness.pressF5();
        QTRY_COMPARE(harness.screen()->selectedDoubtId().value_or(QString()), u"11"_s);
        QCOMPARE(service->count("GET", u"/student/doubts"_s), 1);
        QVERIFY(harness.shown(u"doubtsChatPane"_s));
        QCOMPARE(harness.text(u"chatTeacher"_s), u"Dr. Meera Iyer"_s);
    }

    // In a narrow single pane the teacher's name and code read whole: "Chats"
    // and the status stand on a line of their own.
    void narrowConversationHeaderKeepsTheName()
    {
        Harness harness(*service, 420);
        QVERIFY(!harness.screen()->isTwoPane());
        auto *name = harness.find<ElidedLabel>(u"chatTeacher"_s);
        QVERIFY(name);
        QCOMPARE(name->text(), u"Dr. Meera Iyer"_s);
        // A label not yet laid out has no width, and whether it is cut would mean nothing then, so
        // both are waited for together.
        QTRY_VERIFY_WITH_TIMEOUT(name->width() > 0 && !name->isElided(), 20000);
        QWidget *code = harness.find(u"chatTeacherCode"_s);
        QVERIFY(code->geometry().left() >= name->geometry().right());
        QVERIFY(harness.shown(u"doubtsChats"_s));
        // Both positions are taken in the screen's coordinates, as the two widgets may have
        // different parents.
        QVERIFY(harness.find(u"doubtsChats"_s)->mapTo(harness.screen(), QPoint()).y()
                < name->mapTo(harness.screen(), QPoint()).y());
    }

    // The composer's hint shows whole at every width: on more lines, the
    // field as tall as they are, while three hold it, else cut on one line
    // with the whole hint as its tooltip.
    void composerHintShowsWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("teacher");
        QTest::addColumn<QString>("shape");
        const QString longName = u"Dr. Venkataraman Subramaniam Iyer"_s;
        // 268 characters, too long for three lines even at 1280, so this name is cut at every
        // width, while the long one wraps only at 420.
        const QString endless = u"Dr. "_s + u"Venkataraman "_s.repeated(20) + u"Iyer"_s;
        for (int width : {1280, 760, 420}) {
            const QByteArray at = QByteArray::number(width);
            QTest::newRow(at + " short name") << width << u"Dr. Meera Iyer"_s << u"one line"_s;
            QTest::newRow(at + " long name") << width << longName << (width == 420 ? u"wrapped"_s : u"one line"_s);
            QTest::newRow(at + " endless name") << width << endless << u"cut"_s;
        }
    }

    void composerHintShowsWhole()
    {
        QFETCH(int, width);
        QFETCH(QString, teacher);
        QFETCH(QString, shape);
        // Each occurrence of the name in the recorded reply is replaced, so the list and the
        // conversation agree on the teacher.
        Harness harness(*service, width, fixture().replace("Dr. Meera Iyer", teacher.toUtf8()));
        if (!harness.screen()->isTwoPane())
            harness.clickRow(u"11"_s);
        QPlainTextEdit *composer = harness.composer();
        QTRY_VERIFY(composer->isVisible());
        QVERIFY(settle());
        const QString hint = u"Reply to "_s + teacher + u"..."_s;
        // A reader hears the whole hint even where the field shows a shortened one.
        QCOMPARE(Accessibility::read(composer).name, hint);
        // How the hint stands in the field once laid out at its width.
        const auto standing = [composer, hint] {
            const QFontMetrics metrics(composer->font());
            const QString shown = composer->placeholderText();
            const QWidget *room = composer->viewport();
            if (shown == hint) {
                // The hint is laid out in a box as wide as the field and far taller than needed,
                // and its height divided by the line spacing gives the lines: 34 pixels at a
                // spacing of 17 make two, which reads as "wrapped".
                const int lines = metrics.boundingRect(QRect(0, 0, room->width(), 10000), Qt::AlignTop | Qt::TextWordWrap, hint)
                                      .height()
                                  / metrics.lineSpacing();
                // Wrapping is not enough by itself: the field has to be tall enough for all the
                // lines, or the last ones would not be seen.
                if (room->height() < lines * metrics.lineSpacing())
                    return u"%1 lines in %2 pixels"_s.arg(lines).arg(room->height());
                // A hint shown whole needs no tooltip, so one left over from a narrower layout is
                // reported.
                return composer->toolTip().isEmpty() ? (lines > 1 ? u"wrapped"_s : u"one line"_s) : u"tooltip"_s;
            }
            // A cut hint must end in an ellipsis, fit on one line of the field and be told whole
            // by the tooltip; if one of these fails, the text shown is returned.
            const bool cut = shown.endsWith(u'\u2026') && metrics.horizontalAdvance(shown) <= room->width();
            return cut && composer->toolTip() == hint ? u"cut"_s : u"shown: "_s + shown;
        };
        // Retried, since the hint is fitted again whenever the field gets another width.
        QTRY_COMPARE(standing(), shape);
    }

    // Begins in a single pane with the list up and nothing selected, then widens the window: two
    // panes always have a conversation to show when there are doubts.
    void widthDecidesTheLayout()
    {
        Harness harness(*service, 640);
        harness.click(u"doubtsChats"_s);
        harness.stack.resize(1280, 900);
        QTRY_VERIFY(harness.screen()->isTwoPane());
        // A missing selection is replaced by the first visible doubt at once.
        QCOMPARE(harness.screen()->selectedDoubtId().value_or(QString()), u"11"_s);
        QVERIFY(harness.shown(u"doubtsListPane"_s));
        QVERIFY(harness.shown(u"doubtsChatPane"_s));
        // The list keeps this fixed width beside the conversation, which takes the rest of the
        // box.
        QCOMPARE(harness.find(u"doubtsListPane"_s)->width(), 340);
        QCOMPARE(harness.find(u"doubtsBox"_s)->height(), 740);
    }

    // An empty list is a load that succeeded: the page shows, with a note in the place of the list
    // and another in the place of the conversation, and not the error page.
    void noDoubts()
    {
        Harness harness(*service, 1280, R"({"doubts":[]})");
        QCOMPARE(harness.text(u"doubtsCount"_s), u"0"_s);
        QVERIFY(harness.shown(u"doubtsNone"_s));
        QVERIFY(harness.shown(u"doubtsEmptyChat"_s));
        QVERIFY(!harness.shown(u"doubtsChatPane"_s));
    }

    // The harness settles on the error page here, which carries the server's own message. The good
    // answer is registered only then, so the content can come from nothing but the retry.
    void firstLoadFailsThenRetry()
    {
        Harness harness(*service, 1280, R"({"message":"Doubts are resting."})", 503);
        QCOMPARE(harness.text(u"doubtsError"_s), u"Doubts are resting."_s);
        service->onJson("GET", u"/student/doubts"_s, 200, fixture());
        harness.click(u"doubtsRetry"_s);
        QTRY_VERIFY(harness.screen()->doubts());
        QTRY_VERIFY(harness.shown(u"doubtsPage"_s));
        QCOMPARE(harness.rowIds().size(), 6);
    }

    // F5 keeps the list up while the list loads again, then shows the new one.
    void refreshKeepsTheListUntilTheNewOne()
    {
        Harness harness(*service);
        boost::json::object reloaded = *Json::parseObject(fixture());
        // Drops the first doubt, the one selected, so the new list is told from the old by its
        // length: 5 rows against 6.
        reloaded["doubts"].as_array().erase(reloaded["doubts"].as_array().begin());
        StubReply held = StubReply::json(200, toBytes(reloaded));
        // Held so that the time between the key and the answer can be looked at: the view is busy,
        // yet the old rows stay and no loading page takes their place.
        held.held = true;
        service->on("GET", u"/student/doubts"_s, held);
        service->clearRequests();
        harness.pressF5();
        QTRY_COMPARE(service->heldCount("GET", u"/student/doubts"_s), 1);
        QVERIFY(harness.screen()->asyncView()->isBusy());
        QVERIFY(harness.shown(u"doubtsPage"_s));
        QVERIFY(!harness.find(u"doubtsLoading"_s));
        QCOMPARE(harness.rowIds().size(), 6);
        QCOMPARE(service->release("GET", u"/student/doubts"_s), 1);
        QTRY_COMPARE(harness.rowIds().size(), 5);
        QVERIFY(!harness.screen()->asyncView()->isBusy());
        QCOMPARE(harness.text(u"doubtsCount"_s), u"5"_s);
        QVERIFY(harness.shown(u"doubtsPage"_s));
    }

    // Unlike a failed first load, a failed reload has content to fall back on, so the list stays
    // and no error page is built.
    void silentReloadFailureKeepsTheList()
    {
        Harness harness(*service);
        service->onJson("GET", u"/student/doubts"_s, 500, R"({"message":"Oops"})");
        service->clearRequests();
        harness.pressF5();
        QTRY_COMPARE(service->count("GET", u"/student/doubts"_s), 1);
        // The request is counted when it arrives; settling lets the failure reach the screen
        // before the page is checked.
        QVERIFY(settle());
        QVERIFY(harness.shown(u"doubtsPage"_s));
        QVERIFY(!harness.find(u"doubtsErrorPage"_s));
        QCOMPARE(harness.rowIds().size(), 6);
    }

    // One press of "Submit Doubt" whose connection broke after the doubt went
    // out stores one doubt at most: it is sent once, the student is told it
    // may have gone through, and the form closes onto the list loaded again.
    void doubtThatMayHaveGoneThrough()
    {
        Harness harness(*service);
        service->onJson("GET", u"/student/courses"_s, 200, R"({"courses":[{"id":301,"title":"Class 12 Physics"}]})");
        service->onRaw("POST", u"/student/doubts"_s, RawReply::unanswered());
        harness.click(u"askDoubt"_s);
        QTRY_VERIFY(qobject_cast<StudentDoubtCreateScreen *>(harness.stack.top()));
        auto *form = qobject_cast<StudentDoubtCreateScreen *>(harness.stack.top());
        // The fields are not there as soon as the form is on the stack, so the test waits for one
        // of them before it types.
        QTRY_VERIFY(form->findChild<QLineEdit *>(u"doubtSubject"_s));
        // Drops what opening the form asked for, so that the first request recorded is the doubt
        // being sent, which the last check relies on.
        service->clearRequests();
        QTest::keyClicks(form->findChild<QLineEdit *>(u"doubtSubject"_s), u"Optics"_s);
        QTest::keyClicks(form->findChild<QPlainTextEdit *>(u"doubtQuestion"_s), u"Why is the sky blue?"_s);
        auto *submit = form->findChild<BusyButton *>(u"doubtSubmit"_s);
        QTest::mouseClick(submit, Qt::LeftButton, {}, submit->rect().center());

        // A depth of one means that the form has closed and the list is the only page again.
        QTRY_COMPARE(harness.stack.depth(), 1);
        QCOMPARE(harness.message(), u"Your doubt may have gone through: the connection broke before the reply came. "
                                    u"Check before you try again."_s);
        QTRY_COMPARE(service->count("GET", u"/student/doubts"_s), 1);
        QVERIFY(settle());
        // Counted after settling, so a second sending would be seen even if it came after the
        // reload.
        QCOMPARE(service->count("POST", u"/student/doubts"_s), 1);
        QCOMPARE(service->requests().first().json()->at("subject").as_string(), "Optics");
    }

    void reloadsSilentlyWhenTheFormEnds()
    {
        Harness harness(*service);
        service->onJson("GET", u"/student/courses"_s, 200, R"({"courses":[{"id":301,"title":"Class 12 Physics"}]})");
        service->clearRequests();
        harness.click(u"askDoubt"_s);
        QTRY_VERIFY(qobject_cast<StudentDoubtCreateScreen *>(harness.stack.top()));
        // Opening the form must not reload the list by itself; only its end does, which makes the
        // single request counted below unambiguous.
        QCOMPARE(service->count("GET", u"/student/doubts"_s), 0);
        // Going back without sending reloads as well.
        QVERIFY(harness.stack.maybePop());
        QTRY_COMPARE(service->count("GET", u"/student/doubts"_s), 1);
        QVERIFY(harness.find(u"doubtsPage"_s));
        // The loading page must not come up for this reload: the list stays as the student left it
        // until the new one arrives.
        QVERIFY(!harness.find(u"doubtsLoading"_s));
    }
};

// Supplies main() with a QApplication around the test class. The class is declared in a source
// file, so what moc generates for its Q_OBJECT has to be included after it.
QTEST_MAIN(TestUiStudentDoubts)
#include "test_ui_student_doubts.moc"
