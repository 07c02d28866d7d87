#pragma once

#include "models/app_user.h"
#include "state/auth_controller.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace AuthViews {
class BusyButton;
class RoleSwitch;
} // namespace AuthViews

namespace LoginViews {
class Banner;
class LoginField;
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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildLoginCard();
    QWidget *studentForm();
    QWidget *teacherForm();
    QWidget *demoBox();

    void openRegistration();
    void openPublicSite();

    QCoro::Task<> submit();
    QCoro::Task<> submitStudent();
    QCoro::Task<> submitTeacher();
    // Shows what checking one form found and starts the busy state when it
    // passed; a failed check also clears the other form's field errors.
    bool checked(std::optional<QString> idError, std::optional<QString> secretError, const QString &bothMissing,
                 std::optional<QString> &idField, std::optional<QString> &secretField,
                 std::optional<QString> &otherIdField, std::optional<QString> &otherSecretField);
    // The sign-in call after the validation passed, and what follows it.
    QCoro::Task<> attempt(UserRole role, QCoro::Task<AuthLoginResult> call);
    void showRefusal(UserRole role, const AuthLoginResult &result);
    void openPortal();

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
    bool busy_ = false;
    std::optional<QString> bannerMessage_;
    std::optional<QString> bannerTitle_;
    std::optional<QString> mobileError_;
    std::optional<QString> pinError_;
    std::optional<QString> emailError_;
    std::optional<QString> passwordError_;

    LoginViews::LoginField *mobile_;
    LoginViews::LoginField *pin_;
    LoginViews::LoginField *email_;
    LoginViews::LoginField *password_;

    LoginViews::LoginIllustrationPanel *panel_ = nullptr;
    QVBoxLayout *cardMargins_ = nullptr;
    AuthViews::RoleSwitch *roleSwitch_ = nullptr;
    QWidget *studentForm_ = nullptr;
    QWidget *teacherForm_ = nullptr;
    LoginViews::Banner *studentBanner_ = nullptr;
    LoginViews::Banner *teacherBanner_ = nullptr;
    AuthViews::BusyButton *studentSubmit_ = nullptr;
    AuthViews::BusyButton *teacherSubmit_ = nullptr;
};
