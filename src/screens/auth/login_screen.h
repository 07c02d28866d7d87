#pragma once

#include "models/app_user.h"
#include "state/auth_controller.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

class Banner;
class BusyButton;
class FormField;
class RoleSwitch;

namespace LoginViews {
class LoginIllustrationPanel;
} // namespace LoginViews

// Where every signed-out user starts: one card for both login types, the
// brand panel beside it on a wide window.
class LoginScreen : public QWidget
{
    Q_OBJECT

public:
    explicit LoginScreen(QWidget *parent = nullptr);
    ~LoginScreen() override;

    // From this width the brand panel stands beside the card.
    static constexpr int wideFrom = 1200;

    // Once shown, the focus goes to the field typed first: a sign-in opened
    // for an account just made, whose mobile number comes next.
    void focusFirstFieldWhenShown() { focusFirstField_ = true; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The room around the card that its shadow takes.
    static constexpr int cardShadow = 14;

    QWidget *buildLoginCard();
    QWidget *studentForm();
    QWidget *teacherForm();
    QWidget *demoBox();

    void openRegistration();
    void openPublicSite();

    QCoro::Task<> submit();
    QCoro::Task<> submitStudent();
    QCoro::Task<> submitTeacher();
    // Shows what checking one form found; a failed check also clears the
    // other form's field errors.
    bool checked(std::optional<QString> idError, std::optional<QString> secretError, const QString &bothMissing,
                 std::optional<QString> &idField, std::optional<QString> &secretField,
                 std::optional<QString> &otherIdField, std::optional<QString> &otherSecretField);
    // The sign-in call after the validation passed, and what follows it.
    QCoro::Task<> attempt(UserRole role, QString id, QString secret);
    void showRefusal(UserRole role, const AuthLoginResult &result);

    void selectRole(UserRole role);
    void fillStudentDemo();
    void fillTeacherDemo();
    void clearAllErrors();
    void edited(std::optional<QString> &fieldError);
    // Shows the state in the views.
    void refresh();
    void applyWidth();

    UserRole role_ = UserRole::student;
    bool obscured_ = true;
    bool focusFirstField_ = false;
    bool busy_ = false;
    std::optional<QString> bannerMessage_;
    std::optional<QString> bannerTitle_;
    std::optional<QString> mobileError_;
    std::optional<QString> pinError_;
    std::optional<QString> emailError_;
    std::optional<QString> passwordError_;

    FormField *mobile_;
    FormField *pin_;
    FormField *email_;
    FormField *password_;

    LoginViews::LoginIllustrationPanel *panel_ = nullptr;
    QVBoxLayout *cardMargins_ = nullptr;
    RoleSwitch *roleSwitch_ = nullptr;
    QWidget *studentForm_ = nullptr;
    QWidget *teacherForm_ = nullptr;
    Banner *studentBanner_ = nullptr;
    Banner *teacherBanner_ = nullptr;
    BusyButton *studentSubmit_ = nullptr;
    BusyButton *teacherSubmit_ = nullptr;
};
