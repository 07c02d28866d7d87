/*
 * Lists the looks of a test's whole course: the list, the start page, the taking of it, the
 * submission, the result and the certificate. The tests and results handed to the screens are
 * written as JSON and read through the models' own fromJson, so they pass through the same parsing
 * as any other JSON given to it. Flags on the two builders choose the variant, and small steps
 * then choose an option or scroll down.
 */
#include "gallery_student_tests_screens.h"

#include "screens/student/student_shell.h"
#include "screens/student/student_test_certificate_screen.h"
#include "screens/student/student_test_result_screen.h"
#include "screens/student/student_test_start_screen.h"
#include "screens/student/student_test_submitted_screen.h"
#include "screens/student/student_test_take_screen.h"
#include "utils/json_tree.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

// The sample service's kinematics test, as the tests list and the detail give it.
TestModel kinematics(bool withQuestions, int minutes = 30)
{
    // The object is left open here so that the questions can still be added; the brace appended at
    // the end closes it. The totals are kept in step by hand: three questions of 4 marks make 12.
    QByteArray json = R"({"id":501,"title":"Kinematics Chapter Test","subject":"Physics","chapter":"Kinematics",
        "course_title":"Class 12 Physics: Mechanics to Modern Physics","teacher_name":"Dr. Meera Iyer",
        "total_questions":3,"total_marks":12,"passing_marks":6,"duration_minutes":)"
        + QByteArray::number(minutes) + R"(,"has_negative_marking":true,"negative_marking_per_question":1)";
    if (withQuestions) {
        // The json delimiter is needed because the last question ends in a bracket followed by a
        // quote, which would close a plain raw string early.
        json += R"json(,"questions":[
            {"id":5011,"question_text":"A body starts from rest with uniform acceleration 2 m/s². Its velocity after 5 s is",
             "options":["5 m/s","10 m/s","20 m/s","2.5 m/s"],"marks":4},
            {"id":5012,"question_text":"The slope of a velocity-time graph gives",
             "options":["Displacement","Speed","Acceleration","Jerk"],"marks":4},
            {"id":5013,"question_text":"A ball thrown vertically up returns after 4 s. Its initial speed is (g = 10 m/s²)",
             "options":["10 m/s","20 m/s","40 m/s","5 m/s"],"marks":4}])json";
    }
    json += "}";
    // The result is dereferenced without a check, so the pieces must join into valid JSON
    // whichever flags are passed.
    return TestModel::fromJson(*Json::parseObject(json));
}

// The figures agree with the answers below. Passed: both choices are correct, 2 x 4 = 8 marks.
// Failed: the first choice is 2 where 0 is correct, which costs 1 mark, and the second is -1, no
// option chosen, so the score is -1 with 0 correct.
TestResult result(bool passed)
{
    // The choice is wrapped in QByteArray because + cannot join two plain string literals.
    const QByteArray json = R"({"test_id":511,"test_title":"Laws of Motion Quiz","total_marks":8,"correct_answers":)"
        + QByteArray(passed ? R"(2,"score_obtained":8,"is_passed":true)" : R"(0,"score_obtained":-1,"is_passed":false)")
        + R"(,"answers":[
            {"question_text":"A body at rest stays at rest unless acted on by a force. This is","options":
             ["Newton's first law","Newton's second law","Newton's third law","Hooke's law"],"selected_index":)"
        + QByteArray(passed ? "0" : "2") + R"(,"correct_index":0,"explanation":"The law of inertia is Newton's first law."},
            {"question_text":"The SI unit of force is","options":["Joule","Newton","Watt","Pascal"],"selected_index":)"
        + QByteArray(passed ? "1" : "-1") + R"(,"correct_index":1}]})";
    return TestResult::fromJson(*Json::parseObject(json));
}

void chooseSecondOption(QWidget *screen)
{
    // With fewer than two tiles there is no second option, and the screen stays unanswered.
    const QList<QAbstractButton *> tiles = screen->findChildren<QAbstractButton *>(QStringLiteral("optionTile"));
    if (tiles.size() > 1)
        tiles.at(1)->click();
}

void scrollToEnd(QWidget *screen)
{
    // Searching for QAbstractScrollArea takes in list views as well as plain scroll areas. The
    // delay leaves time for the layout, on which the maximum depends.
    QTimer::singleShot(150, screen, [screen] {
        for (QAbstractScrollArea *scroll : screen->findChildren<QAbstractScrollArea *>()) {
            if (scroll->isVisibleTo(screen))
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        }
    });
}

} // namespace

QList<GalleryScreen> studentTestsGalleryScreens()
{
    QList<GalleryScreen> screens;
    screens.append({QStringLiteral("student-tests"), GalleryAccount::student, [] { return new StudentShell(StudentTab::tests); }});
    screens.append({QStringLiteral("student-tests-history"), GalleryAccount::student,
                    [] { return new StudentShell(StudentTab::tests); }, scrollToEnd});
    screens.append({QStringLiteral("student-test-start"), GalleryAccount::student,
                    [] { return new StudentTestStartScreen(kinematics(false)); }, {}, true});
    screens.append({QStringLiteral("student-test-taking"), GalleryAccount::student,
                    [] { return new StudentTestTakeScreen(kinematics(true)); }, chooseSecondOption, true});
    // One minute in all puts the timer into its last minute from the start.
    screens.append({QStringLiteral("student-test-taking-last-minute"), GalleryAccount::student,
                    [] { return new StudentTestTakeScreen(kinematics(true, 1)); }, {}, true});
    // The test still says it has three questions, but carries no list of them.
    screens.append({QStringLiteral("student-test-taking-empty"), GalleryAccount::student, [] {
                        TestModel test = kinematics(false);
                        return new StudentTestTakeScreen(test);
                    }, {}, true});
    screens.append({QStringLiteral("student-test-submitted"), GalleryAccount::student,
                    [] { return new StudentTestSubmittedScreen(QStringLiteral("Kinematics Chapter Test"), 2, 3); }, {}, true});
    screens.append({QStringLiteral("student-test-result-passed"), GalleryAccount::student,
                    [] { return new StudentTestResultScreen(result(true)); }, {}, true});
    screens.append({QStringLiteral("student-test-result-failed"), GalleryAccount::student,
                    [] { return new StudentTestResultScreen(result(false)); }, {}, true});
    // This is the same test id that result() uses, passed as text.
    screens.append({QStringLiteral("student-test-certificate"), GalleryAccount::student,
                    [] { return new StudentTestCertificateScreen(QStringLiteral("511")); }, {}, true});
    return screens;
}
