// The teacher's settings page when the service answers badly: the profile
// load shows the loading view's text with "Retry" (never a form a save could
// send empty over the stored profile), a failed save or PIN change shows its
// prefix and the failure's text with every input kept, and a healthy reply
// then goes through.

#include "form_page_support.h"
#include "hostile_replies.h"
#include "screens/teacher/teacher_settings_screen.h"
#include "screens/teacher/teacher_shell.h"
#include "state/auth_controller.h"
#include "teacher_destination_harness.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "widgets/adaptive_shell.h"
#include "widgets/async_view.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using Hostile::Fault;

namespace {

// The load and the save share this path and differ by method, so GET and POST are scripted apart
// and a fault in one leaves the other healthy.
const QString route = u"/teacher/profile"_s;
// The city and the 12 years differ from what an empty profile shows, so the tests can tell loaded
// values from defaults.
const QByteArray profile = R"({"subject_specialization":"Physics","experience_years":12,"city":"Bengaluru",)"
                           R"("state":"Karnataka","payout_method":"upi","upi_id":"meera@okaxis"})";
// The name on the form comes from this signed-in user and not from the profile, so it is there
// even when the profile reply is empty.
const QByteArray user = R"({"user":{"name":"Dr. Meera Iyer","role":"teacher","mobile":"9123456780","email":"meera@example.com"}})";

struct Page : TeacherDestination<TeacherSettingsScreen>
{
    // Signs in before the page opens and then waits until it has settled, whether loaded or
    // failed. The load's reply must therefore be scripted before a Page is made.
    explicit Page(FakeService &service)
    {
        auth.signIn(service, user);
        open(TeacherTab::settings, QSize(1280, 1800));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
    }
    QLineEdit *input(const QString &caption) const { return FormPage::input(screen(), caption); }
    QAbstractButton *button(const QString &objectName) const { return FormPage::button(screen(), objectName); }
    // The qualification is needed: inside this struct the plain name would find this member, which
    // hides the helper's overloads.
    void click(const QString &objectName) const { TestSupport::click(button(objectName), objectName); }
    void type(const QString &caption, const QString &text) const { FormPage::retype(input(caption), caption, text); }
};

} // namespace

class TestUiHostileTeacherSettings : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostileTeacherSettings()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    void load_data()
    {
        Hostile::addRows([](Fault fault) { return Hostile::asyncViewText(fault, AsyncViewBase::unreachableText()); });
    }

    void load()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        // In the wrong-kinds row the city is an object and the years are text, two fields the form
        // would otherwise show.
        Hostile::script(*service, "GET", route, fault, R"({"city":{"name":"Bengaluru"},"experience_years":"12"})");
        Page page(*service);
        AsyncViewBase *view = page.screen()->asyncView();
        if (expected.isNull()) {
            // Read as an empty object: the form with the set-up's defaults.
            QCOMPARE(view->phase(), AsyncViewBase::Phase::loaded);
            QCOMPARE(page.input(u"FULL NAME *"_s)->text(), u"Dr. Meera Iyer"_s);
            // The default is 5, not the 12 of the healthy profile, so the value cannot have come
            // from a stored one.
            QCOMPARE(page.input(u"TEACHING EXPERIENCE (YEARS)"_s)->text(), u"5"_s);
            return;
        }
        QCOMPARE(view->phase(), AsyncViewBase::Phase::failed);
        QCOMPARE(view->errorMessage(), expected);
        // With no save button there is no way to write an unread form back over the stored
        // profile.
        QVERIFY(!page.button(u"saveSettings"_s));

        service->onJson("GET", route, 200, profile);
        QAbstractButton *retry = Hostile::retryButton(page.screen());
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton, {}, QPoint(retry->width() / 2, retry->height() / 2));
        QTRY_COMPARE_WITH_TIMEOUT(view->phase(), AsyncViewBase::Phase::loaded, 20000);
        QCOMPARE(page.input(u"CITY / DISTRICT"_s)->text(), u"Bengaluru"_s);
    }

    void save_data()
    {
        Hostile::addRows([](Fault fault) {
            // A save the service accepted without a photo in its reply is a save.
            if (fault == Fault::emptyBody || fault == Fault::listBody)
                return u"Instructor profile and settings updated successfully."_s;
            // The save has its own wording for a timeout, passed as the last argument. The
            // wrong-kinds row also lands here: a photo address given as a list fails to read,
            // while a missing one is accepted.
            return Hostile::writeFailureText(fault, u"Could not update settings: "_s, u"Your settings"_s, u"The upload timed out"_s);
        });
    }

    void save()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        service->onJson("GET", route, 200, profile);
        Hostile::script(*service, "POST", route, fault, R"({"user":{"avatar_url":["a.png"]}})");
        Page page(*service);
        // Mysuru differs from the Bengaluru of the stored profile, so finding it after the fault
        // shows that the typed text was kept and not loaded again.
        page.type(u"CITY / DISTRICT"_s, u"Mysuru"_s);
        page.type(u"IFSC CODE"_s, u"sbin0001234"_s);
        page.click(u"saveSettings"_s);

        QTRY_VERIFY2_WITH_TIMEOUT(Hostile::matches(page.message(), expected), qPrintable(page.message()), 20000);
        // The message can appear before the save has wound up, so the button is waited for before
        // saving() is asked.
        QTRY_VERIFY_WITH_TIMEOUT(page.button(u"saveSettings"_s)->isEnabled(), 20000);
        QVERIFY(!page.screen()->saving());
        QCOMPARE(page.input(u"CITY / DISTRICT"_s)->text(), u"Mysuru"_s);
        QCOMPARE(page.input(u"IFSC CODE"_s)->text(), u"sbin0001234"_s);

        // In the rows where the first save succeeded, the same success text is already showing.
        // Without the dismissal the wait below would pass on the old message.
        MessageBar::containing(&page.stack)->dismiss();
        service->onJson("POST", route, 200, R"({"message":"Profile updated successfully."})");
        page.click(u"saveSettings"_s);
        QTRY_COMPARE_WITH_TIMEOUT(page.message(), u"Instructor profile and settings updated successfully."_s, 20000);
        // The user's reload must end before the controller it fills goes.
        QTRY_VERIFY_WITH_TIMEOUT(service->count(u"/me"_s) >= 2, 20000);
        QVERIFY(settle());
        const QList<RecordedRequest> saves = service->sent("POST", route);
        QVERIFY(!saves.isEmpty());
        // Earlier saves of the row are recorded too, so the parts are taken from the last one, the
        // save that got the healthy reply.
        const QList<RecordedPart> parts = saves.last().parts();
        QVERIFY(std::any_of(parts.begin(), parts.end(), [](const RecordedPart &part) {
            // The field keeps "sbin0001234" as typed, but the part sent holds "SBIN0001234": the
            // capitals are made for the request and not in the input.
            return part.name == "bank_ifsc" && part.body == "SBIN0001234";
        }));
    }

    void pinChange_data()
    {
        Hostile::addRows([](Fault fault) {
            // Any 2xx is a changed PIN, whatever its body.
            if (fault == Fault::emptyBody || fault == Fault::listBody || fault == Fault::wrongKinds)
                return u"Security PIN updated successfully!"_s;
            return Hostile::writeFailureText(fault, u"Could not update PIN: "_s, u"Your PIN change"_s, Hostile::timeoutText);
        });
    }

    void pinChange()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        service->onJson("GET", route, 200, profile);
        Hostile::script(*service, "POST", u"/teacher/change-password"_s, fault, R"({"success":"yes","message":7})");
        Page page(*service);
        page.type(u"CURRENT PIN"_s, u"580937"_s);
        // The new PIN and its confirmation match, so what comes back is the service's answer and
        // not a complaint about the entries.
        page.type(u"NEW PIN CODE"_s, u"123456"_s);
        page.type(u"CONFIRM NEW PIN"_s, u"123456"_s);
        page.click(u"updatePin"_s);

        QTRY_VERIFY2_WITH_TIMEOUT(Hostile::matches(page.message(), expected), qPrintable(page.message()), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(page.button(u"updatePin"_s)->isEnabled(), 20000);
        // A refused PIN change must not be taken for a lost session, so the teacher is still
        // signed in after each fault.
        QVERIFY(page.auth.status() != AuthStatus::signedOut);
        // The success text is the one that starts with "Security", and after it the fields are
        // emptied. A dropped connection is not a success here: its inputs stay, like those of the
        // other failures.
        if (expected.startsWith(u"Security"_s)) {
            QCOMPARE(page.input(u"CURRENT PIN"_s)->text(), QString());
            return;
        }
        QCOMPARE(page.input(u"CURRENT PIN"_s)->text(), u"580937"_s);
        QCOMPARE(page.input(u"CONFIRM NEW PIN"_s)->text(), u"123456"_s);

        MessageBar::containing(&page.stack)->dismiss();
        service->onJson("POST", u"/teacher/change-password"_s, 200, R"({"message":"PIN changed successfully."})");
        page.click(u"updatePin"_s);
        QTRY_COMPARE_WITH_TIMEOUT(page.message(), u"Security PIN updated successfully!"_s, 20000);
        // The PINs must not linger in the form once the change went through.
        QCOMPARE(page.input(u"NEW PIN CODE"_s)->text(), QString());
    }
};

QTEST_MAIN(TestUiHostileTeacherSettings)
#include "test_ui_hostile_teacher_settings.moc"
