// The lesson player and the invoice when the service answers badly: both
// show at once what they were given and keep it through any fault of their
// loads; a failed mark shows the player's one text and can be sent again. A
// reload that brings a hundred thousand lessons keeps few of them live and
// plays the last; megabyte titles show cut.

#include "hostile_replies.h"
#include "public_pages_test_support.h"
#include "screens/student/student_course_player_screen.h"
#include "screens/student/student_invoice_screen.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "widgets/async_view.h"
#include "widgets/card_grid.h"
#include "widgets/display_text.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/video_surface.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <boost/json/parse.hpp>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;
using Hostile::Fault;

namespace {

// Plays lessons and draws an invoice while the fake service fails their requests. Player and
// invoice are built from data the test already holds, and their loads run behind them, so a fault
// must leave what is shown untouched. Player gathers the window and the player, and its
// constructor starts everything, which is why the replies are registered before it. QuietSurface
// takes the place of the real video surface through a factory set once for all tests. The flood
// tests put a huge course in place of the small one the player started with.
class QuietSurface : public VideoSurface
{
public:
    using VideoSurface::VideoSurface;
    // Keeps the page's HTML in memory and loads nothing, so playing a lesson here needs neither a
    // web view nor the network.
    void showPage(const QString &html) override { html_ = html; }
    QString page() const override { return html_; }

private:
    QString html_;
};

// The course the player starts with. Its id 5 fixes the route of the reload, and its single
// section lists two lessons, 11 and 12, whatever total_lessons says; the row counts below refer to
// those two.
const char *const courseJson = R"({"id":5,"title":"Chemistry","teacher_name":"Dr. Rao","total_lessons":4,"sections":[{"id":1,"title":"Atoms","lessons":[{"id":11,"title":"Intro","video_url":"https://youtu.be/aaaaaaaaaaa"},{"id":12,"title":"Bonds","video_url":"https://youtu.be/bbbbbbbbbbb"}]}]})";

Course course()
{
    return Course::fromJson(boost::json::parse(courseJson).as_object());
}

// Holds the player in a shown window above a plain page. The QPointer lets a test ask whether the
// player is still alive before it looks inside.
struct Player
{
    NavigationStack stack;
    QPointer<StudentCoursePlayerScreen> player;

    Player()
    {
        stack.push(new QWidget);
        player = new StudentCoursePlayerScreen(course());
        stack.push(player);
        stack.resize(1000, 900);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
    }
    // Gives null when the player has no such button. The tests use this to see which of two
    // buttons stands there, the one that marks a lesson or the one that says it is done.
    QAbstractButton *named(const QString &name) const { return player->findChild<QAbstractButton *>(name); }
};

} // namespace

class TestUiHostilePlayer : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostilePlayer()
        : FakeServiceCase(u"student-token"_s)
    {
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Must be set before the first Player, whose surface is made through this factory.
        VideoSurface::setFactory([](QWidget *parent) -> VideoSurface * { return new QuietSurface(parent); });
    }
    // An empty function takes the factory away again, so that it does not outlast the tests it was
    // set for.
    void cleanupTestCase() { VideoSurface::setFactory({}); }

    // The reload behind the player fails silently: the course it was given stays.
    void backgroundReload_data()
    {
        // The outcome is the same for each fault, so the expected text is left null and the test
        // does not fetch it.
        Hostile::addRows([](Fault) { return QString(); });
    }

    void backgroundReload()
    {
        QFETCH(Fault, fault);

        Hostile::script(*service, "GET", u"/student/courses/5"_s, fault, R"({"course":{"id":5,"sections":{"id":1}}})");
        Player h;
        // A dropped connection may be tried once more by the network layer itself.
        QTRY_VERIFY(service->count("GET", u"/student/courses/5"_s) >= 1);
        // The checks below are about things that must not happen, so the reply has to be dealt
        // with first. Right after the request they would hold even for a player that later loses
        // its course.
        QVERIFY(settle());
        QVERIFY(h.player);
        QCOMPARE(h.player->currentLesson()->id, u"11"_s);
        QCOMPARE(h.player->findChildren<QAbstractButton *>(u"lessonRow"_s).size(), 2);
        QCOMPARE(MessageBar::containing(h.player)->text(), QString());
        QVERIFY(!spinnerShown(h.player));
    }

    // The reload brings a hundred thousand lessons, in one chapter or one per
    // chapter: few chapters and lessons live, and the first and the last play.
    void aHundredThousandLessons_data()
    {
        Hostile::addCountlessShapes("lessons", "lesson");
    }

    // Waits for the large course to replace the small one, then goes to the first and the last
    // lesson through two nested grids, a chapter's card holding a grid of lesson rows. After each
    // the number of live cards must be back within the budget.
    void aHundredThousandLessons()
    {
        QFETCH(int, chapters);
        QFETCH(int, lessons);
        const QByteArray reply = "{\"course\":{\"id\":5,\"title\":\"Chemistry\",\"sections\":"
                                 + Hostile::sections(chapters, lessons,
                                                     "\"duration_text\":\"12 min\",\"video_url\":\"https://youtu.be/aaaaaaaaaaa\"")
                                 + "}}";
        service->onJson("GET", u"/student/courses/5"_s, 200, reply);
        Player h;
        // Both sizes are needed. The starting course also has one section, so with one chapter the
        // first comparison holds before the reload has come; only 100000 lessons against the 2 it
        // began with tells them apart.
        QTRY_VERIFY_WITH_TIMEOUT(h.player->course().sections.size() == chapters
                                     && h.player->course().sections.constLast().lessons.size() == lessons,
                                 Hostile::floodMs);
        // The grid is looked up anew at each use, since playing a lesson or the reload may replace
        // it and a kept pointer would then dangle.
        const auto curriculum = [&h] { return h.player->findChild<CardGrid *>(u"curriculumScroll"_s); };
        QTRY_VERIFY(curriculum() && curriculum()->count() == chapters && curriculum()->cardAt(0));
        QVERIFY(curriculum()->height() <= h.stack.height());

        // Makes the chapter's card, waits for its inner grid to show and then makes the lesson's
        // row. QVERIFY returns without a value and cannot be used in a lambda that returns a
        // pointer, so failures come back as null for the caller to check.
        const auto lesson = [&](int chapter, int row) -> QAbstractButton * {
            QWidget *tile = curriculum()->ensureCard(chapter);
            CardGrid *rows = nullptr;
            if (!QTest::qWaitFor([&] { return (rows = tile->findChild<CardGrid *>()) && rows->isVisible(); }))
                return nullptr;
            if (rows->count() != lessons)
                return nullptr;
            return qobject_cast<QAbstractButton *>(rows->ensureCard(row));
        };
        for (const auto &[chapter, row] : {std::pair{0, 0}, std::pair{chapters - 1, lessons - 1}}) {
            QAbstractButton *shown = lesson(chapter, row);
            QVERIFY(shown);
            // Lessons are numbered through all chapters. The last is 0 * 100000 + 99999 + 1 =
            // 100000 in one chapter, and 99999 * 1 + 0 + 1 = 100000 with one lesson per chapter.
            const QString title = u"Lesson %1"_s.arg(chapter * lessons + row + 1);
            QCOMPARE(shown->accessibleName(), title);
            click(shown);
            QTRY_COMPARE(h.player->currentLesson()->title, title);
            QTRY_VERIFY(curriculum() && curriculum()->madeCount() <= CardGrid::liveBudget);
            // Counts the rows of all chapters together, which the budget of the curriculum's own
            // cards does not cover.
            QTRY_VERIFY(h.player->findChildren<QAbstractButton *>(u"lessonRow"_s).size() <= 2 * CardGrid::liveBudget);
        }
        // A bound on widgets of every kind, far below one per lesson, catches growth outside the
        // two grids.
        QVERIFY(h.player->findChildren<QWidget *>().size() < 5000);
    }

    // Chapter and lesson titles of a megabyte show cut, and the lesson plays.
    void lessonsWithHugeTitles()
    {
        // Ten characters repeated 104858 times make 1048580.
        const QByteArray title = QByteArray("Chemistry ").repeated(104858);
        service->onJson("GET", u"/student/courses/5"_s, 200,
                        "{\"course\":{\"id\":5,\"title\":\"" + title + "\",\"teacher_name\":\"" + title
                            + "\",\"sections\":[{\"id\":1,\"title\":\"" + title + "\",\"lessons\":[{\"id\":11,\"title\":\""
                            + title + "\",\"duration_text\":\"" + title + "\",\"video_url\":\"https://youtu.be/aaaaaaaaaaa\"},"
                            "{\"id\":12,\"title\":\"" + title + "\",\"video_url\":\"https://youtu.be/bbbbbbbbbbb\"}]}]}}");
        Player h;
        // The course keeps its title whole and only what is shown is cut. The starting title is
        // short, so this length also tells that the reload has arrived.
        QTRY_VERIFY_WITH_TIMEOUT(h.player->course().title.size() > 1'000'000, Hostile::floodMs);
        QTRY_COMPARE(h.player->findChildren<QAbstractButton *>(u"lessonRow"_s).size(), 2);
        for (QLabel *label : h.player->findChildren<QLabel *>())
            QVERIFY2(label->text().size() <= displayTextLength + 20, qPrintable(label->objectName()));
        for (QAbstractButton *row : h.player->findChildren<QAbstractButton *>(u"lessonRow"_s)) {
            QVERIFY(row->accessibleName().size() <= displayTextLength);
            // The row's height follows its cut text; the wait allows for a layout pass that is
            // still to come.
            QTRY_COMPARE(row->height(), row->sizeHint().height());
        }
        h.stack.repaint();
        QAbstractButton *second = h.player->findChildren<QAbstractButton *>(u"lessonRow"_s).at(1);
        click(second);
        QTRY_COMPARE(h.player->currentLesson()->id, u"12"_s);
    }

    void mark_data()
    {
        Hostile::addRows([](Fault fault) {
            // Any 2xx marks the lesson; its body is not read.
            if (fault == Fault::emptyBody || fault == Fault::listBody || fault == Fault::wrongKinds)
                return QString();
            // Then the course is loaded again, to show whether it was marked.
            if (fault == Fault::dropped)
                return Hostile::mayHaveGoneThrough(u"Your progress"_s);
            return u"Could not update progress. Check your connection."_s;
        });
    }

    // Marks the first lesson as watched through the fault. After a failure the lesson is still
    // current and unmarked, and a second press with a healthy reply must complete it.
    void mark()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        // The course itself loads well and does not list the lesson as completed. A reload after a
        // dropped mark therefore brings back the unmarked state the checks expect.
        service->onJson("GET", u"/student/courses/5"_s, 200, QByteArray(R"({"course":)") + courseJson + "}");
        Hostile::script(*service, "POST", u"/student/progress"_s, fault, R"({"success":"yes"})");
        Player h;
        click(h.named(u"markWatched"_s));
        if (expected.isNull()) {
            QTRY_VERIFY(h.named(u"videoCompleted"_s));
            return;
        }
        QTRY_COMPARE(MessageBar::containing(h.player)->text(), expected);
        // The message can come before the request is fully over, and the second press needs the
        // player to be free again.
        QTRY_VERIFY(!h.player->marking());
        QVERIFY(h.named(u"markWatched"_s));
        QVERIFY(!h.named(u"videoCompleted"_s));
        QCOMPARE(h.player->currentLesson()->id, u"11"_s);

        service->onJson("POST", u"/student/progress"_s, 200, R"({"success":true})");
        click(h.named(u"markWatched"_s));
        QTRY_VERIFY(h.named(u"videoCompleted"_s));
        // Compared byte for byte: the id goes out as the number 11, although the lesson holds it
        // as text.
        QCOMPARE(service->last().body, QByteArray(R"({"lesson_id":11,"is_completed":true})"));
    }

    // The invoice drawn from the order stays, without a word, whatever its load meets.
    void invoice_data()
    {
        Hostile::addRows([](Fault) { return QString(); });
    }

    void invoice()
    {
        QFETCH(Fault, fault);

        // The scripted body has a list where the invoice's object belongs.
        Hostile::script(*service, "GET", u"/student/invoice/9002"_s, fault, R"({"invoice":["INV-0388"]})");
        PaymentModel payment;
        payment.id = u"9002"_s;
        // The invoice number shown before any load is made from this reference, giving
        // "INV-KB-ORD-2". It differs from the number in the scripted body, so a wrongly accepted
        // reply would show.
        payment.orderRef = u"KB-ORD-2"_s;
        payment.courseTitle = u"Class 12 Physics"_s;
        payment.amount = 1000;
        NavigationStack stack;
        stack.push(new QWidget);
        auto *page = new StudentInvoiceScreen(payment);
        stack.push(page);
        stack.resize(1000, 900);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        // The request is awaited before the idle state, because a view that has not begun its load
        // is not busy either and would pass the next wait too early.
        QTRY_VERIFY(service->count("GET", u"/student/invoice/9002"_s) >= 1);
        QTRY_VERIFY(!page->asyncView()->isBusy());
        QVERIFY(settle());
        QCOMPARE(page->findChild<QLabel *>(u"invoiceNumber"_s)->text(), u"INV-KB-ORD-2"_s);
        QCOMPARE(page->findChild<QLabel *>(u"invoiceTotal"_s)->text(), u"₹1000"_s);
        // With the order's data on the page there is nothing for the student to retry, so neither
        // a button nor a message may appear.
        QVERIFY(!Hostile::retryButton(page));
        QCOMPARE(MessageBar::containing(page)->text(), QString());
        QVERIFY(!spinnerShown(page));
    }
};

QTEST_MAIN(TestUiHostilePlayer)
#include "test_ui_hostile_player.moc"
