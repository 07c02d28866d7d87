/*
 * Turns the checkout's JSON replies into plain records. The start details keep whatever was read
 * before the first unreadable value, while the order reply lets such an error reach the caller.
 * The payment answer tests kinds itself and sets flags, so an odd value in it leaves a field unset
 * instead of ending the read.
 */
#include "models/checkout.h"

#include "config.h"
#include "utils/api_exception.h"
#include "utils/json_fields.h"

CheckoutDetails CheckoutDetails::fromJson(const Json::Object &json)
{
    CheckoutDetails out;
    try {
        // The order of reads decides what survives an error: if "mobile" throws, the name already
        // stored stays, but the default gateway and the gateway list are never reached.
        if (const Json::Object *student = Json::object(json, "student")) {
            const Json::Value *loggedIn = student->if_contains("is_logged_in");
            if (loggedIn && loggedIn->is_bool() && loggedIn->get_bool()) {
                out.studentName = Json::text(*student, "name");
                out.studentMobile = Json::text(*student, "mobile");
            }
        }
        out.defaultGateway = Json::text(json, "default_gateway");
        if (const Json::Object *gateways = Json::object(json, "gateways")) {
            for (const auto &entry : *gateways)
                out.gateways.push_back(Json::toQString(entry.key()));
        }
    } catch (const RecordError &) {
        // What was read so far stands.
    }
    return out;
}

PlacedOrder PlacedOrder::fromJson(const Json::Object &json)
{
    PlacedOrder out;
    out.gateway = Json::optText(json, "gateway");
    // Stands in for a missing "order", so each read below falls back in its own way instead of
    // needing a null check. It has to be a named local because the reference below may bind to it.
    const Json::Object none;
    const Json::Object *found = Json::object(json, "order");
    const Json::Object &order = found ? *found : none;
    out.orderId = Json::integer(order, "order_id");
    out.amount = Json::optNumber(order, "amount");
    out.paytmOrderId = Json::textForm(order, "paytm_order_id");
    out.qrCodeUrl = Json::textForm(order, "qr_code_url");
    out.upiUri = Json::textForm(order, "upi_uri");
    out.qrImageUrl = Json::textForm(order, "qr_image_url");
    out.upiId = Json::textForm(order, "upi_id", Config::platformUpiId());
    out.razorpayOrderId = Json::textForm(order, "razorpay_order_id", QStringLiteral("order_simulated"));
    return out;
}

PaymentReply PaymentReply::fromJson(const Json::Object &json)
{
    PaymentReply out;
    const Json::Value *status = Json::field(json, "status");
    const bool statusText = status && status->is_string();
    if (statusText)
        out.status = Json::toQString(status->get_string());
    const Json::Value *success = Json::field(json, "success");
    // Either sign is enough: a status of "PENDING" with "success" true is confirmed, and so is
    // "TXN_SUCCESS" without any "success". The text "true" or the number 1 in "success" does not
    // count.
    out.confirmed = (statusText && status->get_string() == "TXN_SUCCESS")
        || (success && success->is_bool() && success->get_bool());
    out.failed = statusText && status->get_string() == "TXN_FAILURE";
    // Caught here so that a bad "message" costs only the message; the flags above are already set
    // and the token below is still read.
    try {
        out.message = Json::optText(json, "message");
    } catch (const RecordError &) {
        out.messageUnreadable = true;
    }
    const Json::Value *token = Json::field(json, "token");
    if (token && token->is_string() && !token->get_string().empty())
        out.token = Json::toQString(token->get_string());
    return out;
}
