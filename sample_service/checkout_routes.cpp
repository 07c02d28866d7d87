// The checkout: its details, an order for each gateway and the card
// confirmation. Every completed payment enrols the buyer and signs them in.

#include "checkout_orders.h"
#include "config.h"
#include "sample_student.h"
#include "utils/json_fields.h"

#include <QHash>
#include <QRegularExpression>

#include <memory>

namespace {

using Json::Array;
using Json::Object;
using Json::Value;

// The orders by id. Each one sits behind a shared_ptr, so the hash can move its entries as it
// grows while the pointers and references handed out by find and add still lead to the same order.
// Nothing here removes an order.
struct OrderBook
{
    QHash<qint64, std::shared_ptr<CheckoutOrders::Order>> orders;
    // add raises this before it uses it, so the first order gets id 5001.
    qint64 lastId = 5000;
};

// Built on the first call and shared by find and add, so the card routes and the payment dialogs
// see the same orders.
OrderBook &book()
{
    static OrderBook instance;
    return instance;
}

// The catalogue's courses and mediums, read once.
const Object &catalogue()
{
    static const Object data = SampleService::data(QStringLiteral("public_catalogue"));
    return data;
}

// Returns the first object in the catalogue's array `list` whose `key`, compared as text, equals
// `value`. The pointer leads into the static catalogue and so outlives the call. A missing list
// gives nullptr, the same as no match.
const Object *findIn(std::string_view list, std::string_view key, const QString &value)
{
    const Array *items = Json::array(catalogue(), list);
    if (!items)
        return nullptr;
    for (const Value &item : *items) {
        if (item.is_object() && Json::textForm(item.get_object(), key) == value)
            return &item.get_object();
    }
    return nullptr;
}

const Object *findCourse(qint64 id)
{
    return findIn("courses", "id", QString::number(id));
}

// A discount counts only above zero and below the price: 999 with 499 gives 499, while 999 with 0,
// with 1200 or with no discount stays 999.
double effectivePrice(const Object &course)
{
    const double price = Json::number(course, "price");
    const std::optional<double> discount = Json::optNumber(course, "discount_price");
    return discount && *discount > 0 && *discount < price ? *discount : price;
}

// A medium_id that matches no entry of the mediums gives "Universal".
QString mediumName(const Object &course)
{
    const Object *medium = findIn("mediums", "id", Json::textForm(course, "medium_id"));
    return medium ? Json::text(*medium, "name") : QStringLiteral("Universal");
}

// The course as the checkout shows it and as the buyer's order records it.
Object courseSummary(const Object &course)
{
    const Object *teacher = Json::object(course, "teacher");
    // at() throws on an absent key, so a course in the data needs all the fields read this way.
    // The teacher alone may be missing, which gives an empty name.
    return Object{{"id", course.at("id")},
                  {"title", course.at("title")},
                  {"price", course.at("price")},
                  {"discount_price", course.at("discount_price")},
                  {"effective_price", SampleForms::amount(effectivePrice(course))},
                  {"thumbnail", course.at("thumbnail")},
                  {"medium", Object{{"name", Json::value(mediumName(course))}}},
                  {"teacher", Object{{"name", teacher ? teacher->at("name") : Value("")}}}};
}

// Ten digits, the first from 6 to 9: 9876543210 passes, 5876543210 and +919876543210 do not.
bool isIndianMobile(const QString &mobile)
{
    static const QRegularExpression pattern(QStringLiteral("^[6-9]\\d{9}$"));
    return pattern.match(mobile).hasMatch();
}

QString upiUri(qint64 orderId, double amount, const QString &reference)
{
    // QString::arg reads %20 as a place marker too, number 20. The three values go to the lowest
    // numbers, 1, 2 and 3, so the encoded spaces stay in the address; one more arg call would
    // overwrite them.
    return QStringLiteral("upi://pay?pa=korvelbrinova@paytm&pn=Korvel%20Brinova%20Global&am=%1&tr=%2&tn=Order%20%3&cu=INR")
        .arg(QString::number(amount, 'f', 2), reference)
        .arg(orderId);
}

// Only a JSON integer is taken. A missing id or one sent as a string gives 0, which finds no order
// because the ids start at 5001.
qint64 orderIdIn(const Object &body)
{
    const Value *id = Json::field(body, "order_id");
    return id && id->is_int64() ? id->get_int64() : 0;
}

// The route is open to visitors, so the student part starts as not logged in. Name and mobile are
// added only when the call carries the student account and the users data has its record.
Object details(const SampleService::Call &call, const Object &course)
{
    Object student{{"is_logged_in", false}};
    if (call.account == SampleStudent::account()) {
        const Object users = SampleService::data(QStringLiteral("users"));
        const Object *user = Json::object(users, "student");
        if (user)
            student = Object{{"is_logged_in", true}, {"name", user->at("name")}, {"mobile", user->at("mobile")}};
    }
    return Object{{"course", courseSummary(course)},
                  {"gateways", Object{{"paytm", true}, {"razorpay", true}, {"custom_qr", true}}},
                  {"default_gateway", "paytm"},
                  {"student", std::move(student)}};
}

// Gathers the problems of all fields before it answers, so one refusal can name several of them,
// and stores an order only when there are none.
StubReply placeOrder(const SampleService::Call &call, const Object &course)
{
    const QHash<QString, QString> form = SampleForms::fields(call.request);
    QList<std::pair<QString, QString>> problems;
    if (form.value(QStringLiteral("name")).trimmed().size() < 2)
        problems.push_back({QStringLiteral("name"), QStringLiteral("Please enter student full name")});
    // Tested as sent, without trimming, so a space before the number is refused. The name is
    // trimmed instead, both here and when it is stored.
    if (!isIndianMobile(form.value(QStringLiteral("mobile"))))
        problems.push_back({QStringLiteral("mobile"), QStringLiteral("Enter valid 10-digit Indian mobile number")});
    if (form.value(QStringLiteral("pin_code")).size() != 6)
        problems.push_back({QStringLiteral("pin_code"), QStringLiteral("Enter valid 6-digit area PIN code")});
    // The default applies only when the field is absent. A gateway sent empty stays empty and is
    // refused by the next check.
    const QString gateway = form.value(QStringLiteral("gateway"), QStringLiteral("paytm"));
    if (gateway != QLatin1String("paytm") && gateway != QLatin1String("razorpay") && gateway != QLatin1String("custom_qr"))
        problems.push_back({QStringLiteral("gateway"), QStringLiteral("The selected payment method is not available.")});
    if (!problems.isEmpty())
        return SampleForms::invalid(problems);

    CheckoutOrders::Order draft;
    draft.courseId = Json::integer(course, "id");
    draft.gateway = gateway;
    draft.amount = effectivePrice(course);
    draft.name = form.value(QStringLiteral("name")).trimmed();
    draft.mobile = form.value(QStringLiteral("mobile"));
    draft.pinCode = form.value(QStringLiteral("pin_code"));
    // The id exists only after add, and the gateway's order id is built from it: order 5001
    // becomes PTM5001 or order_KB5001. `order` refers to the stored object, so setting
    // gatewayOrderId on it, rather than on the draft, is what later status checks compare with.
    // For custom_qr it stays empty.
    CheckoutOrders::Order &order = CheckoutOrders::add(draft);
    Object placed{{"order_id", order.id}, {"amount", SampleForms::amount(order.amount)}, {"currency", "INR"}};
    if (gateway == QLatin1String("paytm")) {
        order.gatewayOrderId = QStringLiteral("PTM%1").arg(order.id);
        placed["paytm_order_id"] = Json::value(order.gatewayOrderId);
        placed["qr_code_url"] = Json::value(QStringLiteral("/storage/qr/paytm-%1.png").arg(order.id));
        placed["upi_uri"] = Json::value(upiUri(order.id, order.amount, order.gatewayOrderId));
    } else if (gateway == QLatin1String("custom_qr")) {
        placed["qr_image_url"] = Json::value(QStringLiteral("/storage/qr/upi-%1.png").arg(order.id));
        placed["upi_id"] = Json::value(Config::platformUpiId());
    } else {
        order.gatewayOrderId = QStringLiteral("order_KB%1").arg(order.id);
        placed["razorpay_order_id"] = Json::value(order.gatewayOrderId);
    }
    return SampleService::ok(Object{{"gateway", Json::value(gateway)}, {"order", std::move(placed)}});
}

} // namespace

CheckoutOrders::Order *CheckoutOrders::find(qint64 orderId)
{
    const auto found = book().orders.constFind(orderId);
    return found == book().orders.cend() ? nullptr : found->get();
}

CheckoutOrders::Order &CheckoutOrders::add(Order order)
{
    // Replaces any id the caller has set.
    order.id = ++book().lastId;
    auto stored = std::make_shared<Order>(std::move(order));
    // The key is read from `stored`, as `order` has been moved from by now.
    book().orders.insert(stored->id, stored);
    return *stored;
}

// May be called again for a paid order: the buyer is not enrolled a second time, but the reply is
// still a success and carries a new session token. The paid flag is what keeps the enrolment to
// one.
Json::Object CheckoutOrders::complete(SampleService &service, qint64 orderId, const QString &paymentReference,
                                      const QString &message)
{
    Order *order = find(orderId);
    if (order && !order->paid) {
        order->paid = true;
        if (const Object *course = findCourse(order->courseId))
            SampleStudent::enrol(courseSummary(*course), order->gateway, order->amount, paymentReference);
    }
    // The sample service has one student account: every buyer becomes it.
    return Object{{"success", true},
                  {"message", Json::value(message)},
                  {"order_id", orderId},
                  {"token", Json::value(service.newSession(SampleStudent::account()))}};
}

void addCheckoutRoutes(SampleService &service)
{
    service.route("GET", QStringLiteral("/checkout/(\\d+)"), false, [](SampleService::Call &call) {
        const Object *course = findCourse(call.arg(1).toLongLong());
        return course ? SampleService::ok(details(call, *course)) : SampleForms::notFound(QStringLiteral("Course"));
    });

    service.route("POST", QStringLiteral("/checkout/(\\d+)/order"), false, [](SampleService::Call &call) {
        const Object *course = findCourse(call.arg(1).toLongLong());
        return course ? placeOrder(call, *course) : SampleForms::notFound(QStringLiteral("Course"));
    });

    service.route("POST", QStringLiteral("/checkout/verify"), false, [&service](SampleService::Call &call) {
        const Object body = call.body().value_or(Object());
        const qint64 orderId = orderIdIn(body);
        // A request without a readable body becomes an empty object, its order id becomes 0, and
        // it ends here as "not found".
        const CheckoutOrders::Order *order = CheckoutOrders::find(orderId);
        if (!order)
            return SampleForms::notFound(QStringLiteral("Order"));
        // Only a razorpay order can be confirmed here, and its signature must equal the configured
        // marker. Either mismatch gives the same 422 and leaves the order unpaid.
        if (order->gateway != QLatin1String("razorpay")
            || Json::textForm(body, "razorpay_signature") != Config::paymentSignatureMarker())
            return SampleService::error(422, QStringLiteral("Payment verification failed. Please try again."));
        return SampleService::ok(CheckoutOrders::complete(service, orderId, Json::textForm(body, "razorpay_payment_id"),
                                                          QStringLiteral("Payment verified. Your course is now active.")));
    });

    addPaymentDialogRoutes(service);
}
