/*
 * Plain functions for a checkout form, with one constant table of payment methods as their common
 * ground. The table decides which methods can be listed and which flows count as known, so a key
 * added or dropped there changes both. A list filtered by offeredMethods is what selectableMethod
 * then picks from. The input checks expect text that is already trimmed and return a message on
 * failure, nullopt on success.
 */
#include "screens/public/checkout_rules.h"

#include "models/field_errors.h"
#include "utils/api_exception.h"

#include <QRegularExpression>

#include <cmath>

namespace CheckoutRules {

QString rupees(double amount)
{
    // Halves round away from zero, so 499.5 reads "₹500".
    return QStringLiteral("₹") + QString::number(qint64(std::llround(amount)));
}

Amounts amounts(double price, std::optional<double> discountPrice)
{
    Amounts out;
    out.base = price;
    // The null test must come first, as the rest dereferences the value. A price of 1000 with 750
    // gives savings 250 and total 750; with 0 or 1000 as the discount it gives savings 0 and total
    // 1000.
    out.discounted = discountPrice && *discountPrice > 0 && *discountPrice < price;
    out.savings = out.discounted ? price - *discountPrice : 0;
    out.total = out.discounted ? *discountPrice : price;
    return out;
}

const QList<PaymentMethod> &paymentMethods()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QList<PaymentMethod> methods{
        {QStringLiteral("paytm"), QStringLiteral("Paytm Merchant (Dynamic UPI QR)"),
         QStringLiteral("Instant auto-verification via Paytm QR"), QStringLiteral("⚡ Auto-Instant Unlock"), QColor(0x00B9F1),
         QStringLiteral("qr_code_2_rounded")},
        {QStringLiteral("razorpay"), QStringLiteral("Razorpay Gateway"), QStringLiteral("Cards, NetBanking, UPI, Wallets"),
         QStringLiteral("All Payment Modes"), QColor(0x0C2340), QStringLiteral("credit_card_rounded")},
        {QStringLiteral("custom_qr"), QStringLiteral("Custom UPI QR Code"), QStringLiteral("Scan QR and submit 12-digit UTR"),
         QStringLiteral("Zero Extra Fee"), QColor(0x059669), QStringLiteral("document_scanner_outlined")},
    };
    return methods;
}

QList<PaymentMethod> offeredMethods(const QStringList &enabledKeys)
{
    QList<PaymentMethod> out;
    for (const PaymentMethod &method : paymentMethods()) {
        // The result keeps the table's order, not that of enabledKeys. A key without a table entry
        // adds nothing, so a list of such keys alone gives an empty result.
        if (enabledKeys.isEmpty() || enabledKeys.contains(method.key))
            out.push_back(method);
    }
    return out;
}

QString selectableMethod(const QString &wanted, const QList<PaymentMethod> &offered)
{
    for (const PaymentMethod &method : offered) {
        if (method.key == wanted)
            return wanted;
    }
    // first() needs a non-empty list, so with nothing offered the wanted key comes back unchanged.
    return offered.isEmpty() ? wanted : offered.first().key;
}

std::optional<QString> nameError(const QString &trimmed)
{
    if (trimmed.size() < 2)
        return QStringLiteral("Please enter student full name");
    return std::nullopt;
}

std::optional<QString> mobileError(const QString &trimmed)
{
    static const QRegularExpression pattern(QStringLiteral("^[6-9]\\d{9}$"));
    // The length test also matters because "$" matches before a final line break: ten digits plus
    // a newline would pass the pattern alone.
    if (trimmed.size() != 10 || !pattern.match(trimmed).hasMatch())
        return QStringLiteral("Enter valid 10-digit Indian mobile number");
    return std::nullopt;
}

std::optional<QString> pinError(const QString &trimmed)
{
    if (trimmed.size() != 6)
        return QStringLiteral("Enter valid 6-digit area PIN code");
    return std::nullopt;
}

bool knownFlow(const QString &flow)
{
    for (const PaymentMethod &method : paymentMethods()) {
        if (method.key == flow)
            return true;
    }
    return false;
}

QString unknownFlowText(const QString &flow)
{
    return QStringLiteral("The payment method \"%1\" is not available in this app. Please choose another payment method.")
        .arg(flow);
}

QString cardPaymentId(qint64 msecsSinceEpoch)
{
    return QStringLiteral("pay_sim_") + QString::number(msecsSinceEpoch);
}

QString failureText(const std::exception_ptr &failure)
{
    try {
        // Rethrowing a null pointer is undefined, so a null failure skips to the fallback at the
        // end, as does an ApiException without a field error.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const ApiException &error) {
        if (std::optional<QString> field = FieldErrors::fromRefusal(error).firstOfAll())
            return field->remove(QStringLiteral("Exception: "));
    } catch (...) {
    }
    return errorText(failure).remove(QStringLiteral("Exception: "));
}

} // namespace CheckoutRules
