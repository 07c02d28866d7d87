#include "screens/auth/login_screen.h"

#include "config.h"
#include "screens/auth/auth_views.h"
#include "screens/auth/login_screen_views.h"
#include "screens/auth/register_screen.h"
#include "screens/student/student_shell.h"
#include "screens/teacher/teacher_shell.h"
#include "services/api_exception.h"
#include "state/auth_controller.h"
#include "theme/fonts.h"
#include "widgets/navigation_stack.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>


namespace {

const QColor pageBackground(0xF0F4F9);
const QColor grey(0x64748B);

const QString requiredTitle = QStringLiteral("Required Details Missing");

const QRegularExpression &mobileRegex()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("^[6-9]\\d{9}$")));
    return pattern;
}

// The local part admits the typographic apostrophe, not the ASCII one.
const QRegularExpression &emailRegex()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("^[a-zA-Z0-9.!#$%&\u2019*+/=?^_`{|}~-]+@[a-zA-Z0-9-]+(?:\\.[a-zA-Z0-9-]+)+$")));
    return pattern;
}

bool onlyDigits(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("^\\d+$")));
    return pattern.match(text).hasMatch();
}

// The public site frame; a stand-in page until that frame exists.
QWidget *makePublicShell()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PublicShell"));
    auto *column = new QVBoxLayout(page);
    auto *back = new QPushButton(QStringLiteral("Back"));
    back->setShortcut(QKeySequence::Back);
    QObject::connect(back, &QPushButton::clicked, page, [page] {
        if (NavigationStack *stack = NavigationStack::of(page))
            stack->maybePop();
    });
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addWidget(LoginViews::plainLabel(QStringLiteral("PublicShell"), Fonts::inter(14, QFont::Bold), grey), 1, Qt::AlignCenter);
    return page;
}

// The field errors a refusal names under one key: the first message of a
// list, or the value itself.
std::optional<QString> fieldError(const std::optional<Json::Object> &errors, std::string_view key)
{
    if (!errors)
        return std::nullopt;
    const Json::Value *value = Json::field(*errors, key);
    if (!value)
        return std::nullopt;
    if (value->is_array()) {
        if (value->get_array().empty())
            return std::nullopt;
        return Json::textForm(value->get_array().front());
    }
    return Json::textForm(*value);
}

bool containsAny(const QString &text, std::initializer_list<QLatin1String> words)
{
    for (const QLatin1String &word : words) {
        if (text.contains(word))
            return true;
    }
    return false;
}

} // namespace

LoginScreen::LoginScreen(QWidget *parent)
    : QWidget(parent)
    , mobile_(new LoginViews::LoginField(QStringLiteral("Student Mobile Number"), QStringLiteral("phone_outlined"),
                                         QStringLiteral("6758422035")))
    , pin_(new LoginViews::LoginField(QStringLiteral("6-Digit PIN Code (पासवर्ड)"), QStringLiteral("lock_outlined"),
                                      QStringLiteral("••••••")))
    , email_(new LoginViews::LoginField(QStringLiteral("Teacher Email ID (शिक्षक ईमेल)"), QStringLiteral("mail_outline_rounded"),
                                        Config::exampleTeacherEmail()))
    , password_(new LoginViews::LoginField(QStringLiteral("Password / PIN (पासवर्ड)"), QStringLiteral("lock_outlined"),
                                           QStringLiteral("Enter your account password")))
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, pageBackground);
    setPalette(palette);

    mobile_->setPrefix(QStringLiteral("+91  "));
    mobile_->input()->setMaxLength(10);
    mobile_->input()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    pin_->input()->setMaxLength(10);
    pin_->input()->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    QFont spaced = pin_->input()->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    pin_->input()->setFont(spaced);
    email_->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    password_->input()->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);

    for (LoginViews::LoginField *secret : {pin_, password_}) {
        QAbstractButton *eye = secret->addEyeButton();
        connect(eye, &QAbstractButton::clicked, this, [this] {
            obscured_ = !obscured_;
            refresh();
        });
    }
    connect(mobile_->input(), &QLineEdit::textEdited, this, [this] { edited(mobileError_); });
    connect(pin_->input(), &QLineEdit::textEdited, this, [this] { edited(pinError_); });
    connect(email_->input(), &QLineEdit::textEdited, this, [this] { edited(emailError_); });
    connect(password_->input(), &QLineEdit::textEdited, this, [this] { edited(passwordError_); });
    for (LoginViews::LoginField *field : {mobile_, pin_, email_, password_})
        connect(field->input(), &QLineEdit::returnPressed, this, [this] { submit(); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    panel_ = new LoginViews::LoginIllustrationPanel;
    row->addWidget(panel_, 5);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    cardMargins_ = new QVBoxLayout(content);
    cardMargins_->setSpacing(0);
    cardMargins_->addStretch(1);
    auto *centred = new QHBoxLayout;
    centred->addStretch(0);
    centred->addWidget(buildLoginCard(), 1);
    centred->addStretch(0);
    cardMargins_->addLayout(centred);
    cardMargins_->addStretch(1);
    scroll->setWidget(content);
    row->addWidget(scroll, 4);

    refresh();
    applyWidth();
}

LoginScreen::~LoginScreen() = default;

// --- Submission -----------------------------------------------------------------

QCoro::Task<> LoginScreen::submit()
{
    // Enter in a field while a sign-in runs must not start a second one.
    if (busy_)
        co_return;
    if (role_ == UserRole::teacher)
        co_await submitTeacher();
    else
        co_await submitStudent();
}

QCoro::Task<> LoginScreen::submitStudent()
{
    const QString trimmed = mobile_->input()->text().trimmed();
    static const QRegularExpression nonDigit(QStringLiteral("\\D"));
    QString digits = trimmed;
    digits.remove(nonDigit);
    const QString pin = pin_->input()->text().trimmed();

    std::optional<QString> mobileError;
    if (trimmed.isEmpty())
        mobileError = QStringLiteral("Please enter your 10-digit mobile number.");
    else if (trimmed.contains(QLatin1Char('@')))
        mobileError = QStringLiteral("Email address cannot be used for Student login. Please enter your 10-digit mobile number.");
    else if (digits.size() != 10 || !mobileRegex().match(digits).hasMatch())
        mobileError = QStringLiteral("Please enter a valid 10-digit Indian mobile number (starts with 6, 7, 8, 9).");
    std::optional<QString> pinError;
    if (pin.isEmpty())
        pinError = QStringLiteral("Please enter your 6-digit PIN code.");
    else if (pin.size() < 4)
        pinError = QStringLiteral("PIN code must be at least 4 digits.");

    if (!checked(mobileError, pinError, QStringLiteral("Please enter both your 10-digit Mobile number and PIN code."),
                 mobileError_, pinError_, emailError_, passwordError_))
        co_return;
    co_await attempt(UserRole::student, authController().loginStudent(digits, pin));
}

QCoro::Task<> LoginScreen::submitTeacher()
{
    const QString email = email_->input()->text().trimmed();
    // The password goes exactly as typed.
    const QString password = password_->input()->text();

    std::optional<QString> emailError;
    if (email.isEmpty())
        emailError = QStringLiteral("Please enter your registered Teacher Email ID.");
    else if (onlyDigits(email))
        emailError = QStringLiteral("Phone number cannot be used for Teacher login. Please enter your Teacher Email ID.");
    else if (!emailRegex().match(email).hasMatch())
        emailError = QStringLiteral("Please enter a valid email address (e.g. ") + Config::exampleTeacherEmail() + QStringLiteral(").");
    std::optional<QString> passwordError;
    if (password.isEmpty())
        passwordError = QStringLiteral("Please enter your account password.");
    else if (password.size() < 4)
        passwordError = QStringLiteral("Password must be at least 4 characters.");

    if (!checked(emailError, passwordError,
                 QStringLiteral("Please enter both your registered Teacher Email ID and Password."), emailError_,
                 passwordError_, mobileError_, pinError_))
        co_return;
    co_await attempt(UserRole::teacher, authController().loginTeacher(email, password));
}

bool LoginScreen::checked(std::optional<QString> idError, std::optional<QString> secretError,
                          const QString &bothMissing, std::optional<QString> &idField,
                          std::optional<QString> &secretField, std::optional<QString> &otherIdField,
                          std::optional<QString> &otherSecretField)
{
    const bool passed = !idError && !secretError;
    if (passed) {
        bannerMessage_.reset();
        bannerTitle_.reset();
    } else {
        bannerMessage_ = idError && secretError ? bothMissing : idError.value_or(secretError.value_or(QString()));
        bannerTitle_ = requiredTitle;
        otherIdField.reset();
        otherSecretField.reset();
    }
    idField = std::move(idError);
    secretField = std::move(secretError);
    busy_ = passed;
    refresh();
    return passed;
}

QCoro::Task<> LoginScreen::attempt(UserRole role, QCoro::Task<AuthLoginResult> call)
{
    QPointer<LoginScreen> self(this);
    try {
        const AuthLoginResult result = co_await std::move(call);
        if (!self)
            co_return;
        if (result.success) {
            busy_ = false;
            refresh();
            openPortal();
            co_return;
        }
        showRefusal(role, result);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        busy_ = false;
        bannerMessage_ = QStringLiteral("Connection failed: ") + errorText(error) + QStringLiteral(". Please ensure the server is active.");
        bannerTitle_ = QStringLiteral("Connection Error");
        refresh();
    }
    if (self && busy_) {
        busy_ = false;
        refresh();
    }
}

void LoginScreen::showRefusal(UserRole role, const AuthLoginResult &result)
{
    QString message = result.message.value_or(QString());
    if (message.trimmed().isEmpty())
        message = QStringLiteral("Invalid credentials. Please try again.");
    const QString test = message.toLower();

    const bool teacher = role == UserRole::teacher;
    std::optional<QString> first = fieldError(result.errors, teacher ? "email" : "mobile");
    std::optional<QString> second = fieldError(result.errors, teacher ? "password" : "pin_code");
    if (teacher) {
        if (!second && test.contains(QLatin1String("password")))
            second = message;
        if (!first
            && containsAny(test, {QLatin1String("email"), QLatin1String("teacher account"), QLatin1String("student account"),
                                  QLatin1String("faculty")}))
            first = message;
    } else {
        if (!second && containsAny(test, {QLatin1String("pin"), QLatin1String("password")}))
            second = message;
        if (!first && containsAny(test, {QLatin1String("mobile"), QLatin1String("student account"), QLatin1String("teacher")}))
            first = message;
    }

    QString title = QStringLiteral("Authentication Failed");
    if (containsAny(test, {QLatin1String("pending"), QLatin1String("approval")}))
        title = QStringLiteral("Account Pending Approval");
    else if (containsAny(test, {QLatin1String("blocked"), QLatin1String("inactive"), QLatin1String("suspend")}))
        title = QStringLiteral("Account Suspended");

    busy_ = false;
    bannerMessage_ = message;
    bannerTitle_ = title;
    if (teacher) {
        emailError_ = first;
        passwordError_ = second;
    } else {
        mobileError_ = first;
        pinError_ = second;
    }
    refresh();
}

void LoginScreen::openPortal()
{
    NavigationStack *stack = NavigationStack::of(this);
    if (!stack)
        return;
    // The portal follows the role the service gave the signed-in user.
    const std::optional<AppUser> &user = authController().user();
    if (user && user->role == UserRole::teacher)
        stack->replaceAll(new TeacherShell(TeacherTab::dashboard));
    else
        stack->replaceAll(new StudentShell(StudentTab::dashboard));
}

void LoginScreen::openRegistration()
{
    if (NavigationStack *stack = NavigationStack::of(this))
        stack->push(new RegisterScreen);
}

void LoginScreen::openPublicSite()
{
    if (NavigationStack *stack = NavigationStack::of(this))
        stack->push(makePublicShell());
}

// --- Editing, switching, demo ---------------------------------------------------

void LoginScreen::selectRole(UserRole role)
{
    role_ = role;
    clearAllErrors();
    refresh();
}

void LoginScreen::fillStudentDemo()
{
    role_ = UserRole::student;
    mobile_->input()->setText(Config::demoStudentMobile());
    pin_->input()->setText(Config::demoStudentPin());
    bannerMessage_.reset();
    bannerTitle_.reset();
    mobileError_.reset();
    pinError_.reset();
    refresh();
}

void LoginScreen::fillTeacherDemo()
{
    role_ = UserRole::teacher;
    email_->input()->setText(Config::demoTeacherEmail());
    password_->input()->setText(Config::demoTeacherPassword());
    bannerMessage_.reset();
    bannerTitle_.reset();
    emailError_.reset();
    passwordError_.reset();
    refresh();
}

void LoginScreen::clearAllErrors()
{
    bannerMessage_.reset();
    bannerTitle_.reset();
    mobileError_.reset();
    pinError_.reset();
    emailError_.reset();
    passwordError_.reset();
}

void LoginScreen::edited(std::optional<QString> &fieldError)
{
    if (!fieldError && !bannerMessage_)
        return;
    fieldError.reset();
    bannerMessage_.reset();
    bannerTitle_.reset();
    refresh();
}

// --- Showing the state ----------------------------------------------------------

void LoginScreen::refresh()
{
    const bool teacher = role_ == UserRole::teacher;
    roleSwitch_->setRole(role_);
    studentForm_->setVisible(!teacher);
    teacherForm_->setVisible(teacher);

    mobile_->setError(mobileError_);
    pin_->setError(pinError_);
    email_->setError(emailError_);
    password_->setError(passwordError_);
    pin_->setObscured(obscured_);
    password_->setObscured(obscured_);

    for (LoginViews::Banner *banner : {studentBanner_, teacherBanner_}) {
        if (bannerMessage_)
            banner->setContent(bannerTitle_.value_or(QStringLiteral("Authentication Failed")), *bannerMessage_);
        banner->setVisible(bannerMessage_.has_value());
    }
    studentSubmit_->setBusy(busy_);
    teacherSubmit_->setBusy(busy_);
}

void LoginScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

void LoginScreen::applyWidth()
{
    const bool wide = width() >= wideFrom;
    panel_->setVisible(wide);
    const int side = (wide ? 40 : 20) - LoginViews::Card::shadow;
    const int edge = 24 - LoginViews::Card::shadow;
    cardMargins_->setContentsMargins(side, edge, side, edge);
}
