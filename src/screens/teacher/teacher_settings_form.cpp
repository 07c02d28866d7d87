// The settings page's form card: photo, fields, CV, biography, address,
// payout preferences, the privacy switch and the save button.

#include "screens/teacher/teacher_settings_screen.h"
#include "screens/teacher/teacher_settings_views.h"
#include "theme/fonts.h"
#include "widgets/action_button.h"
#include "widgets/avatar_picker_field.h"
#include "widgets/boxed_field.h"
#include "widgets/breakpoint_layout.h"
#include "widgets/busy_button.h"
#include "widgets/elided_label.h"
#include "widgets/file_picker.h"
#include "widgets/form_field.h"
#include "widgets/panel.h"
#include "widgets/toggle_switch.h"
#include "widgets/view_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace TeacherSettingsViews;

namespace {

const QColor lineGrey(0xE2E8F0);
const QColor tint(0xF8FAFC);

// Used twice in buildAddressGroup(), as the postal field's placeholder and as an argument to
// AddressPlaces, so one constant keeps the two equal.
const QString examplePostalCode = QStringLiteral("222001");

// Being a function rather than a constant like the colours above, it creates no QFont before the
// application object exists, which Qt fonts need.
QFont sectionCaption()
{
    return Fonts::spaced(Fonts::inter(10.5, QFont::ExtraBold), 0.6);
}

// Returns the box and hands its inner column back through lines, so the caller can add rows below
// the heading. The pointer is written without a test and must not be null. The column belongs to
// the box, and the box has no parent until the caller puts it into a layout.
QWidget *tintedBox(const QString &heading, QVBoxLayout **lines)
{
    auto *box = new Panel(PanelLook{tint, lineGrey, 16}, QMargins(16, 14, 16, 14));
    box->column()->setSpacing(10);
    box->column()->addWidget(plainLabel(heading, sectionCaption(), slate));
    *lines = box->column();
    return box;
}

ButtonLook uploadLook()
{
    return ButtonLook{Qt::white, accent, QColor(0xBFDBFE), 10, 12, QMargins(14, 8, 14, 8)};
}

// Equal stretch gives both widgets half of the width left after the spacing. The top alignment
// matters when one side is taller, for example through a wrapped caption: without it the shorter
// field would be centred and the two captions would no longer line up. The row takes ownership of
// both widgets.
QWidget *pair(QWidget *left, QWidget *right, int spacing)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(left, 1, Qt::AlignTop);
    layout->addWidget(right, 1, Qt::AlignTop);
    return row;
}

} // namespace

// Sets up an input that the caller has already created and wraps it with its caption. What comes
// back depends on the options: without helper text it is the FormField itself, with helper text it
// is a plain QWidget holding the FormField and the note. buildAddressGroup() casts the result and
// relies on the first case.
QWidget *TeacherSettingsScreen::field(const QString &label, QLineEdit *input, const QString &hint, const FieldOptions &options)
{
    input->setPlaceholderText(hint);
    input->setFont(options.isMono ? Fonts::mono(13, QFont::Bold) : Fonts::inter(13, QFont::Medium));
    // This is a hint for on-screen keyboards and not a validator, so letters can still arrive from
    // a hardware keyboard or a paste. TeacherSettingsRules::experienceYears() deals with such text
    // by giving no value.
    if (options.isNumber)
        input->setInputMethodHints(Qt::ImhDigitsOnly);
    input->setEnabled(options.enabled);
    // The rule is appended to the existing style sheet, since setting it alone would drop the
    // styling the input already has.
    if (!options.enabled)
        input->setStyleSheet(input->styleSheet() + QStringLiteral(" QLineEdit:disabled { color: #64748B; }"));
    // Captions are upper-cased here, so callers write them in normal case: "Full Name *" is shown
    // as "FULL NAME *".
    FormField *boxed = BoxedField::make(label.toUpper(), input, 42, options.enabled ? QColor() : QColor(0xF1F5F9));
    // Long captions wrap rather than widen a narrow row past the window.
    for (QLabel *caption : boxed->findChildren<QLabel *>()) {
        // The buddy link picks out the caption among all labels inside the field, so other labels
        // keep their wrapping. It works only while the caption has the input as its buddy.
        if (caption->buddy() == input)
            caption->setWordWrap(true);
    }
    if (options.helperText.isEmpty())
        return boxed;
    auto *holder = new QWidget;
    auto *lines = new QVBoxLayout(holder);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(5);
    lines->addWidget(boxed);
    lines->addWidget(BoxedField::note(options.helperText));
    return holder;
}

QWidget *TeacherSettingsScreen::field(const QString &label, QLineEdit *input, const QString &hint)
{
    return field(label, input, hint, FieldOptions{});
}

// Puts the sections together from top to bottom. The builders called here do more than return
// widgets: they also create the inputs and buttons and store them in the screen's members, so code
// that uses those members must run after this card has been built.
QWidget *TeacherSettingsScreen::buildProfileFormCard()
{
    auto *content = new QWidget;
    auto *lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    // The layout's own spacing is zero because the gaps differ: 18 or 20 pixels around sections
    // and dividers, but only 5 between the biography and its note. Each gap is therefore added by
    // hand, and a new section needs its own addSpacing().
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
    lines->addWidget(buildCvSection());
    lines->addSpacing(18);

    bioCtrl_ = BoxedField::textInput(4);
    bioCtrl_->setPlaceholderText(QStringLiteral("Write a brief professional summary about your teaching background, university "
                                                "experience, pedagogy, and subjects..."));
    lines->addWidget(BoxedField::make(QStringLiteral("BIOGRAPHY & TEACHING PHILOSOPHY (BIO)"), bioCtrl_));
    lines->addSpacing(5);
    lines->addWidget(BoxedField::note(QStringLiteral("Brief summary displayed to enrolled students on your course cards (Max 2000 characters).")));
    lines->addSpacing(18);
    lines->addWidget(buildAddressGroup());
    lines->addSpacing(20);
    lines->addWidget(BoxedField::divider());
    lines->addSpacing(18);
    lines->addWidget(buildPayoutPreferences());
    lines->addSpacing(20);
    lines->addWidget(BoxedField::divider());
    lines->addSpacing(18);
    lines->addWidget(buildPrivacyRow());
    lines->addSpacing(18);
    lines->addWidget(BoxedField::divider());
    lines->addSpacing(18);

    save_ = new BusyButton(QStringLiteral("Save Profile Changes"), accent, false);
    // Keeps the text next to the spinner while the button is busy, as on the PIN button.
    save_->setLabelShownWhileBusy(true);
    save_->setSpinnerDiameter(16);
    save_->setObjectName(QStringLiteral("saveSettings"));
    save_->setAccessibleName(QStringLiteral("Save Profile Changes"));
    save_->setLeadingIcon(QStringLiteral("check_rounded"));
    // The fixed policy keeps the button at its preferred size in both directions, and the right
    // alignment below places it at the card's edge.
    save_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(save_.data(), &QAbstractButton::clicked, this, [this] { save(); });
    lines->addWidget(save_, 0, Qt::AlignRight);
    return whiteCard(content, QStringLiteral("profileFormCard"));
}

// The remove button is placed inside the picker, and the picker's changed signal is what leads to
// redraw().
QWidget *TeacherSettingsScreen::buildPhotoSection()
{
    photoField_ = new AvatarPickerField(QStringLiteral("INSTRUCTOR PHOTO"), accent,
                                        QStringLiteral("Supported: JPG, PNG, WEBP (Max 3MB). Professional portrait recommended."));
    auto *remove = new QPushButton(QStringLiteral("Remove"));
    remove->setObjectName(QStringLiteral("removePhoto"));
    remove->setAccessibleName(QStringLiteral("Remove"));
    remove->setFlat(true);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setFont(Fonts::inter(12.5, QFont::Bold));
    remove->setStyleSheet(QStringLiteral("QPushButton { color: #DC2626; border: none; padding: 6px 8px; background: transparent; }"
                                         " QPushButton:focus { text-decoration: underline; }"));
    // The click goes straight to the picker and does not call redraw() itself, so the screen
    // learns of a removal only through the changed signal connected below.
    connect(remove, &QAbstractButton::clicked, photoField_.data(), &AvatarPickerField::clear);
    removePhoto_ = remove;
    photoField_->addButton(remove);
    connect(photoField_.data(), &AvatarPickerField::changed, this, &TeacherSettingsScreen::redraw);
    return photoField_;
}

// The inputs are created first because field() and the connections at the end need them. The first
// four fields go into a layout that reacts to the width, while the last two share a row made by
// pair(), which stays side by side at every width.
QWidget *TeacherSettingsScreen::buildFieldGrid()
{
    nameCtrl_ = BoxedField::lineInput();
    emailCtrl_ = BoxedField::lineInput();
    emailCtrl_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    mobileCtrl_ = BoxedField::lineInput();
    qualificationCtrl_ = BoxedField::lineInput();
    specializationCtrl_ = BoxedField::lineInput();
    experienceCtrl_ = BoxedField::lineInput();

    auto *grid = new QWidget;
    auto *rows = new QVBoxLayout(grid);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    auto *pairs = new QWidget;
    // Rows one and two stack their right-hand fields below 500 pixels.
    auto *paired = new BreakpointLayout([](int width) { return BreakpointArrangement{width >= 500 ? 2 : 1, 14, 12, false}; }, pairs);
    paired->setContentsMargins(0, 0, 0, 0);
    // The order of these four calls decides the rows. With two columns, name stands beside email
    // and mobile beside qualification; with one column they run down in the same order.
    paired->addWidget(field(QStringLiteral("Full Name *"), nameCtrl_, QStringLiteral("Your full name")));
    paired->addWidget(field(QStringLiteral("Email Address *"), emailCtrl_, QStringLiteral("meera.iyer@example.com")));
    FieldOptions mobile;
    // The number is for display only: TeacherSettingsRules::profileUpdate() copies no mobile
    // number, so enabling the input would let users type a change that is not carried into the
    // update.
    mobile.enabled = false;
    mobile.isMono = true;
    mobile.helperText = QStringLiteral("Mobile number is fixed for faculty login authentication.");
    paired->addWidget(field(QStringLiteral("Registered Mobile (Login ID)"), mobileCtrl_, QStringLiteral("Mobile"), mobile));
    paired->addWidget(field(QStringLiteral("Highest Qualification"), qualificationCtrl_, QStringLiteral("e.g. M.Sc Chemistry, Ph.D, B.Ed")));
    rows->addWidget(pairs);
    FieldOptions number;
    number.isNumber = true;
    rows->addWidget(pair(field(QStringLiteral("Subject Specialization"), specializationCtrl_, QStringLiteral("e.g. Organic Chemistry, Physics")),
                         field(QStringLiteral("Teaching Experience (Years)"), experienceCtrl_, QStringLiteral("e.g. 5"), number), 14));

    // The ID card and the photo's initial follow these as they are typed.
    for (QLineEdit *listened : {nameCtrl_.data(), specializationCtrl_.data(), experienceCtrl_.data()})
        connect(listened, &QLineEdit::textChanged, this, &TeacherSettingsScreen::redraw);
    return grid;
}

// Shows the tile for an uploaded CV above the upload and remove buttons. The tile, both buttons
// and the upload label are kept in members, so they can be changed later without building the
// section again.
QWidget *TeacherSettingsScreen::buildCvSection()
{
    QVBoxLayout *lines = nullptr;
    QWidget *box = tintedBox(QStringLiteral("CURRICULUM VITAE / RESUME (CV)"), &lines);

    auto *tile = new Panel(PanelLook{Qt::white, lineGrey, 12}, QMargins(12, 10, 12, 10));
    tile->setObjectName(QStringLiteral("cvUploadedTile"));
    auto *tileRow = new QHBoxLayout;
    tileRow->setSpacing(10);
    tileRow->addWidget(iconTile(QStringLiteral("picture_as_pdf_rounded"), 34, 20, QColor(0xFEF2F2), red, 10));
    auto *tileTexts = new QVBoxLayout;
    tileTexts->setSpacing(1);
    tileTexts->addWidget(plainLabel(QStringLiteral("Curriculum Vitae (Uploaded)"), Fonts::inter(12.5, QFont::Bold), dark));
    tileTexts->addWidget(plainLabel(QStringLiteral("Verified Faculty Document"), Fonts::inter(11), green));
    tileRow->addLayout(tileTexts, 1);
    tile->column()->addLayout(tileRow);
    cvTile_ = tile;
    lines->addWidget(tile);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    ClickPanel *upload = actionButton(QStringLiteral("upload_file_outlined"), QStringLiteral("Upload Resume / CV"), uploadLook());
    upload->setObjectName(QStringLiteral("uploadCv"));
    // The label is found by its text, so the string compared here must stay the same as the one
    // given to actionButton() above. If only one of them is changed, the loop finds nothing and
    // uploadCvLabel_ is not set.
    for (QLabel *label : upload->findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("Upload Resume / CV"))
            uploadCvLabel_ = label;
    }
    connect(upload, &QAbstractButton::clicked, this, [this] { pickCv(); });
    uploadCv_ = upload;
    buttons->addWidget(upload, 1);
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("removeCv"));
    remove->setIcon(QIcon(iconOf(QStringLiteral("delete_outline_rounded"), 20, red)));
    remove->setIconSize(QSize(20, 20));
    remove->setAutoRaise(true);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setToolTip(QStringLiteral("Remove CV"));
    remove->setAccessibleName(QStringLiteral("Remove CV"));
    // The picked file is dropped before redraw() runs, so the redraw already sees the empty
    // selection. Nothing is sent from here.
    connect(remove, &QAbstractButton::clicked, this, [this] {
        pickedCv_.reset();
        redraw();
    });
    removeCv_ = remove;
    buttons->addWidget(remove);
    lines->addLayout(buttons);
    lines->addWidget(BoxedField::note(QStringLiteral("Supported formats: PDF, DOC, DOCX (Max size: 5MB).")));
    lines->addWidget(pickRefusalLabel(QStringLiteral("uploadCvError"), Fonts::inter(11, QFont::DemiBold), QColor(0xF43F5E)));
    return box;
}

// The address takes a full row, while city, state and postal code are handed together to
// AddressPlaces, which becomes one row of the group.
QWidget *TeacherSettingsScreen::buildAddressGroup()
{
    addressCtrl_ = BoxedField::lineInput();
    cityCtrl_ = BoxedField::lineInput();
    stateCtrl_ = BoxedField::lineInput();
    pinCodeCtrl_ = BoxedField::lineInput();

    auto *group = new QWidget;
    auto *lines = new QVBoxLayout(group);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);
    lines->addWidget(field(QStringLiteral("Communication & Postal Address"), addressCtrl_,
                           QStringLiteral("House / Flat No., Department / Street, Landmark, Colony...")));
    // The three casts are valid only because these fields have no helper text, so field() returns
    // the FormField itself. Adding a helper text to one of them would make it return a plain
    // holder widget, and using the cast pointer would then be undefined behaviour.
    auto *city = static_cast<FormField *>(field(QStringLiteral("City / District"), cityCtrl_, QStringLiteral("e.g. Jaunpur")));
    auto *state = static_cast<FormField *>(field(QStringLiteral("State"), stateCtrl_, QStringLiteral("e.g. Uttar Pradesh")));
    FieldOptions mono;
    mono.isMono = true;
    auto *postal = static_cast<FormField *>(field(QStringLiteral("PIN"), pinCodeCtrl_, examplePostalCode, mono));
    lines->addWidget(new AddressPlaces(city, state, postal, examplePostalCode));
    // The card's location line, made by cardLocation(), depends on the city and state alone, so
    // the address and postal code are not connected.
    for (QLineEdit *listened : {cityCtrl_.data(), stateCtrl_.data()})
        connect(listened, &QLineEdit::textChanged, this, &TeacherSettingsScreen::redraw);
    return group;
}

// Builds the inputs for both payout methods whatever the current choice is. profileUpdate() copies
// the UPI and the bank values alike, so details typed for one method are still passed on when the
// other is chosen.
QWidget *TeacherSettingsScreen::buildPayoutPreferences()
{
    upiCtrl_ = BoxedField::lineInput();
    bankNameCtrl_ = BoxedField::lineInput();
    accountNumberCtrl_ = BoxedField::lineInput();
    ifscCtrl_ = BoxedField::lineInput();
    accountHolderCtrl_ = BoxedField::lineInput();

    auto *section = new QWidget;
    auto *lines = new QVBoxLayout(section);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(12);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(elidedLabel(QStringLiteral("PAYOUT & SETTLEMENT PREFERENCES"), sectionCaption(), slate), 1);
    QWidget *share = pill(QString(), green);
    // The lookup must come before the renaming on the next line, because it searches for the label
    // by the name "pillText". It also relies on pill() giving its label that name, as the result
    // is used without a null test.
    sharePill_ = share->findChild<QLabel *>(QStringLiteral("pillText"));
    sharePill_->setObjectName(QStringLiteral("facultySharePill"));
    head->addWidget(share);
    lines->addLayout(head);

    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    // The second argument is a key rather than a caption. TeacherSettingsRules compares the method
    // with "upi" exactly and treats every other value as a bank transfer, so changing this key
    // means changing the rules too.
    upiTile_ = new MethodTile(QStringLiteral("UPI ID (VPA)"), QStringLiteral("upi"));
    bankTile_ = new MethodTile(QStringLiteral("Bank Transfer"), QStringLiteral("bank"));
    for (MethodTile *tile : {upiTile_.data(), bankTile_.data()}) {
        // Each lambda captures its own tile by value, so one loop can serve both. The click only
        // passes the tile's method on, and choosePayoutMethod() decides what follows.
        connect(tile, &QAbstractButton::clicked, this, [this, tile] { choosePayoutMethod(tile->method()); });
        tiles->addWidget(tile, 1);
    }
    lines->addLayout(tiles);

    FieldOptions upi;
    upi.isMono = true;
    upi.helperText = QStringLiteral("Earnings are settled automatically to this registered UPI VPA.");
    // With helper text set, field() returns the holder widget, so upiFields_ covers the caption,
    // the input and the note as one piece.
    upiFields_ = field(QStringLiteral("Virtual Payment Address (UPI ID)"), upiCtrl_,
                       QStringLiteral("e.g. meera.iyer@okhdfcbank or 9876543210@ybl"), upi);
    lines->addWidget(upiFields_);

    // The four bank inputs share one parent widget, so bankFields_ can stand for all of them, as
    // upiFields_ does for the other method.
    auto *bank = new QWidget;
    auto *bankRows = new QVBoxLayout(bank);
    bankRows->setContentsMargins(0, 0, 0, 0);
    bankRows->setSpacing(10);
    bankRows->addWidget(pair(field(QStringLiteral("Account Holder Name"), accountHolderCtrl_, QStringLiteral("As per bank passbook")),
                             field(QStringLiteral("Bank Name"), bankNameCtrl_, QStringLiteral("e.g. State Bank of India")), 10));
    FieldOptions mono;
    mono.isMono = true;
    bankRows->addWidget(pair(field(QStringLiteral("Account Number"), accountNumberCtrl_, QStringLiteral("e.g. 302145678912"), mono),
                             field(QStringLiteral("IFSC Code"), ifscCtrl_, QStringLiteral("e.g. SBIN0001234"), mono), 10));
    bankFields_ = bank;
    lines->addWidget(bank);
    return section;
}

QWidget *TeacherSettingsScreen::buildPrivacyRow()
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
    // toggled is emitted for setChecked() calls in code as well as for clicks. When the switch is
    // merely brought in line with maskStudentMobile_, the values are equal and the handler stops,
    // so redraw() runs only for a real change.
    connect(maskSwitch_.data(), &QAbstractButton::toggled, this, [this](bool on) {
        if (on == maskStudentMobile_)
            return;
        maskStudentMobile_ = on;
        redraw();
    });
    layout->addWidget(maskSwitch_, 0, Qt::AlignVCenter);
    return row;
}
