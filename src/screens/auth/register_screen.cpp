/*
 * Collects the details of a student or teacher, checks them, sends them off and reports the
 * outcome. The state lives in plain members; methods change those and refresh() copies them into
 * the widgets, so a change shows only after refresh() has run. The form is built once and moves
 * between the screen, where it is parked, and the holder that each load of the media makes. The
 * awaiting methods can outlive the screen, so they test a QPointer after an await before touching
 * members. submit() validates, and send() turns the reply or failure into a dialog or an error
 * text.
 */
#include "screens/auth/register_screen.h"

#include "models/field_errors.h"
#include "screens/auth/register_screen_views.h"
#include "utils/api_exception.h"
#include "services/facade_support.h"
#include "theme/fonts.h"
#include "widgets/back_button.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/card_container.h"
#include "widgets/dialog_result.h"
#include "widgets/display_text.h"
#include "widgets/drop_down.h"
#include "widgets/navigation_stack.h"
#include "widgets/role_switch.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using RegisterViews::field;

namespace {

const QColor pageBackground(0xF0F4F9);
const QColor ink(0x0F172A);

// The fallback text given to errorText() where submit() and send() report a failure.
const QString unreachable = QStringLiteral("Could not reach the server. Please try again.");

// Turns optional input into a value or nothing, so a blank field is not sent as empty text: " BA "
// gives "BA", and three spaces give nothing.
std::optional<QString> trimmedOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The dialog after a successful application. It has one way out, its button:
// neither Escape nor the window's close button dismisses it. The screen awaits
// its closing and then deletes it (deleted on close, it would be gone before
// the awaited signal arrives).
class SuccessDialog : public QDialog
{
public:
    // With CustomizeWindowHint the window gets just the decorations named here, a title and no
    // close button. The message is set as the body text, and the parent owns the dialog until it
    // is deleted.
    SuccessDialog(const QString &message, QWidget *parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("registrationSubmitted"));
        setWindowTitle(QStringLiteral("Registration Submitted"));
        setModal(true);
        setMinimumWidth(340);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 22, 24, 18);
        column->setSpacing(12);
        QLabel *title = plainLabel(QStringLiteral("Registration Submitted"), Fonts::inter(17, QFont::ExtraBold), ink);
        column->addWidget(title);
        QLabel *body = plainLabel(message, Fonts::inter(13, QFont::Normal), QColor(0x475569));
        body->setObjectName(QStringLiteral("registrationMessage"));
        body->setWordWrap(true);
        column->addWidget(body);
        auto *back = new QPushButton(QStringLiteral("Back to Login"));
        back->setObjectName(QStringLiteral("backToLogin"));
        back->setDefault(true);
        back->setCursor(Qt::PointingHandCursor);
        back->setFont(Fonts::inter(13, QFont::ExtraBold));
        back->setStyleSheet(QStringLiteral("QPushButton { color: #1754F7; background: transparent; border: none; padding: 8px 4px; }"
                                           "QPushButton:focus { text-decoration: underline; }"));
        // accept() is the one call that closes this dialog, and its closing is what send() waits
        // for.
        connect(back, &QPushButton::clicked, this, &QDialog::accept);
        column->addWidget(back, 0, Qt::AlignRight);
    }

    // QDialog passes both Escape and a close request through reject(), so an empty body leaves the
    // dialog open. accept() does not come through here.
    void reject() override {}
};

} // namespace

// The inputs are created first because buildCard() places them in the form. The order of the body
// matters too: parkForm() needs form_, refresh() needs every widget made by buildCard(), and the
// view comes last because its callback, showForm(), uses all of them.
RegisterScreen::RegisterScreen(QWidget *parent)
    : QWidget(parent)
    , name_(RegisterViews::lineInput())
    , mobile_(RegisterViews::lineInput(10))
    , email_(RegisterViews::lineInput())
    , state_(RegisterViews::lineInput())
    , city_(RegisterViews::lineInput())
    , pin_(RegisterViews::lineInput(10))
    , targetDegree_(RegisterViews::lineInput())
    , qualification_(RegisterViews::lineInput())
    , specialization_(RegisterViews::lineInput())
    , experience_(RegisterViews::lineInput())
    , bio_(RegisterViews::textInput(3))
    , medium_(new DropDown)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, pageBackground);
    setPalette(palette);

    // Input method hints shape an on-screen keyboard; the length checks are made in submit().
    mobile_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    experience_->setInputMethodHints(Qt::ImhDigitsOnly);
    pin_->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    pin_->setEchoMode(QLineEdit::Password);
    // Enter in the PIN field does the same as the submit button. The returned task is dropped,
    // which does not stop a QCoro coroutine; it runs on by itself.
    connect(pin_, &QLineEdit::returnPressed, this, [this] { submit(); });

    medium_->setFont(Fonts::inter(13.5, QFont::Medium));
    // The width follows the minimum length of 8 characters set below, not the longest entry, so a
    // long medium name cannot widen the card.
    medium_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    medium_->setMinimumContentsLength(8);
    medium_->view()->setTextElideMode(Qt::ElideRight);
    medium_->setStyleSheet(QStringLiteral("QComboBox { background: transparent; border: none; padding: 0; color: #0F172A; }"));
    // activated comes from a choice by the user and not from setCurrentIndex(), so showForm() has
    // to set selectedMedium_ itself when it fills the list.
    connect(medium_, &QComboBox::activated, this, [this](int index) {
        selectedMedium_ = medium_->itemData(index).toString();
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the viewport nor the content fills its background, so the page colour set on the
    // screen shows around the card.
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *centred = new QHBoxLayout(content);
    centred->setContentsMargins(20, 20, 20, 20);
    // The card has the stretch factor and takes the width first, up to its maximum of 460. What is
    // left goes to the two spacers in equal parts: of 960 inside the margins, 500 remain, 250 on
    // each side.
    centred->addStretch(0);
    QWidget *card = buildCard();
    centred->addWidget(card, 1, Qt::AlignTop);
    centred->addStretch(0);
    scroll->setWidget(content);
    form_ = scroll;
    // Gives the scroll area a parent and hides it, since it is in no layout until showForm() puts
    // it in one.
    parkForm();

    // Brings the freshly built widgets in line with the initial state: student role, no error, not
    // busy.
    refresh();
    // The form waits behind the kit's spinner until the media are asked for.
    view_ = new AsyncView<Choices>(&RegisterScreen::loadMediums,
                                   [this](const Choices &media, const auto &) { return showForm(media); });
    // Whenever the view leaves the loaded phase, the form goes back to the screen, so it does not
    // hang on the life of the holder that showed it.
    connect(view_, &AsyncViewBase::phaseChanged, this, [this](AsyncViewBase::Phase phase) {
        if (phase != AsyncViewBase::Phase::loaded)
            parkForm();
    });
    column->addWidget(view_, 1);
}

void RegisterScreen::parkForm()
{
    // Setting the parent takes the form out of its holder and that holder's layout. The inputs are
    // untouched, so their text is still there when showForm() shows the form again.
    form_->hide();
    form_->setParent(this);
}

RegisterScreen::~RegisterScreen() = default;

QWidget *RegisterScreen::buildAppBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("registerAppBar"));
    bar->setFixedHeight(56);
    // Selecting by object name keeps the background and the border off the button and the label
    // inside the bar.
    bar->setStyleSheet(QStringLiteral("#registerAppBar { background: white; border-bottom: 1px solid #E2E8F0; }"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(8);
    auto *back = new BackButton;
    back->setIcon(iconOf(QStringLiteral("arrow_back_rounded"), 22, ink));
    back->setIconSize(QSize(22, 22));
    back->setFixedSize(40, 40);
    back->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; background: transparent; }"
                                       "QToolButton:hover, QToolButton:focus { background: #F1F5F9; }"));
    row->addWidget(back);
    row->addWidget(plainLabel(QStringLiteral("Create Account"), Fonts::jakarta(18, QFont::ExtraBold), ink),
                   1);
    return bar;
}

// Builds the form from top to bottom, enters each field in fields_ under its key, and fixes the
// tab order at the end. The card is returned without a parent; the constructor puts it into the
// scroll area's layout.
QWidget *RegisterScreen::buildCard()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    roleSwitch_ = new RoleSwitch(RoleSwitch::Style::bordered);
    roleSwitch_->tab(UserRole::student)->setObjectName(QStringLiteral("studentTab"));
    roleSwitch_->tab(UserRole::teacher)->setObjectName(QStringLiteral("teacherTab"));
    connect(roleSwitch_, &RoleSwitch::chosen, this, &RegisterScreen::selectRole);
    column->addWidget(roleSwitch_);

    // Starts empty; refresh() fills it and shows it just while errorMessage_ has a value.
    errorBox_ = plainLabel(QString(), Fonts::inter(12, QFont::DemiBold), QColor(0xF43F5E));
    errorBox_->setObjectName(QStringLiteral("registerError"));
    errorBox_->setWordWrap(true);
    errorBox_->setStyleSheet(QStringLiteral("#registerError { background: rgba(244, 63, 94, 20); border-radius: 12px; padding: 10px 12px; }"));
    column->addWidget(errorBox_);

    // The key ties a field to its errors: showRefusal() drops messages whose key is not in
    // fields_, and refresh() looks up both error maps by it. "photo" and "cv" have to match the
    // keys used in pickPhoto() and pickCv().
    const auto add = [this](const char *key, FormField *shown) {
        fields_.insert(QString::fromLatin1(key), shown);
        return shown;
    };
    column->addWidget(add("name", field(QStringLiteral("Full Name *"), name_)));
    column->addWidget(add("mobile", field(QStringLiteral("Mobile Number *"), mobile_)));
    // Kept in a member as well, because refresh() changes its caption with the role: the email is
    // required of teachers and optional for students.
    emailField_ = add("email", field(QStringLiteral("Email Address"), email_));
    column->addWidget(emailField_);
    column->addWidget(add("registered_medium_id", field(QStringLiteral("Medium of Instruction"), medium_)));

    // What belongs to one role sits in a widget of its own, so refresh() can switch it with a
    // single call. Hiding clears nothing: text typed as a teacher is still there after a change to
    // student and back.
    studentPart_ = new QWidget;
    auto *studentColumn = new QVBoxLayout(studentPart_);
    studentColumn->setContentsMargins(0, 0, 0, 0);
    studentColumn->addWidget(add("target_degree", field(QStringLiteral("Target Degree (e.g. BA, B.Sc)"), targetDegree_)));
    column->addWidget(studentPart_);

    teacherPart_ = new QWidget;
    auto *teacherColumn = new QVBoxLayout(teacherPart_);
    teacherColumn->setContentsMargins(0, 0, 0, 0);
    teacherColumn->setSpacing(14);
    teacherColumn->addWidget(add("qualification", field(QStringLiteral("Highest Qualification *"), qualification_)));
    teacherColumn->addWidget(
        add("subject_specialization", field(QStringLiteral("Subject Specialization *"), specialization_)));
    teacherColumn->addWidget(add("experience_years", field(QStringLiteral("Years of Experience"), experience_)));
    teacherColumn->addWidget(add("bio", field(QStringLiteral("Short Bio"), bio_)));
    photoButton_ = new RegisterViews::UploadButton(QStringLiteral("Upload Photo"), QStringLiteral("image_outlined"));
    photoButton_->setObjectName(QStringLiteral("uploadPhoto"));
    cvButton_ = new RegisterViews::UploadButton(QStringLiteral("Upload CV/Resume"), QStringLiteral("description_outlined"));
    cvButton_->setObjectName(QStringLiteral("uploadCv"));
    connect(photoButton_, &QAbstractButton::clicked, this, [this] { pickPhoto(); });
    connect(cvButton_, &QAbstractButton::clicked, this, [this] { pickCv(); });
    auto *uploads = new QHBoxLayout;
    uploads->setSpacing(12);
    // No caption and no box, as the button paints its own label and frame; the field around it is
    // there to show an error.
    uploads->addWidget(add("photo", field(QString(), photoButton_, false)), 1, Qt::AlignTop);
    uploads->addWidget(add("cv", field(QString(), cvButton_, false)), 1, Qt::AlignTop);
    teacherColumn->addLayout(uploads);
    column->addWidget(teacherPart_);

    auto *place = new QHBoxLayout;
    place->setSpacing(12);
    // Aligned to the top so that the two fields stay level when one of them grows by an error
    // text.
    place->addWidget(add("state", field(QStringLiteral("State"), state_)), 1, Qt::AlignTop);
    place->addWidget(add("city", field(QStringLiteral("City"), city_)), 1, Qt::AlignTop);
    column->addLayout(place);
    column->addWidget(add("pin_code", field(QStringLiteral("Set PIN / Password *"), pin_)));

    column->addSpacing(4);
    // The label and colour are those of the initial role; refresh() sets both again for the
    // current one.
    submit_ = new BusyButton(QStringLiteral("Register as Student"), QColor(0x1754F7), false);
    submit_->setObjectName(QStringLiteral("registerSubmit"));
    submit_->setDefault(true);
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(submit_);

    QLabel *note = plainLabel(QStringLiteral("Your registration will be reviewed by the admin before you can log in."),
                             Fonts::inter(11, QFont::Medium), QColor(0x64748B));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    column->addWidget(note);

    // Follows the form as it is seen. Without it, Tab would go by the order in which the widgets
    // were created, where state, city and PIN come before the target degree.
    const QList<QWidget *> order{roleSwitch_->tab(UserRole::student),
                                 roleSwitch_->tab(UserRole::teacher),
                                 name_,
                                 mobile_,
                                 email_,
                                 medium_,
                                 targetDegree_,
                                 qualification_,
                                 specialization_,
                                 experience_,
                                 bio_,
                                 photoButton_,
                                 cvButton_,
                                 state_,
                                 city_,
                                 pin_,
                                 submit_};
    // Links neighbours pair by pair, first to second, then second to third. This has to wait until
    // the widgets are in the card, since setTabOrder() needs both in the same window.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    auto *card = new CardContainer(content, 22);
    card->setObjectName(QStringLiteral("registerCard"));
    card->setCornerRadius(24);
    // Has to stay limited for the spacers in the constructor to have any width to share.
    card->setMaximumWidth(460);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return card;
}

// Turns any failure into an empty optional, so the view still gets a value and shows the form; a
// teacher can apply without a medium. Being static, it uses nothing of the screen and needs no
// check that the screen still exists.
QCoro::Task<RegisterScreen::Choices> RegisterScreen::loadMediums()
{
    try {
        co_return co_await RegisterApi::mediums();
    } catch (...) {
        // No message: a student cannot then get past the medium check.
        co_return std::nullopt;
    }
}

QWidget *RegisterScreen::showForm(const Choices &media)
{
    // After a failed load the earlier list and choice stay as they were. An empty list is a
    // success too, but leaves nothing selected.
    if (media) {
        media_ = *media;
        // The first medium is chosen in advance, in the state as well as in the box below. Each
        // successful load starts again from it.
        selectedMedium_ = media_.isEmpty() ? std::nullopt : std::optional<QString>(media_.first().id);
        medium_->clear();
        for (const MediumOption &option : std::as_const(media_))
            medium_->addItem(option.name, option.id);
        medium_->setCurrentIndex(media_.isEmpty() ? -1 : 0);
    }
    // The form outlives a load, so typing survives F5: each load's holder
    // takes it over from the one before.
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(form_);
    // parkForm() hid the form explicitly, so being placed in a layout does not bring it back by
    // itself.
    form_->show();
    refresh();
    return holder;
}

QCoro::Task<> RegisterScreen::pickPhoto()
{
    // Becomes null if the screen is deleted while the file dialog is open; each path below asks it
    // before using a member.
    QPointer<RegisterScreen> self(this);
    try {
        std::optional<PickedFile> file = co_await pickFile(QStringLiteral("photo"), PickFileType::image, QStringList(), this);
        // No file means that nothing was picked: an earlier photo and its messages stay as they
        // are.
        if (!self || !file)
            co_return;
        photo_ = std::move(file);
        // A good pick settles both kinds of error on this field, the service's and the refusal of
        // an earlier pick.
        fieldErrors_.remove(QStringLiteral("photo"));
        pickRefusals_.remove(QStringLiteral("photo"));
    } catch (const FileRefused &refused) {
        if (!self)
            co_return;
        // A refused file leaves photo_ alone, so a photo picked before is still the one that is
        // sent. The reason appears under the button, while other failures go to the box at the
        // top.
        pickRefusals_.insert(QStringLiteral("photo"), refused.text());
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        errorMessage_ = errorText(error);
    }
    refresh();
}

// Works as pickPhoto() does, with its own key and member, and offers documents by extension
// instead of images.
QCoro::Task<> RegisterScreen::pickCv()
{
    QPointer<RegisterScreen> self(this);
    try {
        const QStringList extensions{QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx")};
        std::optional<PickedFile> file = co_await pickFile(QStringLiteral("cv"), PickFileType::custom, extensions, this);
        if (!self || !file)
            co_return;
        cv_ = std::move(file);
        fieldErrors_.remove(QStringLiteral("cv"));
        pickRefusals_.remove(QStringLiteral("cv"));
    } catch (const FileRefused &refused) {
        if (!self)
            co_return;
        pickRefusals_.insert(QStringLiteral("cv"), refused.text());
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        errorMessage_ = errorText(error);
    }
    refresh();
}

QCoro::Task<> RegisterScreen::submit()
{
    // The button and Enter in the PIN field both lead here; a second call during a submission ends
    // at once, so no application is sent twice.
    if (busy_)
        co_return;
    const QString name = name_->text().trimmed();
    const QString mobile = mobile_->text().trimmed();
    const QString pin = pin_->text().trimmed();
    // Just the service's answers to the last attempt are dropped; refusals of picked files stay in
    // pickRefusals_.
    fieldErrors_.clear();
    // Lengths count after trimming. A mobile number of 9 characters is refused, as is the PIN
    // "123", while "1234" passes; the input itself stops at 10.
    if (name.isEmpty() || mobile.size() != 10 || pin.size() < 4) {
        errorMessage_ = QStringLiteral("Please fill in name, a valid 10-digit mobile number, and a PIN of at least 4 digits.");
        // Needed here because the guard does not exist yet. The returns further down call no
        // refresh() and rely on the one handed to the guard.
        refresh();
        co_return;
    }

    errorMessage_.reset();
    BusyGuard busy(this, busy_, [this] { refresh(); });

    if (role_ == UserRole::teacher) {
        const QString email = email_->text().trimmed();
        const QString qualification = qualification_->text().trimmed();
        const QString specialization = specialization_->text().trimmed();
        if (email.isEmpty() || qualification.isEmpty() || specialization.isEmpty()) {
            errorMessage_ = QStringLiteral("Email, qualification, and subject specialization are required for faculty registration.");
            co_return;
        }
        TeacherRegistration registration;
        registration.name = name;
        registration.mobile = mobile;
        registration.email = email;
        registration.qualification = qualification;
        registration.subjectSpecialization = specialization;
        bool whole = false;
        // Text that is not a whole number counts as 0: "5" gives 5, while a blank field or "2.5"
        // gives 0.
        registration.experienceYears = experience_->text().trimmed().toInt(&whole);
        if (!whole)
            registration.experienceYears = 0;
        // May be empty, unlike for a student, so a teacher can apply even when the media could not
        // be loaded.
        registration.mediumId = selectedMedium_;
        registration.state = trimmedOrNone(state_->text());
        registration.city = trimmedOrNone(city_->text());
        registration.bio = trimmedOrNone(bio_->toPlainText());
        registration.pinCode = pin;
        // The files are copied, not moved, so they are still there for another attempt after a
        // refusal.
        registration.photo = photo_;
        registration.cv = cv_;
        // The guard moves along, so the busy state lasts as long as send() needs it. No member is
        // used after this await, which is why submit() has no QPointer of its own.
        co_await send(std::move(busy), RegisterApi::registerTeacher(std::move(registration)));
        co_return;
    }

    if (!selectedMedium_) {
        errorMessage_ = QStringLiteral("Please select your medium of instruction.");
        co_return;
    }
    // The facade refuses such an id before sending; telling it apart here
    // leaves every RecordError of the call to the reply.
    try {
        // Called for its exception alone; the number is not used. Left to the later call, a bad id
        // would reach send() as a RecordError and be shown there as an accepted application.
        Facade::decimalInteger(*selectedMedium_, "medium id");
    } catch (const RecordError &error) {
        errorMessage_ = errorText(error, unreachable);
        co_return;
    }
    StudentRegistration registration;
    registration.name = name;
    registration.mobile = mobile;
    registration.email = trimmedOrNone(email_->text());
    registration.mediumId = *selectedMedium_;
    registration.targetDegree = trimmedOrNone(targetDegree_->text());
    registration.state = trimmedOrNone(state_->text());
    registration.city = trimmedOrNone(city_->text());
    registration.pinCode = pin;
    co_await send(std::move(busy), RegisterApi::registerStudent(std::move(registration)));
}

// Awaits the call and sorts its outcome. A message, or a RecordError, leads to the success dialog;
// the other failures set errorMessage_ and leave message empty. The dialog is opened after the try
// block because co_await is not allowed inside a handler.
QCoro::Task<> RegisterScreen::send(BusyGuard busy, QCoro::Task<QString> registration)
{
    QPointer<RegisterScreen> self(this);
    std::optional<QString> message;
    try {
        message = co_await std::move(registration);
    } catch (const ApiException &refusal) {
        if (!self)
            co_return;
        errorMessage_ = errorText(refusal);
        showRefusal(FieldErrors::fromRefusal(refusal));
    } catch (const RecordError &) {
        // The service accepted the application (2xx) but sent no message text.
        message = QStringLiteral("Your application has been received and will be reviewed by the admin.");
    } catch (const OutcomeUnknownError &) {
        if (!self)
            co_return;
        // Here it is not known whether the application arrived, so the text must not call it
        // failed.
        errorMessage_ = WriteResults::mayHaveGoneThrough(QStringLiteral("Your application"));
    } catch (...) {
        if (!self)
            co_return;
        errorMessage_ = errorText(std::current_exception(), unreachable);
    }
    // Without a message the error is already set, and the form stays open for another attempt.
    if (!self || !message)
        co_return;

    // Busy stays on while the dialog is open; its one button closes it.
    auto *dialog = new SuccessDialog(*message, this);
    // open() returns at once, unlike exec(), so the coroutine waits in the next line without a
    // nested event loop.
    dialog->open();
    co_await dialogResult(dialog);
    // The dialog is a child of the screen and goes with it, so it must not be touched either once
    // the screen is gone.
    if (!self)
        co_return;
    // The wait ends on a signal from the dialog, so deleting it directly could destroy it while it
    // is still emitting.
    dialog->deleteLater();
    // The guard is settled before the screen is left, since its callback works on this screen's
    // widgets.
    busy.release();
    backToOpener();
}

// Of several messages for a field the first is taken: "a", "b" shows "a". Unknown keys and empty
// lists are passed over; errorMessage_ still reports the refusal as a whole. The caller has to see
// to the refresh.
void RegisterScreen::showRefusal(const FieldErrors &errors)
{
    for (const FieldErrors::Field &field : errors.fields) {
        if (fields_.contains(field.key) && !field.messages.isEmpty())
            fieldErrors_.insert(field.key, field.messages.constFirst());
    }
}

void RegisterScreen::backToOpener()
{
    NavigationStack *stack = NavigationStack::containing(this);
    // Pops just when this screen is on top; otherwise pop() would close a different one. Outside a
    // stack nothing happens.
    if (stack && stack->top() == this)
        stack->pop();
}

// Changes the role and nothing else: typed text, picked files and errors stay.
void RegisterScreen::selectRole(UserRole role)
{
    role_ = role;
    refresh();
}

// Writes the whole state into the widgets and changes none of it, so it can be called at any time
// once the card is built, and repeated calls do no harm.
void RegisterScreen::refresh()
{
    const bool teacher = role_ == UserRole::teacher;
    roleSwitch_->setRole(role_);
    errorBox_->setText(displayText(errorMessage_.value_or(QString())));
    errorBox_->setVisible(errorMessage_.has_value());
    emailField_->setCaption(teacher ? QStringLiteral("Email Address *") : QStringLiteral("Email Address"));
    studentPart_->setVisible(!teacher);
    teacherPart_->setVisible(teacher);
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        // The service's word on a field goes before a refused pick's.
        std::optional<QString> error;
        // With both errors on "photo", the service's is shown; once submit() clears fieldErrors_,
        // the refusal shows again.
        if (const auto said = fieldErrors_.constFind(it.key()); said != fieldErrors_.cend())
            error = *said;
        else if (const auto refused = pickRefusals_.constFind(it.key()); refused != pickRefusals_.cend())
            error = *refused;
        // Fields without an error get an empty optional, which takes away a message shown earlier.
        it.value()->setError(error);
    }
    photoButton_->setFileName(photo_ ? std::optional<QString>(photo_->filename) : std::nullopt);
    cvButton_->setFileName(cv_ ? std::optional<QString>(cv_->filename) : std::nullopt);

    submit_->setLabel(teacher ? QStringLiteral("Submit Faculty Application") : QStringLiteral("Register as Student"));
    submit_->setColor(teacher ? QColor(0x4338CA) : QColor(0x1754F7));
    submit_->setBusy(busy_);
}
