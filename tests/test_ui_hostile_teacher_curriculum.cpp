// The curriculum editor when the service answers badly: the load shows its
// text over "Retry"; a chapter, a lesson edit and a removal each report
// their own prefix with the failure's words, keep the dialog and what was
// typed, and go through once the service is healthy. A 2xx reply of a
// change is not read, so any of them counts as success. A curriculum of a
// hundred thousand lessons keeps few of them live and edits the last;
// megabyte titles and durations show cut, the lessons' buttons in view.

#include "hostile_replies.h"
#include "public_pages_test_support.h"
#include "screens/teacher/teacher_course_curriculum_dialogs.h"
#include "screens/teacher/teacher_course_curriculum_screen.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "widgets/card_grid.h"
#include "widgets/display_text.h"
#include "widgets/failure_text.h"
#include "widgets/limited_text.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/status_badge.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace CurriculumDialogs;
using Hostile::Fault;

namespace {

// The id 301 has to agree in three places: this path, the reply below and the course that Editor
// passes to the screen. Otherwise the screen would ask for a path that has no registered reply.
const QString curriculumPath = u"/teacher/courses/301/curriculum"_s;
// One chapter, 31, with one lesson, 311. The tests of editing and deleting use that lesson id in
// the paths of their requests.
const QByteArray curriculumJson = R"({"course":{"id":301,"title":"Physics","total_lessons":1,"sections":[
 {"id":31,"title":"Kinematics","lessons":[{"id":311,"title":"Vectors","video_url":"https://youtu.be/abcdefghijk"}]}]}})";

// These faults arrive with a 2xx status, and a change is judged by its status alone. They must be
// the same ones for which writeFailure() gives a null text, since the tests branch here before
// they look at the message.
bool readsAsSuccess(Fault fault)
{
    return fault == Fault::emptyBody || fault == Fault::listBody || fault == Fault::wrongKinds;
}

// A write that reads as done shows nothing; one whose connection dropped
// may have gone through, and says so about `what`; any other shows its
// failure.
QString writeFailure(Fault fault, const QString &prefix, const QString &what)
{
    // No default label, so that a compiler can warn when a Fault is added without a text here.
    // With the prefix "Could not update: ", serverBare gives the prefix followed by
    // Hostile::statusFallback; a dropped connection takes no prefix, as the write is not known to
    // have failed.
    switch (fault) {
    case Fault::serverMessage: return prefix + Hostile::serviceMessage;
    case Fault::serverBare: return prefix + Hostile::statusFallback;
    case Fault::emptyBody:
    case Fault::listBody:
    case Fault::wrongKinds: return QString();
    case Fault::hang: return prefix + Hostile::timeoutText;
    case Fault::dropped: return Hostile::mayHaveGoneThrough(what);
    }
    return QString();
}

// Opens the curriculum screen of course 301 in a window of fixed size, over a plain page. Unlike
// the course form's helper it does not wait for the load to end, because load() needs to see it
// fail; the other tests poll loaded() first. The replies must be registered before an Editor is
// made.
struct Editor
{
    // Also the yardstick in lessonsWithHugeTitles(), which checks widths and button positions
    // against it.
    static constexpr QSize size{1000, 900};
    NavigationStack stack;
    QPointer<TeacherCourseCurriculumScreen> screen;

    Editor()
    {
        Course course;
        course.id = u"301"_s;
        course.title = u"Physics"_s;
        stack.push(new QWidget);
        screen = new TeacherCourseCurriculumScreen(course);
        stack.push(screen);
        stack.resize(size);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
    }
    bool loaded() const { return screen->view()->phase() == AsyncViewBase::Phase::loaded; }
    QString message() const { return MessageBar::containing(screen)->text(); }
    // Gives null when the button does not exist, which load() uses to show that a failed page
    // offers no "addChapter".
    QAbstractButton *find(const QString &name) const { return screen->findChild<QAbstractButton *>(name); }
};

} // namespace

// Signs in as a teacher. The tests of changes count GETs of curriculumPath: 1 means that only the
// first load took place, 2 that the change led to a reload.
class TestUiHostileTeacherCurriculum : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostileTeacherCurriculum()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:

    void load_data()
    {
        Hostile::addRows([](Fault fault) {
            // The reply must hold its "course": an empty or misfitting one cannot be shown.
            if (fault == Fault::serverMessage || fault == Fault::serverBare)
                return Hostile::asyncViewText(fault, AsyncViewBase::unreachableText());
            // A timeout and a lost connection share one text when loading, because nothing was
            // changed and trying again does no harm. For writes the two are told apart in
            // writeFailure().
            if (fault == Fault::hang || fault == Fault::dropped)
                return AsyncViewBase::unreachableText();
            // Left for emptyBody, listBody and wrongKinds, the same three that count as success
            // for a change: here the body is needed, there it is not.
            return FailureText::unreadable();
        });
    }
    void load()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        // "sections" is an object here where the healthy reply has a list.
        Hostile::script(*service, "GET", curriculumPath, fault, R"({"course":{"id":301,"sections":{"id":31}}})");
        Editor e;
        QTRY_COMPARE_WITH_TIMEOUT(e.screen->view()->phase(), AsyncViewBase::Phase::failed, 20000);
        QCOMPARE(e.screen->view()->errorMessage(), expected);
        // No chapter can be added to a curriculum that has not been loaded.
        QVERIFY(!e.find(u"addChapter"_s));

        service->onJson("GET", curriculumPath, 200, curriculumJson);
        // Loads again through the view itself, without a click on "Retry".
        e.screen->view()->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        QVERIFY(e.find(u"addChapter"_s));
    }

    void addChapter_data()
    {
        Hostile::addRows([](Fault fault) { return writeFailure(fault, u"Could not add chapter: "_s, u"Your chapter"_s); });
    }
    // There are three outcomes. A 2xx closes the dialog and reloads; a dropped connection does the
    // same but also shows a message; any other failure leaves the dialog open with its text, and a
    // second press then succeeds.
    void addChapter()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        service->onJson("GET", curriculumPath, 200, curriculumJson);
        Hostile::script(*service, "POST", u"/teacher/courses/301/sections"_s, fault, R"({"section":{"id":[1]}})");
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        click(e.find(u"addChapter"_s));
        QTRY_VERIFY(e.screen->findChild<ChapterDialog *>());
        // A QPointer, because the dialog is deleted when it closes; it turns null then, and that
        // is what the checks wait for.
        QPointer<ChapterDialog> dialog = e.screen->findChild<ChapterDialog *>();
        QTest::keyClicks(dialog->titleInput(), u"Optics"_s);
        click(dialog->primaryButton());
        if (readsAsSuccess(fault)) {
            QTRY_VERIFY(!dialog);
            QTRY_COMPARE(service->count("GET", curriculumPath), 2);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(Hostile::matches(e.message(), expected), 20000);
        if (fault == Fault::dropped) {
            // It may have gone through: the dialog closes and the curriculum
            // loads again to show whether it did.
            QTRY_VERIFY(!dialog);
            QTRY_COMPARE(service->count("GET", curriculumPath), 2);
            QVERIFY(settle());
            // Exactly one POST even after things have settled: sending it again by itself could
            // add the chapter twice.
            QCOMPARE(service->count("POST", u"/teacher/courses/301/sections"_s), 1);
            return;
        }
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->titleInput()->text(), u"Optics"_s);
        // Still the first load alone. A failed change does not reload the page underneath the open
        // dialog.
        QCOMPARE(service->count("GET", curriculumPath), 1);

        MessageBar::containing(e.screen)->dismiss();
        // Has no "section" at all, which is enough because the reply's body is not read.
        service->onJson("POST", u"/teacher/courses/301/sections"_s, 200, R"({"message":"Chapter added."})");
        // Pressed without typing again, so the second request is made from what the dialog kept.
        click(dialog->primaryButton());
        QTRY_VERIFY(!dialog);
        QTRY_COMPARE(service->count("GET", curriculumPath), 2);
    }

    // A hundred thousand lessons, in one chapter or one per chapter: few
    // chapters and lessons live, and the first and the last lesson each open
    // their edit dialog.
    void aHundredThousandLessons_data()
    {
        Hostile::addCountlessShapes("lessons", "lesson");
    }

    void aHundredThousandLessons()
    {
        QFETCH(int, chapters);
        QFETCH(int, lessons);
        // The same total in different shapes: `chapters` sections with `lessons` lessons in each,
        // every lesson with a duration of 12 minutes.
        const QByteArray reply = "{\"course\":{\"id\":301,\"title\":\"Physics\",\"sections\":"
                                 + Hostile::sections(chapters, lessons, "\"duration_minutes\":12") + "}}";
        service->onJson("GET", curriculumPath, 200, reply);
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), Hostile::floodMs);
        auto *list = e.screen->findChild<CardGrid *>(u"curriculumScroll"_s);
        QVERIFY(list);
        QCOMPARE(list->count(), chapters);
        QTRY_VERIFY(list->cardAt(0));
        QVERIFY(list->height() <= e.stack.height());

        // The first and the last lesson as chapter and row. With one chapter of 100,000 lessons
        // the last is {0, 99999}; with 100,000 chapters of one lesson it is {99999, 0}.
        for (const auto &[chapter, row] : {std::pair{0, 0}, std::pair{chapters - 1, lessons - 1}}) {
            QWidget *card = list->ensureCard(chapter);
            CardGrid *rows = nullptr;
            // The lessons have a grid of their own inside the chapter's card, which may appear
            // later than the card, so it is looked up again at each try.
            QTRY_VERIFY((rows = card->findChild<CardGrid *>(u"chapterLessons"_s)) && rows->isVisible());
            QCOMPARE(rows->count(), lessons);
            QWidget *shown = rows->ensureCard(row);
            QVERIFY(shown);
            // Lessons are numbered on through the chapters. The last one is 0 * 100000 + 99999 + 1
            // = 100000 in the one shape and 99999 * 1 + 0 + 1 = 100000 in the other.
            const QString title = u"Lesson %1"_s.arg(chapter * lessons + row + 1);
            QCOMPARE(shown->accessibleName(), title);
            click(shown->findChild<QAbstractButton *>(u"editLesson"_s));
            QPointer<LessonDialog> dialog;
            QTRY_VERIFY((dialog = e.screen->findChild<LessonDialog *>()) && dialog->isVisible());
            QCOMPARE(dialog->titleInput()->text(), title);
            // Closes the dialog without saving. It has to be out of the way before the next round,
            // which searches for a LessonDialog again.
            dialog->reject();
            QTRY_VERIFY(!dialog || !dialog->isVisible());
        }
        QTRY_VERIFY(list->madeCount() <= CardGrid::liveBudget);
        // Twice the budget, since the lesson grids of more than one chapter can be alive together.
        QTRY_VERIFY(e.screen->findChildren<QAbstractButton *>(u"lessonRow"_s).size() <= 2 * CardGrid::liveBudget);
        // Bounds the widgets of any kind, so something built per lesson under another name would
        // be noticed as well.
        QVERIFY(e.screen->findChildren<QWidget *>().size() < 10000);
    }

    // Chapter and lesson titles and durations of a megabyte show cut, the
    // lesson's buttons stand in its row inside the window, and they work at
    // once.
    void lessonsWithHugeTitles()
    {
        // 11 bytes with the space, so 11 * 95326 = 1,048,586 bytes.
        const QByteArray title = QByteArray("Kinematics ").repeated(95326);
        QVERIFY(title.size() > 1'000'000);
        const QByteArray huge = Hostile::megabyteText();
        service->onJson("GET", curriculumPath, 200,
                        "{\"course\":{\"id\":301,\"title\":\"Physics\",\"duration_text\":\"" + huge
                            + "\",\"sections\":[{\"id\":31,\"title\":\"" + title + "\",\"lessons\":[{\"id\":311,\"title\":\""
                            + title + "\",\"duration_text\":\"" + huge + "\"}]}]}}");
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), Hostile::floodMs);
        QAbstractButton *row = nullptr;
        QTRY_VERIFY((row = e.find(u"lessonRow"_s)) && row->isVisible());
        for (const QString &name : {u"chapterTitle"_s, u"lessonDuration"_s}) {
            auto *label = e.screen->findChild<QLabel *>(name);
            QVERIFY2(label && label->text().size() <= displayTextLength, qPrintable(name));
        }
        const QList<StatusBadge *> chips = e.screen->findChildren<StatusBadge *>(u"statChip"_s);
        // The exact number also keeps the loop below from passing on an empty list.
        QCOMPARE(chips.size(), 3);
        for (const StatusBadge *chip : chips) {
            QVERIFY(chip->label().size() <= displayTextLength);
            QVERIFY(chip->width() < Editor::size.width());
        }
        auto *chapterTitle = e.screen->findChild<QLabel *>(u"chapterTitle"_s);
        QVERIFY(chapterTitle && chapterTitle->text().size() <= displayTextLength);
        auto *lessonTitle = e.screen->findChild<LimitedText *>(u"lessonTitle"_s);
        QVERIFY(lessonTitle && lessonTitle->text().size() <= displayTextLength);
        QVERIFY(row->accessibleName().size() <= displayTextLength);
        QVERIFY(e.find(u"chapterHeader"_s)->accessibleName().size() <= displayTextLength);
        // The card and the row stand at the heights their texts take.
        QTRY_COMPARE(row->height(), row->heightForWidth(row->width()));
        QWidget *card = e.screen->findChild<QWidget *>(u"chapterCard"_s);
        QTRY_COMPARE(card->height(), card->heightForWidth(card->width()));
        e.stack.repaint();
        // The window as it was made: a page too wide for it would widen it.
        const QRect window(QPoint(), Editor::size);
        QCOMPARE(e.stack.size(), Editor::size);
        for (const QString &name : {u"previewLesson"_s, u"editLesson"_s, u"deleteLesson"_s}) {
            auto *button = row->findChild<QAbstractButton *>(name);
            QVERIFY2(button && button->isVisible(), qPrintable(name));
            // mapTo() turns the button's corner into the row's coordinates. Lying inside the row
            // is not enough, as the row itself could reach past the window's edge; the next check
            // therefore does the same against the window.
            QVERIFY2(row->rect().contains(QRect(button->mapTo(row, QPoint()), button->size())), qPrintable(name));
            QVERIFY2(window.contains(QRect(button->mapTo(&e.stack, QPoint()), button->size())), qPrintable(name));
        }
        click(e.find(u"editLesson"_s));
        QTRY_VERIFY(e.screen->findChild<LessonDialog *>());
    }

    void editLesson_data()
    {
        Hostile::addRows([](Fault fault) { return writeFailure(fault, u"Could not update: "_s, u"Your lesson"_s); });
    }
    void editLesson()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        service->onJson("GET", curriculumPath, 200, curriculumJson);
        Hostile::script(*service, "POST", u"/teacher/lessons/311"_s, fault, R"({"lesson":{"id":{"x":1}}})");
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        click(e.find(u"editLesson"_s));
        QTRY_VERIFY(e.screen->findChild<LessonDialog *>());
        QPointer<LessonDialog> dialog = e.screen->findChild<LessonDialog *>();
        // The field opens with the lesson's present title, so without clearing it the typed text
        // would be added to "Vectors".
        dialog->titleInput()->clear();
        QTest::keyClicks(dialog->titleInput(), u"Vectors and scalars"_s);
        click(dialog->primaryButton());
        if (readsAsSuccess(fault)) {
            QTRY_VERIFY(!dialog);
            QTRY_COMPARE(service->count("GET", curriculumPath), 2);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(Hostile::matches(e.message(), expected), 20000);
        if (fault == Fault::dropped) {
            QTRY_VERIFY(!dialog);
            // The lesson may or may not have been changed, and the reload is what shows the user
            // which of the two it was.
            QTRY_COMPARE(service->count("GET", curriculumPath), 2);
            QVERIFY(settle());
            QCOMPARE(service->count("POST", u"/teacher/lessons/311"_s), 1);
            return;
        }
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->titleInput()->text(), u"Vectors and scalars"_s);
        // The page below was not loaded again, so it still shows the old title while the dialog
        // holds the new one.
        QCOMPARE(service->count("GET", curriculumPath), 1);
    }

    void deleteLesson_data()
    {
        Hostile::addRows([](Fault fault) { return writeFailure(fault, u"Could not delete: "_s, u"The deletion"_s); });
    }
    // The removal has to be confirmed in a dialog before the DELETE is sent. Success and a dropped
    // connection both reload the curriculum; after any other failure it stays as it was loaded.
    void deleteLesson()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        service->onJson("GET", curriculumPath, 200, curriculumJson);
        Hostile::script(*service, "DELETE", u"/teacher/lessons/311"_s, fault, R"({"deleted":"yes"})");
        Editor e;
        QTRY_VERIFY_WITH_TIMEOUT(e.loaded(), 20000);
        click(e.find(u"deleteLesson"_s));
        QTRY_VERIFY(e.screen->findChild<DeleteLessonDialog *>());
        click(e.screen->findChild<DeleteLessonDialog *>()->findChild<QAbstractButton *>(u"dialogPrimary"_s));
        if (readsAsSuccess(fault)) {
            QTRY_COMPARE(service->count("GET", curriculumPath), 2);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(Hostile::matches(e.message(), expected), 20000);
        if (fault == Fault::dropped) {
            // The curriculum loads again to show whether it went.
            QTRY_COMPARE(service->count("GET", curriculumPath), 2);
            QVERIFY(settle());
            // The DELETE is sent once only, even though its outcome is unknown.
            QCOMPARE(service->count("DELETE", u"/teacher/lessons/311"_s), 1);
            return;
        }
        QCOMPARE(service->count("GET", curriculumPath), 1);
        QVERIFY(e.loaded());
        // The lesson's row must still be there: it may not be taken off the page before the
        // service has confirmed the removal.
        QVERIFY(e.find(u"lessonRow"_s));
    }
};

QTEST_MAIN(TestUiHostileTeacherCurriculum)
#include "test_ui_hostile_teacher_curriculum.moc"
