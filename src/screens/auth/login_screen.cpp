/*
 * Runs the sign-in page for two roles, from the typed text to an opened portal. The constructor
 * wires the inputs and lays out panel and card; from then on role_, busy_, obscured_ and the
 * optional error and banner texts hold the state, and refresh() copies it into the widgets.
 * submit() picks the form by role_, checked() records what the form's validation found, and
 * attempt() calls the auth controller and ends in a refusal, a connection banner or the portal.
 * refresh() uses widgets that buildLoginCard() creates, so the card must exist first.
 */
#include "screens/auth/login_screen.h"

#include "area_links.h"
#include "config.h"
#include "portal_switch.h"
#include "screens/auth/login_screen_views.h"
#include "screens/auth/register_screen.h"
#include "utils/api_exception.h"
#include "state/auth_controller.h"
#include "theme/fonts.h"
#include "widgets/banner.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/role_switch.h"
#include "widgets/text_field.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace {

const QColor pageBackground(0xF0F4F9);
const QColor grey(0x64748B);
const QColor hintGrey(0x94A3B8);
const QColor errorRed(0xDC2626);

// refresh() picks the banner colour by searching the title for "Required" or "Pending", so
// rewording this title can turn the amber banner red.
const QString requiredTitle = QStringLiteral("Required Details Missing");

const Banner::Tone amberTone{QColor(0xFFFBEB), QColor(0xFDE68A), QStringLiteral("info_outlined"), QColor(0xD97706),
                             QColor(0xFEF3C7), QColor(0x92400E), QColor(0xB45309)};
const Banner::Tone redTone{QColor(0xFEF2F2), QColor(0xFECACA), QStringLiteral("error_outline_rounded"), QColor(0xDC2626),
                           QColor(0xFEE2E2), QColor(0x991B1B), QColor(0xB91C1C)};

// One input of the sign-in card: the upper-cased caption above, a leading
// icon, the text, and the error under it in at most two lines.
FormField *loginField(const QString &name, const QString &iconName, const QString &hint)
{
    auto *input = new TextField;
    // Screen readers get the name as written; only the visible caption further down is
    // upper-cased.
    input->setAccessibleName(name);
    input->setHint(hint);
    input->setFrame(false);
    input->setFont(Fonts::inter(14, QFont::DemiBold));
    input->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: #0F172A; "
                                        "lineedit-password-character: 8226; }"));
    const FormField::Style look{InputLook{QColor(0xF8FAFC), QColor(0xFEF2F2), QColor(0xE2E8F0), QColor(0x1754F7), errorRed},
                               QMargins(16, 0, 10, 0), Fonts::inter(11, QFont::DemiBold), errorRed, 2};
    auto *field = new FormField(input, look);
    field->addIcon(iconName, 18, hintGrey);
    QFont captionFont = Fonts::inter(11, QFont::ExtraBold);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    // Devanagari has no case and stays as written.
    field->addCaption(name.toUpper(), captionFont, QColor(0x475569), 8);
    return field;
}

// Expects the bare number, without country code or separators: 6758422035 matches, while
// 5758422035 fails on its first digit. The pattern is compiled once, on the first call.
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

// Tells a phone number typed as a teacher's email from a merely malformed address. Empty text
// gives false, since the pattern asks for at least one digit.
bool onlyDigits(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("^\\d+$")));
    return pattern.match(text).hasMatch();
}

// Finds the words as case-sensitive substrings, so callers pass lower-cased text and "suspend"
// also finds "suspended".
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
    , mobile_(loginField(QStringLiteral("Student Mobile Number"), QStringLiteral("phone_outlined"), QStringLiteral("6758422035")))
    , pin_(loginField(QStringLiteral("6-Digit PIN Code (पासवर्ड)"), QStringLiteral("lock_outlined"), QStringLiteral("••••••")))
    , email_(loginField(QStringLiteral("Teacher Email ID (शिक्षक ईमेल)"), QStringLiteral("mail_outline_rounded"),
                        Config::exampleTeacherEmail()))
    , password_(loginField(QStringLiteral("Password / PIN (पासवर्ड)"), QStringLiteral("lock_outlined"),
                           QStringLiteral("Enter your account password")))
{
    // A child widget paints its palette's Window colour only with auto-fill on, so the flag and
    // the palette change belong together.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, pageBackground);
    setPalette(palette);

    // The country code is a prefix beside the input and not part of its text, which is why
    // submitStudent() can expect exactly ten digits.
    mobile_->setPrefix(QStringLiteral("+91  "), Fonts::inter(14, QFont::Bold), QColor(0x334155), 8);
    mobile_->lineEdit()->setMaxLength(10);
    mobile_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    pin_->lineEdit()->setMaxLength(10);
    pin_->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    // Works on a copy of the font loginField() set, so size and weight stay and only the PIN gets
    // wider gaps between its characters.
    QFont spaced = pin_->lineEdit()->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    pin_->lineEdit()->setFont(spaced);
    email_->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    password_->lineEdit()->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);

    // Both eye buttons flip the one obscured_ flag, so revealing the PIN also reveals the password
    // after a role change. The buttons must be added before buildLoginCard() runs, because the tab
    // order looks them up there.
    for (FormField *secret : {pin_, password_}) {
        QAbstractButton *eye = secret->addEyeButton(hintGrey, QColor(0x93C5FD));
        connect(eye, &QAbstractButton::clicked, this, [this] {
            obscured_ = !obscured_;
            refresh();
        });
    }
    // Each handler passes its own error member by reference, so an edit clears that field's error
    // and leaves the other field's in place.
    connect(mobile_, &FormField::edited, this, [this] { edited(mobileError_); });
    connect(pin_, &FormField::edited, this, [this] { edited(pinError_); });
    connect(email_, &FormField::edited, this, [this] { edited(emailError_); });
    connect(password_, &FormField::edited, this, [this] { edited(passwordError_); });
    // Enter works the same in all four inputs, because submit() decides by role_ and not by the
    // input that sent the signal.
    for (FormField *field : {mobile_, pin_, email_, password_})
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, [this] { submit(); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    panel_ = new LoginViews::LoginIllustrationPanel;
    // With the panel visible the width splits about 5 to 4, roughly 667 and 533 at 1200. With it
    // hidden the scroll area takes the whole row.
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
    // The card has the only stretch factor in this row, so it grows to its maximum width first;
    // what is left over goes to the empty stretches on both sides and centres it.
    centred->addWidget(buildLoginCard(), 1);
    centred->addStretch(0);
    cardMargins_->addLayout(centred);
    cardMargins_->addStretch(1);
    // The content gets its layout before it is handed over: QScrollArea does not show a widget
    // properly whose layout is added later.
    scroll->setWidget(content);
    row->addWidget(scroll, 4);

    // Both calls need the finished tree: refresh() dereferences the switch, forms, banners and
    // buttons from buildLoginCard(), and applyWidth() uses panel_ and cardMargins_.
    refresh();
    applyWidth();
}

LoginScreen::~LoginScreen() = default;

// A QCoro task starts at once and runs on even if its return value is dropped, so the signal
// handlers can call this without awaiting it.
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

// Validates the student form and signs in only if both fields pass.
QCoro::Task<> LoginScreen::submitStudent()
{
    const QString trimmed = mobile_->lineEdit()->text().trimmed();
    static const QRegularExpression nonDigit(QStringLiteral("\\D"));
    QString digits = trimmed;
    digits.remove(nonDigit);
    const QString pin = pin_->lineEdit()->text().trimmed();

    // The order of the cases decides the message: an address with "@" would also fail the digit
    // test, so it is caught earlier to get the more specific text.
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
    // Sends the stripped digits that were checked, not the text as typed.
    co_await attempt(UserRole::student, digits, pin);
}

QCoro::Task<> LoginScreen::submitTeacher()
{
    const QString email = email_->lineEdit()->text().trimmed();
    // The password goes exactly as typed.
    const QString password = password_->lineEdit()->text();

    // As in the student form, the specific case comes first: 6758422035 is no valid email either,
    // but gets the hint about phone numbers.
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
    co_await attempt(UserRole::teacher, email, password);
}

// The id and secret errors come by value and the members by reference, so one routine serves both
// forms: the caller passes its own pair of members first and the other form's pair last. Returns
// true only if neither error is set.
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
        // Two errors give the combined text, a single one is repeated in the banner. With only a
        // short PIN, for instance, idError is empty and the banner shows the PIN message.
        bannerMessage_ = idError && secretError ? bothMissing : idError.value_or(secretError.value_or(QString()));
        bannerTitle_ = requiredTitle;
        otherIdField.reset();
        otherSecretField.reset();
    }
    // Moved only now, because the banner text above still reads both values. After a pass they are
    // empty, so this also clears errors left from an earlier try.
    idField = std::move(idError);
    secretField = std::move(secretError);
    refresh();
    return passed;
}

// The id and secret are taken by value so that they live in the coroutine's frame while it is
// suspended; references to the caller's locals would be harder to keep valid.
QCoro::Task<> LoginScreen::attempt(UserRole role, QString id, QString secret)
{
    QPointer<LoginScreen> self(this);
    // Taken before the call: the controller announces the sign-in before the
    // call returns, and the gate must leave the portal to this screen.
    PortalSwitch::Claim portal;
    // Stays empty when the call throws, so neither the refusal nor the success branch runs after a
    // connection error.
    std::optional<AuthLoginResult> result;
    {
        // The inner block bounds the busy state: it covers the call and the handling of its
        // failure, but not the opening of the portal.
        const BusyGuard busy(this, busy_, [this] { refresh(); });
        try {
            AuthController &auth = authController();
            if (role == UserRole::teacher)
                result = co_await auth.loginTeacher(std::move(id), std::move(secret));
            else
                result = co_await auth.loginStudent(std::move(id), std::move(secret));
        } catch (const std::exception &error) {
            if (!self)
                co_return;
            // Only members are set here, with no direct refresh(); the callback handed to the
            // guard is what draws them. The title below holds neither "Pending" nor "Required", so
            // the banner is red.
            bannerMessage_ = QStringLiteral("Connection failed: ") + errorText(error) + QStringLiteral(". Please ensure the server is active.");
            bannerTitle_ = QStringLiteral("Connection Error");
        }
        // The screen can be destroyed while the call is suspended. No member may be touched after
        // a resumption until this test has passed, and the catch branch makes the same test for
        // itself.
        if (!self)
            co_return;
        if (result && !result->success)
            showRefusal(role, *result);
    }
    // Busy is off before the portal replaces the stack.
    if (result && result->success) {
        if (result->message)
            showMessage(this, *result->message);
        portal.open(this);
    }
}

// Turns a refused sign-in into a banner and field errors. Field errors from the server take
// precedence; a field without one gets the whole message if the message mentions it.
void LoginScreen::showRefusal(UserRole role, const AuthLoginResult &result)
{
    QString message = result.message.value_or(QString());
    // A blank message would leave an empty banner. This substitute contains none of the words
    // searched for below, so it marks no field and keeps the general title.
    if (message.trimmed().isEmpty())
        message = QStringLiteral("Invalid credentials. Please try again.");
    const QString test = message.toLower();

    const bool teacher = role == UserRole::teacher;
    const FieldErrors errors = result.fieldErrors();
    std::optional<QString> first = errors.first(teacher ? u"email" : u"mobile");
    std::optional<QString> second = errors.first(teacher ? u"password" : u"pin_code");
    // The two tests are independent, so one message can mark both fields: "Invalid email or
    // password" with no field errors from the server appears under the email and under the
    // password.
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

    // The first match wins, so a text with both "inactive" and "approval" counts as pending. That
    // title turns the banner amber in refresh(), while the other two stay red.
    QString title = QStringLiteral("Authentication Failed");
    if (containsAny(test, {QLatin1String("pending"), QLatin1String("approval")}))
        title = QStringLiteral("Account Pending Approval");
    else if (containsAny(test, {QLatin1String("blocked"), QLatin1String("inactive"), QLatin1String("suspend")}))
        title = QStringLiteral("Account Suspended");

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

void LoginScreen::openRegistration()
{
    // The new screen is created only once a stack is found to receive it; outside a stack the
    // click does nothing.
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(new RegisterScreen);
}

void LoginScreen::openPublicSite()
{
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->push(AreaLinks::publicSite());
}

// Drops the errors of both forms but keeps the typed text, so switching back finds the inputs as
// they were left.
void LoginScreen::selectRole(UserRole role)
{
    role_ = role;
    clearAllErrors();
    refresh();
}

// Switches to the student form and fills it without submitting. The errors are reset after the
// text is set, and those of the teacher form are left alone.
void LoginScreen::fillStudentDemo()
{
    role_ = UserRole::student;
    mobile_->lineEdit()->setText(Config::demoStudentMobile());
    pin_->lineEdit()->setText(Config::demoStudentPin());
    bannerMessage_.reset();
    bannerTitle_.reset();
    mobileError_.reset();
    pinError_.reset();
    refresh();
}

void LoginScreen::fillTeacherDemo()
{
    role_ = UserRole::teacher;
    email_->lineEdit()->setText(Config::demoTeacherEmail());
    password_->lineEdit()->setText(Config::demoTeacherPassword());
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
    // With nothing to clear, the refresh is skipped, which spares a full update on every ordinary
    // keystroke.
    if (!fieldError && !bannerMessage_)
        return;
    fieldError.reset();
    bannerMessage_.reset();
    bannerTitle_.reset();
    refresh();
}

// Writes the whole state on each call, so callers change members first and call this once, without
// tracking which widget is affected.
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

    const QString title = bannerTitle_.value_or(QStringLiteral("Authentication Failed"));
    // Titles that speak of something pending or required are amber, the rest red.
    const bool amber = title.contains(QLatin1String("Pending")) || title.contains(QLatin1String("Required"));
    // Both banners get the same content, since only one form is visible at a time. Without a
    // message the old content stays and the banner is merely hidden.
    for (Banner *banner : {studentBanner_, teacherBanner_}) {
        if (bannerMessage_)
            banner->setContent(amber ? amberTone : redTone, title, *bannerMessage_);
        banner->setVisible(bannerMessage_.has_value());
    }
    studentSubmit_->setBusy(busy_);
    teacherSubmit_->setBusy(busy_);
}

void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The exchange clears the request as it is read, so hiding and showing the screen again does
    // not move the focus a second time.
    if (std::exchange(focusFirstField_, false))
        (role_ == UserRole::teacher ? email_ : mobile_)->lineEdit()->setFocus(Qt::OtherFocusReason);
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
    // The card widget includes 14 of room for its shadow on each side, so that is taken off to
    // keep the visible gap at 40 or 20: the margins become 26 or 6, and 10 at top and bottom.
    const int side = (wide ? 40 : 20) - cardShadow;
    const int edge = 24 - cardShadow;
    cardMargins_->setContentsMargins(side, edge, side, edge);
}
