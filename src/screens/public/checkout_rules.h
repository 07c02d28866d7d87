#pragma once

// The checkout's rules that need no widget: amounts and their texts, the
// payment methods on offer, the checks of the buyer's inputs and the text of
// a failure.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace CheckoutRules {

// "₹" and the amount rounded to whole rupees, without digit grouping.
QString rupees(double amount);

struct Amounts
{
    double base = 0;
    bool discounted = false;
    // Base fee minus the discounted fee; 0 without a discount.
    double savings = 0;
    double total = 0;
};
// The discount applies when it is above 0 and below the base fee.
Amounts amounts(double price, std::optional<double> discountPrice);

struct PaymentMethod
{
    QString key;
    QString title;
    QString subtitle;
    QString badge;
    QColor color;
    QString iconName;
};
// Every method this client can pay with, in the order the page lists them.
const QList<PaymentMethod> &paymentMethods();
// The methods to list: all of them when the service enables none, else those
// whose key it names, whatever the key's value.
QList<PaymentMethod> offeredMethods(const QStringList &enabledKeys);
// The method to select: the wanted one when it is offered, else the first
// offered one (so the order never names a method the page does not show).
QString selectableMethod(const QString &wanted, const QList<PaymentMethod> &offered);

// The checks of the trimmed inputs; a message when the text fails.
std::optional<QString> nameError(const QString &trimmed);
std::optional<QString> mobileError(const QString &trimmed);
std::optional<QString> pinError(const QString &trimmed);

// Whether the client runs this flow itself: the two QR dialogs and the card
// confirmation. Any other flow is refused in the form.
bool knownFlow(const QString &flow);
QString unknownFlowText(const QString &flow);

// The payment reference of the card confirmation: "pay_sim_" and the time in
// milliseconds since the epoch.
QString cardPaymentId(qint64 msecsSinceEpoch);

// A failure as the form shows it: the first field error the service sent
// when there is one, else the failure's text, without "Exception: ".
QString failureText(const std::exception_ptr &failure);

} // namespace CheckoutRules
