// The helpdesk page against the fake service, used as a visitor would: the
// contact details and their fallbacks, the form's checks, the body sent and
// what the page shows after a success or a failure.

#include "config.h"
#include "public_pages_test_support.h"
#include "screens/public/public_contact_screen.h"
#include "test_support.h"
#include "widgets/form_field.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <boost/json/parse.hpp>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;

namespace {

// Shows the contact page on a stage and compares what a visitor sees with what the stubbed service
// received. A helper finds the editors by accessible name, types into them with key events and
// reads back the field errors, the success text and the error text. The tests share one order:
// register the replies, build the page, which asks for the contact details by itself, then act and
// wait for the outcome. Where the state between request and answer matters, the reply is held and
// released by hand.
const QString nameLabel = u"Full Name *"_s;
const QString mobileLabel = u"10-Digit Mobile Number *"_s;
const QString emailLabel = u"Email Address (Optional)"_s;
const QString subjectLabel = u"Subject / Stream of Interest *"_s;
const QString messageLabel = u"Detailed Message *"_s;

struct Page
{
    // Declared before the stage because members are initialised in the order of declaration and
    // the stage is built from this pointer. It guards and does not own: it turns null when the
    // screen is deleted.
    QPointer<PublicContactScreen> screen = new PublicContactScreen;
    Stage stage{screen};

    // The tile's title and text.
    QStringList tile(const QString &objectName) const
    {
        auto *tile = screen->findChild<QWidget *>(objectName);
        // The title comes first and the text second, so a test that cares only about the text
        // takes value(1).
        return {shownText(tile, u"infoTileTitle"_s), shownText(tile, u"infoTileText"_s)};
    }
    QWidget *input(const QString &name) const
    {
        // The accessible name is what a screen reader announces, so the lookup also proves that
        // the editor is labelled. Only the two editor classes count, which passes over a label or
        // container of the same name. Without a match the result is null.
        for (QWidget *editor : screen->findChildren<QWidget *>()) {
            if ((qobject_cast<QLineEdit *>(editor) || qobject_cast<QPlainTextEdit *>(editor)) && editor->accessibleName() == name)
                return editor;
        }
        return nullptr;
    }
    QString text(const QString &name) const
    {
        QWidget *editor = input(name);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            return line->text();
        // The cast holds because input() returns only line edits and plain text edits. The name
        // must therefore belong to a field on the page.
        return static_cast<QPlainTextEdit *>(editor)->toPlainText();
    }
    // Keys are inserted at the cursor and do not replace what the field already holds, so the
    // tests type into each field once per page.
    void type(const QString &name, const QString &text) const
    {
        QWidget *editor = input(name);
        editor->setFocus();
        QTest::keyClicks(editor, text);
    }
    // The message under the field, or an empty text.
    QString errorUnder(const QString &name) const
    {
        // Climbs from the editor to the nearest enclosing form field, since the message belongs to
        // that wrapper and not to the editor.
        for (QWidget *w = input(name); w; w = w->parentWidget()) {
            if (auto *field = qobject_cast<FormField *>(w))
                return field->error();
        }
        // A text that no test expects, so a missing editor or wrapper fails the comparison and
        // does not pass for a field without an error.
        return u"no field"_s;
    }
    QPushButton *submitButton() const { return screen->findChild<QPushButton *>(u"contactSubmit"_s); }
    // Goes through a mouse click and not a direct call, so a disabled button ignores it as it
    // would for a visitor. busyWhileSending() depends on that.
    void submit() const { QTest::mouseClick(submitButton(), Qt::LeftButton); }
    QString successBox() const { return shownText(screen, u"contactSuccessText"_s); }
    QString errorBox() const { return shownText(screen, u"contactError"_s); }
    void fillValid() const
    {
        // The outer blanks are deliberate. bodySent() expects "Asha Verma" on the wire, while
        // failure() expects the field to keep the blanks exactly as typed.
        type(nameLabel, u"  Asha Verma "_s);
        type(mobileLabel, u" 9876543210 "_s);
        type(subjectLabel, u"Admission"_s);
        type(messageLabel, u" Please call me. "_s);
    }
};

} // namespace

// Replies are registered on the service before a page is built, because the page sends its first
// request without being asked.
class TestPublicContact : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    void details_data()
    {
        // Helpline and campus are pairs of title and text, as tile() returns them. The e-mail
        // column holds the text alone, because none of the rows changes that tile's title.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("helpline");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QStringList>("campus");

        // The tile's text joins phone and hours with a line break. The rows below replace one half
        // at a time to show that each half has its own fallback.
        const QStringList fallbackHelpline{u"Helpline & Admissions"_s, u"+91 6758422035\nMon – Sat, 9:00 AM – 7:00 PM"_s};
        const QStringList fallbackCampus{u"Corporate Campus & Center"_s, Config::campusAddress()};
        // Both e-mail keys are present here, which shows that support_email wins over email.
        QTest::newRow("all keys") << 200
                                  << QByteArray(R"({"contact":{"helpline_title":"Call Us","phone":"+91 9000000001",
                                      "working_hours":"Daily","support_email":"help@k.in","email":"old@k.in",
                                      "campus_title":"Office","address":"Pune"}})")
                                  << QStringList{u"Call Us"_s, u"+91 9000000001\nDaily"_s} << u"help@k.in"_s
                                  << QStringList{u"Office"_s, u"Pune"_s};
        QTest::newRow("email without support_email")
            << 200 << QByteArray(R"({"contact":{"email":"desk@k.in"}})") << fallbackHelpline << u"desk@k.in"_s << fallbackCampus;
        // Only the hours come from the answer, so the fallback phone stands above them: "+91
        // 6758422035", then "Mon – Fri".
        QTest::newRow("hours without phone")
            << 200 << QByteArray(R"({"contact":{"working_hours":"Mon – Fri"}})")
            << QStringList{u"Helpline & Admissions"_s, u"+91 6758422035\nMon – Fri"_s} << Config::supportEmail() << fallbackCampus;
        // Numbers are accepted for these two keys and shown as their digits: 24 becomes "24".
        QTest::newRow("phone and hours as numbers")
            << 200 << QByteArray(R"({"contact":{"phone":6758422035,"working_hours":24}})")
            << QStringList{u"Helpline & Admissions"_s, u"6758422035\n24"_s} << Config::supportEmail() << fallbackCampus;
        // A number as title, a false and an array are all passed over. The false support_email
        // leads on to the email key and not straight to the configured address.
        QTest::newRow("texts of another kind take the fallback")
            << 200 << QByteArray(R"({"contact":{"helpline_title":5,"support_email":false,"email":"desk@k.in","address":[]}})")
            << fallbackHelpline << u"desk@k.in"_s << fallbackCampus;
        QTest::newRow("no contact key") << 200 << QByteArray(R"({})") << fallbackHelpline << Config::supportEmail() << fallbackCampus;
        QTest::newRow("contact not an object")
            << 200 << QByteArray(R"({"contact":["Pune"]})") << fallbackHelpline << Config::supportEmail() << fallbackCampus;
        // A failed load leaves the fallbacks in place, and details() also requires that no error
        // is shown for it.
        QTest::newRow("load fails") << 500 << QByteArray(R"({"message":"Down"})") << fallbackHelpline << Config::supportEmail()
                                    << fallbackCampus;
    }

    void details()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, helpline);
        QFETCH(QString, email);
        QFETCH(QStringList, campus);

        StubReply answer = StubReply::json(status, reply);
        // Holding the answer keeps the page in its state before loading for as long as the checks
        // need.
        answer.held = true;
        service->on("GET", u"/pages/contact"_s, answer);
        Page page;
        // The fallbacks stand at once, with no spinner.
        QCOMPARE(page.tile(u"helplineTile"_s).value(1), u"+91 6758422035\nMon – Sat, 9:00 AM – 7:00 PM"_s);
        QCOMPARE(page.tile(u"emailTile"_s), (QStringList{u"Official Email Support"_s, Config::supportEmail()}));
        QVERIFY(!spinnerShown(page.screen));

        QTRY_COMPARE(service->requests().size(), 1);
        // release() returns how many replies it let go, so the request must be waiting there first
        // for the count of 1 to be certain.
        QTRY_COMPARE(service->heldCount("GET", u"/pages/contact"_s), 1);
        QVERIFY(!spinnerShown(page.screen));
        QCOMPARE(service->release("GET", u"/pages/contact"_s), 1);
        QTRY_COMPARE(page.tile(u"helplineTile"_s), helpline);
        QTRY_COMPARE(page.tile(u"emailTile"_s).value(1), email);
        QTRY_COMPARE(page.tile(u"campusTile"_s), campus);
        // In the rows that expect fallbacks the waits above succeed before the answer has been
        // handled. The comparison is therefore repeated after settling, when a wrong late change
        // would show.
        QVERIFY(settle());
        QCOMPARE(page.tile(u"helplineTile"_s), helpline);
        QCOMPARE(page.tile(u"campusTile"_s), campus);
        QCOMPARE(page.errorBox(), QString());
    }

    void refusedBeforeSending_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("errors"); // name, mobile, e-mail, subject, message

        // The third entry is empty in every row, since the e-mail is optional and the test leaves
        // it untouched.
        QTest::newRow("all empty") << u""_s << u""_s << u""_s << u""_s
                                   << QStringList{u"Please enter your name"_s, u"Mobile number is required"_s, u""_s,
                                                  u"Subject is required"_s, u"Message is required"_s};
        // The same messages as for empty fields: a text made only of blanks counts as missing, and
        // a blank mobile number is "required", not "invalid".
        QTest::newRow("blanks only") << u"   "_s << u"  "_s << u" "_s << u"   "_s
                                     << QStringList{u"Please enter your name"_s, u"Mobile number is required"_s, u""_s,
                                                    u"Subject is required"_s, u"Message is required"_s};
        const QString invalid = u"Enter a valid 10-digit mobile number"_s;
        // The prefix is not stripped to reach the ten digits behind it; the number is refused as
        // it stands.
        QTest::newRow("country code") << u"Asha"_s << u"+919876543210"_s << u"S"_s << u"M"_s
                                      << QStringList{u""_s, invalid, u""_s, u""_s, u""_s};
        // Blanks around a number are accepted, as fillValid() relies on, but one between the
        // digits is not.
        QTest::newRow("blanks inside") << u"Asha"_s << u"98765 43210"_s << u"S"_s << u"M"_s
                                       << QStringList{u""_s, invalid, u""_s, u""_s, u""_s};
        // Ten digits are not enough; the first one matters too, and a 5 is refused.
        QTest::newRow("starts with 5") << u"Asha"_s << u"5876543210"_s << u"S"_s << u"M"_s
                                       << QStringList{u""_s, invalid, u""_s, u""_s, u""_s};
        // The extra digit must reach the check. If the field cut the text to ten characters,
        // 9876543210 would remain and be accepted.
        QTest::newRow("eleven digits") << u"Asha"_s << u"98765432101"_s << u"S"_s << u"M"_s
                                       << QStringList{u""_s, invalid, u""_s, u""_s, u""_s};
    }

    void refusedBeforeSending()
    {
        QFETCH(QString, name);
        QFETCH(QString, mobile);
        QFETCH(QString, subject);
        QFETCH(QString, message);
        QFETCH(QStringList, errors);

        service->onJson("GET", u"/pages/contact"_s, 200, R"({"contact":{}})");
        Page page;
        page.type(nameLabel, name);
        page.type(mobileLabel, mobile);
        page.type(subjectLabel, subject);
        page.type(messageLabel, message);
        page.submit();

        // The order has to match the errors column. Nothing is waited for, because the checks run
        // within the press itself.
        const QStringList shown{page.errorUnder(nameLabel), page.errorUnder(mobileLabel), page.errorUnder(emailLabel),
                                page.errorUnder(subjectLabel), page.errorUnder(messageLabel)};
        QCOMPARE(shown, errors);
        // Gives a message that was sent in spite of the errors time to arrive before the requests
        // are counted.
        QVERIFY(settle());
        QCOMPARE(service->requests().size(), 1); // the details only
        QVERIFY(page.submitButton()->isEnabled());
    }

    // Typing does not recheck a field: the name's message stays after "Asha" is entered and goes
    // with the second press. That press checks all over again, so the mobile number, still empty,
    // is reported.
    void messagesStayUntilTheNextPress()
    {
        service->onJson("GET", u"/pages/contact"_s, 200, R"({})");
        service->onJson("POST", u"/pages/contact"_s, 200, R"({"message":"Thanks"})");
        Page page;
        page.submit();
        page.type(nameLabel, u"Asha"_s);
        QCOMPARE(page.errorUnder(nameLabel), u"Please enter your name"_s);
        page.submit();
        QCOMPARE(page.errorUnder(nameLabel), QString());
        QCOMPARE(page.errorUnder(mobileLabel), u"Mobile number is required"_s);
    }

    void bodySent_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("no e-mail") << u""_s
                                   << QByteArray(R"({"name":"Asha Verma","mobile":"9876543210","subject":"Admission",
                                                    "message":"Please call me."})");
        // A blank e-mail is treated as none at all: the key is left out of the body and not sent
        // as an empty text.
        QTest::newRow("blank e-mail") << u"   "_s
                                      << QByteArray(R"({"name":"Asha Verma","mobile":"9876543210","subject":"Admission",
                                                       "message":"Please call me."})");
        // Only the outer blanks go. Whatever remains is sent without a check of its form, and its
        // key stands between mobile and subject.
        QTest::newRow("e-mail trimmed, not checked")
            << u" not an address "_s
            << QByteArray(R"({"name":"Asha Verma","mobile":"9876543210","email":"not an address","subject":"Admission",
                             "message":"Please call me."})");
    }

    void bodySent()
    {
        QFETCH(QString, email);
        QFETCH(QByteArray, body);

        service->onJson("GET", u"/pages/contact"_s, 200, R"({})");
        service->onJson("POST", u"/pages/contact"_s, 200, R"({"success":true,"message":"We will call you."})");
        Page page;
        page.fillValid();
        page.type(emailLabel, email);
        page.submit();

        QTRY_COMPARE(page.successBox(), u"We will call you."_s);
        // Read only after the success text has appeared, by which time the message has been
        // recorded and answered.
        const RecordedRequest sent = service->last();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, u"/pages/contact"_s);
        // The keys in their order, as the service receives them.
        QCOMPARE(sent.body, toBytes(boost::json::parse(std::string_view(body.constData(), std::size_t(body.size())))));
        // A success empties all five fields, the optional e-mail included, so that the form is
        // ready for another message.
        for (const QString &name : {nameLabel, mobileLabel, emailLabel, subjectLabel, messageLabel})
            QCOMPARE(page.text(name), QString());
        QVERIFY(page.submitButton()->isEnabled());
        QCOMPARE(page.errorBox(), QString());
    }

    void success_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");

        QTest::newRow("service's message") << QByteArray(R"({"message":"Thank you!"})") << u"Thank you!"_s;
        // Without a message from the service the page falls back on a sentence of its own.
        QTest::newRow("no message") << QByteArray(R"({"success":true})") << u"Your query has been submitted successfully."_s;
        // The enquiry was taken; a message of another kind must not look like a failure.
        QTest::newRow("message not a text") << QByteArray(R"({"message":42})") << u"Your query has been submitted successfully."_s;
    }

    void success()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);

        service->onJson("GET", u"/pages/contact"_s, 200, R"({})");
        service->onJson("POST", u"/pages/contact"_s, 200, reply);
        Page page;
        page.fillValid();
        page.submit();
        QTRY_COMPARE(page.successBox(), shown);
        QCOMPARE(page.text(nameLabel), QString());
        QCOMPARE(page.errorBox(), QString());
    }

    void failure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");

        QTest::newRow("service's message") << 422 << QByteArray(R"({"message":"Enter a valid 10-digit Indian mobile number."})")
                                           << u"Enter a valid 10-digit Indian mobile number."_s;
        // Only the leading "Exception: " is taken off; the second one, in the middle of the text,
        // stays.
        QTest::newRow("first prefix removed") << 500 << QByteArray(R"({"message":"Exception: Mail down. Exception: retry"})")
                                              << u"Mail down. Exception: retry"_s;
    }

    void failure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);

        service->onJson("GET", u"/pages/contact"_s, 200, R"({})");
        service->onJson("POST", u"/pages/contact"_s, status, reply);
        Page page;
        page.fillValid();
        page.submit();
        QTRY_COMPARE(page.errorBox(), shown);
        // The blanks are still there, so trimming works on the values sent and leaves the fields
        // alone. The visitor loses nothing by a failure.
        QCOMPARE(page.text(nameLabel), u"  Asha Verma "_s);
        QCOMPARE(page.text(messageLabel), u" Please call me. "_s);
        QVERIFY(page.submitButton()->isEnabled());
        QCOMPARE(page.successBox(), QString());

        // A second, successful press clears the error.
        service->onJson("POST", u"/pages/contact"_s, 200, R"({"message":"Done"})");
        // Nothing is typed again: the text kept from the failed attempt is enough for this press
        // to succeed.
        page.submit();
        QTRY_COMPARE(page.successBox(), u"Done"_s);
        QCOMPARE(page.errorBox(), QString());
    }

    void busyWhileSending()
    {
        service->onJson("GET", u"/pages/contact"_s, 200, R"({})");
        StubReply slow = StubReply::json(200, QByteArray(R"({"message":"Done"})"));
        slow.held = true;
        service->on("POST", u"/pages/contact"_s, slow);
        Page page;
        page.fillValid();
        page.submit();
        // Checked without waiting, because the button must be disabled before the press returns.
        // Otherwise a quick second press could send the message twice.
        QVERIFY(!page.submitButton()->isEnabled());
        // Lands on the disabled button and must have no effect; the count at the end proves it.
        page.submit();
        QTRY_COMPARE(service->heldCount("POST", u"/pages/contact"_s), 1);
        QVERIFY(!page.submitButton()->isEnabled());
        QCOMPARE(service->release("POST", u"/pages/contact"_s), 1);
        QTRY_COMPARE(page.successBox(), u"Done"_s);
        QVERIFY(page.submitButton()->isEnabled());
        // A second message would still be held here.
        QVERIFY(settle());
        // Counted by method because the recorded requests also include the one for the contact
        // details.
        QCOMPARE(service->count([](const RecordedRequest &request) { return request.method == "POST"; }), 1);
    }

    void closedWhileSending()
    {
        service->onJson("GET", u"/pages/contact"_s, 200, R"({})");
        StubReply slow = StubReply::json(200, QByteArray(R"({"message":"Done"})"));
        slow.held = true;
        service->on("POST", u"/pages/contact"_s, slow);
        // Kept on the heap so that the page can be destroyed in the middle of the test.
        auto page = std::make_unique<Page>();
        page->fillValid();
        page->submit();
        // The page goes right after the press, possibly before the service has seen the message.
        page.reset();
        // The details and the message make two: closing the page does not withdraw a message
        // already submitted.
        QTRY_COMPARE(service->requests().size(), 2);
        QTRY_COMPARE(service->heldCount("POST", u"/pages/contact"_s), 1);
        // The answer comes to a page that is gone.
        QCOMPARE(service->release("POST", u"/pages/contact"_s), 1);
        // There is no page left to read, so the test consists in handling the answer without
        // reaching the destroyed screen.
        QVERIFY(settle());
    }
};

QTEST_MAIN(TestPublicContact)
#include "test_ui_public_contact.moc"
