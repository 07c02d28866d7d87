// The earnings page and a payout slip on the sample service: the page's
// filters narrow the sample's sales as the service applies them, and the
// slip of a sale found by search carries that sale's figures.

#include "sample_service_case.h"
#include "teacher_destination_harness.h"
#include "test_support.h"

#include "screens/teacher/payout_slip_dialog.h"
#include "screens/teacher/teacher_earnings_screen.h"
#include "screens/teacher/teacher_earnings_views.h"
#include "widgets/async_view.h"
#include "widgets/captioned_figure.h"
#include "widgets/navigation_stack.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace TeacherEarningsViews;

namespace {

// Finds the sales view anew at each call and returns an empty list while there is none, so it can
// be called inside a polling check.
QStringList column(TeacherEarningsScreen *screen, int column)
{
    auto *sales = screen->findChild<SalesView *>();
    if (!sales)
        return {};
    return columnTexts(sales->rows(), column);
}

void waitLoaded(TeacherEarningsScreen *screen)
{
    QTRY_COMPARE(screen->asyncView()->phase(), AsyncViewBase::Phase::loaded);
}

} // namespace

class TestUiTeacherEarningsSampleService : public SampleServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherEarningsSampleService()
        : SampleServiceCase(SampleUser::demoTeacher)
    {
    }

private Q_SLOTS:
    // Each step narrows the one before it: all sales, the pending ones, one student's sale, and
    // then that sale's slip.
    void filterSearchAndOpenASlip()
    {
        NavigationStack stack;
        auto *screen = new TeacherEarningsScreen;
        stack.push(screen);
        stack.resize(1400, 1200);
        stack.show();
        // The clicks below aim at laid-out widgets and cells, so the window has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        waitLoaded(screen);
        const int all = int(column(screen, SalesModel::order).size());
        QVERIFY(all > 3);

        for (MetricCard *card : screen->findChildren<MetricCard *>()) {
            if (card->caption() == u"PENDING PAYOUT"_s)
                QTest::mouseClick(card, Qt::LeftButton);
        }
        // The filter is awaited before the phase, since the phase may still read loaded from the
        // first load.
        QTRY_COMPARE(screen->statusFilter(), u"pending"_s);
        waitLoaded(screen);
        const QStringList statuses = column(screen, SalesModel::status);
        // The list must hold something, or the count comparison on the next line would pass as 0
        // == 0.
        QVERIFY(!statuses.isEmpty() && int(statuses.size()) < all);
        QCOMPARE(statuses.count(u"Pending Due"_s), statuses.size());

        QLineEdit *search = screen->searchField();
        QTest::keyClicks(search, u"Kabir"_s);
        QTest::keyClick(search, Qt::Key_Return);
        // The phase and the rows are polled together, because either could still be that of the
        // previous list. The exact match also ensures a single row, so row 0 below is this
        // student's sale.
        QTRY_VERIFY(screen->asyncView()->phase() == AsyncViewBase::Phase::loaded
                    && column(screen, SalesModel::student) == QStringList({u"Kabir Singh"_s}));
        const QString share = column(screen, SalesModel::share).value(0);

        auto *sales = screen->findChild<SalesView *>();
        QTableView *table = sales->table();
        // An item view takes its mouse events on the viewport, and visualRect() is in viewport
        // coordinates.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(sales->rows()->index(0, SalesModel::action)).center());
        // The dialog appears first and loads its slip afterwards, hence two separate waits.
        QTRY_VERIFY(screen->findChild<PayoutSlipDialog *>());
        auto *dialog = screen->findChild<PayoutSlipDialog *>();
        QTRY_COMPARE(dialog->phase(), PayoutSlipDialog::Phase::loaded);
        QStringList rows;
        for (CaptionedFigure *row : dialog->findChildren<CaptionedFigure *>(u"slipRow"_s))
            rows << row->caption() + u"="_s + row->findChild<QLabel *>(u"slipValue"_s)->text();
        QVERIFY(rows.contains(u"Student=Kabir Singh"_s));
        // The share as the table printed it must be the slip's net payout, letter for letter.
        QVERIFY(rows.contains(u"Net Payout (Earned)="_s + share));
        QVERIFY(rows.value(0).startsWith(u"Slip Number=PS-"_s));
        dialog->accept();
        // Closing is polled, as the dialog may be deleted later from the event loop.
        QTRY_VERIFY(!screen->findChild<PayoutSlipDialog *>());
    }
};

QTEST_MAIN(TestUiTeacherEarningsSampleService)
#include "test_ui_teacher_earnings_sample_service.moc"
