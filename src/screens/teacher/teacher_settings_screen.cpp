#include "screens/teacher/teacher_settings_screen.h"

#include "screens/teacher/teacher_dashboard_views.h"
#include "screens/teacher/teacher_id_card.h"
#include "screens/teacher/teacher_settings_rules.h"
#include "screens/teacher/teacher_settings_views.h"
#include "screens/teacher/teacher_shell.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "state/auth_controller.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/avatar_box.h"
#include "widgets/avatar_picker_field.h"
#include "widgets/back_button.h"
#include "widgets/breadcrumb.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/elided_label.h"
#include "widgets/file_picker.h"
#include "widgets/message_bar.h"
#include "widgets/panel.h"
#include "widgets/pin_card.h"
#include "widgets/responsive.h"
#include "widgets/side_columns.h"
#include "widgets/toggle_switch.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace TeacherSettingsViews;
namespace Rules = TeacherSettingsRules;

namespace {

constexpr int maxContentWidth = 1200;
constexpr double titleBase = 22;

// The page column, at most 1200 wide and centred; the title follows the window's width.
class CentredPage final : public TeacherDashboardViews::CentredPageColumn
{
public:
    explicit CentredPage(QLabel *title)
        : CentredPageColumn(maxContentWidth)
        , title_(title)
    {
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        if (title_) {
            const QFont font = Fonts::sized(title_->font(), Responsive::of(this).fontSize(titleBase));
            if (font != title_->font())
                title_->setFont(font);
        }
        CentredPageColumn::resizeEvent(event);
    }

private:
    QPointer<QLabel> title_;
};

} // namespace

TeacherSettingsScreen::TeacherSettingsScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TeacherSettingsScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildPage());
    connect(&authController(), &AuthController::changed, this, &TeacherSettingsScreen::redraw);
}

// --- Page --------------------------------------------------------------------------------

// The page around the profile: the PIN change and the logout stand whatever
// the profile's load does; the profile's own cards wait for it, and its
// failure with "Retry" takes the form's place.
QWidget *TeacherSettingsScreen::buildPage()
{
    QLabel *pageTitle = wrappedLabel(QStringLiteral("Instructor Profile & Settings"), Fonts::outfit(titleBase, QFont::Black), dark);
    pageTitle->setObjectName(QStringLiteral("settingsTitle"));
    auto *page = new CentredPage(pageTitle);
    QVBoxLayout *blocks = page->column();

    auto *crumbs = new QHBoxLayout;
    crumbs->setSpacing(8);
    crumbs->addWidget(new BackButton);
    ClickPanel *dashboard = nullptr;
    crumbs->addWidget(breadcrumb(QStringLiteral("Settings"), accent, &dashboard), 1);
    dashboard->setObjectName(QStringLiteral("dashboardLink"));
    connect(dashboard, &QAbstractButton::clicked, this, [this] { TeacherNav::to(this, TeacherTab::dashboard); });
    blocks->addLayout(crumbs);
    blocks->addSpacing(14);

    auto *header = new QHBoxLayout;
    header->setSpacing(16);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(pageTitle);
    titles->addWidget(wrappedLabel(QStringLiteral("Manage your faculty credentials, profile picture, bio, settlement bank/UPI, and "
                                                  "privacy preferences."),
                                  Fonts::inter(12.5), grey));
    header->addLayout(titles, 1);
    header->addWidget(pill(QStringLiteral("Active Faculty"), green, true), 0, Qt::AlignTop);
    blocks->addLayout(header);
    blocks->addSpacing(20);

    QWidget *idCard = buildFacultyIdCard();
    QWidget *summary = buildPayoutSummaryCard();
    QWidget *pin = buildChangePinCard();
    QWidget *logoutCard = buildLogoutCard();
    profileCards_ = {idCard, summary};
    for (QWidget *card : profileCards_)
        card->hide();
    view_ = new AsyncView<TeacherProfileDetail>([] { return TeacherApi::profileDetail(); },
                                                [this](const TeacherProfileDetail &detail, const std::function<void()> &) {
                                                    return buildProfile(detail);
                                                });
    connect(view_, &AsyncViewBase::phaseChanged, this, &TeacherSettingsScreen::showPhase);
    auto *columns = new SideColumns(view_, {idCard, summary, pin, logoutCard}, {.wideFrom = 900, .sideGap = 20, .stackGaps = {}});
    columns->setObjectName(QStringLiteral("settingsColumns"));
    blocks->addWidget(columns);
    blocks->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("settingsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    scroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    return scroll;
}

QWidget *TeacherSettingsScreen::buildProfile(const TeacherProfileDetail &detail)
{
    pickedCv_.reset();
    QWidget *form = buildProfileFormCard();
    fill(detail);
    return form;
}

void TeacherSettingsScreen::showPhase(AsyncViewBase::Phase phase)
{
    const bool loaded = phase == AsyncViewBase::Phase::loaded;
    for (QWidget *card : std::as_const(profileCards_)) {
        if (card)
            card->setVisible(loaded);
    }
    // The form arrives after the cards beside it: Tab still goes through
    // the form first, then the PIN card and the logout.
    if (loaded && save_ && pinCard_)
        pinCard_->chainTabs(save_, logout_);
}

void TeacherSettingsScreen::fill(const TeacherProfileDetail &detail)
{
    const std::optional<AppUser> &user = authController().user();
    // Name and e-mail are the signed-in user's, never the profile's.
    nameCtrl_->setText(user ? user->name : QString());
    emailCtrl_->setText(user ? user->email.value_or(QString()) : QString());
    avatarUrl_ = user ? std::optional<QString>(user->avatarUrl) : std::nullopt;
    if (!detail.avatarUrl.isEmpty())
        avatarUrl_ = detail.avatarUrl;

    qualificationCtrl_->setText(detail.qualification.value_or(QString()));
    specializationCtrl_->setText(detail.subjectSpecialization.value_or(QString()));
    experienceCtrl_->setText(detail.experienceYears ? QString::number(*detail.experienceYears) : QStringLiteral("5"));
    bioCtrl_->setPlainText(detail.bio.value_or(QString()));
    addressCtrl_->setText(detail.address.value_or(QString()));
    cityCtrl_->setText(detail.city.value_or(QString()));
    stateCtrl_->setText(detail.state.value_or(QString()));
    pinCodeCtrl_->setText(detail.pinCode.value_or(QString()));
    const PayoutDetails &payout = detail.payout;
    upiCtrl_->setText(payout.upiId.value_or(QString()));
    bankNameCtrl_->setText(payout.bankName.value_or(QString()));
    accountNumberCtrl_->setText(payout.bankAccountNumber.value_or(QString()));
    ifscCtrl_->setText(payout.bankIfsc.value_or(QString()));
    accountHolderCtrl_->setText(payout.bankAccountHolder.value_or(QString()));
    cvPath_ = detail.cvPath;
    payoutMethod_ = payout.payoutMethod;
    teacherShare_ = detail.teacherSharePercentage;
    adminShare_ = detail.adminCommissionPercentage;
    maskStudentMobile_ = detail.maskStudentMobile;
    // Long values show from their start.
    for (QLineEdit *input : findChildren<QLineEdit *>())
        input->setCursorPosition(0);
    redraw();
}

QWidget *TeacherSettingsScreen::buildFacultyIdCard()
{
    idCard_ = new TeacherIdCard;
    return idCard_;
}

// --- What the page shows of its state ----------------------------------------------------

void TeacherSettingsScreen::redraw()
{
    if (!nameCtrl_)
        return;
    const std::optional<AppUser> &user = authController().user();
    idCard_->setPerson(Rules::cardName(nameCtrl_->text(), user), Rules::cardMobile(user),
                       Rules::cardSpecialization(specializationCtrl_->text()));
    idCard_->setFacts(Rules::cardExperience(experienceCtrl_->text()), Rules::cardLocation(cityCtrl_->text(), stateCtrl_->text()));
    mobileCtrl_->setText(Rules::mobileField(user));
    showAvatars();

    removePhoto_->setVisible(photoField_->picked().has_value());
    cvTile_->setVisible(cvPath_ && !cvPath_->isEmpty());
    const QString cvLabel = pickedCv_ ? QStringLiteral("Change File (") + pickedCv_->filename + QLatin1Char(')')
                                      : QStringLiteral("Upload Resume / CV");
    if (uploadCvLabel_)
        uploadCvLabel_->setText(cvLabel);
    uploadCv_->setAccessibleName(cvLabel);
    removeCv_->setVisible(pickedCv_.has_value());

    sharePill_->setText(Rules::wholePercent(teacherShare_) + QStringLiteral("% Faculty Share"));
    upiTile_->setChosen(payoutMethod_ == upiTile_->method());
    bankTile_->setChosen(payoutMethod_ == bankTile_->method());
    const bool upi = payoutMethod_ == QLatin1String("upi");
    upiFields_->setVisible(upi);
    bankFields_->setVisible(!upi);
    maskSwitch_->setChecked(maskStudentMobile_);

    summaryPill_->setText(Rules::methodPill(payoutMethod_));
    summaryIcon_->setPixmap(iconOf(upi ? QStringLiteral("qr_code_2_rounded") : QStringLiteral("account_balance_outlined"), 20, accent));
    summaryLine_->setText(Rules::payoutLine(payoutMethod_, upiCtrl_->text(), bankNameCtrl_->text(), accountNumberCtrl_->text()));
    summaryShare_->setText(Rules::revenueShareLine(adminShare_));
    summaryPercent_->setText(Rules::wholePercent(teacherShare_) + QStringLiteral("% of Sales"));
}

void TeacherSettingsScreen::showAvatars()
{
    const QString url = avatarUrl_ && !avatarUrl_->isEmpty() ? resolveImageUrl(avatarUrl_) : QString();
    idCard_->avatar()->setContent(
        photoField_->content(url, Rules::cardInitial(Rules::cardName(nameCtrl_->text(), authController().user()))));
    photoField_->photo()->setContent(photoField_->content(url, Rules::formInitial(nameCtrl_->text())));
}

void TeacherSettingsScreen::choosePayoutMethod(const QString &method)
{
    payoutMethod_ = method;
    redraw();
}

// --- Actions -----------------------------------------------------------------------------

QCoro::Task<> TeacherSettingsScreen::pickCv()
{
    QPointer<TeacherSettingsScreen> self(this);
    const QStringList documents{QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx")};
    std::optional<PickedFile> picked;
    try {
        picked = co_await pickFileOrTell(QStringLiteral("cv"), PickFileType::custom, documents, this, 5 * 1024 * 1024);
    } catch (const FileRefused &refused) {
        if (self)
            showPickRefusal(self, QStringLiteral("uploadCvError"), refused.text());
        co_return;
    }
    if (!self || !picked)
        co_return;
    showPickRefusal(this, QStringLiteral("uploadCvError"), std::nullopt);
    pickedCv_ = std::move(picked);
    redraw();
}

QCoro::Task<> TeacherSettingsScreen::save()
{
    if (saving_ || !nameCtrl_)
        co_return;
    QPointer<TeacherSettingsScreen> self(this);
    BusyGuard busy(this, saving_, [this] {
        if (!save_)
            return;
        save_->setBusy(saving_);
        save_->setLabel(saving_ ? QStringLiteral("Saving...") : QStringLiteral("Save Profile Changes"));
    });
    Rules::TypedProfile typed;
    typed.name = nameCtrl_->text();
    typed.email = emailCtrl_->text();
    typed.qualification = qualificationCtrl_->text();
    typed.specialization = specializationCtrl_->text();
    typed.experience = experienceCtrl_->text();
    typed.bio = bioCtrl_->toPlainText();
    typed.address = addressCtrl_->text();
    typed.city = cityCtrl_->text();
    typed.state = stateCtrl_->text();
    typed.pinCode = pinCodeCtrl_->text();
    typed.upiId = upiCtrl_->text();
    typed.bankName = bankNameCtrl_->text();
    typed.accountNumber = accountNumberCtrl_->text();
    typed.ifsc = ifscCtrl_->text();
    typed.accountHolder = accountHolderCtrl_->text();
    typed.payoutMethod = payoutMethod_;
    typed.maskStudentMobile = maskStudentMobile_;
    TeacherProfileUpdate update = Rules::profileUpdate(typed);
    update.photo = photoField_->picked();
    update.cv = pickedCv_;
    std::optional<QString> avatarUrl;
    try {
        avatarUrl = co_await TeacherApi::updateProfile(std::move(update));
    } catch (...) {
        if (!self)
            co_return;
        const std::exception_ptr failure = std::current_exception();
        showMessage(this, WriteResults::message(failure, QStringLiteral("Could not update settings: "),
                                                QStringLiteral("Your settings")));
        // What the form holds stays for another save; the header shows what
        // the service has.
        if (WriteResults::of(failure) == WriteResult::mayHaveGoneThrough)
            authController().reloadUser();
        co_return;
    }
    if (!self)
        co_return;
    if (avatarUrl && !avatarUrl->isEmpty())
        avatarUrl_ = avatarUrl;
    pickedCv_.reset();
    if (photoField_)
        photoField_->clear();
    redraw();
    authController().reloadUser();
    showMessage(this, QStringLiteral("Instructor profile and settings updated successfully."), MessageOptions::successful());
}
