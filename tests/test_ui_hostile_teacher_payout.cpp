// The payout details form's save when the service answers badly: each fault
// shows its text, keeps the form open with its input and the button enabled,
// and the next healthy reply closes it with true. A 2xx reply of any shape is
// a success: nothing of it is read. A hundred thousand sales stay within
// the window and the last one opens its slip.

#include "hostile_replies.h"
#include "test_support.h"

#include "screens/teacher/payout_slip_dialog.h"
#include "screens/teacher/teacher_earnings_screen.h"
#include "screens/teacher/teacher_earnings_views.h"
#include "screens/teacher/teacher_payout_details_screen.h"
#include "widgets/busy_button.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using Hostile::Fault;

namespace {

const QString path = u"/teacher/earnings/payout-details"_s;

// Both arguments are taken by value, so the coroutine owns its task and a share of the optional,
// and a test that returns early leaves nothing dangling. The optional stays empty while the pushed
// page is open, which is how save() tells an open form from one that closed with a value.
QCoro::Task<> watch(QCoro::Task<NavigationStack::Result> pushed, std::shared_ptr<std::optional<NavigationStack::Result>> into)
{
    *into = co_await std::move(pushed);
}

} // namespace

class TestUiHostileTeacherPayout : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostileTeacherPayout()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    // A null expected text marks a row in which the save succeeds; save() tests it with isNull().
    // Here the empty body, the list body and the wrong kinds are such rows, and the remaining
    // faults expect a failure text.
    void save_data()
    {
        Hostile::addRows([](Fault fault) {
            switch (fault) {
            case Fault::emptyBody:
            case Fault::listBody:
            case Fault::wrongKinds: return QString();
            default: return Hostile::writeFailureText(fault, u"Could not update: "_s, u"Your payout details"_s);
            }
        });
    }
    void save()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        Hostile::script(*service, "POST", path, fault, R"({"message":5,"payout_details":[1]})");

        NavigationStack stack;
        // A plain page lies under the form, so the form has something to return to when it closes.
        stack.push(new QWidget);
        stack.resize(900, 900);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        PayoutDetails details;
        details.upiId = u"meera@upi"_s;
        // Closing the route may delete the form, and a QPointer then turns null instead of
        // dangling.
        QPointer<TeacherPayoutDetailsScreen> form = new TeacherPayoutDetailsScreen(details);
        auto route = std::make_shared<std::optional<NavigationStack::Result>>();
        // The returned task is dropped on purpose of the call's shape: a QCoro task starts at once
        // and runs on without its handle, so the result still arrives in route.
        watch(stack.push(form), route);
        auto *button = form->findChild<BusyButton *>(u"payoutSave"_s);
        QTest::mouseClick(button, Qt::LeftButton);
        const auto message = [&stack] { return MessageBar::containing(&stack)->text(); };
        // Twenty seconds leaves the hanging row time to reach its timeout; the other rows end as
        // soon as a text appears.
        QTRY_VERIFY_WITH_TIMEOUT(!message().isEmpty(), 20000);

        if (expected.isNull()) {
            QCOMPARE(message(), u"Payout details updated."_s);
            QTRY_VERIFY(route->has_value());
            // The first star goes through the shared pointer and the second through the optional,
            // so has_value() must hold before this line.
            QCOMPARE(**route, NavigationStack::Result(QVariant(true)));
            return;
        }
        QVERIFY2(Hostile::matches(message(), expected), qPrintable(message()));
        if (fault == Fault::dropped) {
            // It may have gone through: the form closes as if saved, so the
            // page below loads the details again.
            QTRY_VERIFY(route->has_value());
            QCOMPARE(**route, NavigationStack::Result(QVariant(true)));
            // Letting pending work finish first gives a repeated POST the chance to show up; the
            // count of 1 then proves that the dropped save was not sent again.
            QVERIFY(settle());
            QCOMPARE(service->count("POST", path), 1);
            return;
        }
        QCOMPARE(stack.top(), form.data());
        QVERIFY(!route->has_value());
        QVERIFY(!button->isBusy() && button->isEnabled());
        QCOMPARE(form->findChild<QLineEdit *>(u"payoutUpiId"_s)->text(), u"meera@upi"_s);

        // The healthy reply takes the place of the scripted fault, so it has to be set before the
        // second click.
        service->onJson("POST", path, 200, R"({"message":"Payout details saved."})");
        MessageBar::containing(&stack)->dismiss();
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(route->has_value());
        QCOMPARE(**route, NavigationStack::Result(QVariant(true)));
        QCOMPARE(message(), u"Payout details updated."_s);
    }

    void salesOfAHundredThousand()
    {
        constexpr int count = 100000;
        QByteArray body = "{\"stats\":{\"total_count\":100000},\"earnings\":[";
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                body += ',';
            // Row i carries id i + 1, so the rows run from 1 to 100000, and the shares add up:
            // 1599.2 + 399.8 = 1999.
            body += "{\"id\":" + QByteArray::number(i + 1) + ",\"order_ref\":\"ORD-" + QByteArray::number(i + 1)
                    + "\",\"course_title\":\"Physics\",\"student_name\":\"Student " + QByteArray::number(i + 1)
                    + "\",\"amount\":1999,\"teacher_amount\":1599.2,\"admin_amount\":399.8,\"payout_status\":\"pending\"}";
        }
        body += "]}";
        service->onJson("GET", u"/teacher/earnings"_s, 200, body);
        NavigationStack stack;
        stack.resize(1280, 1000);
        auto *screen = new TeacherEarningsScreen;
        stack.push(screen);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        TeacherEarningsViews::SalesView *sales = nullptr;
        // The lookup is repeated at each poll because the sales view may not exist until the load
        // has ended.
        QTRY_VERIFY_WITH_TIMEOUT((sales = screen->findChild<TeacherEarningsViews::SalesView *>()) && sales->isVisible(), Hostile::floodMs);
        QVERIFY(sales->showsTable());
        TeacherEarningsViews::SalesModel *rows = sales->rows();
        QCOMPARE(rows->rowCount(), count);
        QCOMPARE(rows->index(0, TeacherEarningsViews::SalesModel::student).data().toString(), u"Student 1"_s);
        // The table has to scroll inside the window; a view that grew with its rows would fail
        // here.
        QVERIFY2(sales->height() <= stack.height(), qPrintable(QString::number(sales->height())));

        QTableView *table = sales->table();
        const QModelIndex last = rows->index(count - 1, TeacherEarningsViews::SalesModel::action);
        table->scrollTo(last);
        QTRY_COMPARE(table->verticalScrollBar()->value(), table->verticalScrollBar()->maximum());
        // The click below aims at this rectangle, so the cell must really be in view.
        QVERIFY(table->viewport()->rect().contains(table->visualRect(last)));
        const QString slip = u"/teacher/earnings/payments/100000/payout-slip"_s;
        service->onJson("GET", slip, 200, R"({"payout_slip":{}})");
        // visualRect() gives viewport coordinates, so the click goes to the viewport and not to
        // the table itself.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(last).center());
        QTRY_VERIFY(screen->findChild<PayoutSlipDialog *>());
        // The slip's path holds the last row's id, 100000, which shows that the click reached that
        // row and not a neighbour.
        QTRY_COMPARE(service->requests().constLast().path, slip);
    }
};

QTEST_MAIN(TestUiHostileTeacherPayout)
#include "test_ui_hostile_teacher_payout.moc"
