// The teacher's road through the messages centre on the sample service:
// answer a student's doubt, write to the desk under a topic, and open the
// desk so its unread messages count as read at the next load.

#include "sample_service_case.h"
#include "test_support.h"

#include "screens/teacher/teacher_messages_bubbles.h"
#include "screens/teacher/teacher_messages_screen.h"
#include "screens/teacher/teacher_messages_views.h"
#include "teacher_destination_harness.h"
#include "widgets/message_bar.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace TeacherMessagesViews;

namespace {

// Opens the teacher's messages tab and drives it as a user would: it clicks rows and buttons and
// reads rows and bubbles as the text their models give. The constructor waits for the first load,
// so the helpers can be used at once. After an action that loads again, the test has to call
// loaded() itself.
struct Stage : TeacherDestination<TeacherMessagesScreen>
{
    Stage()
    {
        open(TeacherTab::messages, QSize(1400, 1300));
        loaded();
    }

    void loaded() const
    {
        // The screen may not exist at first, so it is tested before its phase on every try. On a
        // timeout the macro records the failure and returns from this function only; the caller
        // goes on.
        QTRY_VERIFY_WITH_TIMEOUT(screen() && screen()->asyncView()->phase() == AsyncViewBase::Phase::loaded, 20000);
    }
    ThreadListView *threads() const { return screen()->findChild<ThreadListView *>(u"messagesThreads"_s); }
    QString row(int index) const { return threads()->model()->index(index, 0).data().toString(); }
    void clickRow(int index) const
    {
        const QModelIndex at = threads()->model()->index(index, 0);
        // visualRect() is given in viewport coordinates, so the click goes to the viewport and not
        // to the list widget itself.
        QTest::mouseClick(threads()->viewport(), Qt::LeftButton, {}, threads()->visualRect(at).center());
    }
    QStringList entries() const
    {
        QStringList out;
        auto *list = screen()->findChild<MessageListView *>(u"chatMessages"_s);
        // Without a message list on the screen the loop does not run and the result is empty.
        for (int index = 0; list && index < list->model()->rowCount(); ++index)
            out << list->model()->index(index, 0).data().toString();
        return out;
    }
    QLineEdit *composer() const { return screen()->findChild<QLineEdit *>(u"messagesComposer"_s); }
    void click(const QString &name) const
    {
        for (QAbstractButton *button : screen()->findChildren<QAbstractButton *>()) {
            // Hidden buttons may carry the same name, so only one shown within the screen counts.
            // The first match is clicked and the search ends.
            if (button->accessibleName() == name && button->isVisibleTo(screen())) {
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                return;
            }
        }
        QFAIL(qPrintable(u"no button "_s + name));
    }
};

} // namespace

class TestUiTeacherMessagesSampleService : public SampleServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherMessagesSampleService()
        : SampleServiceCase(SampleUser::demoTeacher)
    {
    }

private Q_SLOTS:
    void answerWriteAndRead()
    {
        Stage stage;
        const int rohan = stage.threads()->threads()->doubtRow(u"801"_s);
        // The doubt must have a row, and not the very first one, row 0.
        QVERIFY(rohan > 0);
        QVERIFY2(stage.row(rohan).endsWith(u", New"_s), qPrintable(stage.row(rohan)));
        stage.clickRow(rohan);
        // Counted after the thread is opened and before the reply, so the later check for one more
        // entry measures this reply alone.
        const qsizetype before = stage.entries().size();
        QTest::keyClicks(stage.composer(), u"Take the man's frame of reference."_s);
        stage.click(u"Reply"_s);
        QTRY_COMPARE(stage.message(), u"Reply sent to Rohan Mehta successfully!"_s);
        // The bar's message alone does not prove that the thread has loaded again, so the entries
        // are read only after this wait.
        stage.loaded();
        QCOMPARE(stage.entries().size(), before + 1);
        QVERIFY(stage.entries().constLast().startsWith(u"You (Faculty) • "_s));
        QVERIFY(stage.entries().constLast().contains(u"Take the man's frame of reference."_s));
        // The row is looked up again because the reload may have moved the thread; the index in
        // rohan may be out of date.
        QVERIFY2(stage.row(stage.threads()->threads()->doubtRow(u"801"_s)).endsWith(u", Answered"_s),
                 qPrintable(stage.row(stage.threads()->threads()->doubtRow(u"801"_s))));

        // Opening the desk marks it read; the counts follow at the next load.
        const int desk = stage.threads()->threads()->deskRow();
        QVERIFY2(stage.row(desk).endsWith(u" new"_s), qPrintable(stage.row(desk)));
        stage.clickRow(desk);
        // Choosing a topic sets the subject of the next message, which is why the last bubble
        // below starts its text with "Course Approval".
        stage.click(u"Course Approval"_s);
        QTest::keyClicks(stage.composer(), u"Any news on my course?"_s);
        // The desk message is sent with the Return key, while the doubt above was answered with
        // the button, so both ways of sending are covered.
        QTest::keyClick(stage.composer(), Qt::Key_Return);
        QTRY_COMPARE(stage.message(), u"Message sent to Administrator successfully!"_s);
        stage.loaded();
        QVERIFY(stage.entries().constLast().contains(u"Course Approval, Any news on my course?"_s));
        // "Connected" in place of the " new" ending shows that the unread count has gone after the
        // load that followed the message.
        QVERIFY2(stage.row(stage.threads()->threads()->deskRow()).endsWith(u"Connected"_s),
                 qPrintable(stage.row(stage.threads()->threads()->deskRow())));
    }
};

QTEST_MAIN(TestUiTeacherMessagesSampleService)
#include "test_ui_teacher_messages_sample_service.moc"
