/*
 * Loads the checkout details, builds the form around three long-lived inputs and takes the order
 * from validation to enrollment. State changes go into members first, and refresh() then copies
 * them into the widgets. submitCheckout() places the order and branches on the gateway: the QR
 * flows end their coroutine and continue through a dialog callback, while the card flow is awaited
 * in place. They all meet in onEnrollmentSuccess(), which needs a navigation stack. The portal
 * claim has to be taken before a call that may sign the buyer in, and is dropped again when the
 * payment fails or its dialog ends without success.
 */
#include "screens/public/public_checkout_screen.h"

#include "area_links.h"
#include "config.h"
#include "screens/public/checkout_rules.h"
#include "screens/public/gateway_qr_payment_dialog.h"
#include "screens/public/info_pages.h"
#include "screens/public/public_checkout_views.h"
#include "screens/public/upi_qr_payment_dialog.h"
#include "utils/api_exception.h"
#include "services/public_api.h"
#include "state/auth_controller.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/banner.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/form_field.h"
#include "widgets/limited_text.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/network_image.h"
#include "widgets/service_text.h"
#include "widgets/spinner.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace CheckoutViews;
namespace Rules = CheckoutRules;

namespace {

// Background, border and padding are cleared because the surrounding FormField is given the look
// of the box, including its border and error colours.
const QString editorStyle = QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: #0F172A; }");

Banner::Tone errorTone()
{
    return Banner::Tone{QColor(0xFFF1F2), QColor(0xFECDD3), QStringLiteral("error_outline_rounded"), rose,
                        QColor(0xFFE4E6), rose, QColor(0x9F1239)};
}

} // namespace

// The inputs are created here rather than in buildBody(), so one set serves every build of the
// page. They start without a parent, and parkInputs() gives them one before the first load begins.
PublicCheckoutScreen::PublicCheckoutScreen(Request request, QWidget *parent)
    : QWidget(parent)
    , request_(std::move(request))
    , name_(new QLineEdit)
    , mobile_(new QLineEdit)
    , pin_(new QLineEdit)
    , page_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("PublicCheckoutScreen"));
    InfoPages::setUpPage(this, page_, QStringLiteral("Course Enrollment Checkout"));
    parkInputs();
    // The loader captures the course id by value and not the screen, so a load still under way
    // never reaches into a destroyed page. The builder does use the screen, and runs with whatever
    // details the loader returned.
    view_ = new AsyncView<CheckoutDetails>([courseId = request_.courseId] { return loadCheckoutDetails(courseId); },
                                           [this](const CheckoutDetails &details, const auto &) { return buildBody(details); });
    view_->setLoadingLook(&InfoPages::spinnerPage);
    // The inputs outlive a load, so what was typed stays: they must not go
    // with a page the spinner replaces.
    connect(view_, &AsyncViewBase::phaseChanged, this, [this](AsyncViewBase::Phase phase) {
        if (phase != AsyncViewBase::Phase::loaded)
            parkInputs();
    });
    page_->addWidget(view_, 1);
}

PublicCheckoutScreen::~PublicCheckoutScreen() = default;

// Qt deletes children with their parent, so the inputs must leave the old form before it goes.
// Making the screen their parent takes them out of it; hiding them keeps them from showing loose
// over the page.
void PublicCheckoutScreen::parkInputs()
{
    for (QLineEdit *input : {name_, mobile_, pin_}) {
        input->hide();
        input->setParent(this);
    }
}

// Static, and with its argument held in the coroutine frame, so it does not depend on the screen.
// A failed request becomes default details instead of an error page.
QCoro::Task<CheckoutDetails> PublicCheckoutScreen::loadCheckoutDetails(int courseId)
{
    try {
        co_return co_await PublicApi::checkoutDetails(courseId);
    } catch (...) {
        co_return CheckoutDetails();
    }
}

// Runs on each build, before the method cards are made, since those read enabledMethods_. An
// absent name or number leaves its input as it is, and an empty default gateway keeps the current
// choice, which is "paytm" at the start.
void PublicCheckoutScreen::applyDetails(const CheckoutDetails &details)
{
    if (details.studentName)
        name_->setText(*details.studentName);
    if (details.studentMobile)
        mobile_->setText(*details.studentMobile);
    if (!details.defaultGateway.isEmpty())
        selectedMethod_ = details.defaultGateway;
    enabledMethods_ = details.gateways;
}

QWidget *PublicCheckoutScreen::buildBody(const CheckoutDetails &details)
{
    applyDetails(details);
    // Both lists point at widgets of the previous page. They are emptied before the cards refill
    // them, or refresh() and validate() would follow pointers to deleted fields and options.
    checks_.clear();
    options_.clear();
    // The order never names a method the page does not list.
    selectedMethod_ = Rules::selectableMethod(selectedMethod_, Rules::offeredMethods(enabledMethods_));

    QVBoxLayout *column = nullptr;
    QScrollArea *scroll = InfoPages::scrollColumn(column, 16, 720);
    scroll->setObjectName(QStringLiteral("checkoutBody"));
    column->setSpacing(16);
    column->addWidget(secureStrip());
    column->addWidget(buildAccountCard());
    column->addWidget(buildMethodsCard());
    column->addWidget(buildSummaryCard());
    column->addStretch(1);
    // parkInputs() hid the inputs explicitly, and a new parent does not undo that, so without this
    // the form would come up with empty frames.
    for (QLineEdit *input : {name_, mobile_, pin_})
        input->show();
    // The tab order is set after the cards are built, because Qt links only widgets that share a
    // window, and the inputs have just moved into this page.
    setTabOrder(name_, mobile_);
    setTabOrder(mobile_, pin_);
    // Comes last because it writes to the options, the fields, the banner and the pay button, all
    // of which the cards above create. It also brings back the state kept in members, such as an
    // error or a field message.
    refresh();
    return scroll;
}

// Wraps an input in a styled field and registers its rule in checks_, which is how validate() and
// refresh() find it. The helper label is created but not placed: the caller takes it from
// checks_.last() and adds it below the field. An empty helper text gives a null label.
FormField *PublicCheckoutScreen::buildField(QLineEdit *input, const QString &caption, const QString &hint,
                                            const QString &helper, std::optional<QString> (*rule)(const QString &))
{
    FormField::Style look{InputLook{QColor(0xF8FAFC), QColor(0xFFF5F6), line, brandBlue, rose, 1.5, 1.5},
                         QMargins(14, 12, 14, 12), Fonts::inter(12, QFont::DemiBold), rose};
    input->setFrame(false);
    input->setPlaceholderText(hint);
    input->setStyleSheet(editorStyle);
    input->setFont(Fonts::inter(14, QFont::Medium));
    auto *field = new FormField(input, look);
    field->addCaption(caption, Fonts::inter(11.5, QFont::Bold), QColor(0x334155), look.spacing);
    QLabel *helperLabel = nullptr;
    if (!helper.isEmpty()) {
        helperLabel = InfoPages::label(helper, Fonts::inter(11.5, QFont::Medium), slate);
        helperLabel->setObjectName(QStringLiteral("fieldHelper"));
    }
    // The message starts empty, so a freshly built form shows no errors until the buyer first
    // submits.
    checks_.push_back({field, helperLabel, rule, std::nullopt});
    return field;
}

// Fields are built in reading order, and each helper is picked up right after its own buildField()
// call. A call in between would make checks_.last() refer to another field.
QWidget *PublicCheckoutScreen::buildAccountCard()
{
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    const auto add = [column](FormField *field, QLabel *helper) {
        auto *block = new QVBoxLayout;
        block->setSpacing(4);
        block->addWidget(field);
        if (helper)
            block->addWidget(helper);
        column->addLayout(block);
    };

    name_->setObjectName(QStringLiteral("nameInput"));
    FormField *name = buildField(name_, QStringLiteral("STUDENT FULL NAME *"), QStringLiteral("e.g. Aarav Sharma"), QString(),
                                 &Rules::nameError);
    name->addIcon(QStringLiteral("person_outline_rounded"), 18, slate);
    add(name, nullptr);

    mobile_->setObjectName(QStringLiteral("mobileInput"));
    // The limit also cuts pasted text. Input method hints only guide on-screen keyboards and
    // reject nothing, so letters can still be typed and the rule has to catch them at submission.
    mobile_->setMaxLength(10);
    mobile_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    FormField *mobile = buildField(mobile_, QStringLiteral("MOBILE NUMBER (10-digit Login ID) *"), QStringLiteral("6758422035"),
                                   QStringLiteral("10-digit number used for LMS login"), &Rules::mobileError);
    // The prefix is for display only: the ten characters allowed leave no room for it, and the
    // order sends just the input's own text.
    mobile->setPrefix(QStringLiteral("+91  "), Fonts::inter(14, QFont::Bold), ink, 0);
    add(mobile, checks_.last().helper);

    pin_->setObjectName(QStringLiteral("pinInput"));
    pin_->setMaxLength(6);
    pin_->setEchoMode(QLineEdit::Password);
    pin_->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    FormField *pin = buildField(pin_, QStringLiteral("AREA PIN (LOGIN PASSWORD) *"), QStringLiteral("••••••"),
                                QStringLiteral("6-digit PIN used as your LMS password"), &Rules::pinError);
    add(pin, checks_.last().helper);

    // Read out in natural case, not as the upper-cased captions.
    name_->setAccessibleName(QStringLiteral("Student full name"));
    mobile_->setAccessibleName(QStringLiteral("Mobile number (10-digit login ID)"));
    pin_->setAccessibleName(QStringLiteral("Area PIN (login password)"));
    return stepCard(1, QStringLiteral("Student Account Details"), form);
}

// Lists the same offered methods that buildBody() used to settle selectedMethod_, so the selected
// key has a card here. The widgets are kept in options_ for refresh() to mark.
QWidget *PublicCheckoutScreen::buildMethodsCard()
{
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("paymentMethods"));
    list->setAccessibleName(QStringLiteral("Select Payment Method"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const Rules::PaymentMethod &method : Rules::offeredMethods(enabledMethods_)) {
        auto *option = new GatewayOption(method);
        // The key is copied into the handler because the method belongs to a list that is gone
        // once the loop ends. A click toggles a checkable button by itself, so pressing the
        // selected card would uncheck it; selectMethod() sets it right through refresh().
        connect(option, &QAbstractButton::clicked, this, [this, key = method.key] { selectMethod(key); });
        options_.push_back(option);
        column->addWidget(option);
    }
    return stepCard(2, QStringLiteral("Select Payment Method"), list);
}

// Builds the order's text and prices, then the error banner and pay button that refresh() drives.
// The amounts are worked out from the request alone, so this card does not depend on the loaded
// details.
QWidget *PublicCheckoutScreen::buildSummaryCard()
{
    const Rules::Amounts amounts = Rules::amounts(request_.price, request_.discountPrice);
    auto *summary = new QWidget;
    auto *column = new QVBoxLayout(summary);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *course = new QHBoxLayout;
    course->setSpacing(12);
    if (!request_.thumbnailUrl.isEmpty()) {
        // A relative address from the service is joined to its origin, as every picture is.
        auto *thumbnail = new NetworkImage(resolveImageUrl(request_.thumbnailUrl));
        thumbnail->setObjectName(QStringLiteral("courseThumbnail"));
        thumbnail->setFixedSize(50, 50);
        thumbnail->setFit(NetworkImage::Fit::cover);
        thumbnail->setCornerRadius(10);
        course->addWidget(thumbnail, 0, Qt::AlignTop);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = new LimitedText(request_.title, Fonts::inter(14.5, QFont::Bold), ink, 2);
    title->setObjectName(QStringLiteral("courseTitle"));
    texts->addWidget(title);
    if (request_.mediumName) {
        QLabel *medium = InfoPages::label(QStringLiteral("Medium: ") + ServiceText::isolated(*request_.mediumName), Fonts::inter(12, QFont::Medium), slate);
        medium->setObjectName(QStringLiteral("courseMedium"));
        texts->addWidget(medium);
    }
    course->addLayout(texts, 1);
    column->addLayout(course);

    const auto divider = [] {
        auto *rule = new QFrame;
        rule->setFixedHeight(1);
        rule->setStyleSheet(QStringLiteral("background: #E2E8F0;"));
        return rule;
    };
    column->addWidget(divider());
    column->addWidget(priceRow(QStringLiteral("Base Course Fee"), Rules::rupees(amounts.base)));
    if (amounts.discounted)
        column->addWidget(priceRow(QStringLiteral("Discount Applied"), QLatin1Char('-') + Rules::rupees(amounts.savings), green));
    column->addWidget(priceRow(QStringLiteral("Tax / GST"), QStringLiteral("FREE (₹0)")));
    column->addWidget(divider());

    auto *totalRow = new QHBoxLayout;
    QLabel *totalLabel = InfoPages::label(QStringLiteral("Total Amount"), Fonts::inter(15, QFont::Bold), ink);
    totalRow->addWidget(totalLabel, 1);
    QLabel *total = InfoPages::label(Rules::rupees(amounts.total), Fonts::jakarta(24, QFont::ExtraBold), brandBlue);
    total->setObjectName(QStringLiteral("totalAmount"));
    totalRow->addWidget(total);
    column->addLayout(totalRow);

    // The banner is made before pay_, so a non-null pay_ tells refresh() that both exist. It has
    // no content yet; the refresh() at the end of buildBody() fills or hides it.
    errorBox_ = new Banner;
    errorBox_->setObjectName(QStringLiteral("checkoutError"));
    column->addWidget(errorBox_);

    pay_ = new BusyButton(QStringLiteral("Proceed to Pay (%1)").arg(Rules::rupees(amounts.total)), brandBlue, false);
    pay_->setObjectName(QStringLiteral("payButton"));
    pay_->setLeadingIcon(QStringLiteral("lock_rounded"));
    pay_->setFixedHeight(50);
    pay_->setAccessibleName(pay_->text());
    // The returned task is dropped on purpose of the signal's void handler: a QCoro task starts at
    // once and runs on without an owner. Repeated clicks are turned away by busy_ inside
    // submitCheckout().
    connect(pay_, &QPushButton::clicked, this, [this] { submitCheckout(); });
    column->addWidget(pay_);
    return stepCard(3, QStringLiteral("Order Summary"), summary);
}

void PublicCheckoutScreen::selectMethod(const QString &key)
{
    selectedMethod_ = key;
    refresh();
}

// Stores a message, or none, for each field and reports whether all passed. It changes no widget,
// so the caller has to follow it with refresh().
bool PublicCheckoutScreen::validate()
{
    bool passed = true;
    for (FieldCheck &check : checks_) {
        // The rule runs before the result is combined, so one failure does not hide the next. With
        // a good name, a bad mobile number and a bad PIN, passed goes true, false, false and both
        // messages are stored.
        check.message = check.rule(check.field->lineEdit()->text().trimmed());
        passed = passed && !check.message;
    }
    return passed;
}

// Validates, places the order and starts the flow for it. It suspends at network calls, during
// which the page may be closed, so the self pointer is tested after them before members are
// touched. Failures from the order call, an unknown flow or the card confirmation all end in the
// one catch block.
QCoro::Task<> PublicCheckoutScreen::submitCheckout()
{
    // A second click during a running order would place another one, and during a load the inputs
    // are parked and about to be rebuilt.
    if (busy_ || loading())
        co_return;
    const bool passed = validate();
    // Runs whether or not validation passed: it shows new messages and also clears those of fields
    // corrected since the last try.
    refresh();
    if (!passed)
        co_return;

    error_.reset();
    // The catch block sets error_ without calling refresh() itself; showing it is left to the
    // callback given to this guard.
    BusyGuard busy(this, busy_, [this] { refresh(); });
    QPointer<PublicCheckoutScreen> self(this);
    // What a connection broken after a request went out may have left done.
    QString sending = QStringLiteral("Your order");
    try {
        OrderRequest order;
        order.courseId = request_.courseId;
        order.gateway = selectedMethod_;
        order.mobile = mobile_->text().trimmed();
        order.name = name_->text().trimmed();
        order.pinCode = pin_->text().trimmed();
        const PlacedOrder placed = co_await PublicApi::createOrder(std::move(order));
        if (!self)
            co_return;
        // The gateway in the reply wins over the buyer's choice. With "paytm" selected and
        // "custom_qr" in the reply, the UPI dialog opens; only a reply without a gateway falls
        // back to the selection.
        const QString flow = placed.gateway.value_or(selectedMethod_);
        // What the buyer saw as the total stands in for a missing amount.
        const double amount = placed.amount.value_or(Rules::amounts(request_.price, request_.discountPrice).total);
        if (flow == QLatin1String("paytm")) {
            busy.release();
            showPaytmDialog(placed.orderId, placed.paytmOrderId, placed.qrCodeUrl, placed.upiUri, amount);
            co_return;
        }
        if (flow == QLatin1String("custom_qr")) {
            busy.release();
            showCustomQrDialog(placed.orderId, placed.qrImageUrl, placed.upiId, amount);
            co_return;
        }
        // The card confirmation belongs to the card gateway alone.
        if (flow != QLatin1String("razorpay"))
            throw ClientError(Rules::unknownFlowText(flow));
        // From here the order exists and the payment is at stake, so an unclear failure has to
        // name the payment. The text is set before the call because the catch block reads it.
        sending = QStringLiteral("Your payment");
        co_await confirmCard(placed.razorpayOrderId, placed.orderId);
    } catch (...) {
        if (!self)
            co_return;
        // confirmCard() may have taken the claim before it failed. Dropping it stops this page
        // from holding the portal switch after a payment that did not complete.
        claim_.reset();
        const std::exception_ptr failure = std::current_exception();
        // A failure that may still have reached the service gets a text naming what was being
        // sent, so the buyer is not told plainly that it failed. Other failures get the ordinary
        // text.
        error_ = WriteResults::classify(failure) == WriteResult::mayHaveGoneThrough ? WriteResults::mayHaveGoneThrough(sending)
                                                                              : Rules::failureText(failure);
    }
}

// The order ids are taken by value because they are used by a coroutine that can outlast the
// caller's data. Exceptions are left to submitCheckout(), which awaits this.
QCoro::Task<> PublicCheckoutScreen::confirmCard(QString gatewayOrderId, int orderId)
{
    const QString paymentId = Rules::cardPaymentId(QDateTime::currentMSecsSinceEpoch());
    QPointer<PublicCheckoutScreen> self(this);
    // Taken before the request rather than after the reply, so it is already held when the token
    // below changes the sign-in state.
    claim_ = std::make_unique<PortalSwitch::Claim>();
    const PaymentReply reply = co_await PublicApi::verifyPayment(orderId, gatewayOrderId, paymentId);
    if (!self)
        co_return;
    // A reply without a token is no failure: the success step then finds no session and leads to
    // the login page. With a token, the session is awaited first, because that step reads the
    // sign-in status.
    if (reply.token) {
        co_await authController().setSessionFromToken(*reply.token);
        if (!self)
            co_return;
    }
    onEnrollmentSuccess();
}

// Reached from confirmCard() and from both dialogs' callbacks. A signed-in buyer goes to the
// portal through the claim; anyone else gets the login page in place of the whole stack.
void PublicCheckoutScreen::onEnrollmentSuccess()
{
    if (enrolled_)
        return;
    NavigationStack *stack = NavigationStack::containing(this);
    if (!stack)
        return;
    // Set only once a stack is found, so a call that could not navigate does not use up the single
    // run. holdPortalForDialog() also reads it to decide whether the claim may go.
    enrolled_ = true;
    showMessage(this, QStringLiteral("Enrollment Successful! Welcome to your course."), MessageOptions::colored(green));
    if (authController().status() == AuthStatus::signedIn) {
        if (!claim_)
            claim_ = std::make_unique<PortalSwitch::Claim>();
        claim_->open(this);
        return;
    }
    // No session came back: the buyer signs in with the new account rather
    // than landing in a portal that cannot load.
    stack->replaceAll(AreaLinks::loginForNewAccount());
}

// Must be called before the dialog opens, so that the claim is in place for a sign-in during the
// payment. No member keeps the dialog, so it is set to delete itself on closing.
void PublicCheckoutScreen::holdPortalForDialog(QDialog *dialog)
{
    claim_ = std::make_unique<PortalSwitch::Claim>();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A dialog closes before it reports success: the claim ends on the next
    // turn, after the success step has had its chance to open the portal.
    connect(dialog, &QDialog::finished, this, [this] {
        // On success, finished queues this check, the success callback sets enrolled_, and the
        // check then leaves the claim alone. On a cancelled dialog enrolled_ is still false and
        // the claim is released. With the screen as context, the check is dropped if the screen
        // goes first.
        QTimer::singleShot(0, this, [this] {
            if (!enrolled_)
                claim_.reset();
        });
    });
}

// Hands the order to the dialog and returns while it is still open, since open() does not block.
// The outcome arrives later through the callback, which tests its guarded pointer in case the page
// has gone by then.
void PublicCheckoutScreen::showPaytmDialog(int orderId, const QString &gatewayOrderId, const QString &qrImageUrl,
                                           const QString &upiLink, double amount)
{
    GatewayQrPayment payment;
    payment.orderId = orderId;
    payment.gatewayOrderId = gatewayOrderId;
    payment.qrImageUrl = qrImageUrl;
    payment.upiLink = upiLink;
    payment.amount = amount;
    QPointer<PublicCheckoutScreen> self(this);
    auto *dialog = new GatewayQrPaymentDialog(std::move(payment), [self] {
        if (self)
            self->onEnrollmentSuccess();
    }, this);
    holdPortalForDialog(dialog);
    dialog->open();
}

// Works like showPaytmDialog(), but the payment carries a UPI id instead of a gateway order id and
// a payment link.
void PublicCheckoutScreen::showCustomQrDialog(int orderId, const QString &qrImageUrl, const QString &upiId, double amount)
{
    UpiQrPayment payment;
    payment.orderId = orderId;
    payment.qrImageUrl = qrImageUrl;
    payment.upiId = upiId;
    payment.amount = amount;
    QPointer<PublicCheckoutScreen> self(this);
    auto *dialog = new UpiQrPaymentDialog(std::move(payment), [self] {
        if (self)
            self->onEnrollmentSuccess();
    }, this);
    holdPortalForDialog(dialog);
    dialog->open();
}

// Safe to repeat, as it only copies members into widgets and changes no state of its own. Code
// that changes the selection, messages, error or busy flag relies on it to make the change
// visible.
void PublicCheckoutScreen::refresh()
{
    // Before the first build there are no widgets to update. pay_ is the last of them to be
    // created, so it stands for the rest.
    if (!pay_)
        return;
    for (GatewayOption *option : std::as_const(options_))
        option->setSelected(option->key() == selectedMethod_);
    for (const FieldCheck &check : std::as_const(checks_)) {
        check.field->setError(check.message);
        // The message takes the helper's place while it shows.
        if (check.helper)
            check.helper->setVisible(!check.message);
    }
    errorBox_->setContent(errorTone(), QString(), error_.value_or(QString()));
    errorBox_->setVisible(error_.has_value());
    pay_->setBusy(busy_);
}
