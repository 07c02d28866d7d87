#pragma once

// The checkout's orders, shared by the order and card confirmation routes and
// by the payment dialogs' routes (gateway status, UPI reference). They live in
// memory for the life of the service.

#include "sample_service.h"

#include <QString>

namespace CheckoutOrders {

struct Order
{
    qint64 id = 0;
    qint64 courseId = 0;
    // "paytm", "razorpay" or "custom_qr".
    QString gateway;
    // Rupees charged: the course's discounted fee when it has one.
    double amount = 0;
    // "paytm_order_id" or "razorpay_order_id" as sent with the order; empty for custom_qr.
    QString gatewayOrderId;
    // The buyer: the mobile number is the login ID, the PIN the login PIN.
    QString name;
    QString mobile;
    QString pinCode;
    // Gateway status checks answered so far.
    int polls = 0;
    bool paid = false;
};

// The order with this id, nullptr when there is none. The pointer stays valid
// for the life of the service.
Order *find(qint64 orderId);

// Records a new order under the next free id and returns it.
Order &add(Order order);

// Completes a payment: marks the order paid (once), enrols the buyer in its
// course and opens a student session. Returns the reply of a completed payment:
// {"success": true, "message", "order_id", "token"}. The order must exist.
Json::Object complete(SampleService &service, qint64 orderId, const QString &paymentReference, const QString &message);

} // namespace CheckoutOrders

// The checkout details, order and card confirmation routes.
void addCheckoutRoutes(SampleService &service);
// The payment dialogs' routes: the gateway's status and the UPI reference.
void addPaymentDialogRoutes(SampleService &service);
