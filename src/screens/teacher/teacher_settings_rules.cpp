/*
 * Turns typed settings and an optional user into the texts shown on the page and into the update
 * that is sent. The functions keep no state and can be called in any order. Display functions
 * mostly put a fallback in place of empty input, while profileUpdate() passes empty text on. The
 * payout functions treat "upi" as UPI and all else as bank.
 */
#include "screens/teacher/teacher_settings_rules.h"

#include "utils/formatters.h"
#include "widgets/service_text.h"

#include <cmath>

namespace TeacherSettingsRules {

QString cardName(const QString &typedName, const std::optional<AppUser> &user)
{
    if (!typedName.isEmpty())
        return typedName;
    return user ? user->name : QStringLiteral("Instructor");
}

// A missing user, a missing number and an empty number all end in the same dash after the prefix.
QString cardMobile(const std::optional<AppUser> &user)
{
    const QString mobile = user ? user->mobile.value_or(QString()) : QString();
    return QStringLiteral("+91 ") + (mobile.isEmpty() ? QStringLiteral("—") : ServiceText::isolated(mobile));
}

QString cardSpecialization(const QString &typed)
{
    return typed.isEmpty() ? QStringLiteral("Faculty Member") : typed;
}

QString cardExperience(const QString &typed)
{
    return (typed.isEmpty() ? QStringLiteral("5") : typed) + QStringLiteral(" Years");
}

QString cardLocation(const QString &city, const QString &state)
{
    if (city.isEmpty())
        return QStringLiteral("Uttar Pradesh");
    return state.isEmpty() ? city : city + QStringLiteral(", ") + state;
}

QString cardInitial(const QString &shownName)
{
    return getDisplayInitial(shownName, QStringLiteral("T"));
}

QString formInitial(const QString &typedName)
{
    return typedName.isEmpty() ? QStringLiteral("T") : typedName.left(1).toUpper();
}

QString mobileField(const std::optional<AppUser> &user)
{
    return QStringLiteral("+91 ") + (user ? user->mobile.value_or(QString()) : QString());
}

// Spaces around the number are allowed, so " 12 " gives 12, while empty text, "abc" and "5.5" give
// no value rather than 0.
std::optional<int> experienceYears(const QString &typed)
{
    bool ok = false;
    const int years = typed.trimmed().toInt(&ok);
    return ok ? std::optional<int>(years) : std::nullopt;
}

QString wholePercent(double share)
{
    // llround has no defined result for NaN or infinity, so these are caught first. Halves round
    // away from zero: 12.5 gives "13".
    if (!std::isfinite(share))
        return QStringLiteral("0");
    return QString::number(std::llround(share));
}

QString methodPill(const QString &method)
{
    return method == QLatin1String("upi") ? QStringLiteral("UPI") : QStringLiteral("BANK");
}

QString payoutLine(const QString &method, const QString &upiId, const QString &bankName, const QString &accountNumber)
{
    if (method == QLatin1String("upi"))
        return upiId.isEmpty() ? QStringLiteral("UPI Not Configured") : upiId;
    if (bankName.isEmpty())
        return QStringLiteral("Bank Not Configured");
    // Only the last four characters are shown: "302145678912" ends as "(••••8912)".
    return bankName + QStringLiteral(" (••••") + accountNumber.right(4) + QLatin1Char(')');
}

QString revenueShareLine(double adminShare)
{
    return QStringLiteral("Instructor Revenue Share (") + wholePercent(adminShare) + QStringLiteral("% Platform Cut)");
}

// All three values are trimmed before the test, so a stray space after the confirmation does not
// count as a mismatch.
bool pinInputsValid(const QString &current, const QString &next, const QString &confirmation)
{
    const QString newPin = next.trimmed();
    return !current.trimmed().isEmpty() && newPin.size() >= 4 && newPin == confirmation.trimmed();
}

// Trims the text fields but checks none of them; the payout method is copied as it is. The IFSC is
// also upper-cased, so " sbin0001234" becomes "SBIN0001234".
TeacherProfileUpdate profileUpdate(const TypedProfile &typed)
{
    TeacherProfileUpdate update;
    update.name = typed.name.trimmed();
    update.email = typed.email.trimmed();
    update.qualification = typed.qualification.trimmed();
    update.subjectSpecialization = typed.specialization.trimmed();
    update.experienceYears = experienceYears(typed.experience);
    update.bio = typed.bio.trimmed();
    update.address = typed.address.trimmed();
    update.city = typed.city.trimmed();
    update.state = typed.state.trimmed();
    update.pinCode = typed.pinCode.trimmed();
    update.maskStudentMobile = typed.maskStudentMobile;
    update.payoutMethod = typed.payoutMethod;
    update.upiId = typed.upiId.trimmed();
    update.bankName = typed.bankName.trimmed();
    update.bankAccountNumber = typed.accountNumber.trimmed();
    update.bankIfsc = typed.ifsc.trimmed().toUpper();
    update.bankAccountHolder = typed.accountHolder.trimmed();
    return update;
}

} // namespace TeacherSettingsRules
