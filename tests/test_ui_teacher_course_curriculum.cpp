// The curriculum editor on the fake service: what a loaded curriculum shows,
// each dialog's request and what it does on success and failure, and the
// lesson preview's choice of player.

#include "test_support.h"
#include "ui_test_support.h"

#include "accessibility_support.h"
#include "public_pages_test_support.h"
#include "screens/teacher/lesson_preview_modal.h"
#include "screens/teacher/teacher_course_create_screen.h"
#include "screens/teacher/teacher_course_curriculum_dialogs.h"
#include "screens/teacher/teacher_course_curriculum_screen.h"
#include "widgets/card_grid.h"
#include "widgets/drop_down.h"
#include "widgets/empty_state.h"
#include "widgets/limited_text.h"
#include "widgets/message_bar.h"
#include "widgets/module_video_surface.h"
#include "widgets/navigation_stack.h"
#include "widgets/status_badge.h"
#include "widgets/toggle_switch.h"
#include "widgets/video_surface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <boost/json/parse.hpp>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace CurriculumDialogs;

namespace {

// Stands in for a real player: it keeps the page it was given and shows nothing, so a test can
// search the HTML for the address and options. A later page replaces the earlier one.
class FakeSurface : public VideoSurface
{
public:
    using VideoSurface::VideoSurface;
    void showPage(const QString &html) override { html_ = html; }
    QString page() const override { return html_; }

private:
    QString html_;
};

// The factory is shared by the whole process. This is a function of its own because the test that
// installs another player uses it again to put the fake back.
void installFakeSurfaces()
{
    VideoSurface::setFactory([](QWidget *parent) -> VideoSurface * { return new FakeSurface(parent); });
}

// The 301 here has to match the id in openedCourse(), or the editor asks for a path with no reply.
const QString curriculumPath = u"/teacher/courses/301/curriculum"_s;

// Chapter 31 holds a free lesson marked in its title, a lesson with only an
// embed address stored as "direct", and a YouTube address stored as mp4;
// chapter 32 is empty; chapter "x-9" has an id no lesson can be added to.
QByteArray curriculumJson()
{
    QFile file(QFINDTESTDATA(u"data/teacher_curriculum.json"_s));
    // Ends the whole run, since nearly all of the checks below would otherwise fail for a reason
    // that has nothing to do with them.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The curriculum fixture is missing");
    return file.readAll();
}

// `chapters` chapters with ids from 1, each with `lessons` lessons "Lesson
// c.l" with ids c * 100 + l, less the lesson left out; a last chapter added.
QByteArray manyChapters(int chapters, int lessons, int leftOut = 0, bool addedLesson = false)
{
    QByteArray json = R"({"course":{"id":301,"title":"Physics","duration_text":"","total_lessons":0,"sections":[)";
    for (int c = 1; c <= chapters; ++c) {
        const QByteArray chapter = QByteArray::number(c);
        json += QByteArray(c > 1 ? "," : "") + R"({"id":)" + chapter + R"(,"title":"Chapter )" + chapter + R"(","lessons":[)";
        bool first = true;
        // The truth value counts as 0 or 1, so chapter 21 alone gets one more lesson: with 4
        // lessons each it has a fifth, id 2105.
        const int count = lessons + (addedLesson && c == 21);
        for (int l = 1; l <= count; ++l) {
            // Lesson 3 of chapter 21 gets 21 * 100 + 3 = 2103. The ids stay distinct as long as a
            // chapter has fewer than 100 lessons.
            const int id = c * 100 + l;
            // The default of 0 leaves nothing out, since the smallest id is 101.
            if (id == leftOut)
                continue;
            // The comma depends on whether a lesson was written and not on the number l, so the
            // JSON stays valid when the first lesson is the one left out.
            json += QByteArray(first ? "" : ",") + R"({"id":)" + QByteArray::number(id) + R"(,"title":"Lesson )" + chapter
                + '.' + QByteArray::number(l) + R"(","video_url":"https://youtu.be/abcdefghijk","video_type":"youtube"})";
            first = false;
        }
        json += "]}";
    }
    return json + "]}}";
}

// A course without chapters and with an empty duration text, which makes the third chip's label
// empty.
const QByteArray emptyJson = R"({"course":{"id":301,"title":"Physics","duration_text":"","total_lessons":0,"sections":[]}})";

// What the page before hands to the editor. Its title is not the "Physics" of the generated
// replies, so a test can tell which of the two the header shows.
Course openedCourse()
{
    Course course;
    course.id = u"301"_s;
    course.title = u"Class 12 Physics: Mechanics"_s;
    return course;
}

// The editor on a stack, above an empty page. The replies have to be registered before one is
// made, because the wait for the window already lets the screen's first request run.
struct Editor
{
    NavigationStack stack;
    QPointer<TeacherCourseCurriculumScreen> screen;

    Editor()
    {
        stack.push(new QWidget);
        screen = new TeacherCourseCurriculumScreen(openedCourse());
        stack.push(screen);
        stack.resize(1000, 900);
        stack.show();
        // Waits for the window but not for the curriculum: some tests want a load that fails, so
        // each waits for the outcome it expects.
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
    }

    // The phase alone is not enough, as a view in the loaded phase may still be busy. Both have to
    // hold before rows and buttons are used.
    bool loaded() const
    {
        return screen->view()->phase() == AsyncViewBase::Phase::loaded && !screen->view()->isBusy();
    }

    // The row of the lesson by its shown title.
    QAbstractButton *row(const QString &title) const
    {
        // Searches the rows that exist at the moment. A long chapter does not make a row for each
        // lesson, so null can also mean that the lesson is out of view. The name is the shown
        // title, without the free marker.
        for (QAbstractButton *button : screen->findChildren<QAbstractButton *>(u"lessonRow"_s)) {
            if (button->accessibleName() == title)
                return button;
        }
        return nullptr;
    }
    // Null when the row or the button in it is missing.
    QAbstractButton *inRow(const QString &title, const QString &name) const
    {
        QAbstractButton *found = row(title);
        return found ? found->findChild<QAbstractButton *>(name) : nullptr;
    }
    // One card per chapter in the order shown, so index 0 of the fixture is "Kinematics", 1 is
    // "Energy" and 2 is "Loose Ends".
    QList<QWidget *> chapters() const { return screen->findChildren<QWidget *>(u"chapterCard"_s); }
    // The index must be that of a shown chapter: value() gives null past the end, and the result
    // is used at once.
    QAbstractButton *addLesson(int chapter) const
    {
        return chapters().value(chapter)->findChild<QAbstractButton *>(u"addLesson"_s);
    }
    // Null while there is no such button, which is how the failed load is checked.
    QAbstractButton *addChapter() const { return screen->findChild<QAbstractButton *>(u"addChapter"_s); }
    // Dialogs are found as children of the screen. Tests wait for null to learn that one has
    // closed, and a pointer taken earlier must not be used after that.
    template<typename Dialog>
    Dialog *dialog() const
    {
        return screen->findChild<Dialog *>();
    }
    // Empty as long as nothing has been reported, which the tests for silent refusals rely on.
    QString message() const { return MessageBar::containing(screen)->text(); }
};

// The lesson titles shown, in the order the rows stand.
QStringList lessonTitles(const QWidget *root)
{
    QStringList titles;
    for (const LimitedText *title : root->findChildren<LimitedText *>(u"lessonTitle"_s)) {
        // Tests visibility relative to the root, so titles in hidden rows are left out even if the
        // window itself is not on screen.
        if (title->isVisibleTo(root))
            titles << title->text();
    }
    return titles;
}

// Takes hidden chips too, so a chip without a text is still seen as an empty string in its place.
QStringList chipTexts(const QWidget *root)
{
    QStringList texts;
    for (const StatusBadge *chip : root->findChildren<StatusBadge *>(u"statChip"_s))
        texts << chip->label();
    return texts;
}

// The first visible control that assistive technology reads by the name.
QWidget *named(const QWidget *root, const QString &name)
{
    // Goes by what the accessibility interface reports and not by object names, so finding a
    // control this way also shows that it can be announced. Null when there is none.
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (widget->isVisibleTo(root) && Accessibility::read(widget).name == name)
            return widget;
    }
    return nullptr;
}

// What a reader hears for the row's buttons, left to right.
QStringList lessonButtonNames(const QWidget *row)
{
    // The three buttons are asked for by object name in a fixed order. The row must have all of
    // them.
    QStringList names;
    for (const QString &button : {u"previewLesson"_s, u"editLesson"_s, u"deleteLesson"_s})
        names << Accessibility::read(row->findChild<QWidget *>(button)).name;
    return names;
}

} // namespace

class TestUiTeacherCourseCurriculum : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherCourseCurriculum()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    // Runs once before the tests, so a preview opened in them gets the fake surface.
    void initTestCase() { installFakeSurfaces(); }
    // Takes the factory away again after the last test.
    void cleanupTestCase() { VideoSurface::setFactory({}); }

    void showsTheCurriculumAsLoaded()
    {
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        QCOMPARE(service->last().method, QByteArray("GET"));
        QCOMPARE(service->last().header("authorization"), QByteArray("Bearer teacher-token"));
        QCOMPARE(e.screen->findChild<QLabel *>(u"curriculumTitle"_s)->text(), u"Class 12 Physics: Mechanics"_s);
        // The chip's four lessons are the sum of the chapter counts checked below: 3, 0 and 1.
        QCOMPARE(chipTexts(e.screen), (QStringList{u"3 Sections"_s, u"4 Lessons"_s, u"42 hours"_s}));
        QVERIFY(!e.screen->findChild<EmptyState *>());

        QCOMPARE(e.chapters().size(), 3);
        QCOMPARE(PublicPagesTest::shownTexts(e.screen, u"chapterTitle"_s),
                 (QStringList{u"Kinematics"_s, u"Energy"_s, u"Loose Ends"_s}));
        // The count keeps the plural, so a chapter with a single lesson reads "1 lessons".
        QCOMPARE(PublicPagesTest::shownTexts(e.screen, u"chapterCount"_s),
                 (QStringList{u"3 lessons"_s, u"0 lessons"_s, u"1 lessons"_s}));
        QCOMPARE(lessonTitles(e.screen),
                 (QStringList{u"Introduction"_s, u"Vectors"_s, u"Graphs"_s, u"No video"_s}));
        // The minutes are shown as stored, the negative one included. The edit dialog treats that
        // one differently and leaves its field empty.
        QCOMPARE(PublicPagesTest::shownTexts(e.screen, u"lessonDuration"_s),
                 (QStringList{u"12 min"_s, u"-5 min"_s, u"0 min"_s, u"20 min"_s}));
        // The marker in the title and the flag both make a free preview.
        QVERIFY(e.row(u"Introduction"_s)->findChild<QWidget *>(u"freePreviewPill"_s));
        QVERIFY(e.row(u"Introduction"_s)->findChild<QWidget *>(u"lessonTileFree"_s));
        QVERIFY(e.row(u"No video"_s)->findChild<QWidget *>(u"freePreviewPill"_s));
        // A paid lesson has neither the pill nor the free tile.
        QVERIFY(!e.row(u"Vectors"_s)->findChild<QWidget *>(u"freePreviewPill"_s));
        QVERIFY(e.row(u"Vectors"_s)->findChild<QWidget *>(u"lessonTile"_s));
        // The empty chapter holds only its add button.
        QVERIFY(e.chapters().at(1)->findChildren<QAbstractButton *>(u"lessonRow"_s).isEmpty());
        QVERIFY(e.addLesson(1)->isVisible());
        QVERIFY(e.addChapter()->isVisible());

        // A chapter folds away under its header and opens again.
        auto *header = e.chapters().at(0)->findChild<QAbstractButton *>(u"chapterHeader"_s);
        click(header);
        // Folding hides the rows but keeps them, so the lesson is still found and only its
        // visibility changes.
        QVERIFY(!e.row(u"Graphs"_s)->isVisible());
        click(header);
        QVERIFY(e.row(u"Graphs"_s)->isVisible());
        // A reader hears the header open or closed, as a button, and presses it the same way.
        QCOMPARE(Accessibility::read(header).role, QAccessible::Button);
        QCOMPARE(Accessibility::disclosureState(header), QStringList({u"expandable"_s, u"expanded"_s}));
        {
            // The log lives in a block of its own, so it takes in this one press and not those
            // before and after.
            const Accessibility::EventLog log;
            QVERIFY(Accessibility::perform(header, QAccessibleActionInterface::pressAction()).offered);
            QVERIFY(!e.row(u"Graphs"_s)->isVisible());
            QCOMPARE(Accessibility::disclosureState(header), QStringList({u"expandable"_s, u"collapsed"_s}));
            // Exactly one announcement for a press: none would leave a reader unaware of the
            // change, and two would have it read twice.
            QCOMPARE(log.about(header, QAccessible::StateChanged).size(), 1);
            QVERIFY(log.about(header, QAccessible::StateChanged).first().changed.expanded);
        }
        QVERIFY(Accessibility::perform(header, QAccessibleActionInterface::pressAction()).offered);
        QVERIFY(e.row(u"Graphs"_s)->isVisible());
        QCOMPARE(Accessibility::disclosureState(header), QStringList({u"expandable"_s, u"expanded"_s}));

        QVERIFY(named(e.screen, u"Add Chapter"_s));
        QVERIFY(named(e.screen, u"Edit course details"_s));
        // Each lesson's buttons name it, so that a list of them tells apart; the tooltips stay short.
        QCOMPARE(lessonButtonNames(e.row(u"Vectors"_s)),
                 (QStringList{u"Preview Video: Vectors"_s, u"Edit Lesson: Vectors"_s, u"Delete: Vectors"_s}));
        // The tooltip leaves the lesson's title out, unlike the name read aloud.
        QCOMPARE(e.inRow(u"Vectors"_s, u"editLesson"_s)->toolTip(), u"Edit Lesson"_s);
        QVERIFY(named(e.screen, u"Add Lecture to this Chapter"_s));
    }

    // A long title takes two lines, cut with an ellipsis where it runs on,
    // one long word too (broken where the line ends), and its row stands
    // as tall.
    void longTitleTakesTwoLines_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("words") << u"Projectile motion on an inclined plane with air resistance, worked through every "
                                  "case the board examination has asked since the syllabus changed"_s;
        // Ninety letters without a space, so no line can end between words.
        QTest::newRow("one long word") << u"Pneumonoultramicroscopicsilicovolcanoconiosis"_s.repeated(2);
    }
    void longTitleTakesTwoLines()
    {
        QFETCH(QString, title);
        // The title is pasted into the JSON as it is, so the rows above must not contain quotes or
        // backslashes.
        service->onJson("GET", curriculumPath, 200,
                        R"({"course":{"id":301,"sections":[{"id":31,"title":"Kinematics","lessons":[{"id":311,"title":")"
                            + title.toUtf8() + R"("}]}]}})");
        Editor e;
        // Narrow enough for both titles to need more than two lines.
        e.stack.resize(420, 900);
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        LimitedText *shown = e.row(title)->findChild<LimitedText *>(u"lessonTitle"_s);
        // The full text is kept; the cut applies just to the lines drawn.
        QCOMPARE(shown->text(), title);
        // Polled, because the layout follows the resize and the load with a delay. The expected
        // height comes from the label's own font and so does not depend on the machine's.
        QTRY_COMPARE(shown->height(), 2 * QFontMetrics(shown->font()).lineSpacing());
        QCOMPARE(shown->shownLines().size(), 2);
        QVERIFY(shown->shownLines().last().endsWith(QChar(0x2026)));
        QAbstractButton *row = e.row(title);
        // The row's height depends on its width. If it were not asked again after the title had
        // wrapped, the second line would be cut off.
        QTRY_COMPARE(row->height(), row->heightForWidth(row->width()));
    }

    // Far down a long chapter the rows in view were made for lessons above,
    // and each row's buttons name the lesson it shows now.
    void reboundRowsNameTheirOwnLesson()
    {
        QByteArray lessons;
        // Lessons 1 to 300 with ids 3001 to 3300, enough that the grid does not make a row for
        // each.
        for (int i = 1; i <= 300; ++i)
            lessons += QByteArray(i > 1 ? "," : "") + "{\"id\":" + QByteArray::number(3000 + i) + ",\"title\":\"Lesson "
                       + QByteArray::number(i) + "\"}";
        service->onJson("GET", curriculumPath, 200,
                        "{\"course\":{\"id\":301,\"sections\":[{\"id\":31,\"title\":\"Kinematics\",\"lessons\":[" + lessons
                            + "]}]}}");
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        CardGrid *rows = nullptr;
        // The grid is looked up afresh on each poll, since it may not be there yet when the load
        // ends.
        QTRY_VERIFY((rows = e.screen->findChild<CardGrid *>(u"chapterLessons"_s)) && rows->isVisible());
        // Index 299 is the last lesson, as the grid counts from 0.
        QVERIFY(rows->ensureCard(299));
        // Fewer rows than lessons means that rows are reused. Without this the test could pass on
        // rows that had never changed their lesson.
        QVERIFY(e.screen->findChildren<QAbstractButton *>(u"lessonRow"_s).size() < 300);
        int checked = 0;
        for (int i = 0; i < rows->count(); ++i) {
            const QWidget *row = rows->cardAt(i);
            // No row stands for this lesson at the moment.
            if (!row)
                continue;
            // Index 0 holds "Lesson 1", so index 299 has to read "Lesson 300".
            const QString title = u"Lesson "_s + QString::number(i + 1);
            QCOMPARE(row->accessibleName(), title);
            QCOMPARE(lessonButtonNames(row),
                     (QStringList{u"Preview Video: "_s + title, u"Edit Lesson: "_s + title, u"Delete: "_s + title}));
            ++checked;
        }
        // Were every index skipped, the loop would have compared nothing and still passed.
        QVERIFY(checked > 0);
        QVERIFY(rows->cardAt(299));
    }

    void failedLoadShowsRetryWithoutTheAddButton()
    {
        service->onJson("GET", curriculumPath, 404, R"({"message":"Course not found."})");
        Editor e;
        QTRY_COMPARE(e.screen->view()->phase(), AsyncViewBase::Phase::failed);
        QCOMPARE(e.screen->view()->errorMessage(), u"Course not found."_s);
        // The button must not be there, as a chapter can't be added to a curriculum that did not
        // load.
        QVERIFY(!e.addChapter());

        // Takes the place of the 404 reply, so the retry succeeds.
        service->onJson("GET", curriculumPath, 200, emptyJson);
        click(named(e.screen, u"Retry"_s));
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        QVERIFY(e.addChapter());
    }

    void emptyCurriculumStillTakesAChapter()
    {
        service->onJson("GET", curriculumPath, 200, emptyJson);
        service->onJson("POST", u"/teacher/courses/301/sections"_s, 200, R"({"message":"Chapter added."})");
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        // Three chips, the last with an empty label because the duration text is empty.
        QCOMPARE(chipTexts(e.screen), (QStringList{u"0 Sections"_s, u"0 Lessons"_s, QString()}));
        auto *empty = e.screen->findChild<EmptyState *>(u"curriculumEmpty"_s);
        QVERIFY(empty && empty->isVisible());
        QCOMPARE(empty->titleLabel()->text(), u"No curriculum yet"_s);
        QCOMPARE(empty->messageLabel()->text(), u"Add chapters and video lessons to build your course content."_s);

        click(e.addChapter());
        // The dialog is looked for on the screen until it is there, and its pointer is taken only
        // then.
        QTRY_VERIFY(e.dialog<ChapterDialog>());
        ChapterDialog *dialog = e.dialog<ChapterDialog>();
        // A title of blanks is not sent, and not reported either.
        QTest::keyClicks(dialog->titleInput(), u"   "_s);
        click(dialog->primaryButton());
        // Waits before counting, since a request sent by mistake would come a little later than
        // the click.
        QVERIFY(settle());
        QCOMPARE(service->count("POST", u"/teacher/courses/301/sections"_s), 0);
        QCOMPARE(e.message(), QString());

        // The blanks typed before would otherwise remain in front of the new title.
        dialog->titleInput()->clear();
        QTest::keyClicks(dialog->titleInput(), u"  Chapter 1: Units "_s);
        click(dialog->primaryButton());
        QTRY_VERIFY(!e.dialog<ChapterDialog>());
        // Request 0 is the load, so 1 is the first POST. The title is trimmed, and a description
        // left empty is still sent.
        QCOMPARE(service->requests().at(1).body, QByteArray(R"({"title":"Chapter 1: Units","description":""})"));
        // The second GET is the reload that follows a change.
        QTRY_COMPARE(service->count("GET", curriculumPath), 2);
    }

    void failedChapterKeepsTheDialogOpen()
    {
        service->onJson("GET", curriculumPath, 200, emptyJson);
        service->onJson("POST", u"/teacher/courses/301/sections"_s, 422,
                        R"({"message":"The given data was invalid.","errors":{"title":["Too long."]}})");
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        click(e.addChapter());
        QTRY_VERIFY(e.dialog<ChapterDialog>());
        ChapterDialog *dialog = e.dialog<ChapterDialog>();
        QTest::keyClicks(dialog->titleInput(), u"Optics"_s);
        QTest::keyClicks(dialog->descriptionInput(), u"  Light and lenses  "_s);
        click(dialog->primaryButton());
        // The message shown is the reply's general one, not the "Too long." listed under the
        // field.
        QTRY_COMPARE(e.message(), u"Could not add chapter: The given data was invalid."_s);
        QCOMPARE(service->last().body, QByteArray(R"({"title":"Optics","description":"Light and lenses"})"));
        QVERIFY(dialog->isVisible());
        // The dialog keeps what was typed, so the teacher can correct it and send again.
        QCOMPARE(dialog->titleInput()->text(), u"Optics"_s);
        // A refused change does not load the curriculum again.
        QCOMPARE(service->count("GET", curriculumPath), 1);
    }

    void cancellingSendsNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << u"dialogCancel"_s;
        QTest::newRow("close cross") << u"dialogClose"_s;
        // An empty name stands for the Escape key, which has no button to click.
        QTest::newRow("Escape") << QString();
    }
    void cancellingSendsNothing()
    {
        QFETCH(QString, how);
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        click(e.addLesson(0));
        QTRY_VERIFY(e.dialog<LessonDialog>());
        LessonDialog *dialog = e.dialog<LessonDialog>();
        // Both required fields are filled in, so a dialog that sent its data on closing would get
        // past its own check and be caught.
        QTest::keyClicks(dialog->titleInput(), u"Momentum"_s);
        QTest::keyClicks(dialog->addressInput(), u"https://youtu.be/abcdefghijk"_s);
        if (how.isEmpty())
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            click(dialog->findChild<QAbstractButton *>(how));
        QTRY_VERIFY(!e.dialog<LessonDialog>());
        QVERIFY(settle());
        // The load is still the only request.
        QCOMPARE(service->requests().size(), 1);
    }

    void addsALesson_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<int>("sent");
        QTest::newRow("45") << u"45"_s << 45;
        // A number that is not whole is not cut to 4 but counts as no number, which gives 0, the
        // same as a word or an empty field.
        QTest::newRow("4.5") << u"4.5"_s << 0;
        QTest::newRow("a word") << u"forty"_s << 0;
        QTest::newRow("empty") << QString() << 0;
        // A minus sign is accepted and sent as it is.
        QTest::newRow("-5") << u"-5"_s << -5;
    }
    void addsALesson()
    {
        QFETCH(QString, duration);
        QFETCH(int, sent);
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        service->onJson("POST", u"/teacher/courses/301/lessons"_s, 200, R"({"message":"Lesson added."})");
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        // Index 1 is the empty chapter 32, the id expected as course_section_id below.
        click(e.addLesson(1));
        QTRY_VERIFY(e.dialog<LessonDialog>());
        LessonDialog *dialog = e.dialog<LessonDialog>();
        QCOMPARE(dialog->findChild<QLabel *>(u"dialogTitle"_s)->text(), u"Add Video Lesson"_s);
        QCOMPARE(dialog->providerInput()->currentText(), u"YouTube Video / Shorts"_s);
        // A new lesson starts as a paid one, so the click further down switches the preview on.
        QVERIFY(!dialog->previewSwitch()->isChecked());
        QTest::keyClicks(dialog->titleInput(), u" Work done "_s);
        QTest::keyClicks(dialog->addressInput(), u" https://vimeo.com/76979871 "_s);
        // The key goes to the provider box, which has to hold the focus to act on it.
        dialog->providerInput()->setFocus();
        // Down once: from YouTube to Vimeo.
        QTest::keyClick(dialog->providerInput(), Qt::Key_Down);
        // The value sent differs from the label: provider() gives "vimeo", where currentText()
        // gives the words shown to the teacher.
        QCOMPARE(dialog->provider(), u"vimeo"_s);
        QTest::keyClicks(dialog->durationInput(), duration);
        click(dialog->previewSwitch());
        QVERIFY(dialog->previewSwitch()->isChecked());
        click(dialog->primaryButton());
        QTRY_VERIFY(!e.dialog<LessonDialog>());
        const RecordedRequest post = service->requests().at(1);
        QCOMPARE(post.method, QByteArray("POST"));
        QCOMPARE(post.path, u"/teacher/courses/301/lessons"_s);
        // The body is compared byte for byte, so the order of the keys counts as well. The chapter
        // id and the minutes are numbers, the title and the address are trimmed, and the lesson
        // goes out as published.
        QCOMPARE(post.body,
                 QByteArray(R"({"course_section_id":32,"title":"Work done","video_url":"https://vimeo.com/76979871",)"
                            R"("video_type":"vimeo","duration_minutes":)")
                     + QByteArray::number(sent) + R"(,"is_demo":true,"is_published":true})");
        QTRY_COMPARE(service->count("GET", curriculumPath), 2);
    }

    void lessonNeedsATitleAndAnAddress_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("address");
        QTest::newRow("blank title") << u"   "_s << u"https://youtu.be/abcdefghijk"_s;
        // Each row leaves one field blank and the other valid, so the two checks are tested apart.
        QTest::newRow("blank address") << u"Momentum"_s << u"  "_s;
    }
    void lessonNeedsATitleAndAnAddress()
    {
        QFETCH(QString, title);
        QFETCH(QString, address);
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        click(e.addLesson(0));
        QTRY_VERIFY(e.dialog<LessonDialog>());
        LessonDialog *dialog = e.dialog<LessonDialog>();
        QTest::keyClicks(dialog->titleInput(), title);
        QTest::keyClicks(dialog->addressInput(), address);
        click(dialog->primaryButton());
        QVERIFY(settle());
        // Neither a request nor a message: the dialog just stays open, as the chapter dialog does
        // for a blank title.
        QCOMPARE(service->requests().size(), 1);
        QCOMPARE(e.message(), QString());
        QVERIFY(dialog->isVisible());
    }

    // What a screen reader reads of the main controls, and its actions doing what a click does.
    void assistiveTechnologyDrivesTheMainControls()
    {
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        // Read through the accessibility interface, the way a screen reader gets it.
        const Accessibility::Reading add = Accessibility::read(e.addChapter());
        QCOMPARE(add.role, QAccessible::Button);
        QCOMPARE(add.name, u"Add Chapter"_s);

        auto *header = e.chapters().at(0)->findChild<QAbstractButton *>(u"chapterHeader"_s);
        // A disclosure button: pressed, not toggled like a check box.
        const Accessibility::Outcome folded = Accessibility::perform(header, QAccessibleActionInterface::pressAction());
        QVERIFY(folded.offered);
        QCOMPARE(folded.after.name, u"Kinematics"_s);
        // The header keeps its open state as a checked button inside, as isChecked() shows
        // elsewhere in these tests, yet it must not be announced as checked.
        QVERIFY(!folded.after.state.contains(u"checked"_s));
        QVERIFY(!e.row(u"Graphs"_s)->isVisible());
        // Opened again because the row pressed next is in this chapter.
        Accessibility::perform(header, QAccessibleActionInterface::pressAction());
        QVERIFY(e.row(u"Graphs"_s)->isVisible());

        // Pressing the row itself opens the preview, with no need for its button.
        const Accessibility::Outcome opened = Accessibility::perform(e.row(u"Vectors"_s), QAccessibleActionInterface::pressAction());
        QVERIFY(opened.offered);
        QTRY_VERIFY(e.dialog<LessonPreviewModal>());
        click(e.dialog<LessonPreviewModal>()->findChild<QAbstractButton *>(u"closePreview"_s));
        // Wait until the preview is gone before the next dialog is opened from the screen behind
        // it.
        QTRY_VERIFY(!e.dialog<LessonPreviewModal>());

        click(e.addLesson(0));
        QTRY_VERIFY(e.dialog<LessonDialog>());
        LessonDialog *dialog = e.dialog<LessonDialog>();
        // A switch offers a toggle action where the buttons offer a press.
        const Accessibility::Outcome switched =
            Accessibility::perform(dialog->previewSwitch(), QAccessibleActionInterface::toggleAction());
        QVERIFY(switched.offered);
        QCOMPARE(switched.after.name, u"Free Demo Preview"_s);
        QVERIFY(switched.after.state.contains(u"checked"_s));
        QVERIFY(dialog->previewSwitch()->isChecked());
        QCOMPARE(Accessibility::read(dialog->titleInput()).name, u"Lesson Title"_s);
        // The name joins the label and the current choice; the value is the choice alone.
        QCOMPARE(Accessibility::read(dialog->providerInput()).name, u"Video Provider: YouTube Video / Shorts"_s);
        QCOMPARE(Accessibility::read(dialog->providerInput()).value, u"YouTube Video / Shorts"_s);
    }

    void tabFollowsTheFields()
    {
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        click(e.addLesson(0));
        QTRY_VERIFY(e.dialog<LessonDialog>());
        LessonDialog *dialog = e.dialog<LessonDialog>();
        // No widget of an inactive window is reported as focused, so the checks below need the
        // dialog to be active.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_COMPARE(QApplication::focusWidget(), dialog->titleInput());
        // The title has the focus at the start, so the list begins with the field after it. A
        // control added to the dialog has to be entered here in its place.
        const QList<QWidget *> order{dialog->addressInput(), dialog->providerInput(), dialog->durationInput(),
                                     dialog->previewSwitch(), dialog->findChild<QWidget *>(u"dialogCancel"_s),
                                     dialog->primaryButton()};
        for (QWidget *next : order) {
            // Each Tab goes to whichever widget has the focus now, so the first wrong step fails
            // by itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void chapterWithoutANumberCannotTakeALesson()
    {
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        // The third chapter has the id "x-9", and the request needs a number for
        // course_section_id.
        click(e.addLesson(2));
        QTRY_VERIFY(e.dialog<LessonDialog>());
        LessonDialog *dialog = e.dialog<LessonDialog>();
        QTest::keyClicks(dialog->titleInput(), u"Momentum"_s);
        QTest::keyClicks(dialog->addressInput(), u"https://youtu.be/abcdefghijk"_s);
        click(dialog->primaryButton());
        QTRY_VERIFY(e.message().startsWith(u"Could not add lesson: "_s));
        // Some reason has to follow the opening words, but its wording is left open.
        QVERIFY(e.message().size() > u"Could not add lesson: "_s.size());
        // The add fails inside the client, before anything is sent, and the dialog keeps what was
        // typed.
        QCOMPARE(service->requests().size(), 1);
        QVERIFY(dialog->isVisible());
    }

    void editStartsFromTheStoredLesson_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("free");
        // The row is found by its shown title, while the dialog starts from the stored one with
        // its marker. Saving without a change thus keeps the marker.
        QTest::newRow("marker kept, switch on") << u"Introduction"_s << u"Introduction (Free Demo)"_s
                                                << u"https://www.youtube.com/watch?v=ZM8ECpBuQYE"_s << u"12"_s
                                                << u"YouTube Video / Shorts"_s << true;
        // With no video address the embed address fills the field, "direct" is shown as the MP4
        // choice, and -5 minutes leave the duration empty.
        QTest::newRow("embed address, direct, negative minutes")
            << u"Vectors"_s << u"Vectors"_s << u"https://player.vimeo.com/video/76979871"_s << QString()
            << u"Direct MP4 Stream"_s << false;
        // A provider the dialog does not know is shown as the first choice, YouTube. The switch is
        // on from the stored flag, as this title has no marker.
        QTest::newRow("unknown provider, no address") << u"No video"_s << u"No video"_s << QString() << u"20"_s
                                                      << u"YouTube Video / Shorts"_s << true;
    }
    void editStartsFromTheStoredLesson()
    {
        QFETCH(QString, row);
        QFETCH(QString, title);
        QFETCH(QString, address);
        QFETCH(QString, duration);
        QFETCH(QString, provider);
        QFETCH(bool, free);
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        // The edit button is taken from inside the lesson's own row, since each row has one with
        // the same object name.
        click(e.inRow(row, u"editLesson"_s));
        QTRY_VERIFY(e.dialog<LessonDialog>());
        LessonDialog *dialog = e.dialog<LessonDialog>();
        QCOMPARE(dialog->findChild<QLabel *>(u"dialogTitle"_s)->text(), u"Edit Lesson"_s);
        QCOMPARE(dialog->titleInput()->text(), title);
        QCOMPARE(dialog->addressInput()->text(), address);
        QCOMPARE(dialog->durationInput()->text(), duration);
        QCOMPARE(dialog->providerInput()->currentText(), provider);
        QCOMPARE(dialog->previewSwitch()->isChecked(), free);
    }

    void savesAnEdit()
    {
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        // The first save is refused and the second accepted, so one dialog is taken through both
        // outcomes.
        service->onJson("POST", u"/teacher/lessons/312"_s, 500, R"({"message":"Storage is full."})");
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        click(e.inRow(u"Vectors"_s, u"editLesson"_s));
        QTRY_VERIFY(e.dialog<LessonDialog>());
        LessonDialog *dialog = e.dialog<LessonDialog>();
        // Saved without a change. The provider goes out as "mp4", although the lesson is stored as
        // "direct", and the empty minutes as 0.
        click(dialog->primaryButton());
        QTRY_COMPARE(e.message(), u"Could not update: Storage is full."_s);
        QVERIFY(dialog->isVisible());
        // The embed address goes as the video address; the chapter is not sent.
        QCOMPARE(service->last().body,
                 QByteArray(R"({"title":"Vectors","video_url":"https://player.vimeo.com/video/76979871",)"
                            R"("video_type":"mp4","duration_minutes":0,"is_demo":false,"is_published":true})"));

        MessageBar::containing(e.screen)->dismiss();
        // The same path gets a new reply, and the dialog that stayed open sends its data again.
        service->onJson("POST", u"/teacher/lessons/312"_s, 200, R"({"message":"Lesson updated."})");
        click(dialog->primaryButton());
        QTRY_VERIFY(!e.dialog<LessonDialog>());
        QTRY_COMPARE(service->count("GET", curriculumPath), 2);
        // The refused save and the accepted one; the GET count above shows that just the second
        // led to a reload.
        QCOMPARE(service->count("POST", u"/teacher/lessons/312"_s), 2);
    }

    void aChangeKeepsThePlace_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("focused");
        // The button used, on the row of the same lesson, of the one now in
        // the place of the one deleted, or on the same chapter.
        QTest::newRow("lesson edited") << u"edit"_s << u"Lesson 21.3"_s << u"editLesson"_s;
        // Lesson 21.3 is deleted, 21.4 moves up into its place, and the focus goes to the delete
        // button there.
        QTest::newRow("lesson deleted") << u"delete"_s << u"Lesson 21.4"_s << u"deleteLesson"_s;
        // The two add buttons do not stand in a lesson's row, so there is no lesson to compare.
        QTest::newRow("lesson added") << u"add lesson"_s << QString() << u"addLesson"_s;
        QTest::newRow("chapter added") << u"add chapter"_s << QString() << u"addChapter"_s;
    }
    // After a lesson's or a chapter's change the curriculum loads again at
    // the teacher's place: the chapter at the top stays there, the chapters
    // the teacher closed stay closed, and the focus is on the button used.
    void aChangeKeepsThePlace()
    {
        QFETCH(QString, change);
        QFETCH(QString, lesson);
        QFETCH(QString, focused);
        // Forty chapters of four lessons, so there is plenty to scroll past above and below
        // chapter 21.
        service->onJson("GET", curriculumPath, 200, manyChapters(40, 4));
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        e.stack.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e.stack));
        // Looked up on each call because the reload builds a new list. A pointer taken once would
        // refer to the old one.
        const auto list = [&e] { return e.screen->findChild<CardGrid *>(u"curriculumScroll"_s); };
        // Chapter n at index n - 1.
        const auto topOf = [&list](int index) { return list()->cardRect(index).top(); };
        // Whether a chapter is open is the checked state of its header. The card must have been
        // made already.
        const auto isOpen = [&list](int index) {
            return list()->madeCard(index)->findChild<QAbstractButton *>(u"chapterHeader"_s)->isChecked();
        };
        // Goes null when the old list is destroyed, which is how the test knows later that the
        // list it sees is the new one.
        QPointer<CardGrid> grid = list();
        QVERIFY(grid);
        // Closes chapter 2, above the place scrolled to. If it came back open, the chapters below
        // would move down and the place would be lost.
        click(grid->madeCard(1)->findChild<QAbstractButton *>(u"chapterHeader"_s));
        QVERIFY(!isOpen(1));
        // Moves chapter 20 to 30 pixels above the top edge. With its top at 5000, scrolling on by
        // 5030 leaves it at -30. A chapter cut off by the edge shows that the exact offset is kept
        // and not just the chapter.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + topOf(19) + 30);
        QCOMPARE(topOf(19), -30);
        // Index 20 is chapter 21, the one whose lessons manyChapters() can add to or leave out.
        QWidget *chapter = grid->madeCard(20);
        QVERIFY(chapter);
        QAbstractButton *used = nullptr;
        if (change == u"add chapter") {
            used = e.addChapter();
        } else if (change == u"add lesson") {
            used = chapter->findChild<QAbstractButton *>(u"addLesson"_s);
        } else {
            auto *rows = chapter->findChild<CardGrid *>(u"chapterLessons"_s);
            // Index 2 is the third lesson, id 2103.
            QWidget *row = rows->madeCard(2);
            QVERIFY(row);
            QCOMPARE(row->accessibleName(), u"Lesson 21.3"_s);
            used = row->findChild<QAbstractButton *>(change == u"edit" ? u"editLesson"_s : u"deleteLesson"_s);
        }
        QVERIFY(used);
        // The button is used from the keyboard, and the focus it gets here is what the reload has
        // to bring back.
        used->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(used->hasFocus());
        if (change == u"edit") {
            // The load keeps its first reply, since an edit neither adds nor removes a row.
            service->onJson("POST", u"/teacher/lessons/2103"_s, 200, R"({"message":"Lesson updated."})");
        } else if (change == u"delete") {
            service->onJson("DELETE", u"/teacher/lessons/2103"_s, 200, R"({"message":"Lesson deleted."})");
            // The next load comes without lesson 2103, as the service would answer after the
            // delete.
            service->onJson("GET", curriculumPath, 200, manyChapters(40, 4, 2103));
        } else if (change == u"add lesson") {
            service->onJson("POST", u"/teacher/courses/301/lessons"_s, 200, R"({"message":"Lesson added."})");
            // The next load has a fifth lesson in chapter 21. The chapter grows below the top
            // edge, so what is above must not move.
            service->onJson("GET", curriculumPath, 200, manyChapters(40, 4, 0, true));
        } else {
            service->onJson("POST", u"/teacher/courses/301/sections"_s, 200, R"({"message":"Chapter added."})");
            service->onJson("GET", curriculumPath, 200, manyChapters(41, 4));
        }
        QTest::keyClick(used, Qt::Key_Space);
        if (change == u"delete") {
            QTRY_VERIFY(e.dialog<DeleteLessonDialog>());
            // The delete dialog's buttons are found by object name.
            click(e.dialog<DeleteLessonDialog>()->findChild<QAbstractButton *>(u"dialogPrimary"_s));
        } else if (change == u"add chapter") {
            QTRY_VERIFY(e.dialog<ChapterDialog>());
            QTest::keyClicks(e.dialog<ChapterDialog>()->titleInput(), u"Chapter 41"_s);
            click(e.dialog<ChapterDialog>()->primaryButton());
        } else {
            QTRY_VERIFY(e.dialog<LessonDialog>());
            LessonDialog *dialog = e.dialog<LessonDialog>();
            if (change == u"add lesson") {
                // Typed for a new lesson only; an edit is saved as the dialog filled it in.
                QTest::keyClicks(dialog->titleInput(), u"Lesson 21.5"_s);
                QTest::keyClicks(dialog->addressInput(), u"https://youtu.be/abcdefghijk"_s);
            }
            click(dialog->primaryButton());
        }
        // Waits for the reload to be asked for before looking at the list, which until then is
        // still the old one.
        QTRY_COMPARE(service->count("GET", curriculumPath), 2);
        // The list is built anew.
        QTRY_VERIFY_WITH_TIMEOUT(grid.isNull() && list() && e.loaded(), 20000);
        // The same pixel offset as before the change, in a list made anew.
        QCOMPARE(topOf(19), -30);
        QVERIFY(!isOpen(1));
        // The changed chapter is open, so the focused button can be in view.
        QVERIFY(isOpen(20));
        // The window gets its focus back from the dialog (the offscreen
        // platform does not give it back by itself).
        e.stack.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e.stack));
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        QCOMPARE(now->objectName(), focused);
        // A lesson's buttons are direct children of its row, and the row's name is the title. This
        // tells the right row from the others, whose buttons have the same object names.
        if (!lesson.isEmpty())
            QCOMPARE(now->parentWidget()->accessibleName(), lesson);
        // An add button carries no lesson, so the chapter is known by the index of the card that
        // holds it.
        if (change == u"add lesson")
            QCOMPARE(list()->cardIndexOf(now), 20);
    }

    void deletesALessonOnlyWhenConfirmed()
    {
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        service->onJson("DELETE", u"/teacher/lessons/313"_s, 200, R"({"message":"Lesson deleted."})");
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        // The lesson's own delete button only opens the question; the request waits for the
        // answer.
        click(e.inRow(u"Graphs"_s, u"deleteLesson"_s));
        QTRY_VERIFY(e.dialog<DeleteLessonDialog>());
        QVERIFY(PublicPagesTest::allShownTexts(e.dialog<DeleteLessonDialog>())
                    .contains(u"Are you sure you want to remove this lecture? This action cannot be undone."_s));
        click(e.dialog<DeleteLessonDialog>()->findChild<QAbstractButton *>(u"dialogCancel"_s));
        QTRY_VERIFY(!e.dialog<DeleteLessonDialog>());
        QVERIFY(settle());
        // Settled first, so a delete sent in spite of the cancel would be counted here.
        QCOMPARE(service->requests().size(), 1);

        click(e.inRow(u"Graphs"_s, u"deleteLesson"_s));
        QTRY_VERIFY(e.dialog<DeleteLessonDialog>());
        click(e.dialog<DeleteLessonDialog>()->findChild<QAbstractButton *>(u"dialogPrimary"_s));
        QTRY_COMPARE(service->count("GET", curriculumPath), 2);
        // Request 1 comes right after the load, which also shows that the cancelled try sent
        // nothing. The reload is request 2.
        QCOMPARE(service->requests().at(1).method, QByteArray("DELETE"));
        QCOMPARE(service->requests().at(1).path, u"/teacher/lessons/313"_s);
    }

    void failedDeleteIsReportedWithoutReload()
    {
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        service->onJson("DELETE", u"/teacher/lessons/313"_s, 403, R"({"message":"Not your lesson."})");
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        click(e.inRow(u"Graphs"_s, u"deleteLesson"_s));
        QTRY_VERIFY(e.dialog<DeleteLessonDialog>());
        click(e.dialog<DeleteLessonDialog>()->findChild<QAbstractButton *>(u"dialogPrimary"_s));
        QTRY_COMPARE(e.message(), u"Could not delete: Not your lesson."_s);
        // The service still has the lesson, so there is nothing to load again and the row stays.
        QCOMPARE(service->count("GET", curriculumPath), 1);
        QVERIFY(e.row(u"Graphs"_s));
    }

    void previewChoosesThePlayer_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("played");
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("duration");
        // Without a button name the row itself is clicked. The watch address is turned into the
        // embed one; the question mark at the end of the expected text makes sure the id stops
        // there and options follow.
        QTest::newRow("watch address, by the row") << u"Introduction"_s << QString()
                                                   << u"https://www.youtube.com/embed/ZM8ECpBuQYE?"_s
                                                   << u"Free Preview Enabled"_s << u"Duration: 12 min"_s;
        // An embed address stored alone is played as it is, whatever provider is stored with it.
        QTest::newRow("embed address in the web view") << u"Vectors"_s << u"previewLesson"_s
                                                       << u"https://player.vimeo.com/video/76979871"_s
                                                       << u"Enrolled Only"_s << u"Duration: -5 min"_s;
        // The address decides here and not the provider: a YouTube link stored as mp4 still gets
        // the YouTube player.
        QTest::newRow("capital short link with mp4 provider")
            << u"Graphs"_s << u"previewLesson"_s << u"https://www.youtube.com/embed/abcdefghijk?"_s << u"Enrolled Only"_s
            << u"Duration: 0 min"_s;
    }
    void previewChoosesThePlayer()
    {
        QFETCH(QString, row);
        QFETCH(QString, button);
        QFETCH(QString, played);
        QFETCH(QString, access);
        QFETCH(QString, duration);
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        if (button.isEmpty())
            click(e.row(row));
        else
            click(e.inRow(row, button));
        QTRY_VERIFY(e.dialog<LessonPreviewModal>());
        LessonPreviewModal *modal = e.dialog<LessonPreviewModal>();
        // The title is the shown one, without the marker, and so equals the row's name.
        QCOMPARE(modal->findChild<QLabel *>(u"previewTitle"_s)->text(), row);
        QCOMPARE(modal->findChild<QLabel *>(u"previewChapter"_s)->text(), u"Kinematics"_s);
        QCOMPARE(modal->findChild<QLabel *>(u"previewDuration"_s)->text(), duration);
        QVERIFY(PublicPagesTest::allShownTexts(modal).contains(access));
        QVERIFY(modal->surface());
        // Prints the page on failure, as the address alone would not tell what was built.
        QVERIFY2(modal->surface()->page().contains(played), qPrintable(modal->surface()->page()));
        // These options belong to YouTube's player, so the Vimeo row skips them.
        if (played.contains(u"youtube"_s)) {
            // Annotations shown, captions in English, related videos from anywhere.
            QVERIFY(modal->surface()->page().contains(u"iv_load_policy=1"_s));
            QVERIFY(modal->surface()->page().contains(u"cc_load_policy=1"_s));
            QVERIFY(modal->surface()->page().contains(u"rel=1"_s));
        }
        // The preview works from the lesson already loaded and asks the service for nothing.
        QCOMPARE(service->requests().size(), 1);

        // Goes null when the surface is destroyed, which closing the dialog has to bring about so
        // that a video does not play on.
        QPointer<VideoSurface> surface = modal->surface();
        click(modal->findChild<QAbstractButton *>(u"closePreview"_s));
        QTRY_VERIFY(!e.dialog<LessonPreviewModal>());
        // The player goes with the dialog.
        QTRY_VERIFY(!surface);
        QVERIFY(settle());
        // Closing the preview sends nothing either.
        QCOMPARE(service->requests().size(), 1);
    }

    void previewWithoutAnAddressShowsTheNotice()
    {
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        click(e.inRow(u"No video"_s, u"previewLesson"_s));
        QTRY_VERIFY(e.dialog<LessonPreviewModal>());
        LessonPreviewModal *modal = e.dialog<LessonPreviewModal>();
        // Without an address no player is made at all; the notice stands in its place.
        QVERIFY(!modal->surface());
        QVERIFY(PublicPagesTest::allShownTexts(modal).contains(u"No valid video URL set for this lesson."_s));
        QCOMPARE(modal->findChild<QLabel *>(u"previewDuration"_s)->text(), u"Duration: 20 min"_s);
        QVERIFY(PublicPagesTest::allShownTexts(modal).contains(u"Free Preview Enabled"_s));
        QCOMPARE(modal->findChild<QLabel *>(u"previewChapter"_s)->text(), u"Loose Ends"_s);
        // The dialog can be closed by its cross as well as by the button the other previews use.
        click(modal->findChild<QAbstractButton *>(u"dialogClose"_s));
        QTRY_VERIFY(!e.dialog<LessonPreviewModal>());
    }

    // Installed without its video player, the client says so in the frame.
    void previewWithoutThePlayerSaysWhy()
    {
        // Replaces the fake factory with one that looks for the player in a file which is not
        // there.
        ModuleVideoSurface::install(QDir::temp().filePath(u"no-such-player.so"_s));
        // Runs however the test ends, also when a check fails and returns early. The tests after
        // this one would otherwise find no player.
        const auto restore = qScopeGuard(installFakeSurfaces);
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        // This lesson has an address that plays in another test, so the missing surface is due to
        // the player and not to the lesson.
        click(e.row(u"Introduction"_s));
        QTRY_VERIFY(e.dialog<LessonPreviewModal>());
        LessonPreviewModal *modal = e.dialog<LessonPreviewModal>();
        QVERIFY(!modal->surface());
        auto *notice = modal->findChild<QWidget *>(u"previewUnavailable"_s);
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        // Compared with the text the surface class supplies, so a change of wording there does not
        // break the test.
        QVERIFY(PublicPagesTest::allShownTexts(modal).contains(ModuleVideoSurface::missingText()));
        click(modal->findChild<QAbstractButton *>(u"dialogClose"_s));
        QTRY_VERIFY(!e.dialog<LessonPreviewModal>());
    }

    void previewOfBlanksTakesTheWebViewsWay()
    {
        CourseLesson lesson;
        lesson.title = u"Blank"_s;
        lesson.videoUrl = u"   "_s;
        // A good embed address beside a video address of blanks. Blanks are not empty, so the
        // video address is still taken and this one must not be used.
        lesson.videoEmbedUrl = u"https://youtu.be/abcdefghijk"_s;
        QWidget page;
        // The modal is made directly, without the editor or the service. The page is its parent
        // and destroys it at the end of the test.
        auto *modal = new LessonPreviewModal(lesson, u"Chapter"_s, &page);
        QCOMPARE(modal->address(), u"   "_s);
        // No video id can be found in blanks, and the notice about a missing address is kept for a
        // lesson that has none.
        QVERIFY(!modal->youtubeId());
        QVERIFY(!PublicPagesTest::allShownTexts(modal).contains(u"No valid video URL set for this lesson."_s));
        // Blanks are no web address: nothing is framed.
        QVERIFY(!modal->surface());
    }

    // Drawn inside a page rather than as a window of its own, a sheet fits
    // itself to the window and stands in the middle of it at that size.
    void sheetInsideAPageIsCentred_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1280") << 1280;
        QTest::newRow("760") << 760;
        QTest::newRow("420") << 420;
    }
    void sheetInsideAPageIsCentred()
    {
        QFETCH(int, width);
        CourseLesson lesson;
        lesson.title = u"Notes"_s;
        QWidget window;
        window.resize(width, 820);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *modal = new LessonPreviewModal(lesson, u"Chapter"_s, &window);
        // With the flag Qt::Widget the dialog stops being a window and becomes a part of the page.
        // setParent() also hides it, so show() has to come after.
        modal->setParent(&window, Qt::Widget);
        // Starts it in the corner, so a right position below has to come from the sheet placing
        // itself.
        modal->move(0, 0);
        modal->show();
        const QRect placed = modal->geometry();
        // At most 520 wide, with 32 pixels kept free: windows of 1280 and 760 give 520, while 420
        // gives 388.
        QCOMPARE(placed.width(), std::min(520, width - 32));
        QCOMPARE(placed.center().x(), window.rect().center().x());
        // Centred from top to bottom too, but no nearer to the edge than 24. A sheet 400 high
        // starts at 210; one 800 high would start at 10 and is moved to 24.
        QCOMPARE(placed.top(), std::max(24, (820 - placed.height()) / 2));
    }
    void editCourseDetailsKeepsTheTitle()
    {
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        click(e.screen->findChild<QAbstractButton *>(u"editCourse"_s));
        QTRY_VERIFY(qobject_cast<TeacherCourseCreateScreen *>(e.stack.top()));
        // Ends the form with the result true, standing in for a successful save without filling it
        // in.
        e.stack.pop(QVariant(true));
        QTRY_COMPARE(e.stack.top(), e.screen.data());
        QVERIFY(settle());
        // Coming back does not load the curriculum again, and the header keeps the title the
        // editor was opened with.
        QCOMPARE(service->count("GET", curriculumPath), 1);
        QCOMPARE(e.screen->findChild<QLabel *>(u"curriculumTitle"_s)->text(), u"Class 12 Physics: Mechanics"_s);
    }

    void refreshKeyReloads()
    {
        service->onJson("GET", curriculumPath, 200, curriculumJson());
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        auto *scroll = e.screen->findChild<QWidget *>(u"curriculumScroll"_s);
        // The key is sent to the list of chapters, so it has to work from there and not just from
        // the screen itself.
        scroll->setFocus();
        QTest::keyClick(scroll, Qt::Key_F5);
        QTRY_COMPARE(service->count("GET", curriculumPath), 2);
        // Lets the second load finish before the editor is destroyed at the end of the test.
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
    }
};

QTEST_MAIN(TestUiTeacherCourseCurriculum)
#include "test_ui_teacher_course_curriculum.moc"
