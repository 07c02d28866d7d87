// The demo teacher builds the curriculum of the sample service's empty draft
// course, run in-process: a chapter, a lesson in it, an edit and the
// lesson's removal, each shown by the page's next load.

#include "sample_service_case.h"
#include "screens/teacher/teacher_course_curriculum_dialogs.h"
#include "screens/teacher/teacher_course_curriculum_screen.h"
#include "teacher_destination_harness.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "widgets/empty_state.h"
#include "widgets/limited_text.h"
#include "widgets/status_badge.h"
#include "widgets/toggle_switch.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace CurriculumDialogs;

namespace {

// The texts of the labels (a lesson's title is a LimitedText) of the name.
QStringList texts(const QWidget *root, const QString &objectName)
{
    // Searching for QWidget first lets one call cover both classes. A widget of that name but of
    // neither class adds nothing, so the list can be shorter than the number of matches.
    QStringList shown;
    for (const QWidget *widget : root->findChildren<QWidget *>(objectName)) {
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            shown << label->text();
        else if (const auto *limited = qobject_cast<const LimitedText *>(widget))
            shown << limited->text();
    }
    return shown;
}

// Reads the chips by their label() in the order findChildren() gives them; the test relies on the
// sections chip coming first and the lessons chip second.
QStringList chips(const QWidget *root)
{
    QStringList shown;
    for (const StatusBadge *chip : root->findChildren<StatusBadge *>(u"statChip"_s))
        shown << chip->label();
    return shown;
}

} // namespace

// Runs as the demo teacher, with sign-in and service left to SampleServiceCase. There is one slot
// because each step works on what the step before left in the service: the lesson needs the
// chapter, and the edit and the removal need the lesson.
class TestUiTeacherCourseCurriculumSampleService : public SampleServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherCourseCurriculumSampleService()
        : SampleServiceCase(SampleUser::demoTeacher)
    {
    }

private Q_SLOTS:
    void buildsAndTrimsACurriculum()
    {
        Course draft;
        // The screen is handed just an id and a title; the chapters and lessons checked below come
        // from the page's own loads.
        draft.id = u"304"_s;
        draft.title = u"Physics Lab Experiments (Class 11)"_s;
        auto *screen = new TeacherCourseCurriculumScreen(draft);
        TeacherPageStage stage(screen, QSize(1000, 900));
        // Asks for the phase at each call, so QTRY_VERIFY can repeat it until the load is done.
        const auto loaded = [screen] { return screen->view()->phase() == AsyncViewBase::Phase::loaded; };
        QTRY_VERIFY(loaded());
        QVERIFY(screen->findChild<EmptyState *>(u"curriculumEmpty"_s));

        click(screen->findChild<QAbstractButton *>(u"addChapter"_s));
        QTRY_VERIFY(screen->findChild<ChapterDialog *>());
        ChapterDialog *chapter = screen->findChild<ChapterDialog *>();
        QTest::keyClicks(chapter->titleInput(), u"Measurement and Errors"_s);
        click(chapter->primaryButton());
        // Waiting for the title is enough: the count belongs to the same load, so the next line
        // can compare at once.
        QTRY_COMPARE(texts(screen, u"chapterTitle"_s), QStringList{u"Measurement and Errors"_s});
        QCOMPARE(texts(screen, u"chapterCount"_s), QStringList{u"0 lessons"_s});

        click(screen->findChild<QAbstractButton *>(u"addLesson"_s));
        QTRY_VERIFY(screen->findChild<LessonDialog *>());
        LessonDialog *lesson = screen->findChild<LessonDialog *>();
        QTest::keyClicks(lesson->titleInput(), u"Vernier Callipers"_s);
        QTest::keyClicks(lesson->addressInput(), u"https://youtu.be/ZM8ECpBuQYE"_s);
        QTest::keyClicks(lesson->durationInput(), u"30"_s);
        // One click turns the preview on for the new lesson, which the pill checked below
        // confirms.
        click(lesson->previewSwitch());
        click(lesson->primaryButton());
        QTRY_COMPARE(texts(screen, u"lessonTitle"_s), QStringList{u"Vernier Callipers"_s});
        QCOMPARE(texts(screen, u"lessonDuration"_s), QStringList{u"30 min"_s});
        QVERIFY(screen->findChild<QWidget *>(u"freePreviewPill"_s));
        // Just the first two chips are compared; those after them do not bear on this test.
        QCOMPARE(chips(screen).mid(0, 2), (QStringList{u"1 Sections"_s, u"1 Lessons"_s}));

        click(screen->findChild<QAbstractButton *>(u"editLesson"_s));
        QTRY_VERIFY(screen->findChild<LessonDialog *>());
        // Looked up again because editing opens a dialog of its own; the pointer from the adding
        // step must not be used here.
        lesson = screen->findChild<LessonDialog *>();
        QCOMPARE(lesson->durationInput()->text(), u"30"_s);
        QVERIFY(lesson->previewSwitch()->isChecked());
        // keyClicks() types into the text already there, so without clearing the new title would
        // be joined to the old one.
        lesson->titleInput()->clear();
        QTest::keyClicks(lesson->titleInput(), u"Vernier Callipers and Screw Gauge"_s);
        // The switch was found checked, so this click turns the preview off and the pill has to
        // go.
        click(lesson->previewSwitch());
        click(lesson->primaryButton());
        QTRY_COMPARE(texts(screen, u"lessonTitle"_s), QStringList{u"Vernier Callipers and Screw Gauge"_s});
        QVERIFY(!screen->findChild<QWidget *>(u"freePreviewPill"_s));

        click(screen->findChild<QAbstractButton *>(u"deleteLesson"_s));
        QTRY_VERIFY(screen->findChild<DeleteLessonDialog *>());
        click(screen->findChild<DeleteLessonDialog *>()->findChild<QAbstractButton *>(u"dialogPrimary"_s));
        // No lesson titles would also be found on a page that shows no content yet, so the loaded
        // phase is asked for in the same condition.
        QTRY_VERIFY(loaded() && texts(screen, u"lessonTitle"_s).isEmpty());
        QCOMPARE(texts(screen, u"chapterCount"_s), QStringList{u"0 lessons"_s});
        QCOMPARE(chips(screen).mid(0, 2), (QStringList{u"1 Sections"_s, u"0 Lessons"_s}));
    }
};

QTEST_MAIN(TestUiTeacherCourseCurriculumSampleService)
#include "test_ui_teacher_course_curriculum_sample_service.moc"
