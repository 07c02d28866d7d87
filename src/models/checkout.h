#pragma once

// The checkout's records: what the page starts from, the placed order, the
// gateways' answers, and the requests the buyer's details become.

#include "models/picked_file.h"
#include "utils/json_tree.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the checkout page starts from. Reading stops at the first value of
// another kind and keeps what came before it, so an odd value costs the page
// no more than what follows it.
struct CheckoutDetails
{
    // Given only when the service says the buyer is signed in.
    std::optional<QString> studentName;
    std::optional<QString> studentMobile;
    // "" when the service names none.
    QString defaultGateway;
    // The keys of "gateways", whatever their values; empty without it.
    QStringList gateways;

    static CheckoutDetails fromJson(const Json::Object &json);
};

// The buyer's details an order is placed with.
struct OrderRequest
{
    int courseId = 0;
    // Left out of the request when empty.
    QString gateway;
    QString mobile;
    QString name;
    QString pinCode;
};

// What the order reply says; a value of the wrong kind fails the reply.
struct PlacedOrder
{
    // The flow to run; the page's selection stands in when it is missing.
    std::optional<QString> gateway;
    int orderId = 0;
    std::optional<double> amount;
    // The text forms of the order's keys each flow reads.
    QString paytmOrderId;
    QString qrCodeUrl;
    QString upiUri;
    QString qrImageUrl;
    QString upiId;
    QString razorpayOrderId;

    static PlacedOrder fromJson(const Json::Object &json);
};

// A gateway's answer about a payment, or the answer to a submitted proof.
// Read leniently: the dialogs poll, and an odd reply must not end the wait.
struct PaymentReply
{
    // "status" when it is a text.
    std::optional<QString> status;
    // "status" is "TXN_SUCCESS", or "success" is the JSON value true.
    bool confirmed = false;
    // "status" is "TXN_FAILURE".
    bool failed = false;
    // "message" when it is a text.
    std::optional<QString> message;
    // A "message" of another kind: the dialog's status line stays as it is.
    bool messageUnreadable = false;
    // "token" when it is a text with something in it.
    std::optional<QString> token;

    static PaymentReply fromJson(const Json::Object &json);
};

// A UPI payment's reference, with the screenshot when one was attached.
struct CustomQrSubmission
{
    int orderId = 0;
    QString utrNumber;
    // Sent as "proof_image" when it has a name and bytes.
    std::optional<PickedFile> proof;
};
