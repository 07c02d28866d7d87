#pragma once

#include <QString>

#include <optional>

// The texts and checks the two payment dialogs share.
namespace PaymentDialogRules {

// "₹" and the amount rounded to whole rupees, without grouping: ₹1499.
QString rupees(double amount);
// "Expires in 09:05": minutes and seconds, each two digits.
QString expiryText(int secondsLeft);
// Whether the trimmed reference is worth sending; the service judges it.
bool acceptsReference(const QString &trimmed);
// A failure's text without any "Exception: " marker in it.
QString withoutExceptionMarkers(QString text);

} // namespace PaymentDialogRules
