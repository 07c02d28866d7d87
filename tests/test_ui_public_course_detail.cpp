// The public course page against the fake service: its sections, locked and
// free lectures, the preview surface made only when a preview plays and gone
// when it closes, the enrol button and the failure with "Retry". A light
// surface stands in for the web engine.

#include "accessibility_support.h"
#include "public_pages_test_support.h"
#include "screens/public/public_checkout_screen.h"
#include "screens/public/public_course_detail_screen.h"
#include "test_support.h"
#include "widgets/elided_label.h"
#include "widgets/message_bar.h"
#include "widgets/module_video_surface.h"
#include "widgets/page_title_bar.h"
#include "widgets/status_badge.h"
#include "widgets/video_surface.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;

// Loads the public course page from a stubbed service and checks its sections, its preview player
// and the ways out to checkout or back. A factory installed before the first test makes the screen
// create fake surfaces that count themselves, so a test can tell how many previews were started
// and how many are still alive. Many tests share one course read from disk, two of them with a
// single text swapped for a longer one, while others give a short answer inline. A helper opens
// chapters and finds lectures by accessible name. The declaration here lets a whole stub reply be
// a column of test data.
Q_DECLARE_METATYPE(StubReply)

namespace {

// Stores the HTML it is given and renders nothing. The screen creates and deletes surfaces on its
// own, so the counters are static: made only grows between resets, while alive falls again in the
// destructor.
class FakeSurface : public VideoSurface
{
public:
    explicit FakeSurface(QWidget *parent)
        : VideoSurface(parent)
    {
        ++alive;
        ++made;
    }
    ~FakeSurface() override { --alive; }

    void showPage(const QString &html) override { html_ = html; }
    QString page() const override { return html_; }
    // Nothing else emits the signal, so a preview that waits for its page stays in the loading
    // state until a test ends it here.
    void finishLoading() { Q_EMIT pageShown(true); }

    static inline int alive = 0;
    static inline int made = 0;

private:
    QString html_;
};

// The surface is handed to its parent widget in the usual Qt way. The function takes no arguments,
// so it can also serve as the action of a scope guard.
void installFakeSurfaces()
{
    VideoSurface::setFactory([](QWidget *parent) -> VideoSurface * { return new FakeSurface(parent); });
}

QByteArray fixture()
{
    // The environment variable has to name the directory with the test data. If it is unset, the
    // path begins at the root directory and the open fails.
    QFile file(QString::fromLocal8Bit(qgetenv("KORVEL_TEST_DATA")) + u"/public_course_detail.json"_s);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture public_course_detail.json");
    return file.readAll();
}

// The page's own requests, not those of its pictures.
int detailRequests(const FakeService &service)
{
    return service.countUnder(u"/courses/"_s);
}

struct Page
{
    // Comes before the stage, in the order in which the constructor fills them. It turns null when
    // the screen is deleted, which is how a test sees that the page has gone.
    QPointer<PublicCourseDetailScreen> screen;
    Stage stage;

    explicit Page(PublicCourseDetailScreen *page, int width = 760)
        : screen(page)
        , stage(page, width)
    {
        // The counters outlive a test, so every new page starts them at 0. From then on made is
        // the number of surfaces created since this page was set up.
        FakeSurface::alive = 0;
        FakeSurface::made = 0;
    }

    // Loaded means finished and not successful: failures() waits here too and then finds the error
    // text. Both conditions must hold at the same moment.
    void waitLoaded() const { QTRY_VERIFY(!screen->asyncView()->isBusy() && !spinnerShown(screen)); }
    QString title() const { return screen->findChild<PageTitleBar *>()->title(); }
    // Joining the shown texts lets one comparison check their number, order and wording. The
    // result is empty when none is shown.
    QString texts(const QString &name) const { return shownTexts(screen, name).join(u'|'); }
    QAbstractButton *button(const QString &name) const { return screen->findChild<QAbstractButton *>(name); }
    QString message() const { return MessageBar::containing(screen)->text(); }

    // Opens every chapter and returns the lecture row with the title.
    QAbstractButton *lecture(const QString &lectureTitle) const
    {
        // Only closed chapters are clicked, because a click on an open one would close it. The
        // method can thus be called again and again on the same page.
        for (QAbstractButton *head : screen->findChildren<QAbstractButton *>(u"chapterHead"_s)) {
            if (!head->isChecked())
                QTest::mouseClick(head, Qt::LeftButton);
        }
        for (QAbstractButton *row : screen->findChildren<QAbstractButton *>()) {
            // A row's name is its title, a comma and its state, as in "Introduction, Free
            // Preview". With the comma in the prefix, a longer title that merely begins alike does
            // not match. The visibility test leaves out rows in closed chapters.
            if (row->accessibleName().startsWith(lectureTitle + u", "_s) && row->isVisibleTo(screen)) {
                // Rows of a chapter just opened are laid out on the next turn of the loop.
                if (!QTest::qWaitFor([row] { return !row->rect().isEmpty() && row->isVisible(); }))
                    return nullptr;
                return row;
            }
        }
        // Null stands both for a title that was not found and, above, for a row that was not laid
        // out in time.
        return nullptr;
    }

    // The cast relies on the fake factory being installed. The result is null while no preview is
    // open.
    FakeSurface *surface() const { return static_cast<FakeSurface *>(screen->videoSurface()); }
};

} // namespace

class TestPublicCourseDetail : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sections();
    void bareCourse();
    void lockedLecture();
    void longTitleAt420();
    void longMediumAt420();
    void chapterHeadForAReader_data();
    void chapterHeadForAReader();
    void previews_data();
    void previews();
    void posterPlaysFirstFreeLesson();
    void unsafeAddressIsNoVideo();
    void withoutThePlayerThePreviewSaysWhy();
    void surfaceLivesOnlyWhilePreviewPlays();
    void enrol();
    void enrolledVisitor();
    void failures_data();
    void failures();
    void refreshKeepsThePage();
    void open();
};

// Runs once before all the tests. The factory then stays in force from test to test, so one that
// replaces it must put it back.
void TestPublicCourseDetail::initTestCase()
{
    installFakeSurfaces();
}

void TestPublicCourseDetail::sections()
{
    // Registered for this exact path, unlike the catch-all reply of most tests, so the page loads
    // only if it asks by the given identifier.
    service->on("GET", u"/courses/class-12-physics"_s, StubReply::json(200, fixture()));
    Page page(new PublicCourseDetailScreen(u"class-12-physics"_s));
    // Until the course arrives, the bar carries a general title. A failed load leaves it there.
    QCOMPARE(page.title(), u"Course Details"_s);
    page.waitLoaded();

    // The first request is the course itself; pictures can be asked for only once its data is
    // known.
    const RecordedRequest &sent = service->requests().first();
    QCOMPARE(sent.method, QByteArray("GET"));
    QCOMPARE(sent.path, u"/courses/class-12-physics"_s);
    QCOMPARE(page.title(), u"Class 12 Physics"_s);
    QCOMPARE(page.texts(u"courseTitle"_s), u"Class 12 Physics"_s);
    QCOMPARE(page.texts(u"courseSubtitle"_s), u"Board and entrance preparation"_s);
    QCOMPARE(page.texts(u"courseRating"_s), u"4.8"_s);
    QCOMPARE(page.texts(u"metaValue"_s), u"12 Lessons|42 hours|Advanced"_s);
    QCOMPARE(page.texts(u"metaLabel"_s), u"Total Modules|Duration|Proficiency"_s);
    QCOMPARE(page.texts(u"chapterCount"_s), u"2 Chapters"_s);
    QCOMPARE(page.texts(u"chapterTitle"_s), u"Kinematics|Work and Energy"_s);
    QCOMPARE(page.texts(u"chapterLectures"_s), u"3 Lectures|4 Lectures"_s);
    // Chapters start closed.
    QCOMPARE(page.texts(u"lectureTitle"_s), QString());
    QCOMPARE(page.texts(u"teacherName"_s), u"meera Iyer"_s);
    QCOMPARE(page.texts(u"teacherTitle"_s), u"Senior Physics Faculty"_s);
    QCOMPARE(page.texts(u"teacherExperience"_s), u"14+ Years Experience • ★ 4.8"_s);
    QVERIFY(page.screen->findChild<QWidget *>(u"teacherBio"_s));
    QVERIFY(page.screen->findChild<QWidget *>(u"courseDescription"_s));
    QCOMPARE(page.texts(u"fee"_s), u"₹2000"_s);
    QCOMPARE(page.texts(u"struckFee"_s), u"₹2499"_s);
    QCOMPARE(page.texts(u"enrolLabel"_s), u"Enroll Now"_s);
    QVERIFY(page.button(u"previewPoster"_s)->isVisible());
    // Loading the page must not create a player; only the poster is there so far.
    QCOMPARE(FakeSurface::made, 0);

    // Opened, a chapter lists its lectures: locked ones with a padlock, free ones with their badge.
    QVERIFY(page.lecture(u"Motion in a Straight Line"_s));
    // Looking up one lecture has opened both chapters, so all 3 + 4 = 7 titles are shown, in the
    // order of the chapters.
    QCOMPARE(page.texts(u"lectureTitle"_s), u"Motion in a Straight Line|Introduction|Free without video|Newton's Laws|"
                                             "Collisions|Unsafe|Flag as text"_s);
    QCOMPARE(page.texts(u"lectureDuration"_s).split(u'|').first(), u"38 min"_s);
    // The 2 locked and 5 free lectures add up to the 7 titles. "Flag as text" is among the locked
    // ones.
    QCOMPARE(page.screen->findChildren<QWidget *>(u"lockedLecture"_s).size(), 2);
    QCOMPARE(page.screen->findChildren<QWidget *>(u"freeBadge"_s).size(), 5);
    QCOMPARE(Accessibility::read(page.lecture(u"Introduction"_s)).name, u"Introduction, Free Preview"_s);
    QCOMPARE(Accessibility::read(page.lecture(u"Motion in a Straight Line"_s)).name, u"Motion in a Straight Line, locked"_s);
    QCOMPARE(Accessibility::read(page.button(u"enrolButton"_s)).name, u"Enroll Now"_s);
    QCOMPARE(Accessibility::read(page.button(u"previewPoster"_s)).name, u"Tap to watch free preview"_s);
}

void TestPublicCourseDetail::bareCourse()
{
    // Only an id and a title are of use here: the teacher is an empty object, the description an
    // empty text, and everything else is absent.
    service->onAny(StubReply::json(200, QByteArray(R"({"course":{"id":4,"title":"Algebra","teacher":{},"description":""}})")));
    Page page(new PublicCourseDetailScreen(u"4"_s));
    page.waitLoaded();
    // None of these values is in the answer; they are the page's own defaults, as is the rating
    // below.
    QCOMPARE(page.texts(u"metaValue"_s), u"24 Lessons|Self-Paced|All Levels"_s);
    QCOMPARE(page.texts(u"courseRating"_s), u"4.9"_s);
    QCOMPARE(page.texts(u"chapterCount"_s), u"0 Chapters"_s);
    QCOMPARE(page.texts(u"curriculumNotice"_s), u"Curriculum is being updated by the faculty."_s);
    // An empty teacher object and an empty description count as absent: their cards are not
    // created at all, rather than shown without content.
    QVERIFY(!page.screen->findChild<QWidget *>(u"instructorCard"_s));
    QVERIFY(!page.screen->findChild<QWidget *>(u"descriptionCard"_s));
    QVERIFY(!page.screen->findChild<QWidget *>(u"courseSubtitle"_s));
    QCOMPARE(page.texts(u"fee"_s), u"₹0"_s);
    // With no price there is nothing to strike out, and the fee reads as zero.
    QVERIFY(!page.screen->findChild<QWidget *>(u"struckFee"_s));

    // Nothing to preview: the notice, and no surface.
    QTest::mouseClick(page.button(u"previewPoster"_s), Qt::LeftButton);
    QCOMPARE(page.message(), u"No free preview available for this course."_s);
    QCOMPARE(MessageBar::containing(page.screen)->duration(), std::chrono::milliseconds(2000));
    QVERIFY(!page.screen->previewOpen());
    // The click on the poster must find out that there is nothing to play before it creates a
    // surface.
    QCOMPARE(FakeSurface::made, 0);
}

void TestPublicCourseDetail::lockedLecture()
{
    service->onAny(StubReply::json(200, fixture()));
    Page page(new PublicCourseDetailScreen(u"301"_s));
    page.waitLoaded();
    QTest::mouseClick(page.lecture(u"Motion in a Straight Line"_s), Qt::LeftButton);
    QCOMPARE(page.message(), u"Please enroll to unlock this lecture."_s);
    QCOMPARE(MessageBar::containing(page.screen)->duration(), std::chrono::milliseconds(2000));
    QVERIFY(!page.screen->previewOpen());
    QCOMPARE(FakeSurface::made, 0);
    // A free flag given as text does not free a lecture.
    QTest::mouseClick(page.lecture(u"Flag as text"_s), Qt::LeftButton);
    // The message is not compared again, since the bar may still show the one from the first
    // click. The count is what proves that nothing started.
    QCOMPARE(FakeSurface::made, 0);
}

// At 420 a long title ends in an ellipsis in the bar, whole in its tooltip
// and in what a reader hears.
void TestPublicCourseDetail::longTitleAt420()
{
    const QString title = u"Class 12 Physics: Mechanics to Modern Physics"_s;
    // The search text must match the fixture to the space after the colon. If the file were
    // formatted differently nothing would be replaced, and the title comparison below would fail.
    service->onAny(StubReply::json(200, fixture().replace("\"title\": \"Class 12 Physics\"", "\"title\": \"" + title.toUtf8() + '"')));
    Page page(new PublicCourseDetailScreen(u"301"_s), 420);
    page.waitLoaded();
    QCOMPARE(page.title(), title);
    auto *shown = page.screen->findChild<PageTitleBar *>()->findChild<ElidedLabel *>(u"pageTitle"_s);
    QVERIFY(shown);
    // Whether the text fits is known only once the label has its final width, hence the wait.
    QTRY_VERIFY(shown->isElided());
    QVERIFY2(shown->shownText().endsWith(u'…'), qPrintable(shown->shownText()));
    // Without its last character, the ellipsis, the shown text must be a beginning of the full
    // title, so it was cut at the end and nowhere else.
    QVERIFY(title.startsWith(shown->shownText().chopped(1)));
    QCOMPARE(shown->toolTip(), title);
    QCOMPARE(Accessibility::read(shown).name, title);
}

// A chapter's head reads closed, then open once the reader toggles it, and
// closed again; pressed, it opens as a click does.
// At 420 a long medium's name gives way in its tag, cut with an ellipsis,
// and the course's card stands within the window, the rating beside it.
void TestPublicCourseDetail::longMediumAt420()
{
    const QString medium = u"Hinglish (Hindi + English) for Board and Competitive Examinations"_s;
    service->onAny(StubReply::json(
        200, fixture().replace("\"name\": \"English\"", "\"name\": \"" + medium.toUtf8() + '"')));
    Page page(new PublicCourseDetailScreen(u"301"_s), 420);
    page.waitLoaded();
    auto *tag = page.screen->findChild<StatusBadge *>(u"mediumTag"_s);
    QVERIFY(tag);
    QCOMPARE(tag->label(), medium);
    // The label keeps the whole name, so the cut has to be asked of the tag itself, once it is
    // laid out.
    QTRY_VERIFY(tag->isVisible() && tag->isElided());
    QCOMPARE(tag->toolTip(), medium);
    QCOMPARE(Accessibility::read(tag).name, medium);
    auto *rating = page.screen->findChild<QWidget *>(u"courseRating"_s);
    QVERIFY(rating);
    // Compares the two edges so that a long name gives up its own room and does not push under or
    // over the rating.
    QVERIFY(tag->geometry().right() < rating->geometry().left());
    // The right edge of each widget is converted to the screen's coordinates and must not pass its
    // width. The cast is needed because a braced list takes one element type.
    for (QWidget *shown : {static_cast<QWidget *>(tag), rating})
        QVERIFY2(shown->mapTo(page.screen, QPoint(shown->width(), 0)).x() <= page.screen->width(),
                 qPrintable(shown->objectName()));
}

void TestPublicCourseDetail::chapterHeadForAReader_data()
{
    // Assistive tools may use either action, so both rows run through the same expectations.
    QTest::addColumn<QString>("action");
    QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction();
    QTest::newRow("press") << QAccessibleActionInterface::pressAction();
}

void TestPublicCourseDetail::chapterHeadForAReader()
{
    QFETCH(QString, action);
    service->onAny(StubReply::json(200, fixture()));
    Page page(new PublicCourseDetailScreen(u"301"_s));
    page.waitLoaded();
    // The first head found belongs to "Kinematics", whose three lectures are listed further down.
    QAbstractButton *head = page.screen->findChild<QAbstractButton *>(u"chapterHead"_s);
    QVERIFY(head);
    const QStringList closed{u"checkable"_s, u"focusable"_s};
    const QStringList open{u"checkable"_s, u"checked"_s, u"focusable"_s};
    const Accessibility::Reading before = Accessibility::read(head);
    QCOMPARE(before.role, QAccessible::Button);
    QCOMPARE(before.name, u"Kinematics, 3 Lectures"_s);
    QCOMPARE(before.state, closed);
    // Open or closed is reported in two ways, as checked and as expanded. Both are compared at
    // every step, because a reader may announce either.
    QCOMPARE(Accessibility::disclosureState(head), QStringList({u"expandable"_s, u"collapsed"_s}));
    QVERIFY(before.actions.contains(QAccessibleActionInterface::toggleAction()));
    QVERIFY(before.actions.contains(QAccessibleActionInterface::pressAction()));

    const Accessibility::Outcome opened = Accessibility::perform(head, action);
    QVERIFY(opened.offered);
    QCOMPARE(opened.after.state, open);
    QCOMPARE(Accessibility::disclosureState(head), QStringList({u"expandable"_s, u"expanded"_s}));
    // Three titles and not seven: the action opens this chapter only, whereas lecture() opens them
    // all. The rows may take a moment to appear.
    QTRY_COMPARE(page.texts(u"lectureTitle"_s), u"Motion in a Straight Line|Introduction|Free without video"_s);

    // The same action a second time has to undo the first, for a press as well as for a toggle.
    const Accessibility::Outcome shut = Accessibility::perform(head, action);
    QCOMPARE(shut.after.state, closed);
    QCOMPARE(Accessibility::disclosureState(head), QStringList({u"expandable"_s, u"collapsed"_s}));
    QTRY_COMPARE(page.texts(u"lectureTitle"_s), QString());
}

void TestPublicCourseDetail::previews_data()
{
    QTest::addColumn<QString>("lecture");
    // A fragment to look for in the HTML handed to the surface. It is written as it stands in an
    // attribute, which is why "&" appears as "&amp;".
    QTest::addColumn<QString>("inPage");
    // Tells whether the preview still counts as loading right after the click, before the surface
    // has reported anything. That is so for the Vimeo and direct file rows, not for the YouTube
    // ones.
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QString>("title");

    QTest::newRow("youtube") << u"Introduction"_s << u"https://www.youtube.com/embed/ZM8ECpBuQYE?autoplay=1&amp;mute=0"_s << false
                             << u"Introduction"_s;
    QTest::newRow("vimeo behind an empty embed address")
        << u"Newton's Laws"_s << u"src=\"https://player.vimeo.com/video/76979871?autoplay=1&amp;playsinline=1\""_s << true
        << u"Newton's Laws"_s;
    QTest::newRow("direct file") << u"Collisions"_s << u"<video src=\"http://127.0.0.1:8642/media/preview-clip.webm\""_s << true
                                 << u"Collisions"_s;
    // No address of its own, no demo video: the first free lesson with one, under the clicked title.
    QTest::newRow("free lecture without address") << u"Free without video"_s
                                                  << u"https://www.youtube.com/embed/ZM8ECpBuQYE"_s << false
                                                  << u"Free without video"_s;
}

void TestPublicCourseDetail::previews()
{
    QFETCH(QString, lecture);
    QFETCH(QString, inPage);
    QFETCH(bool, loading);
    QFETCH(QString, title);

    service->onAny(StubReply::json(200, fixture()));
    Page page(new PublicCourseDetailScreen(u"301"_s));
    page.waitLoaded();
    QTest::mouseClick(page.lecture(lecture), Qt::LeftButton);
    QVERIFY(page.screen->previewOpen());
    // One click makes exactly one surface, even where the lecture has no address and another
    // lesson's video is found for it.
    QCOMPARE(FakeSurface::made, 1);
    QVERIFY(page.surface());
    QVERIFY2(page.surface()->page().contains(inPage), qPrintable(page.surface()->page()));
    QVERIFY(page.surface()->isVisible());
    QVERIFY(!page.button(u"previewPoster"_s)->isVisible());
    QCOMPARE(page.screen->previewLoading(), loading);
    // The expected title is wrapped in an optional because the comparison wants the same type on
    // both sides, and an empty optional means that no preview is open.
    QCOMPARE(page.screen->previewTitle(), std::optional<QString>(title));
    QCOMPARE(page.texts(u"previewTitle"_s), title);
    QCOMPARE(page.texts(u"demoBadge"_s), u"DEMO"_s);

    // In the rows that were loading, this ends it. In the others the signal arrives with nothing
    // to end and must not bring a spinner up.
    page.surface()->finishLoading();
    QVERIFY(!page.screen->previewLoading());
    QVERIFY(!spinnerShown(page.screen));
}

void TestPublicCourseDetail::posterPlaysFirstFreeLesson()
{
    service->onAny(StubReply::json(200, fixture()));
    Page page(new PublicCourseDetailScreen(u"301"_s));
    page.waitLoaded();
    QTest::mouseClick(page.button(u"previewPoster"_s), Qt::LeftButton);
    QVERIFY(page.surface());
    QVERIFY(page.surface()->page().contains(u"/embed/ZM8ECpBuQYE?"_s));
    // The poster skips "Motion in a Straight Line", which comes first but is locked, and plays the
    // first free lesson under that lesson's own title.
    QCOMPARE(page.screen->previewTitle(), std::optional<QString>(u"Introduction"_s));
}

void TestPublicCourseDetail::unsafeAddressIsNoVideo()
{
    service->onAny(StubReply::json(200, fixture()));
    Page page(new PublicCourseDetailScreen(u"301"_s));
    page.waitLoaded();
    // The lecture is free, so the answer is not the request to enrol. Nor does it borrow the first
    // free lesson's video, as "Free without video" does: an address that is refused ends in the
    // notice.
    QTest::mouseClick(page.lecture(u"Unsafe"_s), Qt::LeftButton);
    QCOMPARE(page.message(), u"No free preview available for this course."_s);
    QVERIFY(!page.screen->previewOpen());
    QCOMPARE(FakeSurface::made, 0);
}

// Installed without its video player, the client says so and keeps the picture.
void TestPublicCourseDetail::withoutThePlayerThePreviewSaysWhy()
{
    // Puts a factory for a library that does not exist in place of the fake one.
    ModuleVideoSurface::install(QDir::temp().filePath(u"no-such-player.so"_s));
    // Brings the fake surfaces back however the test ends. A failed check returns early, and the
    // following tests would otherwise run without them.
    const auto restore = qScopeGuard(installFakeSurfaces);
    service->onAny(StubReply::json(200, fixture()));
    Page page(new PublicCourseDetailScreen(u"301"_s));
    page.waitLoaded();
    QTest::mouseClick(page.lecture(u"Introduction"_s), Qt::LeftButton);
    QCOMPARE(page.message(), ModuleVideoSurface::missingText());
    QVERIFY(MessageBar::containing(page.screen)->isVisible());
    QVERIFY(!page.screen->previewOpen());
    // The failed attempt must leave no surface behind, and the poster returns so that the visitor
    // still has something to look at.
    QVERIFY(!page.screen->videoSurface());
    QVERIFY(page.button(u"previewPoster"_s)->isVisible());
    QVERIFY(!spinnerShown(page.screen));
}

void TestPublicCourseDetail::surfaceLivesOnlyWhilePreviewPlays()
{
    service->onAny(StubReply::json(200, fixture()));
    Page page(new PublicCourseDetailScreen(u"301"_s));
    page.waitLoaded();
    QTest::mouseClick(page.lecture(u"Introduction"_s), Qt::LeftButton);
    // A guarded pointer, because the test needs to see the surface deleted by the screen; a plain
    // one would dangle.
    QPointer<FakeSurface> first = page.surface();
    QVERIFY(first);

    // A second preview closes the first before it starts.
    QTest::mouseClick(page.lecture(u"Collisions"_s), Qt::LeftButton);
    // Checked without waiting: the old surface has to be gone when the click returns, so that two
    // players do not run side by side.
    QVERIFY(!first);
    // Two were made and one is alive, which again shows that the first was deleted and not just
    // hidden.
    QCOMPARE(FakeSurface::made, 2);
    QCOMPARE(FakeSurface::alive, 1);
    QPointer<FakeSurface> second = page.surface();

    QAbstractButton *close = page.button(u"previewClose"_s);
    QVERIFY(close->isVisible());
    QCOMPARE(Accessibility::read(close).name, u"Close preview"_s);
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!second);
    QCOMPARE(FakeSurface::alive, 0);
    QVERIFY(!page.screen->previewOpen());
    // Closing also clears the title, so that an empty optional goes together with a closed
    // preview.
    QVERIFY(!page.screen->previewTitle().has_value());
    QVERIFY(page.button(u"previewPoster"_s)->isVisible());

    // Leaving the page takes an open preview with it.
    QTest::mouseClick(page.button(u"previewPoster"_s), Qt::LeftButton);
    QCOMPARE(FakeSurface::alive, 1);
    // The preview is left open on purpose. The wait that follows allows for a screen that is
    // deleted only later, and the surface must go along with it.
    page.stage.stack.pop();
    QTRY_VERIFY(!page.screen);
    QCOMPARE(FakeSurface::alive, 0);
}

void TestPublicCourseDetail::enrol()
{
    service->onAny(StubReply::json(200, fixture()));
    Page page(new PublicCourseDetailScreen(u"class-12-physics"_s));
    page.waitLoaded();
    QTest::mouseClick(page.button(u"enrolButton"_s), Qt::LeftButton);
    auto *checkout = qobject_cast<PublicCheckoutScreen *>(page.stage.stack.top());
    QVERIFY(checkout);
    const PublicCheckoutScreen::Request &request = checkout->request();
    // The page was opened by its text identifier, but the checkout receives the numeric id from
    // the course data.
    QCOMPARE(request.courseId, 301);
    QCOMPARE(request.title, u"Class 12 Physics"_s);
    // The full price and the discounted one are handed over separately and as numbers; the
    // checkout is not given the formatted text from the button.
    QCOMPARE(request.price, 2499.0);
    QCOMPARE(request.discountPrice, std::optional<double>(1999.0));
    // The path is passed on as the course gives it, without a host in front.
    QCOMPARE(request.thumbnailUrl, u"/storage/thumbnails/physics-12.jpg"_s);
    QCOMPARE(request.mediumName, std::optional<QString>(u"English"_s));
}

void TestPublicCourseDetail::enrolledVisitor()
{
    service->onAny(StubReply::json(200, QByteArray(R"({"course":{"id":"12","title":"Algebra","is_enrolled":true}})")));
    Page page(new PublicCourseDetailScreen(u"algebra"_s));
    page.waitLoaded();
    QCOMPARE(page.texts(u"enrolLabel"_s), u"Enrolled"_s);
    // Taken before the click, so that the equal depth afterwards proves that no checkout was
    // pushed.
    const int depth = page.stage.stack.depth();
    QTest::mouseClick(page.button(u"enrolButton"_s), Qt::LeftButton);
    QCOMPARE(page.message(), u"You are already enrolled! Open My Courses to watch."_s);
    // This notice stands for twice the 2000 milliseconds of the page's other ones.
    QCOMPARE(MessageBar::containing(page.screen)->duration(), std::chrono::milliseconds(4000));
    QCOMPARE(page.stage.stack.depth(), depth);
}

void TestPublicCourseDetail::failures_data()
{
    QTest::addColumn<StubReply>("reply");
    QTest::addColumn<QString>("text");

    QTest::newRow("service error") << StubReply::json(404, QByteArray(R"({"message":"Course not available."})"))
                                   << u"Course not available."_s;
    // The service reports success here, but without a course object there is nothing to show. The
    // page then treats the answer as a failure with a text of its own.
    QTest::newRow("no course object") << StubReply::json(200, QByteArray(R"({"data":{}})")) << u"Course not found"_s;
    QTest::newRow("course not an object") << StubReply::json(200, QByteArray(R"({"course":[1]})")) << u"Course not found"_s;
}

void TestPublicCourseDetail::failures()
{
    QFETCH(StubReply, reply);
    QFETCH(QString, text);

    service->onAny(reply);
    Page page(new PublicCourseDetailScreen(u"301"_s));
    page.waitLoaded();
    QCOMPARE(page.title(), u"Course Details"_s);
    QCOMPARE(page.texts(u"courseDetailError"_s), text);

    // Registered after the first request has failed, so it is the retry that gets the course.
    service->onAny(StubReply::json(200, fixture()));
    auto *retry = page.screen->findChild<QPushButton *>(u"courseDetailRetry"_s);
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE(page.title(), u"Class 12 Physics"_s);
    // The failed request and the retry, and nothing more: the page does not repeat a request
    // unasked.
    QCOMPARE(detailRequests(*service), 2);
}

// F5 asks for the course again; its page stays until the new one comes.
void TestPublicCourseDetail::refreshKeepsThePage()
{
    service->onAny(StubReply::json(200, fixture()));
    Page page(new PublicCourseDetailScreen(u"301"_s));
    page.waitLoaded();
    // The window is made active first so that focus and the F5 key work as they do for someone at
    // the keyboard.
    page.stage.stack.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page.stage.stack));

    StubReply next = StubReply::json(200, QByteArray(R"({"course":{"title":"Class 12 Chemistry"}})"));
    next.held = true;
    // The first load is already answered, so the held reply applies to the refresh alone.
    service->onAny(next);
    QAbstractButton *enrol = page.button(u"enrolButton"_s);
    enrol->setFocus();
    QTest::keyClick(enrol, Qt::Key_F5);
    QTRY_COMPARE(service->heldCount("GET", u"/courses/301"_s), 1);
    // Unlike a first load, a refresh shows no spinner. The old title and the very same button stay
    // until the answer is released.
    QVERIFY(!spinnerShown(page.screen));
    QCOMPARE(page.title(), u"Class 12 Physics"_s);
    QVERIFY(enrol->isVisibleTo(page.screen));

    QCOMPARE(service->release("GET", u"/courses/301"_s), 1);
    page.waitLoaded();
    // The new answer carries only a title, so a different course name is enough to show that the
    // page was rebuilt from it.
    QCOMPARE(page.title(), u"Class 12 Chemistry"_s);
    QCOMPARE(detailRequests(*service), 2);
}

void TestPublicCourseDetail::open()
{
    service->onAny(StubReply::json(200, fixture()));
    NavigationStack stack;
    auto *opener = new QWidget;
    stack.push(opener);
    // Calls the function that other pages use, with an opener that stands inside a navigation
    // stack, where the new screen must end up on top.
    openPublicCourseDetail(opener, u"physics 12/x"_s);
    auto *screen = qobject_cast<PublicCourseDetailScreen *>(stack.top());
    QVERIFY(screen);
    QCOMPARE(screen->courseId(), u"physics 12/x"_s);
    QTRY_COMPARE(detailRequests(*service), 1);
    // The screen keeps the identifier as given, and only the request encodes it: the blank becomes
    // %20 and the slash %2F. Left as it is, the slash would split the identifier into two path
    // segments.
    QCOMPARE(service->requests().first().path, u"/courses/physics%2012%2Fx"_s);
}

QTEST_MAIN(TestPublicCourseDetail)
#include "test_ui_public_course_detail.moc"
