// The payment dialogs' routes over the checkout's orders: the gateway's
// status, which finds the payment on the third check, and the UPI reference.
// Both enrol the buyer and sign them in once the order is paid.

#include "checkout_orders.h"
#include "sample_student.h"
#include "utils/json_fields.h"

#include <QRegularExpression>

namespace {

using Json::Object;

qint64 orderIdIn(const Object &body)
{
    const Json::Value *id = Json::field(body, "order_id");
    return id && id->is_int64() ? id->get_int64() : 0;
}

} // namespace

void addPaymentDialogRoutes(SampleService &service)
{
    service.route("POST", QStringLiteral("/checkout/paytm/status"), false, [&service](SampleService::Call &call) {
        const Object body = call.body().value_or(Object());
        const qint64 orderId = orderIdIn(body);
        CheckoutOrders::Order *order = CheckoutOrders::find(orderId);
        if (!order || order->gateway != QLatin1String("paytm")
            || order->gatewayOrderId != Json::textForm(body, "paytm_order_id"))
            return SampleForms::notFound(QStringLiteral("Order"));
        if (!order->paid && ++order->polls < 3)
            return SampleService::ok(
                Object{{"status", "PENDING"}, {"success", false}, {"message", "Awaiting payment confirmation..."}});
        Object reply = CheckoutOrders::complete(service, orderId, order->gatewayOrderId,
                                                QStringLiteral("Payment received. Welcome aboard!"));
        reply["status"] = "TXN_SUCCESS";
        return SampleService::ok(reply);
    });

    service.route("POST", QStringLiteral("/checkout/custom-qr/submit"), false, [&service](SampleService::Call &call) {
        const QHash<QString, QString> form = SampleForms::fields(call.request);
        const qint64 orderId = form.value(QStringLiteral("order_id")).toLongLong();
        const CheckoutOrders::Order *order = CheckoutOrders::find(orderId);
        // A reference proves only a payment to the platform's own UPI ID.
        if (!order || order->gateway != QLatin1String("custom_qr"))
            return SampleForms::notFound(QStringLiteral("Order"));
        static const QRegularExpression utr(QStringLiteral("^\\d{12}$"));
        const QString reference = form.value(QStringLiteral("utr_number")).trimmed();
        if (!utr.match(reference).hasMatch())
            return SampleForms::invalid(
                {{QStringLiteral("utr_number"), QStringLiteral("Enter the 12-digit UTR number shown in your UPI app.")}});
        return SampleService::ok(CheckoutOrders::complete(service, orderId, QStringLiteral("UTR ") + reference,
                                                          QStringLiteral("UTR submitted. Your course is now active.")));
    });
}
