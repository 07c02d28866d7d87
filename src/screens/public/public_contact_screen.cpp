/*
 * Builds the helpdesk page and sends its enquiry form. The constructor stacks the page header, a
 * view that loads the contact details into tiles, and the form, then calls refresh() for the
 * starting look. A press of the button runs submit(), which has validate() fill the messages in
 * `checks_`, shows them, and on a pass sends the trimmed texts and waits for the receipt. The
 * outcome is kept in `successMessage_`, `error_` and `busy_`, and refresh() copies that state to
 * the widgets. buildForm() has to run before refresh(), which uses the boxes it creates.
 */
#include "screens/public/public_contact_screen.h"

#include "config.h"
#include "screens/public/info_pages.h"
#include "utils/api_exception.h"
#include "services/public_api.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "widgets/busy_button.h"
#include "widgets/busy_guard.h"
#include "widgets/display_text.h"
#include "widgets/form_field.h"
#include "widgets/panel.h"
#include "widgets/view_helpers.h"
#include "widgets/write_result.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

using InfoPages::brandBlue;
using InfoPages::ink;
using InfoPages::label;
using InfoPages::slate;

namespace {

const QColor indigo(0x4F46E5);
const QColor rose(0xF43F5E);
const QColor green(0x059669);

// validate() trims the text before a rule sees it, so a name of three spaces arrives here empty
// and gets the message.
std::optional<QString> required(const QString &text, const QString &message)
{
    return text.isEmpty() ? std::optional<QString>(message) : std::nullopt;
}

const QRegularExpression &mobilePattern()
{
    // Exactly ten digits with the first from 6 to 9: 9876543210 passes, while 5876543210, a number
    // with a country code and one with spaces between the digits all fail. The static compiles the
    // pattern once and lets the function hand out a reference.
    static const QRegularExpression pattern(QStringLiteral("^[6-9]\\d{9}$"));
    return pattern;
}

// The text that the service or the client gave the failure, without the
// language's "Exception: " prefix.
QString withoutExceptionPrefix(QString text)
{
    // The 11 characters cut below are the prefix with its trailing space, so "Exception: No reply"
    // becomes "No reply". Only the first occurrence goes; a text without it comes back unchanged.
    const qsizetype at = text.indexOf(QLatin1String("Exception: "));
    if (at >= 0)
        text.remove(at, 11);
    return text;
}

// Strips the editors of their own frame and padding, leaving the look of the box to the FormField
// around them.
const QString editorStyle = QStringLiteral("background: transparent; border: none; padding: 0; color: #0F172A;");

} // namespace

// A white rounded box: the icon on a square in the tile's colour, the title
// in bold and the text below.
class PublicContactScreen::InfoTile : public Panel
{
public:
    InfoTile(const QString &objectName, const QColor &color, const QString &iconName, const QString &title, const QString &text)
        : Panel(PanelLook{Qt::white, QColor(0xE2E8F0), 16}, QMargins(16, 16, 16, 16))
    {
        setObjectName(objectName);
        auto *row = new QHBoxLayout;
        row->setSpacing(14);
        this->column()->addLayout(row);

        auto *icon = new QLabel;
        icon->setFixedSize(48, 48);
        icon->setAlignment(Qt::AlignCenter);
        icon->setPixmap(Icons::pixmap(iconName, color, 24, devicePixelRatioF()));
        // The square is the icon's own colour at an alpha of 26 out of 255, about a tenth: indigo
        // 0x4F46E5 becomes rgba(79, 70, 229, 26).
        icon->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 26); border-radius: 12px;")
                                .arg(color.red())
                                .arg(color.green())
                                .arg(color.blue()));
        row->addWidget(icon, 0, Qt::AlignTop);

        auto *column = new QVBoxLayout;
        column->setSpacing(4);
        QLabel *shownTitle = label(title, Fonts::inter(14, QFont::Bold), ink, true);
        shownTitle->setObjectName(QStringLiteral("infoTileTitle"));
        QLabel *shownText = label(text, Fonts::inter(13, QFont::Medium), slate, true);
        shownText->setObjectName(QStringLiteral("infoTileText"));
        // Lets a visitor select and copy the phone number or the e-mail address with the mouse.
        shownText->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(shownTitle);
        column->addWidget(shownText);
        column->addStretch(1);
        row->addLayout(column, 1);
    }
};

// The five editors are created without a parent and reach the page through buildForm(), which also
// gives them their hints, fonts and rules.
PublicContactScreen::PublicContactScreen(QWidget *parent)
    : QWidget(parent)
    , name_(new QLineEdit)
    , mobile_(new QLineEdit)
    , email_(new QLineEdit)
    , subject_(new QLineEdit)
    , message_(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("PublicContactScreen"));
    auto *page = new QVBoxLayout(this);
    InfoPages::setUpPage(this, page, QStringLiteral("Contact & Helpdesk"));

    // scrollColumn() sets this pointer to the layout inside the scroll area; everything added to
    // `column` below depends on that call coming first.
    QVBoxLayout *column = nullptr;
    page->addWidget(InfoPages::scrollColumn(column), 1);

    QLabel *heading = label(QStringLiteral("Get in Touch with Academic Support"), Fonts::jakarta(22, QFont::ExtraBold), ink, true);
    column->addWidget(heading);
    column->addSpacing(8);
    column->addWidget(label(QStringLiteral("We are here to answer your questions regarding admissions, curriculum, test series, "
                                           "and faculty mentorship."),
                            Fonts::inter(14, QFont::Normal), slate, true));
    column->addSpacing(20);

    // The fallbacks show until the service's details arrive, and for good
    // when they do not: the visitor is told nothing.
    view_ = new AsyncView<ContactDetails>(&PublicApi::contact,
                                          [this](const ContactDetails &details, const auto &) { return buildTiles(details); });
    // A default-constructed ContactDetails supplies the fallback texts, so loading, failure and
    // success share one builder and the page keeps its shape when the reply arrives.
    view_->setLoadingLook([this] { return buildTiles(ContactDetails()); });
    view_->setFailureLook([this](const QString &, const auto &) { return buildTiles(ContactDetails()); });
    column->addWidget(view_);
    column->addSpacing(12);
    column->addWidget(buildForm());

    // Hides the success and error boxes, which have nothing to say yet. It has to follow
    // buildForm(), since refresh() uses both boxes without a null test.
    refresh();
}

PublicContactScreen::~PublicContactScreen() = default;

// Makes a new set of tiles on each call and returns it without a parent, for the view to show in
// place of the previous look.
QWidget *PublicContactScreen::buildTiles(const ContactDetails &details)
{
    auto *tiles = new QWidget;
    auto *column = new QVBoxLayout(tiles);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The page is built with the window, so a tile laying out a megabyte
    // would hold the window before anything is opened.
    const QList<InfoTile *> shown{
        new InfoTile(QStringLiteral("helplineTile"), brandBlue, QStringLiteral("support_agent_rounded"),
                     displayText(details.helplineTitle),
                     displayText(details.phone) + QLatin1Char('\n') + displayText(details.workingHours)),
        new InfoTile(QStringLiteral("emailTile"), indigo, QStringLiteral("mail_outline_rounded"), QStringLiteral("Official Email Support"),
                     displayText(details.supportEmail)),
        new InfoTile(QStringLiteral("campusTile"), rose, QStringLiteral("location_on_rounded"), displayText(details.campusTitle),
                     displayText(details.address)),
    };
    // The gap also follows the last tile, so with the constructor's own 12 the campus tile stands
    // 24 above the form.
    for (InfoTile *tile : shown) {
        column->addWidget(tile);
        column->addSpacing(12);
    }
    return tiles;
}

// Dresses either kind of editor alike, wraps it in a FormField and registers it in `checks_`.
// `input` must be a QLineEdit or a QPlainTextEdit, because validate() casts whatever is not a line
// edit to the latter.
FormField *PublicContactScreen::buildFormField(QWidget *input, const QString &hint, const QString &caption, Rule rule)
{
    FormField::Style look{InputLook{QColor(0xF8FAFC), QColor(0xFFF5F6), QColor(0xE2E8F0), brandBlue, rose, 1.5, 1.5},
                         QMargins(14, 11, 14, 11), Fonts::inter(12, QFont::DemiBold), rose};
    if (auto *line = qobject_cast<QLineEdit *>(input)) {
        line->setFrame(false);
        line->setPlaceholderText(hint);
        line->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(editorStyle));
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(input)) {
        text->setFrameShape(QFrame::NoFrame);
        text->setPlaceholderText(hint);
        text->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(editorStyle));
        // A text document has a margin of its own, which would set the message's text further in
        // than that of the single-line fields.
        text->document()->setDocumentMargin(0);
    }
    input->setFont(Fonts::inter(14, QFont::Medium));
    auto *field = new FormField(input, look);
    field->addCaption(caption, Fonts::inter(12.5, QFont::Bold), QColor(0x334155), look.spacing);
    field->setCaption(caption);
    // The entry starts without a message, so an untouched form shows no errors before the first
    // press.
    checks_.push_back({field, std::move(rule), std::nullopt});
    return field;
}

QWidget *PublicContactScreen::buildForm()
{
    auto *card = new Panel(PanelLook{Qt::white, QColor(0xE2E8F0), 20}, QMargins(20, 22, 20, 22));
    card->setObjectName(QStringLiteral("contactForm"));
    QVBoxLayout *column = card->column();
    column->setSpacing(14);

    auto *intro = new QVBoxLayout;
    intro->setSpacing(4);
    intro->addWidget(label(QStringLiteral("Send Us a Message"), Fonts::jakarta(18, QFont::ExtraBold), ink, true));
    intro->addWidget(label(QStringLiteral("Fill out this form and our academic counsellors will contact you."),
                           Fonts::inter(13, QFont::Normal), slate, true));
    column->addLayout(intro);

    successBox_ = new QFrame;
    successBox_->setObjectName(QStringLiteral("contactSuccess"));
    // The selector names this one frame. A bare declaration would cascade to the icon and the text
    // inside and draw the tinted border around them too. The name must match the object name set
    // above.
    successBox_->setStyleSheet(QStringLiteral("#contactSuccess { %1 }").arg(tintedBoxStyle(QColor(16, 185, 129), 26, 80, 12)));
    auto *successRow = new QHBoxLayout(successBox_);
    successRow->setContentsMargins(12, 10, 12, 10);
    successRow->setSpacing(10);
    auto *check = new QLabel;
    check->setFixedSize(20, 20);
    check->setPixmap(Icons::pixmap(QStringLiteral("check_circle_rounded"), green, 20, devicePixelRatioF()));
    successRow->addWidget(check, 0, Qt::AlignTop);
    successText_ = label(QString(), Fonts::inter(13, QFont::DemiBold), QColor(0x065F46), true);
    successText_->setObjectName(QStringLiteral("contactSuccessText"));
    successRow->addWidget(successText_, 1);
    column->addWidget(successBox_);

    errorBox_ = label(QString(), Fonts::inter(13, QFont::DemiBold), QColor(0xBE123C), true);
    errorBox_->setObjectName(QStringLiteral("contactError"));
    // This box is a single label with no layout inside, so the style sheet's padding does the work
    // of the success box's margins of 12 and 10.
    errorBox_->setStyleSheet(
        QStringLiteral("#contactError { %1 padding: 10px 12px; }").arg(tintedBoxStyle(QColor(244, 63, 94), 26, 80, 12)));
    column->addWidget(errorBox_);

    // Input hints shape an on-screen keyboard but do not restrict what is typed or pasted; the
    // mobile number is really checked by its rule.
    mobile_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    // Tab moves on to the button instead of typing a tab character into the message.
    message_->setTabChangesFocus(true);
    // Room for four lines and 6 pixels more: a line spacing of 20 gives 86. The font repeats the
    // one buildFormField() sets on the editor, so a change to one belongs in both.
    message_->setFixedHeight(4 * QFontMetrics(Fonts::inter(14, QFont::Medium)).lineSpacing() + 6);

    // The order of the calls below is both the order on the page and the order of `checks_`.
    const auto add = [this, column](QWidget *input, const QString &hint, const QString &caption, Rule rule) {
        column->addWidget(buildFormField(input, hint, caption, std::move(rule)));
    };
    add(name_, QStringLiteral("Your legal name"), QStringLiteral("Full Name *"),
        [](const QString &text) { return required(text, QStringLiteral("Please enter your name")); });
    add(mobile_, QStringLiteral("6758422035"), QStringLiteral("10-Digit Mobile Number *"),
        [](const QString &text) -> std::optional<QString> {
            // Tested before the pattern, which an empty text would fail too, so that a missing
            // number gets its own message.
            if (text.isEmpty())
                return QStringLiteral("Mobile number is required");
            if (!mobilePattern().match(text).hasMatch())
                return QStringLiteral("Enter a valid 10-digit mobile number");
            return std::nullopt;
        });
    // An empty Rule converts to false, and validate() then skips the check: this field cannot
    // block sending, and whatever it holds goes out with the enquiry.
    add(email_, Config::exampleVisitorEmail(), QStringLiteral("Email Address (Optional)"), Rule());
    add(subject_, QStringLiteral("e.g. Admission Inquiry for Class 12 Hindi Medium"),
        QStringLiteral("Subject / Stream of Interest *"),
        [](const QString &text) { return required(text, QStringLiteral("Subject is required")); });
    add(message_, QStringLiteral("Describe your query or requirement in detail..."), QStringLiteral("Detailed Message *"),
        [](const QString &text) { return required(text, QStringLiteral("Message is required")); });

    column->addSpacing(4);
    submit_ = new BusyButton(QStringLiteral("Submit Query"), brandBlue, false);
    submit_->setObjectName(QStringLiteral("contactSubmit"));
    // The returned task is dropped here. A QCoro task starts at once and runs on without its
    // handle, so submit() has to deal with a failed request itself.
    connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(submit_);
    return card;
}

// Runs through all the fields without stopping at the first failure, so that one press reveals
// everything there is to correct. It only stores the messages; refresh() shows them.
bool PublicContactScreen::validate()
{
    bool passed = true;
    for (FieldCheck &check : checks_) {
        QWidget *editor = check.field->editor();
        // lineEdit() is null for the message field, whose editor is the form's one QPlainTextEdit.
        const QString text = check.field->lineEdit() ? check.field->lineEdit()->text()
                                                     : static_cast<QPlainTextEdit *>(editor)->toPlainText();
        // Overwrites the result of the previous press, so a corrected field loses its message.
        check.message = check.rule ? check.rule(text.trimmed()) : std::nullopt;
        passed = passed && !check.message;
    }
    return passed;
}

// Sends the enquiry once the checks pass. It suspends at the request, and the page may be
// destroyed before it resumes.
QCoro::Task<> PublicContactScreen::submit()
{
    // A second press during a request ends here, so one enquiry is not sent twice.
    if (busy_)
        co_return;
    const bool passed = validate();
    // Shows the field messages whether or not the checks passed. After a failed check the result
    // of an earlier send stays as it was, since the resets come later.
    refresh();
    if (!passed)
        co_return;

    successMessage_.reset();
    error_.reset();
    // No line after the request calls refresh(), so showing the outcome rests on this callback.
    // The guard must therefore outlive the try block, where the messages are set.
    BusyGuard busy(this, busy_, [this] { refresh(); });

    // The texts are taken before the coroutine suspends, trimmed just as validate() trimmed them,
    // so typing during the request does not alter what is sent.
    ContactEnquiry enquiry;
    enquiry.name = name_->text().trimmed();
    enquiry.mobile = mobile_->text().trimmed();
    enquiry.email = email_->text().trimmed();
    enquiry.subject = subject_->text().trimmed();
    enquiry.message = message_->toPlainText().trimmed();
    // Tells after the wait whether the page still exists. No member may be touched on resuming
    // until this has been tested.
    QPointer<PublicContactScreen> self(this);
    try {
        const ContactReceipt receipt = co_await PublicApi::submitContact(std::move(enquiry));
        if (!self)
            co_return;
        successMessage_ = displayText(receipt.message);
        // The editors are emptied on success alone; after a failure the visitor's text stays for
        // another try. The emptied fields show no errors, as the rules run again only at the next
        // press.
        name_->clear();
        mobile_->clear();
        email_->clear();
        subject_->clear();
        message_->clear();
    } catch (...) {
        // A failed request also resumes after the wait, so this path needs the same test before it
        // writes `error_`.
        if (!self)
            co_return;
        const std::exception_ptr failure = std::current_exception();
        // A failure that leaves open whether the message arrived gets its own wording, so the
        // visitor is not simply told that sending failed. Other failures show their own text,
        // without the prefix.
        error_ = WriteResults::classify(failure) == WriteResult::mayHaveGoneThrough
                     ? WriteResults::mayHaveGoneThrough(QStringLiteral("Your message"))
                     : displayText(withoutExceptionPrefix(errorText(failure)));
    }
}

// A box's visibility follows whether its optional holds a value, not whether the text is empty: a
// receipt with an empty message still brings up the success box.
void PublicContactScreen::refresh()
{
    successText_->setText(successMessage_.value_or(QString()));
    successBox_->setVisible(successMessage_.has_value());
    errorBox_->setText(error_.value_or(QString()));
    errorBox_->setVisible(error_.has_value());
    // Passing an empty message clears the error under a field that now passes. The const view
    // keeps the loop from detaching the list.
    for (const FieldCheck &check : std::as_const(checks_))
        check.field->setError(check.message);
    if (submit_)
        submit_->setBusy(busy_);
}
