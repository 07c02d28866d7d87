// The student's profile page when the service answers badly: the load shows
// the loading view's text with "Retry", a failed save or PIN change shows its
// prefix and the failure's text with every field kept, and a healthy reply
// then goes through.

#include "form_page_support.h"
#include "hostile_replies.h"
#include "screens/auth/login_screen.h"
#include "screens/student/student_profile_screen.h"
#include "student_destination_harness.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "widgets/async_view.h"
#include "widgets/message_bar.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using Hostile::Fault;

namespace {

// Fills in and submits the student's profile page while one route of the fake service fails. Page
// signs the user in, opens the settings tab and waits until the load has ended, well or badly, so
// the tests can check the result directly. Replies for the profile and the mediums, and the fault,
// are therefore registered before a Page is made. After a failure the typed fields must be
// unchanged, and the same press with a healthy reply must succeed; a changed PIN ends at the login
// screen, signed out.
const QByteArray mediums = R"({"mediums":[{"id":1,"name":"Hindi"},{"id":2,"name":"English"}]})";
// The name is not part of this reply but of the user's below, so the page draws on both. The
// medium 2 is the second entry of the mediums above.
const QByteArray profile = R"({"bio":"JEE aspirant","city":"Jaipur","state":"Rajasthan","pin_code":"302016","medium_id":2})";
const QByteArray user = R"({"user":{"name":"Aarav Sharma","role":"student","mobile":"9876543210","email":"aarav@example.in"}})";

struct Page : StudentDestination<StudentProfileScreen>
{
    // The user is awaited before the page opens, so that the form finds the name already there.
    // The logout route is answered too, because a changed PIN signs the user out.
    explicit Page(FakeService &service)
    {
        service.onJson("GET", u"/me"_s, 200, user);
        service.onJson("POST", u"/logout"_s, 200, "{}");
        await(auth.reloadUser());
        // The window is tall so that the long form's fields and both its buttons have room.
        open(StudentTab::settings, QSize(1280, 1600));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
    }

    QLineEdit *input(const QString &caption) const { return FormPage::input(screen(), caption); }
    QAbstractButton *button(const QString &objectName) const { return FormPage::button(screen(), objectName); }
    // The namespace has to be named: inside the struct, click alone would find this method and not
    // the helper.
    void click(const QString &objectName) const { TestSupport::click(button(objectName), objectName); }
    // Replaces the field's text and does not add to it; the tests later expect "Jaunpur" where
    // "Jaipur" stood.
    void type(const QString &caption, const QString &text) const { FormPage::retype(input(caption), caption, text); }
};

} // namespace

class TestUiHostileProfile : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostileProfile()
        : FakeServiceCase(u"student-token"_s)
    {
    }

private Q_SLOTS:
    void load_data()
    {
        // The columns are set up here and not through addRows(), because each fault is run on two
        // routes and the route has to be part of the row.
        QTest::addColumn<QString>("route");
        QTest::addColumn<Fault>("fault");
        for (const QString &route : {u"/student/profile"_s, u"/mediums"_s}) {
            for (Fault fault : Hostile::allFaults())
                QTest::newRow(qPrintable(route + u": "_s + QLatin1String(Hostile::name(fault)))) << route << fault;
        }
    }

    // The page needs both routes, so the fault of either one must fail the whole load. Retry then
    // has to bring the form with the stored city.
    void load()
    {
        QFETCH(QString, route);
        QFETCH(Fault, fault);
        const QString expected = Hostile::asyncViewText(fault, AsyncViewBase::unreachableText());

        service->onJson("GET", u"/student/profile"_s, 200, profile);
        service->onJson("GET", u"/mediums"_s, 200, mediums);
        // Registered after the two healthy replies, so that it takes over the one route under test
        // and leaves the other well. The wrong kinds are a list for a medium's name and an object
        // for the city.
        Hostile::script(*service, "GET", route, fault,
                        route == u"/mediums"_s ? QByteArray(R"({"mediums":[{"id":1,"name":["Hindi"]}]})")
                                               : QByteArray(R"({"city":{"name":"Jaipur"}})"));
        Page page(*service);
        AsyncViewBase *view = page.screen()->asyncView();
        if (expected.isNull()) {
            // Read as an empty object: the form with its defaults.
            QCOMPARE(view->phase(), AsyncViewBase::Phase::loaded);
            QVERIFY(page.input(u"FULL NAME *"_s));
            return;
        }
        QCOMPARE(view->phase(), AsyncViewBase::Phase::failed);
        QCOMPARE(view->errorMessage(), expected);
        // Nothing can be saved over the stored profile from a failed load.
        QVERIFY(!page.button(u"saveProfile"_s));

        service->onJson("GET", route, 200, route == u"/mediums"_s ? mediums : profile);
        page.click(u"asyncRetry"_s);
        QTRY_COMPARE_WITH_TIMEOUT(view->phase(), AsyncViewBase::Phase::loaded, 20000);
        // The city comes from the profile, so it shows that the retry loaded the profile again
        // also where only the mediums had failed.
        QCOMPARE(page.input(u"CITY / DISTRICT"_s)->text(), u"Jaipur"_s);
    }

    void save_data()
    {
        Hostile::addRows([](Fault fault) {
            // A save the service accepted without a photo in its reply is a save.
            if (fault == Fault::emptyBody || fault == Fault::listBody)
                return u"Profile updated successfully!"_s;
            // The last text is the one for a timeout, which for this save speaks of the upload.
            return Hostile::writeFailureText(fault, u"Could not update profile: "_s, u"Your profile"_s, u"The upload timed out"_s);
        });
    }

    // Changes the name and the city, saves through the fault and then saves again. In the rows
    // where the first save counts as a success both saves show the same text.
    void save()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        service->onJson("GET", u"/student/profile"_s, 200, profile);
        service->onJson("GET", u"/mediums"_s, 200, mediums);
        Hostile::script(*service, "POST", u"/student/profile"_s, fault, R"({"user":{"avatar_url":["a.png"]}})");
        Page page(*service);
        page.type(u"FULL NAME *"_s, u"Aarav S"_s);
        page.type(u"CITY / DISTRICT"_s, u"Jaunpur"_s);
        page.click(u"saveProfile"_s);

        QTRY_VERIFY2_WITH_TIMEOUT(Hostile::matches(page.message(), expected), qPrintable(page.message()), 20000);
        // The button is waited for as well, since the second save needs it free and the message
        // may come first.
        QTRY_VERIFY_WITH_TIMEOUT(page.button(u"saveProfile"_s)->isEnabled(), 20000);
        QCOMPARE(page.input(u"FULL NAME *"_s)->text(), u"Aarav S"_s);
        QCOMPARE(page.input(u"CITY / DISTRICT"_s)->text(), u"Jaunpur"_s);

        // Without this the wait for the success text would end at once on the first save's message
        // in the rows where that save had already succeeded.
        MessageBar::containing(&page.stack)->dismiss();
        service->onJson("POST", u"/student/profile"_s, 200, R"({"message":"Profile updated."})");
        // The page reads the user again after a save, and this reply carries the new name.
        service->onJson("GET", u"/me"_s, 200, R"({"user":{"name":"Aarav S","role":"student"}})");
        page.click(u"saveProfile"_s);
        QTRY_COMPARE_WITH_TIMEOUT(page.message(), u"Profile updated successfully!"_s, 20000);
        // The saved name comes back through the user's reload, which must end
        // before the controller it fills goes.
        QTRY_COMPARE_WITH_TIMEOUT(page.auth.user()->name, u"Aarav S"_s, 20000);
        // Picks the saves out of all requests, because the reload of the user follows the save and
        // would be the last one recorded.
        const QList<RecordedRequest> saves = service->sent("POST", u"/student/profile"_s);
        QVERIFY(!saves.isEmpty());
        const QList<RecordedPart> parts = saves.last().parts();
        // The form goes out in several parts, so the city is looked for by name and not at a fixed
        // place.
        QVERIFY(std::any_of(parts.begin(), parts.end(), [](const RecordedPart &part) {
            return part.name == "city" && part.body == "Jaunpur";
        }));
    }

    // A null text stands for a changed PIN, which shows as the login screen and not as a message.
    void pinChange_data()
    {
        Hostile::addRows([](Fault fault) {
            // Any 2xx is a changed PIN, whatever its body.
            if (fault == Fault::emptyBody || fault == Fault::listBody || fault == Fault::wrongKinds)
                return QString();
            return Hostile::writeFailureText(fault, u"Could not update PIN: "_s, u"Your PIN change"_s, Hostile::timeoutText);
        });
    }

    // Enters the old PIN and the new one twice, and sends them through the fault. A failure must
    // keep the three fields and the session; success replaces the page with the login screen.
    void pinChange()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);

        service->onJson("GET", u"/student/profile"_s, 200, profile);
        service->onJson("GET", u"/mediums"_s, 200, mediums);
        Hostile::script(*service, "POST", u"/student/change-pin"_s, fault, R"({"success":"yes","message":7})");
        Page page(*service);
        page.type(u"CURRENT PIN / PASSWORD"_s, u"123456"_s);
        page.type(u"NEW PIN CODE"_s, u"654321"_s);
        page.type(u"CONFIRM NEW PIN CODE"_s, u"654321"_s);
        page.click(u"updatePin"_s);

        if (expected.isNull()) {
            // The cast gives null while another page is on top, so the wait goes on until the
            // login screen has come.
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginScreen *>(page.stack.top()), 20000);
            return;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(Hostile::matches(page.message(), expected), qPrintable(page.message()), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(page.button(u"updatePin"_s)->isEnabled(), 20000);
        QCOMPARE(page.input(u"CURRENT PIN / PASSWORD"_s)->text(), u"123456"_s);
        QCOMPARE(page.input(u"NEW PIN CODE"_s)->text(), u"654321"_s);
        QCOMPARE(page.input(u"CONFIRM NEW PIN CODE"_s)->text(), u"654321"_s);
        // Signing out on a failed change would lock out a student whose old PIN is still the valid
        // one.
        QVERIFY(page.auth.status() != AuthStatus::signedOut);

        service->onJson("POST", u"/student/change-pin"_s, 200, R"({"message":"PIN changed."})");
        page.click(u"updatePin"_s);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginScreen *>(page.stack.top()), 20000);
        QVERIFY(page.auth.status() == AuthStatus::signedOut);
    }
};

QTEST_MAIN(TestUiHostileProfile)
#include "test_ui_hostile_profile.moc"
