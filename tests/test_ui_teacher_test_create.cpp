// The test form on the fake service: the courses it loads (and why not, with
// "Retry", beside their field), the record it sends on create and on edit, the fallbacks of its
// number fields, the refusal of a blank title, the hand-over to the question
// editor after a create and the closing with true after an edit.

#include "test_support.h"

#include "accessibility_support.h"
#include "screens/teacher/teacher_test_create_screen.h"
#include "screens/teacher/teacher_test_questions_screen.h"
#include "utils/json_fields.h"
#include "widgets/busy_button.h"
#include "widgets/drop_down.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/toggle_switch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The third course has an id that is not a number. The tests expect only two entries in the
// drop-down, so it is not offered; the course id is sent as an integer.
const QByteArray coursesReply = R"({"courses":[{"id":301,"title":"Class 12 Physics"},{"id":302,"title":"Class 10 Mathematics"},
    {"id":"c-9","title":"Imported Course"}]})";
const QByteArray unavailable = R"({"message":"Courses are unavailable."})";
// The id 777 decides which questions the editor asks for after a create, so that route has to use
// the same number.
const QByteArray savedReply = R"({"test":{"id":777,"title":"Unit 5","status":"draft"}})";

// A stored test as the list gives it. It carries no course, test type, instructions or setting for
// showing results, which is why an edit is expected to leave those keys out. The status is spliced
// into the text so that one function serves each status row.
TestModel existing(const QByteArray &status = "draft")
{
    return TestModel::fromJson(*Json::parseObject(R"({"id":601,"title":"Algebra","subject":"Mathematics","chapter":"Quadratics",
        "total_marks":12.5,"passing_marks":5,"duration_minutes":45,"has_negative_marking":true,
        "negative_marking_per_question":0.5,"one_attempt_only":false,"status":")" + status + R"("})"));
}

// Shows the form on a real navigation stack and returns once the courses have loaded or failed. By
// then the service has recorded one request, so a save made by a test is found at index 1.
struct Harness
{
    NavigationStack stack;
    // Becomes null by itself when the form is destroyed, which can happen while the harness lives,
    // since a save may close or replace the form.
    QPointer<TeacherTestCreateScreen> form;
    // Shared: the route may complete after this harness is gone.
    std::shared_ptr<std::optional<NavigationStack::Result>> route = std::make_shared<std::optional<NavigationStack::Result>>();

    // The courses reply has to be registered before the form is pushed, because the form asks for
    // them by itself. With a status other than 200 the error body is served instead.
    explicit Harness(FakeService &service, std::optional<TestModel> test = std::nullopt, int coursesStatus = 200)
    {
        service.onJson("GET", u"/teacher/courses"_s, coursesStatus, coursesStatus == 200 ? coursesReply : unavailable);
        // A plain page lies at the bottom, so the form is a pushed route that can close and hand
        // back a result.
        stack.push(new QWidget);
        stack.resize(900, 1100);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        form = new TeacherTestCreateScreen(std::move(test));
        // A QCoro task starts running when it is called and goes on after the returned task is
        // dropped, so the result is written whenever the route ends, without anyone waiting here.
        watch(stack.push(form), route);
        // This ends on success and on failure alike, so tests of failed courses can use the same
        // harness.
        QTRY_VERIFY_WITH_TIMEOUT(!form->loadingCourses(), 20000);
    }
    // Static, with its arguments taken by value: they are copied into the coroutine's frame, and
    // nothing in it refers to the harness after the suspension.
    static QCoro::Task<> watch(QCoro::Task<NavigationStack::Result> pushed,
                               std::shared_ptr<std::optional<NavigationStack::Result>> into)
    {
        *into = co_await std::move(pushed);
    }
    // Empty while the route is open. The Result inside is itself an optional, so "closed without a
    // value" and "not closed yet" stay distinct.
    const std::optional<NavigationStack::Result> &result() const { return *route; }
    template<typename T = QLineEdit>
    T *find(const QString &name) const
    {
        // The search starts at the form, so it does not reach other pages on the stack. It gives
        // null when nothing has that name, which the tests use to prove that a field is absent.
        return form->findChild<T *>(name);
    }
    // Replaces the field's text through key events, as a user would. An empty text leaves the
    // field blank, which is how the fallbacks of the number fields are reached.
    void type(const QString &name, const QString &text) const
    {
        QLineEdit *edit = find(name);
        QVERIFY(edit);
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }
    void save() const
    {
        auto *button = find<BusyButton>(u"testFormSave"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The message bar is looked up from the stack and not from the form, so a message can still be
    // read after the form has been closed or replaced.
    QString message() const { return MessageBar::containing(&stack)->text(); }
};

// A body that cannot be read as an object becomes an empty one, so a comparison of its keys fails
// with a clear difference.
Json::Object bodyOf(const RecordedRequest &request)
{
    return request.json().value_or(Json::Object());
}

// A Boost.JSON object keeps its keys in the order of insertion, so comparing this list checks the
// order of the sent keys as well as their names.
QStringList keysOf(const Json::Object &body)
{
    QStringList keys;
    for (const auto &entry : body)
        keys << QString::fromStdString(std::string(entry.key()));
    return keys;
}

} // namespace

class TestUiTeacherTestCreate : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherTestCreate()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    void loadsCoursesWithoutAQuery()
    {
        Harness harness(*service);
        // The whole target is compared, so a query added to the path would fail here.
        QCOMPARE(service->requests().first().target(), u"/teacher/courses"_s);
        auto *course = harness.find<DropDown>(u"testFormCourse"_s);
        QCOMPARE(course->count(), 2);
        QCOMPARE(course->itemText(0), u"Class 12 Physics"_s);
        // Nothing is chosen in advance; the teacher has to pick a course.
        QCOMPARE(course->currentIndex(), -1);
        QCOMPARE(harness.find<BusyButton>(u"testFormSave"_s)->text(), u"Create & Add Questions"_s);
        // A new test has no questions to manage yet. The button is there only when a stored test
        // is edited.
        QVERIFY(!harness.find<QPushButton>(u"testFormManageQuestions"_s));
        // Visibility is asked relative to the form, so the answer depends on what the form itself
        // hides and not on the state of the window.
        QVERIFY2(!harness.find(u"testFormNegativeAmount"_s)->isVisibleTo(harness.form), "hidden until negative marking is on");
        QCOMPARE(Accessibility::read(harness.find(u"testFormTitle"_s)).name, u"Test Title *"_s);
        auto *negative = harness.find<ToggleSwitch>(u"testFormNegative"_s);
        const Accessibility::Reading reading = Accessibility::read(negative);
        QCOMPARE(reading.name, u"Negative Marking"_s);
        QVERIFY(reading.state.contains(u"checkable"_s) && !reading.state.contains(u"checked"_s));
        // The switch is worked through its accessible action and not by mouse, which proves that a
        // screen reader's user can turn it on and that the amount field follows.
        const Accessibility::Outcome toggled = Accessibility::perform(negative, QAccessibleActionInterface::toggleAction());
        QVERIFY(toggled.offered);
        QVERIFY(toggled.after.state.contains(u"checked"_s));
        QVERIFY(harness.find(u"testFormNegativeAmount"_s)->isVisibleTo(harness.form));
    }

    // The whole form waits behind one spinner for the first outcome of the
    // courses, asked for once; then Tab walks from the title to the course's
    // field (its menu, or "Retry" after a failure) and on to the subject, and
    // F5 outside that field asks nothing again.
    void waitsForTheFirstCourses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("courseStop");
        QTest::newRow("courses") << 200 << u"testFormCourse"_s;
        QTest::newRow("failed") << 500 << u"testFormCoursesRetry"_s;
    }

    void waitsForTheFirstCourses()
    {
        QFETCH(int, status);
        QFETCH(QString, courseStop);
        // A held reply is kept back until release(), so the loading state can be examined without
        // a race.
        StubReply held = StubReply::json(status, status == 200 ? coursesReply : unavailable);
        held.held = true;
        service->on("GET", u"/teacher/courses"_s, held);
        // The harness is not used here because its constructor waits until the courses are no
        // longer loading, which is the very state under test.
        NavigationStack stack;
        stack.push(new QWidget);
        stack.resize(900, 1100);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        auto *form = new TeacherTestCreateScreen();
        stack.push(form);
        QTRY_COMPARE(service->heldCount("GET", u"/teacher/courses"_s), 1);
        QVERIFY(form->loadingCourses());
        auto *loading = form->findChild<QWidget *>(u"testFormLoading"_s);
        QVERIFY(loading && loading->isVisible());
        // The fields are not merely covered by the spinner; they have not been made yet.
        QVERIFY(!form->findChild<QLineEdit *>(u"testFormTitle"_s));

        // The number returned is the count of replies let go, so 1 confirms that a single request
        // was waiting.
        QCOMPARE(service->release("GET", u"/teacher/courses"_s), 1);
        QTRY_VERIFY(!form->loadingCourses());
        QVERIFY(!form->findChild<QWidget *>(u"testFormLoading"_s));
        auto *title = form->findChild<QLineEdit *>(u"testFormTitle"_s);
        QVERIFY(title && title->isVisible());
        // Settling before the count gives a belated second request the chance to be noticed.
        QVERIFY(settle());
        QCOMPARE(service->requests().size(), 1);
        // Key focus belongs to the active window, so the window is activated before the walk with
        // Tab.
        stack.activateWindow();
        title->setFocus();
        QTest::keyClick(title, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), courseStop);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->findChild<QLineEdit *>(u"testFormSubject"_s));
        // The keys go straight to the title, although the focus has moved on to the subject.
        QTest::keyClicks(title, u"Unit 5"_s);
        QTest::keyClick(title, Qt::Key_F5);
        QVERIFY(settle());
        QCOMPARE(service->requests().size(), 1);
        // The same pointer means that F5 did not build the form again, so the typed text could not
        // be lost.
        QCOMPARE(form->findChild<QLineEdit *>(u"testFormTitle"_s), title);
        QCOMPARE(title->text(), u"Unit 5"_s);
    }

    void createSendsTheWholeRecord()
    {
        Harness harness(*service);
        service->onJson("POST", u"/teacher/tests"_s, 200, savedReply);
        // A successful create opens the question editor, which loads its questions, so that reply
        // must be ready before the save.
        service->onJson("GET", u"/teacher/tests/777/questions"_s, 200, R"({"test":{"id":777,"questions":[]}})");
        harness.type(u"testFormTitle"_s, u"  Unit 5  "_s);
        auto *course = harness.find<DropDown>(u"testFormCourse"_s);
        course->setCurrentIndex(1);
        // Setting the index changes the choice; activated is the signal of a choice made by the
        // user, so it is emitted by hand to complete the imitation. The same is done for the test
        // type below.
        course->activated(1);
        harness.type(u"testFormSubject"_s, u"Maths "_s);
        harness.type(u"testFormTotalMarks"_s, QString());
        harness.type(u"testFormPassingMarks"_s, u"30"_s);
        // The duration must be a whole number. 45.5 is not one, so 30 is sent instead.
        harness.type(u"testFormDuration"_s, u"45.5"_s);
        // The switch starts on for a new test, so this one click turns it off and the body carries
        // false.
        QTest::mouseClick(harness.find<ToggleSwitch>(u"testFormOneAttempt"_s), Qt::LeftButton);
        auto *type = harness.find<DropDown>(u"testFormType"_s);
        type->setCurrentIndex(1);
        type->activated(1);
        QTest::keyClicks(harness.find<QPlainTextEdit>(u"testFormInstructions"_s), u" Read twice. "_s);
        harness.save();
        QTRY_VERIFY(qobject_cast<TeacherTestQuestionsScreen *>(harness.stack.top()));
        // Index 0 is the load of the courses and index 1 the create. Taking the last request
        // instead could give the editor's own load.
        const RecordedRequest sent = service->requests().at(1);
        QCOMPARE(sent.method, QByteArray("POST"));
        const Json::Object body = bodyOf(sent);
        QCOMPARE(keysOf(body), QStringList({u"title"_s, u"course_id"_s, u"subject"_s, u"chapter"_s, u"test_type"_s,
                                            u"total_marks"_s, u"passing_marks"_s, u"duration_minutes"_s,
                                            u"has_negative_marking"_s, u"negative_marking_per_question"_s, u"status"_s,
                                            u"one_attempt_only"_s, u"show_result_immediately"_s, u"instructions"_s}));
        QCOMPARE(Json::textForm(body, "title"), u"Unit 5"_s);
        QCOMPARE(body.at("course_id").to_number<qint64>(), qint64(302));
        QCOMPARE(Json::textForm(body, "subject"), u"Maths"_s);
        QCOMPARE(Json::textForm(body, "chapter"), u""_s);
        QCOMPARE(Json::textForm(body, "test_type"), u"true_false"_s);
        // The JSON types are part of the contract: ids and minutes go as integers, marks as
        // floating-point numbers even when they are whole, so 20 is sent as a double.
        QVERIFY(body.at("course_id").is_int64() && body.at("duration_minutes").is_int64());
        QVERIFY(body.at("total_marks").is_double() && body.at("negative_marking_per_question").is_double());
        // The total was left blank and falls back to 20, while the passing marks go out as typed.
        QCOMPARE(body.at("total_marks").to_number<double>(), 20.0);
        QCOMPARE(body.at("passing_marks").to_number<double>(), 30.0);
        QCOMPARE(body.at("duration_minutes").to_number<qint64>(), qint64(30));
        QCOMPARE(body.at("has_negative_marking").as_bool(), false);
        // The amount is sent even though negative marking is off, with the value the untouched
        // field stands for.
        QCOMPARE(body.at("negative_marking_per_question").to_number<double>(), 0.25);
        QCOMPARE(Json::textForm(body, "status"), u"published"_s);
        QCOMPARE(body.at("one_attempt_only").as_bool(), false);
        QCOMPARE(body.at("show_result_immediately").as_bool(), true);
        QCOMPARE(Json::textForm(body, "instructions"), u"Read twice."_s);
        // The editor is opened with the test from the reply, whose numeric id 777 is held as text.
        QCOMPARE(qobject_cast<TeacherTestQuestionsScreen *>(harness.stack.top())->test().id, u"777"_s);
        // The form's route completes with true although the editor now stands on top, so whoever
        // pushed the form learns of the new test at once.
        QTRY_VERIFY(harness.result().has_value());
        QCOMPARE(*harness.result(), NavigationStack::Result(QVariant(true)));
        QCOMPARE(harness.message(), u"Test created! Now add questions."_s);
    }

    void withoutACourseThirteenKeys()
    {
        // Courses that failed to load leave the test to be saved without one.
        Harness harness(*service, std::nullopt, 500);
        QVERIFY(!harness.find<DropDown>(u"testFormCourse"_s));
        service->onJson("POST", u"/teacher/tests"_s, 200, savedReply);
        harness.type(u"testFormTitle"_s, u"Unit"_s);
        // Text that gives no number is sent as 0, not as the 0.25 of an untouched field. The field
        // is hidden here, and its value still counts.
        harness.type(u"testFormNegativeAmount"_s, u"abc"_s);
        harness.save();
        QTRY_VERIFY(service->requests().size() >= 2);
        const Json::Object body = bodyOf(service->requests().at(1));
        // The fourteen keys of a full create less course_id, which is left out altogether and not
        // sent as null.
        QCOMPARE(body.size(), size_t(13));
        QVERIFY(!body.contains("course_id"));
        QCOMPARE(body.at("negative_marking_per_question").to_number<double>(), 0.0);
    }

    // The failure stands in the course's field with "Retry" while the rest of
    // the form stays in use; the retry shows the field loading, then the
    // courses, and keeps what was typed meanwhile.
    void failedCoursesShowWhyWithRetry()
    {
        Harness harness(*service, std::nullopt, 500);
        auto *failure = harness.find<FormField>(u"testFormCoursesFailure"_s);
        QVERIFY(failure && failure->isVisible());
        QCOMPARE(failure->error(), u"Failed to load courses: Courses are unavailable."_s);
        QVERIFY(!harness.find<DropDown>(u"testFormCourse"_s));
        auto *retry = harness.find<QPushButton>(u"testFormCoursesRetry"_s);
        QVERIFY(retry && retry->isVisible());
        QCOMPARE(Accessibility::read(retry).name, u"Retry"_s);
        // The failure is told in the field alone; the message bar stays empty.
        QCOMPARE(harness.message(), QString());
        harness.type(u"testFormTitle"_s, u"Unit 5"_s);
        harness.type(u"testFormSubject"_s, u"Optics"_s);

        StubReply held = StubReply::json(200, coursesReply);
        held.held = true;
        // Registering the same method and path again replaces the failing reply, so the retry
        // meets a different answer.
        service->on("GET", u"/teacher/courses"_s, held);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(service->heldCount("GET", u"/teacher/courses"_s), 1);
        QVERIFY(harness.form->loadingCourses());
        auto *loading = harness.find<FormField>(u"testFormCoursesLoading"_s);
        QVERIFY(loading && loading->isVisible());
        // The waiting field has an object name of its own, so it cannot be mistaken for the real
        // drop-down, which is made once the courses are there.
        auto *waiting = harness.find<DropDown>(u"testFormCourseLoading"_s);
        QVERIFY(!waiting->isEnabled());
        QCOMPARE(waiting->placeholderText(), u"Loading courses..."_s);
        QVERIFY2(harness.find(u"testFormTitle"_s)->isVisible(), "the form stays while the courses load");

        QCOMPARE(service->release("GET", u"/teacher/courses"_s), 1);
        QTRY_VERIFY(!harness.form->loadingCourses());
        auto *course = harness.find<DropDown>(u"testFormCourse"_s);
        QVERIFY(course && course->isVisible());
        QCOMPARE(course->count(), 2);
        QCOMPARE(course->itemText(1), u"Class 10 Mathematics"_s);
        QVERIFY(!harness.find<FormField>(u"testFormCoursesFailure"_s));
        QCOMPARE(harness.find(u"testFormTitle"_s)->text(), u"Unit 5"_s);
        QCOMPARE(harness.find(u"testFormSubject"_s)->text(), u"Optics"_s);
        // The field made anew keeps its place between the title and the subject.
        harness.stack.activateWindow();
        // Qt's tab order follows the order in which widgets are made unless it is set, so a
        // drop-down made after the retry would otherwise come after the subject and the fields
        // below it.
        harness.find(u"testFormTitle"_s)->setFocus();
        QTest::keyClick(harness.find(u"testFormTitle"_s), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), course);
        QTest::keyClick(course, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), harness.find(u"testFormSubject"_s));
    }

    void blankTitleIsRefused()
    {
        Harness harness(*service);
        harness.type(u"testFormTitle"_s, u"   "_s);
        harness.save();
        // The message is checked without waiting: the refusal comes at once, before any request.
        // Three spaces count as blank because the title is trimmed.
        QCOMPARE(harness.message(), u"Please enter a test title."_s);
        QVERIFY(settle());
        QCOMPARE(service->requests().size(), 1);
    }

    void failedSaveKeepsTheForm()
    {
        Harness harness(*service);
        StubReply refused = StubReply::json(422, R"({"message":"The title has already been taken."})");
        // Holding the refusal keeps the save under way long enough to see the button busy and
        // disabled.
        refused.held = true;
        service->on("POST", u"/teacher/tests"_s, refused);
        harness.type(u"testFormTitle"_s, u"Unit"_s);
        harness.save();
        auto *save = harness.find<BusyButton>(u"testFormSave"_s);
        QTRY_VERIFY(save->isBusy());
        QVERIFY(!save->isEnabled());
        QTRY_COMPARE(service->heldCount("POST", u"/teacher/tests"_s), 1);
        QCOMPARE(service->release("POST", u"/teacher/tests"_s), 1);
        QTRY_COMPARE(harness.message(), u"Could not save test: The title has already been taken."_s);
        QVERIFY(!save->isBusy());
        QCOMPARE(harness.stack.top(), harness.form.data());
        QCOMPARE(harness.find(u"testFormTitle"_s)->text(), u"Unit"_s);
        // A reply without its test is a failure too.
        service->onJson("POST", u"/teacher/tests"_s, 200, "{}");
        // Both failures begin with the same words, so the old message has to go first; otherwise
        // the wait below would be met by it at once.
        MessageBar::containing(&harness.stack)->dismiss();
        harness.save();
        QTRY_VERIFY(harness.message().startsWith(u"Could not save test: "_s));
        QCOMPARE(harness.stack.top(), harness.form.data());
    }

    void editStartsFromTheTest_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("draft") << QByteArray("draft") << u"Draft (hidden)"_s;
        // The form has a single choice for a test that is out, so upcoming and running both show
        // as published.
        QTest::newRow("upcoming") << QByteArray("upcoming") << u"Published (live now)"_s;
        QTest::newRow("running") << QByteArray("running") << u"Published (live now)"_s;
        QTest::newRow("completed") << QByteArray("completed") << u"Completed"_s;
    }
    void editStartsFromTheTest()
    {
        QFETCH(QByteArray, status);
        QFETCH(QString, shown);
        Harness harness(*service, existing(status));
        QCOMPARE(harness.find(u"testFormTitle"_s)->text(), u"Algebra"_s);
        QCOMPARE(harness.find(u"testFormTotalMarks"_s)->text(), u"12.5"_s);
        QCOMPARE(harness.find(u"testFormPassingMarks"_s)->text(), u"5"_s);
        QCOMPARE(harness.find(u"testFormDuration"_s)->text(), u"45"_s);
        QCOMPARE(harness.find(u"testFormNegativeAmount"_s)->text(), u"0.5"_s);
        // The stored test has negative marking on, so its amount is in view from the start, unlike
        // on a new form.
        QVERIFY(harness.find(u"testFormNegativeAmount"_s)->isVisibleTo(harness.form));
        QVERIFY(!harness.find<ToggleSwitch>(u"testFormOneAttempt"_s)->isChecked());
        QCOMPARE(harness.find<DropDown>(u"testFormStatus"_s)->currentText(), shown);
        QCOMPARE(harness.find<BusyButton>(u"testFormSave"_s)->text(), u"Save Changes"_s);
    }

    void editSendsAPutAndCloses()
    {
        Harness harness(*service, existing());
        service->onJson("PUT", u"/teacher/tests/601"_s, 200, R"({"test":{"id":601,"title":"Algebra II"}})");
        harness.type(u"testFormTitle"_s, u"Algebra II"_s);
        harness.save();
        QTRY_VERIFY(harness.result().has_value());
        QVERIFY2(*harness.result() == NavigationStack::Result(QVariant(true)),
                 qPrintable(harness.result()->has_value() ? (*harness.result())->toString() : u"nothing"_s));
        QCOMPARE(harness.message(), u"Test updated."_s);
        // The PUT is either the last request or, if something else was asked for after it, the one
        // right after the load of the courses.
        const RecordedRequest sent = service->last().method == "PUT" ? service->last() : service->requests().at(1);
        QCOMPARE(sent.path, u"/teacher/tests/601"_s);
        const Json::Object body = bodyOf(sent);
        // What the list does not carry stays out unless changed here.
        QCOMPARE(keysOf(body), QStringList({u"title"_s, u"subject"_s, u"chapter"_s, u"total_marks"_s, u"passing_marks"_s,
                                            u"duration_minutes"_s, u"has_negative_marking"_s,
                                            u"negative_marking_per_question"_s, u"status"_s, u"one_attempt_only"_s}));
        QCOMPARE(Json::textForm(body, "status"), u"draft"_s);
    }

    // Saving without a change sends the test back as the service gave it.
    void untouchedEditSendsTheStoredTest()
    {
        Harness harness(*service, existing());
        service->onJson("PUT", u"/teacher/tests/601"_s, 200, R"({"test":{"id":601,"title":"Algebra"}})");
        harness.save();
        QTRY_VERIFY(harness.result().has_value());
        const RecordedRequest sent = service->last().method == "PUT" ? service->last() : service->requests().at(1);
        QCOMPARE(sent.path, u"/teacher/tests/601"_s);
        const Json::Object body = bodyOf(sent);
        QCOMPARE(Json::textForm(body, "title"), u"Algebra"_s);
        QCOMPARE(Json::textForm(body, "subject"), u"Mathematics"_s);
        QCOMPARE(Json::textForm(body, "chapter"), u"Quadratics"_s);
        QCOMPARE(body.at("total_marks").to_number<double>(), 12.5);
        QCOMPARE(body.at("passing_marks").to_number<double>(), 5.0);
        QCOMPARE(body.at("duration_minutes").to_number<double>(), 45.0);
        // Comparing with a JSON value checks the type too: a 1 or a "true" in place of the boolean
        // would fail.
        QCOMPARE(body.at("has_negative_marking"), boost::json::value(true));
        QCOMPARE(body.at("negative_marking_per_question").to_number<double>(), 0.5);
        QCOMPARE(Json::textForm(body, "status"), u"draft"_s);
        QCOMPARE(body.at("one_attempt_only"), boost::json::value(false));
    }

    void manageQuestionsOpensTheEditorAbove()
    {
        Harness harness(*service, existing());
        service->onJson("GET", u"/teacher/tests/601/questions"_s, 200, R"({"test":{"id":601,"questions":[]}})");
        QTest::mouseClick(harness.find<QPushButton>(u"testFormManageQuestions"_s), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<TeacherTestQuestionsScreen *>(harness.stack.top()));
        // The editor was pushed above the form and did not replace it, so popping it brings back
        // the same form, whose own route is still open and has no result.
        harness.stack.pop();
        QTRY_COMPARE(harness.stack.top(), harness.form.data());
        QVERIFY(!harness.result());
    }
};

QTEST_MAIN(TestUiTeacherTestCreate)
#include "test_ui_teacher_test_create.moc"
