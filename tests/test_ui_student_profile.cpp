// The student profile page in its frame, on the fake service: what the two
// loads fill in, the blocked form after a failed load, the multipart save,
// the PIN checks and change with the logout that follows, and the logout.

#include "test_support.h"
#include "ui_test_support.h"

#include "accessibility_support.h"
#include "form_page_support.h"
#include "screens/auth/login_screen.h"
#include "screens/student/student_profile_screen.h"
#include "screens/student/student_profile_views.h"
#include "student_destination_harness.h"
#include "utils/json_fields.h"
#include "widgets/avatar_box.h"
#include "widgets/busy_button.h"
#include "widgets/drop_down.h"
#include "widgets/elided_label.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/side_columns.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// "Hindi" comes first and "English" has id 2. As the profile below asks for id 2, a page that
// simply took the first entry would show the wrong medium.
const QByteArray mediums = R"({"mediums":[{"id":1,"name":"Hindi"},{"id":2,"name":"English"}]})";
// Carries no name, mobile or e-mail; those come from the user reply below. The null avatar_url
// makes the ID card fall back to an initial.
const QByteArray profile = R"({"bio":"JEE aspirant","address":"B-14, Shastri Nagar","city":"Jaipur","state":"Rajasthan",)"
                           R"("pin_code":"302016","medium_id":2,"created_at":"2024-11-05T11:20:00+05:30",)"
                           R"("user":{"avatar_url":null}})";
// Served as the reply to /me. The mobile is bare digits, so the "+91 " that the tests expect is
// put in front by the page.
const QByteArray user = R"({"user":{"name":"Aarav Sharma","role":"student","mobile":"9876543210","email":"aarav@example.in"}})";

// Stubs the replies, opens the settings tab, waits for the loads to end or hang, then forgets the
// requests made so far. A test can replace any stub afterwards, and later requests get the new
// reply.
struct Harness : StudentDestination<StudentProfileScreen>
{
    // Borrowed from the test case, not owned. Tests change replies on the same object while the
    // page is open.
    FakeService &service;

    // A held profile reply leaves the page loading: it waits for the request.
    explicit Harness(FakeService &fake, const QByteArray &profileReply = profile, const QByteArray &mediumsReply = mediums,
                     const std::optional<QByteArray> &me = user, int mediumsStatus = 200, int profileStatus = 200,
                     bool holdProfile = false)
        : service(fake)
    {
        // The stubs must stand before open(), because opening the page is what sends the two
        // loads.
        service.onJson("GET", u"/mediums"_s, mediumsStatus, mediumsReply);
        StubReply profileAnswer = StubReply::json(profileStatus, profileReply);
        profileAnswer.held = holdProfile;
        service.on("GET", u"/student/profile"_s, profileAnswer);
        // A default for each test that ends in a logout, including the one that follows a PIN
        // change; logoutReturnsToSignIn replaces it with a failure.
        service.onJson("POST", u"/logout"_s, 200, "{}");
        // An empty optional leaves /me without a stub and skips the reload. Otherwise the user is
        // loaded before the page opens, so the name, mobile and e-mail are at hand when the form
        // is first filled.
        if (me) {
            service.onJson("GET", u"/me"_s, 200, *me);
            await(auth.reloadUser());
        }
        open(StudentTab::settings, QSize(1280, 1600));
        if (holdProfile)
            QTRY_COMPARE_WITH_TIMEOUT(service.heldCount("GET", u"/student/profile"_s), 1, 20000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        // Drops the requests of the opening, so that sent() and requests() list only what the test
        // itself caused. Without this the order check in pinChangeSignsOut would begin with the
        // loads.
        service.clearRequests();
    }
    // The picker is set through a free function and not through this object, so it would outlast
    // the test. One test installs a lambda that refers to its own local variables, which must not
    // be called once that test is over.
    ~Harness() { setFilePickerForTesting({}); }

    // Finds a field by its visible caption. T is QLineEdit unless the caller names another kind,
    // such as DropDown. The result is null when the page has no such field, and the failed-load
    // tests rely on that.
    template<typename T = QLineEdit>
    T *input(const QString &caption) const { return FormPage::input<T>(screen(), caption); }
    // A missing label yields a text with its object name, so the comparison fails with a readable
    // message where a null pointer would crash.
    QString text(const QString &objectName) const
    {
        auto *label = screen()->findChild<QLabel *>(objectName);
        return label ? label->text() : u"<missing %1>"_s.arg(objectName);
    }
    QAbstractButton *button(const QString &objectName) const { return FormPage::button(screen(), objectName); }
    void click(const QString &objectName) const { TestSupport::click(button(objectName), objectName); }
    // Replaces the old content by real key presses, so the field's own limits apply as they do for
    // a user. An empty text sends no keys and leaves the field blank.
    void type(const QString &caption, const QString &text) const
    {
        QLineEdit *edit = input(caption);
        QVERIFY(edit);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    QList<RecordedRequest> sent(const QByteArray &method, const QString &path) const
    {
        return service.sent(method, path);
    }
};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, once, to fill its table of rows. QFETCH and QTEST then read the columns by name.
class StudentProfileTest : public FakeServiceCase
{
    Q_OBJECT

public:
    StudentProfileTest()
        : FakeServiceCase(u"student-token"_s)
    {
    }

private Q_SLOTS:
    void loadFillsTheForm()
    {
        // With the default replies, the name and e-mail come from /me, the address fields from the
        // profile, and the medium from the profile's id looked up in the list of mediums.
        Harness ui(*service);
        QCOMPARE(ui.input(u"FULL NAME *"_s)->text(), u"Aarav Sharma"_s);
        QCOMPARE(ui.input(u"EMAIL ADDRESS"_s)->text(), u"aarav@example.in"_s);
        QCOMPARE(ui.input<QPlainTextEdit>(u"ABOUT ME / LEARNING GOALS (BIO)"_s)->toPlainText(), u"JEE aspirant"_s);
        QCOMPARE(ui.input(u"COMMUNICATION & POSTAL ADDRESS"_s)->text(), u"B-14, Shastri Nagar"_s);
        QCOMPARE(ui.input(u"CITY / DISTRICT"_s)->text(), u"Jaipur"_s);
        QCOMPARE(ui.input(u"STATE"_s)->text(), u"Rajasthan"_s);
        QCOMPARE(ui.input(u"PIN CODE"_s)->text(), u"302016"_s);
        auto *medium = ui.input<DropDown>(u"PREFERRED EDUCATION MEDIUM"_s);
        QVERIFY(medium);
        QCOMPARE(medium->currentText(), u"English"_s);
        // What a screen reader is told must match the text on show.
        QCOMPARE(Accessibility::read(medium).value, u"English"_s);

        QCOMPARE(ui.screen()->findChild<ElidedLabel *>(u"idCardName"_s)->text(), u"Aarav Sharma"_s);
        // The card and the locked-looking mobile box further down both add the country prefix to
        // the stored digits.
        QCOMPARE(ui.text(u"idCardMobile"_s), u"+91 9876543210"_s);
        QCOMPARE(ui.text(u"idCardLocation"_s), u"Jaipur, Rajasthan"_s);
        // Only month and year are kept: "2024-11-05T11:20:00+05:30" becomes "Nov 2024".
        QCOMPARE(ui.text(u"idCardSince"_s), u"Nov 2024"_s);
        QCOMPARE(ui.text(u"mobileBox"_s), u"+91 9876543210"_s);
        // With no photo address, the avatar shows the first letter of "Aarav Sharma".
        QCOMPARE(ui.screen()->findChild<AvatarBox *>(u"idCardAvatar"_s)->content().initial, u"A"_s);
    }

    void fallbacksOfTheIdCardAndMedium_data()
    {
        QTest::addColumn<QByteArray>("profileReply");
        QTest::addColumn<QByteArray>("mediumsReply");
        QTest::addColumn<QString>("medium");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("since");
        // A city alone is shown without a comma, and a missing created_at gives "Active Student"
        // in place of a date.
        QTest::newRow("no medium id: the first") << QByteArray(R"({"city":"Jaipur"})") << mediums << u"Hindi"_s << u"Jaipur"_s
                                                 << u"Active Student"_s;
        // A state without a city is not shown by itself: the location becomes "India". An empty
        // list of mediums leaves the drop-down with no text.
        QTest::newRow("no medium at all") << QByteArray(R"({"state":"Rajasthan"})") << QByteArray(R"({"mediums":[]})") << QString()
                                          << u"India"_s << u"Active Student"_s;
    }
    void fallbacksOfTheIdCardAndMedium()
    {
        QFETCH(QByteArray, profileReply);
        QFETCH(QByteArray, mediumsReply);
        // This user has neither mobile nor e-mail, which both rows share, so those fallbacks are
        // compared with fixed texts below.
        Harness ui(*service, profileReply, mediumsReply, R"({"user":{"name":"Aarav Sharma","role":"student"}})");
        QTEST(ui.input<DropDown>(u"PREFERRED EDUCATION MEDIUM"_s)->currentText(), "medium");
        QTEST(ui.text(u"idCardLocation"_s), "location");
        QTEST(ui.text(u"idCardSince"_s), "since");
        QCOMPARE(ui.text(u"idCardMobile"_s), u"Mobile Not Linked"_s);
        // The ID card replaces a missing mobile with a phrase, while the form's box keeps the bare
        // prefix, trailing space included.
        QCOMPARE(ui.text(u"mobileBox"_s), u"+91 "_s);
        QCOMPARE(ui.screen()->findChild<ElidedLabel *>(u"idCardEmail"_s)->text(), u"Email Not Linked"_s);
    }

    // Either load failing shows the error with "Retry", never a form that
    // a save would send half empty.
    void failedLoadBlocksTheForm_data()
    {
        QTest::addColumn<bool>("profileFails");
        QTest::newRow("profile fails") << true;
        QTest::newRow("mediums fail") << false;
    }
    // One refusal text serves both rows, so the same error is expected whichever load fails. After
    // the retry the form must appear filled.
    void failedLoadBlocksTheForm()
    {
        QFETCH(bool, profileFails);
        const QByteArray refusal = R"({"message":"Profile store offline."})";
        // The body and the status switch together: when the profile fails it gets the refusal with
        // 500 and the mediums get 200, and the other way round.
        Harness ui(*service, profileFails ? refusal : profile, profileFails ? mediums : refusal, user, profileFails ? 200 : 500,
                   profileFails ? 500 : 200);
        QCOMPARE(ui.screen()->asyncView()->phase(), AsyncViewBase::Phase::failed);
        QCOMPARE(ui.screen()->asyncView()->errorMessage(), u"Profile store offline."_s);
        // The form's fields must be absent altogether, not just disabled, so there is nothing to
        // save from.
        QVERIFY(!ui.input(u"FULL NAME *"_s));
        QVERIFY(!ui.button(u"saveProfile"_s));

        // Only the load that failed gets a new reply; the other was answered with 200 from the
        // start.
        service->onJson("GET", profileFails ? u"/student/profile"_s : u"/mediums"_s, 200, profileFails ? profile : mediums);
        ui.click(u"asyncRetry"_s);
        QTRY_VERIFY(ui.screen()->asyncView()->phase() == AsyncViewBase::Phase::loaded);
        QCOMPARE(ui.input(u"CITY / DISTRICT"_s)->text(), u"Jaipur"_s);
        // Neither the failed load nor the retry may post the profile.
        QVERIFY(ui.sent("POST", u"/student/profile"_s).isEmpty());
    }

    // The parts in order: e-mail left out when blank, bio sent as "" when
    // blank, every text trimmed, the photo last under "avatar".
    // The PIN change and the logout work whatever the profile's load does;
    // only the profile's own cards wait for it.
    void pinAndLogoutWithoutTheProfile_data()
    {
        QTest::addColumn<bool>("hangs");
        QTest::addColumn<bool>("changePin");
        QTest::newRow("profile fails, logout") << false << false;
        QTest::newRow("profile fails, PIN change") << false << true;
        QTest::newRow("profile hangs, logout") << true << false;
        QTest::newRow("profile hangs, PIN change") << true << true;
    }
    // The four rows cross two ways for the profile to be unavailable with two ways to leave the
    // page, and all end on the sign-in screen.
    void pinAndLogoutWithoutTheProfile()
    {
        QFETCH(bool, hangs);
        QFETCH(bool, changePin);
        Harness ui(*service, R"({"message":"Profile store offline."})", mediums, user, 200, 500, hangs);
        QCOMPARE(ui.screen()->asyncView()->phase(), hangs ? AsyncViewBase::Phase::loading : AsyncViewBase::Phase::failed);
        // Retry is offered only once the load has failed, not while it is still waiting.
        QCOMPARE(ui.button(u"asyncRetry"_s) != nullptr, !hangs);
        QVERIFY(!ui.input(u"FULL NAME *"_s));
        const QWidget *idCard = ui.screen()->findChild<QWidget *>(u"studentIdCard"_s);
        // Either no ID card or a hidden one will do.
        QVERIFY(!idCard || !idCard->isVisible());
        // Visibility is checked as well as presence, because a button inside a hidden view would
        // still be found by name.
        for (const QString &name : {u"logoutButton"_s, u"updatePin"_s}) {
            QAbstractButton *button = ui.button(name);
            QVERIFY2(button && button->isVisible(), qPrintable(name));
        }

        if (changePin) {
            service->onJson("POST", u"/student/change-pin"_s, 200, R"({"message":"PIN changed."})");
            ui.type(u"CURRENT PIN / PASSWORD"_s, u"123456"_s);
            ui.type(u"NEW PIN CODE"_s, u"654321"_s);
            ui.type(u"CONFIRM NEW PIN CODE"_s, u"654321"_s);
            ui.click(u"updatePin"_s);
        } else {
            ui.click(u"logoutButton"_s);
        }
        QTRY_VERIFY(qobject_cast<LoginScreen *>(ui.stack.top()));
        QVERIFY(ui.auth.status() == AuthStatus::signedOut);
        // Exactly one logout in every row: a PIN change brings its own, without a press of the
        // logout button.
        QCOMPARE(ui.sent("POST", u"/logout"_s).size(), 1);
        QCOMPARE(ui.sent("POST", u"/student/change-pin"_s).size(), changePin ? 1 : 0);
        if (changePin)
            QCOMPARE(ui.message(), u"Login PIN updated successfully! Please log in again."_s);
        // Lets the held reply arrive after the sign-in screen has replaced the page. The count of
        // 1 shows the request was still waiting until then, and settle() gives the late reply time
        // to be handled before the test ends.
        if (hangs)
            QCOMPARE(service->release("GET", u"/student/profile"_s), 1);
        QVERIFY(settle());
    }

    void saveSendsTheFormAsMultipart()
    {
        Harness ui(*service);
        // The save's reply brings a new photo address but no name, so the new name on the ID card
        // can only come from the reload of /me stubbed next.
        service->onJson("POST", u"/student/profile"_s, 200,
                        R"({"message":"Profile updated.","user":{"avatar_url":"/storage/avatars/a.png"}})");
        service->onJson("GET", u"/me"_s, 200, R"({"user":{"name":"Aarav S","role":"student","mobile":"9876543210"}})");
        // A real encoded image, kept so that the uploaded bytes can be compared with it at the
        // end.
        QByteArray png;
        {
            QImage picture(8, 8, QImage::Format_ARGB32);
            picture.fill(Qt::red);
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
        }
        // Stands in for the file dialog and answers at once. It passes the page's own field name
        // through, which later shows up as the part name "avatar".
        setFilePickerForTesting([&](const QString &field, PickFileType type, const QStringList &) {
            // QCOMPARE leaves the function with a plain return on failure, which a lambda
            // returning an optional can't compile. The inner lambda returns nothing, so it can
            // hold the check.
            [&] { QCOMPARE(type, PickFileType::image); }();
            return std::optional<PickedFile>(PickedFile{field, u"me.png"_s, png});
        });
        ui.click(u"uploadPhoto"_s);
        // The picked photo must show in both places, the form and the ID card, before anything is
        // saved.
        QTRY_VERIFY(ui.screen()->findChild<AvatarBox *>(u"formAvatar"_s)->content().picked);
        QVERIFY(ui.screen()->findChild<AvatarBox *>(u"idCardAvatar"_s)->content().picked);

        ui.type(u"FULL NAME *"_s, u"  Aarav S  "_s);
        // Blanks only, over the loaded address: this has to count as no e-mail at all, and the
        // part must be missing from the request.
        ui.type(u"EMAIL ADDRESS"_s, u"   "_s);
        ui.input<QPlainTextEdit>(u"ABOUT ME / LEARNING GOALS (BIO)"_s)->setPlainText(u"  \n "_s);
        ui.type(u"CITY / DISTRICT"_s, u" Jaunpur "_s);
        auto *medium = ui.input<DropDown>(u"PREFERRED EDUCATION MEDIUM"_s);
        medium->setFocus();
        // One step up from "English" reaches "Hindi", so the selected id goes from 2 to 1. The
        // page hands ids out as text although the reply holds numbers.
        QTest::keyClick(medium, Qt::Key_Up);
        QCOMPARE(ui.screen()->selectedMediumId(), std::optional<QString>(u"1"_s));
        ui.click(u"saveProfile"_s);
        // Read straight after the click, before the reply can be handled. The button must already
        // be disabled, so that a second press can't send the form twice.
        QVERIFY(ui.screen()->saving());
        QVERIFY(!ui.button(u"saveProfile"_s)->isEnabled());
        QTRY_COMPARE(ui.message(), u"Profile updated successfully!"_s);
        QCOMPARE(MessageBar::containing(&ui.stack)->background(), MessageBar::successBackground());
        QVERIFY(!ui.screen()->saving());
        QVERIFY(ui.button(u"saveProfile"_s)->isEnabled());

        const QList<RecordedRequest> saves = ui.sent("POST", u"/student/profile"_s);
        QCOMPARE(saves.size(), 1);
        QVERIFY(saves.first().header("Content-Type").startsWith("multipart/form-data"));
        QStringList parts;
        // Writes each part as name=body, but a file as its name in brackets, so the list stays
        // readable; the image bytes are compared separately below.
        for (const RecordedPart &part : saves.first().parts())
            parts << QString::fromUtf8(part.name + '=' + (part.filename ? "<file " + *part.filename + '>' : part.body));
        // Comparing the whole list checks the order and also that no e-mail part slipped in.
        // Address, state and PIN code were not touched, yet they are sent too.
        QCOMPARE(parts, (QStringList{u"name=Aarav S"_s, u"registered_medium_id=1"_s, u"bio="_s, u"address=B-14, Shastri Nagar"_s,
                                     u"city=Jaunpur"_s, u"state=Rajasthan"_s, u"pin_code=302016"_s, u"avatar=<file me.png>"_s}));
        QCOMPARE(saves.first().parts().last().body, png);

        // The reply's photo replaces the picked one; the user is reloaded.
        auto *avatar = ui.screen()->findChild<AvatarBox *>(u"idCardAvatar"_s);
        QVERIFY(!avatar->content().picked);
        // The reply gives only a path, so the end of the address is compared, whatever stands in
        // front.
        QVERIFY(avatar->content().url.endsWith(u"/storage/avatars/a.png"_s));
        // Needs a wait of its own, because the reload of the user may still be running when the
        // success message appears.
        QTRY_COMPARE(ui.screen()->findChild<ElidedLabel *>(u"idCardName"_s)->text(), u"Aarav S"_s);
    }

    void saveChecksAndFailures()
    {
        Harness ui(*service);
        // The name is checked on the page itself: the message is there right after the click, and
        // no request goes out.
        ui.type(u"FULL NAME *"_s, u"   "_s);
        ui.click(u"saveProfile"_s);
        QCOMPARE(ui.message(), u"Please enter your full name."_s);
        QVERIFY(ui.sent("POST", u"/student/profile"_s).isEmpty());

        // Clears the first message, so that the next one read must come from the second save.
        MessageBar::containing(&ui.stack)->dismiss();
        service->onJson("POST", u"/student/profile"_s, 422,
                        R"({"message":"The given data was invalid.","errors":{"pin_code":["The postal code must be 6 digits."]}})");
        ui.type(u"FULL NAME *"_s, u"Aarav"_s);
        ui.click(u"saveProfile"_s);
        // Only the opening words are compared. The reply holds a general message and one for the
        // field, and the test leaves open which of them follows.
        QTRY_VERIFY(ui.message().startsWith(u"Could not update profile: "_s));
        QCOMPARE(ui.input(u"FULL NAME *"_s)->text(), u"Aarav"_s);
        QVERIFY(ui.button(u"saveProfile"_s)->isEnabled());
    }

    void pinChecksComeInOrder_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty current") << QString() << u"1234"_s << u"1234"_s << u"Please fill in all PIN fields."_s;
        QTest::newRow("blank confirmation") << u"1111"_s << u"1234"_s << u"   "_s << u"Please fill in all PIN fields."_s;
        // Breaks two rules at once, being too short and not equal. The mismatch is reported, which
        // fixes that check before the one for length.
        QTest::newRow("short and different") << u"1111"_s << u"12"_s << u"13"_s << u"New PIN and confirmation do not match."_s;
        QTest::newRow("short") << u"1111"_s << u"12"_s << u"12"_s << u"PIN must be at least 4 digits."_s;
        // " 123 " has five characters but three once trimmed. It must also equal "123", so both
        // fields have to be trimmed before they are compared, or the mismatch message would
        // appear.
        QTest::newRow("blanks trimmed before the length") << u"1111"_s << u" 123 "_s << u"123"_s
                                                          << u"PIN must be at least 4 digits."_s;
    }
    void pinChecksComeInOrder()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, confirmation);
        Harness ui(*service);
        ui.type(u"CURRENT PIN / PASSWORD"_s, current);
        ui.type(u"NEW PIN CODE"_s, next);
        ui.type(u"CONFIRM NEW PIN CODE"_s, confirmation);
        // Each row is refused on the page, so the message can be read without waiting and nothing
        // is posted.
        ui.click(u"updatePin"_s);
        QTEST(ui.message(), "message");
        QVERIFY(ui.sent("POST", u"/student/change-pin"_s).isEmpty());
    }

    void pinFieldsHideAndLimit()
    {
        Harness ui(*service);
        QLineEdit *pin = ui.input(u"NEW PIN CODE"_s);
        QCOMPARE(pin->echoMode(), QLineEdit::Password);
        // Twelve digits are typed and the last two are dropped, which sets the limit at ten.
        QTest::keyClicks(pin, u"123456789012"_s);
        QCOMPARE(pin->text(), u"1234567890"_s);
    }

    // The change, then the logout, then the sign-in screen with the message.
    void pinChangeSignsOut()
    {
        Harness ui(*service);
        service->onJson("POST", u"/student/change-pin"_s, 200, R"({"message":"PIN changed."})");
        // The current PIN and the confirmation carry blanks on purpose; the request body checked
        // below must hold them trimmed.
        ui.type(u"CURRENT PIN / PASSWORD"_s, u" 123456 "_s);
        ui.type(u"NEW PIN CODE"_s, u"654321"_s);
        ui.type(u"CONFIRM NEW PIN CODE"_s, u"654321 "_s);
        ui.click(u"updatePin"_s);
        QTRY_VERIFY(qobject_cast<LoginScreen *>(ui.stack.top()));
        // The sign-in screen is the only page left, so there is no way back to the profile of a
        // user who has signed out.
        QCOMPARE(ui.stack.depth(), 1);
        QCOMPARE(ui.message(), u"Login PIN updated successfully! Please log in again."_s);
        QVERIFY(ui.auth.status() == AuthStatus::signedOut);

        // Lists every request since the page was opened, so an extra one, such as a reload of the
        // profile, would fail the test too.
        QStringList order;
        for (const RecordedRequest &request : service->requests())
            order << QString::fromLatin1(request.method) + u' ' + request.path;
        QCOMPARE(order, (QStringList{u"POST /student/change-pin"_s, u"POST /logout"_s}));
        // The order check above has just shown that the first request is the PIN change.
        const Json::Object body = service->requests().first().json().value();
        QCOMPARE(Json::text(body, "current_pin"), u"123456"_s);
        QCOMPARE(Json::text(body, "new_pin"), u"654321"_s);
        QCOMPARE(Json::text(body, "new_pin_confirmation"), u"654321"_s);
    }

    void refusedPinChangeKeepsTheFields()
    {
        Harness ui(*service);
        // The refusal's text is shown after the page's own opening words, and the user stays
        // signed in with the entries left for correction.
        service->onJson("POST", u"/student/change-pin"_s, 422,
                        R"({"message":"The current PIN is incorrect.","errors":{"current_pin":["The current PIN is incorrect."]}})");
        ui.type(u"CURRENT PIN / PASSWORD"_s, u"000000"_s);
        ui.type(u"NEW PIN CODE"_s, u"654321"_s);
        ui.type(u"CONFIRM NEW PIN CODE"_s, u"654321"_s);
        ui.click(u"updatePin"_s);
        QTRY_COMPARE(ui.message(), u"Could not update PIN: The current PIN is incorrect."_s);
        QCOMPARE(ui.input(u"CURRENT PIN / PASSWORD"_s)->text(), u"000000"_s);
        QVERIFY(ui.button(u"updatePin"_s)->isEnabled());
        QVERIFY(ui.auth.status() != AuthStatus::signedOut);
        QVERIFY(ui.sent("POST", u"/logout"_s).isEmpty());
        // The frame is still on top, so the sign-in screen was not opened.
        QCOMPARE(ui.stack.top(), static_cast<QWidget *>(ui.frame.data()));
    }

    void logoutReturnsToSignIn()
    {
        Harness ui(*service);
        // The server refuses the logout, yet the user must still end up signed out on the sign-in
        // screen.
        service->onJson("POST", u"/logout"_s, 500, "{}");
        // Presses the button through its accessibility action in place of the mouse, which shows
        // that assistive tools can log out as well.
        const Accessibility::Outcome pressed = Accessibility::perform(ui.button(u"logoutButton"_s), QAccessibleActionInterface::pressAction());
        QVERIFY(pressed.offered);
        QTRY_VERIFY(qobject_cast<LoginScreen *>(ui.stack.top()));
        QCOMPARE(ui.stack.depth(), 1);
        QVERIFY(ui.auth.status() == AuthStatus::signedOut);
        QCOMPARE(ui.sent("POST", u"/logout"_s).size(), 1);
    }

    void dashboardLinkAndColumns()
    {
        Harness ui(*service);
        auto *columns = ui.screen()->findChild<SideColumns *>(u"profileColumns"_s);
        QVERIFY(columns);
        // The layout goes by the width of the columns themselves, not of the window: side by side
        // from 960 upwards, stacked below that.
        QTRY_VERIFY(columns->isWide() == (columns->width() >= 960));
        QWidget *idCard = ui.screen()->findChild<QWidget *>(u"studentIdCard"_s);
        QWidget *personal = ui.screen()->findChild<QWidget *>(u"personalInfoCard"_s);
        // At 700 the columns can't reach 960, so the ID card must move above the form.
        ui.stack.resize(700, 1600);
        QTRY_VERIFY(!columns->isWide());
        // The form stands inside the profile's loading view: compared where both are in the columns.
        QTRY_VERIFY(idCard->mapTo(columns, QPoint()).y() < personal->mapTo(columns, QPoint()).y());
        // The link switches the tab inside the same frame.
        ui.click(u"dashboardLink"_s);
        QTRY_COMPARE(ui.frame->index(), StudentTab::dashboard);
    }
};

// Supplies main() with the application object and runs the slots. The .moc include after it is
// needed because a class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(StudentProfileTest)
#include "test_ui_student_profile.moc"
