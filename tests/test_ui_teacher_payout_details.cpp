// The payout details form on the fake service: the method and texts it opens
// with, the six texts it sends for each method (trimmed, never checked), the
// closing with true after a save, a failed save that keeps the input, the
// busy button, and the back control that gives no result.

#include "test_support.h"

#include "accessibility_support.h"
#include "screens/teacher/teacher_payout_details_screen.h"
#include "widgets/back_button.h"
#include "widgets/busy_button.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

const QString path = u"/teacher/earnings/payout-details"_s;

// The parse result is dereferenced without a test, so the JSON passed in must be a valid object.
PayoutDetails detailsOf(const QByteArray &json)
{
    return PayoutDetails::fromJson(*Json::parseObject(json));
}

// Holds a UPI ID beside the bank details, so tests can see that the texts of the method not chosen
// are kept and sent too.
const QByteArray bankOnFile = R"({"payout_method":"bank","upi_id":"meera@upi","bank_name":"State Bank of India",
    "bank_account_number":"30214567891","bank_ifsc":"SBIN0001234","bank_account_holder":"Meera Iyer"})";

// Puts the form on a navigation stack above a plain page and records how its route ends. The page
// below keeps the stack from being empty, so a depth of 1 means that the form has closed. The
// helpers find inputs by object name and act through the mouse and the keyboard.
struct Harness
{
    NavigationStack stack;
    // The form can be deleted when its route closes while the harness lives on. QPointer then
    // turns null instead of dangling.
    QPointer<TeacherPayoutDetailsScreen> form;
    // Shared: the route may complete after this harness is gone.
    std::shared_ptr<std::optional<NavigationStack::Result>> route = std::make_shared<std::optional<NavigationStack::Result>>();

    explicit Harness(const PayoutDetails &details)
    {
        stack.push(new QWidget);
        stack.resize(900, 900);
        stack.show();
        // Focus and visibility checks need a window that is really shown. If this fails, the macro
        // returns from the constructor and form stays null.
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        form = new TeacherPayoutDetailsScreen(details);
        // The form is stored before it is pushed, and watch() then waits for the result in the
        // background, so the constructor returns while the form is still open.
        watch(stack.push(form), route);
    }
    // Both parameters are taken by value on purpose: the coroutine frame keeps them alive across
    // the wait, and with them the place the result is written to.
    static QCoro::Task<> watch(QCoro::Task<NavigationStack::Result> pushed,
                               std::shared_ptr<std::optional<NavigationStack::Result>> into)
    {
        *into = co_await std::move(pushed);
    }
    // Empty while the form is open. Once it has closed, the value inside tells how: a result
    // holding true after a save, a default Result after going back.
    const std::optional<NavigationStack::Result> &result() const { return *route; }
    // Looks for a line edit unless another type is given. A wrong name or type gives null, which
    // most callers use without a test.
    template<typename T = QLineEdit>
    T *find(const QString &name) const
    {
        return form->findChild<T *>(name);
    }
    QAbstractButton *tab(const QString &name) const { return find<QAbstractButton>(name); }
    BusyButton *saveButton() const { return find<BusyButton>(u"payoutSave"_s); }
    // Asks about visibility relative to the form, so the answer depends on what the form hides and
    // not on the state of the window.
    bool shows(const QString &name) const { return find(name)->isVisibleTo(form); }
    // Replaces the whole text by key presses, as a user would. Typing only blanks leaves those
    // blanks in the field, so trimming is left to the form.
    void type(const QString &name, const QString &text) const
    {
        QLineEdit *edit = find(name);
        QVERIFY(edit);
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }
    void save() const { QTest::mouseClick(saveButton(), Qt::LeftButton); }
    QString message() const { return MessageBar::containing(&stack)->text(); }
};

// The UPI field comes first and the four bank fields follow. Tests use this order: mid(1) means
// the bank fields, and at(i + 1) pairs them with their labels.
const QStringList fields{u"payoutUpiId"_s, u"payoutAccountHolder"_s, u"payoutBankName"_s, u"payoutAccountNumber"_s,
                         u"payoutIfsc"_s};

} // namespace

class TestUiTeacherPayoutDetails : public FakeServiceCase
{
    Q_OBJECT

public:
    // The text passed here is the token that the requests must carry: sendsAllSixTexts() expects
    // it back as "Bearer t-1".
    TestUiTeacherPayoutDetails()
        : FakeServiceCase(u"t-1"_s)
    {
    }

private Q_SLOTS:
    void opensWithTheDetailsOnFile_data()
    {
        QTest::addColumn<QByteArray>("details");
        // Selected tab ("-" for none), then whether the UPI field and the bank fields show.
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("upiShown");
        // The texts of the five inputs, in the order of `fields`.
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("UPI") << QByteArray(R"({"payout_method":"upi","upi_id":"meera@okbank"})") << u"UPI"_s << true
                             << QStringList{u"meera@okbank"_s, u""_s, u""_s, u""_s, u""_s};
        // The UPI field is hidden for this method but must still hold meera@upi, because a save
        // sends it along.
        QTest::newRow("bank keeps the UPI ID on file")
            << bankOnFile << u"Bank Transfer"_s << false
            << QStringList{u"meera@upi"_s, u"Meera Iyer"_s, u"State Bank of India"_s, u"30214567891"_s, u"SBIN0001234"_s};
        // A method that is neither "upi" nor "bank" checks no tab, and the form shows the bank
        // fields, so the bank name on file can be seen.
        QTest::newRow("another method: no tab, the bank fields")
            << QByteArray(R"({"payout_method":"cheque","bank_name":"Canara Bank"})") << u"-"_s << false
            << QStringList{u""_s, u""_s, u"Canara Bank"_s, u""_s, u""_s};
        QTest::newRow("nothing on file opens UPI, empty")
            << QByteArray("{}") << u"UPI"_s << true << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s};
        // A null in the JSON must open as an empty field, the same as a missing key does in the
        // rows above.
        QTest::newRow("nulls open as empty fields")
            << QByteArray(R"({"payout_method":"bank","upi_id":null,"bank_name":null,"bank_account_number":null,
                "bank_ifsc":null,"bank_account_holder":null})")
            << u"Bank Transfer"_s << false << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s};
    }
    void opensWithTheDetailsOnFile()
    {
        QFETCH(QByteArray, details);
        QFETCH(QString, selected);
        QFETCH(bool, upiShown);
        QFETCH(QStringList, texts);
        Harness harness(detailsOf(details));
        // With "-" as the expected selection both comparisons want false, so the same two lines
        // also cover the case without a checked tab.
        QCOMPARE(harness.tab(u"payoutMethodUpi"_s)->isChecked(), selected == u"UPI"_s);
        QCOMPARE(harness.tab(u"payoutMethodBank"_s)->isChecked(), selected == u"Bank Transfer"_s);
        QCOMPARE(harness.shows(u"payoutUpiId"_s), upiShown);
        // The bank fields show exactly when the UPI field does not; there is no state with both
        // groups or with neither.
        for (const QString &bankField : fields.mid(1))
            QCOMPARE(harness.shows(bankField), !upiShown);
        // Reads all the fields, the hidden ones included, so a text that was not filled in because
        // its group is hidden would fail here.
        for (int i = 0; i < fields.size(); ++i)
            QCOMPARE(harness.find(fields.at(i))->text(), texts.at(i));
        QCOMPARE(harness.saveButton()->text(), u"Save Payout Details"_s);
        QVERIFY(harness.saveButton()->isEnabled());
        // The form opens from the details passed to it and asks the service for nothing.
        QCOMPARE(service->requests().size(), 0);
    }

    void switchingHidesWithoutClearing()
    {
        Harness harness(detailsOf(bankOnFile));
        QTest::mouseClick(harness.tab(u"payoutMethodUpi"_s), Qt::LeftButton);
        QCOMPARE(harness.form->method(), u"upi"_s);
        QVERIFY(harness.tab(u"payoutMethodUpi"_s)->isChecked());
        QVERIFY(!harness.tab(u"payoutMethodBank"_s)->isChecked());
        QVERIFY(harness.shows(u"payoutUpiId"_s));
        QVERIFY(!harness.shows(u"payoutIfsc"_s));
        QTest::mouseClick(harness.tab(u"payoutMethodBank"_s), Qt::LeftButton);
        QCOMPARE(harness.form->method(), u"bank"_s);
        QVERIFY(harness.shows(u"payoutIfsc"_s));
        // Both texts survive the way to UPI and back, which shows that switching only hides
        // fields.
        QCOMPARE(harness.find(u"payoutIfsc"_s)->text(), u"SBIN0001234"_s);
        QCOMPARE(harness.find(u"payoutUpiId"_s)->text(), u"meera@upi"_s);
    }

    // Nothing is checked before sending: every text goes, trimmed, whatever the method.
    void sendsAllSixTexts_data()
    {
        QTest::addColumn<QByteArray>("details");
        // The tab clicked before saving ("" for none).
        QTest::addColumn<QString>("click");
        // Field name and text typed into it, in pairs.
        QTest::addColumn<QStringList>("typed");
        // The body is compared byte for byte, so the order of the keys and the absence of spaces
        // between them belong to the expectation.
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("bank, with the UPI ID on file")
            << bankOnFile << QString() << QStringList()
            << QByteArray(R"({"payout_method":"bank","upi_id":"meera@upi","bank_name":"State Bank of India",)"
                          R"("bank_account_number":"30214567891","bank_ifsc":"SBIN0001234","bank_account_holder":"Meera Iyer"})");
        // Only the method and the UPI ID change. The bank fields are hidden at the time of the
        // save, yet their texts go out as they were on file.
        QTest::newRow("UPI chosen over bank sends the bank texts unchanged")
            << bankOnFile << u"payoutMethodUpi"_s << QStringList{u"payoutUpiId"_s, u"meera@okbank"_s}
            << QByteArray(R"({"payout_method":"upi","upi_id":"meera@okbank","bank_name":"State Bank of India",)"
                          R"("bank_account_number":"30214567891","bank_ifsc":"SBIN0001234","bank_account_holder":"Meera Iyer"})");
        // Only the outer blanks go: "  Meera  Iyer  " is sent as "Meera  Iyer" with both inner
        // blanks, and "5010 0123 " keeps the one in the middle.
        QTest::newRow("blanks around are cut, blanks inside kept")
            << QByteArray(R"({"payout_method":"bank"})") << QString()
            << QStringList{u"payoutAccountHolder"_s, u"  Meera  Iyer  "_s, u"payoutBankName"_s, u" HDFC Bank"_s,
                           u"payoutAccountNumber"_s, u"5010 0123 "_s, u"payoutIfsc"_s, u" HDFC0000123 "_s}
            << QByteArray(R"({"payout_method":"bank","upi_id":"","bank_name":"HDFC Bank","bank_account_number":"5010 0123",)"
                          R"("bank_ifsc":"HDFC0000123","bank_account_holder":"Meera  Iyer"})");
        // Three blanks trim to an empty text, which replaces old@upi in the body instead of being
        // left out or stopping the save.
        QTest::newRow("empty UPI ID sent empty")
            << QByteArray(R"({"payout_method":"upi","upi_id":"old@upi"})") << QString()
            << QStringList{u"payoutUpiId"_s, u"   "_s}
            << QByteArray(R"({"payout_method":"upi","upi_id":"","bank_name":"","bank_account_number":"",)"
                          R"("bank_ifsc":"","bank_account_holder":""})");
        // The IFSC keeps its small letters and "12ab" goes out as an account number, so the form
        // neither converts nor refuses what was typed.
        QTest::newRow("IFSC as typed, account number not checked")
            << QByteArray("{}") << u"payoutMethodBank"_s
            << QStringList{u"payoutIfsc"_s, u"sbin0001234"_s, u"payoutAccountNumber"_s, u"12ab"_s}
            << QByteArray(R"({"payout_method":"bank","upi_id":"","bank_name":"","bank_account_number":"12ab",)"
                          R"("bank_ifsc":"sbin0001234","bank_account_holder":""})");
        // As long as no tab is clicked, the form sends back the method it was given, even one it
        // has no tab for.
        QTest::newRow("another method goes back unchanged")
            << QByteArray(R"({"payout_method":"cheque","bank_name":"Canara Bank"})") << QString() << QStringList()
            << QByteArray(R"({"payout_method":"cheque","upi_id":"","bank_name":"Canara Bank","bank_account_number":"",)"
                          R"("bank_ifsc":"","bank_account_holder":""})");
        QTest::newRow("nothing on file: UPI and empty texts")
            << QByteArray("{}") << QString() << QStringList()
            << QByteArray(R"({"payout_method":"upi","upi_id":"","bank_name":"","bank_account_number":"",)"
                          R"("bank_ifsc":"","bank_account_holder":""})");
    }
    void sendsAllSixTexts()
    {
        QFETCH(QByteArray, details);
        QFETCH(QString, click);
        QFETCH(QStringList, typed);
        QFETCH(QByteArray, body);
        // The reply is set up before the form can send, so the request finds an answer whenever it
        // arrives.
        service->onJson("POST", path, 200, R"({"message":"Payout details saved."})");
        Harness harness(detailsOf(details));
        if (!click.isEmpty())
            QTest::mouseClick(harness.tab(click), Qt::LeftButton);
        // Walks the list in steps of two: the name at i, the text at i + 1. An empty list types
        // nothing, and the bound keeps i + 1 inside the list.
        for (int i = 0; i + 1 < typed.size(); i += 2)
            harness.type(typed.at(i), typed.at(i + 1));
        harness.save();
        // The request is sent asynchronously after the click, so the test waits for it before
        // reading the first one.
        QTRY_COMPARE(service->requests().size(), 1);
        const RecordedRequest sent = service->requests().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.target(), path);
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer t-1"));
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(sent.body, body);
        // Waits for the form to close as well, so the row does not end with a save still running.
        QTRY_VERIFY(harness.result().has_value());
    }

    void savedClosesWithTrue()
    {
        StubReply saved = StubReply::json(200, R"({"message":"Payout details saved."})");
        // A held reply stays with the service until release(), which gives the test time to look
        // at the form while it is saving.
        saved.held = true;
        service->on("POST", path, saved);
        Harness harness(detailsOf(bankOnFile));
        harness.save();
        QTRY_VERIFY(harness.saveButton()->isBusy());
        QVERIFY(!harness.saveButton()->isEnabled());
        QVERIFY(harness.form->saving());
        // The request must have reached the service before it can be released; otherwise the
        // release below would find nothing and not return 1.
        QTRY_COMPARE(service->heldCount("POST", path), 1);
        // A second press while the first runs sends nothing more.
        QTest::mouseClick(harness.saveButton(), Qt::LeftButton);
        // The click above meets a disabled button and does not reach the form. Calling save()
        // directly checks that the form itself also ignores a second save while one is running.
        harness.form->save();
        QVERIFY(harness.form->saving());
        QCOMPARE(service->release("POST", path), 1);
        QTRY_VERIFY(harness.result().has_value());
        QVERIFY(settle());
        // The result must hold the value true. A default Result would look like the back control
        // to whoever opened the form.
        QCOMPARE(*harness.result(), NavigationStack::Result(QVariant(true)));
        QCOMPARE(harness.message(), u"Payout details updated."_s);
        // A success has its own background; the failed save below is expected with the default
        // one.
        QCOMPARE(MessageBar::containing(&harness.stack)->background(), MessageBar::successBackground());
        QCOMPARE(MessageBar::containing(&harness.stack)->duration(), std::chrono::milliseconds(4000));
        // Only the plain page is left on the stack, so the form was closed once and nothing else
        // with it.
        QCOMPARE(harness.stack.depth(), 1);
        // One request in total, although the save was asked for three times.
        QCOMPARE(service->requests().size(), 1);
    }

    void failedSaveKeepsTheInput_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused with a message")
            << 422 << QByteArray(R"({"message":"Enter your UPI ID.","errors":{"upi_id":["Enter your UPI ID."]}})")
            << u"Could not update: Enter your UPI ID."_s;
        // Without a "message" the text comes from the field errors, so the teacher still learns
        // the reason behind the same "Could not update:" prefix.
        QTest::newRow("refused with a field error only")
            << 422 << QByteArray(R"({"errors":{"bank_ifsc":["The IFSC code is invalid."]}})")
            << u"Could not update: The IFSC code is invalid."_s;
        // With neither a message nor errors to show, the text is a general one that names the
        // status, here HTTP 500.
        QTest::newRow("server error without a body")
            << 500 << QByteArray() << u"Could not update: Something went wrong (HTTP 500). Please try again."_s;
    }
    void failedSaveKeepsTheInput()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        StubReply refused = StubReply::json(status, reply);
        refused.held = true;
        service->on("POST", path, refused);
        Harness harness(detailsOf(bankOnFile));
        // Typing "SBIN00" makes the input differ from the SBIN0001234 on file. After the failure
        // this tells a kept input from one filled in again from the details.
        harness.type(u"payoutIfsc"_s, u"SBIN00"_s);
        harness.save();
        QTRY_VERIFY(harness.saveButton()->isBusy());
        QVERIFY(!harness.saveButton()->isEnabled());
        QTRY_COMPARE(service->heldCount("POST", path), 1);
        QCOMPARE(service->release("POST", path), 1);
        // The message marks the end of the failed save, so the state of the button is checked only
        // after it has appeared.
        QTRY_COMPARE(harness.message(), shown);
        QVERIFY(!harness.saveButton()->isBusy());
        QVERIFY(harness.saveButton()->isEnabled());
        QVERIFY(!harness.form->saving());
        QCOMPARE(MessageBar::containing(&harness.stack)->background(), MessageBar::defaultBackground());
        // The form is still the top page and its route has no result yet: a failure neither closes
        // it nor reports anything to the page below.
        QCOMPARE(harness.stack.top(), harness.form.data());
        QVERIFY(!harness.result().has_value());
        QCOMPARE(harness.find(u"payoutIfsc"_s)->text(), u"SBIN00"_s);
        QCOMPARE(harness.find(u"payoutAccountHolder"_s)->text(), u"Meera Iyer"_s);
        QVERIFY(harness.tab(u"payoutMethodBank"_s)->isChecked());
        // The teacher can send again at once.
        service->onJson("POST", path, 200, "{}");
        // This save meets the new reply, which is not held, so the form closes without a release.
        harness.save();
        QTRY_VERIFY(harness.result().has_value());
        QCOMPARE(*harness.result(), NavigationStack::Result(QVariant(true)));
        // The refused save and the one that worked; the form did not try again by itself in
        // between.
        QCOMPARE(service->requests().size(), 2);
    }

    void backGivesNoResult()
    {
        Harness harness(detailsOf(bankOnFile));
        // An unsaved change is made first, so the test also shows that going back closes the form
        // at once and sends nothing.
        harness.type(u"payoutBankName"_s, u"Changed"_s);
        auto *back = harness.form->findChild<BackButton *>();
        QVERIFY(back && back->isVisibleTo(harness.form));
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_VERIFY(harness.result().has_value());
        // Differs from the result after a save, which holds true, so the page below can tell that
        // nothing was stored.
        QCOMPARE(*harness.result(), NavigationStack::Result());
        QCOMPARE(service->requests().size(), 0);
    }

    void saveAnsweredAfterBackSaysNothing()
    {
        StubReply late = StubReply::json(200, "{}");
        late.held = true;
        service->on("POST", path, late);
        Harness harness(detailsOf(bankOnFile));
        harness.save();
        QTRY_COMPARE(service->requests().size(), 1);
        // The save must be waiting at the service before the form is left, or the test would not
        // cover an answer that arrives late.
        QTRY_COMPARE(service->heldCount("POST", path), 1);
        QTest::mouseClick(harness.form->findChild<BackButton *>(), Qt::LeftButton);
        QTRY_VERIFY(harness.result().has_value());
        // The result is settled by the back control. The save still on its way does not delay it
        // or turn it into true.
        QCOMPARE(*harness.result(), NavigationStack::Result());
        // The save is answered only now, after the form has gone.
        QCOMPARE(service->release("POST", path), 1);
        QVERIFY(settle());
        // No text in the bar means that the late success was not announced, and the depth of 1
        // below that no further page was closed for it.
        QCOMPARE(harness.message(), QString());
        QCOMPARE(harness.stack.depth(), 1);
    }

    void readOutAndReachedInOrder()
    {
        Harness harness(detailsOf(R"({"payout_method":"upi"})"));
        const Accessibility::Reading upiTab = Accessibility::read(harness.tab(u"payoutMethodUpi"_s));
        QCOMPARE(upiTab.name, u"UPI"_s);
        QCOMPARE(upiTab.role, QAccessible::RadioButton);
        QVERIFY(upiTab.state.contains(u"checked"_s));
        QCOMPARE(Accessibility::read(harness.find(u"payoutUpiId"_s)).name, u"UPI ID"_s);
        // Only the UPI field shows a hint while empty; the bank fields are checked below to have
        // none.
        QVERIFY(!harness.find(u"payoutUpiId"_s)->placeholderText().isEmpty());
        QCOMPARE(Accessibility::read(harness.saveButton()).name, u"Save Payout Details"_s);

        // Chooses the tab through the accessibility interface, as a screen reader would. The form
        // must follow just as it does after a click, which the method check below proves.
        const Accessibility::Outcome chosen =
            Accessibility::perform(harness.tab(u"payoutMethodBank"_s), QAccessibleActionInterface::toggleAction());
        QVERIFY(chosen.offered);
        QCOMPARE(harness.form->method(), u"bank"_s);
        QVERIFY(chosen.after.state.contains(u"checked"_s));
        QVERIFY(!Accessibility::read(harness.tab(u"payoutMethodUpi"_s)).state.contains(u"checked"_s));
        const QStringList names{u"Account Holder Name"_s, u"Bank Name"_s, u"Account Number"_s, u"IFSC Code"_s};
        for (int i = 0; i < names.size(); ++i) {
            // The index is shifted by one because the list of fields starts with the UPI ID, while
            // names holds only the four bank labels.
            QCOMPARE(Accessibility::read(harness.find(fields.at(i + 1))).name, names.at(i));
            QVERIFY(harness.find(fields.at(i + 1))->placeholderText().isEmpty());
        }

        // The tabs are one stop, as a radio group: the arrow keys choose, Tab walks on top to bottom.
        harness.tab(u"payoutMethodUpi"_s)->click();
        // The bank tab was chosen above, so UPI is selected again and given the focus; the walk
        // then starts from a known place.
        harness.tab(u"payoutMethodUpi"_s)->setFocus(Qt::TabFocusReason);
        // Keys go to whichever widget has the focus at that moment, so each step depends on the
        // one before it having moved the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), harness.tab(u"payoutMethodBank"_s));
        // The arrow key must choose the tab and not just move the focus to it. This also shows the
        // bank fields that the walk below passes through.
        QCOMPARE(harness.form->method(), u"bank"_s);
        QStringList walked;
        // Five presses cover the four bank fields and the save button. The hidden UPI field must
        // not turn up as a stop on the way.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, QStringList({u"payoutAccountHolder"_s, u"payoutBankName"_s, u"payoutAccountNumber"_s,
                                      u"payoutIfsc"_s, u"payoutSave"_s}));
    }
};

// The form is made of widgets, so this main creates a full QApplication, unlike one for tests of
// plain rules.
QTEST_MAIN(TestUiTeacherPayoutDetails)
#include "test_ui_teacher_payout_details.moc"
