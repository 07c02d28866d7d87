/*
 * Builds the teacher's settings page and carries out its save. The constructor lays out one
 * scrolling column, in which an AsyncView fetches the profile and hands it to buildProfile to make
 * and fill the form. After that the form is the source of what the page shows: its redraw ends in
 * showCards, which copies the typed values and the signed-in user into the ID card and the payout
 * summary. A change in the auth controller takes the same path through redraw. The save reads the
 * form, waits for the service and then reloads the user, testing after the wait that the page
 * still exists.
 */
#include "screens/teacher/teacher_settings_screen.h"

#include "screens/teacher/teacher_dashboard_views.h"
#include "screens/teacher/teacher_id_card.h"
#include "screens/teacher/teacher_logout_card.h"
#include "screens/teacher/teacher_payout_preferences.h"
#include "screens/teacher/teacher_payout_summary.h"
#include "screens/teacher/teacher_pin_card.h"
#include "screens/teacher/teacher_profile_form.h"
#include "screens/teacher/teacher_settings_rules.h"
#include "screens/teacher/teacher_settings_views.h"
#include "screens/teacher/teacher_shell.h"
#include "utils/api_exception.h"
#include "services/teacher_api.h"
#include "state/auth_controller.h"
#include "theme/fonts.h"
#include "widgets/avatar_box.h"
#include "widgets/back_button.h"
#include "widgets/breadcrumb.h"
#include "widgets/busy_guard.h"
#include "widgets/message_bar.h"
#include "widgets/panel.h"
#include "widgets/pin_card.h"
#include "widgets/responsive.h"
#include "widgets/side_columns.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
            const QFont font = Fonts::sized(title_->font(), Responsive::forWidget(this).fontSize(titleBase));
            // A new font changes the label's size hint and asks for another layout pass, so it is
            // set only when it differs from the one in use.
            if (font != title_->font())
                title_->setFont(font);
        }
        CentredPageColumn::resizeEvent(event);
    }

private:
    // Turns null if the label is destroyed first; resizeEvent then leaves the title out.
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
    // Safe to receive before the profile has loaded: redraw does nothing while there is no form.
    connect(&authController(), &AuthController::changed, this, &TeacherSettingsScreen::redraw);
}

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
    // breadcrumb hands its link back through this pointer, so the object name and the click can be
    // attached only after that call.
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

    // The cards are made before the view that loads the profile, because showCards uses idCard_
    // and summary_ without a null test.
    idCard_ = new TeacherIdCard;
    QWidget *idCard = idCard_;
    summary_ = new TeacherPayoutSummary;
    QWidget *summary = whiteCard(summary_, QStringLiteral("payoutSummaryCard"));
    pinCard_ = new TeacherPinCard;
    QWidget *pin = whiteCard(pinCard_, QStringLiteral("changePinCard"));
    logoutCard_ = new TeacherLogoutCard;
    QWidget *logoutCard = whiteCard(logoutCard_, QStringLiteral("logoutCard"), QColor(0xFECACA));
    // Hidden here by hand, because showPhase runs only when the view's phase changes.
    profileCards_ = {idCard, summary};
    for (QWidget *card : profileCards_)
        card->hide();
    // The first callable fetches the record, the second turns it into the form. A reload runs the
    // builder again, so form_ points to the form made last.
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
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page takes the viewport's width, which is how the title and the columns follow the
    // window. With the horizontal bar off, content with a larger minimum width would be cut off at
    // the right.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    // QScrollArea::setWidget turns on the page's own background fill, so the fills are switched
    // off only after that call; otherwise they would cover the background set in the constructor.
    scroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    return scroll;
}

QWidget *TeacherSettingsScreen::buildProfile(const TeacherProfileDetail &detail)
{
    // form_ is set and the signals are connected before fill, so a redraw that fill sets off
    // already finds the form in showCards.
    auto *form = new TeacherProfileForm;
    form_ = form;
    connect(form, &TeacherProfileForm::redrawn, this, &TeacherSettingsScreen::showCards);
    // A QCoro task starts at once and runs on when its handle is dropped, so the lambda need not
    // keep it.
    connect(form, &TeacherProfileForm::saveClicked, this, [this] { save(); });
    form->fill(detail);
    // Long values show from their start.
    for (QLineEdit *input : findChildren<QLineEdit *>())
        input->setCursorPosition(0);
    // Comes after fill, so the ID card and the summary start from the loaded values.
    redraw();
    return whiteCard(form, QStringLiteral("profileFormCard"));
}

void TeacherSettingsScreen::showPhase(AsyncViewBase::Phase phase)
{
    // Any phase but loaded hides the two cards, even one that follows an earlier success.
    const bool loaded = phase == AsyncViewBase::Phase::loaded;
    for (QWidget *card : std::as_const(profileCards_)) {
        if (card)
            card->setVisible(loaded);
    }
    // The form arrives after the cards beside it: Tab still goes through
    // the form first, then the PIN card and the logout.
    if (loaded && form_ && pinCard_)
        pinCard_->chainTabs(form_->saveButton(), logoutCard_->button());
}

bool TeacherSettingsScreen::updatingPin() const
{
    return pinCard_ && pinCard_->isUpdating();
}

QString TeacherSettingsScreen::payoutMethod() const
{
    return form_ ? form_->payout().method() : QString();
}

void TeacherSettingsScreen::redraw()
{
    // The form's redraw ends in showCards.
    if (form_)
        form_->redraw();
}

void TeacherSettingsScreen::showCards()
{
    if (!form_)
        return;
    const std::optional<AppUser> &user = authController().user();
    const Rules::TypedProfile typed = form_->typed();
    // Worked out once for both the card's text and the photo's initial, so the two always agree.
    const QString shownName = Rules::cardName(typed.name, user);
    idCard_->setPerson(shownName, Rules::cardMobile(user), Rules::cardSpecialization(typed.specialization));
    idCard_->setFacts(Rules::cardExperience(typed.experience), Rules::cardLocation(typed.city, typed.state));
    idCard_->avatar()->setContent(form_->avatar(Rules::cardInitial(shownName)));
    summary_->showPayout(form_->payout());
}

QCoro::Task<> TeacherSettingsScreen::save()
{
    // Ends a second click during a save, and a call with no form. Nothing is awaited between this
    // test and the guard below, so two saves cannot both get past it.
    if (saving_ || !form_)
        co_return;
    // The page can be deleted while the request runs, for example when the teacher moves to
    // another destination. No member may be touched after the wait until this pointer has been
    // tested.
    QPointer<TeacherSettingsScreen> self(this);
    // The callback reads form_ when it runs instead of capturing the form, so if a reload replaces
    // the form during the save, the new one is told when saving ends.
    BusyGuard busy(this, saving_, [this] {
        if (form_)
            form_->setSaving(saving_);
    });
    // Taken before the wait: what is typed while the request runs is not part of this save.
    TeacherProfileUpdate update = form_->profileUpdate();
    std::optional<QString> avatarUrl;
    try {
        avatarUrl = co_await TeacherApi::updateProfile(std::move(update));
    } catch (...) {
        if (!self)
            co_return;
        // Kept in a variable because both the message and the classification below read the same
        // failure.
        const std::exception_ptr failure = std::current_exception();
        showMessage(this, WriteResults::message(failure, QStringLiteral("Could not update settings: "),
                                                QStringLiteral("Your settings")));
        // What the form holds stays for another save; the header shows what
        // the service has.
        if (WriteResults::classify(failure) == WriteResult::mayHaveGoneThrough)
            authController().reloadUser();
        co_return;
    }
    if (!self)
        co_return;
    // The form needs its own test, as it can be gone while the page lives on.
    if (form_)
        form_->saved(avatarUrl);
    // Once the controller reports the reloaded user, redraw brings the ID card's name and mobile
    // along.
    authController().reloadUser();
    showMessage(this, QStringLiteral("Instructor profile and settings updated successfully."), MessageOptions::successful());
}
