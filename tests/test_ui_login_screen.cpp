// The sign-in screen against the fake service, driven as a user would: what
// is refused before anything is sent, the body of each login type, how a
// refusal is sorted into the banner and the field errors, and where a
// successful sign-in leads.

#include "config.h"
#include "scoped_sign_in.h"
#include "screens/auth/login_screen.h"
#include "screens/auth/register_screen.h"
#include "screens/student/student_shell.h"
#include "screens/teacher/teacher_shell.h"
#include "splash_gate.h"
#include "state/auth_controller.h"
#include "test_support.h"
#include "utils/json_fields.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/spinner.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <boost/json/parse.hpp>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// These four texts are the whole accessible names that Harness::input compares against, including
// the Hindi part. type() and errorUnder() use the input it finds without a null check, so a label
// changed on the screen must be changed here as well.
const QString mobileName = u"Student Mobile Number"_s;
const QString pinName = u"6-Digit PIN Code (पासवर्ड)"_s;
const QString emailName = u"Teacher Email ID (शिक्षक ईमेल)"_s;
const QString passwordName = u"Password / PIN (पासवर्ड)"_s;

// keyClicks takes ASCII only; other characters arrive as typed text.
void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // The loop runs over UTF-16 units. The curly apostrophe U+2019 in "o’neil" is above 0x80,
        // so it goes out as a key event with an unknown key and the character as its text, while
        // the letters around it are ordinary key clicks.
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// One sign-in screen above a first page, on the fake service, with a fresh
// controller as at a new start of the client.
struct Harness
{
    // Members are destroyed in reverse order, so the stack goes before the sign-in scope and the
    // fake service goes last. Keep the service first, so that it outlives whatever may still talk
    // to it.
    FakeService service;
    ScopedSignIn auth;
    NavigationStack stack;
    // A QPointer turns null when the screen is deleted. The tests for a successful sign-in wait on
    // exactly that, so a raw pointer would not do here.
    QPointer<LoginScreen> screen;

    // The default width lies above the 1200 pixels from which brandPanelByWidth expects the
    // illustration panel to show.
    explicit Harness(int width = 1280)
    {
        useFakeService(service);
        auto *first = new QWidget;
        // The name lets a test tell this page from a portal once the sign-in screen above it has
        // gone.
        first->setObjectName(u"firstPage"_s);
        stack.push(first);
        screen = new LoginScreen;
        stack.push(screen);
        stack.resize(width, 820);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
    }
    // Searches the fields of both role forms, shown or hidden, which is how a test can read the
    // e-mail text while the student form is in front. Returns nullptr when no accessible name
    // matches exactly.
    QLineEdit *input(const QString &name) const
    {
        for (QLineEdit *edit : screen->findChildren<QLineEdit *>()) {
            if (edit->accessibleName() == name)
                return edit;
        }
        return nullptr;
    }
    // Most lookups are for buttons, hence the default type. A plain container such as
    // "teacherForm" is not a QAbstractButton, so it needs child<QWidget>, otherwise the result is
    // nullptr.
    template<typename T = QAbstractButton>
    T *child(const QString &objectName) const
    {
        return screen->findChild<T *>(objectName);
    }
    // The banner of the form shown now, or nullptr while none is shown.
    QWidget *banner() const
    {
        for (QWidget *banner : screen->findChildren<QWidget *>(u"loginBanner"_s)) {
            // isVisibleTo asks whether the banner would show if the screen did, so a banner inside
            // the hidden role form is passed over even when it has not been hidden itself.
            if (banner->isVisibleTo(screen))
                return banner;
        }
        return nullptr;
    }
    QString bannerText(const QString &part) const
    {
        QWidget *shown = banner();
        // Without a banner the result is an empty text, so comparing it with an expected title
        // fails instead of crashing. With a banner, part must name a label inside it.
        return shown ? shown->findChild<QLabel *>(part)->text() : QString();
    }
    // "amber" or "red", read from the banner's background as drawn.
    QString bannerTone() const
    {
        QWidget *shown = banner();
        if (!shown)
            return {};
        const QImage image = shown->grab().toImage();
        // Samples one pixel, five in from the right edge at half height. Both coordinates come
        // from the grabbed image's own size, so they stay inside it on a scaled display too.
        const QColor colour = image.pixelColor(image.width() - 5, image.height() / 2);
        if (colour == QColor(0xFFFBEB))
            return u"amber"_s;
        if (colour == QColor(0xFEF2F2))
            return u"red"_s;
        // A colour that matches neither tone is returned as its hex name, so a failed comparison
        // prints what was really drawn.
        return colour.name();
    }
    // The error under the field that holds the input, or an empty text.
    QString errorUnder(const QString &name) const
    {
        // Relies on the nesting of the widgets: the input sits in a box, the box in the field, and
        // the error label is a direct child of the field. An extra wrapper around the input would
        // make this look in the wrong place.
        QWidget *field = input(name)->parentWidget()->parentWidget();
        auto *error = field->findChild<QLabel *>(u"fieldError"_s, Qt::FindDirectChildrenOnly);
        // Hidden labels count as no error, whatever text they still hold. The expected empty texts
        // in the data tables therefore mean that nothing is shown under that field.
        return error->isVisibleTo(field) ? error->text() : QString();
    }
    // Types at the cursor and does not clear the field first, so text already there stays. The
    // form that holds the field should be the one in front, which is why tests click the role tab
    // before typing.
    void type(const QString &name, const QString &text) const
    {
        QLineEdit *edit = input(name);
        edit->setFocus();
        typeInto(edit, text);
    }
    void click(const QString &objectName) const { QTest::mouseClick(child(objectName), Qt::LeftButton); }
    QList<RecordedRequest> logins() const { return service.sent(u"/login"_s); }
};

// Keeps the token for this run only, as a keychain that refused it or did
// not answer in time.
class ForgetfulStore : public MemoryTokenStore
{
public:
    bool keepsToken() const override { return false; }
};

// Builds the body of a successful sign-in by placing the role between two raw pieces. "teacher"
// ends in "role":"teacher"}}, and an empty role gives "role":"", which the "role missing" row
// uses. The role is not escaped, so pass plain words only.
QByteArray user(const char *role)
{
    return QByteArray(R"({"token":"t-1","user":{"name":"Asha","role":")") + role + R"("}})";
}

} // namespace

// Each test sets up its own service, sign-in scope and stack, so no result depends on the order in
// which the slots run. A slot ending in _data fills the table for the slot of the same name, which
// then runs once per row.
class TestLoginScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty error column means that this field must show none. When just one field is wrong the
    // banner repeats that field's error; only when both are empty does it carry a text of its own.
    void studentValidation_data()
    {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("mobileError");
        QTest::addColumn<QString>("pinError");
        QTest::addColumn<QString>("banner");

        const QString enterMobile = u"Please enter your 10-digit mobile number."_s;
        const QString enterPin = u"Please enter your 6-digit PIN code."_s;
        const QString invalidMobile = u"Please enter a valid 10-digit Indian mobile number (starts with 6, 7, 8, 9)."_s;
        const QString emailUsed = u"Email address cannot be used for Student login. Please enter your 10-digit mobile number."_s;
        const QString shortPin = u"PIN code must be at least 4 digits."_s;

        QTest::newRow("both empty") << u""_s << u""_s << enterMobile << enterPin
                                    << u"Please enter both your 10-digit Mobile number and PIN code."_s;
        // Blanks are expected to count as empty in both student fields, so this row has the same
        // outcome as the one above it.
        QTest::newRow("blanks only") << u"   "_s << u"  "_s << enterMobile << enterPin
                                     << u"Please enter both your 10-digit Mobile number and PIN code."_s;
        QTest::newRow("e-mail") << u"a@b.in"_s << u"1234"_s << emailUsed << u""_s << emailUsed;
        // Any @ is taken as a sign of an e-mail address, even between digits, so the text about
        // e-mail must win over the one about an invalid number.
        QTest::newRow("e-mail of digits") << u"98765@4321"_s << u"1234"_s << emailUsed << u""_s << emailUsed;
        // This is ten characters long but has nine digits, so a check of the length alone would
        // let it through. The blank in the next row plays the same part.
        QTest::newRow("hyphen among ten") << u"98765-4321"_s << u"1234"_s << invalidMobile << u""_s << invalidMobile;
        QTest::newRow("blank among ten") << u"98765 4321"_s << u"1234"_s << invalidMobile << u""_s << invalidMobile;
        // Ten digits, yet the first is outside 6 to 9, so the right length is not enough.
        QTest::newRow("starts with 5") << u"5876543210"_s << u"1234"_s << invalidMobile << u""_s << invalidMobile;
        QTest::newRow("nine digits") << u"987654321"_s << u"1234"_s << invalidMobile << u""_s << invalidMobile;
        // The label speaks of six digits but the lower limit tested is four: three characters are
        // refused here, and sentBody sends PINs of four.
        QTest::newRow("pin of three") << u"9876543210"_s << u"123"_s << u""_s << shortPin << shortPin;
        QTest::newRow("pin missing") << u"9876543210"_s << u""_s << u""_s << enterPin << enterPin;
    }

    void studentValidation()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, pin);
        QFETCH(QString, mobileError);
        QFETCH(QString, pinError);
        QFETCH(QString, banner);

        Harness h;
        h.type(mobileName, mobile);
        h.type(pinName, pin);
        h.click(u"studentSubmit"_s);

        // The checks follow the click without waiting, so validation has to finish within the
        // click handler. Moving it to a later event would break them.
        QCOMPARE(h.errorUnder(mobileName), mobileError);
        QCOMPARE(h.errorUnder(pinName), pinError);
        QCOMPARE(h.bannerText(u"bannerTitle"_s), u"Required Details Missing"_s);
        QCOMPARE(h.bannerText(u"bannerMessage"_s), banner);
        QCOMPARE(h.bannerTone(), u"amber"_s);
        QVERIFY(h.child(u"studentSubmit"_s)->isEnabled());
        // The empty request list means something only after settle(), because a request wrongly
        // started by the click needs time to reach the service.
        QVERIFY(settle());
        QVERIFY(h.service.requests().isEmpty());
    }

    void teacherValidation_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        QTest::addColumn<QString>("banner");

        const QString enterEmail = u"Please enter your registered Teacher Email ID."_s;
        const QString enterPassword = u"Please enter your account password."_s;
        const QString phone = u"Phone number cannot be used for Teacher login. Please enter your Teacher Email ID."_s;
        // The example address is taken from Config, so the expected text follows a change of that
        // setting.
        const QString invalid = u"Please enter a valid email address (e.g. "_s + Config::exampleTeacherEmail() + u")."_s;
        const QString shortPassword = u"Password must be at least 4 characters."_s;

        QTest::newRow("both empty") << u""_s << u""_s << enterEmail << enterPassword
                                    << u"Please enter both your registered Teacher Email ID and Password."_s;
        // A text of digits alone gets the hint about phone numbers instead of the general one
        // about an invalid address. It mirrors the student form's answer to an e-mail address.
        QTest::newRow("digits only") << u"9876543210"_s << u"secret"_s << phone << u""_s << phone;
        QTest::newRow("no dot after @") << u"teacher@korvel"_s << u"secret"_s << invalid << u""_s << invalid;
        // The ASCII apostrophe is refused here, while sentBody expects the curly one to be
        // accepted and sent. The two rows together fix that difference.
        QTest::newRow("ascii apostrophe") << u"o'neil@korvel.com"_s << u"secret"_s << invalid << u""_s << invalid;
        QTest::newRow("two @") << u"a@b@korvel.com"_s << u"secret"_s << invalid << u""_s << invalid;
        // Blanks at the ends are trimmed before sending, as sentBody shows, but a blank inside the
        // address still makes it invalid.
        QTest::newRow("trailing text") << u"a@korvel.com x"_s << u"secret"_s << invalid << u""_s << invalid;
        QTest::newRow("password of three") << u"a@korvel.com"_s << u"abc"_s << u""_s << shortPassword << shortPassword;
        // The password is not trimmed, unlike the PIN. Two blanks are therefore two characters,
        // which is below four, and the error is the one for a short password and not the one for
        // an empty field.
        QTest::newRow("password of blanks is not empty") << u"a@korvel.com"_s << u"  "_s << u""_s << shortPassword
                                                         << shortPassword;
    }

    void teacherValidation()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        QFETCH(QString, banner);

        Harness h;
        // The screen opens on the student form, so the teacher tab has to be clicked before its
        // fields are typed into.
        h.click(u"teacherTab"_s);
        QVERIFY(h.child<QWidget>(u"teacherForm"_s)->isVisible());
        QVERIFY(!h.child<QWidget>(u"studentForm"_s)->isVisible());
        h.type(emailName, email);
        h.type(passwordName, password);
        h.click(u"teacherSubmit"_s);

        QCOMPARE(h.errorUnder(emailName), emailError);
        QCOMPARE(h.errorUnder(passwordName), passwordError);
        QCOMPARE(h.bannerText(u"bannerTitle"_s), u"Required Details Missing"_s);
        QCOMPARE(h.bannerText(u"bannerMessage"_s), banner);
        QCOMPARE(h.bannerTone(), u"amber"_s);
        QVERIFY(settle());
        QVERIFY(h.service.requests().isEmpty());
    }

    void sentBody_data()
    {
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QByteArray>("body");

        // The blanks around the PIN must be gone from the body: " 4321 " is sent as "4321".
        QTest::newRow("student, bare digits, PIN trimmed")
            << false << u"9876543210"_s << u" 4321 "_s << QByteArray(R"({"login_type":"student","mobile":"9876543210","pin_code":"4321"})");
        // Only the length of the PIN is checked on this side, so four letters pass and go out
        // unchanged.
        QTest::newRow("student, PIN of letters") << false << u"6758422035"_s << u"abcd"_s
                                                 << QByteArray(R"({"login_type":"student","mobile":"6758422035","pin_code":"abcd"})");
        // The address loses its outer blanks, but the password keeps both its outer and its inner
        // ones, since a blank may be part of it.
        QTest::newRow("teacher, e-mail trimmed, password as typed")
            << true << u"  asha@korvel.com "_s << u" pa ss "_s
            << QByteArray(R"({"login_type":"teacher","email":"asha@korvel.com","password":" pa ss "})");
        // "abc " has four characters with its blank and so just reaches the minimum. Trimming it
        // for the length check would leave three and refuse it.
        QTest::newRow("teacher, three characters and a blank") << true << u"o’neil@korvel.co.in"_s << u"abc "_s
                                                               << QByteArray(R"({"login_type":"teacher","email":"o’neil@korvel.co.in","password":"abc "})");
    }

    void sentBody()
    {
        QFETCH(bool, teacher);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QByteArray, body);

        Harness h;
        // A refusal is enough here, since only the request is examined. It also keeps the sign-in
        // screen in place, where a success would replace it.
        h.service.onJson("POST", u"/login"_s, 422, R"({"message":"Invalid credentials."})");
        if (teacher)
            h.click(u"teacherTab"_s);
        h.type(teacher ? emailName : mobileName, first);
        h.type(teacher ? passwordName : pinName, second);
        h.click(teacher ? u"teacherSubmit"_s : u"studentSubmit"_s);

        QTRY_COMPARE(h.logins().size(), 1);
        const RecordedRequest request = h.logins().first();
        QCOMPARE(request.method, QByteArray("POST"));
        // Both bodies go through the same parser and writer before they are compared, so spacing
        // in the expected text does not matter.
        QCOMPARE(toBytes(*request.json()), toBytes(boost::json::parse(std::string_view(body.constData(), body.size()))));
    }

    // Each row gives the service's reply and what must become of it. The title and tone come from
    // words in the message; the field errors come from the reply's "errors" object or, for a field
    // it leaves out, from words in the message.
    void refusal_data()
    {
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("firstError");
        QTest::addColumn<QString>("secondError");

        const QString failed = u"Authentication Failed"_s;
        const QString pending = u"Account Pending Approval"_s;
        const QString suspended = u"Account Suspended"_s;

        // The message names both the number and the PIN, so it is repeated under both fields as
        // well as in the banner.
        QTest::newRow("mobile and PIN named") << false << QByteArray(R"({"message":"Invalid Mobile number or PIN."})") << failed
                                              << u"red"_s << u"Invalid Mobile number or PIN."_s
                                              << u"Invalid Mobile number or PIN."_s << u"Invalid Mobile number or PIN."_s;
        // The capitals show that the words are matched without regard to case. Nothing in this
        // message points to a field, so both field errors stay empty.
        QTest::newRow("pending") << false << QByteArray(R"({"message":"Your account is PENDING review."})") << pending << u"amber"_s
                                 << u"Your account is PENDING review."_s << u""_s << u""_s;
        QTest::newRow("approval") << true << QByteArray(R"({"message":"Awaiting admin approval."})") << pending << u"amber"_s
                                  << u"Awaiting admin approval."_s << u""_s << u""_s;
        QTest::newRow("blocked") << false << QByteArray(R"({"message":"This account is blocked."})") << suspended << u"red"_s
                                 << u"This account is blocked."_s << u""_s << u""_s;
        QTest::newRow("inactive") << true << QByteArray(R"({"message":"Inactive profile."})") << suspended << u"red"_s
                                  << u"Inactive profile."_s << u""_s << u""_s;
        // The title and the field errors are decided separately: "suspended" picks the title,
        // while "Teacher" still marks the e-mail field.
        QTest::newRow("suspended teacher account") << true << QByteArray(R"({"message":"Teacher account suspended."})")
                                                   << suspended << u"red"_s << u"Teacher account suspended."_s
                                                   << u"Teacher account suspended."_s << u""_s;
        // Of a list of errors only the first entry is shown, so "Other." must not appear anywhere.
        QTest::newRow("pin_code list") << false
                                       << QByteArray(R"({"message":"Login failed.","errors":{"pin_code":["Wrong PIN.","Other."]}})")
                                       << failed << u"red"_s << u"Login failed."_s << u""_s << u"Wrong PIN."_s;
        // The value under a field may also be a plain string instead of a list.
        QTest::newRow("mobile single value") << false << QByteArray(R"({"message":"Check the form.","errors":{"mobile":"Unknown number"}})")
                                             << failed << u"red"_s << u"Check the form."_s << u"Unknown number"_s << u""_s;
        // The entry in "errors" wins for the mobile field, although the message names the mobile
        // too. The PIN has no entry, so the word in the message marks it with the whole message.
        QTest::newRow("errors before keywords") << false
                                                << QByteArray(R"({"message":"Wrong PIN for this mobile.","errors":{"mobile":["Not found."]}})")
                                                << failed << u"red"_s << u"Wrong PIN for this mobile."_s << u"Not found."_s
                                                << u"Wrong PIN for this mobile."_s;
        // On the student tab "Teacher" marks the first field, the mobile number, since that is
        // where the wrong kind of account was entered.
        QTest::newRow("teacher named on the student tab") << false << QByteArray(R"({"message":"Use the Teacher login."})") << failed
                                                          << u"red"_s << u"Use the Teacher login."_s
                                                          << u"Use the Teacher login."_s << u""_s;
        QTest::newRow("teacher password") << true << QByteArray(R"({"message":"Incorrect password."})") << failed << u"red"_s
                                          << u"Incorrect password."_s << u""_s << u"Incorrect password."_s;
        QTest::newRow("faculty") << true << QByteArray(R"({"message":"No faculty with that address."})") << failed << u"red"_s
                                 << u"No faculty with that address."_s << u"No faculty with that address."_s << u""_s;
        // The word PIN counts only on the student tab. Here it marks neither teacher field,
        // although the label of the password field mentions a PIN.
        QTest::newRow("pin does not mark a teacher field") << true << QByteArray(R"({"message":"Wrong PIN."})") << failed
                                                           << u"red"_s << u"Wrong PIN."_s << u""_s << u""_s;
        // A null entry counts as no error for that field.
        QTest::newRow("teacher errors") << true << QByteArray(R"({"message":"Fix it.","errors":{"email":["Unknown e-mail."],"password":null}})")
                                        << failed << u"red"_s << u"Fix it."_s << u"Unknown e-mail."_s << u""_s;
        // Without a message the banner falls back to the field's error, so it is never left empty.
        QTest::newRow("errors without message") << false << QByteArray(R"({"errors":{"mobile":["Too short."]}})") << failed << u"red"_s
                                                << u"Too short."_s << u"Too short."_s << u""_s;
    }

    void refusal()
    {
        QFETCH(bool, teacher);
        QFETCH(QByteArray, reply);
        QFETCH(QString, title);
        QFETCH(QString, tone);
        QFETCH(QString, message);
        QFETCH(QString, firstError);
        QFETCH(QString, secondError);

        Harness h;
        h.service.onJson("POST", u"/login"_s, 422, reply);
        if (teacher) {
            h.click(u"teacherTab"_s);
            h.type(emailName, u"asha@korvel.com"_s);
            h.type(passwordName, u"secret"_s);
        } else {
            h.type(mobileName, u"9876543210"_s);
            h.type(pinName, u"1234"_s);
        }
        h.click(teacher ? u"teacherSubmit"_s : u"studentSubmit"_s);

        // The reply arrives through the event loop, so the banner has to be waited for. The checks
        // after it need no wait, because banner and field errors are expected to appear together.
        QTRY_VERIFY(h.banner());
        QCOMPARE(h.bannerText(u"bannerTitle"_s), title);
        QCOMPARE(h.bannerTone(), tone);
        QCOMPARE(h.bannerText(u"bannerMessage"_s), message);
        QCOMPARE(h.errorUnder(teacher ? emailName : mobileName), firstError);
        QCOMPARE(h.errorUnder(teacher ? passwordName : pinName), secondError);
        // The button must be usable again after a refusal, or the user could not correct the entry
        // and retry.
        QVERIFY(h.child(teacher ? u"teacherSubmit"_s : u"studentSubmit"_s)->isEnabled());
        QCOMPARE(h.stack.top(), h.screen.data());
        QVERIFY(h.auth.status() == AuthStatus::unknown);
    }

    void serviceDown()
    {
        Harness h;
        {
            // A port that was open a moment ago and is closed now.
            FakeService gone;
            // This replaces the address set by the harness. When the block ends the second service
            // is destroyed and its port closed, so the sign-in meets a refused connection and no
            // HTTP reply.
            ApiClient::instance().setBaseUrlForTesting(gone.baseUrl());
        }
        h.type(mobileName, u"9876543210"_s);
        h.type(pinName, u"1234"_s);
        h.click(u"studentSubmit"_s);

        QTRY_VERIFY(h.banner());
        QCOMPARE(h.bannerText(u"bannerTitle"_s), u"Authentication Failed"_s);
        QCOMPARE(h.bannerTone(), u"red"_s);
        // Only the start is compared, because the text in the brackets describes the network error
        // and can differ between systems.
        QVERIFY2(h.bannerText(u"bannerMessage"_s).startsWith(u"Could not reach the server ("_s),
                 qPrintable(h.bannerText(u"bannerMessage"_s)));
        QVERIFY(h.child(u"studentSubmit"_s)->isEnabled());
    }

    void busyWhileSigningIn()
    {
        Harness h;
        StubReply slow = StubReply::json(422, QByteArray(R"({"message":"Invalid credentials."})"));
        // A held reply stays with the service until release() is called, which keeps the sign-in
        // unfinished for as long as the busy state is being examined.
        slow.held = true;
        h.service.on("POST", u"/login"_s, slow);
        h.type(mobileName, u"9876543210"_s);
        h.type(pinName, u"1234"_s);
        auto *submit = h.child(u"studentSubmit"_s);
        QTest::mouseClick(submit, Qt::LeftButton);

        // Checked straight after the click: the button must be disabled in the same call, since
        // any gap would leave room for a second click.
        QVERIFY(!submit->isEnabled());
        QVERIFY(submit->findChild<Spinner *>()->isVisible());
        // Enter while busy starts no second sign-in.
        QTest::keyClick(h.input(pinName), Qt::Key_Return);
        QTRY_COMPARE(h.service.heldCount("POST", u"/login"_s), 1);
        QVERIFY(!submit->isEnabled());
        // release() reports how many replies it let go. One here confirms that the Enter key had
        // not put a second request in the queue.
        QCOMPARE(h.service.release("POST", u"/login"_s), 1);
        QTRY_VERIFY(submit->isEnabled());
        // A second sign-in would still be held here.
        QVERIFY(settle());
        QVERIFY(!submit->findChild<Spinner *>()->isVisible());
        QCOMPARE(h.logins().size(), 1);
        QCOMPARE(h.bannerText(u"bannerMessage"_s), u"Invalid credentials."_s);
    }

    // The role in the reply decides which portal opens, not the tab that was used. A role that is
    // empty leads to the student portal, even from the teacher tab.
    void successOpensPortalOfReturnedRole_data()
    {
        QTest::addColumn<bool>("teacherTab");
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<bool>("teacherPortal");

        QTest::newRow("student tab, student") << false << QByteArray("student") << false;
        QTest::newRow("teacher tab, teacher") << true << QByteArray("teacher") << true;
        QTest::newRow("student tab, teacher returned") << false << QByteArray("teacher") << true;
        QTest::newRow("teacher tab, student returned") << true << QByteArray("student") << false;
        QTest::newRow("teacher tab, role missing") << true << QByteArray("") << false;
    }

    void successOpensPortalOfReturnedRole()
    {
        QFETCH(bool, teacherTab);
        QFETCH(QByteArray, role);
        QFETCH(bool, teacherPortal);

        Harness h;
        h.service.onJson("POST", u"/login"_s, 200, user(role.constData()));
        if (teacherTab) {
            // A demo button brings its own form to the front and fills both fields, so the submit
            // button that follows is visible and its input passes validation.
            h.click(u"teacherDemo"_s);
            h.click(u"teacherSubmit"_s);
        } else {
            h.click(u"studentDemo"_s);
            h.click(u"studentSubmit"_s);
        }

        QTRY_VERIFY(!h.screen);
        // A depth of one means that the first page has gone along with the sign-in screen, so
        // there is nothing to go back to from the portal.
        QCOMPARE(h.stack.depth(), 1);
        if (teacherPortal) {
            auto *shell = qobject_cast<TeacherShell *>(h.stack.top());
            QVERIFY(shell);
        } else {
            auto *shell = qobject_cast<StudentShell *>(h.stack.top());
            QVERIFY(shell);
            QCOMPARE(shell->index(), StudentTab::dashboard);
        }
        QVERIFY(h.auth.status() == AuthStatus::signedIn);
        // login_type follows the tab, even in the rows where the returned role is the other one.
        QCOMPARE(Json::textForm(*h.logins().first().json(), "login_type"), teacherTab ? u"teacher"_s : u"student"_s);
    }

    void signInNotRememberedSaysSo()
    {
        Harness h;
        // The sign-in itself still succeeds with this store; it is just not kept for the next
        // start. The store must be in place before the submit click, since it is consulted when
        // the token arrives.
        ApiClient::instance().setTokenStoreForTesting(std::make_unique<ForgetfulStore>());
        h.service.onJson("POST", u"/login"_s, 200, user("student"));
        h.click(u"studentDemo"_s);
        h.click(u"studentSubmit"_s);
        QTRY_VERIFY(!h.screen);
        QVERIFY(h.auth.status() == AuthStatus::signedIn);
        // The message is looked up from the stack, because the screen that started the sign-in no
        // longer exists by then.
        QCOMPARE(MessageBar::containing(&h.stack)->text(), AuthLoginResult::notRememberedText());
    }

    void fromSplashGate()
    {
        // As at a start without a stored sign-in: the gate is the first page
        // and shows the sign-in screen; signing in removes the gate as well.
        FakeService service;
        useFakeService(service);
        ScopedSignIn auth;
        service.onJson("POST", u"/login"_s, 200, user("teacher"));
        NavigationStack stack;
        QPointer<SplashGate> gate = new SplashGate;
        stack.push(gate);
        stack.resize(1280, 820);
        stack.show();
        // The gate does not show the sign-in screen at once, so the test waits for its content to
        // become one before taking the pointer.
        QTRY_VERIFY(qobject_cast<LoginScreen *>(gate->content()));
        auto *screen = gate->content();
        // The student form is used although the service answers with a teacher, so the final check
        // also shows that the returned role decides when the screen sits inside the gate.
        QTest::mouseClick(screen->findChild<QAbstractButton *>(u"studentDemo"_s), Qt::LeftButton);
        QTest::mouseClick(screen->findChild<QAbstractButton *>(u"studentSubmit"_s), Qt::LeftButton);
        QTRY_VERIFY(!gate);
        QCOMPARE(stack.depth(), 1);
        QVERIFY(qobject_cast<TeacherShell *>(stack.top()));
    }

    void resultAfterCloseChangesNothing()
    {
        Harness h;
        StubReply slow = StubReply::json(200, user("student"));
        slow.held = true;
        h.service.on("POST", u"/login"_s, slow);
        h.click(u"studentDemo"_s);
        h.click(u"studentSubmit"_s);
        // The screen is closed while its request is still unanswered. Releasing the reply before
        // this pop would test an ordinary sign-in instead.
        h.stack.pop();
        QTRY_COMPARE(h.service.heldCount("POST", u"/login"_s), 1);
        QCOMPARE(h.service.release("POST", u"/login"_s), 1);
        // The controller outlives the screen and still takes in the result, so the user ends up
        // signed in although no portal opens.
        QTRY_VERIFY(h.auth.status() == AuthStatus::signedIn);
        // Gives a late page change the time to happen; without it the depth could be read before a
        // wrongly opened portal arrived.
        QVERIFY(settle());
        QCOMPARE(h.stack.depth(), 1);
        QCOMPARE(h.stack.top()->objectName(), u"firstPage"_s);
    }

    void keyboard()
    {
        Harness h;
        h.service.onJson("POST", u"/login"_s, 422, R"({"message":"Invalid credentials."})");
        auto *submit = qobject_cast<QPushButton *>(h.child(u"studentSubmit"_s));
        QVERIFY(submit->isDefault());
        QLineEdit *mobile = h.input(mobileName);
        mobile->setFocus();
        QTest::keyClicks(mobile, u"9876543210"_s);
        // The Tab order being fixed here is mobile, PIN, the button that shows the PIN, submit,
        // then the student demo button.
        QTest::keyClick(mobile, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), h.input(pinName));
        QTest::keyClicks(QApplication::focusWidget(), u"1234"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->accessibleName(), u"Show text"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), submit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), h.child(u"studentDemo"_s));

        // Enter in either field submits.
        QTest::keyClick(mobile, Qt::Key_Return);
        QTRY_COMPARE(h.logins().size(), 1);
        QTRY_VERIFY(h.banner());

        // Every input and button is named for assistive technology.
        for (QLineEdit *edit : h.screen->findChildren<QLineEdit *>())
            QVERIFY(!edit->accessibleName().isEmpty());
        for (QAbstractButton *button : h.screen->findChildren<QAbstractButton *>())
            QVERIFY2(!button->accessibleName().isEmpty() || !button->text().isEmpty(), qPrintable(button->objectName()));
    }

    void editingClearsOnlyThatField()
    {
        Harness h;
        // Submitting the empty form sets an error under each field and the banner, so the typing
        // that follows has something to clear.
        h.click(u"studentSubmit"_s);
        QCOMPARE(h.errorUnder(pinName), u"Please enter your 6-digit PIN code."_s);
        // A single digit is enough to clear the error and the banner. It is not checked again
        // until the next submit, so "9" brings up no error about an invalid number.
        h.type(mobileName, u"9"_s);
        QCOMPARE(h.errorUnder(mobileName), QString());
        QVERIFY(!h.banner());
        QCOMPARE(h.errorUnder(pinName), u"Please enter your 6-digit PIN code."_s);
    }

    void switchingRoleClearsErrorsKeepsTexts()
    {
        Harness h;
        h.service.onJson("POST", u"/login"_s, 422, R"({"message":"Invalid mobile number or PIN."})");
        h.click(u"teacherTab"_s);
        h.type(emailName, u"asha@korvel.com"_s);
        h.click(u"studentTab"_s);
        h.type(mobileName, u"9876543210"_s);
        h.type(pinName, u"1234"_s);
        h.click(u"studentSubmit"_s);
        QTRY_VERIFY(h.banner());
        // Makes sure that an error is really there before the switch; otherwise the empty texts
        // checked below would prove nothing.
        QCOMPARE(h.errorUnder(pinName), u"Invalid mobile number or PIN."_s);

        h.click(u"teacherTab"_s);
        QVERIFY(!h.banner());
        // Going back to the student tab must not bring the old banner or errors back: they are
        // dropped by the switch and not just hidden with the form.
        h.click(u"studentTab"_s);
        QVERIFY(!h.banner());
        QCOMPARE(h.errorUnder(mobileName), QString());
        QCOMPARE(h.errorUnder(pinName), QString());
        QCOMPARE(h.input(mobileName)->text(), u"9876543210"_s);
        QCOMPARE(h.input(emailName)->text(), u"asha@korvel.com"_s);
    }

    void demoFillsWithoutSubmitting()
    {
        Harness h;
        h.click(u"teacherDemo"_s);
        QVERIFY(h.child<QWidget>(u"teacherForm"_s)->isVisible());
        QCOMPARE(h.input(emailName)->text(), Config::demoTeacherEmail());
        QCOMPARE(h.input(passwordName)->text(), Config::demoTeacherPassword());
        h.click(u"studentDemo"_s);
        QVERIFY(h.child<QWidget>(u"studentForm"_s)->isVisible());
        QCOMPARE(h.input(mobileName)->text(), Config::demoStudentMobile());
        QCOMPARE(h.input(pinName)->text(), Config::demoStudentPin());
        // Waits before looking at the requests, so that a demo button that also submitted would be
        // caught.
        QVERIFY(settle());
        QVERIFY(h.service.requests().isEmpty());
    }

    void eyeShowsBothSecrets()
    {
        Harness h;
        QCOMPARE(h.input(pinName)->echoMode(), QLineEdit::Password);
        QCOMPARE(h.input(passwordName)->echoMode(), QLineEdit::Password);
        QAbstractButton *eye = nullptr;
        for (QAbstractButton *button : h.screen->findChildren<QAbstractButton *>()) {
            // Only the visible button is wanted, the one in the student form. A match in the
            // hidden teacher form could not be used by a real user.
            if (button->isVisible() && button->accessibleName() == u"Show text"_s)
                eye = button;
        }
        QVERIFY(eye);
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(h.input(pinName)->echoMode(), QLineEdit::Normal);
        // One click must change both forms, including the hidden one, so the choice carries over
        // when the user switches roles.
        QCOMPARE(h.input(passwordName)->echoMode(), QLineEdit::Normal);
        QCOMPARE(eye->accessibleName(), u"Hide text"_s);
    }

    void brandPanelByWidth()
    {
        Harness h(1280);
        QWidget *panel = h.screen->findChild<QWidget *>(u"loginIllustrationPanel"_s);
        QVERIFY(panel->isVisible());
        // Puts an error and a banner on the screen first, so that the checks after the resize can
        // show that a change of layout does not lose them.
        h.click(u"studentSubmit"_s);
        // 1199 and 1200 are the two sides of the limit: at 1199 the panel is hidden, at 1200 it is
        // shown again.
        h.stack.resize(1199, 820);
        QTRY_VERIFY(!panel->isVisible());
        QCOMPARE(h.bannerText(u"bannerTitle"_s), u"Required Details Missing"_s);
        QCOMPARE(h.errorUnder(mobileName), u"Please enter your 10-digit mobile number."_s);
        h.stack.resize(1200, 820);
        QTRY_VERIFY(panel->isVisible());
        // The card may be at most 440 + 28 = 468 pixels wide, however much room the window gives
        // it.
        QVERIFY(h.screen->findChild<QWidget *>(u"loginCard"_s)->width() <= 440 + 2 * 14);
    }

    void linksPushAboveSignIn()
    {
        Harness h;
        h.service.onJson("GET", u"/mediums"_s, 200, R"({"mediums":[]})");
        h.click(u"registerLink"_s);
        // The first page, the sign-in screen and the new page make three, so the link adds a page
        // and does not replace the sign-in screen.
        QCOMPARE(h.stack.depth(), 3);
        QVERIFY(qobject_cast<RegisterScreen *>(h.stack.top()));
        h.stack.pop();
        h.click(u"guestButton"_s);
        QCOMPARE(h.stack.depth(), 3);
        QCOMPARE(h.stack.top()->objectName(), u"PublicShell"_s);
        // Pages are counted from zero, so page 1 is the sign-in screen. It must be the same object
        // as before, not a new one built for the way back.
        QCOMPARE(h.stack.page(1), h.screen.data());
    }
};

// Supplies main() with a QApplication and runs the private slots. The class with Q_OBJECT is
// defined in this source file, so the generated .moc must be included after it.
QTEST_MAIN(TestLoginScreen)
#include "test_ui_login_screen.moc"
