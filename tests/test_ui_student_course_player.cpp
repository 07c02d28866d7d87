// The lesson player on the fake service with a light video surface: which
// address plays, one surface reused between YouTube lessons, marking a
// lesson watched, the chapter tiles and full screen.

#include "test_support.h"
#include "ui_test_support.h"

#include "accessibility_support.h"
#include "screens/student/student_course_player_rules.h"
#include "screens/student/student_course_player_screen.h"
#include "screens/student/student_tests_views.h"
#include "widgets/message_bar.h"
#include "widgets/module_video_surface.h"
#include "widgets/navigation_stack.h"
#include "widgets/video_surface.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

#include <boost/json/parse.hpp>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Runs the lesson player with a video surface that plays nothing: it keeps the HTML it is given,
// so a test can read which video was asked for, and counts its living instances. The player gets
// these surfaces from a factory, which has to be installed before a player opens. Harness puts the
// player on a navigation stack and shows it. Tests then click lesson rows or controls, wait for
// the current lesson to change, and look at the surface, the labels and the requests the service
// recorded.
class FakeSurface : public VideoSurface
{
public:
    explicit FakeSurface(QWidget *parent)
        : VideoSurface(parent)
    {
        ++alive;
    }
    ~FakeSurface() override { --alive; }
    void showPage(const QString &html) override { html_ = html; }
    QString page() const override { return html_; }
    // Constructions less destructions, shared by the tests of this process. It shows whether the
    // player lets go of a surface, which the current pointer alone would not tell.
    static inline int alive = 0;

private:
    QString html_;
};

void installFakeSurfaces()
{
    VideoSurface::setFactory([](QWidget *parent) -> VideoSurface * { return new FakeSurface(parent); });
}

// The numbers belong together: progress 0.2 of 10 lessons is 2 completed, Intro and Rates. The
// lessons cover the cases the tests need: a watched YouTube video, an unwatched one with a short
// address, a plain video file and a lesson with no address. Changing one shifts the counts, icons
// and ids expected below.
const char *const courseJson = R"({"id":5,"title":"Chemistry","teacher_name":"Dr. Rao","total_lessons":10,"progress":0.2, "sections":[ {"id":1,"title":"Atoms","lessons":[ {"id":11,"title":"Intro","video_url":"https://www.youtube.com/watch?v=aaaaaaaaaaa","is_completed":true}, {"id":12,"title":"Bonds","video_url":"https://youtu.be/bbbbbbbbbbb","duration_text":"12 min"}, {"id":13,"title":"Slides","video_url":"https://example.com/talk.mp4"}]}, {"id":2,"title":"Reactions","lessons":[ {"id":21,"title":"Rates","video_url":"","is_completed":true}]}]})";

Course course(const char *json = courseJson)
{
    return Course::fromJson(boost::json::parse(json).as_object());
}

CourseLesson lesson(const QString &embed, const QString &url, bool hasEmbed = true)
{
    CourseLesson made;
    if (hasEmbed)
        made.videoEmbedUrl = embed;
    made.videoUrl = url;
    return made;
}

struct Harness
{
    NavigationStack stack;
    QPointer<StudentCoursePlayerScreen> player;

    explicit Harness(const Course &opened = course())
    {
        stack.push(new QWidget);
        player = new StudentCoursePlayerScreen(opened);
        stack.push(player);
        stack.resize(1000, 900);
        stack.show();
        // isVisible() is false for children of a window that is not shown, so the visibility
        // checks in the tests depend on this.
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
    }
    // Matches the accessible name, which is the lesson's title, so titles within a test course
    // have to differ. Null when no row fits.
    QAbstractButton *row(const QString &title) const
    {
        for (QAbstractButton *button : player->findChildren<QAbstractButton *>(u"lessonRow"_s)) {
            if (button->accessibleName() == title)
                return button;
        }
        return nullptr;
    }
    QAbstractButton *named(const QString &name) const { return player->findChild<QAbstractButton *>(name); }
};

} // namespace

class TestUiStudentCoursePlayer : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiStudentCoursePlayer()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    void initTestCase() { installFakeSurfaces(); }
    void cleanupTestCase() { VideoSurface::setFactory({}); }

    void address_data()
    {
        QTest::addColumn<CourseLesson>("given");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("video");
        QTest::newRow("embed first, trimmed") << lesson(u" https://a/e "_s, u"https://a/v"_s) << u"https://a/e"_s << true;
        // Two spaces trim to nothing and count as no embed, so the video address is used, trimmed
        // as well.
        QTest::newRow("blank embed gives the video") << lesson(u"  "_s, u" https://a/v"_s) << u"https://a/v"_s << true;
        QTest::newRow("no embed") << lesson(QString(), u"https://a/v"_s, false) << u"https://a/v"_s << true;
        // An embed left unset and, in the next row, one set to an empty string must give the same
        // result: no address and no video.
        QTest::newRow("nothing") << lesson(QString(), QString(), false) << QString() << false;
        QTest::newRow("empty embed") << lesson(QString(), QString()) << QString() << false;
    }
    void address()
    {
        QFETCH(CourseLesson, given);
        QFETCH(QString, address);
        QFETCH(bool, video);
        QCOMPARE(PlayerRules::lessonAddress(given), address);
        QCOMPARE(PlayerRules::hasVideo(given), video);
    }

    void markedCourseGrowsByOneLesson()
    {
        // One lesson of ten adds 0.1, so 0.2 becomes 0.3 and the line reads 3 of 10. QCOMPARE
        // allows doubles a small tolerance, which matters here because 0.2 + 0.1 is not exactly
        // 0.3 in binary.
        const Course marked = PlayerRules::markedCourse(course(), u"12"_s);
        QCOMPARE(marked.progress, 0.3);
        QCOMPARE(PlayerRules::completedLine(marked), u"3 of 10 lessons completed"_s);
        QCOMPARE(marked.sections[0].completedLessons(), 2);
        Course none = course();
        // With no total there is nothing to divide by: the progress is expected to be 0, neither
        // infinite nor the old 0.2.
        none.totalLessons = 0;
        QCOMPARE(PlayerRules::markedCourse(none, u"12"_s).progress, 0.0);
    }

    void opensOnTheFirstLessonAndReusesTheSurface()
    {
        FakeSurface::alive = 0;
        {
            Harness h;
            QCOMPARE(h.player->currentLesson()->id, u"11"_s);
            QTRY_COMPARE(FakeSurface::alive, 1);
            VideoSurface *first = h.player->surface();
            QVERIFY(first->page().contains(u"aaaaaaaaaaa"_s));
            // The first chapter is active and says so.
            const QList<QWidget *> tiles = h.player->findChildren<QWidget *>(u"sectionTile"_s);
            QCOMPARE(tiles.size(), 2);
            QVERIFY(tiles[0]->property("active").toBool());
            QVERIFY(tiles[0]->findChild<QLabel *>(u"activeTag"_s));
            QVERIFY(!tiles[1]->findChild<QLabel *>(u"activeTag"_s));
            QCOMPARE(tiles[0]->findChild<QLabel *>(u"sectionCount"_s)->text(), u"1/3 completed"_s);
            // Each chapter's head reads open or closed, and a reader's press folds it.
            auto *head = tiles[1]->findChild<QAbstractButton *>(u"sectionHead"_s);
            QCOMPARE(Accessibility::disclosureState(head), QStringList({u"expandable"_s, u"expanded"_s}));
            QVERIFY(Accessibility::perform(head, QAccessibleActionInterface::pressAction()).offered);
            QCOMPARE(Accessibility::disclosureState(head), QStringList({u"expandable"_s, u"collapsed"_s}));
            // Folding hides the chapter's rows but keeps them, as row() still finds this one.
            QVERIFY(!h.row(u"Rates"_s)->isVisible());
            QVERIFY(Accessibility::perform(head, QAccessibleActionInterface::pressAction()).offered);
            QCOMPARE(Accessibility::disclosureState(head), QStringList({u"expandable"_s, u"expanded"_s}));
            QVERIFY(h.row(u"Rates"_s)->isVisible());
            // Being current outranks being completed: Intro is both and shows the filled play
            // sign, while Rates, completed but not current, shows the check.
            QCOMPARE(h.row(u"Intro"_s)->property("lessonIcon").toString(), u"play_circle_filled_rounded"_s);
            QCOMPARE(h.row(u"Bonds"_s)->property("lessonIcon").toString(), u"play_circle_outline_rounded"_s);
            QCOMPARE(h.row(u"Rates"_s)->property("lessonIcon").toString(), u"check_circle_rounded"_s);

            // YouTube after YouTube: the same surface plays the new id.
            click(h.row(u"Bonds"_s));
            QTRY_COMPARE(h.player->currentLesson()->id, u"12"_s);
            QCOMPARE(h.player->surface(), first);
            QVERIFY(first->page().contains(u"bbbbbbbbbbb"_s));
            // Its state, then its place in the chapter.
            QCOMPARE(h.row(u"Bonds"_s)->accessibleDescription(), u"current, card 2 of 3"_s);

            // Another kind of video: a new surface, the old one gone.
            click(h.row(u"Slides"_s));
            QTRY_COMPARE(h.player->currentLesson()->id, u"13"_s);
            // Compared without a retry: the old surface has to be gone by the time the new lesson
            // is current, or two would be alive.
            QCOMPARE(FakeSurface::alive, 1);
            QVERIFY(h.player->surface()->page().contains(u"talk.mp4"_s));

            // No address: the placeholder and no surface.
            click(h.row(u"Rates"_s));
            QTRY_COMPARE(h.player->currentLesson()->id, u"21"_s);
            QCOMPARE(FakeSurface::alive, 0);
            QVERIFY(h.player->findChild<QWidget *>(u"videoPlaceholder"_s));
            QVERIFY(h.player->findChild<QWidget *>(u"placeholderCompleted"_s));

            // Opens a surface again, so that leaving the player has one to destroy. The harness
            // goes out of scope before the final count, and the retry there allows for a deletion
            // put off to the event loop.
            click(h.row(u"Bonds"_s));
            QTRY_COMPARE(FakeSurface::alive, 1);
            h.stack.pop();
        }
        QTRY_COMPARE(FakeSurface::alive, 0);
    }

    void firstChapterWithoutLessonsPlaysNothing()
    {
        // The player does not look beyond the first chapter for a lesson to open: with that one
        // empty nothing is selected, though the second chapter has a lesson. A click on it still
        // selects it.
        Harness h(course(R"({"id":5,"title":"C","sections":[{"id":1,"title":"Empty","lessons":[]}, {"id":2,"title":"B","lessons":[{"id":9,"title":"Later","video_url":""}]}]})"));
        QVERIFY(!h.player->currentLesson());
        QCOMPARE(h.player->findChild<QLabel *>(u"placeholderTitle"_s)->text(), u"Select a lesson"_s);
        QVERIFY(!h.player->findChild<QWidget *>(u"nowPlaying"_s)->isVisible());
        QVERIFY(!h.player->findChild<QLabel *>(u"activeTag"_s));
        click(h.row(u"Later"_s));
        QTRY_VERIFY(h.player->currentLesson());
    }

    // Installed without its video player, the client says so where the
    // video would play; a lesson with no video shows no such word.
    void withoutThePlayerTheLessonSaysWhy()
    {
        ModuleVideoSurface::install(QDir::temp().filePath(u"no-such-player.so"_s));
        // Puts the fake surfaces back for later tests even when a check returns early. Declared
        // before h, it runs after the harness is destroyed.
        const auto restore = qScopeGuard(installFakeSurfaces);
        Harness h;
        QCOMPARE(h.player->currentLesson()->id, u"11"_s);
        QVERIFY(!h.player->surface());
        auto unavailable = [&h] { return h.player->findChild<QLabel *>(u"videoUnavailable"_s); };
        QVERIFY(h.player->findChild<QWidget *>(u"videoPlaceholder"_s)->isVisible());
        QVERIFY(unavailable());
        QVERIFY(unavailable()->isVisible());
        QCOMPARE(unavailable()->text(), ModuleVideoSurface::missingText());
        QVERIFY(h.player->findChild<QWidget *>(u"placeholderCompleted"_s));

        // Marking still works beside it.
        click(h.row(u"Bonds"_s));
        QTRY_COMPARE(h.player->currentLesson()->id, u"12"_s);
        QVERIFY(unavailable() && unavailable()->isVisible());
        // The placeholder's button is named markAsWatched; the one beside a playing video is
        // markWatched.
        QVERIFY(h.named(u"markAsWatched"_s));

        click(h.row(u"Rates"_s));
        QTRY_COMPARE(h.player->currentLesson()->id, u"21"_s);
        QVERIFY(!unavailable());
    }

    void markingSendsTheLessonAndGrowsTheProgress()
    {
        service->onJson("POST", u"/student/progress"_s, 200, R"({"success":true})");
        Harness h;
        click(h.row(u"Bonds"_s));
        QTRY_COMPARE(h.player->currentLesson()->id, u"12"_s);
        click(h.named(u"markWatched"_s));
        QTRY_VERIFY(h.named(u"videoCompleted"_s));
        const QList<RecordedRequest> posts = service->sent("POST", u"/student/progress"_s);
        QCOMPARE(posts.size(), 1);
        // The id goes out as a number, though the lesson holds it as text. The body is compared
        // byte for byte, so the order of the fields counts too.
        QCOMPARE(posts.first().body, QByteArray(R"({"lesson_id":12,"is_completed":true})"));
        // The reply to the mark carries no figures, so 3 of 10 and 0.3 match what markedCourse
        // works out from the course at hand.
        QCOMPARE(h.player->findChild<QLabel *>(u"completedCount"_s)->text(), u"3 of 10 lessons completed"_s);
        QCOMPARE(h.player->findChild<TestsViews::LinearBar *>(u"courseProgress"_s)->fraction(), 0.3);
        QCOMPARE(h.row(u"Bonds"_s)->accessibleDescription(), u"current, card 2 of 3"_s);
    }

    void markingKeepsTheLessonTheStudentIsOn()
    {
        StubReply slow = StubReply::json(200, R"({"success":true})");
        // Holding the reply keeps the mark in flight while the student changes lesson; an
        // immediate answer would leave no time for that.
        slow.held = true;
        service->on("POST", u"/student/progress"_s, slow);
        Harness h;
        click(h.row(u"Bonds"_s));
        QTRY_COMPARE(h.player->currentLesson()->id, u"12"_s);
        click(h.named(u"markWatched"_s));
        QTRY_VERIFY(h.player->marking());
        click(h.row(u"Slides"_s));
        QTRY_COMPARE(h.player->currentLesson()->id, u"13"_s);
        QVERIFY(h.player->marking());
        // The request must have reached the service before it is released, or there would be
        // nothing to release.
        QTRY_COMPARE(service->heldCount("POST", u"/student/progress"_s), 1);
        QCOMPARE(service->release("POST", u"/student/progress"_s), 1);
        QTRY_VERIFY(!h.player->marking());
        // The late reply must not pull the student back to lesson 12. Completion lands on Bonds,
        // the lesson that was sent, which reads completed now that it is no longer current.
        QCOMPARE(h.player->currentLesson()->id, u"13"_s);
        QCOMPARE(h.row(u"Bonds"_s)->accessibleDescription(), u"completed, card 2 of 3"_s);
    }

    void failedMarkShowsTheMessage()
    {
        service->onJson("POST", u"/student/progress"_s, 500, R"({"message":"down"})");
        Harness h;
        click(h.row(u"Bonds"_s));
        QTRY_COMPARE(h.player->currentLesson()->id, u"12"_s);
        click(h.named(u"markWatched"_s));
        // The bar shows the client's own sentence, not the message from the service's reply.
        QTRY_COMPARE(MessageBar::containing(h.player)->text(), u"Could not update progress. Check your connection."_s);
        QTRY_VERIFY(!h.player->marking());
        // The button stays for another try, and the lesson is not left marked as completed.
        QVERIFY(h.named(u"markWatched"_s));
        QVERIFY(!h.player->currentLesson()->isCompleted);
    }

    void backgroundReloadKeepsTheLesson()
    {
        service->onJson("GET", u"/student/courses/5"_s, 200,
                        QByteArray(R"({"course":)") + courseJson + R"(})");
        Harness h;
        QTRY_VERIFY(service->requests().size() >= 1);
        QCOMPARE(service->requests().first().path, u"/student/courses/5"_s);
        QCOMPARE(h.player->currentLesson()->id, u"11"_s);
    }

    // Over a video drawn by another window nothing shows through a control,
    // so each is cut to its rounded shape; both stand at the top, clear of
    // the video's own control bar along the bottom.
    void cornerControlsAreShapedAndClearOfTheVideoBar()
    {
        service->onJson("POST", u"/student/progress"_s, 200, R"({"success":true})");
        Harness h;
        click(h.row(u"Bonds"_s));
        QTRY_COMPARE(h.player->currentLesson()->id, u"12"_s);
        // Two rounds: first with the mark button, then, once a click has marked the lesson, with
        // the control that reports it as completed. Both have to keep the same rules.
        for (const QString &name : {u"markWatched"_s, u"videoCompleted"_s}) {
            if (name == u"videoCompleted"_s) {
                click(h.named(u"markWatched"_s));
                QTRY_VERIFY(h.named(name));
            }
            QWidget *full = h.named(u"fullScreen"_s);
            QWidget *mark = h.named(name);
            QVERIFY(full && mark);
            QWidget *panel = mark->parentWidget();
            // geometry() is relative to the parent, so the comparisons below make sense only while
            // both controls share one.
            QCOMPARE(full->parentWidget(), panel);
            for (QWidget *control : {full, mark}) {
                QVERIFY2(control->geometry().bottom() < panel->height() / 3, qPrintable(control->objectName()));
                const QRegion shape = control->mask();
                // mask() is empty when none was set. Two opposite corner pixels outside the shape
                // and the centre inside it tell a rounded outline from the full rectangle.
                QVERIFY2(!shape.isEmpty(), qPrintable(control->objectName()));
                QVERIFY(!shape.contains(QPoint(0, 0)));
                QVERIFY(!shape.contains(QPoint(control->width() - 1, control->height() - 1)));
                QVERIFY(shape.contains(control->rect().center()));
            }
            QVERIFY(!full->geometry().intersects(mark->geometry()));
        }
    }

    void fullScreenMovesTheSameSurface()
    {
        Harness h;
        // Full screen has to keep this very object: a new surface would have to load its page
        // afresh.
        VideoSurface *surface = h.player->surface();
        QVERIFY(surface);
        click(h.named(u"fullScreen"_s));
        QTRY_VERIFY(h.player->fullScreenMode());
        QVERIFY(!h.player->findChild<QWidget *>(u"curriculumScroll"_s)->isVisible());
        QCOMPARE(h.player->surface(), surface);
        click(h.named(u"fullScreen"_s));
        QTRY_VERIFY(!h.player->fullScreenMode());
        QCOMPARE(h.player->surface(), surface);
        QCOMPARE(h.player->currentLesson()->id, u"11"_s);
    }
};

QTEST_MAIN(TestUiStudentCoursePlayer)
#include "test_ui_student_course_player.moc"
