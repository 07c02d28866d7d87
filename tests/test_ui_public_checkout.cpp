// The checkout page against the fake service: the order summary, the offered
// payment methods, the buyer's inputs and their checks, the order and the
// card confirmation with what each sends, the QR flows' dialogs, the success
// step's sign-in and navigation, and every way the service can fail.

#include "accessibility_support.h"
#include "config.h"
#include "scoped_sign_in.h"
#include "screens/auth/login_screen.h"
#include "screens/public/gateway_qr_payment_dialog.h"
#include "screens/public/public_checkout_screen.h"
#include "screens/public/public_checkout_views.h"
#include "screens/public/upi_qr_payment_dialog.h"
#include "screens/student/student_shell.h"
#include "state/auth_controller.h"
#include "test_support.h"
#include "utils/json_fields.h"
#include "widgets/banner.h"
#include "widgets/busy_button.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using CheckoutViews::GatewayOption;

// The detailsFailures and hostileReplies tables carry these two types as columns, and QTest keeps
// column values as meta types. The macro has to stand outside a namespace, hence its place ahead
// of the unnamed one.
Q_DECLARE_METATYPE(StubReply)
Q_DECLARE_METATYPE(RawReply)

namespace {

// Offers the three methods, proposes paytm and has no signed-in student, so a page loaded from it
// starts with paytm selected and empty inputs. A test of the card flow has to choose the card
// method first.
const QByteArray allMethods = R"({"gateways":{"paytm":true,"razorpay":true,"custom_qr":true},"default_gateway":"paytm",
    "student":{"is_logged_in":false}})";
// Sends the page on to the card confirmation. Both ids come back in the body of /checkout/verify,
// where cardFlow looks for 5001 and order_KB5001.
const QByteArray cardOrder = R"({"gateway":"razorpay","order":{"order_id":5001,"amount":1499,"razorpay_order_id":"order_KB5001"}})";
// The answer to /me, which goes with a session taken from a token. cardFlow finds its name again
// in the signed-in user.
const QByteArray buyer = R"({"user":{"name":"Riya Verma","role":"student","mobile":"9876501234"}})";

// The id 301 is part of the details and order paths the tests stub, so a change here has to be
// made there too. With the default prices the page charges ₹1499, the total the accessibility test
// expects in the pay button's name.
PublicCheckoutScreen::Request course(double price = 1999, std::optional<double> discount = 1499.0)
{
    PublicCheckoutScreen::Request request;
    request.courseId = 301;
    request.title = u"Class 12 Physics: Mechanics to Modern Physics"_s;
    request.price = price;
    request.discountPrice = discount;
    request.thumbnailUrl = QString();
    request.mediumName = u"English"_s;
    return request;
}

// A checkout page standing on a plain widget in a navigation stack, with helpers that act and read
// as a buyer would. The page asks for its details with no further call, so the reply for
// /checkout/301 has to be stubbed before one of these is built. Members are destroyed in reverse
// order: the stack and the pages it holds go before the sign-in.
struct Checkout
{
    ScopedSignIn auth;
    NavigationStack stack;
    // Becomes null when the page is deleted, which leftPageIgnoresReply waits for. After a
    // successful order the page may be gone, so tests then look at the stack instead.
    QPointer<PublicCheckoutScreen> screen;

    explicit Checkout(PublicCheckoutScreen::Request request = course(), int width = 760)
    {
        // The plain widget puts the checkout page at depth 2. A success that clears the stack
        // shows as depth 1, and so does going back from the page.
        stack.push(new QWidget);
        screen = new PublicCheckoutScreen(std::move(request));
        stack.push(screen);
        stack.resize(width, 1400);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
    }
    // The pay button is there once the details have been answered, whether with usable content or
    // with a failure, so it marks the end of loading in both cases. Helpers that reach for inputs
    // or the button are called after this.
    void waitLoaded() const { QTRY_VERIFY(screen->findChild<BusyButton *>(u"payButton"_s)); }
    // Looked up by object name at each call rather than kept, so a test reads the field the page
    // has now, also after a refresh.
    QLineEdit *input(const QString &name) const { return screen->findChild<QLineEdit *>(name); }
    BusyButton *payButton() const { return screen->findChild<BusyButton *>(u"payButton"_s); }

    // The defaults pass the page's checks. The text is typed key by key and added to what a field
    // already holds, so this is meant for inputs that are still empty; an empty argument leaves
    // its input as it is.
    void fill(const QString &name = u"Riya Verma"_s, const QString &mobile = u"9876501234"_s,
              const QString &pin = u"226001"_s) const
    {
        QTest::keyClicks(input(u"nameInput"_s), name);
        QTest::keyClicks(input(u"mobileInput"_s), mobile);
        QTest::keyClicks(input(u"pinInput"_s), pin);
    }
    // Clicks whatever state the button is in. doublePress relies on this: it calls pay() while the
    // button is disabled and expects no second order.
    void pay() const { QTest::mouseClick(payButton(), Qt::LeftButton); }
    // Finds the card by its accessible name. A title that matches no card clicks nothing and
    // leaves the selection alone, so a misspelt title shows up later, in the selection or in the
    // order sent.
    void choose(const QString &title) const
    {
        for (GatewayOption *option : screen->findChildren<GatewayOption *>()) {
            if (option->accessibleName() == title)
                QTest::mouseClick(option, Qt::LeftButton);
        }
    }

    // The names come in the order findChildren meets the cards, so comparing the list checks the
    // order of the methods as well as which are there.
    QStringList options() const
    {
        QStringList titles;
        for (GatewayOption *option : screen->findChildren<GatewayOption *>())
            titles << option->accessibleName();
        return titles;
    }
    // A list rather than one name, so that a comparison with a single title fails both when
    // nothing is selected and when two cards are selected at once.
    QStringList selectedOptions() const
    {
        QStringList titles;
        for (GatewayOption *option : screen->findChildren<GatewayOption *>()) {
            if (option->selected())
                titles << option->accessibleName();
        }
        return titles;
    }
    // A box that is missing and one that is hidden both read as an empty text, so an empty result
    // means that the buyer sees no error. Visibility is asked relative to the page, not to the
    // window.
    QString error() const
    {
        auto *box = screen->findChild<Banner *>(u"checkoutError"_s);
        return box && box->isVisibleTo(screen) ? box->message() : QString();
    }
    // One entry for each form field, empty where the field has no error. The tests compare it with
    // three entries in the order name, mobile number, PIN.
    QStringList fieldErrors() const
    {
        QStringList errors;
        for (FormField *field : screen->findChildren<FormField *>())
            errors << field->error();
        return errors;
    }
    // Joins each row's label and value, as in "Base Course Fee=₹1999". A row the page leaves out
    // makes the list shorter, which is how summary sees that there is no discount.
    QStringList rows() const
    {
        QStringList texts;
        for (QWidget *row : screen->findChildren<QWidget *>(u"priceRow"_s)) {
            texts << row->findChild<QLabel *>(u"priceLabel"_s)->text() + u'=' + row->findChild<QLabel *>(u"priceValue"_s)->text();
        }
        return texts;
    }
    // Asked of the stack rather than of the page, so the message can still be read when the
    // checkout page has given way to the portal or the sign-in.
    QString message() const { return MessageBar::containing(&stack)->text(); }
};

// The raw bytes, for a comparison that also fixes the order of the keys and the spacing, which
// reading the parsed object by key would not.
QByteArray bodyOf(const RecordedRequest &request)
{
    return request.body;
}

} // namespace

// Each test stubs replies on `service` by method and path, builds a Checkout, acts on it, then
// compares what the page shows with the requests the service recorded. A later stub for the same
// method and path takes the place of the earlier one, which loadsDetails, refreshKeepsWhatWasTyped
// and cardRefused use to change the answer halfway.
class TestPublicCheckout : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    void summary_data();
    void summary();
    void loadsDetails();
    void refreshKeepsWhatWasTyped();
    void offeredMethods_data();
    void offeredMethods();
    void methodNamesWholeAtEachWidth_data();
    void methodNamesWholeAtEachWidth();
    void detailsFailures_data();
    void detailsFailures();
    void validation_data();
    void validation();
    void orderBody();
    void cardFlow();
    void cardFallbacks();
    void cardRefused();
    void noToken_data();
    void noToken();
    void successLeavesTheFocusOnANamedControl_data();
    void successLeavesTheFocusOnANamedControl();
    void qrFlows_data();
    void qrFlows();
    void unknownGateway();
    void fieldErrors_data();
    void fieldErrors();
    void doublePress();
    void hostileReplies_data();
    void hostileReplies();
    void bareReplies_data();
    void bareReplies();
    void leftPageIgnoresReply();
    void accessibility();
};

// A discount counts when it is above zero and below the price. Equal to the price, zero, negative
// or absent, it is ignored: the discount row is left out and the total is the full price.
void TestPublicCheckout::summary_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<std::optional<double>>("discount");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");

    // The tax row is expected in each case, after the fee and the discount where there is one.
    const QString free = u"Tax / GST=FREE (₹0)"_s;
    QTest::newRow("discounted") << 1999.0 << std::optional<double>(1499) << QStringList{u"Base Course Fee=₹1999"_s, u"Discount Applied=-₹500"_s, free}
                                << u"₹1499"_s;
    QTest::newRow("equal") << 1999.0 << std::optional<double>(1999) << QStringList{u"Base Course Fee=₹1999"_s, free} << u"₹1999"_s;
    QTest::newRow("zero") << 1999.0 << std::optional<double>(0) << QStringList{u"Base Course Fee=₹1999"_s, free} << u"₹1999"_s;
    QTest::newRow("negative") << 1999.0 << std::optional<double>(-5) << QStringList{u"Base Course Fee=₹1999"_s, free} << u"₹1999"_s;
    QTest::newRow("absent") << 1999.0 << std::optional<double>() << QStringList{u"Base Course Fee=₹1999"_s, free} << u"₹1999"_s;
    // The amounts are rounded one by one, from the exact values: 12499.6 shows as 12500 and
    // 10999.4 as 10999, while the discount is 12499.6 - 10999.4 = 1500.2, shown as 1500.
    // Subtracting the rounded amounts would give 1501. No separator is set between the thousands.
    QTest::newRow("rounded, no grouping") << 12499.6 << std::optional<double>(10999.4)
                                          << QStringList{u"Base Course Fee=₹12500"_s, u"Discount Applied=-₹1500"_s, free} << u"₹10999"_s;
}

void TestPublicCheckout::summary()
{
    QFETCH(double, price);
    QFETCH(std::optional<double>, discount);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    Checkout page(course(price, discount));
    // The body is not built until the details are answered, so this has to be checked ahead of
    // waitLoaded.
    QCOMPARE(page.screen->findChild<QWidget *>(u"checkoutBody"_s), nullptr);
    page.waitLoaded();
    QCOMPARE(page.rows(), rows);
    QCOMPARE(page.screen->findChild<QLabel *>(u"totalAmount"_s)->text(), total);
    QCOMPARE(page.payButton()->text(), u"Proceed to Pay (%1)"_s.arg(total));
    QCOMPARE(page.screen->findChild<QLabel *>(u"courseMedium"_s)->text(), u"Medium: English"_s);
    // With a discount the rows are fee, discount, tax, so the value at index 1 is the discount's.
    // In the other cases index 1 is the tax row, which this colour is not expected of.
    if (QByteArrayView(QTest::currentDataTag()) == "discounted") {
        auto *discountValue = page.screen->findChildren<QLabel *>(u"priceValue"_s).at(1);
        QCOMPARE(discountValue->palette().color(QPalette::WindowText), QColor(0x059669));
    }
}

void TestPublicCheckout::loadsDetails()
{
    service->onJson("GET", u"/checkout/301"_s, 200,
                    R"({"gateways":{"paytm":true},"student":{"is_logged_in":true,"name":"Aarav Sharma","mobile":"6758422035"}})");
    Checkout page;
    page.waitLoaded();
    QCOMPARE(service->requests().first().method, QByteArray("GET"));
    QCOMPARE(service->requests().first().path, u"/checkout/301"_s);
    QCOMPARE(page.input(u"nameInput"_s)->text(), u"Aarav Sharma"_s);
    QCOMPARE(page.input(u"mobileInput"_s)->text(), u"6758422035"_s);
    // The reply has no PIN to offer, so the buyer types it even when the name and mobile number
    // are filled in.
    QCOMPARE(page.input(u"pinInput"_s)->text(), QString());

    // A visitor who is not signed in finds the inputs empty.
    service->onJson("GET", u"/checkout/301"_s, 200, R"({"student":{"is_logged_in":false,"name":"Someone","mobile":"6758422035"}})");
    // This second reply does carry a name and a mobile number. Since is_logged_in is false they
    // are not used: the flag decides, not whether the values are there.
    Checkout visitor;
    visitor.waitLoaded();
    QCOMPARE(visitor.input(u"nameInput"_s)->text(), QString());
    QCOMPARE(visitor.input(u"mobileInput"_s)->text(), QString());
}

// F5 asks for the details again; the form stays, with what was typed,
// until the new methods come in.
void TestPublicCheckout::refreshKeepsWhatWasTyped()
{
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    Checkout page;
    page.waitLoaded();
    // A widget has the keyboard focus only in the active window, and F5 is pressed below from the
    // focused name input.
    page.stack.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page.stack));
    page.fill();

    // Held back until release, which leaves time to look at the page while the request is under
    // way. It offers a single method, so its arrival can be told from the list of options.
    StubReply next = StubReply::json(200, QByteArray(R"({"gateways":{"razorpay":true},"student":{"is_logged_in":false}})"));
    next.held = true;
    service->on("GET", u"/checkout/301"_s, next);
    page.input(u"nameInput"_s)->setFocus();
    QTest::keyClick(page.input(u"nameInput"_s), Qt::Key_F5);
    QTRY_COMPARE(service->heldCount("GET", u"/checkout/301"_s), 1);
    // With the reply still out, the old form is on show and the page does not count as loading, so
    // a buyer can go on typing during a refresh.
    QVERIFY(page.payButton()->isVisibleTo(page.screen));
    QVERIFY(!page.screen->loading());

    // The count returned is the number of replies let go; 1 means that the key press asked once.
    QCOMPARE(service->release("GET", u"/checkout/301"_s), 1);
    QTRY_COMPARE(page.options(), QStringList{u"Razorpay Gateway"_s});
    QCOMPARE(page.input(u"nameInput"_s)->text(), u"Riya Verma"_s);
    QCOMPARE(page.input(u"mobileInput"_s)->text(), u"9876501234"_s);
    QVERIFY(page.input(u"nameInput"_s)->isVisibleTo(page.screen));
    // The method selected before, paytm, is no longer offered and the new reply proposes none, so
    // the selection moves to the one that is left.
    QCOMPARE(page.selectedOptions(), QStringList{u"Razorpay Gateway"_s});
}

// The keys found under "gateways" decide what is offered, whatever their values; with no keys, or
// no "gateways" at all, the three methods are offered. "default_gateway" picks the selected one,
// paytm when absent, provided it is among those offered.
void TestPublicCheckout::offeredMethods_data()
{
    QTest::addColumn<QByteArray>("details");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("sentGateway");

    const QString paytm = u"Paytm Merchant (Dynamic UPI QR)"_s;
    const QString card = u"Razorpay Gateway"_s;
    const QString upi = u"Custom UPI QR Code"_s;
    QTest::newRow("all") << allMethods << QStringList{paytm, card, upi} << paytm << u"paytm"_s;
    QTest::newRow("gateways absent") << QByteArray("{}") << QStringList{paytm, card, upi} << paytm << u"paytm"_s;
    QTest::newRow("gateways empty") << QByteArray(R"({"gateways":{}})") << QStringList{paytm, card, upi} << paytm << u"paytm"_s;
    QTest::newRow("proposed card") << QByteArray(R"({"default_gateway":"razorpay"})") << QStringList{paytm, card, upi} << card
                                   << u"razorpay"_s;
    // Both values are false in meaning, yet both methods are offered. The reply names the card
    // first, but the page shows paytm first: the cards have an order of their own.
    QTest::newRow("false still offers") << QByteArray(R"({"gateways":{"razorpay":false,"paytm":0}})") << QStringList{paytm, card}
                                        << paytm << u"paytm"_s;
    // The proposed method is not offered: the first offered one stands in.
    QTest::newRow("only plain QR") << QByteArray(R"({"gateways":{"custom_qr":true}})") << QStringList{upi} << upi << u"custom_qr"_s;
    // Here the reply itself proposes paytm without listing it, so the card, first of the two
    // offered, is selected and named in the order.
    QTest::newRow("proposal not offered") << QByteArray(R"({"gateways":{"razorpay":1,"custom_qr":1},"default_gateway":"paytm"})")
                                          << QStringList{card, upi} << card << u"razorpay"_s;
}

// A card too narrow for a method's name and its badge puts the badge
// under the name: the name is never the one cut.
void TestPublicCheckout::methodNamesWholeAtEachWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("1280") << 1280;
    QTest::newRow("760") << 760;
    QTest::newRow("420") << 420;
}

void TestPublicCheckout::methodNamesWholeAtEachWidth()
{
    QFETCH(int, width);
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    Checkout page;
    // Resized while the details may still be on their way, so that the method cards are laid out
    // for the width under test.
    page.stack.resize(width, 1400);
    page.waitLoaded();
    const QList<GatewayOption *> options = page.screen->findChildren<GatewayOption *>();
    // Without this count the loop below would pass on a page that has no method cards.
    QCOMPARE(options.size(), 3);
    for (GatewayOption *option : options) {
        auto *title = option->findChild<QLabel *>(u"gatewayTitle"_s);
        QVERIFY(title);
        // Whole: on one line as wide as the name, or wrapped with room for its lines.
        QTRY_VERIFY2_WITH_TIMEOUT(title->width() >= title->fontMetrics().horizontalAdvance(title->text())
                                      || (title->wordWrap() && title->height() >= title->heightForWidth(title->width())),
                                  qPrintable(title->text()), 20000);
        QVERIFY(option->geometry().right() <= page.screen->width());
    }
}

void TestPublicCheckout::offeredMethods()
{
    QFETCH(QByteArray, details);
    QFETCH(QStringList, offered);
    QFETCH(QString, selected);
    QFETCH(QString, sentGateway);
    service->onJson("GET", u"/checkout/301"_s, 200, details);
    // Refused on purpose: the page stays where it is after the order, with its error showing that
    // the reply has come, and the selection can be tried further.
    service->onJson("POST", u"/checkout/301/order"_s, 422, R"({"message":"Closed."})");
    Checkout page;
    page.waitLoaded();
    QCOMPARE(page.options(), offered);
    QCOMPARE(page.selectedOptions(), QStringList{selected});
    page.fill();
    page.pay();
    QTRY_COMPARE(page.error(), u"Closed."_s);
    // The order is the last request the service received, so its body tells which gateway key the
    // selected card stands for.
    const Json::Object body = *service->last().json();
    QCOMPARE(Json::text(body, "gateway"), sentGateway);

    // A click anywhere on another card selects it, and the next order names it.
    page.choose(offered.last());
    // Where a single method is offered this clicks the card that is selected already, and it has
    // to stay selected.
    QCOMPARE(page.selectedOptions(), QStringList{offered.last()});
}

// A reply that cannot be used leaves the starting values: empty inputs, three methods, paytm
// selected. The details are applied in the order student, proposal, methods, and stop at the first
// value of the wrong type. The rows with "custom_qr" show the stop: had the methods been applied,
// one would be offered instead of three.
void TestPublicCheckout::detailsFailures_data()
{
    QTest::addColumn<StubReply>("reply");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("offered");

    const QStringList all{u"Paytm Merchant (Dynamic UPI QR)"_s, u"Razorpay Gateway"_s, u"Custom UPI QR Code"_s};
    QTest::newRow("500") << StubReply::json(500, QByteArray(R"({"message":"Down"})")) << QString() << all;
    QTest::newRow("not JSON") << StubReply::json(200, QByteArray("<html>")) << QString() << all;
    QTest::newRow("student not an object") << StubReply::json(200, QByteArray(R"({"student":[],"gateways":{"custom_qr":1}})"))
                                           << QString() << all;
    // The steps before the odd value stay applied, the later ones are skipped.
    QTest::newRow("proposal not a text")
        << StubReply::json(200, QByteArray(R"({"student":{"is_logged_in":true,"name":"Aarav"},"default_gateway":5,"gateways":{"custom_qr":1}})"))
        << u"Aarav"_s << all;
    // Within the student the name is applied before the mobile number. The number comes as a JSON
    // number instead of a text, so the name stays and the methods after it are skipped.
    QTest::newRow("mobile not a text")
        << StubReply::json(200, QByteArray(R"({"student":{"is_logged_in":true,"name":"Aarav","mobile":6758422035},"gateways":{"custom_qr":1}})"))
        << u"Aarav"_s << all;
}

void TestPublicCheckout::detailsFailures()
{
    QFETCH(StubReply, reply);
    QFETCH(QString, name);
    QFETCH(QStringList, offered);
    service->on("GET", u"/checkout/301"_s, reply);
    Checkout page;
    // The form has to come up after a failure too, or a buyer could not order when the details are
    // down.
    page.waitLoaded();
    // Silent: no error, the starting values.
    QCOMPARE(page.error(), QString());
    QCOMPARE(page.input(u"nameInput"_s)->text(), name);
    QCOMPARE(page.options(), offered);
    // In the "proposal not a text" case the proposal was 5, and the starting method is kept.
    QCOMPARE(page.selectedOptions(), QStringList{u"Paytm Merchant (Dynamic UPI QR)"_s});
}

// The errors are listed as name, mobile number, PIN. Apart from the empty form, each row breaks
// one rule and expects the other two inputs to stay without an error.
void TestPublicCheckout::validation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QStringList>("errors");

    const QString nameError = u"Please enter student full name"_s;
    const QString mobileError = u"Enter valid 10-digit Indian mobile number"_s;
    const QString pinError = u"Enter valid 6-digit area PIN code"_s;
    QTest::newRow("empty") << QString() << QString() << QString() << QStringList{nameError, mobileError, pinError};
    QTest::newRow("one letter name") << u"R"_s << u"9876501234"_s << u"226001"_s << QStringList{nameError, QString(), QString()};
    // Three characters long, so a plain length check would let it through; the blanks are taken
    // off before the name is judged.
    QTest::newRow("blank name") << u"   "_s << u"9876501234"_s << u"226001"_s << QStringList{nameError, QString(), QString()};
    // Ten digits, refused for the first one. Numbers starting with 9 pass here, and orderBody
    // sends one that starts with 6.
    QTest::newRow("starts with 5") << u"Riya"_s << u"5876501234"_s << u"226001"_s << QStringList{QString(), mobileError, QString()};
    QTest::newRow("nine digits") << u"Riya"_s << u"987650123"_s << u"226001"_s << QStringList{QString(), mobileError, QString()};
    // Ten characters of which one is the letter o, so the length alone does not make a number
    // valid.
    QTest::newRow("letters in mobile") << u"Riya"_s << u"98765o1234"_s << u"226001"_s << QStringList{QString(), mobileError, QString()};
    QTest::newRow("short PIN") << u"Riya"_s << u"9876501234"_s << u"22600"_s << QStringList{QString(), QString(), pinError};
}

void TestPublicCheckout::validation()
{
    QFETCH(QString, name);
    QFETCH(QString, mobile);
    QFETCH(QString, pin);
    QFETCH(QStringList, errors);
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    Checkout page;
    page.waitLoaded();
    page.fill(name, mobile, pin);
    // Nothing is checked before the first press.
    QCOMPARE(page.fieldErrors(), (QStringList{QString(), QString(), QString()}));
    // The checks run within the press itself, so the errors can be compared at once without
    // waiting.
    page.pay();
    QCOMPARE(page.fieldErrors(), errors);
    // Gives a request sent against the rule time to reach the service before the count is read.
    // Reading it straight after the press could miss one.
    QVERIFY(settle());
    QCOMPARE(service->sent(u"/checkout/301/order"_s).size(), 0);
    // The helper text gives way to the message.
    QStringList helpers;
    // Labels that are hidden are still found as children, so the visible ones are picked out.
    for (QLabel *helper : page.screen->findChildren<QLabel *>(u"fieldHelper"_s)) {
        if (helper->isVisibleTo(page.screen))
            helpers << helper->text();
    }
    // The name has no helper text, so only the mobile number and the PIN add one. For "starts with
    // 5" the mobile number's helper is gone and the PIN's remains.
    QStringList expected;
    if (errors.at(1).isEmpty())
        expected << u"10-digit number used for LMS login"_s;
    if (errors.at(2).isEmpty())
        expected << u"6-digit PIN used as your LMS password"_s;
    QCOMPARE(helpers, expected);
}

void TestPublicCheckout::orderBody()
{
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    // A failing reply ends the flow at the order, so the page stays and nothing but the order's
    // body is under test.
    service->onJson("POST", u"/checkout/301/order"_s, 500, R"({"message":"Try later"})");
    Checkout page;
    page.waitLoaded();
    // Blanks around the name are trimmed, and six letters pass the PIN's length rule.
    page.fill(u"  Riya Verma "_s, u"6758422035"_s, u"abcdef"_s);
    page.choose(u"Razorpay Gateway"_s);
    page.pay();
    QTRY_COMPARE(page.error(), u"Try later"_s);
    // value(0) gives an empty request when none was sent, so the comparisons below fail with a
    // readable difference instead of an index out of range.
    const RecordedRequest order = service->sent(u"/checkout/301/order"_s).value(0);
    QCOMPARE(order.method, QByteArray("POST"));
    // Compared byte by byte: the four keys in this order, with the name trimmed. The course is not
    // in the body, since the path already names it.
    QCOMPARE(bodyOf(order), QByteArray(R"({"name":"Riya Verma","mobile":"6758422035","pin_code":"abcdef","gateway":"razorpay"})"));
}

// The whole way of a card order: the order's reply leads to the confirmation, the confirmation's
// token to a session, and the session to the student portal. Each later stub answers a request
// that the reply before it brings about.
void TestPublicCheckout::cardFlow()
{
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    service->onJson("POST", u"/checkout/301/order"_s, 200, cardOrder);
    service->onJson("POST", u"/checkout/verify"_s, 200, R"({"success":true,"token":"buyer-token"})");
    service->onJson("GET", u"/me"_s, 200, buyer);
    Checkout page;
    page.waitLoaded();
    page.fill();
    page.choose(u"Razorpay Gateway"_s);
    page.pay();
    QTRY_VERIFY(qobject_cast<StudentShell *>(page.stack.top()));
    // The stack started with two pages. One is left, so neither the checkout page nor the one
    // below it can be gone back to after paying.
    QCOMPARE(page.stack.depth(), 1);
    QCOMPARE(page.message(), u"Enrollment Successful! Welcome to your course."_s);
    QCOMPARE(MessageBar::containing(&page.stack)->background(), QColor(0x059669));
    QVERIFY(page.auth.status() == AuthStatus::signedIn);
    QCOMPARE(page.auth.user()->name, u"Riya Verma"_s);
    // The client holds the token from the confirmation, so it is the new session that later
    // requests go out with.
    QCOMPARE(ApiClient::instance().token(), std::optional<QString>(u"buyer-token"_s));

    const QList<RecordedRequest> verify = service->sent(u"/checkout/verify"_s);
    QCOMPARE(verify.size(), 1);
    const Json::Object body = *verify.first().json();
    QStringList keys;
    for (const auto &entry : body)
        keys << Json::toQString(entry.key());
    // Compared as a whole list, so a key too many fails as well as one that is missing.
    QCOMPARE(keys, (QStringList{u"order_id"_s, u"razorpay_order_id"_s, u"razorpay_payment_id"_s, u"payment_method"_s,
                                u"razorpay_signature"_s}));
    // The id came as a number and has to go back as one; sent as the text "5001" it would fail
    // here.
    QVERIFY(body.at("order_id").is_int64());
    QCOMPARE(body.at("order_id").get_int64(), 5001);
    QCOMPARE(Json::text(body, "razorpay_order_id"), u"order_KB5001"_s);
    const QString paymentId = Json::text(body, "razorpay_payment_id");
    // The order's reply has no payment id, so the test can check no more than its shape: the
    // prefix and exactly thirteen digits, with nothing before or after.
    QVERIFY2(QRegularExpression(u"^pay_sim_\\d{13}$"_s).match(paymentId).hasMatch(), qPrintable(paymentId));
    QCOMPARE(Json::text(body, "payment_method"), u"app_online_razorpay"_s);
    QCOMPARE(Json::text(body, "razorpay_signature"), Config::paymentSignatureMarker());
    // The comparison above would also pass if the marker and the sent value were both empty; the
    // length rules that out.
    QCOMPARE(Config::paymentSignatureMarker().size(), 20);
}

void TestPublicCheckout::cardFallbacks()
{
    // No "order": order id 0 and the stand-in gateway order id.
    service->onJson("GET", u"/checkout/301"_s, 200, R"({"default_gateway":"razorpay"})");
    // The gateway is named so that the card flow runs, and the order is left out so that the
    // confirmation has to fill in both ids itself.
    service->onJson("POST", u"/checkout/301/order"_s, 200, R"({"gateway":"razorpay"})");
    // The refusal keeps the page open, and its message tells the test that the confirmation has
    // been sent and answered.
    service->onJson("POST", u"/checkout/verify"_s, 422, R"({"message":"Order not found."})");
    Checkout page;
    page.waitLoaded();
    page.fill();
    page.pay();
    QTRY_COMPARE(page.error(), u"Order not found."_s);
    const Json::Object body = *service->sent(u"/checkout/verify"_s).value(0).json();
    QCOMPARE(body.at("order_id").get_int64(), 0);
    QCOMPARE(Json::text(body, "razorpay_order_id"), u"order_simulated"_s);
}

void TestPublicCheckout::cardRefused()
{
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    service->onJson("POST", u"/checkout/301/order"_s, 200, cardOrder);
    service->onJson("POST", u"/checkout/verify"_s, 422, R"({"message":"Payment verification failed. Please try again."})");
    Checkout page;
    page.waitLoaded();
    page.fill();
    page.choose(u"Razorpay Gateway"_s);
    page.pay();
    QTRY_COMPARE(page.error(), u"Payment verification failed. Please try again."_s);
    // Busy has to end on a refusal too, otherwise the button would stay disabled and the buyer
    // could not try again.
    QVERIFY(!page.payButton()->isBusy());
    QVERIFY(page.payButton()->isEnabled());
    QCOMPARE(page.stack.top(), page.screen.data());
    // The refused confirmation has not started a session.
    QVERIFY(page.auth.status() == AuthStatus::unknown);
    QCOMPARE(page.input(u"nameInput"_s)->text(), u"Riya Verma"_s);
    QCOMPARE(page.selectedOptions(), QStringList{u"Razorpay Gateway"_s});

    // The next press places a new order and clears the error while it runs.
    service->onJson("POST", u"/checkout/verify"_s, 200, R"({"token":"buyer-token"})");
    service->onJson("GET", u"/me"_s, 200, buyer);
    page.pay();
    QTRY_VERIFY(qobject_cast<StudentShell *>(page.stack.top()));
    // Two orders for two presses: a retry does not confirm the first order again but starts over
    // from the order request.
    QCOMPARE(service->sent(u"/checkout/301/order"_s).size(), 2);
}

// A token that is missing, empty or of the wrong type does not undo the success; the payment
// counts and just no new session comes of it. What happens next depends on whether a student was
// signed in beforehand.
void TestPublicCheckout::noToken_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("signedInBefore");

    QTest::newRow("no token") << QByteArray(R"({"success":true})") << false;
    QTest::newRow("empty token") << QByteArray(R"({"success":true,"token":""})") << false;
    // Passed over quietly, unlike a wrong type in the order's reply, which hostileReplies expects
    // to be shown as an error.
    QTest::newRow("token not a text") << QByteArray(R"({"success":true,"token":17})") << false;
    QTest::newRow("student already signed in") << QByteArray(R"({"success":true})") << true;
}

void TestPublicCheckout::noToken()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, signedInBefore);
    service->onJson("GET", u"/checkout/301"_s, 200, R"({"default_gateway":"razorpay"})");
    service->onJson("POST", u"/checkout/301/order"_s, 200, cardOrder);
    service->onJson("POST", u"/checkout/verify"_s, 200, reply);
    service->onJson("GET", u"/me"_s, 200, buyer);
    Checkout page;
    // Waited for, so that the session is in place before the order is made and the page finds a
    // signed-in student when the confirmation comes back without a token.
    if (signedInBefore)
        await(page.auth.setSessionFromToken(u"held-token"_s));
    page.waitLoaded();
    page.fill();
    page.pay();
    // Both outcomes replace the whole stack, so the depth is the sign to wait for before looking
    // at which page came.
    QTRY_COMPARE(page.stack.depth(), 1);
    QCOMPARE(page.message(), u"Enrollment Successful! Welcome to your course."_s);
    if (signedInBefore) {
        QVERIFY(qobject_cast<StudentShell *>(page.stack.top()));
        // The session from before is kept as it was, with its own token.
        QCOMPARE(ApiClient::instance().token(), std::optional<QString>(u"held-token"_s));
    } else {
        // Without a session the buyer signs in with the new account.
        QVERIFY(qobject_cast<LoginScreen *>(page.stack.top()));
        QVERIFY(page.auth.status() == AuthStatus::unknown);
    }
}

void TestPublicCheckout::successLeavesTheFocusOnANamedControl_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("focused");

    const QByteArray token = R"({"success":true,"token":"buyer-token"})";
    // The portal's current destination, or the control that opens the
    // navigation where it is folded away.
    QTest::newRow("portal at 1280") << 1280 << token << u"Dashboard"_s;
    QTest::newRow("portal at 760") << 760 << token << u"Dashboard"_s;
    QTest::newRow("portal at 420") << 420 << token << u"Open navigation"_s;
    // The sign-in's field the buyer types first.
    QTest::newRow("sign-in at 1280") << 1280 << QByteArray(R"({"success":true})") << u"Student Mobile Number"_s;
}

// The pay button goes with the checkout page: the focus is on a control of
// the page that comes, with a name a reader says, not on a filler.
void TestPublicCheckout::successLeavesTheFocusOnANamedControl()
{
    QFETCH(int, width);
    QFETCH(QByteArray, reply);
    QFETCH(QString, focused);
    service->onJson("GET", u"/checkout/301"_s, 200, R"({"default_gateway":"razorpay"})");
    service->onJson("POST", u"/checkout/301/order"_s, 200, cardOrder);
    service->onJson("POST", u"/checkout/verify"_s, 200, reply);
    service->onJson("GET", u"/me"_s, 200, buyer);
    Checkout page(course(), width);
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // checks below depend on this.
    QVERIFY(QTest::qWaitForWindowActive(&page.stack));
    page.waitLoaded();
    page.fill();
    // Pressed from the keyboard, so the focus is on the button when its page goes away. That is
    // the case in which the focus could be lost.
    page.payButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.payButton(), Qt::Key_Space);
    QTRY_COMPARE(page.stack.depth(), 1);
    // For a moment during the change of pages there may be no focus widget at all, hence the retry
    // before it is read.
    QTRY_VERIFY(QApplication::focusWidget());
    QWidget *now = QApplication::focusWidget();
    // Rules out a focus left on something outside the page that is now on top.
    QVERIFY(page.stack.top()->isAncestorOf(now));
    QVERIFY(now->isVisible());
    QCOMPARE(Accessibility::read(now).name, focused);
}

// The last column tells which dialog is due: true for GatewayQrPaymentDialog, false for
// UpiQrPaymentDialog. The replies differ in how much of the order they fill in; an order id alone
// is enough to open the dialog.
void TestPublicCheckout::qrFlows_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QByteArray>("order");
    QTest::addColumn<bool>("gatewayDialog");

    QTest::newRow("paytm") << u"Paytm Merchant (Dynamic UPI QR)"_s
                           << QByteArray(R"({"gateway":"paytm","order":{"order_id":7,"amount":1499,"paytm_order_id":"PTM7",
                                  "qr_code_url":"/storage/qr/paytm-7.png","upi_uri":"upi://pay?pa=x"}})")
                           << true;
    QTest::newRow("custom_qr") << u"Custom UPI QR Code"_s
                               << QByteArray(R"({"gateway":"custom_qr","order":{"order_id":8,"qr_image_url":"/storage/qr/upi-8.png"}})")
                               << false;
    // The reply's flow runs, not the chosen one.
    QTest::newRow("reply overrides choice") << u"Razorpay Gateway"_s << QByteArray(R"({"gateway":"paytm","order":{"order_id":9}})")
                                            << true;
    // With no gateway in the reply the chosen method decides, here the plain QR code.
    QTest::newRow("no gateway in reply") << u"Custom UPI QR Code"_s << QByteArray(R"({"order":{"order_id":10}})") << false;
}

void TestPublicCheckout::qrFlows()
{
    QFETCH(QString, chosen);
    QFETCH(QByteArray, order);
    QFETCH(bool, gatewayDialog);
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    service->onJson("POST", u"/checkout/301/order"_s, 200, order);
    Checkout page;
    page.waitLoaded();
    page.fill();
    page.choose(chosen);
    page.pay();
    // Assigned inside the retried condition, so the wait ends with the pointer set to the dialog
    // that was found.
    QDialog *dialog = nullptr;
    if (gatewayDialog)
        QTRY_VERIFY((dialog = page.screen->findChild<GatewayQrPaymentDialog *>()));
    else
        QTRY_VERIFY((dialog = page.screen->findChild<UpiQrPaymentDialog *>()));
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    // The button is free again as soon as the dialog is up, so closing the dialog leads back to a
    // page that works.
    QVERIFY(!page.payButton()->isBusy());
    QCOMPARE(page.error(), QString());
    // Opening a QR dialog does not confirm anything; /checkout/verify is not asked.
    QCOMPARE(service->sent(u"/checkout/verify"_s).size(), 0);

    // Closed without paying: the page stays as it was and can order again.
    dialog->reject();
    // The dialog deletes itself on closing, which happens through the event loop, so its absence
    // is waited for.
    QTRY_VERIFY(!page.screen->findChild<QDialog *>());
    QCOMPARE(page.stack.top(), page.screen.data());
    QVERIFY(page.payButton()->isEnabled());
}

void TestPublicCheckout::unknownGateway()
{
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    service->onJson("POST", u"/checkout/301/order"_s, 200, R"({"gateway":"stripe","order":{"order_id":11}})");
    Checkout page;
    page.waitLoaded();
    page.fill();
    // Chosen so that a fall back to the selected method would show: it would send a confirmation.
    // A gateway that is named but unknown is an error, whereas one that is absent gives way to the
    // choice.
    page.choose(u"Razorpay Gateway"_s);
    page.pay();
    QTRY_VERIFY(!page.error().isEmpty());
    QVERIFY2(page.error().contains(u"\"stripe\""_s), qPrintable(page.error()));
    QVERIFY(!page.payButton()->isBusy());
    QCOMPARE(service->sent(u"/checkout/verify"_s).size(), 0);
    QVERIFY(!page.screen->findChild<QDialog *>());
}

// The first usable field error is shown in preference to the general message. An empty object, an
// empty list and a null all hold no text, so "message" is shown for them.
void TestPublicCheckout::fieldErrors_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("shown");

    // The reply lists mobile before name, and mobile's first text is shown: the order of the reply
    // counts, not the order of the inputs on the page.
    QTest::newRow("first of the first field's list")
        << QByteArray(R"({"message":"The given data was invalid.","errors":{"mobile":["The mobile has already been taken.","Second"],"name":["Name!"]}})")
        << u"The mobile has already been taken."_s;
    QTest::newRow("a text in place of a list")
        << QByteArray(R"({"message":"Invalid.","errors":{"pin_code":"PIN too short"}})") << u"PIN too short"_s;
    QTest::newRow("empty errors") << QByteArray(R"({"message":"Invalid.","errors":{}})") << u"Invalid."_s;
    QTest::newRow("empty list") << QByteArray(R"({"message":"Invalid.","errors":{"mobile":[]}})") << u"Invalid."_s;
    QTest::newRow("null field") << QByteArray(R"({"message":"Invalid.","errors":{"mobile":null}})") << u"Invalid."_s;
    // The leading "Exception: " is cut off, leaving the part that means something to a buyer.
    QTest::newRow("prefix removed") << QByteArray(R"({"message":"Exception: Gateway down"})") << u"Gateway down"_s;
}

void TestPublicCheckout::fieldErrors()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, shown);
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    service->onJson("POST", u"/checkout/301/order"_s, 422, reply);
    Checkout page;
    page.waitLoaded();
    page.fill();
    page.pay();
    QTRY_COMPARE(page.error(), shown);
    // The service's field errors go to the box, not under the inputs.
    QCOMPARE(page.fieldErrors(), (QStringList{QString(), QString(), QString()}));
}

void TestPublicCheckout::doublePress()
{
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    // Both replies are held so that the page can be pressed again at each stage, first while the
    // order is out and then while the confirmation is.
    StubReply late = StubReply::json(200, cardOrder);
    late.held = true;
    service->on("POST", u"/checkout/301/order"_s, late);
    StubReply verify = StubReply::json(200, QByteArray(R"({"token":"buyer-token"})"));
    verify.held = true;
    service->on("POST", u"/checkout/verify"_s, verify);
    service->onJson("GET", u"/me"_s, 200, buyer);
    Checkout page;
    page.waitLoaded();
    page.fill();
    page.choose(u"Razorpay Gateway"_s);
    page.pay();
    QTRY_VERIFY(page.payButton()->isBusy());
    QVERIFY(!page.payButton()->isEnabled());
    // One more click and one key press on the disabled button; neither may start another order.
    page.pay();
    QTest::keyClick(page.payButton(), Qt::Key_Space);
    QTRY_COMPARE(service->heldCount("POST", u"/checkout/301/order"_s), 1);
    QCOMPARE(service->release("POST", u"/checkout/301/order"_s), 1);
    // Busy stays on through the card confirmation.
    QTRY_COMPARE(service->sent(u"/checkout/verify"_s).size(), 1);
    // The request has to be waiting at the service before it can be released, and the release
    // below expects to let go exactly one.
    QTRY_COMPARE(service->heldCount("POST", u"/checkout/verify"_s), 1);
    QVERIFY(page.payButton()->isBusy());
    // A press during the confirmation, when the order itself is already answered, must not place a
    // new order either.
    page.pay();
    QCOMPARE(service->release("POST", u"/checkout/verify"_s), 1);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<StudentShell *>(page.stack.top()), 20'000);
    // After four presses in all, one order and one confirmation have been sent.
    QCOMPARE(service->sent(u"/checkout/301/order"_s).size(), 1);
    QCOMPARE(service->sent(u"/checkout/verify"_s).size(), 1);
}

void TestPublicCheckout::hostileReplies_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<StubReply>("reply");
    QTest::addColumn<RawReply>("raw");
    QTest::addColumn<QString>("shown");

    // Local to this function, so the test itself cannot name the values: it takes 0, which is
    // `stub`, for a prepared reply and anything else for raw bytes. The order of the two names
    // therefore matters.
    enum { stub, raw };
    const RawReply none;
    QTest::newRow("500 with message") << int(stub) << StubReply::json(500, QByteArray(R"({"message":"Server Error"})")) << none
                                      << u"Server Error"_s;
    // With no message to show, the text is made from the status code.
    QTest::newRow("500 empty") << int(stub) << StubReply::json(500, QByteArray()) << none
                               << u"Something went wrong (HTTP 500). Please try again."_s;
    // From here on the status is 200 but a value has the wrong type. The error names the key, and
    // no payment dialog or confirmation is expected from such a reply.
    QTest::newRow("order a list") << int(stub) << StubReply::json(200, QByteArray(R"({"gateway":"paytm","order":[]})")) << none
                                  << u"The reply does not fit: \"order\" is not an object"_s;
    QTest::newRow("gateway a number") << int(stub) << StubReply::json(200, QByteArray(R"({"gateway":3,"order":{}})")) << none
                                      << u"The reply does not fit: \"gateway\" is not a text"_s;
    // The text "7" is not turned into the number 7; an id has to be an integer in the reply.
    QTest::newRow("order id a text") << int(stub)
                                     << StubReply::json(200, QByteArray(R"({"gateway":"paytm","order":{"order_id":"7"}})")) << none
                                     << u"The reply does not fit: \"order_id\" is not an integer"_s;
    QTest::newRow("amount a text") << int(stub)
                                   << StubReply::json(200, QByteArray(R"({"gateway":"paytm","order":{"order_id":7,"amount":"1499"}})"))
                                   << none << u"The reply does not fit: \"amount\" is not a number"_s;
    // Never answered: the client's deadline passes as soon as the order is in.
    StubReply hang = StubReply::json(200, cardOrder);
    // Held and not released by the test. The callback makes the deadline pass when the request
    // arrives, so the test need not sit through the real one, and it does so for the order's path
    // alone.
    hang.held = true;
    hang.onArrival = [] { ApiClient::instance().expireDeadlinesForTesting(u"/checkout/301/order"_s); };
    QTest::newRow("hang past the deadline") << int(stub) << hang << none << u"The request timed out"_s;
    // An empty last column means that the wording is not fixed: the test then asks only that some
    // error is shown.
    QTest::newRow("dropped connection") << int(raw) << StubReply() << RawReply{QByteArray(), RawReply::End::close} << QString();
    // The connection breaks off after the status line, before the headers are complete.
    QTest::newRow("reset connection") << int(raw) << StubReply() << RawReply{QByteArray("HTTP/1.1 200 OK\r\n"), RawReply::End::reset}
                                      << QString();
}

void TestPublicCheckout::hostileReplies()
{
    QFETCH(int, kind);
    QFETCH(StubReply, reply);
    QFETCH(RawReply, raw);
    QFETCH(QString, shown);
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    // Each row fills one of the two reply columns and leaves the other at its default, so `kind`
    // has to pick the right one.
    if (kind == 0)
        service->on("POST", u"/checkout/301/order"_s, reply);
    else
        service->onRaw("POST", u"/checkout/301/order"_s, raw);
    Checkout page;
    page.waitLoaded();
    page.fill();
    page.pay();
    QTRY_VERIFY_WITH_TIMEOUT(!page.error().isEmpty(), 20'000);
    if (!shown.isEmpty())
        QCOMPARE(page.error(), shown);
    QVERIFY2(!page.error().contains(u"Exception: "_s), qPrintable(page.error()));
    QVERIFY(!page.payButton()->isBusy());
    // A failed order must not cost the buyer what was typed, since the next press sends the same
    // inputs again.
    QCOMPARE(page.input(u"nameInput"_s)->text(), u"Riya Verma"_s);
    QCOMPARE(page.input(u"mobileInput"_s)->text(), u"9876501234"_s);
    QCOMPARE(page.input(u"pinInput"_s)->text(), u"226001"_s);
    QCOMPARE(service->sent(u"/checkout/verify"_s).size(), 0);

    // The next press works once the service behaves.
    FakeService good;
    // The client is turned to a second service that answers properly. It stubs the order alone,
    // because the page has its details already and a retry does not ask for them again.
    ApiClient::instance().setBaseUrlForTesting(good.baseUrl());
    good.onJson("POST", u"/checkout/301/order"_s, 200, R"({"gateway":"paytm","order":{"order_id":7,"paytm_order_id":"PTM7"}})");
    page.pay();
    QTRY_VERIFY(page.screen->findChild<GatewayQrPaymentDialog *>());
    QCOMPARE(page.error(), QString());
    // `good` is destroyed at the end of this function, so the client is turned back to the test's
    // own service first.
    ApiClient::instance().setBaseUrlForTesting(service->baseUrl());
}

// These differ from the wrong types in hostileReplies: there "order" is present and does not fit,
// here the whole content is missing and counts as an order with nothing filled in.
void TestPublicCheckout::bareReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty body") << QByteArray();
    QTest::newRow("list for object") << QByteArray("[]");
    QTest::newRow("empty object") << QByteArray("{}");
}

void TestPublicCheckout::bareReplies()
{
    // A success without content is an order without its keys: the selected
    // method's flow runs with order id 0.
    QFETCH(QByteArray, body);
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    service->onJson("POST", u"/checkout/301/order"_s, 200, body);
    Checkout page;
    page.waitLoaded();
    page.fill();
    page.pay();
    // The page starts with paytm selected, so with no gateway in the reply it is the gateway
    // dialog that opens.
    QTRY_VERIFY(page.screen->findChild<GatewayQrPaymentDialog *>());
    QCOMPARE(page.error(), QString());
}

void TestPublicCheckout::leftPageIgnoresReply()
{
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    StubReply late = StubReply::json(200, QByteArray(R"({"gateway":"paytm","order":{"order_id":7}})"));
    // Held so that the page can be left while the order is still unanswered.
    late.held = true;
    service->on("POST", u"/checkout/301/order"_s, late);
    Checkout page;
    page.waitLoaded();
    page.fill();
    page.pay();
    QTRY_VERIFY(page.payButton()->isBusy());
    page.stack.pop();
    // The page is waited out before the reply is released; otherwise the reply could still reach a
    // living page and the test would show nothing.
    QTRY_VERIFY(!page.screen);
    QTRY_COMPARE(service->heldCount("POST", u"/checkout/301/order"_s), 1);
    QCOMPARE(service->release("POST", u"/checkout/301/order"_s), 1);
    QVERIFY(settle());
    // The plain widget is alone on the stack and no dialog has opened: the late reply has had no
    // effect on what the visitor sees.
    QCOMPARE(page.stack.depth(), 1);
    QCOMPARE(page.stack.findChildren<QDialog *>().size(), 0);
}

void TestPublicCheckout::accessibility()
{
    service->onJson("GET", u"/checkout/301"_s, 200, allMethods);
    Checkout page;
    page.waitLoaded();
    QCOMPARE(Accessibility::read(page.input(u"nameInput"_s)).name, u"Student full name"_s);
    QCOMPARE(Accessibility::read(page.input(u"mobileInput"_s)).name, u"Mobile number (10-digit login ID)"_s);
    const Accessibility::Reading pin = Accessibility::read(page.input(u"pinInput"_s));
    QCOMPARE(pin.name, u"Area PIN (login password)"_s);
    // Either sign will do: the state that marks a password input, or the role of an editable text.
    QVERIFY(pin.state.contains(u"passwordEdit"_s) || pin.role == QAccessible::EditableText);
    QCOMPARE(Accessibility::read(page.payButton()).name, u"Proceed to Pay (₹1499)"_s);

    // A method card is chosen through its action as by a click.
    GatewayOption *card = nullptr;
    for (GatewayOption *option : page.screen->findChildren<GatewayOption *>()) {
        // Found by key rather than by name, since the name is one of the things checked below.
        if (option->key() == u"razorpay"_s)
            card = option;
    }
    QVERIFY(card);
    const Accessibility::Reading reading = Accessibility::read(card);
    QCOMPARE(reading.name, u"Razorpay Gateway"_s);
    QCOMPARE(reading.description, u"Cards, NetBanking, UPI, Wallets"_s);
    Accessibility::perform(card, QAccessibleActionInterface::toggleAction());
    // The page's own record of the method is checked together with the card's look, as the order
    // is made from the page's selection.
    QTRY_COMPARE(page.screen->selectedMethod(), u"razorpay"_s);
    QVERIFY(card->selected());

    // A failed check is read out with its input.
    QTest::keyClicks(page.input(u"mobileInput"_s), u"123"_s);
    // "123" is too short for a mobile number. The empty name and PIN fail as well, but the
    // description read next is the mobile number's.
    page.pay();
    QCOMPARE(Accessibility::read(page.input(u"mobileInput"_s)).description, u"Enter valid 10-digit Indian mobile number"_s);

    // Tab goes from the name to the mobile number to the PIN.
    page.input(u"nameInput"_s)->setFocus();
    // The key goes to whatever has the focus at that moment, so the two presses follow the real
    // tab order from one input to the next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page.input(u"mobileInput"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page.input(u"pinInput"_s));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output is
// included right after.
QTEST_MAIN(TestPublicCheckout)
#include "test_ui_public_checkout.moc"
