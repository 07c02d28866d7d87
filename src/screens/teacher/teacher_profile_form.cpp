/*
 * Builds the teacher's profile form and carries its values between the loaded profile, the inputs
 * and a save. fill() writes the inputs and the stored state, and redraw() then derives the rest
 * from them: the mobile number, the photo, the CV and payout sections and the switch, ending with
 * redrawn for the page. Edits that other views depend on call redraw() again. For a save the page
 * takes profileUpdate(), shows progress through setSaving() and reports success through saved().
 */
#include "screens/teacher/teacher_profile_form.h"

#include "screens/teacher/teacher_cv_section.h"
#include "screens/teacher/teacher_payout_preferences.h"
#include "screens/teacher/teacher_settings_views.h"
#include "state/auth_controller.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/avatar_picker_field.h"
#include "widgets/boxed_field.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/busy_button.h"
#include "widgets/form_field.h"
#include "widgets/toggle_switch.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace TeacherSettingsViews;
namespace Rules = TeacherSettingsRules;

namespace {

// Serves both as the PIN input's hint and as an argument to AddressPlaces, so the two cannot drift
// apart.
const QString examplePostalCode = QStringLiteral("222001");
const QString saveText = QStringLiteral("Save Profile Changes");

} // namespace

TeacherProfileForm::TeacherProfileForm(QWidget *parent)
    : QWidget(parent)
{
    auto *lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(3);
    titles->addWidget(title(QStringLiteral("Personal & Academic Profile"), 16));
    titles->addWidget(wrappedLabel(QStringLiteral("Update your public profile photo, curriculum CV, and contact details"),
                                   Fonts::inter(12), grey));
    head->addLayout(titles, 1);
    head->addWidget(pill(QStringLiteral("Faculty Account"), accent), 0, Qt::AlignTop);
    lines->addLayout(head);
    lines->addSpacing(18);
    lines->addWidget(BoxedField::divider());
    lines->addSpacing(18);
    lines->addWidget(buildPhotoSection());
    lines->addSpacing(18);
    lines->addWidget(buildFieldGrid());
    lines->addSpacing(18);
    cv_ = new TeacherCvSection;
    // A CV change redraws the whole form, not just the section, because only the form's redraw()
    // ends with the redrawn signal the page listens to.
    connect(cv_, &TeacherCvSection::changed, this, &TeacherProfileForm::redraw);
    lines->addWidget(cv_);
    lines->addSpacing(18);

    bio_ = BoxedField::textInput(4);
    bio_->setPlaceholderText(QStringLiteral("Write a brief professional summary about your teaching background, university "
                                            "experience, pedagogy, and subjects..."));
    lines->addWidget(BoxedField::make(QStringLiteral("BIOGRAPHY & TEACHING PHILOSOPHY (BIO)"), bio_));
    lines->addSpacing(5);
    lines->addWidget(BoxedField::note(QStringLiteral("Brief summary displayed to enrolled students on your course cards (Max 2000 characters).")));
    lines->addSpacing(18);
    lines->addWidget(buildAddressGroup());
    lines->addSpacing(20);
    lines->addWidget(BoxedField::divider());
    lines->addSpacing(18);
    payout_ = new TeacherPayoutPreferences;
    // The payout section only reports the click; this connection is what makes its tiles and
    // fields follow it.
    connect(payout_, &TeacherPayoutPreferences::methodChosen, this, &TeacherProfileForm::redraw);
    lines->addWidget(payout_);
    lines->addSpacing(20);
    lines->addWidget(BoxedField::divider());
    lines->addSpacing(18);
    lines->addWidget(buildPrivacyRow());
    lines->addSpacing(18);
    lines->addWidget(BoxedField::divider());
    lines->addSpacing(18);

    save_ = new BusyButton(saveText, accent, false);
    // Keeps the label visible beside the spinner, so that the "Saving..." set by setSaving() can
    // be read.
    save_->setLabelShownWhileBusy(true);
    save_->setSpinnerDiameter(16);
    save_->setObjectName(QStringLiteral("saveSettings"));
    save_->setAccessibleName(saveText);
    save_->setLeadingIcon(QStringLiteral("check_rounded"));
    save_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Signal to signal: the form sends nothing itself, it only passes the press on to whoever runs
    // the save.
    connect(save_, &QAbstractButton::clicked, this, &TeacherProfileForm::saveClicked);
    lines->addWidget(save_, 0, Qt::AlignRight);
}

QWidget *TeacherProfileForm::buildPhotoSection()
{
    photo_ = new AvatarPickerField(QStringLiteral("INSTRUCTOR PHOTO"), accent,
                                   QStringLiteral("Supported: JPG, PNG, WEBP (Max 3MB). Professional portrait recommended."));
    auto *remove = new QPushButton(QStringLiteral("Remove"));
    remove->setObjectName(QStringLiteral("removePhoto"));
    remove->setAccessibleName(QStringLiteral("Remove"));
    remove->setFlat(true);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setFont(Fonts::inter(12.5, QFont::Bold));
    remove->setStyleSheet(QStringLiteral("QPushButton { color: #DC2626; border: none; padding: 6px 8px; background: transparent; }"
                                         " QPushButton:focus { text-decoration: underline; }"));
    // Clears the photo picked in this form, not the one the service keeps; redraw() shows the
    // button only while there is such a pick.
    connect(remove, &QAbstractButton::clicked, photo_, &AvatarPickerField::clear);
    removePhoto_ = remove;
    photo_->addButton(remove);
    connect(photo_, &AvatarPickerField::changed, this, &TeacherProfileForm::redraw);
    return photo_;
}

QWidget *TeacherProfileForm::buildFieldGrid()
{
    name_ = BoxedField::lineInput();
    email_ = BoxedField::lineInput();
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    mobile_ = BoxedField::lineInput();
    qualification_ = BoxedField::lineInput();
    specialization_ = BoxedField::lineInput();
    experience_ = BoxedField::lineInput();

    auto *grid = new QWidget;
    auto *rows = new QVBoxLayout(grid);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    auto *pairs = new QWidget;
    // Rows one and two stack their right-hand fields below 500 pixels.
    auto *paired = new BreakpointLayout([](int width) { return BreakpointArrangement{width >= 500 ? 2 : 1, 14, 12, false}; }, pairs);
    paired->setContentsMargins(0, 0, 0, 0);
    paired->addWidget(settingsField(QStringLiteral("Full Name *"), name_, QStringLiteral("Your full name")));
    paired->addWidget(settingsField(QStringLiteral("Email Address *"), email_, QStringLiteral("meera.iyer@example.com")));
    FieldOptions mobile;
    // Disabled, so the user cannot edit it. Its text is not set by fill() but by redraw(), from
    // the signed-in user, and typed() leaves it out.
    mobile.enabled = false;
    mobile.isMono = true;
    mobile.helperText = QStringLiteral("Mobile number is fixed for faculty login authentication.");
    paired->addWidget(settingsField(QStringLiteral("Registered Mobile (Login ID)"), mobile_, QStringLiteral("Mobile"), mobile));
    paired->addWidget(
        settingsField(QStringLiteral("Highest Qualification"), qualification_, QStringLiteral("e.g. M.Sc Chemistry, Ph.D, B.Ed")));
    rows->addWidget(pairs);
    FieldOptions number;
    number.isNumber = true;
    rows->addWidget(
        pair(settingsField(QStringLiteral("Subject Specialization"), specialization_, QStringLiteral("e.g. Organic Chemistry, Physics")),
             settingsField(QStringLiteral("Teaching Experience (Years)"), experience_, QStringLiteral("e.g. 5"), number), 14));

    // The ID card and the photo's initial follow these as they are typed.
    for (QLineEdit *listened : {name_, specialization_, experience_})
        connect(listened, &QLineEdit::textChanged, this, &TeacherProfileForm::redraw);
    return grid;
}

QWidget *TeacherProfileForm::buildAddressGroup()
{
    address_ = BoxedField::lineInput();
    city_ = BoxedField::lineInput();
    state_ = BoxedField::lineInput();
    pinCode_ = BoxedField::lineInput();

    auto *group = new QWidget;
    auto *lines = new QVBoxLayout(group);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);
    lines->addWidget(settingsField(QStringLiteral("Communication & Postal Address"), address_,
                                   QStringLiteral("House / Flat No., Department / Street, Landmark, Colony...")));
    // AddressPlaces takes FormField pointers, and static_cast does not check the type, so
    // settingsField() has to go on creating FormField objects for these three.
    auto *city = static_cast<FormField *>(settingsField(QStringLiteral("City / District"), city_, QStringLiteral("e.g. Jaunpur")));
    auto *state = static_cast<FormField *>(settingsField(QStringLiteral("State"), state_, QStringLiteral("e.g. Uttar Pradesh")));
    FieldOptions mono;
    mono.isMono = true;
    auto *postal = static_cast<FormField *>(settingsField(QStringLiteral("PIN"), pinCode_, examplePostalCode, mono));
    lines->addWidget(new AddressPlaces(city, state, postal, examplePostalCode));
    // City and state redraw the form as they are typed, so that what the page shows beside it
    // keeps up; the street address and the PIN do not.
    for (QLineEdit *listened : {city_, state_})
        connect(listened, &QLineEdit::textChanged, this, &TeacherProfileForm::redraw);
    return group;
}

QWidget *TeacherProfileForm::buildPrivacyRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *heading = wrappedLabel(QStringLiteral("Mask Student Mobile Numbers"), Fonts::inter(13, QFont::Bold), dark);
    texts->addWidget(heading);
    texts->addWidget(wrappedLabel(QStringLiteral("Hide student contact numbers across student lists and earnings tables"),
                                  Fonts::inter(11.5), grey));
    layout->addLayout(texts, 1);
    maskSwitch_ = new ToggleSwitch(accent);
    maskSwitch_->setObjectName(QStringLiteral("maskSwitch"));
    maskSwitch_->setAccessibleName(QStringLiteral("Mask Student Mobile Numbers"));
    // redraw() sets the switch from maskStudentMobile_, which fires this signal too. The
    // comparison stops there, so only a change that differs from the stored value, such as the
    // user's click, is stored and redrawn.
    connect(maskSwitch_, &QAbstractButton::toggled, this, [this](bool on) {
        if (on == maskStudentMobile_)
            return;
        maskStudentMobile_ = on;
        redraw();
    });
    layout->addWidget(maskSwitch_, 0, Qt::AlignVCenter);
    return row;
}

// Setting the name, specialization, experience, city or state to a different text triggers
// redraw() at once, while later values are still the old ones. Those passes show a half-filled
// form, and the payout and privacy values are set without one, so the caller has to finish with
// its own redraw().
void TeacherProfileForm::fill(const TeacherProfileDetail &detail)
{
    // Empty when nobody is signed in; the name and e-mail then become blank and the photo starts
    // as none.
    const std::optional<AppUser> &user = authController().user();
    name_->setText(user ? user->name : QString());
    email_->setText(user ? user->email.value_or(QString()) : QString());
    avatarUrl_ = user ? std::optional<QString>(user->avatarUrl) : std::nullopt;
    // The profile's photo wins over the user's, but only when it has one: with "a.png" on the
    // user, an empty profile value keeps "a.png" and "b.png" replaces it.
    if (!detail.avatarUrl.isEmpty())
        avatarUrl_ = detail.avatarUrl;

    qualification_->setText(detail.qualification.value_or(QString()));
    specialization_->setText(detail.subjectSpecialization.value_or(QString()));
    // A profile without a number of years starts at "5", and typed() returns that like text the
    // user entered.
    experience_->setText(detail.experienceYears ? QString::number(*detail.experienceYears) : QStringLiteral("5"));
    bio_->setPlainText(detail.bio.value_or(QString()));
    address_->setText(detail.address.value_or(QString()));
    city_->setText(detail.city.value_or(QString()));
    state_->setText(detail.state.value_or(QString()));
    pinCode_->setText(detail.pinCode.value_or(QString()));
    payout_->fill(detail);
    // Only the stored path is handed over; a newly picked CV is held apart in the section and read
    // through picked().
    cv_->setStoredPath(detail.cvPath);
    // The switch itself still shows the old value here; redraw() brings it into line.
    maskStudentMobile_ = detail.maskStudentMobile;
}

void TeacherProfileForm::redraw()
{
    // Read anew from the signed-in user on each pass, so the form holds no number of its own.
    mobile_->setText(Rules::mobileField(authController().user()));
    // The initial comes from the name as typed now, so the photo box changes with the name input
    // before anything is saved.
    photo_->photo()->setContent(avatar(Rules::formInitial(name_->text())));
    removePhoto_->setVisible(photo_->picked().has_value());
    cv_->redraw();
    payout_->redraw();
    // Fires toggled when the value differs, but it then equals the stored one, so the handler
    // returns and redraw() does not call itself.
    maskSwitch_->setChecked(maskStudentMobile_);
    // Last, so that a listener reading typed(), avatar() or payout() finds the form's own views
    // already up to date.
    Q_EMIT redrawn();
}

// Copies the inputs without trimming or checking them; that is left to the rules. The payout
// fields are included whichever method is chosen, so hidden bank details are sent along with a
// "upi" choice.
Rules::TypedProfile TeacherProfileForm::typed() const
{
    Rules::TypedProfile typed;
    typed.name = name_->text();
    typed.email = email_->text();
    typed.qualification = qualification_->text();
    typed.specialization = specialization_->text();
    typed.experience = experience_->text();
    typed.bio = bio_->toPlainText();
    typed.address = address_->text();
    typed.city = city_->text();
    typed.state = state_->text();
    typed.pinCode = pinCode_->text();
    typed.upiId = payout_->upiId();
    typed.bankName = payout_->bankName();
    typed.accountNumber = payout_->accountNumber();
    typed.ifsc = payout_->ifsc();
    typed.accountHolder = payout_->accountHolder();
    typed.payoutMethod = payout_->method();
    typed.maskStudentMobile = maskStudentMobile_;
    return typed;
}

TeacherProfileUpdate TeacherProfileForm::profileUpdate() const
{
    TeacherProfileUpdate update = Rules::profileUpdate(typed());
    // The rules work on text only, so the picked files are added afterwards; with nothing picked
    // the photo stays an empty optional.
    update.photo = photo_->picked();
    update.cv = cv_->picked();
    return update;
}

void TeacherProfileForm::saved(const std::optional<QString> &avatarUrl)
{
    // A save that returns no address, or an empty one, keeps the photo known before.
    if (avatarUrl && !avatarUrl->isEmpty())
        avatarUrl_ = avatarUrl;
    // The picks are dropped so that the next save does not send the same files again, and the
    // redraw then hides the Remove button.
    cv_->clearPick();
    photo_->clear();
    redraw();
}

void TeacherProfileForm::setSaving(bool saving)
{
    // Affects the button only; the inputs stay open for typing during a save.
    save_->setBusy(saving);
    save_->setLabel(saving ? QStringLiteral("Saving...") : saveText);
}

AvatarContent TeacherProfileForm::avatar(const QString &initial) const
{
    // The picker decides between a picked photo, the address and the initial; the page can use
    // this for its own photo box and show the same picture.
    return photo_->content(avatarAddress(), initial);
}

QWidget *TeacherProfileForm::saveButton() const
{
    return save_;
}

QString TeacherProfileForm::avatarAddress() const
{
    // Both no address and an empty one give an empty string; resolveImageUrl() is called only with
    // a real value.
    return avatarUrl_ && !avatarUrl_->isEmpty() ? resolveImageUrl(avatarUrl_) : QString();
}
