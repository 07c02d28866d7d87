/*
 * Lists gallery entries for the teacher's tests: the list, the test form, a test's questions and
 * the question dialog. Sample models are parsed from fixed JSON and handed to the pages that need
 * them; the list takes none. Steps act on a built page by sending a widget's signal or clicking
 * its button. The question dialog is the exception: its entry shows QuestionBackdrop, which
 * creates the dialog and keeps it centred as the size changes.
 */
#include "gallery_teacher_tests_screens.h"

#include "screens/public/public_views.h"
#include "screens/teacher/teacher_question_dialog.h"
#include "screens/teacher/teacher_shell.h"
#include "screens/teacher/teacher_test_create_screen.h"
#include "screens/teacher/teacher_test_questions_screen.h"
#include "screens/teacher/teacher_tests_screen.h"
#include "utils/json_tree.h"
#include "widgets/adaptive_shell.h"
#include "widgets/filter_chips.h"
#include "widgets/search_field.h"

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

// The sample service's kinematics test as the list gives it.
TestModel kinematics()
{
    // The result of the parse is used directly, so the text has to stay valid JSON, with line
    // breaks only between its parts.
    return TestModel::fromJson(*Json::parseObject(R"({"id":501,"title":"Kinematics Chapter Test","subject":"Physics",
        "chapter":"Kinematics","course_title":"Class 12 Physics: Mechanics to Modern Physics","total_questions":3,
        "total_marks":12,"passing_marks":6,"duration_minutes":30,"status":"running","has_negative_marking":true,
        "negative_marking_per_question":1,"one_attempt_only":true})"));
}

TestQuestionModel velocityQuestion()
{
    // correct_index counts from 0, so 1 points to "10 m/s", the value the explanation works out as
    // 0 + 2 × 5.
    return TestQuestionModel::fromJson(*Json::parseObject(R"({"id":5011,"question_text":
        "A body starts from rest with uniform acceleration 2 m/s². Its velocity after 5 s is",
        "options":["5 m/s","10 m/s","20 m/s","2.5 m/s"],"correct_index":1,"marks":4,
        "explanation":"v = u + at = 0 + 2 × 5 = 10 m/s."})"));
}

// A dimmed page with the dialog drawn inside it: a window of its own would
// be missing from the window's picture.
class QuestionBackdrop : public QWidget
{
public:
    QuestionBackdrop()
    {
        setObjectName(QStringLiteral("galleryDialogBackdrop"));
        // The dialog is a child of the backdrop, which deletes it, and exists before resizeEvent
        // needs it.
        dialog_ = new TeacherQuestionDialog(QStringLiteral("501"), velocityQuestion(), this);
        // Without its window type the dialog is drawn within this widget; the call also leaves it
        // hidden, so show() follows.
        dialog_->setWindowFlags(Qt::Widget);
        dialog_->show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // An opaque page colour goes down first, as no real page lies behind; the second,
        // translucent fill darkens it.
        painter.fillRect(rect(), QColor(0xF0, 0xF4, 0xF9));
        painter.fillRect(rect(), QColor(15, 23, 42, 140));
    }
    void resizeEvent(QResizeEvent *) override
    {
        // Leaves at least 16 pixels on each side: 1200 x 700 gives a dialog of 560 x 660 at 320,
        // 20, and 400 x 600 gives 368 x 568 at 16, 16.
        const QSize size(qMin(560, width() - 32), qMin(660, height() - 32));
        dialog_->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    }

private:
    QPointer<QDialog> dialog_;
};

// A search that matches nothing: the filtered empty state with "Reset".
void searchForNothing(QWidget *screen)
{
    auto *search = screen->findChild<SearchField *>(QStringLiteral("testsSearch"));
    if (!search)
        return;
    search->setText(QStringLiteral("thermodynamics"));
    Q_EMIT search->submitted();
}

void chooseDraftTab(QWidget *screen)
{
    if (auto *tabs = screen->findChild<FilterChips *>(QStringLiteral("testsTabs")))
        Q_EMIT tabs->chipClicked(3);
}

void turnOnNegativeMarking(QWidget *screen)
{
    // A click flips the switch rather than setting it: on a form where it is already on, this
    // would turn it off.
    if (auto *toggle = screen->findChild<QAbstractButton *>(QStringLiteral("testFormNegative")))
        toggle->click();
}

} // namespace

QList<GalleryScreen> teacherTestsGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("teacher-tests"), GalleryAccount::teacher, [] { return new TeacherShell(TeacherTab::tests); }});
    screens.append({QStringLiteral("teacher-tests-draft-tab"), GalleryAccount::teacher,
                    [] { return new TeacherShell(TeacherTab::tests); }, chooseDraftTab});
    screens.append({QStringLiteral("teacher-tests-no-match"), GalleryAccount::teacher,
                    [] { return new TeacherShell(TeacherTab::tests); }, searchForNothing});
    screens.append({QStringLiteral("teacher-test-create"), GalleryAccount::teacher,
                    [] { return new TeacherTestCreateScreen(); }, turnOnNegativeMarking, true});
    screens.append({QStringLiteral("teacher-test-edit"), GalleryAccount::teacher,
                    [] { return new TeacherTestCreateScreen(kinematics()); }, {}, true});
    screens.append({QStringLiteral("teacher-test-questions"), GalleryAccount::teacher,
                    [] { return new TeacherTestQuestionsScreen(kinematics()); }, {}, true});
    screens.append({QStringLiteral("teacher-question-dialog"), GalleryAccount::teacher, [] { return new QuestionBackdrop; }});
    return screens;
}
