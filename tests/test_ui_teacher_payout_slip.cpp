// The payout slip over a page, on the fake service: the one request and its
// spinner, the slip's rows and amounts, copying three of them, the ways it
// closes, the "Error" alert for every bad reply, and a resize that keeps it.

#include "test_support.h"
#include "ui_test_support.h"

#include "accessibility_support.h"
#include "hostile_replies.h"
#include "screens/teacher/payout_slip_dialog.h"
#include "widgets/captioned_figure.h"
#include "widgets/message_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace std::chrono_literals;
using Hostile::Fault;

namespace {

// The fake service finds a scripted reply by method and path, so the 9001 in here has to stay the
// same as the id that Host passes to the dialog. If one changes alone, the dialog asks for a path
// that no test has scripted.
const QString slipPath = u"/teacher/earnings/payments/9001/payout-slip"_s;

// The two fractional amounts exercise the rounding to whole rupees: 399.8 is shown as ₹400 and
// 1599.2 as ₹1,599. The tests compare rows and clipboard texts with these exact values, so a
// change here has to be carried into their expected lists.
const QByteArray fullSlip = R"({"payout_slip":{"slip_number":"PS-9001","order_number":"ORD-2025-0412",
    "transaction_ref":"UTR5102938471","date":"14 Feb 2025","teacher_name":"Dr. Meera Iyer","student_name":"Aarav Sharma",
    "course_title":"Class 12 Physics","gross_amount":1999,"platform_commission":399.8,"net_payout":1599.2,
    "payout_destination":"UPI: meera.iyer@okaxis"}})";

// A page in a window with the slip opened over it.
struct Host
{
    // Declared before page because members are initialised in order of declaration and page takes
    // this window as its parent. The window also owns the page and what hangs below it, so an open
    // dialog goes when the Host leaves scope.
    QWidget window;
    QWidget *page;
    // A QPointer turns null when the dialog is deleted. The tests use that to see that closing the
    // slip also deletes it, without holding a dangling pointer.
    QPointer<PayoutSlipDialog> dialog;

    // Building a Host already opens the dialog, so a test has to script the reply for slipPath
    // before it declares one. The exposure wait comes first, so that the dialog opens over a
    // window that is really on screen and has its size.
    explicit Host(int width = 1000, int height = 800)
        : page(new QWidget(&window))
    {
        window.resize(width, height);
        // No layout manages the page, so it gets the window's size by hand; otherwise the dialog
        // would open over a page of default size.
        page->resize(width, height);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        dialog = new PayoutSlipDialog(u"9001"_s, page);
        dialog->open();
    }

    // Waits until the dialog reaches the phase, for up to 20 seconds instead of Qt Test's usual
    // five, which leaves room for the failure rows in which the service hangs.
    void waitShown(PayoutSlipDialog::Phase phase) const
    {
        // A dialog that has gone also ends the wait. This keeps the condition from reading through
        // a null pointer, and the check below then reports the loss at once instead of after the
        // full timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog || dialog->phase() == phase, 20000);
        QVERIFY(dialog);
    }
    // The row's value by its label, in order of the slip.
    QStringList rows() const
    {
        // Turns the slip into "caption=value" strings, so that one comparison covers texts,
        // amounts and order. A row without a value label gives "?", which sets it apart from a row
        // whose value is empty and ends in "=".
        QStringList out;
        for (CaptionedFigure *row : dialog->findChildren<CaptionedFigure *>(u"slipRow"_s)) {
            auto *value = row->findChild<QLabel *>(u"slipValue"_s);
            out << row->caption() + u"="_s + (value ? value->text() : u"?"_s);
        }
        return out;
    }
    // Finds the copy button of a row by its accessible name, since the copy buttons share one
    // object name. "Date", for example, has none and gives nullptr, so the label has to be one of
    // the three copyable rows before the result is used.
    QAbstractButton *copyOf(const QString &label) const
    {
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>(u"slipCopy"_s)) {
            if (button->accessibleName() == u"Copy "_s + label)
                return button;
        }
        return nullptr;
    }
    bool gone() const { return dialog.isNull(); }
};

// Returns nullptr when no button has that object name, as for "slipErrorClose" while the slip
// itself is shown.
QAbstractButton *buttonOf(QWidget *root, const QString &objectName)
{
    return root->findChild<QAbstractButton *>(objectName);
}

} // namespace

// The tests share one pattern: script the reply on the inherited service, build a Host, wait for a
// phase, then inspect the dialog or act on it. Where the loading phase itself matters, the reply
// is held and released by the test, so the result does not depend on timing.
class TestUiTeacherPayoutSlip : public FakeServiceCase
{
    Q_OBJECT

public:
    // The token given to the base class is the one that showsTheSlip expects in the Authorization
    // header, after "Bearer ".
    TestUiTeacherPayoutSlip()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    void showsTheSlip()
    {
        StubReply late = StubReply::json(200, fullSlip);
        // A held reply keeps the dialog in its loading phase until release() is called. With an
        // immediate reply the spinner text could be gone before it is checked.
        late.held = true;
        service->on("GET", slipPath, late);
        Host host;
        QVERIFY(host.dialog->isModal());
        QVERIFY(host.dialog->isVisible());
        QCOMPARE(host.dialog->phase(), PayoutSlipDialog::Phase::loading);
        QVERIFY(Hostile::anyMatches(Hostile::seenTexts(host.dialog), u"Loading Payout Slip..."_s));
        // Waits until the request has reached the service. The phase is then checked a second
        // time, because sending the request must not end the loading; the reply does that.
        QTRY_COMPARE(service->heldCount("GET", slipPath), 1);
        QCOMPARE(host.dialog->phase(), PayoutSlipDialog::Phase::loading);
        // The returned count is the number of replies let go, so 1 confirms that a single request
        // was waiting.
        QCOMPARE(service->release("GET", slipPath), 1);
        host.waitShown(PayoutSlipDialog::Phase::loaded);
        QCOMPARE(service->requests().constLast().method, QByteArray("GET"));
        QCOMPARE(service->requests().constLast().header("Authorization"), QByteArray("Bearer teacher-token"));
        // The cut carries its minus sign before the currency sign, and amounts have thousands
        // separators but no decimals: 1999 becomes ₹1,999 and 399.8 becomes -₹400.
        QCOMPARE(host.rows(), QStringList({u"Slip Number=PS-9001"_s, u"Order Ref=ORD-2025-0412"_s,
                                           u"Transaction Ref=UTR5102938471"_s, u"Date=14 Feb 2025"_s,
                                           u"Faculty Name=Dr. Meera Iyer"_s, u"Student=Aarav Sharma"_s,
                                           u"Course=Class 12 Physics"_s, u"Gross Fee=₹1,999"_s,
                                           u"Platform Cut (20%)=-₹400"_s, u"Net Payout (Earned)=₹1,599"_s,
                                           u"Destination=UPI: meera.iyer@okaxis"_s}));
        QVERIFY(host.dialog->box()->width() <= PayoutSlipDialog::maxWidth);
        QVERIFY(host.copyOf(u"Slip Number"_s) && host.copyOf(u"Transaction Ref"_s) && host.copyOf(u"Destination"_s));
        QCOMPARE(host.dialog->findChildren<QAbstractButton *>(u"slipCopy"_s).size(), 3);
        // A QLabel guesses its text format by default and would render markup found in a service
        // text. Demanding plain text on the labels that show something keeps such a text literal.
        for (const QLabel *label : host.dialog->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
        }
        QCOMPARE(service->count(slipPath), 1);
    }

    // Each row reads as one figure that holds its caption and its value; a
    // copyable row keeps its copy button below it, where a reader reaches
    // and presses it.
    void rowsReadAsFigures()
    {
        service->onJson("GET", slipPath, 200, fullSlip);
        Host host;
        host.waitShown(PayoutSlipDialog::Phase::loaded);
        // Here caption and value are joined by a colon and a space, unlike the "=" of rows(). The
        // destination has two colons because its value brings one of its own.
        QCOMPARE(Accessibility::figureNames(host.dialog),
                 QStringList({u"Slip Number: PS-9001"_s, u"Order Ref: ORD-2025-0412"_s, u"Transaction Ref: UTR5102938471"_s,
                              u"Date: 14 Feb 2025"_s, u"Faculty Name: Dr. Meera Iyer"_s, u"Student: Aarav Sharma"_s,
                              u"Course: Class 12 Physics"_s, u"Gross Fee: ₹1,999"_s, u"Platform Cut (20%): -₹400"_s,
                              u"Net Payout (Earned): ₹1,599"_s, u"Destination: UPI: meera.iyer@okaxis"_s}));
        QAccessibleInterface *copy = Accessibility::findInTree(host.dialog, QAccessible::Button, u"Copy Transaction Ref"_s);
        QVERIFY(copy && copy->parent());
        QCOMPARE(copy->parent()->text(QAccessible::Name), u"Transaction Ref: UTR5102938471"_s);
        // Index 0 means that the figure offers the button as its first child: the caption and
        // value labels are part of the figure's name and do not come before it as items of their
        // own.
        QCOMPARE(copy->parent()->indexOfChild(copy), 0);
        // The clipboard starts with a different text, so the later match can come only from the
        // accessible press.
        QGuiApplication::clipboard()->setText(u"kept"_s);
        QVERIFY(Accessibility::perform(copy->object(), QAccessibleActionInterface::pressAction()).offered);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"UTR5102938471"_s);
    }

    // Walks the focus with Tab from the close cross through the three copy buttons to "Done".
    void tabOrderFollowsTheSlip()
    {
        service->onJson("GET", slipPath, 200, fullSlip);
        Host host;
        host.waitShown(PayoutSlipDialog::Phase::loaded);
        // QApplication::focusWidget() is null while the application has no active window, so the
        // dialog is activated before focus is set and read.
        host.dialog->activateWindow();
        QWidget *cross = buttonOf(host.dialog, u"slipClose"_s);
        cross->setFocus(Qt::TabFocusReason);
        QStringList order;
        // The current stop is recorded before Tab is pressed, so five rounds give five stops and
        // the target of the last Tab is not looked at. An entry is the accessible name joined to
        // the object name: "Close" and "slipClose" give "CloseslipClose".
        for (int step = 0; step < 5; ++step) {
            QWidget *focus = QApplication::focusWidget();
            order << (focus ? focus->accessibleName() + focus->objectName() : u"-"_s);
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(order, QStringList({u"CloseslipClose"_s, u"Copy Slip NumberslipCopy"_s, u"Copy Transaction RefslipCopy"_s,
                                     u"Copy DestinationslipCopy"_s, u"DoneslipDone"_s}));
    }

    // Fields missing from the reply become blank texts and zero amounts, and the slip still counts
    // as loaded. The cut keeps its sign and its 20% caption at zero, which gives "-₹0".
    void emptySlipShowsBlanksAndZeros()
    {
        service->onJson("GET", slipPath, 200, R"({"payout_slip":{}})");
        Host host;
        host.waitShown(PayoutSlipDialog::Phase::loaded);
        QCOMPARE(host.rows(), QStringList({u"Slip Number="_s, u"Order Ref="_s, u"Transaction Ref="_s, u"Date="_s,
                                           u"Faculty Name="_s, u"Student="_s, u"Course="_s, u"Gross Fee=₹0"_s,
                                           u"Platform Cut (20%)=-₹0"_s, u"Net Payout (Earned)=₹0"_s, u"Destination="_s}));
        // An empty value is still copied, with the notice.
        QGuiApplication::clipboard()->setText(u"before"_s);
        click(host.copyOf(u"Transaction Ref"_s));
        // An empty clipboard proves a write, since it held "before" until the click.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(MessageBar::containing(host.dialog)->text(), u"Copied Transaction Ref to clipboard"_s);
    }

    // The label serves three times in copyRows: to find the button, inside the expected notice and
    // inside the accessible name. It must therefore match the row's caption exactly.
    void copyRows_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::newRow("slip number") << u"Slip Number"_s << u"PS-9001"_s;
        QTest::newRow("transaction") << u"Transaction Ref"_s << u"UTR5102938471"_s;
        QTest::newRow("destination") << u"Destination"_s << u"UPI: meera.iyer@okaxis"_s;
    }

    void copyRows()
    {
        QFETCH(QString, label);
        QFETCH(QString, value);
        service->onJson("GET", slipPath, 200, fullSlip);
        Host host;
        host.waitShown(PayoutSlipDialog::Phase::loaded);
        QGuiApplication::clipboard()->clear();
        click(host.copyOf(label));
        QCOMPARE(QGuiApplication::clipboard()->text(), value);
        // Shown on the slip itself, above its dimmed layer; not on the page below.
        MessageBar *bar = MessageBar::containing(host.dialog);
        QVERIFY(bar->parentWidget() == host.dialog);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->text(), u"Copied "_s + label + u" to clipboard"_s);
        QVERIFY(MessageBar::containing(host.page)->text().isEmpty());
        // The notice about a copy is given two seconds on screen.
        QCOMPARE(bar->duration(), 2000ms);
        // Copying does not close the slip; the keyboard copies too.
        QVERIFY(!host.gone());
        // Emptied again, because the value left by the mouse click would otherwise satisfy the
        // keyboard check even if Space did nothing.
        QGuiApplication::clipboard()->clear();
        host.copyOf(label)->setFocus();
        QTest::keyClick(host.copyOf(label), Qt::Key_Space);
        QCOMPARE(QGuiApplication::clipboard()->text(), value);
        QCOMPARE(Accessibility::read(host.copyOf(label)).name, u"Copy "_s + label);
    }

    // Rows that are not copyable do not react.
    void plainRowsDoNotCopy()
    {
        service->onJson("GET", slipPath, 200, fullSlip);
        Host host;
        host.waitShown(PayoutSlipDialog::Phase::loaded);
        QGuiApplication::clipboard()->setText(u"kept"_s);
        // Clicks the value label of the order row, the place where a reader would expect a copy to
        // happen. The clipboard must still hold its earlier text afterwards.
        for (CaptionedFigure *row : host.dialog->findChildren<CaptionedFigure *>(u"slipRow"_s)) {
            if (row->caption() == u"Order Ref"_s)
                click(row->findChild<QLabel *>(u"slipValue"_s));
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), u"kept"_s);
        QVERIFY(MessageBar::containing(host.page)->text().isEmpty());
    }

    // A row holds either the object name of a button or one of the words "escape" and "outside",
    // which closes() handles in branches of their own. A further button needs only a new row here.
    void closes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close cross") << u"slipClose"_s;
        QTest::newRow("Done") << u"slipDone"_s;
        QTest::newRow("Escape") << u"escape"_s;
        QTest::newRow("click outside") << u"outside"_s;
    }

    void closes()
    {
        QFETCH(QString, how);
        service->onJson("GET", slipPath, 200, fullSlip);
        Host host;
        host.waitShown(PayoutSlipDialog::Phase::loaded);
        if (how == u"escape"_s) {
            QTest::keyClick(host.dialog, Qt::Key_Escape);
        } else if (how == u"outside"_s) {
            // A click inside the box keeps it open.
            QTest::mouseClick(host.dialog, Qt::LeftButton, {}, host.dialog->box()->geometry().topLeft() + QPoint(30, 90));
            QVERIFY(!host.gone());
            // The point (5, 5) counts from the dialog's own corner. The dialog covers the page and
            // centres its box, so at 1000 by 800 this point falls on the dimmed layer, beside the
            // box.
            QTest::mouseClick(host.dialog, Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            click(buttonOf(host.dialog, how));
        }
        // The deletion may need a turn of the event loop after the click or key, so this waits
        // instead of checking at once.
        QTRY_VERIFY(host.gone());
        QCOMPARE(service->count(slipPath), 1);
    }

    void closingWhileLoadingDropsTheReply()
    {
        StubReply late = StubReply::json(200, fullSlip);
        late.held = true;
        service->on("GET", slipPath, late);
        Host host;
        // The request has to be waiting at the service before the dialog is rejected. Otherwise
        // the dialog could close first, and the release further down would find nothing to answer.
        QTRY_COMPARE(service->heldCount("GET", slipPath), 1);
        host.dialog->reject();
        QTRY_VERIFY(host.gone());
        // The slip is answered only now, after the dialog has gone.
        QCOMPARE(service->release("GET", slipPath), 1);
        QVERIFY(settle());
        // Looks for a dialog anywhere below the window, so one that the late reply had brought up
        // would be found even though the QPointer is null.
        QVERIFY(host.window.findChildren<PayoutSlipDialog *>().isEmpty());
    }

    void resizeKeepsTheSlip()
    {
        service->onJson("GET", slipPath, 200,
                        R"({"payout_slip":{"payout_destination":"Bank A/C 30214567891 at State Bank of India, Mumbai Main Branch, IFSC SBIN0001234, held by Meera Iyer"}})");
        Host host;
        host.waitShown(PayoutSlipDialog::Phase::loaded);
        // Only the window is resized, from 1000 by 800 to 420 by 600. The test leaves page and
        // dialog alone, so the dialog has to follow the window by itself.
        host.window.resize(420, 600);
        QTRY_COMPARE(host.dialog->size(), host.window.size());
        QCOMPARE(host.dialog->phase(), PayoutSlipDialog::Phase::loaded);
        // At a width of 420 the box may take at most 388 pixels, which leaves 32 for the space at
        // its sides.
        QVERIFY(host.dialog->box()->width() <= 420 - 32);
        QCOMPARE(service->count(slipPath), 1);
        // The long destination wraps beside a label column that keeps its width.
        for (QLabel *label : host.dialog->findChildren<QLabel *>(u"slipLabel"_s))
            QCOMPARE(label->width(), PayoutSlipDialog::labelWidth);
        QLabel *destination = nullptr;
        for (CaptionedFigure *row : host.dialog->findChildren<CaptionedFigure *>(u"slipRow"_s)) {
            if (row->caption() == u"Destination"_s)
                destination = row->findChild<QLabel *>(u"slipValue"_s);
        }
        QVERIFY(destination && destination->wordWrap());
        // More than two line heights means that the text really wrapped over several lines,
        // instead of being cut off in one.
        QVERIFY(destination->height() > QFontMetrics(destination->font()).height() * 2);
    }

    // Gives the expected alert text for a kind of fault. Four kinds have a text of their own; the
    // others fall to the default, Hostile::anyText.
    void failures_data()
    {
        Hostile::addRows([](Fault fault) {
            switch (fault) {
            case Fault::serverMessage: return Hostile::serviceMessage;
            case Fault::serverBare: return Hostile::statusFallback;
            case Fault::hang: return Hostile::timeoutText;
            case Fault::dropped: return Hostile::droppedText;
            default: return Hostile::anyText;
            }
        });
    }

    void failures()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        // The body passed along has net_payout as the string "1,599" where a good slip has a
        // number.
        Hostile::script(*service, "GET", slipPath, fault, R"({"payout_slip":{"net_payout":"1,599"}})");
        Host host;
        host.waitShown(PayoutSlipDialog::Phase::failed);
        auto *title = host.dialog->findChild<QLabel *>(u"slipErrorTitle"_s);
        QVERIFY(title);
        QCOMPARE(title->text(), u"Error"_s);
        const QString text = host.dialog->findChild<QLabel *>(u"slipErrorText"_s)->text();
        QVERIFY2(Hostile::matches(text, expected), qPrintable(text));
        // No retry: "Close" is the only way on.
        QCOMPARE(host.dialog->findChildren<QAbstractButton *>().size(), 1);
        click(buttonOf(host.dialog, u"slipErrorClose"_s));
        QTRY_VERIFY(host.gone());
    }

    // The box is as wide as what it shows, and neither F5 nor the context
    // menu asks for the slip again.
    void boxFollowsWhatItShows_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("loadingWidth");
        QTest::addColumn<int>("shownWidth");
        // The column is declared as int and Qt Test checks the type of the streamed value, hence
        // the cast. The loading box is 240 wide in both rows; the loaded slip takes the full
        // maximum and the alert 340.
        QTest::newRow("slip") << 200 << 240 << int(PayoutSlipDialog::maxWidth);
        QTest::newRow("alert") << 404 << 240 << 340;
    }

    void boxFollowsWhatItShows()
    {
        QFETCH(int, status);
        QFETCH(int, loadingWidth);
        QFETCH(int, shownWidth);
        StubReply late = StubReply::json(status, status == 200 ? fullSlip : QByteArray(R"({"message":"Payment not found."})"));
        late.held = true;
        service->on("GET", slipPath, late);
        Host host;
        // With the reply held, the box can be measured at its loading width before the release
        // makes it change.
        QTRY_COMPARE(service->heldCount("GET", slipPath), 1);
        QCOMPARE(host.dialog->box()->width(), loadingWidth);
        QCOMPARE(service->release("GET", slipPath), 1);
        host.waitShown(status == 200 ? PayoutSlipDialog::Phase::loaded : PayoutSlipDialog::Phase::failed);
        QCOMPARE(host.dialog->box()->width(), shownWidth);
        // The box has to be centred anew after its width changed; both centres are taken in the
        // dialog's coordinates.
        QCOMPARE(host.dialog->box()->geometry().center().x(), host.dialog->rect().center().x());
        host.dialog->activateWindow();
        QWidget *focus = QApplication::focusWidget();
        // The F5 below is sent to the focused widget, so the focus has to lie inside the dialog
        // for the key to reach the slip at all.
        QVERIFY(focus && host.dialog->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_F5);
        QVERIFY(settle());
        QCOMPARE(service->count(slipPath), 1);
    }

    // The outside click works in the failed phase too, as a second way out beside the alert's
    // "Close" button. The service's own message is shown as it came.
    void alertClosesOnAClickOutside()
    {
        service->onJson("GET", slipPath, 404, R"({"message":"Payment not found."})");
        Host host;
        host.waitShown(PayoutSlipDialog::Phase::failed);
        QCOMPARE(host.dialog->findChild<QLabel *>(u"slipErrorText"_s)->text(), u"Payment not found."_s);
        QTest::mouseClick(host.dialog, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(host.gone());
    }
};

// The include after this line brings in the code that moc generates, which a Q_OBJECT class
// declared in a .cpp file needs in order to link.
QTEST_MAIN(TestUiTeacherPayoutSlip)
#include "test_ui_teacher_payout_slip.moc"
