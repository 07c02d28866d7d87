// A student asks a doubt, follows its conversation and replies, against the
// sample service run in-process and signed in as the demo student.

#include "sample_service_case.h"
#include "screens/student/doubt_list_view.h"
#include "screens/student/student_doubt_create_screen.h"
#include "screens/student/student_doubts_list_screen.h"
#include "student_destination_harness.h"
#include "test_support.h"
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

class TestUiStudentDoubtsSampleService : public SampleServiceCase
{
    Q_OBJECT

public:
    TestUiStudentDoubtsSampleService()
        : SampleServiceCase(SampleUser::demoStudent)
    {
    }

private Q_SLOTS:
    void initTestCase()
    {
        // This slot hides the base class's slot of the same name, so Qt Test runs this one and the
        // base's set-up has to be called by hand, before user() is read.
        SampleServiceCase::initTestCase();
        QVERIFY(user().role == UserRole::student);
    }

    void asksFollowsAndReplies()
    {
        StudentDestination<StudentDoubtsListScreen> centre;
        centre.open(StudentTab::doubts, QSize(1280, 900));
        NavigationStack &stack = centre.stack;
        const auto screen = [&centre] { return centre.screen(); };
        QTRY_VERIFY_WITH_TIMEOUT(screen() && screen()->doubts(), 20000);
        // The sample data's own count is the baseline. Later checks compare against it, so they do
        // not depend on how many doubts the sample holds.
        const qsizetype before = screen()->doubts()->size();
        QVERIFY(before > 0);

        // Ask a doubt through the form.
        auto *ask = screen()->findChild<QAbstractButton *>(u"askDoubt"_s);
        QTest::mouseClick(ask, Qt::LeftButton, {}, ask->rect().center());
        // A QPointer turns null by itself if the form is destroyed, so it cannot dangle once the
        // form has closed.
        QPointer<StudentDoubtCreateScreen> form;
        QTRY_VERIFY((form = qobject_cast<StudentDoubtCreateScreen *>(stack.top())));
        // The fields are filled once the course drop-down exists. The test picks no course, so the
        // doubt goes out with the one the form starts with.
        QTRY_VERIFY(form->findChild<DropDown *>(u"doubtCourse"_s));
        QTest::keyClicks(form->findChild<QLineEdit *>(u"doubtSubject"_s), u"Units of impulse"_s);
        QTest::keyClicks(form->findChild<QPlainTextEdit *>(u"doubtQuestion"_s), u"Is impulse measured in N s or kg m/s?"_s);
        auto *submit = form->findChild<BusyButton *>(u"doubtSubmit"_s);
        QTest::mouseClick(submit, Qt::LeftButton, {}, submit->rect().center());
        // Submitting is asynchronous. The return to the student frame marks its success, and only
        // then is the message read.
        QTRY_VERIFY(stack.top() == centre.frame);
        QCOMPARE(MessageBar::containing(&stack)->text(), u"Doubt submitted for review!"_s);

        // The list reloads silently with the new doubt first.
        QTRY_COMPARE(screen()->doubts()->size(), before + 1);
        // Read after the count has grown by one. Before that, first() would still be an older
        // doubt.
        const Doubt asked = screen()->doubts()->first();
        QCOMPARE(asked.subject, u"Units of impulse"_s);
        auto *list = screen()->findChild<DoubtListView *>(u"doubtsList"_s);
        const QModelIndex row = list->doubtModel()->index(0);
        // An item view takes mouse events on its viewport, and visualRect is in the viewport's
        // coordinates. Row 0 is the new doubt, as the subject check above established.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        QTRY_COMPARE(screen()->selectedDoubtId().value_or(QString()), asked.id);
        QCOMPARE(screen()->findChild<QLabel *>(u"doubtSubject"_s)->text(), u"Units of impulse"_s);

        // Reply, and the reply shows in the conversation.
        auto *composer = screen()->findChild<QPlainTextEdit *>(u"doubtsComposer"_s);
        QTest::keyClicks(composer, u"Both are the same unit, I think."_s);
        QTest::keyClick(composer, Qt::Key_Return);
        // Return sends the reply and empties the composer. The labels below are read once, without
        // waiting, so the sending has to be over first.
        QTRY_COMPARE(composer->toPlainText(), QString());
        QTRY_VERIFY(!screen()->isSending());
        QStringList texts;
        for (QLabel *label : screen()->findChild<QWidget *>(u"doubtsMessages"_s)->findChildren<QLabel *>(u"messageText"_s))
            texts << label->text();
        QVERIFY2(texts.contains(u"Both are the same unit, I think."_s), qPrintable(texts.join(u" | "_s)));
    }
};

QTEST_MAIN(TestUiStudentDoubtsSampleService)
#include "test_ui_student_doubts_sample_service.moc"
