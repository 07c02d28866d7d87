// The teacher's settings page in its frame, on the fake service, used as a
// teacher would: what the load fills in (and the user's name and e-mail that
// it never replaces), the ID card and the payout summary following the
// typing, the one multipart save with its trimmed values, files and left-out
// experience, the PIN checks and change, the logout, and the breakpoints.

#include "teacher_destination_harness.h"
#include "test_support.h"

#include "accessibility_support.h"
#include "busy_button_support.h"
#include "form_page_support.h"
#include "screens/auth/login_screen.h"
#include "screens/teacher/teacher_id_card.h"
#include "screens/teacher/teacher_settings_screen.h"
#include "screens/teacher/teacher_settings_views.h"
#include "screens/teacher/teacher_shell.h"
#include "state/auth_controller.h"
#include "theme/fonts.h"
#include "utils/formatters.h"
#include "widgets/adaptive_shell.h"
#include "widgets/avatar_box.h"
#include "widgets/elided_label.h"
#include "widgets/file_picker.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/side_columns.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using TeacherSettingsViews::MethodTile;

namespace {

// Loading and saving use the same path; GET and POST tell them apart, both in the scripts and in
// sent().
const QString route = u"/teacher/profile"_s;
// The values are chosen to differ from the defaults: 12 years instead of 5, and a 75/25 split
// instead of 80/20. The nested user has another name and e-mail than the signed-in one, so a form
// that took them from the profile would be noticed.
const QByteArray profile =
    R"({"qualification":"Ph.D. in Physics","subject_specialization":"Physics","experience_years":12,)"
    R"("bio":"Twelve years of teaching.","address":"14, 3rd Cross","city":"Bengaluru","state":"Karnataka",)"
    R"("pin_code":"560011","cv_path":"/storage/cv/meera.pdf","mask_student_mobile":true,"payout_method":"upi",)"
    R"("upi_id":"meera@okaxis","bank_name":"State Bank of India","bank_account_number":"30214567891",)"
    R"("bank_ifsc":"SBIN0001234","bank_account_holder":"Meera Iyer","admin_commission_percentage":25,)"
    R"("teacher_share_percentage":75,"user":{"name":"Someone Else","email":"other@example.com","avatar_url":null}})";
const QByteArray user =
    R"({"user":{"name":"Dr. Meera Iyer","role":"teacher","mobile":"9123456780","email":"meera@example.com"}})";

// The names of the 17 text parts of a save in the order they are sent. Tests compare the whole
// list, so a part that is added, dropped or moved shows up here; the two files are not in it.
const QStringList allTextParts{u"name"_s, u"email"_s, u"qualification"_s, u"subject_specialization"_s, u"experience_years"_s,
                               u"bio"_s, u"address"_s, u"city"_s, u"state"_s, u"pin_code"_s, u"mask_student_mobile"_s,
                               u"payout_method"_s, u"upi_id"_s, u"bank_name"_s, u"bank_account_number"_s, u"bank_ifsc"_s,
                               u"bank_account_holder"_s};

// Signs in, opens the settings tab and waits for the first load, then gives the tests short ways
// to find a field by its caption, a button by its object name and a saved part by its name.
// Replies for the save or the PIN change are scripted by the test itself.
struct Harness : TeacherDestination<TeacherSettingsScreen>
{
    // Refers to the service of the test case, which has to outlive the harness.
    FakeService &service;

    // A held profile reply leaves the page loading: it waits for the request.
    explicit Harness(FakeService &fake, const QByteArray &reply = profile, int width = 1280, int status = 200,
                     bool holdProfile = false)
        : service(fake)
    {
        // The sign-in comes before the page opens, because name, e-mail and mobile on the form are
        // those of the signed-in user.
        auth.signIn(service, user);
        // A plain answer for tests that log out on the way; logoutShowsTheSignIn replaces it with
        // a failing one.
        service.onJson("POST", u"/logout"_s, 200, "{}");
        StubReply answer = StubReply::json(status, reply);
        answer.held = holdProfile;
        service.on("GET", route, answer);
        open(TeacherTab::settings, QSize(width, 1800));
        // A page whose profile reply is held stays in its loading phase, so waiting for it to
        // settle would run into the timeout. Here the arrival of the request is the sign that the
        // page is up.
        if (holdProfile)
            QTRY_COMPARE_WITH_TIMEOUT(service.heldCount("GET", route), 1, 20000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        // Forgets the requests made while signing in and loading, so that sent() counts only what
        // the test itself sets off. A held reply still waits and can be released later.
        service.clearRequests();
    }
    // The picker set for testing is not tied to one harness, so it is reset here; otherwise the
    // next test would be handed the files of this one.
    ~Harness() { setFilePickerForTesting({}); }

    // Gives nullptr when no field of that type has the caption, which tests use to show that the
    // form is absent. The biography and other multi-line fields need QPlainTextEdit as the type.
    template<typename T = QLineEdit>
    T *input(const QString &caption) const { return FormPage::input<T>(screen(), caption); }
    // A missing label gives a text that names it, so a comparison fails with a readable message
    // and not with a null pointer.
    QString text(const QString &objectName) const
    {
        auto *label = find<QLabel>(objectName);
        return label ? label->text() : u"<missing %1>"_s.arg(objectName);
    }
    QAbstractButton *button(const QString &objectName) const { return find<QAbstractButton>(objectName); }
    // Tiles are told apart by their accessible name; an unknown name gives nullptr.
    MethodTile *tile(const QString &label) const
    {
        for (MethodTile *tile : screen()->findChildren<MethodTile *>()) {
            if (tile->accessibleName() == label)
                return tile;
        }
        return nullptr;
    }
    // The member hides the free click() inside this struct, hence the qualified call. Test slots
    // use the free one for widgets they already hold, such as the tiles.
    void click(const QString &objectName) const { TestSupport::click(button(objectName)); }
    // Replaces the content of a field through key presses, as a user would. The old text is
    // selected first, so the first key overwrites it.
    void type(const QString &caption, const QString &text) const
    {
        QLineEdit *edit = input(caption);
        QVERIFY2(edit, qPrintable(caption));
        edit->selectAll();
        edit->setFocus();
        // Typing an empty string sends no key and would leave the old text in place, so clearing
        // the field takes a Backspace on the selection.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }
    QList<RecordedRequest> sent(const QByteArray &method, const QString &path) const
    {
        return service.sent(method, path);
    }
    // The saved parts as "name=body", files as "name=<file filename>".
    QStringList savedParts() const
    {
        // Looks at the latest save alone, so a test that saves twice reads the second one. Without
        // a save the list holds a marker, which makes a comparison fail clearly.
        const QList<RecordedRequest> saves = sent("POST", route);
        if (saves.isEmpty())
            return {u"<no save>"_s};
        QStringList parts;
        for (const RecordedPart &part : saves.last().parts())
            parts << QString::fromUtf8(part.name + '=' + (part.filename ? "<file " + *part.filename + '>' : part.body));
        return parts;
    }
    QStringList savedNames() const
    {
        QStringList names;
        for (const QString &part : savedParts())
            names << part.section(u'=', 0, 0);
        return names;
    }
    // Cuts at the first "=" and keeps the rest, so a value that contains "=" itself stays whole. A
    // part that was not sent gives "<absent>", while one sent empty gives an empty string.
    QString saved(const QString &name) const
    {
        for (const QString &part : savedParts()) {
            if (part.section(u'=', 0, 0) == name)
                return part.section(u'=', 1);
        }
        return u"<absent>"_s;
    }
    // Scripts a successful save, presses the button and waits for the notice. It replaces a reply
    // scripted earlier for the same path, which lets a test go from a refused save to one that
    // works.
    void saveAndWait()
    {
        service.onJson("POST", route, 200, R"({"message":"Profile updated successfully.","user":{"avatar_url":null}})");
        click(u"saveSettings"_s);
        QTRY_COMPARE(message(), u"Instructor profile and settings updated successfully."_s);
        // Dismissed because a second save ends with the same text; if the first notice stayed up,
        // the next wait would be met before that save had finished.
        MessageBar::containing(&stack)->dismiss();
    }
};

} // namespace

// A slot builds its own Harness, acts on the page, and checks both what is shown and what the
// service received. Replies are held where a state in between has to be seen, such as a running
// PIN change.
class TeacherSettingsTest : public FakeServiceCase
{
    Q_OBJECT

public:
    TeacherSettingsTest()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    void loadFillsTheForm()
    {
        Harness ui(*service);
        // The name and e-mail are the signed-in user's, not the profile's.
        QCOMPARE(ui.input(u"FULL NAME *"_s)->text(), u"Dr. Meera Iyer"_s);
        QCOMPARE(ui.input(u"EMAIL ADDRESS *"_s)->text(), u"meera@example.com"_s);
        QLineEdit *mobile = ui.input(u"REGISTERED MOBILE (LOGIN ID)"_s);
        // The mobile comes from the user with "+91 " put before it. It is the login id, so the
        // field is disabled.
        QCOMPARE(mobile->text(), u"+91 9123456780"_s);
        QVERIFY(!mobile->isEnabled());
        QCOMPARE(ui.input(u"HIGHEST QUALIFICATION"_s)->text(), u"Ph.D. in Physics"_s);
        QCOMPARE(ui.input(u"TEACHING EXPERIENCE (YEARS)"_s)->text(), u"12"_s);
        QCOMPARE(ui.input<QPlainTextEdit>(u"BIOGRAPHY & TEACHING PHILOSOPHY (BIO)"_s)->toPlainText(), u"Twelve years of teaching."_s);
        QCOMPARE(ui.input(u"PIN"_s)->text(), u"560011"_s);
        QCOMPARE(ui.input(u"VIRTUAL PAYMENT ADDRESS (UPI ID)"_s)->text(), u"meera@okaxis"_s);
        // The bank fields are filled although UPI is chosen and they are hidden; a save sends them
        // too, so leaving them empty here would wipe the stored values.
        QCOMPARE(ui.input(u"IFSC CODE"_s)->text(), u"SBIN0001234"_s);
        QVERIFY(ui.tile(u"UPI ID (VPA)"_s)->isChecked());
        QVERIFY(!ui.tile(u"Bank Transfer"_s)->isChecked());
        // isVisibleTo() asks whether the field would show inside the screen, so the answer depends
        // on what the page itself hides and not on the state of the window.
        QVERIFY(ui.input(u"VIRTUAL PAYMENT ADDRESS (UPI ID)"_s)->isVisibleTo(ui.screen()));
        QVERIFY(!ui.input(u"BANK NAME"_s)->isVisibleTo(ui.screen()));
        QVERIFY(ui.button(u"maskSwitch"_s)->isChecked());
        QVERIFY(ui.find(u"cvUploadedTile"_s)->isVisibleTo(ui.screen()));
        QCOMPARE(ui.text(u"facultySharePill"_s), u"75% Faculty Share"_s);

        QCOMPARE(ui.find<ElidedLabel>(u"idCardName"_s)->text(), u"Dr. Meera Iyer"_s);
        QCOMPARE(ui.text(u"idCardMobile"_s), u"+91 9123456780"_s);
        QCOMPARE(ui.find<ElidedLabel>(u"idCardSpecialization"_s)->text(), u"Physics"_s);
        QCOMPARE(ui.text(u"idCardExperience"_s), u"12 Years"_s);
        QCOMPARE(ui.find<ElidedLabel>(u"idCardLocation"_s)->text(), u"Bengaluru, Karnataka"_s);
        // One name gives two initials: the ID card passes over the title "Dr." and shows M, while
        // the photo in the form takes the very first letter, D.
        QCOMPARE(ui.find<AvatarBox>(u"idCardAvatar"_s)->content().initial, u"M"_s);
        QCOMPARE(ui.find<AvatarBox>(u"formAvatar"_s)->content().initial, u"D"_s);

        QCOMPARE(ui.text(u"summaryMethod"_s), u"UPI"_s);
        QCOMPARE(ui.find<ElidedLabel>(u"summaryLine"_s)->text(), u"meera@okaxis"_s);
        QCOMPARE(ui.find<ElidedLabel>(u"summaryShare"_s)->text(), u"Instructor Revenue Share (25% Platform Cut)"_s);
        QCOMPARE(ui.text(u"summaryPercent"_s), u"75% of Sales"_s);

        // Offending labels are collected rather than checked one by one, so a failure lists them
        // together. A label that is not plain text could render markup typed into the profile.
        QStringList rich;
        for (const QLabel *label : ui.screen()->findChildren<QLabel *>()) {
            if (!label->text().isEmpty() && label->textFormat() != Qt::PlainText)
                rich << label->text();
        }
        QCOMPARE(rich, QStringList());
        // Visible buttons without an accessible name would be silent for a screen reader; the
        // failure names them by object name.
        QStringList unnamed;
        for (const QAbstractButton *control : ui.screen()->findChildren<QAbstractButton *>()) {
            if (control->isVisibleTo(ui.screen()) && control->accessibleName().isEmpty())
                unnamed << control->objectName();
        }
        QCOMPARE(unnamed, QStringList());
    }

    // A bare reply: the defaults of the set-up, "5" years, UPI, 80/20, no CV tile.
    void bareProfileShowsTheDefaults()
    {
        Harness ui(*service, R"({"user":{"avatar_url":"/storage/avatars/7.png"}})");
        QCOMPARE(ui.input(u"TEACHING EXPERIENCE (YEARS)"_s)->text(), u"5"_s);
        QCOMPARE(ui.text(u"idCardExperience"_s), u"5 Years"_s);
        QCOMPARE(ui.text(u"facultySharePill"_s), u"80% Faculty Share"_s);
        QCOMPARE(ui.find<ElidedLabel>(u"summaryShare"_s)->text(), u"Instructor Revenue Share (20% Platform Cut)"_s);
        QCOMPARE(ui.find<ElidedLabel>(u"summaryLine"_s)->text(), u"UPI Not Configured"_s);
        QCOMPARE(ui.find<ElidedLabel>(u"idCardSpecialization"_s)->text(), u"Faculty Member"_s);
        QCOMPARE(ui.find<ElidedLabel>(u"idCardLocation"_s)->text(), u"Uttar Pradesh"_s);
        QVERIFY(!ui.find(u"cvUploadedTile"_s)->isVisibleTo(ui.screen()));
        QVERIFY(!ui.button(u"maskSwitch"_s)->isChecked());
        // The reply holds a path without a host, which has to pass through resolveImageUrl()
        // before the avatar can load it.
        QCOMPARE(ui.find<AvatarBox>(u"idCardAvatar"_s)->content().url, resolveImageUrl(u"/storage/avatars/7.png"_s));

        ui.saveAndWait();
        // The default of 5 years is real content of the field and is sent on save. The other text
        // parts go out as well, even where the profile had nothing for them.
        QCOMPARE(ui.saved(u"experience_years"_s), u"5"_s);
        QCOMPARE(ui.savedNames(), allTextParts);
    }

    void idCardFollowsTheTyping()
    {
        Harness ui(*service);
        ui.type(u"SUBJECT SPECIALIZATION"_s, u"Optics "_s);
        ui.type(u"TEACHING EXPERIENCE (YEARS)"_s, u"9"_s);
        ui.type(u"CITY / DISTRICT"_s, u"Jaunpur"_s);
        ui.type(u"STATE"_s, u"Uttar Pradesh"_s);
        // The card shows the text as it is typed, trailing space included; the trimming belongs to
        // the save.
        QCOMPARE(ui.find<ElidedLabel>(u"idCardSpecialization"_s)->text(), u"Optics "_s);
        QCOMPARE(ui.text(u"idCardExperience"_s), u"9 Years"_s);
        QCOMPARE(ui.find<ElidedLabel>(u"idCardLocation"_s)->text(), u"Jaunpur, Uttar Pradesh"_s);
        // An empty city names the default state, whatever the state field holds.
        ui.type(u"CITY / DISTRICT"_s, QString());
        ui.type(u"STATE"_s, u"Kerala"_s);
        QCOMPARE(ui.find<ElidedLabel>(u"idCardLocation"_s)->text(), u"Uttar Pradesh"_s);
        // Emptying the name: the card shows the user's name, the photo "T".
        ui.type(u"FULL NAME *"_s, QString());
        QCOMPARE(ui.find<ElidedLabel>(u"idCardName"_s)->text(), u"Dr. Meera Iyer"_s);
        QCOMPARE(ui.find<AvatarBox>(u"formAvatar"_s)->content().initial, u"T"_s);
        ui.type(u"FULL NAME *"_s, u"kavya"_s);
        // The card keeps the lower-case name as typed, while both avatars turn its first letter
        // into a capital.
        QCOMPARE(ui.find<ElidedLabel>(u"idCardName"_s)->text(), u"kavya"_s);
        QCOMPARE(ui.find<AvatarBox>(u"formAvatar"_s)->content().initial, u"K"_s);
        QCOMPARE(ui.find<AvatarBox>(u"idCardAvatar"_s)->content().initial, u"K"_s);
    }

    // The summary reads the payout fields only when the page redraws.
    void payoutSummaryFollowsRedraws()
    {
        Harness ui(*service);
        ui.type(u"VIRTUAL PAYMENT ADDRESS (UPI ID)"_s, u"meera@ybl"_s);
        // Typing in a payout field alone does not redraw the page, so the old address is still
        // shown. Typing the city does redraw it, and the summary then picks up the new address.
        QCOMPARE(ui.find<ElidedLabel>(u"summaryLine"_s)->text(), u"meera@okaxis"_s);
        ui.type(u"CITY / DISTRICT"_s, u"Mysuru"_s);
        QCOMPARE(ui.find<ElidedLabel>(u"summaryLine"_s)->text(), u"meera@ybl"_s);

        // Clicking a tile switches the visible fields and redraws, so the summary changes with it
        // at once.
        click(ui.tile(u"Bank Transfer"_s));
        QCOMPARE(ui.screen()->payoutMethod(), u"bank"_s);
        QVERIFY(ui.tile(u"Bank Transfer"_s)->isChecked());
        QVERIFY(!ui.tile(u"UPI ID (VPA)"_s)->isChecked());
        QVERIFY(ui.input(u"BANK NAME"_s)->isVisibleTo(ui.screen()));
        QVERIFY(!ui.input(u"VIRTUAL PAYMENT ADDRESS (UPI ID)"_s)->isVisibleTo(ui.screen()));
        QCOMPARE(ui.text(u"summaryMethod"_s), u"BANK"_s);
        // Only the last four digits of the account are shown: 30214567891 becomes ••••7891.
        QCOMPARE(ui.find<ElidedLabel>(u"summaryLine"_s)->text(), u"State Bank of India (••••7891)"_s);
        ui.type(u"ACCOUNT NUMBER"_s, u"4321"_s);
        ui.type(u"BANK NAME"_s, u"Canara Bank"_s);
        // The tile is already checked, so this click changes no choice and serves as the redraw
        // that brings the typed values into the summary.
        click(ui.tile(u"Bank Transfer"_s));
        QCOMPARE(ui.find<ElidedLabel>(u"summaryLine"_s)->text(), u"Canara Bank (••••4321)"_s);
        ui.type(u"BANK NAME"_s, QString());
        click(ui.tile(u"Bank Transfer"_s));
        // Without a bank name the summary counts the bank as not configured, although the account
        // number is still filled in.
        QCOMPARE(ui.find<ElidedLabel>(u"summaryLine"_s)->text(), u"Bank Not Configured"_s);
        QVERIFY(ui.sent("POST", route).isEmpty());
    }

    // Every text part in order, trimmed, the IFSC upper-cased, the hidden
    // method's fields all the same, then the photo and the CV.
    void saveSendsOneMultipartRequest()
    {
        Harness ui(*service);
        // Stands in for the file dialog and answers by field name, "cv" or the photo, while
        // checking the type and the extensions the page asks for.
        setFilePickerForTesting([](const QString &field, PickFileType type, const QStringList &extensions) {
            if (field == u"cv"_s) {
                // A failing QCOMPARE executes a plain return, which does not compile in a lambda
                // that returns a value. The check therefore sits in an inner lambda that returns
                // nothing, called on the spot.
                [&] {
                    QCOMPARE(type, PickFileType::custom);
                    QCOMPARE(extensions, QStringList({u"pdf"_s, u"doc"_s, u"docx"_s}));
                }();
                return std::optional<PickedFile>(PickedFile{field, u"meera-cv.pdf"_s, QByteArray("%PDF-1.4")});
            }
            [&] { QCOMPARE(type, PickFileType::image); }();
            return std::optional<PickedFile>(PickedFile{field, u"me.png"_s, QByteArray("not really a png")});
        });
        ui.click(u"uploadCv"_s);
        // The picked file is shown in the button's own name, which is how the page tells the user
        // what the next save will carry.
        QTRY_COMPARE(ui.button(u"uploadCv"_s)->accessibleName(), u"Change File (meera-cv.pdf)"_s);
        QStringList cvLabels;
        for (const QLabel *label : ui.button(u"uploadCv"_s)->findChildren<QLabel *>())
            cvLabels << label->text();
        QVERIFY(cvLabels.contains(u"Change File (meera-cv.pdf)"_s));
        QVERIFY(ui.button(u"removeCv"_s)->isVisibleTo(ui.screen()));
        ui.click(u"uploadPhoto"_s);
        QTRY_VERIFY(ui.find<AvatarBox>(u"formAvatar"_s)->content().picked);
        QVERIFY(ui.find<AvatarBox>(u"idCardAvatar"_s)->content().picked);
        QVERIFY(ui.button(u"removePhoto"_s)->isVisibleTo(ui.screen()));

        // The padded and lower-case values typed here show what the save cleans up: "  sbin0009876
        // " has to arrive as SBIN0009876.
        ui.type(u"FULL NAME *"_s, u"  Dr. Meera Iyer  "_s);
        ui.type(u"IFSC CODE"_s, u"  sbin0009876 "_s);
        ui.type(u"HIGHEST QUALIFICATION"_s, u" Ph.D. "_s);
        ui.click(u"maskSwitch"_s);
        QVERIFY(!ui.button(u"maskSwitch"_s)->isChecked());

        service->onJson("POST", route, 200, R"({"message":"Profile updated successfully.","user":{"avatar_url":"/storage/avatars/9.png"}})");
        // The mobile differs from the one at sign-in, so the number on the card shows whether the
        // user was loaded again after the save.
        service->onJson("GET", u"/me"_s, 200,
                        R"({"user":{"name":"Dr. Meera Iyer","role":"teacher","mobile":"9000000001","email":"meera@example.com"}})");
        ui.click(u"saveSettings"_s);
        // Read directly after the click, before the event loop can deliver the reply; this is the
        // moment in which the button is disabled and shows its spinner.
        QVERIFY(ui.screen()->saving());
        QVERIFY(!ui.button(u"saveSettings"_s)->isEnabled());
        QCOMPARE(ui.button(u"saveSettings"_s)->text(), u"Saving..."_s);
        QVERIFY(drawsLabelAfterSpinner(ui.button(u"saveSettings"_s)));
        QTRY_COMPARE(ui.message(), u"Instructor profile and settings updated successfully."_s);
        QCOMPARE(MessageBar::containing(&ui.stack)->background(), MessageBar::successBackground());
        QVERIFY(!ui.screen()->saving());
        QVERIFY(ui.button(u"saveSettings"_s)->isEnabled());

        // One request carries fields and files together, so there is no half-saved state between
        // two calls.
        QCOMPARE(ui.sent("POST", route).size(), 1);
        QVERIFY(ui.sent("POST", route).first().header("Content-Type").startsWith("multipart/form-data"));
        // The switch, loaded as true and clicked once, is sent as 0 and not as "false". The bank
        // fields go along although UPI is chosen, and the files come last, photo before CV.
        QCOMPARE(ui.savedParts(),
                 (QStringList{u"name=Dr. Meera Iyer"_s, u"email=meera@example.com"_s, u"qualification=Ph.D."_s,
                              u"subject_specialization=Physics"_s, u"experience_years=12"_s, u"bio=Twelve years of teaching."_s,
                              u"address=14, 3rd Cross"_s, u"city=Bengaluru"_s, u"state=Karnataka"_s, u"pin_code=560011"_s,
                              u"mask_student_mobile=0"_s, u"payout_method=upi"_s, u"upi_id=meera@okaxis"_s,
                              u"bank_name=State Bank of India"_s, u"bank_account_number=30214567891"_s,
                              u"bank_ifsc=SBIN0009876"_s, u"bank_account_holder=Meera Iyer"_s, u"avatar=<file me.png>"_s,
                              u"cv=<file meera-cv.pdf>"_s}));

        // The returned photo replaces the picked one; the picks are cleared;
        // the CV tile waits for the next load; the user is reloaded.
        auto *avatar = ui.find<AvatarBox>(u"idCardAvatar"_s);
        QVERIFY(!avatar->content().picked);
        QCOMPARE(avatar->content().url, resolveImageUrl(u"/storage/avatars/9.png"_s));
        QCOMPARE(ui.button(u"uploadCv"_s)->accessibleName(), u"Upload Resume / CV"_s);
        QVERIFY(!ui.button(u"removeCv"_s)->isVisibleTo(ui.screen()));
        QVERIFY(!ui.button(u"removePhoto"_s)->isVisibleTo(ui.screen()));
        // The field keeps its spaces: what is sent is trimmed, not what was typed.
        QCOMPARE(ui.input(u"FULL NAME *"_s)->text(), u"  Dr. Meera Iyer  "_s);
        // This waits, because the user is loaded by a further request whose answer may come after
        // the notice.
        QTRY_COMPARE(ui.text(u"idCardMobile"_s), u"+91 9000000001"_s);
        QCOMPARE(ui.input(u"REGISTERED MOBILE (LOGIN ID)"_s)->text(), u"+91 9000000001"_s);
    }

    // None of these reads as a whole number. The part is then left out altogether, neither sent as
    // 0 nor rounded, so "4.5" does not turn into 4 or 5.
    void experienceThatIsNoWholeNumberIsLeftOut_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << u"five"_s;
        QTest::newRow("fraction") << u"4.5"_s;
        QTest::newRow("empty") << QString();
    }
    void experienceThatIsNoWholeNumberIsLeftOut()
    {
        QFETCH(QString, typed);
        Harness ui(*service);
        ui.type(u"TEACHING EXPERIENCE (YEARS)"_s, typed);
        ui.saveAndWait();
        // Removing the one name from the full list keeps the order of the other parts under test,
        // and 17 less one leaves 16.
        QStringList expected = allTextParts;
        expected.removeAll(u"experience_years"_s);
        QCOMPARE(ui.savedNames(), expected);
        QCOMPARE(ui.savedNames().size(), 16);
    }

    // A method the client does not know checks neither tile, shows the bank
    // fields and goes back as it came, until a tile is clicked.
    void unknownPayoutMethodIsKept()
    {
        QByteArray reply = profile;
        // Works on a copy of the profile, with the method as the one difference from the normal
        // load.
        reply.replace(R"("payout_method":"upi")", R"("payout_method":"cheque")");
        Harness ui(*service, reply);
        QVERIFY(!ui.tile(u"UPI ID (VPA)"_s)->isChecked());
        QVERIFY(!ui.tile(u"Bank Transfer"_s)->isChecked());
        QVERIFY(ui.input(u"BANK NAME"_s)->isVisibleTo(ui.screen()));
        QCOMPARE(ui.text(u"summaryMethod"_s), u"BANK"_s);
        ui.saveAndWait();
        QCOMPARE(ui.saved(u"payout_method"_s), u"cheque"_s);
        click(ui.tile(u"UPI ID (VPA)"_s));
        // The second save shows that the unknown value is given up as soon as the user makes a
        // choice.
        ui.saveAndWait();
        QCOMPARE(ui.saved(u"payout_method"_s), u"upi"_s);
    }

    // A refused save must cost the user nothing: the typed text, the picked file and an enabled
    // button all remain for another try.
    void failedSaveKeepsInputAndFiles()
    {
        Harness ui(*service);
        setFilePickerForTesting([](const QString &field, PickFileType, const QStringList &) {
            return std::optional<PickedFile>(PickedFile{field, u"cv.docx"_s, QByteArray("DOCX")});
        });
        ui.click(u"uploadCv"_s);
        QTRY_COMPARE(ui.button(u"uploadCv"_s)->accessibleName(), u"Change File (cv.docx)"_s);
        ui.type(u"STATE"_s, u"Goa"_s);
        // The notice shows the reply's "message" after a fixed beginning; the text under "errors"
        // is not added.
        service->onJson("POST", route, 422, R"({"message":"The email has already been taken.","errors":{"email":["Taken."]}})");
        ui.click(u"saveSettings"_s);
        QTRY_COMPARE(ui.message(), u"Could not update settings: The email has already been taken."_s);
        QVERIFY(ui.button(u"saveSettings"_s)->isEnabled());
        QCOMPARE(ui.input(u"STATE"_s)->text(), u"Goa"_s);
        QCOMPARE(ui.button(u"uploadCv"_s)->accessibleName(), u"Change File (cv.docx)"_s);
        // The user is reloaded only after a save that worked, so no request for it may appear
        // here.
        QVERIFY(ui.sent("GET", u"/me"_s).isEmpty());

        // Removing the pick leaves the CV out of the next save; a cancelled dialog changes nothing.
        setFilePickerForTesting([](const QString &, PickFileType, const QStringList &) { return std::optional<PickedFile>(); });
        ui.click(u"uploadCv"_s);
        // The cancelled dialog returned no file, and the earlier pick stays.
        QCOMPARE(ui.button(u"uploadCv"_s)->accessibleName(), u"Change File (cv.docx)"_s);
        ui.click(u"removeCv"_s);
        QCOMPARE(ui.button(u"uploadCv"_s)->accessibleName(), u"Upload Resume / CV"_s);
        MessageBar::containing(&ui.stack)->dismiss();
        ui.saveAndWait();
        QVERIFY(!ui.savedNames().contains(u"cv"_s));
    }

    // A failed load shows its error with "Retry" rather than a form whose
    // save would send empty fields over the stored profile.
    void failedLoadOffersRetry()
    {
        Harness ui(*service, R"({"message":"Profile store offline."})", 1280, 500);
        QCOMPARE(ui.screen()->asyncView()->phase(), AsyncViewBase::Phase::failed);
        QCOMPARE(ui.screen()->asyncView()->errorMessage(), u"Profile store offline."_s);
        // The form is not built at all in this phase, so there is no save button that could be
        // pressed.
        QVERIFY(!ui.button(u"saveSettings"_s));
        // The good reply is scripted before "Retry" is clicked, as the click sends the request
        // again.
        service->onJson("GET", route, 200, profile);
        ui.click(u"asyncRetry"_s);
        QTRY_VERIFY(ui.screen()->asyncView()->phase() == AsyncViewBase::Phase::loaded);
        QCOMPARE(ui.input(u"CITY / DISTRICT"_s)->text(), u"Bengaluru"_s);
        QVERIFY(ui.sent("POST", route).isEmpty());
    }

    // The first three rows break one rule apiece: a new PIN of fewer than four characters, a
    // current PIN that is empty once trimmed, and a confirmation that differs. The last row leaves
    // the fields empty.
    void pinChecks_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("confirmation");
        QTest::newRow("three characters") << u"580937"_s << u"123"_s << u"123"_s;
        QTest::newRow("current of spaces") << u"   "_s << u"1234"_s << u"1234"_s;
        QTest::newRow("mismatch") << u"580937"_s << u"123456"_s << u"654321"_s;
        QTest::newRow("nothing typed") << QString() << QString() << QString();
    }
    void pinChecks()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, confirmation);
        Harness ui(*service);
        ui.type(u"CURRENT PIN"_s, current);
        ui.type(u"NEW PIN CODE"_s, next);
        ui.type(u"CONFIRM NEW PIN"_s, confirmation);
        ui.click(u"updatePin"_s);
        // Compared without waiting, because the check happens on the page during the click and
        // nothing is sent. The one message covers the different mistakes.
        QCOMPARE(ui.message(), u"Please fill all PIN fields; new PIN must match confirmation."_s);
        QVERIFY(ui.sent("POST", u"/teacher/change-password"_s).isEmpty());
        QCOMPARE(ui.input(u"NEW PIN CODE"_s)->text(), next);
    }

    void pinInputsHideAndLimit()
    {
        Harness ui(*service);
        QLineEdit *pin = ui.input(u"CURRENT PIN"_s);
        QCOMPARE(pin->echoMode(), QLineEdit::Password);
        QCOMPARE(pin->placeholderText(), u"••••••"_s);
        // Eleven digits are typed and ten are kept; the last key is dropped by the limit.
        QTest::keyClicks(pin, u"12345678901"_s);
        QCOMPARE(pin->text(), u"1234567890"_s);
    }

    // Trimmed, sent once; the inputs empty afterwards, still signed in, still here.
    void pinChangeKeepsTheTeacherSignedIn()
    {
        Harness ui(*service);
        StubReply late = StubReply::json(200, R"({"message":"PIN changed successfully."})");
        // Held so that the running state can be checked again once the request has arrived, before
        // the answer ends it.
        late.held = true;
        service->on("POST", u"/teacher/change-password"_s, late);
        // The spaces sit differently in the new PIN and its confirmation, so the two match only if
        // they are trimmed before they are compared.
        ui.type(u"CURRENT PIN"_s, u" 580937 "_s);
        ui.type(u"NEW PIN CODE"_s, u"1234 "_s);
        ui.type(u"CONFIRM NEW PIN"_s, u" 1234"_s);
        ui.click(u"updatePin"_s);
        QVERIFY(ui.screen()->updatingPin());
        QVERIFY(!ui.button(u"updatePin"_s)->isEnabled());
        QCOMPARE(ui.button(u"updatePin"_s)->text(), u"Updating..."_s);
        QVERIFY(drawsLabelAfterSpinner(ui.button(u"updatePin"_s)));
        QTRY_COMPARE(service->heldCount("POST", u"/teacher/change-password"_s), 1);
        QVERIFY(ui.screen()->updatingPin());
        QCOMPARE(service->release("POST", u"/teacher/change-password"_s), 1);
        QTRY_COMPARE(ui.message(), u"Security PIN updated successfully!"_s);
        QVERIFY(ui.button(u"updatePin"_s)->isEnabled());
        for (const QString &caption : {u"CURRENT PIN"_s, u"NEW PIN CODE"_s, u"CONFIRM NEW PIN"_s})
            QCOMPARE(ui.input(caption)->text(), QString());
        QVERIFY(ui.auth.status() != AuthStatus::signedOut);
        QVERIFY(ui.auth.user());
        // The frame is still on top of the stack: the change neither signs out nor leads to
        // another page.
        QCOMPARE(ui.stack.top(), static_cast<QWidget *>(ui.frame.data()));
        const QList<RecordedRequest> changes = ui.sent("POST", u"/teacher/change-password"_s);
        // A single request, with the button disabled while it runs.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(toBytes(changes.first().json().value()),
                 QByteArray(R"({"current_pin":"580937","new_pin":"1234","new_pin_confirmation":"1234"})"));
        QVERIFY(ui.sent("POST", u"/logout"_s).isEmpty());
    }

    // After a refusal the inputs stay filled, so that the one wrong entry can be corrected; they
    // are emptied only on success.
    void refusedPinChangeKeepsTheInputs()
    {
        Harness ui(*service);
        service->onJson("POST", u"/teacher/change-password"_s, 422,
                        R"({"message":"The current PIN is incorrect.","errors":{"current_pin":["The current PIN is incorrect."]}})");
        ui.type(u"CURRENT PIN"_s, u"000000"_s);
        ui.type(u"NEW PIN CODE"_s, u"123456"_s);
        ui.type(u"CONFIRM NEW PIN"_s, u"123456"_s);
        ui.click(u"updatePin"_s);
        QTRY_COMPARE(ui.message(), u"Could not update PIN: The current PIN is incorrect."_s);
        QCOMPARE(ui.input(u"CURRENT PIN"_s)->text(), u"000000"_s);
        QCOMPARE(ui.input(u"CONFIRM NEW PIN"_s)->text(), u"123456"_s);
        QVERIFY(ui.button(u"updatePin"_s)->isEnabled());
    }

    // The PIN change and the logout work whatever the profile's load does;
    // only the profile's own cards wait for it.
    void pinAndLogoutWithoutTheProfile_data()
    {
        // The rows cover a profile that fails or hangs, each with a logout alone and with a PIN
        // change before it.
        QTest::addColumn<bool>("hangs");
        QTest::addColumn<bool>("changePin");
        QTest::newRow("profile fails, logout") << false << false;
        QTest::newRow("profile fails, PIN change") << false << true;
        QTest::newRow("profile hangs, logout") << true << false;
        QTest::newRow("profile hangs, PIN change") << true << true;
    }
    void pinAndLogoutWithoutTheProfile()
    {
        QFETCH(bool, hangs);
        QFETCH(bool, changePin);
        Harness ui(*service, R"({"message":"Profile store offline."})", 1280, 500, hangs);
        // A held reply leaves the page loading whatever its status would be, so the 500 takes
        // effect only in the rows where the profile fails.
        QCOMPARE(ui.screen()->asyncView()->phase(), hangs ? AsyncViewBase::Phase::loading : AsyncViewBase::Phase::failed);
        // "Retry" belongs to the failed phase; while the load still runs there is nothing to
        // retry.
        QCOMPARE(ui.button(u"asyncRetry"_s) != nullptr, !hangs);
        QVERIFY(!ui.input(u"FULL NAME *"_s));
        const QWidget *idCard = ui.find(u"facultyIdCard"_s);
        // The card may be missing or merely hidden; either way it must not show a profile that has
        // not been loaded.
        QVERIFY(!idCard || !idCard->isVisible());
        for (const QString &name : {u"logoutButton"_s, u"updatePin"_s}) {
            QAbstractButton *button = ui.button(name);
            QVERIFY2(button && button->isVisible(), qPrintable(name));
        }

        if (changePin) {
            service->onJson("POST", u"/teacher/change-password"_s, 200, R"({"message":"PIN changed successfully."})");
            ui.type(u"CURRENT PIN"_s, u"580937"_s);
            ui.type(u"NEW PIN CODE"_s, u"1234"_s);
            ui.type(u"CONFIRM NEW PIN"_s, u"1234"_s);
            ui.click(u"updatePin"_s);
            QTRY_COMPARE(ui.message(), u"Security PIN updated successfully!"_s);
            QCOMPARE(ui.sent("POST", u"/teacher/change-password"_s).size(), 1);
            for (const QString &caption : {u"CURRENT PIN"_s, u"NEW PIN CODE"_s, u"CONFIRM NEW PIN"_s})
                QCOMPARE(ui.input(caption)->text(), QString());
        }
        // Runs in all four rows, so where the PIN was changed it also shows that the logout works
        // after that change.
        ui.click(u"logoutButton"_s);
        QTRY_VERIFY(qobject_cast<LoginScreen *>(ui.stack.top()));
        QVERIFY(ui.auth.status() == AuthStatus::signedOut);
        QCOMPARE(ui.sent("POST", u"/logout"_s).size(), 1);
        // The profile's answer is let go after the page was left, which shows that a late reply
        // does no harm and leaves none waiting at the end.
        if (hangs)
            QCOMPARE(service->release("GET", route), 1);
        QVERIFY(settle());
    }

    // Even with a save still running, and whatever /logout answers.
    void logoutShowsTheSignIn()
    {
        Harness ui(*service);
        StubReply hanging = StubReply::json(200, "{}");
        hanging.held = true;
        // The save is kept waiting, so the logout happens while the page still has a request of
        // its own under way.
        service->on("POST", route, hanging);
        service->onJson("POST", u"/logout"_s, 500, "{}");
        ui.click(u"saveSettings"_s);
        QVERIFY(ui.screen()->saving());
        // Pressed through the accessibility interface, so the logout is shown to work for
        // assistive technology as well.
        const Accessibility::Outcome pressed = Accessibility::perform(ui.button(u"logoutButton"_s),
                                                                      QAccessibleActionInterface::pressAction());
        QVERIFY(pressed.offered);
        QTRY_VERIFY(qobject_cast<LoginScreen *>(ui.stack.top()));
        // A depth of 1 means that the sign-in replaced the pages below it, so there is no way back
        // into the account.
        QCOMPARE(ui.stack.depth(), 1);
        QVERIFY(ui.auth.status() == AuthStatus::signedOut);
        QCOMPARE(ui.sent("POST", u"/logout"_s).size(), 1);
        // The save was still waiting all along; its late answer finds the page gone.
        QTRY_VERIFY(!ui.frame);
        QTRY_COMPARE(service->heldCount("POST", route), 1);
        QCOMPARE(service->release("POST", route), 1);
        QVERIFY(settle());
        // The late answer to the save must not bring up a page or message on top of the sign-in.
        QCOMPARE(ui.stack.depth(), 1);
    }

    // What assistive technology reads and does: the method tiles, the
    // switch and the buttons, as a mouse would.
    void controlsForAssistiveTechnology()
    {
        Harness ui(*service);
        const Accessibility::Reading upi = Accessibility::read(ui.tile(u"UPI ID (VPA)"_s));
        QVERIFY(upi.found);
        QCOMPARE(upi.name, u"UPI ID (VPA)"_s);
        QVERIFY(upi.state.contains(u"checked"_s));
        QVERIFY(!Accessibility::read(ui.tile(u"Bank Transfer"_s)).state.contains(u"checked"_s));

        // Toggling the tile has to do what a click does: it selects the bank, and the other tile
        // loses its check.
        const Accessibility::Outcome bank = Accessibility::perform(ui.tile(u"Bank Transfer"_s),
                                                                   QAccessibleActionInterface::toggleAction());
        QVERIFY(bank.offered);
        QCOMPARE(ui.screen()->payoutMethod(), u"bank"_s);
        QVERIFY(bank.after.state.contains(u"checked"_s));
        QVERIFY(!Accessibility::read(ui.tile(u"UPI ID (VPA)"_s)).state.contains(u"checked"_s));

        const Accessibility::Outcome mask = Accessibility::perform(ui.button(u"maskSwitch"_s),
                                                                   QAccessibleActionInterface::toggleAction());
        QVERIFY(mask.offered);
        QCOMPARE(mask.after.name, u"Mask Student Mobile Numbers"_s);
        QVERIFY(!ui.button(u"maskSwitch"_s)->isChecked());

        QCOMPARE(Accessibility::read(ui.button(u"uploadPhoto"_s)).name, u"Upload Photo"_s);
        QCOMPARE(Accessibility::read(ui.button(u"saveSettings"_s)).name, u"Save Profile Changes"_s);
        QCOMPARE(Accessibility::read(ui.button(u"updatePin"_s)).name, u"Update Security PIN"_s);
        QCOMPARE(Accessibility::read(ui.input(u"CURRENT PIN"_s)).name, u"CURRENT PIN"_s);

        // Saving shows that the changes made through accessibility reached the form's data and not
        // just the look of the controls.
        ui.saveAndWait();
        QCOMPARE(ui.saved(u"payout_method"_s), u"bank"_s);
        QCOMPARE(ui.saved(u"mask_student_mobile"_s), u"0"_s);
    }

    // Tab follows the form from top to bottom, past the fixed mobile, then the PIN card.
    void tabFollowsTheForm()
    {
        Harness ui(*service);
        QLineEdit *name = ui.input(u"FULL NAME *"_s);
        name->setFocus(Qt::TabFocusReason);
        QStringList reached{name->accessibleName()};
        // Twenty Tabs would reach the last expected stop. The loop goes a little further, and the
        // comparison below takes just the first 21 names, so what follows "Logout" does not
        // matter.
        for (int step = 0; step < 24; ++step) {
            // The key goes to whichever widget has the focus now, so it is asked for anew in each
            // round.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->accessibleName();
        }
        // The hidden bank fields are skipped, as UPI is chosen. The biography is a QPlainTextEdit,
        // which by default takes Tab as text, so its place in the list also shows that it lets the
        // focus go on.
        const QStringList expected{u"FULL NAME *"_s, u"EMAIL ADDRESS *"_s, u"HIGHEST QUALIFICATION"_s, u"SUBJECT SPECIALIZATION"_s,
                                   u"TEACHING EXPERIENCE (YEARS)"_s, u"Upload Resume / CV"_s,
                                   u"BIOGRAPHY & TEACHING PHILOSOPHY (BIO)"_s, u"COMMUNICATION & POSTAL ADDRESS"_s,
                                   u"CITY / DISTRICT"_s, u"STATE"_s, u"PIN"_s, u"UPI ID (VPA)"_s, u"Bank Transfer"_s,
                                   u"VIRTUAL PAYMENT ADDRESS (UPI ID)"_s, u"Mask Student Mobile Numbers"_s,
                                   u"Save Profile Changes"_s, u"CURRENT PIN"_s, u"NEW PIN CODE"_s, u"CONFIRM NEW PIN"_s,
                                   u"Update Security PIN"_s, u"Logout"_s};
        QCOMPARE(reached.mid(0, expected.size()), expected);
    }

    void breakpointsAndDashboardLink()
    {
        Harness ui(*service);
        auto *columns = ui.find<SideColumns>(u"settingsColumns"_s);
        QVERIFY(columns);
        // The switch to two columns depends on the width of the column area itself, from 900
        // pixels on, and not on the width of the window.
        QTRY_VERIFY(columns->isWide() == (columns->width() >= 900));
        QVERIFY(columns->isWide());
        QWidget *idCard = ui.find(u"facultyIdCard"_s);
        QWidget *form = ui.find(u"profileFormCard"_s);
        // In the wide layout the ID card stands to the right of the form; positions are mapped to
        // the screen because the two have different parents.
        QTRY_VERIFY(idCard->mapTo(ui.screen(), QPoint()).x() > form->mapTo(ui.screen(), QPoint()).x());
        QLineEdit *name = ui.input(u"FULL NAME *"_s);
        QLineEdit *email = ui.input(u"EMAIL ADDRESS *"_s);
        QTRY_VERIFY(name->mapTo(ui.screen(), QPoint()).y() == email->mapTo(ui.screen(), QPoint()).y());

        // Sizes are compared as hundredths of a pixel, since the smaller title is a fraction: 22
        // gives 2200 and 21.12 gives 2112.
        QCOMPARE(qRound(Fonts::pixelSize(ui.find<QLabel>(u"settingsTitle"_s)->font()) * 100), 2200);

        ui.stack.resize(600, 1800);
        QTRY_VERIFY(!columns->isWide());
        QTRY_COMPARE(qRound(Fonts::pixelSize(ui.find<QLabel>(u"settingsTitle"_s)->font()) * 100), 2112);
        // In the narrow layout the card moves above the form, and name and e-mail stand below one
        // another instead of side by side.
        QTRY_VERIFY(idCard->mapTo(ui.screen(), QPoint()).y() < form->mapTo(ui.screen(), QPoint()).y());
        QTRY_VERIFY(name->mapTo(ui.screen(), QPoint()).y() < email->mapTo(ui.screen(), QPoint()).y());
        // The field captioned "PIN" in the wide layout is found under "POSTAL PIN" in the narrow
        // one, so code that looks it up by caption depends on the width.
        QTRY_VERIFY(ui.input(u"POSTAL PIN"_s));
        QCOMPARE(ui.input(u"POSTAL PIN"_s)->placeholderText(), u"e.g. 222001"_s);

        ui.click(u"dashboardLink"_s);
        QTRY_COMPARE(ui.frame->index(), TeacherTab::dashboard);
    }
};

QTEST_MAIN(TeacherSettingsTest)
#include "test_ui_teacher_settings.moc"
