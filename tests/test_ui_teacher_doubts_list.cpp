// The teacher's doubts list on the fake service: one card per doubt in the
// reply's order with its student, subject, question, status and age; the
// empty list; and the way into a conversation and back, which reloads.

#include "test_support.h"

#include "accessibility_support.h"
#include "screens/teacher/teacher_doubt_detail_screen.h"
#include "screens/teacher/teacher_doubt_views.h"
#include "screens/teacher/teacher_doubts_list_screen.h"
#include "services/teacher_api.h"
#include "teacher_results_test_support.h"
#include "utils/formatters.h"
#include "widgets/app_avatar.h"
#include "widgets/async_view.h"
#include "widgets/back_button.h"
#include "widgets/card_grid.h"
#include "widgets/elided_label.h"
#include "widgets/empty_state.h"
#include "widgets/status_badge.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace ResultsTest;
using TeacherDoubtViews::SpacedText;

namespace {

// Used both for the stubs and for counting requests, so the count of this path is how the tests
// below recognise a reload.
const QString doubtsPath = u"/teacher/doubts"_s;

// The list stands at index 1 also while a conversation lies on top of it, so this goes on giving
// the list when stack.top() is the detail page.
TeacherDoubtsListScreen *page(const Stage &stage)
{
    return qobject_cast<TeacherDoubtsListScreen *>(stage.stack.page(1));
}

// The phase alone is not enough, because earlier content may stay up while a reload runs; isBusy()
// rules that out. After a second load is triggered, wait for the request count first, or this may
// still answer for the load before.
bool loaded(const Stage &stage)
{
    return page(stage) && page(stage)->asyncView()->phase() == AsyncViewBase::Phase::loaded
           && !page(stage)->asyncView()->isBusy();
}

// The cards made so far, in the list's order.
QList<QAbstractButton *> tiles(const Stage &stage)
{
    QList<QAbstractButton *> shown;
    auto *grid = page(stage)->findChild<CardGrid *>(u"doubtsList"_s);
    if (!grid)
        return shown;
    // ensureCard() makes a card that does not exist yet, so this call builds the whole list. That
    // suits the short lists here; the tests with hundreds or thousands of doubts go to the grid
    // itself.
    for (int i = 0; i < grid->count(); ++i) {
        if (auto *tile = qobject_cast<QAbstractButton *>(grid->ensureCard(i)))
            shown << tile;
    }
    return shown;
}

// Passes null through, so the value(0) of an empty tile list can be handed in directly and comes
// out as a missing part. Labels are the default type; others are named by the caller.
template<typename T = QLabel>
T *part(QWidget *tile, const QString &name)
{
    return tile ? tile->findChild<T *>(name) : nullptr;
}

QString textOf(QWidget *tile, const QString &name)
{
    auto *label = part(tile, name);
    // The marker keeps an absent label apart from an empty one: a doubt without a student's name
    // has a label whose text is empty, and that is checked as such.
    return label ? label->text() : u"<missing>"_s;
}

// One doubt with id 1 in the service's envelope. The fields follow a comma, so at least one has to
// be given for the JSON to be valid.
QByteArray doubtJson(const QByteArray &fields)
{
    return R"({"doubts":[{"id":1,)" + fields + "}]}";
}

// "key":"value", the value a text.
QByteArray textField(const QByteArray &key, const QByteArray &value)
{
    // The value goes in unescaped, so it must hold no quotes or backslashes.
    return QByteArray("\"") + key + "\":\"" + value + "\"";
}

// `count` doubts with ids from `from`, the newest first.
QByteArray manyDoubts(int count, int from = 1)
{
    // The ids run from `from` to from + count - 1. manyDoubts(303, -2) therefore gives -2 to 300,
    // the same doubts as manyDoubts(300) with three more in front, and doubt 1 moves from index 0
    // to index 3.
    QByteArray json = "{\"doubts\":[";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(from + i);
        json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"student_name\":\"Student " + n
            + "\",\"subject\":\"Chapter " + n + "\",\"question\":\"Why " + n
            + "?\",\"status\":\"approved\",\"created_at\":\"2025-06-13T21:10:00+05:30\"}";
    }
    return json + "]}";
}

// UTC in ISO form without fractions of a second, so the age the page works out can be up to a
// second more than asked for, never less.
QByteArray isoAgo(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate).toUtf8();
}

} // namespace

// Each test stubs the list's path, opens the screen in a Stage and waits for loaded() before it
// touches a card, since the cards exist only after the answer. A new stub for the same path is
// what the next load receives, which is how the reload tests change the list.
class TestUiTeacherDoubtsList : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherDoubtsList()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    void showsCardsInReplyOrder()
    {
        service->onJson("GET", doubtsPath, 200, fixture(u"teacher_doubts.json"_s));
        Stage stage(new TeacherDoubtsListScreen);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);

        const RecordedRequest sent = service->requests().first();
        QCOMPARE(sent.method, "GET");
        QCOMPARE(sent.path, doubtsPath);
        QCOMPARE(sent.query, QString());
        QCOMPARE(sent.header("Authorization"), "Bearer teacher-token");
        QCOMPARE(service->requests().size(), 1);

        QCOMPARE(page(stage)->findChild<PageTitleBar *>()->title(), u"Student Doubts"_s);
        QCOMPARE(textOf(page(stage), u"doubtsTitle"_s), u"Student Doubts"_s);
        QVERIFY(page(stage)->findChild<BackButton *>());

        const QList<QAbstractButton *> cards = tiles(stage);
        QCOMPARE(cards.size(), 3);
        QStringList names;
        for (QAbstractButton *card : cards)
            names << textOf(card, u"doubtStudent"_s);
        // The order is the reply's own, not sorted, and names are shown as they were sent: the
        // small r of "rohan" stays, although the avatar below shows a capital R. The third doubt
        // has no name.
        QCOMPARE(names, QStringList({u"rohan Mehta"_s, u"Sneha Kulkarni"_s, QString()}));

        QWidget *first = cards.at(0);
        QCOMPARE(part<AppAvatar>(first, u"doubtAvatar"_s)->shownText(), u"R"_s);
        QCOMPARE(part<AppAvatar>(first, u"doubtAvatar"_s)->diameter(), 32);
        // QColor takes the number as red, green and blue and makes it opaque, so no alpha has to
        // be written.
        QCOMPARE(part<AppAvatar>(first, u"doubtAvatar"_s)->color(), QColor(0x4338CA));
        QCOMPARE(textOf(first, u"doubtSubject"_s), u"Relative velocity in rain problems"_s);
        QCOMPARE(part<SpacedText>(first, u"doubtQuestion"_s)->text(),
                 u"In the rain-umbrella problem, why do we add the negative of the man's velocity to the rain's velocity?"_s);
        QCOMPARE(part<StatusBadge>(first, u"doubtStatus"_s)->label(), u"Active"_s);
        QCOMPARE(textOf(first, u"doubtTime"_s), u"13 Jun 2025"_s);
        // The dot is looked for as a widget and not by its visibility: a card that is read has no
        // such child at all.
        QVERIFY(part<QWidget>(first, u"doubtUnread"_s));
        // Read, and unread missing: no dot.
        QVERIFY(!part<QWidget>(cards.at(1), u"doubtUnread"_s));
        QVERIFY(!part<QWidget>(cards.at(2), u"doubtUnread"_s));

        // No name: "S" in the avatar and an empty name line.
        QCOMPARE(part<AppAvatar>(cards.at(2), u"doubtAvatar"_s)->shownText(), u"S"_s);
        QCOMPARE(textOf(cards.at(2), u"doubtStudent"_s), QString());
        QCOMPARE(part<StatusBadge>(cards.at(2), u"doubtStatus"_s)->label(), u"In Review"_s);

        // Cards stand 12 apart, one under the other.
        QCOMPARE(cards.at(1)->geometry().top() - cards.at(0)->geometry().bottom() - 1, 12);
        QCOMPARE(cards.at(0)->geometry().left(), cards.at(1)->geometry().left());
    }

    void statuses_data()
    {
        // The status is kept as raw JSON with its own quotes, which lets the last row send a bare
        // null. An unknown status and null both fall back to the label and colour of pending
        // approval.
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("color");
        QTest::newRow("pending approval") << QByteArray(R"("pending_approval")") << u"In Review"_s << QColor(0xF59E0B);
        QTest::newRow("approved") << QByteArray(R"("approved")") << u"Active"_s << QColor(0x4338CA);
        QTest::newRow("answered") << QByteArray(R"("answered")") << u"Answered"_s << QColor(0x059669);
        QTest::newRow("rejected") << QByteArray(R"("rejected")") << u"Rejected"_s << QColor(0xF43F5E);
        QTest::newRow("closed") << QByteArray(R"("closed")") << u"Closed"_s << QColor(0x94A3B8);
        QTest::newRow("unknown") << QByteArray(R"("on_hold")") << u"In Review"_s << QColor(0xF59E0B);
        QTest::newRow("null") << QByteArray("null") << u"In Review"_s << QColor(0xF59E0B);
    }
    void statuses()
    {
        QFETCH(QByteArray, status);
        service->onJson("GET", doubtsPath, 200, doubtJson(R"("student_name":"Isha","status":)" + status));
        Stage stage(new TeacherDoubtsListScreen);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        auto *badge = part<StatusBadge>(tiles(stage).value(0), u"doubtStatus"_s);
        QVERIFY(badge);
        // QTEST compares with the named column of the current row, so label and colour need no
        // QFETCH of their own.
        QTEST(badge->label(), "label");
        QTEST(badge->color(), "color");
    }

    void ages_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("shown");
        QTest::newRow("under a minute") << qint64(20) << u"just now"_s;
        // 310 seconds is ten past the fifth minute, which leaves 50 seconds for the page to load
        // before the label would turn to 6m. The six days carry a spare minute for the same
        // reason.
        QTest::newRow("minutes") << qint64(5 * 60 + 10) << u"5m ago"_s;
        QTest::newRow("six days") << qint64(6 * 86400 + 60) << u"6d ago"_s;
        const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-8 * 86400);
        // From some point after six days the card shows the date instead of an age. The expected
        // text comes from formatDate(), so it follows the application's own date format.
        QTest::newRow("over six days") << qint64(8 * 86400) << formatDate(old);
    }
    void ages()
    {
        QFETCH(qint64, secondsAgo);
        service->onJson("GET", doubtsPath, 200, doubtJson(textField("created_at", isoAgo(secondsAgo))));
        Stage stage(new TeacherDoubtsListScreen);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        QTEST(textOf(tiles(stage).value(0), u"doubtTime"_s), "shown");
    }

    void emptyList_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // An answer without the list is treated like one with an empty list, not as a failure.
        QTest::newRow("no doubts key") << QByteArray("{}");
        QTest::newRow("empty list") << QByteArray(R"({"doubts":[]})");
    }
    void emptyList()
    {
        QFETCH(QByteArray, reply);
        service->onJson("GET", doubtsPath, 200, reply);
        Stage stage(new TeacherDoubtsListScreen);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        auto *empty = stage.named<EmptyState>(u"doubtsEmpty"_s);
        QVERIFY(empty);
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->titleLabel()->text(), u"No doubts yet"_s);
        QCOMPARE(empty->messageLabel()->text(), u"Questions from your students will appear here."_s);
        // The grid is not merely hidden but absent, which is why tiles() has to cope with a page
        // that has none.
        QVERIFY(!stage.named<CardGrid>(u"doubtsList"_s));

        // F5 on the empty list loads again.
        service->onJson("GET", doubtsPath, 200, doubtJson(R"("student_name":"Isha")"));
        auto *scroll = stage.named<QScrollArea>(u"doubtsScroll"_s);
        stage.stack.activateWindow();
        // The key is sent to the scroll area, so the focus is put there first. The new answer is
        // already stubbed by then, and the second load brings one doubt.
        scroll->setFocus();
        QTest::keyClick(scroll, Qt::Key_F5);
        QTRY_COMPARE(service->count("GET", doubtsPath), 2);
        // The empty page stays while the reload runs, so wait for the tile itself.
        QTRY_COMPARE_WITH_TIMEOUT(tiles(stage).size(), 1, 20000);
        QVERIFY(loaded(stage));
    }

    void longTextsAreCut()
    {
        // 300 letters without a space leave no place to wrap, so the subject has to be cut on its
        // one line. The question below is 60 times 13 characters, 780 in all, far more than two
        // lines hold at this width.
        const QByteArray subject(300, 's');
        QByteArray question;
        for (int i = 0; i < 60; ++i)
            question += "why is it so ";
        service->onJson("GET", doubtsPath, 200,
                        doubtJson(textField("student_name", "Isha") + ',' + textField("subject", subject) + ',' + textField("question", question)));
        Stage stage(new TeacherDoubtsListScreen, QSize(600, 700));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        QWidget *card = tiles(stage).value(0);
        auto *shownSubject = part<ElidedLabel>(card, u"doubtSubject"_s);
        QTRY_VERIFY(shownSubject->isElided());
        // 0x2026 is the ellipsis character; it stands in the shown text, while the label's full
        // text is a separate matter.
        QVERIFY(shownSubject->shownText().endsWith(QChar(0x2026)));
        auto *shownQuestion = part<SpacedText>(card, u"doubtQuestion"_s);
        // Asks for the lines at the width the text really got, the same ones its height is worked
        // out from. The cut has to fall in the second line.
        const QStringList lines = shownQuestion->lines(shownQuestion->width());
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        // The card holds both lines, and its last row ends at its padding.
        QCOMPARE(shownQuestion->height(), 2 * shownQuestion->linePitch());
        auto *badge = part<StatusBadge>(card, u"doubtStatus"_s);
        // The distance from the badge's last pixel row to the card's edge. In a card 200 high a
        // badge with bottom() 182 leaves 200 - 182 - 1 = 17, so a height that left room for uncut
        // text would show here.
        QCOMPARE(card->height() - badge->geometry().bottom() - 1, 17);
    }

    void shortQuestionMakesShorterCard()
    {
        // The second question is 400 letters with the one at index 10 made a space: a first word
        // of 10 and then 389 without a break. That fills two lines, while "Why?" takes one.
        service->onJson("GET", doubtsPath, 200,
                        R"({"doubts":[{"id":1,"question":"Why?"},{"id":2,)" + textField("question", QByteArray(400, 'w').replace(10, 1, " "))
                            + "}]}");
        Stage stage(new TeacherDoubtsListScreen);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        const QList<QAbstractButton *> cards = tiles(stage);
        auto *oneLine = part<SpacedText>(cards.at(0), u"doubtQuestion"_s);
        // Apart from the question the two cards have the same parts, so they may differ by exactly
        // one line's pitch.
        QCOMPARE(cards.at(1)->height() - cards.at(0)->height(), oneLine->linePitch());
    }

    // Questions of every length about the card's width: each card is as
    // tall as its question draws, whatever the window's width.
    void cardsFitTheirQuestions_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::newRow("narrow") << 420;
        QTest::newRow("wide") << 760;
    }
    void cardsFitTheirQuestions()
    {
        QFETCH(int, windowWidth);
        QByteArray reply("{\"doubts\":[");
        const QByteArray words = "Why does the block slide down the rough incline when friction acts up along it, and "
                                 "what changes on a smooth one with the same angle?";
        // Lengths 30, 32 and so on to 138, 55 questions in all, step across the point where a line
        // is full. The length serves as the id too, so every id is different.
        for (int length = 30; length < 140; length += 2) {
            if (length > 30)
                reply += ',';
            reply += "{\"id\":" + QByteArray::number(length) + ',' + textField("question", words.left(length)) + '}';
        }
        reply += "]}";
        service->onJson("GET", doubtsPath, 200, reply);
        Stage stage(new TeacherDoubtsListScreen, QSize(windowWidth, 800));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        int oneLine = 0;
        for (QAbstractButton *card : tiles(stage)) {
            auto *question = part<SpacedText>(card, u"doubtQuestion"_s);
            const int lines = question->lineCount(question->width());
            // The comparison adds 1 for a question on one line and 0 for a longer one.
            oneLine += lines == 1;
            QVERIFY2(question->height() == lines * question->linePitch(), qPrintable(question->text()));
        }
        // Both kinds were seen.
        QVERIFY(oneLine > 0);
        QVERIFY(oneLine < tiles(stage).size());
    }

    void cardOpensConversationAndReloadsOnReturn()
    {
        service->onJson("GET", doubtsPath, 200, fixture(u"teacher_doubts.json"_s));
        Stage stage(new TeacherDoubtsListScreen);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        // A double click, delivered where the pointer is, opens one
        // conversation: its second click lands on the conversation.
        auto *card = tiles(stage).value(1);
        // The card's centre in the window's coordinates, because the double click goes to the
        // window and Qt then picks the widget under the pointer. Sent to the card itself, both
        // clicks would reach the card even after the conversation had covered it.
        const QPoint at = card->mapTo(stage.stack.window(), card->rect().center());
        QTest::mouseDClick(stage.stack.window()->windowHandle(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(qobject_cast<TeacherDoubtDetailScreen *>(stage.stack.top()));
        QVERIFY(settle());
        // First page, list and one conversation. settle() comes before this so that a second
        // conversation would have had time to open.
        QCOMPARE(stage.stack.depth(), 3);
        auto *detail = qobject_cast<TeacherDoubtDetailScreen *>(stage.stack.top());
        // The page shows the card's doubt and fetches nothing.
        QCOMPARE(detail->doubt().id, u"802"_s);
        QCOMPARE(detail->doubt().replies.size(), 1);
        QCOMPARE(detail->findChild<PageTitleBar *>()->title(), u"Sneha Kulkarni"_s);
        QVERIFY(settle());
        // The one request is the list's own load: the conversation was opened from the record the
        // card already held.
        QCOMPARE(service->requests().size(), 1);

        // Back with nothing sent still reloads.
        service->onJson("GET", doubtsPath, 200, doubtJson(R"("student_name":"Sneha Kulkarni","status":"closed")"));
        click(detail->findChild<BackButton *>());
        QTRY_COMPARE(stage.stack.depth(), 2);
        // The count is awaited before loaded(), which could still be true from the first load and
        // let the old status be read.
        QTRY_COMPARE(service->count("GET", doubtsPath), 2);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        QCOMPARE(part<StatusBadge>(tiles(stage).value(0), u"doubtStatus"_s)->label(), u"Closed"_s);
    }

    void backFromAConversationKeepsThePlace_data()
    {
        QTest::addColumn<int>("arrived");
        // The value is the number of doubts that arrive above the old ones while the conversation
        // is open; with 0 the places stay as they were.
        QTest::newRow("the same doubts") << 0;
        QTest::newRow("new doubts above") << 3;
    }
    // The list loads again at the teacher's place: the doubt at the top of
    // the view stays there, and the focus is back on the card of the doubt
    // that was opened.
    void backFromAConversationKeepsThePlace()
    {
        QFETCH(int, arrived);
        service->onJson("GET", doubtsPath, 200, manyDoubts(300));
        Stage stage(new TeacherDoubtsListScreen);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        stage.stack.activateWindow();
        // The focus checks below depend on the window being active, so the test stops here if it
        // does not become so.
        QVERIFY(QTest::qWaitForWindowActive(&stage.stack));
        auto *grid = stage.named<CardGrid>(u"doubtsList"_s);
        // Doubt n at index n - 1, and after the reload `arrived` further.
        const auto topOf = [&stage](int index) { return stage.named<CardGrid>(u"doubtsList"_s)->cardRect(index).top(); };
        // Doubt 125 at the top, 30 pixels of it above the view.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + topOf(124) + 30);
        QCOMPARE(topOf(124), -30);
        // Index 125 is doubt 126, the one below the doubt at the top. The card to be opened and
        // the card that holds the place are different, so scroll and focus are checked apart from
        // each other.
        auto *card = qobject_cast<QAbstractButton *>(grid->madeCard(125));
        QVERIFY(card);
        QVERIFY(card->accessibleName().contains(u"Chapter 126,"_s));
        card->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(card->hasFocus());
        QTest::keyClick(card, Qt::Key_Space);
        QTRY_VERIFY(qobject_cast<TeacherDoubtDetailScreen *>(stage.stack.top()));

        // Stubbed before the pop, because returning starts the reload. With three arrivals the ids
        // begin at 1 - 3 = -2, and doubt 126 moves from index 125 to 128.
        service->onJson("GET", doubtsPath, 200, manyDoubts(300 + arrived, 1 - arrived));
        QVERIFY(stage.stack.maybePop());
        QTRY_COMPARE(service->count("GET", doubtsPath), 2);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        // The reload builds a new grid, so it is looked up again here, as topOf() does on each
        // call; the pointer from before the reload is not to be used for its cards.
        auto *again = stage.named<CardGrid>(u"doubtsList"_s);
        QVERIFY(again != grid);
        QCOMPARE(topOf(124 + arrived), -30);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        // The focus has to follow the doubt, not the index: the card is a new widget at a shifted
        // place, and its name still has to say chapter 126.
        QCOMPARE(focused, again->cardAt(125 + arrived));
        QVERIFY(focused->accessibleName().contains(u"Chapter 126,"_s));
    }

    void failedReloadShowsErrorInPlace()
    {
        service->onJson("GET", doubtsPath, 200, fixture(u"teacher_doubts.json"_s));
        Stage stage(new TeacherDoubtsListScreen);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        click(tiles(stage).value(0));
        QTRY_VERIFY(qobject_cast<TeacherDoubtDetailScreen *>(stage.stack.top()));
        // The failing answer is put in only after the first load, so the page fails while it
        // already has a list to show.
        service->onJson("GET", doubtsPath, 503, R"({"message":"Doubts are resting"})");
        QVERIFY(stage.stack.maybePop());
        QTRY_COMPARE(page(stage)->asyncView()->phase(), AsyncViewBase::Phase::failed);
        // The text is taken from the body of the 503, and the error takes the page's place instead
        // of leaving the old list standing.
        QCOMPARE(page(stage)->asyncView()->errorMessage(), u"Doubts are resting"_s);
    }

    void accessibleCards()
    {
        service->onJson("GET", doubtsPath, 200, fixture(u"teacher_doubts.json"_s));
        Stage stage(new TeacherDoubtsListScreen);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        QAbstractButton *card = tiles(stage).value(0);
        const Accessibility::Reading reading = Accessibility::read(card);
        QCOMPARE(reading.role, QAccessible::Button);
        // The parts are joined in a fixed order: unread mark, student, subject, question, status,
        // age. The question is given in full, however much of it the card draws.
        QCOMPARE(reading.name, u"Unread, rohan Mehta, Relative velocity in rain problems, In the rain-umbrella problem, why do we "
                               "add the negative of the man's velocity to the rain's velocity?, Active, 13 Jun 2025"_s);
        // This doubt has no name and no unread mark, and both parts fall away without leaving an
        // empty place between commas.
        QCOMPARE(Accessibility::read(tiles(stage).value(2)).name,
                 u"Work done by friction, Is the work done by static friction always zero?, In Review, 2 Apr 2025"_s);
        const Accessibility::Outcome pressed = Accessibility::perform(card, QAccessibleActionInterface::pressAction());
        QVERIFY(pressed.offered);
        QTRY_VERIFY(qobject_cast<TeacherDoubtDetailScreen *>(stage.stack.top()));

        // The keyboard reaches a card and Space opens it.
        stage.stack.maybePop();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        QAbstractButton *second = tiles(stage).value(1);
        stage.stack.activateWindow();
        // The focus is given with the reason of a Tab press, so the card sees it as coming from
        // the keyboard.
        second->setFocus(Qt::TabFocusReason);
        QTest::keyClick(second, Qt::Key_Space);
        QTRY_VERIFY(qobject_cast<TeacherDoubtDetailScreen *>(stage.stack.top()));
        // The id proves that the second card was opened, not the first one, which was pressed
        // before.
        QCOMPARE(qobject_cast<TeacherDoubtDetailScreen *>(stage.stack.top())->doubt().id, u"802"_s);
    }

    void fiveThousandDoubtsShowAtOnce()
    {
        QByteArray many("{\"doubts\":[");
        // The fields vary with the index: every third doubt, beginning with the first, has the
        // long question, so the grid has to deal with cards of unequal height, and the unread mark
        // is on the odd ones.
        for (int i = 0; i < 5000; ++i) {
            if (i)
                many += ',';
            many += "{\"id\":" + QByteArray::number(i) + ",\"student_name\":\"Student " + QByteArray::number(i)
                    + "\",\"subject\":\"Question about chapter " + QByteArray::number(i % 12)
                    + "\",\"question\":\"" + (i % 3 ? "A short one?" : "A longer question that goes over the width of a narrow card, so it wraps onto a second line?")
                    + "\",\"status\":\"approved\",\"created_at\":\"2025-06-13T21:10:00+05:30\",\"unread\":"
                    + (i % 2 ? "true" : "false") + "}";
        }
        many += "]}";
        service->onJson("GET", doubtsPath, 200, many);
        // Asks the API directly before any page exists, so a failure to read all 5000 doubts is
        // told apart from one in the list's display.
        QCOMPARE(await(TeacherApi::doubts()).size(), 5000);
        Stage stage(new TeacherDoubtsListScreen);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(stage), 20000);
        // Loaded again on a shown page (bench_lists times this).
        bool built = false;
        // loaded() is already true from the first load, so the end of the second is caught by the
        // signal. The connection has to be made before refresh(), or the change could be missed.
        connect(page(stage)->asyncView(), &AsyncViewBase::phaseChanged, this, [&](AsyncViewBase::Phase phase) {
            if (phase == AsyncViewBase::Phase::loaded)
                built = true;
        });
        page(stage)->asyncView()->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(built, 20000);
        stage.stack.repaint();
        // Do not use tiles() in this test: it would make all 5000 cards and defeat the limits on
        // madeCount() here and below.
        auto *grid = stage.named<CardGrid>(u"doubtsList"_s);
        QCOMPARE(grid->count(), 5000);
        QVERIFY(grid->madeCount() < 40);

        // Scrolling to the end makes only the cards that come into view.
        // The list is its own scroll.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        // Index 4999 is the last doubt. Its card is polled for, since cardAt() only reports a card
        // that exists and does not make one.
        QTRY_VERIFY(grid->cardAt(4999));
        // The limit allows for the cards of the first view and those of the last, fewer than 40
        // each; if the ones scrolled past had been made and kept, the count would be far higher.
        QVERIFY(grid->madeCount() < 80);
    }
};

// Gives this test its own main() with a QApplication. The moc output is included after the class
// because its Q_OBJECT stands in a .cpp and not in a header.
QTEST_MAIN(TestUiTeacherDoubtsList)
#include "test_ui_teacher_doubts_list.moc"
