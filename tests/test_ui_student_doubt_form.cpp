// The doubt form on the fake service, used as a student would: the course it
// starts at, the notice without courses, the check before sending, the body
// sent, the success message that outlives the form and the failure message.

#include "test_support.h"

#include "accessibility_support.h"
#include "screens/student/student_doubt_create_screen.h"
#include "widgets/busy_button.h"
#include "widgets/drop_down.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The order matters: the first course is the form's default, and the second is the one reached
// with a single key press. The raw string needs its own delimiter because the first title ends in
// a parenthesis followed by a quote, which would close a plain R"( string.
const QByteArray twoCourses = R"j({"courses":[{"id":14,"title":"Class 10 Science (Hindi Medium)"},{"id":15,"title":"Class 12 Physics"}]})j";

// The form pushed above a blank page, as the doubts centre pushes it.
struct Harness
{
    NavigationStack stack;
    // A QPointer becomes null when the form is deleted. That lets a test wait for the deletion
    // instead of holding a dangling pointer.
    QPointer<StudentDoubtCreateScreen> form;

    // The course reply is registered before the form exists, so its request finds an answer. The
    // blank page gives the stack something to return to when the form closes. The wait for the
    // loaded phase must stay last, because the finders below look for widgets that depend on the
    // courses.
    Harness(FakeService &service, std::optional<QString> courseId = std::nullopt, const QByteArray &courses = twoCourses)
    {
        service.onJson("GET", u"/student/courses"_s, 200, courses);
        stack.push(new QWidget);
        form = new StudentDoubtCreateScreen(std::move(courseId));
        stack.push(form);
        stack.resize(900, 800);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        QTRY_VERIFY(form->asyncView()->phase() == AsyncViewBase::Phase::loaded);
    }

    // Gives null when the form has no such widget, which withoutCoursesOnlyTheNotice uses to prove
    // that one is absent.
    template<typename T = QWidget>
    T *find(const QString &objectName) const
    {
        return form->findChild<T *>(objectName);
    }
    DropDown *course() const { return find<DropDown>(u"doubtCourse"_s); }
    QLineEdit *subject() const { return find<QLineEdit>(u"doubtSubject"_s); }
    QPlainTextEdit *question() const { return find<QPlainTextEdit>(u"doubtQuestion"_s); }
    BusyButton *submit() const { return find<BusyButton>(u"doubtSubmit"_s); }
    // Types through key events, as a student would. Line breaks are sent as Return presses between
    // the lines, so "  \n  " becomes two spaces, Return, two spaces. An empty text types nothing.
    void fill(const QString &subjectText, const QString &questionText)
    {
        QTest::keyClicks(subject(), subjectText);
        const QStringList lines = questionText.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(question(), Qt::Key_Return);
            QTest::keyClicks(question(), lines.at(i));
        }
    }
    // A real mouse event, not a call to click(), so a disabled button ignores it just as it would
    // ignore the student.
    void clickSubmit()
    {
        QVERIFY(submit());
        QTest::mouseClick(submit(), Qt::LeftButton, {}, submit()->rect().center());
    }
    // Searches from the stack, not from the form, so the text can still be read after the form has
    // been deleted.
    QString message() const { return MessageBar::containing(&stack)->text(); }
};

} // namespace

class TestUiStudentDoubtForm : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiStudentDoubtForm()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    void startsAtItsCourse_data()
    {
        QTest::addColumn<QString>("openedFor");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a course the list holds") << u"15"_s << u"Class 12 Physics"_s;
        // An id missing from the list falls back to the first course, the same as opening the form
        // without one.
        QTest::newRow("a course the list lacks") << u"99"_s << u"Class 10 Science (Hindi Medium)"_s;
        QTest::newRow("no course") << QString() << u"Class 10 Science (Hindi Medium)"_s;
    }

    void startsAtItsCourse()
    {
        QFETCH(QString, openedFor);
        QFETCH(QString, shown);
        // A null string in the table stands for no course, since the column holds plain strings;
        // it becomes nullopt here.
        Harness harness(*service, openedFor.isNull() ? std::nullopt : std::optional<QString>(openedFor));
        QCOMPARE(harness.course()->currentText(), shown);
        QCOMPARE(harness.course()->count(), 2);
        QCOMPARE(Accessibility::read(harness.course()).name, u"Select Course: "_s + shown);
        QCOMPARE(Accessibility::read(harness.subject()).name, u"Subject / Topic"_s);
        QCOMPARE(Accessibility::read(harness.question()).name, u"Your Question"_s);
        QCOMPARE(Accessibility::read(harness.submit()).name, u"Submit Doubt"_s);
        QCOMPARE(harness.subject()->placeholderText(), u"e.g. Friction problem in Ex. 5.4"_s);
        QCOMPARE(harness.question()->placeholderText(), u"Describe your doubt in detail..."_s);
    }

    void withoutCoursesOnlyTheNotice()
    {
        Harness harness(*service, std::nullopt, R"({"courses":[]})");
        auto *notice = harness.find<QLabel>(u"doubtFormNotEnrolled"_s);
        QVERIFY(notice);
        QCOMPARE(notice->text(), u"You need to be enrolled in a course before asking a doubt."_s);
        // findChild also finds hidden widgets, so these lines show that the controls were not
        // created, not merely hidden.
        QVERIFY(!harness.submit());
        QVERIFY(!harness.course());
    }

    // Text made only of spaces or line breaks counts as missing, so the check has to look at the
    // trimmed text.
    void refusesMissingFields_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("question");
        QTest::newRow("nothing") << QString() << QString();
        QTest::newRow("no subject") << QString() << u"Why?"_s;
        QTest::newRow("subject of spaces") << u"   "_s << u"Why?"_s;
        QTest::newRow("question of spaces") << u"Optics"_s << u"  \n  "_s;
    }

    void refusesMissingFields()
    {
        QFETCH(QString, subject);
        QFETCH(QString, question);
        Harness harness(*service);
        harness.fill(subject, question);
        harness.clickSubmit();
        QTRY_COMPARE(harness.message(), u"Please fill in all fields."_s);
        QCOMPARE(MessageBar::containing(&harness.stack)->duration(), std::chrono::milliseconds(4000));
        // The refusal happens in the form itself: no request leaves it, and the form stays on top
        // with the message.
        QCOMPARE(service->count("POST", u"/student/doubts"_s), 0);
        QCOMPARE(harness.stack.top(), harness.form.data());
    }

    void sendsTheDoubtAndCloses()
    {
        Harness harness(*service);
        StubReply sentDoubt = StubReply::json(200, R"({"message":"Your doubt has been sent.","doubt":{"id":77,"subject":"Optics"}})");
        // A held reply keeps the request open until release, which gives the test time to look at
        // the form while the send is running.
        sentDoubt.held = true;
        service->on("POST", u"/student/doubts"_s, sentDoubt);
        // The second course, chosen from the keyboard.
        harness.course()->setFocus();
        QTest::keyClick(harness.course(), Qt::Key_Down);
        QCOMPARE(harness.form->selectedCourseId().value_or(QString()), u"15"_s);
        harness.fill(u"  Optics  "_s, u"  Why is the sky blue?  "_s);
        harness.clickSubmit();
        // The second press must come after the button is disabled; pressed earlier, it would not
        // test the state during a send.
        QTRY_VERIFY(!harness.submit()->isEnabled());
        // A second press while the send runs does nothing.
        harness.clickSubmit();
        QTRY_COMPARE(service->heldCount("POST", u"/student/doubts"_s), 1);
        QCOMPARE(service->release("POST", u"/student/doubts"_s), 1);

        // The form leaves the stack only after the reply is released. The count that follows shows
        // that the second press sent nothing.
        QTRY_VERIFY(harness.stack.top() != harness.form.data());
        QCOMPARE(service->count("POST", u"/student/doubts"_s), 1);
        const RecordedRequest sent = service->last();
        QCOMPARE(sent.path, u"/student/doubts"_s);
        const boost::json::object body = sent.json().value();
        // The form keeps the course id as a string, "15", but the body carries it as a number.
        QVERIFY(body.at("course_id").is_int64());
        QCOMPARE(body.at("course_id").as_int64(), 15);
        // The spaces typed around both texts are gone from the body, while those between the words
        // remain.
        QCOMPARE(body.at("subject").as_string(), "Optics");
        QCOMPARE(body.at("question").as_string(), "Why is the sky blue?");
        QCOMPARE(body.size(), std::size_t(3));

        // The message stays over the page below once the form is gone.
        QTRY_VERIFY(!harness.form);
        // Read only after the form is deleted, so a message bar owned by the form would fail here.
        QCOMPARE(harness.message(), u"Doubt submitted for review!"_s);
        QCOMPARE(MessageBar::containing(&harness.stack)->background(), MessageBar::successBackground());
    }

    void failureKeepsTheForm()
    {
        Harness harness(*service);
        service->onJson("POST", u"/student/doubts"_s, 422,
                        R"({"message":"Please choose one of your enrolled courses.","errors":{"course_id":["Please choose one of your enrolled courses."]}})");
        harness.fill(u"Optics"_s, u"Why is the sky blue?"_s);
        harness.clickSubmit();
        // The text after the prefix is the message from the server's reply, so the student reads
        // the actual reason.
        QTRY_COMPARE(harness.message(), u"Could not submit: Please choose one of your enrolled courses."_s);
        // After a failure the button works again and both texts are kept, so the student can
        // choose another course and resend without typing the question again.
        QVERIFY(harness.submit()->isEnabled());
        QVERIFY(!harness.form->isSubmitting());
        QCOMPARE(harness.stack.top(), harness.form.data());
        QCOMPARE(harness.subject()->text(), u"Optics"_s);
        QCOMPARE(harness.question()->toPlainText(), u"Why is the sky blue?"_s);
    }
};

QTEST_MAIN(TestUiStudentDoubtForm)
#include "test_ui_student_doubt_form.moc"
