/*
 * Stateless helpers that turn amounts, seconds and failure texts into what the dialogs show, and
 * check a reference's length.
 */
#include "screens/public/payment_dialog_rules.h"

#include <cmath>

namespace PaymentDialogRules {

QString rupees(double amount)
{
    // Through a real number: a huge amount must not overflow an integer.
    const double whole = std::isfinite(amount) ? std::round(amount) : 0.0;
    // Rounding -0.4 gives negative zero, which could print with a minus sign; the comparison swaps
    // in plain 0.
    return QStringLiteral("₹") + QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
}

QString expiryText(int secondsLeft)
{
    // Negative time stays at 00:00; 125 seconds give 2 and 5, so 02:05.
    const int left = qMax(0, secondsLeft);
    return QStringLiteral("Expires in %1:%2")
        .arg(left / 60, 2, 10, QLatin1Char('0'))
        .arg(left % 60, 2, 10, QLatin1Char('0'));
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
