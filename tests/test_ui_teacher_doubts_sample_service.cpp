// The teacher's road through doubts on the sample service: open the unread
// doubt from the list, answer it, and find it answered and read on return.

#include "sample_service_case.h"
#include "test_support.h"

#include "screens/teacher/teacher_doubt_detail_screen.h"
#include "screens/teacher/teacher_doubts_list_screen.h"
#include "teacher_results_test_support.h"
#include "widgets/async_view.h"
#include "widgets/busy_button.h"
#include "widgets/card_grid.h"
#include "widgets/panel.h"
#include "widgets/status_badge.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace ResultsTest;

// Walks one doubt through list, detail page, reply and back, signed in as the sample service's
// demo teacher. It is a single slot because each step builds on what the one before left behind:
// the list stays on the stage's stack under the detail page, and after the pop the same list
// object must show the changed doubt.
class TestUiTeacherDoubtsSampleService : public SampleServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherDoubtsSampleService()
        : SampleServiceCase(SampleUser::demoTeacher)
    {
    }

private Q_SLOTS:
    void answerTheUnreadDoubt()
    {
        auto *list = new TeacherDoubtsListScreen;
        Stage stage(list);
        QTRY_COMPARE(list->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        auto *grid = list->findChild<CardGrid *>(u"doubtsList"_s);
        QVERIFY(grid);
        QVERIFY(grid->count() >= 3);
        auto *first = qobject_cast<QAbstractButton *>(grid->ensureCard(0));
        QVERIFY(first->findChild<QWidget *>(u"doubtUnread"_s));
        QCOMPARE(first->findChild<StatusBadge *>(u"doubtStatus"_s)->label(), u"Active"_s);

        click(first);
        QTRY_VERIFY(qobject_cast<TeacherDoubtDetailScreen *>(stage.stack.top()));
        auto *detail = qobject_cast<TeacherDoubtDetailScreen *>(stage.stack.top());
        // Counted before sending, so the check does not depend on how many replies the sample
        // holds.
        const int before = int(detail->doubt().replies.size());
        auto *field = detail->findChild<QLineEdit *>(u"doubtReply"_s);
        field->setFocus();
        QTest::keyClicks(field, u"Subtract the man's velocity from the rain's."_s);
        click(detail->findChild<BusyButton *>(u"doubtSend"_s));
        // The emptied field is the sign that the reply went through. The checks below do not wait,
        // so the reply must be in the doubt by then.
        QTRY_COMPARE(field->text(), QString());
        QCOMPARE(detail->doubt().replies.size(), before + 1);
        QCOMPARE(detail->doubt().replies.last().senderRole, u"teacher"_s);
        const QList<Panel *> mine = detail->findChildren<Panel *>(u"bubbleMine"_s);
        QCOMPARE(mine.size(), 1);

        // The QPointer turns null when the grid is destroyed, which shows the rebuild without
        // touching the old pointer.
        const QPointer<CardGrid> shownBefore = grid;
        QVERIFY(stage.stack.maybePop());
        // The list loads again: its cards are made anew.
        QTRY_VERIFY(!shownBefore);
        // This wait comes after the old grid is gone; asked earlier, the phase could still be the
        // first load's.
        QTRY_COMPARE(list->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        QTRY_VERIFY(list->findChild<CardGrid *>(u"doubtsList"_s));
        // The card is looked up again, since `grid` and `first` belong to the destroyed list. The
        // answered doubt is still expected at the top.
        auto *again = qobject_cast<QAbstractButton *>(list->findChild<CardGrid *>(u"doubtsList"_s)->ensureCard(0));
        QTRY_VERIFY(again && again->findChild<StatusBadge *>(u"doubtStatus"_s));
        QCOMPARE(again->findChild<StatusBadge *>(u"doubtStatus"_s)->label(), u"Answered"_s);
        QVERIFY(!again->findChild<QWidget *>(u"doubtUnread"_s));
    }
};

QTEST_MAIN(TestUiTeacherDoubtsSampleService)
#include "test_ui_teacher_doubts_sample_service.moc"
