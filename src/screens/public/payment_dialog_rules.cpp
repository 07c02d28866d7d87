#include "screens/public/payment_dialog_rules.h"

#include <cmath>

namespace PaymentDialogRules {

QString rupees(double amount)
{
    // Through a real number: a huge amount must not overflow an integer.
    const double whole = std::isfinite(amount) ? std::round(amount) : 0.0;
    return QStringLiteral("₹") + QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
}

QString expiryText(int secondsLeft)
{
    const int left = qMax(0, secondsLeft);
    return QStringLiteral("Expires in %1:%2")
        .arg(left / 60, 2, 10, QLatin1Char('0'))
        .arg(left % 60, 2, 10, QLatin1Char('0'));
}

bool confirmsPayment(const Json::Object &reply)
{
    const Json::Value *status = Json::field(reply, "status");
    if (status && status->is_string() && status->get_string() == "TXN_SUCCESS")
        return true;
    const Json::Value *success = Json::field(reply, "success");
    return success && success->is_bool() && success->get_bool();
}

std::optional<QString> sessionToken(const Json::Object &reply)
{
    const Json::Value *token = Json::field(reply, "token");
    if (!token || !token->is_string() || token->get_string().empty())
        return std::nullopt;
    return Json::toQString(token->get_string());
}

bool acceptsReference(const QString &trimmed)
{
    return trimmed.size() >= 6;
}

QString withoutExceptionMarkers(QString text)
{
    return text.remove(QStringLiteral("Exception: "));
}

} // namespace PaymentDialogRules
