#pragma once

#include "models/teacher_records.h"
#include "models/picked_file.h"
#include "widgets/async_view.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class AvatarPickerField;
class BusyButton;
class ElidedLabel;
class FormField;
class QAbstractButton;
class QLabel;
class QLineEdit;
class PinCard;
class QPlainTextEdit;
class TeacherIdCard;
class ToggleSwitch;

namespace TeacherSettingsViews {
class MethodTile;
}

// The teacher's "Settings" destination: the faculty ID card, the profile form
// with photo, CV, payout preference and privacy switch (all sent by one
// save), the payout summary, the PIN change and the logout. The profile's
// cards are shown only once the profile has loaded; a failed load offers
// "Retry" in the form's place, so a save can never send empty fields over
// the stored profile, while the PIN change and the logout work throughout.
class TeacherSettingsScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherSettingsScreen(QWidget *parent = nullptr);

    AsyncView<TeacherProfileDetail> *asyncView() const { return view_; }
    bool saving() const { return saving_; }
    bool updatingPin() const { return updatingPin_; }
    QString payoutMethod() const { return payoutMethod_; }

private:
    QWidget *buildPage();
    QWidget *buildProfile(const TeacherProfileDetail &detail);
    void showPhase(AsyncViewBase::Phase phase);
    QWidget *buildPageHeader();
    QWidget *buildFacultyIdCard();
    QWidget *buildProfileFormCard();
    QWidget *buildPhotoSection();
    QWidget *buildCvSection();
    QWidget *buildFieldGrid();
    QWidget *buildAddressGroup();
    QWidget *buildPayoutPreferences();
    QWidget *buildPrivacyRow();
    QWidget *buildPayoutSummaryCard();
    QWidget *buildChangePinCard();
    QWidget *buildLogoutCard();

    struct FieldOptions
    {
        bool enabled = true;
        QString helperText;
        bool isMono = false;
        bool isNumber = false;
    };
    // The field's box under its upper-cased label, with the helper text below.
    QWidget *field(const QString &label, QLineEdit *input, const QString &hint, const FieldOptions &options);
    QWidget *field(const QString &label, QLineEdit *input, const QString &hint);

    void fill(const TeacherProfileDetail &detail);
    // Brings every view made from the page's state up to date.
    void redraw();
    void showAvatars();
    void choosePayoutMethod(const QString &method);

    QCoro::Task<> pickCv();
    QCoro::Task<> save();
    QCoro::Task<> updatePin();
    QCoro::Task<> logout();

    AsyncView<TeacherProfileDetail> *view_ = nullptr;
    // The ID card and the payout summary: shown once the profile has loaded.
    QList<QPointer<QWidget>> profileCards_;
    bool saving_ = false;
    bool updatingPin_ = false;
    std::optional<PickedFile> pickedCv_;
    std::optional<QString> cvPath_;
    std::optional<QString> avatarUrl_;
    QString payoutMethod_ = QStringLiteral("upi");
    double teacherShare_ = 80;
    double adminShare_ = 20;
    bool maskStudentMobile_ = false;

    QPointer<QLineEdit> nameCtrl_;
    QPointer<QLineEdit> emailCtrl_;
    QPointer<QLineEdit> mobileCtrl_;
    QPointer<QLineEdit> qualificationCtrl_;
    QPointer<QLineEdit> specializationCtrl_;
    QPointer<QLineEdit> experienceCtrl_;
    QPointer<QPlainTextEdit> bioCtrl_;
    QPointer<QLineEdit> addressCtrl_;
    QPointer<QLineEdit> cityCtrl_;
    QPointer<QLineEdit> stateCtrl_;
    QPointer<QLineEdit> pinCodeCtrl_;
    QPointer<QLineEdit> upiCtrl_;
    QPointer<QLineEdit> bankNameCtrl_;
    QPointer<QLineEdit> accountNumberCtrl_;
    QPointer<QLineEdit> ifscCtrl_;
    QPointer<QLineEdit> accountHolderCtrl_;

    QPointer<TeacherIdCard> idCard_;
    QPointer<AvatarPickerField> photoField_;
    QPointer<QAbstractButton> removePhoto_;
    QPointer<QWidget> cvTile_;
    QPointer<QAbstractButton> uploadCv_;
    QPointer<QLabel> uploadCvLabel_;
    QPointer<QAbstractButton> removeCv_;
    QPointer<QLabel> sharePill_;
    QPointer<TeacherSettingsViews::MethodTile> upiTile_;
    QPointer<TeacherSettingsViews::MethodTile> bankTile_;
    QPointer<QWidget> upiFields_;
    QPointer<QWidget> bankFields_;
    QPointer<ToggleSwitch> maskSwitch_;
    QPointer<BusyButton> save_;
    QPointer<QLabel> summaryPill_;
    QPointer<QLabel> summaryIcon_;
    QPointer<ElidedLabel> summaryLine_;
    QPointer<ElidedLabel> summaryShare_;
    QPointer<QLabel> summaryPercent_;
    QPointer<PinCard> pinCard_;
    QPointer<QAbstractButton> logout_;
};
