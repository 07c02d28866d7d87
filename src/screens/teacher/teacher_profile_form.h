#pragma once

#include "models/teacher_records.h"
#include "screens/teacher/teacher_settings_rules.h"
#include "widgets/avatar_box.h"

#include <QString>
#include <QWidget>

#include <optional>

class AvatarPickerField;
class BusyButton;
class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class TeacherCvSection;
class TeacherPayoutPreferences;
class ToggleSwitch;

// The settings page's profile form: photo, fields, CV, biography, address,
// payout preferences, the privacy switch and the save button. Made anew for
// each loaded profile; the save it asks for is the page's, which outlives it.
class TeacherProfileForm : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherProfileForm(QWidget *parent = nullptr);

    // Fills the inputs from the profile; the name and e-mail are the
    // signed-in user's, never the profile's.
    void fill(const TeacherProfileDetail &detail);
    // Brings every view made from the form's state up to date, then says so.
    void redraw();

    // The form as typed.
    TeacherSettingsRules::TypedProfile typed() const;
    // What a save sends: the form as typed, with the picked photo and CV.
    TeacherProfileUpdate profileUpdate() const;
    // After a save: the photo the service keeps, and the picks forgotten.
    void saved(const std::optional<QString> &avatarUrl);
    void setSaving(bool saving);

    // What a photo box shows for the form's photo, with the initial.
    AvatarContent avatar(const QString &initial) const;
    const TeacherPayoutPreferences &payout() const { return *payout_; }
    QWidget *saveButton() const;

Q_SIGNALS:
    // Emitted at the end of every redraw, so what the page shows beside the
    // form follows it.
    void redrawn();
    void saveClicked();

private:
    QWidget *buildPhotoSection();
    QWidget *buildFieldGrid();
    QWidget *buildAddressGroup();
    QWidget *buildPrivacyRow();
    QString avatarAddress() const;

    std::optional<QString> avatarUrl_;
    bool maskStudentMobile_ = false;

    QLineEdit *name_ = nullptr;
    QLineEdit *email_ = nullptr;
    QLineEdit *mobile_ = nullptr;
    QLineEdit *qualification_ = nullptr;
    QLineEdit *specialization_ = nullptr;
    QLineEdit *experience_ = nullptr;
    QPlainTextEdit *bio_ = nullptr;
    QLineEdit *address_ = nullptr;
    QLineEdit *city_ = nullptr;
    QLineEdit *state_ = nullptr;
    QLineEdit *pinCode_ = nullptr;

    AvatarPickerField *photo_ = nullptr;
    QAbstractButton *removePhoto_ = nullptr;
    TeacherCvSection *cv_ = nullptr;
    TeacherPayoutPreferences *payout_ = nullptr;
    ToggleSwitch *maskSwitch_ = nullptr;
    BusyButton *save_ = nullptr;
};
