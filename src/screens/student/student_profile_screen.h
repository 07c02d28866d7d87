#pragma once

#include "models/medium_option.h"
#include "models/student_profile.h"
#include "widgets/async_view.h"
#include "widgets/avatar_picker_field.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class BusyButton;
class DropDown;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ClickPanel;

class PinCard;

namespace ProfileViews {
class StudentIdCard;
} // namespace ProfileViews

// What the profile page loads before it shows its form: both must arrive.
struct StudentProfileLoad
{
    QList<MediumOption> mediums;
    StudentProfileDetail detail;
};

// The student's "Settings" destination: the identity card, the profile form
// with its photo, the PIN change and the logout. The card and the form are
// shown only once the profile has loaded; a failed load offers "Retry" in the
// form's place, so a save can never send empty fields over the stored
// profile, while the PIN change and the logout work throughout.
class StudentProfileScreen : public QWidget
{
    Q_OBJECT

public:
    explicit StudentProfileScreen(QWidget *parent = nullptr);

    AsyncView<StudentProfileLoad> *asyncView() const { return view_; }
    std::optional<QString> selectedMediumId() const { return selectedMediumId_; }
    bool saving() const { return saving_; }
    bool updatingPin() const { return updatingPin_; }

private:
    static QCoro::Task<StudentProfileLoad> loadProfileData();
    QWidget *buildPage();
    QWidget *buildProfile(const StudentProfileLoad &loaded);
    void showPhase(AsyncViewBase::Phase phase);
    QWidget *buildStudentIdCard();
    QWidget *buildPersonalInfoCard();
    QWidget *buildPhotoBox();
    QWidget *buildMediumDropdown();
    QWidget *buildSecurityPinCard();
    QWidget *buildLogoutButton();

    QCoro::Task<> saveProfile();
    QCoro::Task<> updatePin();
    QCoro::Task<> logout();
    // The identity card and the photo box follow the user, the photo and the address.
    void applyUser();
    void showAvatars();
    void signedOut();

    AsyncView<StudentProfileLoad> *view_ = nullptr;
    bool saving_ = false;
    bool updatingPin_ = false;
    bool loggingOut_ = false;
    QList<MediumOption> mediums_;
    std::optional<QString> selectedMediumId_;
    std::optional<QString> avatarUrl_;
    std::optional<QDateTime> createdAt_;

    QPointer<QLineEdit> nameCtrl_;
    QPointer<QLineEdit> emailCtrl_;
    QPointer<QPlainTextEdit> bioCtrl_;
    QPointer<QLineEdit> addressCtrl_;
    QPointer<QLineEdit> cityCtrl_;
    QPointer<QLineEdit> stateCtrl_;
    QPointer<QLineEdit> pinCodeCtrl_;
    QPointer<DropDown> medium_;
    QPointer<QLabel> mobileBox_;
    QPointer<ProfileViews::StudentIdCard> idCard_;
    QPointer<AvatarPickerField> photoField_;
    QPointer<BusyButton> save_;
    QPointer<PinCard> pinCard_;
    QPointer<ClickPanel> logout_;
};
