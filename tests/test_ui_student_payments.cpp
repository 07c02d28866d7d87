// The payments page in the student frame and the invoice it opens, on the
// fake service: what a reply shows, where each control leads, the invoice
// drawn from the order and then from its load, its print and share actions,
// and a long order history.

#include "test_support.h"

#include "accessibility_support.h"
#include "screens/student/order_history_table.h"
#include "screens/student/payments_rules.h"
#include "screens/student/student_invoice_screen.h"
#include "screens/student/student_payments_screen.h"
#include "student_destination_harness.h"
#include "widgets/async_view.h"
#include "widgets/elided_label.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Finds the dialog among the application's top-level windows, as the page hands out no pointer to
// it. Hidden dialogs are passed over, and the result is null while none is showing, so callers
// poll for it.
QPrintDialog *printDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QPrintDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// A PDF file as a reader copying or searching it gets it: the words of its
// text layer with their boxes on the page, in points.
struct PdfText
{
    // Empty when the file was read. Check it first: after an XML error the other fields hold
    // whatever was read up to that point.
    QString error;
    QString title;
    QSizeF page;
    // In the order the tool lists them, repeats included. The box runs from the top left corner to
    // the bottom right.
    QList<std::pair<QString, QRectF>> words;
};

PdfText pdfText(const QString &path)
{
    // From poppler-utils, which scripts/install-deps installs.
    QProcess tool;
    // With -bbox the tool writes XHTML that holds a page element with its size and a word element
    // with its corners for each word; the "-" sends it to standard output.
    tool.start(u"pdftotext"_s, {u"-bbox"_s, path, u"-"_s});
    PdfText out;
    // Waits without a time limit. A tool that is not installed makes the wait fail and is
    // described by errorString; a file it cannot read shows in the exit code and in standard
    // error. The message carries both texts.
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        out.error = u"pdftotext (poppler-utils) could not read the file: "_s + tool.errorString() + QString::fromLocal8Bit(tool.readAllStandardError());
        return out;
    }
    QXmlStreamReader xml(tool.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Taken before readElementText, which moves the reader on to the end tag, where these
        // attributes are no longer available.
        const QXmlStreamAttributes at = xml.attributes();
        const auto number = [&at](QLatin1StringView name) { return at.value(name).toDouble(); };
        if (xml.name() == "title"_L1) {
            out.title = xml.readElementText();
        } else if (xml.name() == "page"_L1) {
            // With several pages the last size would stand, while the words of all pages go into
            // one list. The caller expects a single A4 sheet.
            out.page = QSizeF(number("width"_L1), number("height"_L1));
        } else if (xml.name() == "word"_L1) {
            const QRectF box(QPointF(number("xMin"_L1), number("yMin"_L1)), QPointF(number("xMax"_L1), number("yMax"_L1)));
            out.words.append({xml.readElementText(), box});
        }
    }
    // Malformed XML ends the loop too, as atEnd is also true after an error, so the two endings
    // are told apart here.
    if (xml.hasError())
        out.error = xml.errorString();
    return out;
}

// The reply Harness serves unless a test passes another. The order numbers, ids and amounts
// expected by the tests that pass none come from this recording.
QByteArray fixture()
{
    return recordedReply(u"student_payments.json"_s);
}

QStringList labelTexts(const QWidget *root, const QString &objectName)
{
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>(objectName))
        out << label->text();
    return out;
}

// A student frame at the payments page above nothing.
struct Harness : StudentDestination<StudentPaymentsScreen>
{
    // The reply is registered before the page opens, because opening it sends the request. The
    // constructor then waits for the load, so a test can read the page straight away.
    explicit Harness(FakeService &service, const QByteArray &reply = fixture(), int width = 1280)
    {
        service.onJson("GET", u"/student/payments"_s, 200, reply);
        open(StudentTab::subscription, QSize(width, 1400));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 20000);
    }

    QList<QWidget *> cards() const { return screen()->findChildren<QWidget *>(u"subscriptionCard"_s); }
    // Finds a card by its accessible name, which is the course title. Gives null when no card has
    // that title, so callers must name a course that the reply contains.
    QWidget *card(const QString &title) const
    {
        for (QWidget *shown : cards()) {
            if (shown->accessibleName() == title)
                return shown;
        }
        return nullptr;
    }
    // The values stand in the order date, access, order number and amount. The card must exist, as
    // its pointer is used unchecked.
    QStringList details(const QString &title) const
    {
        QStringList out;
        for (ElidedLabel *label : card(title)->findChildren<ElidedLabel *>(u"detailValue"_s))
            out << label->text();
        return out;
    }
    // Null while another page is on top of the stack, so waiting for it to be non-null waits for
    // the invoice to open.
    StudentInvoiceScreen *invoice() const { return qobject_cast<StudentInvoiceScreen *>(stack.top()); }
    // Gives a marker text when the page or the label is not there. A polling comparison can
    // therefore start before the invoice is up, and a failed one names the label.
    QString invoiceText(const QString &objectName) const
    {
        QLabel *label = invoice() ? invoice()->findChild<QLabel *>(objectName) : nullptr;
        return label ? label->text() : u"<missing %1>"_s.arg(objectName);
    }
    // Rows count from 0. In the recorded reply, row 0 is order KB-ORD-1 with id 9001 and row 1 is
    // KB-ORD-2 with id 9002. The click goes to the viewport, which is where a table takes mouse
    // events.
    void openHistoryReceipt(int row)
    {
        auto *table = find<OrderHistoryTable>(u"orderHistory"_s);
        QVERIFY(table);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->receiptRect(row).center());
    }
};

} // namespace

class StudentPaymentsTest : public FakeServiceCase
{
    Q_OBJECT

public:
    // The token the case is signed in with. It comes back in the request check as the header
    // "Bearer student-token".
    StudentPaymentsTest()
        : FakeServiceCase(u"student-token"_s)
    {
    }

private Q_SLOTS:
    // The "Receipt" cell of every row opens the receipt for a reader's press
    // as for a click; the other cells offer nothing.
    void receiptsOpenForAReader()
    {
        // The lambda builds a fresh payments page for a stage. The harness is shared between the
        // stage and its result function, so the page outlives the lambda and is still there when
        // the outcome is read.
        const Accessibility::PressedAndClicked done = Accessibility::pressEveryRow([this] {
            auto harness = std::make_shared<Harness>(*service);
            return Accessibility::RowStage{harness, harness->find<OrderHistoryTable>(u"orderHistory"_s), [this, harness] {
                // Opening an invoice sends a request, so things settle first. The outcome is then
                // the class name of the top page followed by the path of the last request.
                settle();
                return QString::fromLatin1(harness->stack.top()->metaObject()->className()) + u" "_s
                    + service->requests().constLast().path;
            }};
        });
        Harness harness(*service);
        auto *table = harness.find<OrderHistoryTable>(u"orderHistory"_s);
        QVERIFY(table->model()->rowCount() > 0);
        // One outcome per row shows that a single cell in each row offers a press; a second such
        // cell would add entries.
        QCOMPARE(done.pressed.size(), table->model()->rowCount());
        // An outcome starts with its row and column, such as "0," and then the invoice column's
        // number. This pins the press to the "Receipt" cell.
        for (int row = 0; row < done.pressed.size(); ++row)
            QVERIFY2(done.pressed.at(row).startsWith(u"%1,%2: "_s.arg(row).arg(int(OrderHistoryModel::invoice))), qPrintable(done.pressed.at(row)));
        // Pressing and clicking must open the same page and request the same path, row by row.
        QCOMPARE(done.pressed, done.clicked);
        QVERIFY(done.pressed.first().contains(u"StudentInvoiceScreen"_s));
    }

    void emptyReplyShowsThePlaceholders()
    {
        Harness ui(*service, "{}");
        QCOMPARE(labelTexts(ui.screen(), u"metricValue"_s), (QStringList{u"0"_s, u"₹0"_s, u"LMS Full Access"_s}));
        // Zero is written with the singular "Course"; the recorded reply with three enrolments
        // reads "3 Courses".
        QCOMPARE(ui.find<QLabel>(u"courseCount"_s)->text(), u"0 Course"_s);
        QVERIFY(ui.find<QWidget>(u"emptyPurchases"_s));
        QVERIFY(ui.find<QLabel>(u"noTransactions"_s));
        // Without orders the table is not created at all; the "noTransactions" label stands in its
        // place.
        QVERIFY(!ui.find<OrderHistoryTable>(u"orderHistory"_s));

        ui.click(ui.find<QAbstractButton>(u"browseCourses"_s));
        QTRY_COMPARE(ui.frame->index(), StudentTab::explore);
    }

    void replyShowsFiguresCardsAndHistory()
    {
        Harness ui(*service);
        const RecordedRequest request = service->requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, u"/student/payments"_s);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer student-token"));

        // The total is the sum of the two orders: ₹1999 for KB-ORD-1 and ₹1000 for KB-ORD-2.
        QCOMPARE(labelTexts(ui.screen(), u"metricValue"_s), (QStringList{u"2"_s, u"₹2999"_s, u"LMS Full Access"_s}));
        QCOMPARE(ui.find<QLabel>(u"courseCount"_s)->text(), u"3 Courses"_s);
        QCOMPARE(ui.cards().size(), 3);
        // Each card shows its own order, whatever the order of the history.
        QCOMPARE(ui.details(u"Class 10 Science"_s), (QStringList{u"3 Apr 2025"_s, u"Lifetime Access"_s, u"KB-ORD-2"_s, u"₹1000"_s}));
        QCOMPARE(ui.details(u"Class 12 Physics"_s), (QStringList{u"14 Feb 2025"_s, u"Lifetime Access"_s, u"KB-ORD-1"_s, u"₹1999"_s}));
        // This enrolment has no order of its own, so "Active" stands where the others show a date
        // and "Enrolled" where they show an amount.
        QCOMPARE(ui.details(u"Free Orientation"_s), (QStringList{u"Active"_s, u"Lifetime Access"_s, u"ORD-8400"_s, u"Enrolled"_s}));
        QCOMPARE(ui.card(u"Class 10 Science"_s)->findChild<ElidedLabel *>(u"cardInstructor"_s)->text(),
                 u"Instructor: Pt. Rakesh Tiwari"_s);
        QCOMPARE(ui.card(u"Class 10 Science"_s)->findChild<QLabel *>(u"mediumPill"_s)->text(), u"HINDI"_s);
        QCOMPARE(ui.card(u"Free Orientation"_s)->findChild<QLabel *>(u"mediumPill"_s)->text(), u"ONLINE COURSE"_s);

        auto *table = ui.find<OrderHistoryTable>(u"orderHistory"_s);
        QVERIFY(table);
        QAbstractItemModel *rows = table->model();
        // The table lists orders, not enrolments: the page shows three cards but two rows.
        QCOMPARE(rows->rowCount(), 2);
        QStringList second;
        for (int column = 0; column < rows->columnCount(); ++column)
            second << rows->index(1, column).data().toString();
        QCOMPARE(second, (QStringList{u"KB-ORD-2"_s, u"Class 10 Science"_s, u"UTR 412345"_s, u"3 Apr 2025"_s, u"₹1000"_s,
                                      u"Paid"_s, u"Receipt"_s}));
        // The cell's second line has a role of its own, so the display text compared above holds
        // the reference alone.
        QCOMPARE(rows->index(1, OrderHistoryModel::reference).data(OrderHistoryModel::subtitleRole).toString(), u"Custom QR (UPI)"_s);
        QCOMPARE(rows->headerData(2, Qt::Horizontal).toString(), u"PAYMENT REFERENCE"_s);
        // As tall as its rows (and the sideways bar when one is needed): the page scrolls them.
        const int bar = table->horizontalScrollBar()->maximum() > 0 ? table->horizontalScrollBar()->sizeHint().height() : 0;
        // The expected height is the header plus two rows, plus the sideways bar when the columns
        // do not fit. A smaller table would need a vertical scroll bar of its own inside the
        // scrolling page.
        QCOMPARE(table->height(), table->horizontalHeader()->height() + 2 * OrderHistoryTable::rowHeight + bar);
        QCOMPARE(Accessibility::read(table).name, u"Payment & Transaction History"_s);
        // A reader hears each cell as drawn: the medium under the course, the gateway under the reference.
        QCOMPARE(Accessibility::rowCells(table, 1), (QStringList{u"KB-ORD-2"_s, u"Class 10 Science, Hindi"_s,
                                                                u"UTR 412345, Custom QR (UPI)"_s, u"3 Apr 2025"_s, u"₹1000"_s,
                                                                u"Paid"_s, u"Receipt"_s}));
    }

    void cardsStandTwoAbreastFrom720()
    {
        Harness ui(*service);
        QWidget *grid = ui.find<QWidget>(u"subscriptionGrid"_s);
        // An equal y means that the two cards share a row. The layout may still be settling, hence
        // the wait.
        QTRY_VERIFY(ui.cards().at(0)->y() == ui.cards().at(1)->y());
        QCOMPARE(ui.cards().at(0)->height(), 260);
        ui.stack.resize(700, 1400);
        // The width that counts is the grid's own, which must be under 720 before the second card
        // is expected below the first.
        QTRY_VERIFY(grid->width() < 720 && ui.cards().at(1)->y() > ui.cards().at(0)->y());
    }

    void exploreSwitchesToTheCatalogue()
    {
        Harness ui(*service);
        // Uses the accessible press action instead of a mouse click, so the button has to offer
        // that action as well as react to it.
        const Accessibility::Outcome pressed =
            Accessibility::perform(ui.find<QAbstractButton>(u"exploreMoreCourses"_s), QAccessibleActionInterface::pressAction());
        QVERIFY(pressed.offered);
        QTRY_COMPARE(ui.frame->index(), StudentTab::explore);
    }

    // The invoice is complete at once from the order, then shows the
    // service's values; the page behind it does not reload.
    void historyReceiptOpensItsInvoice()
    {
        Harness ui(*service);
        StubReply late = StubReply::json(200, QByteArray(R"({"invoice":{"invoice_number":"INV-0388","student_name":"Aarav Sharma",)"
                                                          R"("student_email":"aarav@example.in","course_medium":"Hindi",)"
                                                          R"("amount":1499,"discount_amount":500,"gst_amount":152.46,)"
                                                          R"("final_amount":999,"payment_method":"UPI QR"}})"));
        // A held reply stays unanswered until release is called. That keeps the invoice in its
        // first state, built from the order alone, long enough to be checked.
        late.held = true;
        service->on("GET", u"/student/invoice/9002"_s, late);
        ui.openHistoryReceipt(1);
        QTRY_VERIFY(ui.invoice());
        // The request has to have arrived before it can be released; the release below expects to
        // answer exactly one.
        QTRY_COMPARE(service->heldCount("GET", u"/student/invoice/9002"_s), 1);
        QCOMPARE(ui.invoice()->payment().id, u"9002"_s);
        // Until the service names a number, the invoice makes one by putting "INV-" before the
        // order number.
        QCOMPARE(ui.invoiceText(u"invoiceNumber"_s), u"INV-KB-ORD-2"_s);
        QCOMPARE(ui.invoiceText(u"invoiceOrder"_s), u"Order: KB-ORD-2"_s);
        QCOMPARE(ui.invoiceText(u"invoiceDate"_s), u"Date: 3 Apr 2025"_s);
        QCOMPARE(ui.invoiceText(u"invoiceStudent"_s), u"Student"_s);
        // The order knows neither the email nor the medium. Their labels are left out entirely
        // instead of standing empty, and appear after the load.
        QVERIFY(!ui.invoice()->findChild<QLabel *>(u"invoiceEmail"_s));
        QVERIFY(!ui.invoice()->findChild<QLabel *>(u"invoiceMedium"_s));
        QCOMPARE(ui.invoiceText(u"invoiceTotal"_s), u"₹1000"_s);
        QCOMPARE(ui.invoiceText(u"invoiceMethod"_s), u"Razorpay Online"_s);

        QCOMPARE(service->release("GET", u"/student/invoice/9002"_s), 1);
        QTRY_COMPARE(ui.invoiceText(u"invoiceNumber"_s), u"INV-0388"_s);
        QCOMPARE(ui.invoiceText(u"invoiceStudent"_s), u"Aarav Sharma"_s);
        QCOMPARE(ui.invoiceText(u"invoiceEmail"_s), u"aarav@example.in"_s);
        QCOMPARE(ui.invoiceText(u"invoiceMedium"_s), u"Medium: Hindi"_s);
        QStringList rows;
        for (QWidget *row : ui.invoice()->findChildren<QWidget *>(u"calcRow"_s))
            rows << row->findChild<QLabel *>(u"calcValue"_s)->text();
        // The rows are base fee, discount and tax. 1499 less 500 gives the total of 999; the tax
        // is already included, so it is not added.
        QCOMPARE(rows, (QStringList{u"₹1499"_s, u"-₹500"_s, u"₹152.46"_s}));
        // The refreshed invoice is read once it stands in place of the first.
        QTRY_COMPARE(Accessibility::figureNames(ui.invoice()),
                     (QStringList{u"Course Base Fee: ₹1499"_s, u"Coupon / Discount: -₹500"_s, u"GST (18% included): ₹152.46"_s}));
        QCOMPARE(ui.invoiceText(u"invoiceTotal"_s), u"₹999"_s);
        // The count of one is the page's first load. It is checked again after going back, so
        // neither opening nor closing an invoice may reload the page.
        QCOMPARE(service->countUnder(u"/student/payments"_s), 1);

        ui.stack.maybePop();
        QTRY_VERIFY(ui.screen() && ui.stack.top() == ui.frame);
        QCOMPARE(service->countUnder(u"/student/payments"_s), 1);
    }

    void failedInvoiceKeepsTheOrdersValues()
    {
        Harness ui(*service);
        service->onJson("GET", u"/student/invoice/9001"_s, 404, R"({"message":"Invoice not found."})");
        ui.openHistoryReceipt(0);
        // Three waits in a row: the request has gone out, the view is no longer busy, and
        // everything has settled. Without them the checks below could pass before the failure had
        // arrived.
        QTRY_COMPARE(service->countUnder(u"/student/invoice/"_s), 1);
        QTRY_VERIFY(!ui.invoice()->asyncView()->isBusy());
        QVERIFY(settle());
        QCOMPARE(ui.invoiceText(u"invoiceNumber"_s), u"INV-KB-ORD-1"_s);
        QCOMPARE(ui.invoiceText(u"invoiceTotal"_s), u"₹1999"_s);
        QVERIFY(!ui.invoice()->findChild<QWidget *>(u"calcRow"_s)->findChild<QLabel *>(u"calcValue"_s)->text().isEmpty());
        // The failure stays silent: the order's values remain, with no retry button and no
        // message.
        QVERIFY(!ui.invoice()->findChild<QWidget *>(u"asyncRetry"_s));
        QCOMPARE(ui.message(), QString());
    }

    // F5 keeps the service's invoice up while it loads again, then shows the new one.
    void invoiceRefreshKeepsItUntilTheNewOne()
    {
        Harness ui(*service);
        service->onJson("GET", u"/student/invoice/9001"_s, 200, R"({"invoice":{"invoice_number":"INV-0387"}})");
        ui.openHistoryReceipt(0);
        QTRY_VERIFY(ui.invoice());
        QTRY_COMPARE(ui.invoiceText(u"invoiceNumber"_s), u"INV-0387"_s);
        // The new reply for the same path is registered after the first has been shown, so it is
        // the one the refresh gets. Holding it keeps the refresh unfinished while the old number
        // is checked.
        StubReply held = StubReply::json(200, R"({"invoice":{"invoice_number":"INV-0388"}})");
        held.held = true;
        service->on("GET", u"/student/invoice/9001"_s, held);
        AsyncViewBase *view = ui.invoice()->asyncView();
        // The key press is meant for the view, so the window is activated and the view given the
        // focus first.
        ui.stack.activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F5);
        QTRY_COMPARE(service->heldCount("GET", u"/student/invoice/9001"_s), 1);
        // Busy and still showing the old number: a refresh does not clear the invoice while it
        // waits.
        QVERIFY(view->isBusy());
        QCOMPARE(ui.invoiceText(u"invoiceNumber"_s), u"INV-0387"_s);
        QCOMPARE(service->release("GET", u"/student/invoice/9001"_s), 1);
        QTRY_COMPARE(ui.invoiceText(u"invoiceNumber"_s), u"INV-0388"_s);
        QVERIFY(!view->isBusy());
        QCOMPARE(view->phase(), AsyncViewBase::Phase::loaded);
    }

    // A card without its own order, and an order without an id, open an
    // invoice of their own values and fetch none.
    void receiptsWithoutIdRequestNoInvoice()
    {
        Harness ui(*service);
        ui.click(ui.card(u"Free Orientation"_s)->findChild<QAbstractButton *>(u"cardReceipt"_s));
        QTRY_VERIFY(ui.invoice());
        QCOMPARE(ui.invoiceText(u"invoiceNumber"_s), u"INV-ORD-8400"_s);
        QCOMPARE(ui.invoiceText(u"invoiceCourse"_s), u"Free Orientation"_s);
        QCOMPARE(ui.invoiceText(u"invoiceTotal"_s), u"₹0"_s);
        // Settling first gives an unwanted request the time to show up in the count.
        QVERIFY(settle());
        QCOMPARE(service->countUnder(u"/student/invoice/"_s), 0);

        ui.stack.maybePop();
        QTRY_VERIFY(ui.screen());
        // This order has a number but no id. The number is enough to title the invoice "INV-KB-9",
        // but there is nothing to fetch it by.
        ui.screen()->openInvoice(StudentOrder::fromJson(Json::parseObject(QByteArray(R"({"order_number":"KB-9","amount":10})")).value()));
        QTRY_VERIFY(ui.invoice());
        QCOMPARE(ui.invoiceText(u"invoiceNumber"_s), u"INV-KB-9"_s);
        QVERIFY(settle());
        QCOMPARE(service->countUnder(u"/student/invoice/"_s), 0);
    }

    void cardReceiptOpensTheCardsOwnOrder()
    {
        Harness ui(*service);
        // The service's invoice is empty on purpose: this test is about which order the card hands
        // over, not about what the invoice shows.
        service->onJson("GET", u"/student/invoice/9001"_s, 200, R"({"invoice":{}})");
        ui.click(ui.card(u"Class 12 Physics"_s)->findChild<QAbstractButton *>(u"cardReceipt"_s));
        QTRY_VERIFY(ui.invoice());
        QCOMPARE(ui.invoice()->payment().id, u"9001"_s);
        QTRY_COMPARE(service->countUnder(u"/student/invoice/9001"_s), 1);
    }

    void goToCourseOpensItsOwnCourse()
    {
        Harness ui(*service);
        service->onJson("GET", u"/student/courses/301"_s, 200, R"({"course":{"id":301,"title":"Class 12 Physics"}})");
        ui.click(ui.card(u"Class 12 Physics"_s)->findChild<QAbstractButton *>(u"goToCourse"_s));
        QTRY_COMPARE(ui.stack.top()->objectName(), u"StudentCoursePlayerScreen"_s);
        // The page requests course 301, the one belonging to the pressed card, before the player
        // opens.
        QCOMPARE(service->last().path, u"/student/courses/301"_s);
    }

    // A course that cannot be fetched is reported; no other course opens.
    void goToCourseReportsAFailure()
    {
        Harness ui(*service);
        service->onJson("GET", u"/student/courses/305"_s, 404, R"({"message":"Course not found."})");
        // The course list is given an answer too. A page that fell back on it would find "Another"
        // to open, and the checks below would notice.
        service->onJson("GET", u"/student/courses"_s, 200, R"({"courses":[{"id":1,"title":"Another"}]})");
        ui.click(ui.card(u"Class 10 Science"_s)->findChild<QAbstractButton *>(u"goToCourse"_s));
        QTRY_COMPARE(ui.message(), u"Could not open the course: Course not found."_s);
        QCOMPARE(ui.stack.top(), static_cast<QWidget *>(ui.frame.data()));
        // countUnder includes longer paths, so the one request counted is the failed one for
        // course 305 and the list was not asked for.
        QCOMPARE(service->countUnder(u"/student/courses"_s), 1);
    }

    void goToCourseWithoutACourseId()
    {
        Harness ui(*service, R"({"enrollments":[{"course_title":"Orphan"}]})");
        ui.click(ui.card(u"Orphan"_s)->findChild<QAbstractButton *>(u"goToCourse"_s));
        QTRY_COMPARE(ui.message(), u"Could not open the course: this enrolment names no course."_s);
        // Without a course id the page reports the problem straight away and sends no request.
        QCOMPARE(service->countUnder(u"/student/courses"_s), 0);
        QCOMPARE(ui.stack.top(), static_cast<QWidget *>(ui.frame.data()));
    }

    // Sharing puts the invoice's number, course and total on the clipboard.
    void shareCopiesTheInvoice()
    {
        Harness ui(*service);
        service->onJson("GET", u"/student/invoice/9001"_s,
                        200, R"({"invoice":{"invoice_number":"INV-77","course_title":"Organic Chemistry","final_amount":1180}})");
        ui.openHistoryReceipt(0);
        QTRY_VERIFY(ui.invoice());
        // Waits for the service's invoice, as the text copied before that would be made from the
        // order's values.
        QTRY_COMPARE(ui.invoice()->shown().invoiceNumber, u"INV-77"_s);
        // Emptied first, so text left from earlier cannot satisfy the checks.
        QGuiApplication::clipboard()->clear();
        ui.click(ui.invoice()->findChild<QAbstractButton *>(u"invoiceShare"_s));
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied.contains(u"INV-77"_s), qPrintable(copied));
        QVERIFY2(copied.contains(u"Organic Chemistry"_s), qPrintable(copied));
        // The total is formatted by the same rule the page uses, so the copied text must show it
        // in the same form.
        QVERIFY2(copied.contains(PaymentsRules::price(ui.invoice()->shown().finalAmount)), qPrintable(copied));
        QCOMPARE(copied, ui.invoice()->shareText());
        QCOMPARE(ui.message(), u"Invoice details copied to the clipboard"_s);
        QCOMPARE(MessageBar::containing(&ui.stack)->duration(), std::chrono::milliseconds(4000));
    }

    // Print opens the system's print dialog, which saves to PDF too; no
    // message claims anything was printed before the dialog is answered.
    void printOpensThePrintDialog()
    {
        Harness ui(*service);
        service->onJson("GET", u"/student/invoice/9001"_s, 200, R"({"invoice":{"invoice_number":"INV-1"}})");
        ui.openHistoryReceipt(0);
        QTRY_VERIFY(ui.invoice());
        QTRY_COMPARE(ui.invoice()->shown().invoiceNumber, u"INV-1"_s);
        ui.click(ui.invoice()->findChild<QAbstractButton *>(u"invoicePrint"_s));
        QPrintDialog *dialog = nullptr;
        // The assignment sits inside the polled condition, so the dialog is looked up again until
        // it shows.
        QTRY_VERIFY((dialog = printDialog()) && dialog->isVisible());
        QVERIFY(dialog->isModal());
        // Opening the dialog is not yet printing, so no message may have appeared.
        QVERIFY(ui.message().isEmpty());
        // Saved to a file, the invoice is proposed under its own name.
        auto *file = dialog->findChild<QLineEdit *>(u"filename"_s);
        QVERIFY(file);
        QCOMPARE(QFileInfo(file->text()).fileName(), u"Invoice INV-1.pdf"_s);
        // A second click brings the same dialog forward.
        ui.click(ui.invoice()->findChild<QAbstractButton *>(u"invoicePrint"_s));
        // The same pointer shows that the second click did not build another dialog.
        QCOMPARE(printDialog(), dialog);
        const QPointer<QPrintDialog> watched(dialog);
        dialog->reject();
        // A cancelled dialog is destroyed, not just hidden, which the QPointer shows by turning
        // null. Cancelling also leaves no message.
        QTRY_VERIFY(!watched);
        QVERIFY(ui.message().isEmpty());
    }

    // "Print to File (PDF)" saves an A4 page inside its margins whose words
    // stand as tall as on the screen and copy as the invoice's own text.
    void printsToPdf()
    {
        Harness ui(*service);
        // The reply gives no amounts for the fee or the total, so both keep the order's ₹1999. The
        // tax of 161.017 is there to be rounded to ₹161.02 on paper.
        service->onJson("GET", u"/student/invoice/9001"_s, 200,
                        R"({"invoice":{"invoice_number":"INV-2025-0142","course_title":"Organic Chemistry",)"
                        R"("student_email":"asha@example.com","course_medium":"Hindi","discount_amount":500,"gst_amount":161.017}})");
        ui.openHistoryReceipt(0);
        QTRY_VERIFY(ui.invoice());
        QTRY_COMPARE(ui.invoice()->shown().invoiceNumber, u"INV-2025-0142"_s);
        ui.click(ui.invoice()->findChild<QAbstractButton *>(u"invoicePrint"_s));
        QPrintDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = printDialog()));
        auto *printers = dialog->findChild<QComboBox *>(u"printers"_s);
        auto *file = dialog->findChild<QLineEdit *>(u"filename"_s);
        QVERIFY(printers && file);
        printers->setCurrentIndex(printers->findText(u"Print to File (PDF)"_s));
        QTemporaryDir dir;
        // Keeps the file name the dialog proposed and changes only the folder, so the file goes
        // away with the temporary directory.
        const QString path = dir.filePath(QFileInfo(file->text()).fileName());
        file->setText(path);
        dialog->accept();
        // The file is read only after the message reports it as saved, so a half-written PDF is
        // not parsed.
        QTRY_COMPARE(ui.message(), u"Invoice saved to "_s + path);

        const PdfText pdf = pdfText(path);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(pdf.title, u"Invoice INV-2025-0142"_s);
        // A4 is 210 × 297 mm, or about 595.28 × 841.89 points, which toSize rounds to 595 × 842.
        QCOMPARE(pdf.page.toSize(), QSize(595, 842));
        // 20 mm is about 56.69 points (20 × 72 / 25.4). Half a point is taken off to allow for
        // rounding, so a word may start from about 56.19 points inwards.
        const qreal margin = 20 * 72 / 25.4 - 0.5;
        const QRectF inside(QPointF(margin, margin), pdf.page - QSizeF(2 * margin, 2 * margin));
        for (const auto &[word, box] : pdf.words)
            QVERIFY2(inside.contains(box), qPrintable(word));

        // A word is as many points tall as its label's line on the screen.
        for (const QString &name : {u"invoiceStudent"_s, u"invoiceNumber"_s, u"invoiceEmail"_s, u"invoiceCourse"_s, u"invoiceMethod"_s}) {
            auto *label = ui.invoice()->findChild<QLabel *>(name);
            QVERIFY2(label, qPrintable(name));
            // The tool splits text at spaces, so a label is looked up by its first word, such as
            // "Organic" for "Organic Chemistry".
            const QString first = label->text().section(u' ', 0, 0);
            const auto found = std::find_if(pdf.words.cbegin(), pdf.words.cend(), [&first](const auto &word) { return word.first == first; });
            QVERIFY2(found != pdf.words.cend(), qPrintable(first));
            const qreal onScreen = QFontMetricsF(label->font(), label).height() * 72 / label->logicalDpiY();
            const qreal onPaper = found->second.height();
            // A difference of less than 8 percent is accepted, which is under 0.96 points for a
            // line of 12.
            QVERIFY2(qAbs(onPaper - onScreen) < onScreen * 0.08,
                     qPrintable(u"%1: %2 pt on paper, %3 pt on the screen"_s.arg(first).arg(onPaper).arg(onScreen)));
        }

        // Every text of the invoice, each character kept, and nothing else.
        const QStringList texts{u"Korvel Brinova"_s, u"Global Learning Portal"_s, u"PAID"_s, u"Tax Invoice & Receipt"_s,
                                u"INVOICE TO"_s, u"Student"_s, u"asha@example.com"_s,
                                u"INV-2025-0142"_s, u"Order: KB-ORD-1"_s, u"Date: 14 Feb 2025"_s,
                                u"ORDER SUMMARY"_s, u"Organic Chemistry"_s, u"₹1999"_s, u"Medium: Hindi"_s,
                                u"Course Base Fee"_s, u"₹1999"_s, u"Coupon / Discount"_s, u"-₹500"_s, u"GST (18% included)"_s, u"₹161.02"_s,
                                u"Total Amount Paid"_s, u"₹1999"_s, u"Payment Method"_s, u"Razorpay Online"_s,
                                u"This official tax invoice is digitally generated and compliant with IT educational service regulations."_s};
        // Joined and split again to get single words, as the tool gives them: "Tax Invoice &
        // Receipt" becomes four, with "&" as one of them.
        QStringList expected = texts.join(u' ').split(u' ');
        QStringList copied;
        for (const auto &word : pdf.words)
            copied << word.first;
        // Sorting both sides takes the page's reading order out of the comparison but keeps
        // repeats: ₹1999 is expected three times, and a missing or extra copy fails.
        std::sort(expected.begin(), expected.end());
        std::sort(copied.begin(), copied.end());
        QCOMPARE(copied, expected);
    }

    // Five thousand orders come up at once: the rows are painted as they
    // scroll into view.
    void longHistoryShowsAtOnce()
    {
        Json::Array orders;
        // The ids run from 1 to 5000, so the orders are all distinct and none can be merged with
        // another as a repeat.
        for (int i = 0; i < 5000; ++i) {
            Json::Object order;
            order["id"] = i + 1;
            order["order_number"] = Json::value(u"KB-%1"_s.arg(i + 1));
            order["course_title"] = "Course";
            order["amount"] = 999;
            orders.push_back(std::move(order));
        }
        Json::Object reply;
        reply["orders"] = std::move(orders);
        const QByteArray body = toBytes(reply);

        Harness ui(*service, body, 1280);
        auto *shown = ui.find<OrderHistoryTable>(u"orderHistory"_s);
        QVERIFY(shown);
        QCOMPARE(shown->model()->rowCount(), 5000);

        // From the decoded reply to the table's first frame (timed in bench_lists).
        const Json::Object decoded = Json::parseObject(body).value();
        // The same reply is decoded and turned into a table away from the page, which covers the
        // steps from the JSON to the first painted frame without the service.
        auto *table = new OrderHistoryTable(PaymentsRules::figures(StudentSubscriptions::fromJson(decoded)).orders);
        table->resize(1000, table->height());
        // Rendering a rectangle 900 pixels high stands for the first screenful; the thousands of
        // rows below it lie outside and need no painting.
        const QPixmap frame = table->grab(QRect(0, 0, 1000, 900));
        // The table has no parent to delete it. The pixmap is a separate copy of the drawing and
        // stays valid afterwards.
        delete table;
        QVERIFY(!frame.isNull());
    }
};

QTEST_MAIN(StudentPaymentsTest)
#include "test_ui_student_payments.moc"
