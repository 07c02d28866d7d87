/*
 * Lets a student view and edit the profile, change the login PIN and log out. The page stands at
 * once with its PIN and logout parts, while an AsyncView loads the profile; buildProfile then
 * creates the form and fills it, and showPhase reveals the identity card. The signed-in user, the
 * loaded values and the form's fields come together in applyUser and showAvatars, which run again
 * when the user changes. Saving, changing the PIN and logging out are coroutines, each kept to one
 * run by its own flag and each checking after an await that the screen still exists. A PIN change
 * and a logout both end in signedOut.
 */
#include "screens/student/student_profile_screen.h"

#include "area_links.h"
#include "screens/student/student_profile_views.h"
#include "screens/student/student_shell.h"
#include "utils/api_exception.h"
#include "services/register_api.h"
#include "services/student_api.h"
#include "state/auth_controller.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/action_button.h"
#include "widgets/avatar_box.h"
#include "widgets/avatar_picker_field.h"
#include "widgets/back_button.h"
#include "widgets/boxed_field.h"
#include "widgets/breadcrumb.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/card_container.h"
#include "widgets/drop_down.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/page_column.h"
#include "widgets/panel.h"
#include "widgets/pin_card.h"
#include "widgets/service_text.h"
#include "widgets/side_columns.h"
#include "widgets/view_helpers.h"
#include "widgets/write_or_show_failure.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ProfileViews;

namespace {

const QColor blue(0x1754F7);
const QColor dark(0x0F172A);
const QColor grey(0x64748B);
const QColor green(0x16A34A);
const QColor rose(0xE11D48);
const QColor lineGrey(0xE2E8F0);

QWidget *whiteCard(QWidget *content, const QString &name)
{
    auto *card = new CardContainer(content, 24);
    card->setCornerRadius(24);
    card->setObjectName(name);
    return card;
}

// Returns the input it was given, so a field can be created, given its hint and stored in one
// expression.
QLineEdit *hinted(QLineEdit *input, const QString &hint)
{
    input->setPlaceholderText(hint);
    return input;
}

} // namespace

StudentProfileScreen::StudentProfileScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StudentProfileScreen"));
    setPageBackground(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildPage());
    // The user may change before the profile has loaded. The identity card exists from buildPage
    // on and is updated even while hidden; the form's pointers are still null then, and applyUser
    // skips them.
    connect(&authController(), &AuthController::changed, this, &StudentProfileScreen::applyUser);
}

// Runs without a screen object and touches no member, so a load still under way does not depend on
// the screen's lifetime.
QCoro::Task<StudentProfileLoad> StudentProfileScreen::loadProfileData()
{
    // Both run at once; both are awaited so that neither outlives the load.
    QCoro::Task<QList<MediumOption>> mediums = RegisterApi::mediums();
    QCoro::Task<StudentProfileDetail> detail = StudentApi::profileDetail();
    StudentProfileLoad loaded;
    // Holds the first failure until both requests have ended. If both fail, the one from the
    // mediums is reported and the one from the detail is dropped.
    std::exception_ptr failure;
    try {
        loaded.mediums = co_await std::move(mediums);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        loaded.detail = co_await std::move(detail);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // One failed request fails the whole load, even if the other succeeded: the form is never
    // built with an empty medium list or blank details that a save could then send back.
    if (failure)
        std::rethrow_exception(failure);
    co_return loaded;
}

// The page around the profile: the PIN change and the logout stand whatever
// the profile's load does; the identity card waits for it, and its failure
// with "Retry" takes the form's place.
QWidget *StudentProfileScreen::buildPage()
{
    auto *page = new PageColumn;
    QVBoxLayout *blocks = page->column();
    blocks->setSpacing(0);
    auto *crumbs = new QHBoxLayout;
    crumbs->setSpacing(8);
    crumbs->addWidget(new BackButton);
    // Filled in by breadcrumb() with the clickable part of the trail, which is why it is used only
    // after that call.
    ClickPanel *dashboard = nullptr;
    crumbs->addWidget(breadcrumb(QStringLiteral("Settings"), blue, &dashboard), 1);
    dashboard->setObjectName(QStringLiteral("dashboardLink"));
    connect(dashboard, &QAbstractButton::clicked, this, [this] { StudentNav::to(this, StudentTab::dashboard); });
    blocks->addLayout(crumbs);
    blocks->addSpacing(14);
    QLabel *title = wrappedLabel(QStringLiteral("Student Profile & Settings"), Fonts::jakarta(24, QFont::Black), dark);
    title->setObjectName(QStringLiteral("profileTitle"));
    blocks->addWidget(title);
    blocks->addSpacing(4);
    blocks->addWidget(wrappedLabel(QStringLiteral("Manage your personal credentials, profile picture, bio, address, and login PIN"),
                                   Fonts::inter(12.5), grey));
    blocks->addSpacing(24);

    QWidget *idCard = buildStudentIdCard();
    idCard->hide();
    QWidget *pin = buildSecurityPinCard();
    QWidget *logout = buildLogoutButton();
    // The loader needs no screen, but the builder stores what was loaded in the screen's members,
    // from where the form's parts and a later save read it.
    view_ = new AsyncView<StudentProfileLoad>([] { return loadProfileData(); },
                                              [this](const StudentProfileLoad &loaded, const std::function<void()> &) {
                                                  return buildProfile(loaded);
                                              });
    connect(view_, &AsyncViewBase::phaseChanged, this, &StudentProfileScreen::showPhase);
    auto *columns = new SideColumns(view_, {idCard, pin, logout}, {.wideFrom = 960, .sideGap = 24, .stackGaps = {20, 20, 24}});
    columns->setObjectName(QStringLiteral("profileColumns"));
    blocks->addWidget(columns);
    blocks->addSpacing(40);
    // Collects the spare height at the bottom, so that a short page is not pulled apart.
    blocks->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("profileScroll"));
    // A scroll area accepts focus by default and would be an extra Tab stop that does nothing
    // between the page's links and its fields.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which switches the content's background filling on. With viewport
    // and page both unfilled, the screen's own background shows through.
    page->setAutoFillBackground(false);
    return scroll;
}

// Runs for each successful load, so every call makes a fresh form and points the members at it.
// The order matters: the loaded values go into the members first because building the form reads
// them, and the fields are filled only once they exist.
QWidget *StudentProfileScreen::buildProfile(const StudentProfileLoad &loaded)
{
    const std::optional<AppUser> &user = authController().user();
    const StudentProfileDetail &detail = loaded.detail;
    mediums_ = loaded.mediums;
    selectedMediumId_ = detail.mediumId;
    // Without a stored choice the first medium counts as chosen. It is therefore sent with the
    // next save even if the student never opens the list. With no mediums at all the choice stays
    // empty.
    if (!selectedMediumId_ && !mediums_.isEmpty())
        selectedMediumId_ = mediums_.first().id;
    createdAt_ = detail.createdAt;
    // The account's picture is the starting point and the profile's own replaces it only if it is
    // not empty. A blank address in the profile thus leaves the account's picture in place.
    avatarUrl_ = user ? std::optional<QString>(user->avatarUrl) : std::nullopt;
    if (detail.avatarUrl && !detail.avatarUrl->isEmpty())
        avatarUrl_ = detail.avatarUrl;

    // Creates the input fields that the following lines fill; setting a text before this call
    // would reach no field or an earlier form's.
    QWidget *personal = buildPersonalInfoCard();
    nameCtrl_->setText(user ? user->name : QString());
    emailCtrl_->setText(user ? user->email.value_or(QString()) : QString());
    bioCtrl_->setPlainText(detail.bio.value_or(QString()));
    addressCtrl_->setText(detail.address.value_or(QString()));
    cityCtrl_->setText(detail.city.value_or(QString()));
    stateCtrl_->setText(detail.state.value_or(QString()));
    pinCodeCtrl_->setText(detail.pinCode.value_or(QString()));
    // Comes after the fields are filled, because the location on the identity card is read from
    // the city and state inputs.
    applyUser();
    return personal;
}

void StudentProfileScreen::showPhase(AsyncViewBase::Phase phase)
{
    // Every phase other than loaded hides the card again, so it does not stand beside a failure or
    // a renewed load.
    const bool loaded = phase == AsyncViewBase::Phase::loaded;
    if (idCard_)
        idCard_->setVisible(loaded);
    // The form arrives after the cards beside it: Tab still goes through
    // the form first, then the PIN card and the logout.
    if (loaded && save_ && pinCard_)
        pinCard_->chainTabs(save_, logout_);
}

QWidget *StudentProfileScreen::buildStudentIdCard()
{
    idCard_ = new StudentIdCard;
    return idCard_;
}

// Builds the form with empty fields and keeps pointers to them for buildProfile, applyUser and
// saveProfile. Only the medium list is filled here, from the members set just before.
QWidget *StudentProfileScreen::buildPersonalInfoCard()
{
    auto *content = new QWidget;
    auto *lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);

    auto *head = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(3);
    titles->addWidget(plainLabel(QStringLiteral("Personal Information"), Fonts::jakarta(17, QFont::ExtraBold), dark));
    titles->addWidget(wrappedLabel(QStringLiteral("Update your profile photo, biography, and communication address"),
                                   Fonts::inter(12), grey));
    head->addLayout(titles, 1);
    head->addWidget(badgeLabel(QStringLiteral("Student Account"), Fonts::inter(10.5, QFont::ExtraBold), blue, QColor(0xEFF4FF),
                               10, 5, 10),
                    0, Qt::AlignTop);
    lines->addLayout(head);
    lines->addSpacing(20);
    lines->addWidget(BoxedField::divider());
    lines->addSpacing(20);
    lines->addWidget(buildPhotoBox());
    lines->addSpacing(20);

    nameCtrl_ = hinted(BoxedField::lineInput(), QStringLiteral("Full Name"));
    emailCtrl_ = hinted(BoxedField::lineInput(), QStringLiteral("student@example.com"));
    // Affects which on-screen keyboard is offered; it does not check that the text is an address.
    emailCtrl_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    auto *identity = new QWidget;
    // Two columns from 500 pixels of the form's own width and one below that: 500 gives two, 499
    // gives one. The window's width does not enter into it.
    auto *fields = new BreakpointLayout([](int width) { return BreakpointArrangement{width >= 500 ? 2 : 1, 16, 14, false}; },
                                        identity);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(BoxedField::make(QStringLiteral("FULL NAME *"), nameCtrl_));

    auto *mobile = new QWidget;
    auto *mobileLines = new QVBoxLayout(mobile);
    mobileLines->setContentsMargins(0, 0, 0, 0);
    mobileLines->setSpacing(6);
    QLabel *mobileCaption = plainLabel(QStringLiteral("REGISTERED MOBILE (LOGIN ID)"),
                                       Fonts::spaced(Fonts::inter(10.5, QFont::ExtraBold), 0.6), QColor(0x475569));
    mobileLines->addWidget(mobileCaption);
    auto *box = new Panel(PanelLook{QColor(0xF1F5F9), lineGrey, 12}, QMargins(12, 0, 12, 0));
    box->setFixedHeight(42);
    // A label instead of an input, since the number cannot be edited here. It starts empty and
    // gets its text from applyUser.
    mobileBox_ = plainLabel(QString(), Fonts::mono(13, QFont::DemiBold), grey);
    mobileBox_->setObjectName(QStringLiteral("mobileBox"));
    mobileBox_->setAccessibleName(QStringLiteral("REGISTERED MOBILE (LOGIN ID)"));
    box->column()->addWidget(mobileBox_, 0, Qt::AlignVCenter);
    mobileLines->addWidget(box);
    mobileLines->addWidget(BoxedField::note(QStringLiteral("Mobile number is fixed for identity & SMS login.")));
    fields->addWidget(mobile);
    fields->addWidget(BoxedField::make(QStringLiteral("EMAIL ADDRESS"), emailCtrl_));
    fields->addWidget(buildMediumDropdown());
    lines->addWidget(identity);
    lines->addSpacing(18);

    bioCtrl_ = BoxedField::textInput(3);
    bioCtrl_->setPlaceholderText(QStringLiteral("e.g. Preparing for Class 12 Board Exams / NEET / University Degree. Passionate "
                                                "about learning chemistry and science..."));
    lines->addWidget(BoxedField::make(QStringLiteral("ABOUT ME / LEARNING GOALS (BIO)"), bioCtrl_));
    lines->addSpacing(6);
    lines->addWidget(BoxedField::note(QStringLiteral("Brief summary of your academic interests and career aspirations (Max 1000 characters).")));
    lines->addSpacing(20);
    lines->addWidget(BoxedField::divider());
    lines->addSpacing(16);

    addressCtrl_ = hinted(BoxedField::lineInput(), QStringLiteral("House / Flat No., Street, Landmark, Village or Colony..."));
    lines->addWidget(BoxedField::make(QStringLiteral("COMMUNICATION & POSTAL ADDRESS"), addressCtrl_));
    lines->addSpacing(10);
    cityCtrl_ = hinted(BoxedField::lineInput(), QStringLiteral("e.g. Jaunpur"));
    stateCtrl_ = hinted(BoxedField::lineInput(), QStringLiteral("e.g. Uttar Pradesh"));
    pinCodeCtrl_ = hinted(BoxedField::lineInput(), QStringLiteral("222001"));
    pinCodeCtrl_->setFont(Fonts::mono(13, QFont::Medium));
    lines->addWidget(new AddressRow(BoxedField::make(QStringLiteral("CITY / DISTRICT"), cityCtrl_),
                                    BoxedField::make(QStringLiteral("STATE"), stateCtrl_),
                                    BoxedField::make(QStringLiteral("PIN CODE"), pinCodeCtrl_)));
    // The location on the identity card follows the two fields it is made of.
    connect(cityCtrl_.data(), &QLineEdit::editingFinished, this, &StudentProfileScreen::applyUser);
    // This signal comes on Return or on leaving the field, not with each keystroke and not from
    // setText. Filling the form therefore does not redraw the card field by field.
    connect(stateCtrl_.data(), &QLineEdit::editingFinished, this, &StudentProfileScreen::applyUser);
    lines->addSpacing(24);

    save_ = new BusyButton(QStringLiteral("Save Profile Changes"), blue, false);
    save_->setObjectName(QStringLiteral("saveProfile"));
    save_->setAccessibleName(QStringLiteral("Save Profile Changes"));
    save_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The returned task is dropped on purpose: a QCoro coroutine starts when called and runs to
    // its end without anyone holding it. The flag checked at its start is what stops a second one.
    connect(save_.data(), &QAbstractButton::clicked, this, [this] { saveProfile(); });
    lines->addWidget(save_, 0, Qt::AlignRight);
    return whiteCard(content, QStringLiteral("personalInfoCard"));
}

QWidget *StudentProfileScreen::buildPhotoBox()
{
    photoField_ = new AvatarPickerField(QStringLiteral("PROFILE PHOTO"), blue,
                                        QStringLiteral("Supported: JPG, PNG, WEBP (Max: 3MB). Square ratio recommended."));
    // A newly picked picture is shown in the form and on the identity card at once, before it has
    // been saved.
    connect(photoField_.data(), &AvatarPickerField::changed, this, &StudentProfileScreen::showAvatars);
    return photoField_;
}

QWidget *StudentProfileScreen::buildMediumDropdown()
{
    medium_ = new DropDown;
    medium_->setObjectName(QStringLiteral("mediumDropdown"));
    medium_->setFrame(false);
    medium_->setFont(Fonts::inter(13, QFont::Medium));
    // The width comes from the minimum of eight characters set below and not from the longest
    // medium name, so a long name cannot widen the form.
    medium_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    medium_->setMinimumContentsLength(8);
    medium_->setStyleSheet(QStringLiteral("QComboBox { background: transparent; border: none; padding: 0; color: #0F172A; }"));
    for (const MediumOption &option : std::as_const(mediums_))
        medium_->addItem(option.name, option.id);
    // An id that is not among the options gives -1, which leaves the list without a selection. The
    // stored id itself is kept, so saving does not change a choice the list cannot show.
    const int selected = selectedMediumId_ ? medium_->findData(*selectedMediumId_) : -1;
    medium_->setCurrentIndex(selected);
    // Emitted for the student's own choice only. The setCurrentIndex call above does not reach it,
    // so preselecting an entry, or finding none, leaves selectedMediumId_ as it was.
    connect(medium_.data(), &QComboBox::activated, this, [this](int index) {
        selectedMediumId_ = medium_->itemData(index).toString();
    });
    return BoxedField::make(QStringLiteral("PREFERRED EDUCATION MEDIUM"), medium_);
}

QWidget *StudentProfileScreen::buildSecurityPinCard()
{
    auto *button = new BusyButton(QStringLiteral("Update Security PIN"), green, false);
    button->setObjectName(QStringLiteral("updatePin"));
    button->setAccessibleName(QStringLiteral("Update Security PIN"));
    // The button is handed to the PIN card, but the work stays in this screen; updatePin reads the
    // entries back through the card.
    connect(button, &QAbstractButton::clicked, this, [this] { updatePin(); });
    pinCard_ = new PinCard(QStringLiteral("Change Login PIN / Password"), QStringLiteral("Update your 6-digit PIN code used for authentication"),
                           {QStringLiteral("CURRENT PIN / PASSWORD"), QStringLiteral("NEW PIN CODE"), QStringLiteral("CONFIRM NEW PIN CODE")},
                           button,
                           PinCardLook{.titleFont = Fonts::jakarta(16, QFont::ExtraBold), .headGap = 18, .dividerGap = 16, .fieldGap = 14,
                                       .buttonGap = 20, .inputFont = std::nullopt});
    return whiteCard(pinCard_, QStringLiteral("securityPinCard"));
}

QWidget *StudentProfileScreen::buildLogoutButton()
{
    logout_ = actionButton(QStringLiteral("logout_rounded"), QStringLiteral("Logout from Account"),
                           ButtonLook{Qt::white, rose, QColor(0xFDA4AF), 14, 13, QMargins(16, 13, 16, 13)});
    logout_->setObjectName(QStringLiteral("logoutButton"));
    connect(logout_.data(), &QAbstractButton::clicked, this, [this] { logout(); });
    return logout_;
}

// Brings the identity card, the mobile number and the pictures up to date from the current user
// and the form. It runs after a load, after a save, on a change of user and when city or state has
// been edited, so it has to cope with a missing user and a form not yet built.
void StudentProfileScreen::applyUser()
{
    const std::optional<AppUser> &user = authController().user();
    // A missing user and a user with an empty name are treated alike.
    const QString name = user && !user->name.isEmpty() ? user->name : QStringLiteral("Student");
    const QString mobile = user ? user->mobile.value_or(QString()) : QString();
    const QString email = user ? user->email.value_or(QString()) : QString();
    if (idCard_) {
        idCard_->setPerson(name, mobile.isEmpty() ? QStringLiteral("Mobile Not Linked") : QStringLiteral("+91 ") + ServiceText::isolated(mobile),
                           email.isEmpty() ? QStringLiteral("Email Not Linked") : email);
        const QString city = cityCtrl_ ? cityCtrl_->text() : QString();
        const QString state = stateCtrl_ ? stateCtrl_->text() : QString();
        // The city decides first: without one the card says "India", even if a state is filled in.
        // "Jaunpur" alone is shown as it is, and with the state it becomes "Jaunpur, Uttar
        // Pradesh".
        idCard_->setLocation(city.isEmpty() ? QStringLiteral("India")
                                            : state.isEmpty() ? city : city + QStringLiteral(", ") + state);
        idCard_->setMemberSince(createdAt_ ? monthYear(*createdAt_) : QStringLiteral("Active Student"));
    }
    if (mobileBox_)
        mobileBox_->setText(QStringLiteral("+91 ") + mobile);
    showAvatars();
}

// Works out the picture once and gives the same content to the form and the identity card, so the
// two cannot differ.
void StudentProfileScreen::showAvatars()
{
    const std::optional<AppUser> &user = authController().user();
    const QString url = avatarUrl_ && !avatarUrl_->isEmpty() ? resolveImageUrl(avatarUrl_) : QString();
    const QString initial = user ? user->displayInitial() : QStringLiteral("S");
    // With a form present, its photo field decides what to show, given the saved address and the
    // initial as material. Before there is one, those two are used directly and no picked picture
    // is involved.
    const AvatarContent content = photoField_ ? photoField_->content(url, initial) : AvatarContent{std::nullopt, url, initial};
    if (idCard_)
        idCard_->avatar()->setContent(content);
    if (photoField_)
        photoField_->photo()->setContent(content);
}

QCoro::Task<> StudentProfileScreen::saveProfile()
{
    // Ignores a second click while a save is running, and a call made before the form exists.
    if (saving_ || !nameCtrl_)
        co_return;
    const QString name = nameCtrl_->text().trimmed();
    if (name.isEmpty()) {
        showMessage(this, QStringLiteral("Please enter your full name."));
        co_return;
    }
    // Set before the first suspension, so that the code after it can tell whether the screen was
    // destroyed in the meantime.
    QPointer<StudentProfileScreen> self(this);
    // Placed after the name check, so a rejected name never makes the button busy. The callback
    // reads the flag instead of being given a value, so the same lambda serves both for entering
    // and for leaving the busy state, on each way out of the coroutine.
    BusyGuard busy(this, saving_, [this] {
        if (save_)
            save_->setBusy(saving_);
    });
    const QString email = emailCtrl_->text().trimmed();
    StudentProfileUpdate update;
    // Everything is copied out of the fields before the await, so later typing does not alter the
    // request and a vanished form does no harm.
    update.name = name;
    // An empty email is left out of the update, whereas the empty texts below are sent as they
    // are. Bio, address, city, state and PIN code can thus be cleared here, and the email cannot.
    if (!email.isEmpty())
        update.email = email;
    update.mediumId = selectedMediumId_;
    update.bio = bioCtrl_->toPlainText().trimmed();
    update.address = addressCtrl_->text().trimmed();
    update.city = cityCtrl_->text().trimmed();
    update.state = stateCtrl_->text().trimmed();
    update.pinCode = pinCodeCtrl_->text().trimmed();
    if (photoField_)
        update.avatar = photoField_->picked();
    std::optional<QString> avatarUrl;
    try {
        avatarUrl = co_await StudentApi::updateProfile(std::move(update));
    } catch (...) {
        // The failure may arrive after the screen has gone. There is then no place to show a
        // message, and no member may be touched.
        if (!self)
            co_return;
        // Kept in a variable because it is used twice: for the wording of the message, and to see
        // whether the write may have taken effect in spite of the error.
        const std::exception_ptr failure = std::current_exception();
        showMessage(this, WriteResults::message(failure, QStringLiteral("Could not update profile: "),
                                                QStringLiteral("Your profile")));
        // What the form holds stays for another save; the card beside it
        // shows what the service has.
        if (WriteResults::classify(failure) == WriteResult::mayHaveGoneThrough)
            authController().reloadUser();
        co_return;
    }
    if (!self)
        co_return;
    // Without a new address in the answer the picture known so far stays.
    if (avatarUrl && !avatarUrl->isEmpty())
        avatarUrl_ = avatarUrl;
    // Drops the picked file so that the next save does not send it again. The new address is
    // stored first, so a redraw after this finds it.
    if (photoField_)
        photoField_->clear();
    // Shows the saved location and picture right away. The new name and email follow when the user
    // has been reloaded and the controller reports the change.
    applyUser();
    authController().reloadUser();
    showMessage(this, QStringLiteral("Profile updated successfully!"), MessageOptions::successful());
}

QCoro::Task<> StudentProfileScreen::updatePin()
{
    if (updatingPin_ || !pinCard_)
        co_return;
    const QString current = pinCard_->currentPin()->text().trimmed();
    const QString next = pinCard_->newPin()->text().trimmed();
    const QString confirmation = pinCard_->confirmedPin()->text().trimmed();
    // The checks go from missing to mismatched to short, and the first that fails decides the
    // message. Entering 123 twice passes the first two and stops at the length, as 3 is below 4.
    if (current.isEmpty() || next.isEmpty() || confirmation.isEmpty()) {
        showMessage(this, QStringLiteral("Please fill in all PIN fields."));
        co_return;
    }
    if (next != confirmation) {
        showMessage(this, QStringLiteral("New PIN and confirmation do not match."));
        co_return;
    }
    if (next.size() < 4) {
        showMessage(this, QStringLiteral("PIN must be at least 4 digits."));
        co_return;
    }
    QPointer<StudentProfileScreen> self(this);
    // The card is checked again inside the callback, since it may be gone by the time the busy
    // state ends.
    BusyGuard busy(this, updatingPin_, [this] {
        if (pinCard_)
            pinCard_->button()->setBusy(updatingPin_);
    });
    // A failure has already been shown to the student by the helper. Only a confirmed change goes
    // on to the logout; a result that leaves the outcome open keeps the student signed in. The
    // screen is checked last, because its state matters only after the await.
    if (co_await writeOrShowFailure(StudentApi::changePin(current, next), this, QStringLiteral("Could not update PIN: "),
                                    QStringLiteral("Your PIN change"))
            != WriteResult::done
        || !self)
        co_return;
    showMessage(this, QStringLiteral("Login PIN updated successfully! Please log in again."), MessageOptions::successful());
    // The guard above still lives during this wait, so the PIN button stays busy until the logout
    // has finished.
    co_await authController().logout();
    if (self)
        signedOut();
}

// Ends the session first and changes the screens afterwards, so the login screen does not appear
// while the logout is still running.
QCoro::Task<> StudentProfileScreen::logout()
{
    if (loggingOut_)
        co_return;
    QPointer<StudentProfileScreen> self(this);
    BusyGuard busy(this, loggingOut_, [this] {
        // The button is disabled instead of showing a busy state, because it is a plain action
        // button. Together with the flag this allows one logout at a time from here.
        if (logout_)
            logout_->setEnabled(!loggingOut_);
    });
    co_await authController().logout();
    // The logout can change the user and with it the screens, so the screen may be gone by now;
    // there is then nothing left to replace.
    if (self)
        signedOut();
}

void StudentProfileScreen::signedOut()
{
    // Replaces the whole stack instead of pushing, so that going back from the login cannot return
    // to a page of the ended session. This screen is among those replaced, so callers do this as
    // their last step.
    if (NavigationStack *stack = NavigationStack::containing(this))
        stack->replaceAll(AreaLinks::login());
}
