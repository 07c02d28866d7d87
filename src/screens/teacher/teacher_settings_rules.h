#pragma once

// The settings page's texts and the save's values, as pure rules.

#include "models/app_user.h"
#include "models/teacher_records.h"

#include <QString>

#include <optional>

namespace TeacherSettingsRules {

// The faculty ID card, from the fields as typed (untrimmed).
QString cardName(const QString &typedName, const std::optional<AppUser> &user);
QString cardMobile(const std::optional<AppUser> &user);
QString cardSpecialization(const QString &typed);
QString cardExperience(const QString &typed);
QString cardLocation(const QString &city, const QString &state);
// The card photo's initial for the name it shows.
QString cardInitial(const QString &shownName);
// The form photo's initial: the name field's first character, or "T".
QString formInitial(const QString &typedName);
// "+91 " and the mobile, "+91 " alone without one.
QString mobileField(const std::optional<AppUser> &user);

// The experience as a whole number, or nothing when the trimmed text is not one.
std::optional<int> experienceYears(const QString &typed);

// A share rounded to a whole number.
QString wholePercent(double share);
QString methodPill(const QString &method);
QString payoutLine(const QString &method, const QString &upiId, const QString &bankName, const QString &accountNumber);
QString revenueShareLine(double adminShare);

// The three PIN inputs, trimmed: current given, new of 4 or more, matching.
bool pinInputsValid(const QString &current, const QString &next, const QString &confirmation);

// The form as typed, before the save trims it.
struct TypedProfile
{
    QString name;
    QString email;
    QString qualification;
    QString specialization;
    QString experience;
    QString bio;
    QString address;
    QString city;
    QString state;
    QString pinCode;
    QString upiId;
    QString bankName;
    QString accountNumber;
    QString ifsc;
    QString accountHolder;
    QString payoutMethod;
    bool maskStudentMobile = false;
};

// What the save sends: every text trimmed, the IFSC upper-cased, the
// experience only when it reads as a whole number; no files.
TeacherProfileUpdate profileUpdate(const TypedProfile &typed);

} // namespace TeacherSettingsRules
