// The two payment dialogs over a page, on the fake service, used as a buyer
// would: what they show, what the status checks and the UTR submission
// send, how a confirmed payment signs the buyer in, closes the dialog and
// runs the page's success routine exactly once, and what hostile replies
// leave behind. The gateway dialog's timers are fired by the test.

#include "scoped_sign_in.h"
#include "test_support.h"
#include "ui_test_support.h"

#include "screens/public/gateway_qr_payment_dialog.h"
#include "screens/public/upi_qr_payment_dialog.h"
#include "state/auth_controller.h"
#include "utils/formatters.h"
#include "widgets/busy_button.h"
#include "widgets/elided_label.h"
#include "widgets/file_picker.h"
#include "widgets/message_bar.h"
#include "widgets/network_image.h"

#include "accessibility_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

// The tests script, hold and count requests by these paths, so they must equal the ones the
// dialogs post to.
const QString statusPath = u"/checkout/paytm/status"_s;
const QString submitPath = u"/checkout/custom-qr/submit"_s;

// A reply no well-behaved service gives, and the text the UPI dialog shows
// for it (the gateway dialog shows nothing).
enum class Hostile { serverError, serverErrorEmpty, listForObject, wrongKinds, hang, dropped };

// Scripts the answer for POSTs to the path. It stays in force for repeated requests, which lets
// one call serve both the poll and the press in gatewayHostileReplies, until answerJson replaces
// it.
void answerHostile(FakeService &service, const QString &path, Hostile kind)
{
    switch (kind) {
    case Hostile::serverError:
        // The message carries the exception marker on purpose: the UPI dialog is expected to show
        // just "Gateway down".
        service.onJson("POST", path, 500, R"({"message":"Exception: Gateway down"})");
        break;
    case Hostile::serverErrorEmpty:
        service.onJson("POST", path, 500, QByteArray());
        break;
    case Hostile::listForObject:
        // The list wraps what would be a confirming reply with a token. A client that reached into
        // the list would sign the buyer in, which the tests would notice.
        service.onJson("POST", path, 200, R"([{"status":"TXN_SUCCESS","token":"t"}])");
        break;
    case Hostile::wrongKinds:
        // The number 42 stands where a text belongs; hostileRows expects the UPI dialog to show it
        // as "42".
        service.onJson("POST", path, 422, R"({"message":42,"status":"TXN_FAILURE"})");
        break;
    case Hostile::hang: {
        // Never sent: the client's deadline passes as soon as the request is in.
        StubReply late = StubReply::json(200, QByteArray(R"({"status":"TXN_SUCCESS","token":"late"})"));
        late.held = true;
        // Expiring the deadline from the arrival hook makes the timeout happen without waiting for
        // it in real time, and not before the request has reached the service.
        late.onArrival = [path] { ApiClient::instance().expireDeadlinesForTesting(path); };
        service.on("POST", path, late);
        break;
    }
    case Hostile::dropped:
        // The head promises 80 bytes of body but just a few follow before the connection is reset,
        // so the client has a status of 200 and an incomplete body.
        service.onRaw("POST", path,
                      RawReply{"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 80\r\n\r\n{\"tok",
                               RawReply::End::reset});
        break;
    }
}

// A well-formed reply, also where a raw one was scripted before.
void answerJson(FakeService &service, const QString &path, const QByteArray &body)
{
    // Both kinds of reply are scripted because the dropped case leaves a raw one on the same path.
    // The raw head states the body's real size, so this reply is complete where that one was cut
    // short.
    service.onJson("POST", path, 200, body);
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    service.onRaw("POST", path, RawReply{head + body, RawReply::End::close});
}

// The first request to the path, or an empty one.
RecordedRequest firstTo(const FakeService &service, const QString &path)
{
    // An empty record instead of a call to first() on an empty list, so that a missing request
    // shows up as a failed comparison and not as a crash.
    const QList<RecordedRequest> sent = service.sent(path);
    return sent.isEmpty() ? RecordedRequest{} : sent.first();
}

// The last request to the path, or an empty one.
RecordedRequest lastTo(const FakeService &service, const QString &path)
{
    const QList<RecordedRequest> sent = service.sent(path);
    return sent.isEmpty() ? RecordedRequest{} : sent.last();
}

// Plays one tick of a named timer. The signal is invoked by name because QTimer::timeout is
// private to the timer, and the connected slots in this thread have run when the call returns. The
// check on isActive() makes a tick of a stopped timer a failure. A failed QVERIFY leaves just this
// helper, not the test that called it.
void fire(QDialog *dialog, const char *timerName)
{
    auto *timer = dialog->findChild<QTimer *>(QString::fromLatin1(timerName));
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

// Runs the event loop until a timer of `interval` started now has fired
// `ticks` times: a timer of that interval started earlier, had it not been
// stopped, would have fired at least as often by then.
bool letTimersRun(std::chrono::milliseconds interval, int ticks)
{
    QTimer probe;
    int fired = 0;
    QObject::connect(&probe, &QTimer::timeout, [&fired] { ++fired; });
    probe.start(interval);
    // Returns false if the ticks have not come within 20 seconds; callers wrap the call in
    // QVERIFY. Waiting runs the event loop, so the dialog's own timers get their chance as well.
    return QTest::qWaitFor([&fired, ticks] { return fired >= ticks; }, 20'000);
}

// Looks a child up by object name and type, a QLabel unless told otherwise. It gives null for a
// null dialog and for a child that is missing or of another type, which the tests use to show that
// a widget was not made.
template<typename T = QLabel>
T *child(QDialog *dialog, const QString &objectName)
{
    return dialog ? dialog->findChild<T *>(objectName) : nullptr;
}

QString text(QDialog *dialog, const QString &objectName)
{
    QLabel *label = child(dialog, objectName);
    // A missing label becomes a readable text, so the failed comparison names the label instead of
    // the test crashing on a null pointer.
    return label ? label->text() : u"<missing %1>"_s.arg(objectName);
}

// The page the checkout would be: the dialogs open over it, and the success
// routine notes what it found when it ran.
struct Page
{
    // The sign-in state the tests read. It starts as unknown, which is what the rows without a
    // usable token expect to find afterwards.
    ScopedSignIn auth;
    // Guarded because the "page deleted" case deletes the page itself. The pointer is then null,
    // and the delete in the destructor does nothing.
    QPointer<QWidget> page = new QWidget;
    int successes = 0;
    // Written when the success routine runs. It is false before that too, so a test has to wait
    // for successes to reach 1 before this tells it anything.
    bool dialogShownAtSuccess = false;
    AuthStatus statusAtSuccess = AuthStatus::unknown;
    // Turns null when the dialog is destroyed; dialogGone() and the success routine rely on that.
    QPointer<QDialog> dialog;

    Page()
    {
        page->resize(1000, 760);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
    }
    // Deleting the page takes a dialog still open over it along, as the dialogs are made with the
    // page as parent. This happens before the members go, so the sign-in state is still there.
    ~Page() { delete page; }

    std::function<void()> success()
    {
        // The routine holds a pointer to this Page, so the Page must still exist when a late reply
        // runs it.
        return [this] {
            ++successes;
            // Noted at the moment of the call, not afterwards, because the order is what is
            // tested: the dialog has to be closed and the sign-in done before the page's routine
            // runs.
            dialogShownAtSuccess = dialog && dialog->isVisible();
            statusAtSuccess = auth.status();
        };
    }
    template<typename D>
    D *show(D *made)
    {
        // Set before the dialog can close, so that closing it also destroys it. The pointer
        // returned here dangles from then on; tests that go on after a close look at the guarded
        // member instead.
        made->setAttribute(Qt::WA_DeleteOnClose);
        // open() makes the dialog modal and returns at once, where exec() would block the test in
        // its own event loop.
        made->open();
        dialog = made;
        return made;
    }
    GatewayQrPaymentDialog *gateway(const QString &qrImageUrl = u"/storage/qr/55.png"_s)
    {
        GatewayQrPayment payment;
        payment.orderId = 55;
        payment.gatewayOrderId = u"PTM-55"_s;
        payment.qrImageUrl = qrImageUrl;
        payment.upiLink = u"upi://pay?pa=korvel@bank&am=1499"_s;
        // The fraction is there for the rounding: 1499.4 is shown as ₹1499, while the link above
        // keeps its own amount.
        payment.amount = 1499.4;
        return show(new GatewayQrPaymentDialog(payment, success(), page));
    }
    UpiQrPaymentDialog *upi(const QString &qrImageUrl = u"/storage/qr/platform.png"_s)
    {
        UpiQrPayment payment;
        payment.orderId = 77;
        payment.qrImageUrl = qrImageUrl;
        payment.upiId = u"korvel.fees@okbank"_s;
        // The half rounds up, so the dialog shows ₹2500.
        payment.amount = 2499.5;
        return show(new UpiQrPaymentDialog(payment, success(), page));
    }
    // The dialog has closed and WA_DeleteOnClose has done its work.
    bool dialogGone()
    {
        // Closing just posts the deletion, and Qt holds such events back until control returns to
        // the right event loop. Sending them here destroys the dialog now, so the null check does
        // not depend on timing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !dialog;
    }
};

// Gives the body back as JSON text with its fields in the order sent, so a test compares the body
// as a whole and an extra, missing or reordered field fails. A body that is no JSON object gives a
// marker text.
QByteArray bodyOf(const RecordedRequest &request)
{
    const std::optional<boost::json::object> json = request.json();
    return json ? toBytes(*json) : QByteArray("<not json>");
}

} // namespace

// Most tests follow one pattern: open a dialog over a Page, script a reply, cause a request by
// fire() or a click, and read the outcome from the Page. Where the state during a request matters,
// the reply is held until release(), so that nothing depends on speed. settle() comes before
// checks that something did not happen.
class PaymentDialogsTest : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The test fires the timers itself.
        GatewayQrPaymentDialog::setIntervalsForTesting(1h, 1h);
    }
    void cleanup()
    {
        // The picker is shared by the tests, and the one set in upiScreenshot refers to that
        // test's local variables, so it must not stay installed for the next test.
        setFilePickerForTesting({});
        FakeServiceCase::cleanup();
    }

    void gatewayShowsAmountCodeAndCountdown()
    {
        Page host;
        GatewayQrPaymentDialog *dialog = host.gateway();
        QVERIFY(dialog->isModal());
        QCOMPARE(text(dialog, u"gatewayAmount"_s), u"₹1499"_s);
        QCOMPARE(text(dialog, u"gatewayStatus"_s), u"Awaiting payment confirmation..."_s);
        QCOMPARE(text(dialog, u"gatewayExpiry"_s), u"Expires in 10:00"_s);
        auto *image = child<NetworkImage>(dialog, u"gatewayQrImage"_s);
        QVERIFY(image);
        QCOMPARE(image->url(), resolveImageUrl(u"/storage/qr/55.png"_s));
        QCOMPARE(image->size(), QSize(190, 190));
        // The placeholder and the image exclude each other; gatewayWithoutCodeShowsSpinner checks
        // the opposite case.
        QVERIFY(!child<QWidget>(dialog, u"gatewayQrPending"_s));
        // Each call takes one second off: 600 - 61 = 539, shown as 08:59. Going past one whole
        // minute tests the change of the minute as well.
        for (int second = 0; second < 61; ++second)
            fire(dialog, "gatewayCountdownTimer");
        QCOMPARE(text(dialog, u"gatewayExpiry"_s), u"Expires in 08:59"_s);
        QCOMPARE(dialog->secondsLeft(), 539);
        // Counting down sends nothing; status checks come from the poll timer and the button.
        QCOMPARE(service->count(statusPath), 0);
        // A click on the page beside it does not close it.
        QTest::mouseClick(host.page, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(dialog->isVisible());
    }

    void gatewayWithoutCodeShowsSpinner()
    {
        Page host;
        GatewayQrPaymentDialog *dialog = host.gateway(QString());
        QVERIFY(child<QWidget>(dialog, u"gatewayQrPending"_s));
        QCOMPARE(child<QWidget>(dialog, u"gatewayQrPending"_s)->size(), QSize(190, 190));
        QVERIFY(!child<NetworkImage>(dialog, u"gatewayQrImage"_s));
        // The payment can still be confirmed while no code is shown, so polling must not depend on
        // the image.
        service->onJson("POST", statusPath, 200, R"({"status":"TXN_SUCCESS"})");
        fire(dialog, "gatewayPollTimer");
        QTRY_COMPARE(host.successes, 1);
    }

    // 00:00 shows for one tick; the next closes the dialog without a word.
    void gatewayExpires()
    {
        Page host;
        GatewayQrPaymentDialog *dialog = host.gateway();
        auto *poll = dialog->findChild<QTimer *>(u"gatewayPollTimer"_s);
        // 600 ticks bring the counter from 600 to 0 with the dialog still open. The tick after the
        // loop is number 601, and that one closes it.
        for (int second = 0; second < 600; ++second)
            fire(dialog, "gatewayCountdownTimer");
        QCOMPARE(text(dialog, u"gatewayExpiry"_s), u"Expires in 00:00"_s);
        QVERIFY(dialog->isVisible());
        fire(dialog, "gatewayCountdownTimer");
        // Has to come before dialogGone(): that call destroys the dialog with its timers, and this
        // plain pointer would dangle.
        QVERIFY(!poll->isActive());
        QVERIFY(host.dialogGone());
        QCOMPARE(host.successes, 0);
        QCOMPARE(service->count(statusPath), 0);
        QCOMPARE(MessageBar::containing(host.page)->text(), QString());
    }

    // The status column is compared just for the rows that do not confirm; for the others the
    // dialog is gone by then and the column is only filled in. signedIn tells whether the
    // confirming reply carried a usable token.
    void gatewayPollReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("signedIn");
        const QString waiting = u"Awaiting payment confirmation..."_s;
        QTest::newRow("pending changes nothing") << QByteArray(R"({"status":"PENDING","message":"Still waiting"})") << waiting
                                                 << false << false;
        QTest::newRow("failure with its message") << QByteArray(R"({"status":"TXN_FAILURE","message":"Bank declined"})")
                                                  << u"Bank declined"_s << false << false;
        QTest::newRow("failure without message") << QByteArray(R"({"status":"TXN_FAILURE"})") << u"Payment Failed"_s << false
                                                 << false;
        // A message of the wrong kind is not the same as none: without a message the dialog shows
        // "Payment Failed", with a list in its place the text stays as it was.
        QTest::newRow("failure whose message is no text") << QByteArray(R"({"status":"TXN_FAILURE","message":["x"]})")
                                                          << waiting << false << false;
        QTest::newRow("success with a token") << QByteArray(R"({"status":"TXN_SUCCESS","token":"buyer-token"})") << waiting
                                              << true << true;
        QTest::newRow("success true without status") << QByteArray(R"({"success":true,"token":"buyer-token"})") << waiting
                                                     << true << true;
        QTest::newRow("success without token") << QByteArray(R"({"status":"TXN_SUCCESS"})") << waiting << true << false;
        // Confirmation and sign-in are separate: an empty token counts as none, yet the payment is
        // confirmed and the success routine runs.
        QTest::newRow("success with an empty token") << QByteArray(R"({"status":"TXN_SUCCESS","token":""})") << waiting
                                                     << true << false;
    }
    void gatewayPollReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, status);
        QFETCH(bool, confirmed);
        QFETCH(bool, signedIn);
        Page host;
        GatewayQrPaymentDialog *dialog = host.gateway();
        service->onJson("POST", statusPath, 200, reply);
        fire(dialog, "gatewayPollTimer");
        QTRY_COMPARE(service->count(statusPath), 1);
        const RecordedRequest request = firstTo(*service, statusPath);
        QCOMPARE(request.method, QByteArray("POST"));
        // The order number travels as a number and the gateway's own order id as a text, and
        // nothing else goes with them.
        QCOMPARE(bodyOf(request), QByteArray(R"({"order_id":55,"paytm_order_id":"PTM-55"})"));
        if (confirmed) {
            QTRY_COMPARE(host.successes, 1);
            // Together with the status below this fixes the order: the dialog is hidden and the
            // token stored before the page hears of the success.
            QVERIFY(!host.dialogShownAtSuccess);
            QVERIFY(host.dialogGone());
            QCOMPARE(toString(host.statusAtSuccess), toString(signedIn ? AuthStatus::signedIn : AuthStatus::unknown));
            QCOMPARE(ApiClient::instance().token(), signedIn ? std::optional<QString>(u"buyer-token"_s) : std::nullopt);
            // The dialog has been destroyed on this path, so the checks below must not be reached.
            return;
        }
        // A reply that leaves the status as it was shows nothing new: wait for the poll to end.
        QTRY_VERIFY(!dialog->isPolling());
        QCOMPARE(dialog->statusMessage(), status);
        QCOMPARE(text(dialog, u"gatewayStatus"_s), status);
        // Polling goes on after any answer that is not a payment.
        service->onJson("POST", statusPath, 200, R"({"status":"TXN_SUCCESS"})");
        QVERIFY(dialog->findChild<QTimer *>(u"gatewayPollTimer"_s)->isActive());
        // The second check confirms without a token, which shows that the earlier answer did not
        // end the polling and that the sign-in state stays unknown.
        fire(dialog, "gatewayPollTimer");
        QTRY_COMPARE(host.successes, 1);
        QCOMPARE(toString(host.auth.status()), toString(AuthStatus::unknown));
    }

    // A poll slower than the poll interval makes the ticks during it skip.
    void gatewaySkipsPollWhileOneRuns()
    {
        Page host;
        GatewayQrPaymentDialog *dialog = host.gateway();
        StubReply slow = StubReply::json(200, QByteArray(R"({"status":"PENDING"})"));
        slow.held = true;
        service->on("POST", statusPath, slow);
        fire(dialog, "gatewayPollTimer");
        // The first poll must have reached the service before the next ticks; its held reply then
        // keeps it under way while they fire.
        QTRY_COMPARE(service->heldCount("POST", statusPath), 1);
        fire(dialog, "gatewayPollTimer");
        fire(dialog, "gatewayPollTimer");
        // A poll the skipped ticks sent would be held as well: settle() would fail.
        QCOMPARE(service->release("POST", statusPath), 1);
        QVERIFY(settle());
        QCOMPARE(service->count(statusPath), 1);
        QVERIFY(!dialog->isPolling());
        // Replaces the held reply by one given at once. The count going from 1 to 2 shows that the
        // skipping ends with the poll that caused it.
        service->onJson("POST", statusPath, 200, R"({"status":"PENDING"})");
        fire(dialog, "gatewayPollTimer");
        QTRY_COMPARE(service->count(statusPath), 2);
        QVERIFY(settle());
    }

    // A press reads replies differently from a poll. A pending reply's message is shown, which a
    // poll ignores, and a failure without a message gives "Awaiting confirmation..." where a poll
    // shows "Payment Failed". A failed call leaves the text the press itself had set.
    void gatewayVerifyNow_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pending without message") << 200 << QByteArray(R"({"status":"PENDING"})") << u"Awaiting confirmation..."_s;
        QTest::newRow("pending with message") << 200 << QByteArray(R"({"status":"PENDING","message":"Not received yet"})")
                                              << u"Not received yet"_s;
        QTest::newRow("failure without message") << 200 << QByteArray(R"({"status":"TXN_FAILURE"})")
                                                 << u"Awaiting confirmation..."_s;
        QTest::newRow("failure with message") << 200 << QByteArray(R"({"status":"TXN_FAILURE","message":"Declined"})")
                                              << u"Declined"_s;
        QTest::newRow("call fails") << 500 << QByteArray(R"({"message":"Down"})") << u"Checking transaction..."_s;
    }
    void gatewayVerifyNow()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        Page host;
        GatewayQrPaymentDialog *dialog = host.gateway();
        StubReply answer = StubReply::json(status, reply);
        answer.held = true;
        service->on("POST", statusPath, answer);
        auto *verify = child<BusyButton>(dialog, u"gatewayVerifyNow"_s);
        clickShown(verify);
        // Read directly after the click, with no waiting: the text changes with the press, not
        // with the reply.
        QCOMPARE(text(dialog, u"gatewayStatus"_s), u"Checking transaction..."_s);
        // The button stays usable during the check, unlike the UPI dialog's submit button;
        // gatewayConfirmsOnce presses it twice in a row.
        QVERIFY(verify->isEnabled());
        QTRY_COMPARE(service->heldCount("POST", statusPath), 1);
        QCOMPARE(service->count(statusPath), 1);
        QCOMPARE(bodyOf(lastTo(*service, statusPath)), QByteArray(R"({"order_id":55,"paytm_order_id":"PTM-55"})"));
        QCOMPARE(text(dialog, u"gatewayStatus"_s), u"Checking transaction..."_s);
        QCOMPARE(service->release("POST", statusPath), 1);
        QTRY_COMPARE(text(dialog, u"gatewayStatus"_s), shown);
        QVERIFY(settle());
        // Compared again after things have settled, so a later change of the text would be caught.
        // For the failed call this matters most, as its expected text was already there before the
        // reply.
        QCOMPARE(text(dialog, u"gatewayStatus"_s), shown);
        QVERIFY(dialog->isVisible());
        QCOMPARE(host.successes, 0);
    }

    // The press does not wait for a poll under way, and whichever confirms
    // first ends the order: the rest confirm nothing again.
    void gatewayConfirmsOnce()
    {
        Page host;
        GatewayQrPaymentDialog *dialog = host.gateway();
        // All three checks are under way before any is answered.
        StubReply paid = StubReply::json(200, QByteArray(R"({"status":"TXN_SUCCESS","token":"buyer-token"})"));
        paid.held = true;
        service->on("POST", statusPath, paid);
        // Signing in with the token loads the profile from here. The count of this path below
        // shows that three confirming replies led to one sign-in.
        service->onJson("GET", u"/me"_s, 200, R"({"user":{"name":"Asha","role":"student"}})");
        fire(dialog, "gatewayPollTimer");
        auto *verify = child<BusyButton>(dialog, u"gatewayVerifyNow"_s);
        clickShown(verify);
        clickShown(verify);
        QTRY_COMPARE(service->count(statusPath), 3);
        QTRY_COMPARE(service->heldCount("POST", statusPath), 3);
        QCOMPARE(host.successes, 0);
        // The three replies go out together, so two of them reach the client when the order is
        // already confirmed, or about to be.
        QCOMPARE(service->release("POST", statusPath), 3);
        QTRY_COMPARE(host.successes, 1);
        QVERIFY(settle());
        // The count is read again after settling, because the wait above ends at the first success
        // and would miss a second one.
        QCOMPARE(host.successes, 1);
        QCOMPARE(service->count(u"/me"_s), 1);
        QCOMPARE(toString(host.statusAtSuccess), toString(AuthStatus::signedIn));
        QVERIFY(host.dialogGone());
    }

    // The buyer gives up while a check runs that then finds the payment:
    // the dialog is gone, yet the buyer is signed in and enrolled.
    void gatewayClosedDuringConfirmingPoll()
    {
        Page host;
        GatewayQrPaymentDialog *dialog = host.gateway();
        StubReply paid = StubReply::json(200, QByteArray(R"({"status":"TXN_SUCCESS","token":"buyer-token"})"));
        paid.held = true;
        service->on("POST", statusPath, paid);
        fire(dialog, "gatewayPollTimer");
        QTRY_COMPARE(service->heldCount("POST", statusPath), 1);
        QCOMPARE(service->count(statusPath), 1);
        // Cancelling while the reply is held destroys the dialog first. What follows the
        // confirmation therefore cannot rest on the dialog still being there.
        clickShown(child<QPushButton>(dialog, u"gatewayCancel"_s));
        QVERIFY(host.dialogGone());
        // Cancelling alone is no success; the routine waits for the reply that is released next.
        QCOMPARE(host.successes, 0);
        QCOMPARE(service->release("POST", statusPath), 1);
        QTRY_COMPARE(host.successes, 1);
        QVERIFY(settle());
        QCOMPARE(toString(host.statusAtSuccess), toString(AuthStatus::signedIn));
    }

    // Whichever way the dialog ends, no check is sent after it.
    void gatewayTimersStopOnClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << u"cancel"_s;
        QTest::newRow("cancel, dialog kept") << u"kept"_s;
        QTest::newRow("escape") << u"escape"_s;
        QTest::newRow("page deleted") << u"page"_s;
    }
    void gatewayTimersStopOnClose()
    {
        QFETCH(QString, how);
        // Here the timers must run by themselves, as their stopping is what is tested. The
        // intervals are set before the dialog is made.
        GatewayQrPaymentDialog::setIntervalsForTesting(20ms, 30ms);
        // Runs on the early return of a failed check too; otherwise the short intervals would stay
        // and the tests after this one would see requests they did not cause.
        const auto restore = qScopeGuard([] { GatewayQrPaymentDialog::setIntervalsForTesting(1h, 1h); });
        Page host;
        service->onJson("POST", statusPath, 200, R"({"status":"PENDING"})");
        GatewayQrPaymentDialog *dialog = host.gateway();
        // Guarded, so that after the close a destroyed timer reads as null and can be told from
        // one that is merely stopped.
        const QPointer<QTimer> poll = dialog->findChild<QTimer *>(u"gatewayPollTimer"_s);
        const QPointer<QTimer> countdown = dialog->findChild<QTimer *>(u"gatewayCountdownTimer"_s);
        // Two checks show that the poll timer repeats. Without that, the count of zero at the end
        // would prove nothing.
        QTRY_VERIFY(service->count(statusPath) >= 2);
        QVERIFY(dialog->secondsLeft() < 600);
        if (how == u"kept") {
            // Not deleted on close: its timers must stop all the same.
            dialog->setAttribute(Qt::WA_DeleteOnClose, false);
            clickShown(child<QPushButton>(dialog, u"gatewayCancel"_s));
            QVERIFY(!dialog->isVisible());
            QVERIFY(!poll->isActive());
            QVERIFY(!countdown->isActive());
            // The order matters: settling first lets a check already under way finish, and
            // clearing the record then leaves just what is sent later. Three ticks of the longer
            // interval give both timers time to fire if one still ran, and the second settling
            // lets such a request arrive before the count.
            QVERIFY(settle());
            service->clearRequests();
            QVERIFY(letTimersRun(30ms, 3));
            QVERIFY(settle());
            QCOMPARE(service->count(statusPath), 0);
            // Closing no longer destroys this dialog, so the test does it here, while the Page
            // still exists.
            delete dialog;
            return;
        }
        if (how == u"cancel")
            clickShown(child<QPushButton>(dialog, u"gatewayCancel"_s));
        else if (how == u"escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            delete host.page;
        // In the page case the dialog went as a child of the page, so it is gone without any close
        // or posted deletion.
        QVERIFY(host.dialogGone());
        QVERIFY(!poll);
        QVERIFY(!countdown);
        QVERIFY(settle());
        service->clearRequests();
        QVERIFY(letTimersRun(30ms, 3));
        QVERIFY(settle());
        QCOMPARE(service->count(statusPath), 0);
        QCOMPARE(host.successes, 0);
    }

    void gatewayCopiesLink()
    {
        Page host;
        GatewayQrPaymentDialog *dialog = host.gateway();
        // Emptied first, so a text left by an earlier copy cannot satisfy the comparison.
        QGuiApplication::clipboard()->clear();
        clickShown(child<QPushButton>(dialog, u"gatewayCopyLink"_s));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"upi://pay?pa=korvel@bank&am=1499"_s);
        // The note appears in the page's message bar, found from the page, and not inside the
        // dialog.
        MessageBar *bar = MessageBar::containing(host.page);
        QCOMPARE(bar->text(), u"UPI Payment URI copied to clipboard!"_s);
        QCOMPARE(bar->duration(), 4000ms);
    }

    void gatewayAccessibleControls()
    {
        Page host;
        GatewayQrPaymentDialog *dialog = host.gateway();
        service->onJson("POST", statusPath, 200, R"({"status":"TXN_FAILURE","message":"Declined"})");
        const Accessibility::Reading verify = Accessibility::read(child<QPushButton>(dialog, u"gatewayVerifyNow"_s));
        QCOMPARE(verify.role, QAccessible::Button);
        QCOMPARE(verify.name, u"I Have Paid • Verify Now"_s);
        // Presses by way of the accessibility interface, as a screen reader does. The status text
        // then comes from the reply, which shows that this press sends a real check.
        const Accessibility::Outcome pressed =
            Accessibility::perform(child<QPushButton>(dialog, u"gatewayVerifyNow"_s), QAccessibleActionInterface::pressAction());
        QVERIFY(pressed.offered);
        QTRY_COMPARE(text(dialog, u"gatewayStatus"_s), u"Declined"_s);
        QCOMPARE(Accessibility::read(child<QPushButton>(dialog, u"gatewayCopyLink"_s)).name, u"Copy UPI Payment Link"_s);
        QCOMPARE(Accessibility::read(child<QPushButton>(dialog, u"gatewayCancel"_s)).name, u"Cancel / Close"_s);
    }

    // Hostile replies to a poll and to a press show nothing new and keep
    // the dialog; the next check that finds the payment still ends it.
    void gatewayHostileReplies_data() { hostileRows(); }
    void gatewayHostileReplies()
    {
        QFETCH(int, kind);
        QFETCH(QString, pill);
        Page host;
        GatewayQrPaymentDialog *dialog = host.gateway();
        // The table carries the enum as an int, and it is turned back here.
        answerHostile(*service, statusPath, Hostile(kind));
        fire(dialog, "gatewayPollTimer");
        QTRY_COMPARE(service->count(statusPath), 1);
        // Pressed once the poll's request has been recorded, so the count of 2 has one request
        // from each source. The expected pill is the text after the press; the poll's reply adds
        // nothing to it.
        clickShown(child<BusyButton>(dialog, u"gatewayVerifyNow"_s));
        QTRY_COMPARE(service->count(statusPath), 2);
        QVERIFY(settle());
        QCOMPARE(text(dialog, u"gatewayStatus"_s), pill);
        QVERIFY(dialog->isVisible());
        QCOMPARE(host.successes, 0);
        answerJson(*service, statusPath, R"({"status":"TXN_SUCCESS","token":"buyer-token"})");
        fire(dialog, "gatewayPollTimer");
        QTRY_COMPARE(host.successes, 1);
        QCOMPARE(toString(host.statusAtSuccess), toString(AuthStatus::signedIn));
    }

    void upiShowsAmountCodeAndId()
    {
        Page host;
        UpiQrPaymentDialog *dialog = host.upi();
        QVERIFY(dialog->isModal());
        QCOMPARE(text(dialog, u"upiAmount"_s), u"₹2500"_s);
        QCOMPARE(text(dialog, u"upiId"_s), u"korvel.fees@okbank"_s);
        // With plain text, an id that contains markup is shown as it is and not rendered.
        QCOMPARE(child<QLabel>(dialog, u"upiId"_s)->textFormat(), Qt::PlainText);
        auto *image = child<NetworkImage>(dialog, u"upiQrImage"_s);
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(180, 180));
        QCOMPARE(child<QLineEdit>(dialog, u"upiReference"_s)->maxLength(), 30);
        QCOMPARE(child<QLineEdit>(dialog, u"upiReference"_s)->placeholderText(), u"Enter transaction ref number"_s);
        QCOMPARE(child<QLineEdit>(dialog, u"upiReference"_s)->accessibleName(), u"12-Digit UTR / UPI Ref No. *"_s);
        QVERIFY(child<QPushButton>(dialog, u"upiAttach"_s)->isVisible());
        // The row for a chosen file exists from the start but is hidden; the attach button and
        // this row take turns.
        QVERIFY(!child<QWidget>(dialog, u"upiAttached"_s)->isVisible());
        QVERIFY(!child<QLabel>(dialog, u"upiError"_s)->isVisible());

        QGuiApplication::clipboard()->clear();
        clickShown(child<QPushButton>(dialog, u"upiCopy"_s));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"korvel.fees@okbank"_s);
        QCOMPARE(MessageBar::containing(host.page)->text(), u"UPI ID copied!"_s);
        QCOMPARE(MessageBar::containing(host.page)->duration(), 4000ms);

        clickShown(child<QPushButton>(dialog, u"upiClose"_s));
        QVERIFY(host.dialogGone());
        QCOMPARE(host.successes, 0);
        // Closing without submitting sends nothing.
        QCOMPARE(service->count(submitPath), 0);
    }

    // What a screen reader finds, in the order Tab reaches it, and its
    // press action on the submit button does what a click does.
    void upiAccessibleControls()
    {
        Page host;
        UpiQrPaymentDialog *dialog = host.upi();
        QList<QWidget *> order;
        QWidget *first = child<QPushButton>(dialog, u"upiClose"_s);
        // The focus chain is a ring. The close button is listed first, so the walk ends when it
        // comes round again. Widgets that are hidden or that Tab skips are passed over but still
        // followed to the next.
        for (QWidget *at = first; at && !order.contains(at); at = at->nextInFocusChain()) {
            if (at->isVisible() && (at->focusPolicy() & Qt::TabFocus))
                order << at;
        }
        QStringList names;
        for (QWidget *control : std::as_const(order))
            names << Accessibility::read(control).name;
        QCOMPARE(names, (QStringList{u"Close"_s, u"Copy UPI ID"_s, u"12-Digit UTR / UPI Ref No. *"_s,
                                     u"Attach Payment Screenshot (Optional)"_s, u"Submit UTR & Activate Course"_s}));
        QCOMPARE(Accessibility::read(child<QLineEdit>(dialog, u"upiReference"_s)).role, QAccessible::EditableText);
        const Accessibility::Outcome pressed =
            Accessibility::perform(child<BusyButton>(dialog, u"upiSubmit"_s), QAccessibleActionInterface::pressAction());
        QVERIFY(pressed.offered);
        // Nothing was typed, so the press ends at the reference check and its message proves that
        // the button acted, with no reply scripted.
        QCOMPARE(dialog->error(), u"Please enter a valid 12-digit UTR number"_s);
    }

    void upiWithoutCodeShowsNone()
    {
        Page host;
        UpiQrPaymentDialog *dialog = host.upi(QString());
        QVERIFY(!child<NetworkImage>(dialog, u"upiQrImage"_s));
        // The payment remains possible by typing the id, so it has to stay visible without the
        // code.
        QVERIFY(child<QLabel>(dialog, u"upiId"_s)->isVisible());
    }

    // An empty "sent" means that the reference is refused and no request goes out.
    void upiReferenceCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blanks only") << u"      "_s << QString();
        // Eleven characters are typed but five remain after trimming, so the length is judged on
        // the trimmed text.
        QTest::newRow("five characters within blanks") << u"   41234   "_s << QString();
        QTest::newRow("six characters") << u"412345"_s << u"412345"_s;
        QTest::newRow("blanks trimmed") << u"  412345678901  "_s << u"412345678901"_s;
    }
    void upiReferenceCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        Page host;
        UpiQrPaymentDialog *dialog = host.upi();
        service->onJson("POST", submitPath, 200, R"({"success":true})");
        auto *reference = child<QLineEdit>(dialog, u"upiReference"_s);
        QTest::keyClicks(reference, typed);
        clickShown(child<BusyButton>(dialog, u"upiSubmit"_s));
        if (sent.isEmpty()) {
            QCOMPARE(dialog->error(), u"Please enter a valid 12-digit UTR number"_s);
            QCOMPARE(text(dialog, u"upiError"_s), u"Please enter a valid 12-digit UTR number"_s);
            QVERIFY(child<QLabel>(dialog, u"upiError"_s)->isVisible());
            // Gives a request sent by mistake the time to arrive; without it the count could be 0
            // simply because it was read too early.
            QVERIFY(settle());
            QCOMPARE(service->count(submitPath), 0);
            return;
        }
        QTRY_COMPARE(host.successes, 1);
        QCOMPARE(lastTo(*service, submitPath).method, QByteArray("POST"));
        QCOMPARE(lastTo(*service, submitPath).path, submitPath);
        // The trimmed reference is what is sent, and it stays a text although it looks like a
        // number.
        QCOMPARE(bodyOf(lastTo(*service, submitPath)), QByteArray(R"({"order_id":77,"utr_number":")") + sent.toUtf8() + "\"}");
    }

    // With a screenshot the reference travels as a form with the file;
    // once the screenshot is removed, as a plain body again.
    void upiScreenshot()
    {
        Page host;
        UpiQrPaymentDialog *dialog = host.upi();
        // The picker returns what this holds at the moment it is asked: empty stands for a
        // cancelled choice, and setting it later makes the next click choose a file without
        // installing a new picker.
        std::optional<PickedFile> next;
        QStringList asked;
        setFilePickerForTesting([&](const QString &field, PickFileType type, const QStringList &) {
            asked << u"%1 %2"_s.arg(field).arg(type == PickFileType::image ? u"image"_s : u"custom"_s);
            return next;
        });
        // A cancelled choice changes nothing.
        clickShown(child<QPushButton>(dialog, u"upiAttach"_s));
        // One question was asked, for the form field proof_image and limited to images.
        QCOMPARE(asked, QStringList{u"proof_image image"_s});
        QVERIFY(!dialog->attachment());
        QVERIFY(child<QPushButton>(dialog, u"upiAttach"_s)->isVisible());

        PickedFile shot;
        shot.field = u"proof_image"_s;
        shot.filename = u"payment-screenshot-with-a-long-name-from-the-phone.png"_s;
        // The first byte, 0x89, cannot begin a character in UTF-8, so the comparison of the part's
        // body below would fail if the file were treated as text on its way.
        shot.bytes = QByteArray("\x89PNG-bytes");
        next = shot;
        clickShown(child<QPushButton>(dialog, u"upiAttach"_s));
        QTRY_VERIFY(dialog->attachment());
        QVERIFY(!child<QPushButton>(dialog, u"upiAttach"_s)->isVisible());
        QVERIFY(child<QWidget>(dialog, u"upiAttached"_s)->isVisible());
        // The label keeps the full name as its text, however little of it fits on the screen.
        QCOMPARE(child<ElidedLabel>(dialog, u"upiAttachedName"_s)->text(), shot.filename);

        // Failing once, so the same dialog submits twice.
        service->onJson("POST", submitPath, 422, R"({"message":"UTR not found yet"})");
        QTest::keyClicks(child<QLineEdit>(dialog, u"upiReference"_s), u"412345678901"_s);
        clickShown(child<BusyButton>(dialog, u"upiSubmit"_s));
        QTRY_COMPARE(dialog->error(), u"UTR not found yet"_s);
        const QList<RecordedPart> parts = lastTo(*service, submitPath).parts();
        // The two fields come first and the file last. In a form the order number is the text
        // "77", where the plain body has the number 77.
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0].name, QByteArray("order_id"));
        QCOMPARE(parts[0].body, QByteArray("77"));
        QCOMPARE(parts[1].name, QByteArray("utr_number"));
        QCOMPARE(parts[1].body, QByteArray("412345678901"));
        QCOMPARE(parts[2].name, QByteArray("proof_image"));
        QCOMPARE(parts[2].filename, std::optional<QByteArray>(shot.filename.toUtf8()));
        QCOMPARE(parts[2].body, shot.bytes);
        // A refused submission keeps the screenshot, so the buyer need not choose it again.
        QVERIFY(dialog->attachment());

        clickShown(child<QPushButton>(dialog, u"upiRemoveAttachment"_s));
        QVERIFY(!dialog->attachment());
        QVERIFY(child<QPushButton>(dialog, u"upiAttach"_s)->isVisible());
        clickShown(child<BusyButton>(dialog, u"upiSubmit"_s));
        // The reference was not typed again: the text from the first submission is still in the
        // field and goes out a second time.
        QTRY_COMPARE(service->count(submitPath), 2);
        QCOMPARE(bodyOf(lastTo(*service, submitPath)), QByteArray(R"({"order_id":77,"utr_number":"412345678901"})"));
        // Answered before the service goes with the test.
        QVERIFY(settle());
    }

    // A reply with status 200 is taken as accepted, even with an empty body. The token decides
    // just whether the buyer is signed in, and one that is no text counts as none.
    void upiAccepted_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("with a token") << QByteArray(R"({"success":true,"token":"buyer-token"})") << true;
        QTest::newRow("without a token") << QByteArray(R"({"success":true})") << false;
        QTest::newRow("token of another kind") << QByteArray(R"({"success":true,"token":7})") << false;
        QTest::newRow("empty reply") << QByteArray() << false;
    }
    void upiAccepted()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, signedIn);
        Page host;
        UpiQrPaymentDialog *dialog = host.upi();
        StubReply answer = StubReply::json(200, reply);
        // Held, so that the busy state can be looked at before the reply ends it.
        answer.held = true;
        service->on("POST", submitPath, answer);
        QTest::keyClicks(child<QLineEdit>(dialog, u"upiReference"_s), u"412345678901"_s);
        auto *submit = child<BusyButton>(dialog, u"upiSubmit"_s);
        clickShown(submit);
        // Read straight after the click: the button has to be blocked at once, before the request
        // is on its way, or a quick second press could submit twice.
        QVERIFY(submit->isBusy());
        QVERIFY(!submit->isEnabled());
        // A second press while it runs sends nothing more.
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE(service->heldCount("POST", submitPath), 1);
        QVERIFY(submit->isBusy());
        QCOMPARE(service->release("POST", submitPath), 1);
        QTRY_COMPARE(host.successes, 1);
        // A second submission would still be held here.
        QVERIFY(settle());
        QCOMPARE(service->count(submitPath), 1);
        QVERIFY(!host.dialogShownAtSuccess);
        QVERIFY(host.dialogGone());
        // Taken inside the success routine, so a sign-in that came later would fail the row with a
        // token.
        QCOMPARE(toString(host.statusAtSuccess), toString(signedIn ? AuthStatus::signedIn : AuthStatus::unknown));
    }

    // Closed while the submission runs: a success still enrols the buyer, a
    // failure shows nothing anywhere.
    void upiClosedWhileSubmitting_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("successes");
        QTest::newRow("accepted") << 200 << 1;
        QTest::newRow("refused") << 422 << 0;
    }
    void upiClosedWhileSubmitting()
    {
        QFETCH(int, status);
        QFETCH(int, successes);
        Page host;
        UpiQrPaymentDialog *dialog = host.upi();
        // Both rows get the same body, token included. With 422 the token must be ignored, so the
        // status of the reply decides and not what it contains.
        StubReply answer = StubReply::json(status, QByteArray(R"({"message":"No such UTR","token":"buyer-token"})"));
        answer.held = true;
        service->on("POST", submitPath, answer);
        QTest::keyClicks(child<QLineEdit>(dialog, u"upiReference"_s), u"412345678901"_s);
        clickShown(child<BusyButton>(dialog, u"upiSubmit"_s));
        // Closes directly after the press, without waiting for the request to arrive. The counts
        // below show that it reaches the service all the same.
        clickShown(child<QPushButton>(dialog, u"upiClose"_s));
        QVERIFY(host.dialogGone());
        QTRY_COMPARE(service->count(submitPath), 1);
        QTRY_COMPARE(service->heldCount("POST", submitPath), 1);
        QCOMPARE(host.successes, 0);
        QCOMPARE(service->release("POST", submitPath), 1);
        // Must come before the comparison: in the refused row 0 successes is true from the start,
        // and the check would pass before the reply was handled.
        QVERIFY(settle());
        QTRY_COMPARE(host.successes, successes);
        QCOMPARE(toString(host.auth.status()), toString(successes ? AuthStatus::signedIn : AuthStatus::unknown));
    }

    // A hostile reply shows its text under the screenshot row, keeps what
    // was typed and attached, and a second submission can succeed.
    void upiHostileReplies_data() { hostileRows(); }
    void upiHostileReplies()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        Page host;
        UpiQrPaymentDialog *dialog = host.upi();
        PickedFile shot;
        shot.field = u"proof_image"_s;
        shot.filename = u"paid.png"_s;
        shot.bytes = QByteArray("png");
        // Captures the file by value, so the picker does not depend on this test's variables. It
        // is taken out again as soon as the file is attached.
        setFilePickerForTesting([shot](const QString &, PickFileType, const QStringList &) { return shot; });
        clickShown(child<QPushButton>(dialog, u"upiAttach"_s));
        QTRY_VERIFY(dialog->attachment());
        setFilePickerForTesting({});
        answerHostile(*service, submitPath, Hostile(kind));
        auto *reference = child<QLineEdit>(dialog, u"upiReference"_s);
        // The blanks around the number are there to show that the field keeps exactly what was
        // typed; trimming touches what is sent, not what is shown.
        QTest::keyClicks(reference, u" 412345678901 "_s);
        auto *submit = child<BusyButton>(dialog, u"upiSubmit"_s);
        clickShown(submit);
        // The list row: the client reads the list as an empty reply with status 200, so the
        // submission counts as accepted. The token inside the list is not used, hence the unknown
        // status.
        if (message.isEmpty()) {
            QTRY_COMPARE(host.successes, 1);
            QCOMPARE(toString(host.statusAtSuccess), toString(AuthStatus::unknown));
            return;
        }
        // Allows 20 seconds instead of Qt's default of five for the error to appear.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->error().isEmpty(), 20'000);
        QCOMPARE(dialog->error(), message);
        QCOMPARE(text(dialog, u"upiError"_s), message);
        QVERIFY(child<QLabel>(dialog, u"upiError"_s)->isVisible());
        QCOMPARE(reference->text(), u" 412345678901 "_s);
        QVERIFY(dialog->attachment());
        QVERIFY(submit->isEnabled());
        QVERIFY(!submit->isBusy());
        QCOMPARE(host.successes, 0);

        answerJson(*service, submitPath, R"({"success":true,"token":"buyer-token"})");
        // Nothing is typed or attached anew, so the success shows that what the dialog kept is
        // enough for a second try.
        clickShown(submit);
        QTRY_COMPARE(host.successes, 1);
        QCOMPARE(toString(host.statusAtSuccess), toString(AuthStatus::signedIn));
    }

private:
    // One table serves both dialogs: the UPI test fetches kind and message, the gateway test kind
    // and pill. A column that a test does not fetch does no harm, so a new kind of reply needs one
    // row here.
    void hostileRows()
    {
        // What the UPI dialog shows (nothing: it takes the reply as accepted)
        // and what the gateway dialog's pill shows after a press.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("pill");
        const QString checking = u"Checking transaction..."_s;
        QTest::newRow("500 with a message") << int(Hostile::serverError) << u"Gateway down"_s << checking;
        // With no message to show, the text is built from the status code.
        QTest::newRow("500 with an empty body") << int(Hostile::serverErrorEmpty)
                                                << u"Something went wrong (HTTP 500). Please try again."_s << checking;
        // The client reads a list where an object belongs as an empty reply.
        QTest::newRow("list for an object") << int(Hostile::listForObject) << QString() << u"Awaiting confirmation..."_s;
        QTest::newRow("wrong kinds") << int(Hostile::wrongKinds) << u"42"_s << checking;
        // The UPI test submits with a screenshot attached, and the expected text speaks of an
        // upload accordingly.
        QTest::newRow("hang past the deadline") << int(Hostile::hang) << u"The upload timed out"_s << checking;
        // The connection breaks off after the reply's head: the reply came, cut short.
        QTest::newRow("dropped connection") << int(Hostile::dropped) << u"The reply was cut short"_s << checking;
    }
};

// The dialogs are widgets, so this test needs the full application object, unlike the test of the
// rules.
QTEST_MAIN(PaymentDialogsTest)
#include "test_ui_payment_dialogs.moc"
