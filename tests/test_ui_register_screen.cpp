// The registration screen against the fake service, driven as a user would:
// the media drop-down, what is refused before anything is sent, the JSON and
// multipart bodies of both roles, the service's refusals and the success
// dialog's way back to the screen that opened the form.

#include "screens/auth/register_screen.h"
#include "test_support.h"
#include "widgets/file_picker.h"
#include "widgets/navigation_stack.h"
#include "widgets/spinner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <boost/json/parse.hpp>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The first id is a JSON number and the second a string, so a screen fed with these media has to
// cope with both forms. The tests expect 3 and 7 as plain numbers in the request bodies.
const QByteArray twoMedia = R"({"mediums":[{"id":3,"name":"Hindi Medium","code":"hi"},{"id":"7","name":"English Medium"}]})";

// The registration screen above an opener page, on the fake service.
struct Harness
{
    // Declared before the stack, so it is destroyed after it: members go in reverse order, and the
    // screens in the stack never outlive the service they talk to.
    FakeService service;
    NavigationStack stack;
    // A QPointer turns null when its widget is deleted. The tests that leave the form wait for the
    // screen pointer to become null to learn that it is really gone.
    QPointer<QWidget> opener;
    QPointer<RegisterScreen> screen;

    // The service is put in place and its media reply registered before the screen exists, because
    // the screen asks for the media by itself. The constructor returns only after the view has
    // loaded and is idle, so a test starts with the drop-down already filled. A failed media reply
    // is expected to end in the loaded phase too: media() builds a harness with status 500.
    explicit Harness(const QByteArray &media = twoMedia, int mediaStatus = 200)
    {
        useFakeService(service);
        service.onJson("GET", u"/mediums"_s, mediaStatus, media);
        opener = new QWidget;
        opener->setObjectName(u"opener"_s);
        stack.push(opener);
        screen = new RegisterScreen;
        stack.push(screen);
        stack.resize(760, 900);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        QTRY_COMPARE(screen->asyncView()->phase(), AsyncViewBase::Phase::loaded);
        QVERIFY(!screen->asyncView()->isBusy());
    }

    // Finds an editor by its accessible name, the one a screen reader would speak, so the tests
    // also pin those names. T narrows the search to a widget class; with QWidget, a widget of any
    // class matches. Gives null when nothing has the name, and the callers here use the result
    // unchecked, so a renamed field shows up as a crash rather than a failed comparison.
    template<typename T = QLineEdit>
    T *input(const QString &name) const
    {
        for (T *edit : screen->findChildren<T *>()) {
            if (edit->accessibleName() == name)
                return edit;
        }
        return nullptr;
    }
    // Finds a widget by object name; T must be given for anything that is not a button, as
    // errorBox() does for its label.
    template<typename T = QAbstractButton>
    T *child(const QString &objectName) const
    {
        return screen->findChild<T *>(objectName);
    }
    // Sends key presses instead of setting the text, so the editor's own key handling takes part.
    // Nothing is cleared first: on a field that already has text, the keys are added to it.
    void type(const QString &name, const QString &text) const
    {
        QWidget *edit = input<QWidget>(name);
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    void click(const QString &objectName) const { QTest::mouseClick(child(objectName), Qt::LeftButton); }
    // The error box at the top of the form, or an empty text while it is hidden.
    QString errorBox() const
    {
        // Visibility is asked relative to the screen, so the answer depends on the box itself
        // being hidden and not on the state of the window around it.
        auto *box = child<QLabel>(u"registerError"_s);
        return box->isVisibleTo(screen) ? box->text() : QString();
    }
    // The service's error under the field whose editor has the name.
    QString errorUnder(const QString &name) const
    {
        // An editor sits either directly in its field or inside an InputBox within the field, so
        // one extra step up may be needed. The comparison with a QByteArray compares the
        // characters of the class name, not two pointers.
        QWidget *editor = input<QWidget>(name);
        QWidget *field = editor->parentWidget();
        if (field->metaObject()->className() == QByteArray("InputBox"))
            field = field->parentWidget();
        // Only direct children count, so an error label nested deeper is not mistaken for this
        // field's own.
        auto *error = field->findChild<QLabel *>(u"fieldError"_s, Qt::FindDirectChildrenOnly);
        return error->isVisibleTo(field) ? error->text() : QString();
    }
    QList<RecordedRequest> sent(const QString &path) const { return service.sent(path); }
    // Fills the fields both roles share. The name and the PIN carry spaces around them on purpose:
    // the expected bodies hold "Asha Verma" and "1234", so the form has to trim them before
    // sending.
    void fillCommon() const
    {
        type(u"Full Name *"_s, u"  Asha Verma "_s);
        type(u"Mobile Number *"_s, u"9876543210"_s);
        type(u"Set PIN / Password *"_s, u" 1234 "_s);
    }
    // Searches below the screen, so it gives null once the screen is deleted, even if a dialog
    // were open elsewhere. A test that outlives the screen must search the stack instead.
    QDialog *dialog() const { return screen ? screen->findChild<QDialog *>() : nullptr; }
};

// One message stands for three separate checks, so the rows that expect it each break just one of
// name, mobile number and PIN.
const QString stepOne = u"Please fill in name, a valid 10-digit mobile number, and a PIN of at least 4 digits."_s;
const QString faculty = u"Email, qualification, and subject specialization are required for faculty registration."_s;
// Expected both when nothing answers at the service's address and when a medium's id cannot be
// turned into a number.
const QString unreachable = u"Could not reach the server. Please try again."_s;

} // namespace

// Each test slot builds its own Harness, so replies, typed text and recorded requests do not carry
// over. A slot ending in _data fills the table for the slot of the same name, which then runs once
// per row.
class TestRegisterScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Loads three sets of media: two entries, where the first is preselected; an empty list, which
    // leaves no current entry (index -1); and a failed request, which leaves the drop-down empty
    // without showing an error in the form.
    void media()
    {
        Harness h;
        auto *medium = h.input<QComboBox>(u"Medium of Instruction"_s);
        QCOMPARE(medium->count(), 2);
        QCOMPARE(medium->currentText(), u"Hindi Medium"_s);
        QCOMPARE(medium->itemData(1).toString(), u"7"_s);

        Harness empty(R"({"mediums":[]})");
        QCOMPARE(empty.input<QComboBox>(u"Medium of Instruction"_s)->currentIndex(), -1);
        Harness failed(R"({"message":"Down"})", 500);
        QCOMPARE(failed.input<QComboBox>(u"Medium of Instruction"_s)->count(), 0);
        QCOMPARE(failed.errorBox(), QString());
    }

    // F5 asks for the media again behind the form: what was typed stays, and
    // the new choices come in when they arrive; a failure keeps the old ones.
    void refreshKeepsTheForm()
    {
        Harness h;
        // Qt matches keyboard shortcuts only in the active window, so the window is made active
        // before F5 is pressed.
        h.stack.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.stack));
        h.type(u"Full Name *"_s, u"Asha"_s);
        // A held reply keeps the request open until release() is called. That gives the test a
        // moment between asking and answering in which to look at the form.
        StubReply next = StubReply::json(200, QByteArray(R"({"mediums":[{"id":9,"name":"Urdu Medium"}]})"));
        next.held = true;
        h.service.on("GET", u"/mediums"_s, next);
        QTest::keyClick(h.input(u"Full Name *"_s), Qt::Key_F5);
        // Once the request is held, the refresh is surely under way; the old two choices must
        // still be there and visible at this point.
        QTRY_COMPARE(h.service.heldCount("GET", u"/mediums"_s), 1);
        auto *medium = h.input<QComboBox>(u"Medium of Instruction"_s);
        QVERIFY(medium->isVisibleTo(h.screen));
        QCOMPARE(medium->count(), 2);
        QCOMPARE(h.service.release("GET", u"/mediums"_s), 1);
        QTRY_COMPARE(medium->count(), 1);
        QCOMPARE(medium->currentText(), u"Urdu Medium"_s);
        QCOMPARE(h.input(u"Full Name *"_s)->text(), u"Asha"_s);
        QVERIFY(medium->isVisibleTo(h.screen));

        // Replaces the reply for the same route, so the second F5 meets a failure. The single
        // entry from the first refresh must survive it.
        h.service.onJson("GET", u"/mediums"_s, 500, R"({"message":"Down"})");
        QTest::keyClick(h.input(u"Full Name *"_s), Qt::Key_F5);
        QTRY_VERIFY(!h.screen->asyncView()->isBusy());
        QCOMPARE(medium->count(), 1);
        QCOMPARE(h.errorBox(), QString());
        QCOMPARE(h.input(u"Full Name *"_s)->text(), u"Asha"_s);
    }

    // Each row breaks one rule and keeps the other values acceptable, so the expected message can
    // come only from that rule.
    void refusedBeforeSending_data()
    {
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<QByteArray>("media");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("qualification");
        QTest::addColumn<QString>("message");

        QTest::newRow("name blank") << false << twoMedia << u"   "_s << u"9876543210"_s << u"1234"_s << u""_s << u""_s << stepOne;
        QTest::newRow("nine digits") << false << twoMedia << u"Asha"_s << u"987654321"_s << u"1234"_s << u""_s << u""_s << stepOne;
        // The PIN is typed as five characters, but without its spaces only three remain, one short
        // of the four needed. The length is therefore judged after trimming.
        QTest::newRow("pin of three") << true << twoMedia << u"Asha"_s << u"9876543210"_s << u" 123 "_s << u"a@b.in"_s << u"MA"_s
                                      << stepOne;
        // The e-mail is a single space, which has to count as missing.
        QTest::newRow("teacher without e-mail") << true << twoMedia << u"Asha"_s << u"9876543210"_s << u"1234"_s << u" "_s
                                                << u"MA"_s << faculty;
        QTest::newRow("teacher without qualification") << true << twoMedia << u"Asha"_s << u"9876543210"_s << u"1234"_s
                                                       << u"a@b.in"_s << u""_s << faculty;
        QTest::newRow("student without media") << false << QByteArray(R"({"mediums":[]})") << u"Asha"_s << u"9876543210"_s
                                               << u"1234"_s << u""_s << u""_s << u"Please select your medium of instruction."_s;
        // The drop-down has an entry here, so the check for a chosen medium passes; the id "hi"
        // then fails to become a number, and the request must not go out.
        QTest::newRow("medium id not a number") << false << QByteArray(R"({"mediums":[{"id":"hi","name":"Hindi"}]})") << u"Asha"_s
                                                << u"9876543210"_s << u"1234"_s << u""_s << u""_s << unreachable;
    }

    void refusedBeforeSending()
    {
        QFETCH(bool, teacher);
        QFETCH(QByteArray, media);
        QFETCH(QString, name);
        QFETCH(QString, mobile);
        QFETCH(QString, pin);
        QFETCH(QString, email);
        QFETCH(QString, qualification);
        QFETCH(QString, message);

        Harness h(media);
        // The role is chosen before typing, since it decides which fields show and changes the
        // e-mail field's name to the one with the asterisk. The subject is always filled in, so it
        // is never the reason for a refusal.
        if (teacher) {
            h.click(u"teacherTab"_s);
            h.type(u"Highest Qualification *"_s, qualification);
            h.type(u"Subject Specialization *"_s, u"Physics"_s);
        }
        h.type(u"Full Name *"_s, name);
        h.type(u"Mobile Number *"_s, mobile);
        h.type(teacher ? u"Email Address *"_s : u"Email Address"_s, email);
        h.type(u"Set PIN / Password *"_s, pin);
        h.click(u"registerSubmit"_s);

        // Compared without waiting: the refusal has to be on screen by the time the click returns,
        // as no service is involved.
        QCOMPARE(h.errorBox(), message);
        QVERIFY(h.child(u"registerSubmit"_s)->isEnabled());
        // The requests are counted only after settle() returns, so that one sent by mistake has
        // had its chance to arrive.
        QVERIFY(settle());
        QCOMPARE(h.service.requests().size(), 1); // the media only
    }

    void studentBody_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("degree");
        QTest::addColumn<bool>("second");
        QTest::addColumn<QByteArray>("body");

        // State and city are left alone in both rows, so they are null in both bodies.
        QTest::newRow("empty texts are null")
            << u""_s << u""_s << false
            << QByteArray(R"({"name":"Asha Verma","mobile":"9876543210","email":null,"registered_medium_id":3,
                             "target_degree":null,"state":null,"city":null,"pin_code":"1234"})");
        // Picks the medium whose id came as the string "7" and expects the number 7 in the body.
        // The spaces around the e-mail and the degree must be gone.
        QTest::newRow("filled, second medium")
            << u" asha@mail.in "_s << u" B.Sc "_s << true
            << QByteArray(R"({"name":"Asha Verma","mobile":"9876543210","email":"asha@mail.in","registered_medium_id":7,
                             "target_degree":"B.Sc","state":null,"city":null,"pin_code":"1234"})");
    }

    void studentBody()
    {
        QFETCH(QString, email);
        QFETCH(QString, degree);
        QFETCH(bool, second);
        QFETCH(QByteArray, body);

        Harness h;
        h.service.onJson("POST", u"/register/student"_s, 200, R"({"message":"Welcome aboard."})");
        h.fillCommon();
        h.type(u"Email Address"_s, email);
        h.type(u"Target Degree (e.g. BA, B.Sc)"_s, degree);
        if (second) {
            auto *medium = h.input<QComboBox>(u"Medium of Instruction"_s);
            // On a focused drop-down that is closed, the Down key moves to the next entry, here
            // from Hindi to English; the comparison below makes sure it did before the form is
            // sent.
            medium->setFocus();
            QTest::keyClick(medium, Qt::Key_Down);
            QCOMPARE(medium->currentText(), u"English Medium"_s);
        }
        h.click(u"registerSubmit"_s);

        QTRY_COMPARE(h.sent(u"/register/student"_s).size(), 1);
        const RecordedRequest request = h.sent(u"/register/student"_s).first();
        QCOMPARE(request.method, QByteArray("POST"));
        // The expected text is parsed and written out again the same way as the request, so its
        // line breaks and indentation do not matter. The kinds of the values do: an id sent as "3"
        // would differ from 3.
        QCOMPARE(toBytes(*request.json()), toBytes(boost::json::parse(std::string_view(body.constData(), body.size()))));
        QTRY_VERIFY(h.dialog());
    }

    // At 420 wide the form scrolls: a wheel turned over the medium while it
    // has no focus scrolls the page past it and leaves the medium as it was;
    // once the medium has focus, the wheel changes it.
    void wheelOverTheMedium()
    {
        Harness h;
        // Makes the window small enough for the form to need scrolling; without a scroll range the
        // page could not move and the test would prove nothing.
        h.stack.resize(420, 600);
        auto *medium = h.input<QComboBox>(u"Medium of Instruction"_s);
        QScrollArea *page = nullptr;
        for (QWidget *at = medium->parentWidget(); at && !page; at = at->parentWidget())
            page = qobject_cast<QScrollArea *>(at);
        QVERIFY(page);
        QScrollBar *bar = page->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        page->ensureWidgetVisible(medium);
        QVERIFY(!medium->hasFocus());
        // Sends one wheel event to the middle of the drop-down. The delta is in eighths of a
        // degree, so 120 is one notch of a common wheel; positive turns up, negative down.
        const auto turn = [medium](int delta) {
            const QPointF at = QRectF(medium->rect()).center();
            QWheelEvent wheel(at, medium->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            // As from the mouse, as Qt Test sends its keys: only then does Qt
            // hand on to the parents what the widget leaves.
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            qApp->notify(medium, &wheel);
        };
        // The direction depends on where the page stands. At the minimum, -120 scrolls down and
        // the value grows; anywhere above it, 120 scrolls up and the value shrinks. Either way the
        // value must change.
        const int scrolled = bar->value();
        // Towards the end the page can still go.
        turn(scrolled > bar->minimum() ? 120 : -120);
        QCOMPARE(medium->currentText(), u"Hindi Medium"_s);
        QVERIFY(!medium->hasFocus());
        QVERIFY2(bar->value() != scrolled, qPrintable(QString::number(scrolled)));

        medium->setFocus();
        // One notch down on the focused drop-down moves to the next entry, so Hindi becomes
        // English.
        turn(-120);
        QCOMPARE(medium->currentText(), u"English Medium"_s);
    }

    void teacherMultipart()
    {
        Harness h;
        h.service.onJson("POST", u"/register/teacher"_s, 201, R"({"message":"Application received."})");
        QStringList asked;
        // Stands in for the file dialog: it notes which field asked and for what kind of file,
        // then answers at once with fixed contents. The notes show that the photo button asks for
        // an image and the CV button for three document extensions.
        setFilePickerForTesting([&asked](const QString &field, PickFileType type, const QStringList &extensions) {
            asked << field + u':' + (type == PickFileType::image ? u"image"_s : extensions.join(u','));
            if (field == u"photo"_s)
                return std::optional<PickedFile>(PickedFile{field, u"me.png"_s, QByteArray("PNG-BYTES")});
            return std::optional<PickedFile>(PickedFile{field, u"cv.pdf"_s, QByteArray("%PDF-1.4")});
        });
        // Takes the picker out again on every way out of the test, including a failed check that
        // returns early. It is declared after the list that the picker holds by reference, so it
        // runs before that list is destroyed.
        const auto restore = qScopeGuard([] { setFilePickerForTesting({}); });

        h.click(u"teacherTab"_s);
        h.fillCommon();
        h.type(u"Email Address *"_s, u" asha@mail.in "_s);
        h.type(u"Highest Qualification *"_s, u" M.Sc "_s);
        h.type(u"Subject Specialization *"_s, u"Physics"_s);
        // Not a number on purpose: the form is expected to accept it and send 0 years.
        h.type(u"Years of Experience"_s, u"ten"_s);
        h.type(u"Short Bio"_s, u"  Teaches optics. "_s);
        h.type(u"City"_s, u"Pune"_s);
        h.click(u"uploadPhoto"_s);
        h.click(u"uploadCv"_s);
        // A button shows the name of its file once one is picked, so this waits until the form has
        // taken the file before submitting.
        QTRY_COMPARE(h.child(u"uploadCv"_s)->text(), u"cv.pdf"_s);
        QCOMPARE(h.child(u"uploadPhoto"_s)->text(), u"me.png"_s);
        QCOMPARE(asked, (QStringList{u"photo:image"_s, u"cv:pdf,doc,docx"_s}));
        h.click(u"registerSubmit"_s);

        QTRY_COMPARE(h.sent(u"/register/teacher"_s).size(), 1);
        const QList<RecordedPart> parts = h.sent(u"/register/teacher"_s).first().parts();
        QStringList shown;
        // Writes each part as name=body, with @filename added only where the part has a file name,
        // so a file sent as a plain field would show in the comparison.
        for (const RecordedPart &part : parts)
            shown << QString::fromUtf8(part.name + '=' + part.body + (part.filename ? '@' + *part.filename : QByteArray()));
        // The order of the parts is compared too. The state was not filled in and has no part at
        // all, unlike the student's JSON, where an empty state is sent as null.
        const QStringList expected{u"name=Asha Verma"_s,
                                   u"mobile=9876543210"_s,
                                   u"email=asha@mail.in"_s,
                                   u"qualification=M.Sc"_s,
                                   u"subject_specialization=Physics"_s,
                                   u"experience_years=0"_s,
                                   u"registered_medium_id=3"_s,
                                   u"city=Pune"_s,
                                   u"bio=Teaches optics."_s,
                                   u"pin_code=1234"_s,
                                   u"photo=PNG-BYTES@me.png"_s,
                                   u"cv=%PDF-1.4@cv.pdf"_s};
        QCOMPARE(shown, expected);
        QTRY_VERIFY(h.dialog());
    }

    // Fills in teacher fields and a photo, then registers as a student. Switching roles hides
    // these inputs but keeps their contents, so the body has to be put together by role and not by
    // which inputs hold something.
    void otherRoleIsNotSent()
    {
        Harness h;
        h.service.onJson("POST", u"/register/student"_s, 200, R"({"message":"Welcome."})");
        setFilePickerForTesting([](const QString &field, PickFileType, const QStringList &) {
            return std::optional<PickedFile>(PickedFile{field, u"me.png"_s, QByteArray("PNG")});
        });
        const auto restore = qScopeGuard([] { setFilePickerForTesting({}); });
        h.click(u"teacherTab"_s);
        h.type(u"Highest Qualification *"_s, u"M.Sc"_s);
        h.click(u"uploadPhoto"_s);
        QTRY_COMPARE(h.child(u"uploadPhoto"_s)->text(), u"me.png"_s);
        h.click(u"studentTab"_s);
        QVERIFY(!h.input(u"Highest Qualification *"_s)->isVisible());
        QVERIFY(!h.child(u"uploadPhoto"_s)->isVisible());
        // Switching back shows them again, as they were.
        h.click(u"teacherTab"_s);
        QCOMPARE(h.input(u"Highest Qualification *"_s)->text(), u"M.Sc"_s);
        QVERIFY(h.child(u"uploadPhoto"_s)->isVisible());
        QCOMPARE(h.child(u"uploadPhoto"_s)->text(), u"me.png"_s);
        h.click(u"studentTab"_s);
        h.fillCommon();
        h.click(u"registerSubmit"_s);
        QTRY_COMPARE(h.sent(u"/register/student"_s).size(), 1);
        const boost::json::object body = *h.sent(u"/register/student"_s).first().json();
        QVERIFY(!body.contains("qualification"));
        QVERIFY(!body.contains("photo"));
        QVERIFY(h.sent(u"/register/teacher"_s).isEmpty());
        QTRY_VERIFY(h.dialog());
    }

    void refusal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("mobileError");
        QTest::addColumn<QString>("pinError");

        // From a list of messages the first is shown, a plain string is shown as it is, and an
        // error for a field the form does not know is passed over.
        QTest::newRow("field errors") << 422
                                      << QByteArray(R"({"message":"The given data was invalid.","errors":{
                                             "mobile":["The mobile has already been taken.","Other."],"pin_code":"Too weak.",
                                             "unknown":["Ignored."]}})")
                                      << u"The given data was invalid."_s << u"The mobile has already been taken."_s << u"Too weak."_s;
        // Messages that are numbers are shown as text. 9876543210 does not fit in 32 bits, so it
        // also catches a conversion that is too narrow; from the list, the first element, 4, is
        // taken although a string follows.
        QTest::newRow("messages of other kinds")
            << 422 << QByteArray(R"({"message":"The given data was invalid.","errors":{"mobile":9876543210,"pin_code":[4,"Too weak."]}})")
            << u"The given data was invalid."_s << u"9876543210"_s << u"4"_s;
        // Null and an empty list both mean no message under the field, while the general message
        // still shows.
        QTest::newRow("fields without messages")
            << 422 << QByteArray(R"({"message":"The given data was invalid.","errors":{"mobile":null,"pin_code":[]}})")
            << u"The given data was invalid."_s << u""_s << u""_s;
        QTest::newRow("message only") << 409 << QByteArray(R"({"message":"Already applied."})") << u"Already applied."_s << u""_s
                                      << u""_s;
        // With no body to take a message from, the text is made from the status code.
        QTest::newRow("server error without body") << 500 << QByteArray() << u"Something went wrong (HTTP 500). Please try again."_s
                                                   << u""_s << u""_s;
    }

    void refusal()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QFETCH(QString, mobileError);
        QFETCH(QString, pinError);

        Harness h;
        h.service.onJson("POST", u"/register/student"_s, status, reply);
        h.fillCommon();
        h.click(u"registerSubmit"_s);

        // Waits for the box at the top; the field errors come from the same reply, so they are
        // compared right after without waiting.
        QTRY_COMPARE(h.errorBox(), message);
        QCOMPARE(h.errorUnder(u"Mobile Number *"_s), mobileError);
        QCOMPARE(h.errorUnder(u"Set PIN / Password *"_s), pinError);
        // A field the reply does not mention must stay without an error.
        QCOMPARE(h.errorUnder(u"Full Name *"_s), QString());
        QVERIFY(h.child(u"registerSubmit"_s)->isEnabled());
        QVERIFY(!h.dialog());

        // The role switch keeps the error box; the next submission clears the field errors.
        h.click(u"teacherTab"_s);
        h.click(u"studentTab"_s);
        QCOMPARE(h.errorBox(), message);
        // The same form now succeeds, so errors still standing afterwards would be left over from
        // the refusal.
        h.service.onJson("POST", u"/register/student"_s, 200, R"({"message":"Done."})");
        h.click(u"registerSubmit"_s);
        QTRY_VERIFY(h.dialog());
        QCOMPARE(h.errorUnder(u"Mobile Number *"_s), QString());
        QCOMPARE(h.errorBox(), QString());
    }

    void serviceDown()
    {
        Harness h;
        {
            // The second service lives only until the closing brace. Its address was a real one,
            // but nothing answers there any more when the form is sent. The harness comes first,
            // because the media must load from a service that still runs.
            FakeService gone;
            ApiClient::instance().setBaseUrlForTesting(gone.baseUrl());
        }
        h.fillCommon();
        h.click(u"registerSubmit"_s);
        QTRY_COMPARE(h.errorBox(), unreachable);
        QVERIFY(h.child(u"registerSubmit"_s)->isEnabled());
    }

    void busyWhileSending()
    {
        Harness h;
        StubReply slow = StubReply::json(422, QByteArray(R"({"message":"No."})"));
        // Held so that the form can be examined while the submission is open.
        slow.held = true;
        h.service.on("POST", u"/register/student"_s, slow);
        h.fillCommon();
        auto *submit = h.child(u"registerSubmit"_s);
        QTest::mouseClick(submit, Qt::LeftButton);
        // Checked straight after the click: the button has to be disabled before the click
        // returns, or a quick second one could send the form twice.
        QVERIFY(!submit->isEnabled());
        QVERIFY(submit->findChild<Spinner *>()->isVisible());
        // The rest of the form stays usable; Enter in the PIN field sends nothing more.
        QVERIFY(h.child(u"teacherTab"_s)->isEnabled());
        QTest::keyClick(h.input(u"Set PIN / Password *"_s), Qt::Key_Return);
        QTRY_COMPARE(h.service.heldCount("POST", u"/register/student"_s), 1);
        QVERIFY(!submit->isEnabled());
        // The returned count is the number of replies let go; 2 here would mean that Enter had
        // sent the form again.
        QCOMPARE(h.service.release("POST", u"/register/student"_s), 1);
        QTRY_COMPARE(h.errorBox(), u"No."_s);
        QVERIFY(submit->isEnabled());
        // A second submission would still be held here.
        QVERIFY(settle());
        QCOMPARE(h.sent(u"/register/student"_s).size(), 1);
    }

    void successDialogLeadsBack_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");

        QTest::newRow("service message") << QByteArray(R"({"success":true,"message":"Registration submitted!"})")
                                         << u"Registration submitted!"_s;
        // Without a message, or without any body as in the next row, a success reply still opens
        // the dialog, with the form's own text.
        QTest::newRow("no message") << QByteArray(R"({"success":true})")
                                    << u"Your application has been received and will be reviewed by the admin."_s;
        QTest::newRow("empty body") << QByteArray() << u"Your application has been received and will be reviewed by the admin."_s;
    }

    void successDialogLeadsBack()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);

        Harness h;
        h.service.onJson("POST", u"/register/student"_s, 200, reply);
        h.fillCommon();
        // Enter in the last field submits.
        QTest::keyClick(h.input(u"Set PIN / Password *"_s), Qt::Key_Return);

        // Both conditions are waited for, since the dialog may exist before it is visible.
        QTRY_VERIFY(h.dialog() && h.dialog()->isVisible());
        QDialog *dialog = h.dialog();
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->windowTitle(), u"Registration Submitted"_s);
        QCOMPARE(dialog->findChild<QLabel *>(u"registrationMessage"_s)->text(), shown);
        // The submit button stays disabled after success, so the same registration cannot be sent
        // again from behind the dialog.
        QVERIFY(!h.child(u"registerSubmit"_s)->isEnabled());

        // Neither Escape nor closing the window dismisses it.
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        QVERIFY(dialog->isVisible());
        QCOMPARE(h.stack.top(), h.screen.data());

        QTest::mouseClick(dialog->findChild<QPushButton *>(u"backToLogin"_s), Qt::LeftButton);
        // Leaving deletes the screen and with it the dialog, which was found below it, so the
        // dialog pointer must not be used from here on. Only the opener is left on the stack.
        QTRY_VERIFY(!h.screen);
        QCOMPARE(h.stack.depth(), 1);
        QCOMPARE(h.stack.top(), h.opener.data());
    }

    // Closes the form while its request is open and lets the answer come afterwards. The request
    // still reaches the service, but its reply must touch neither the deleted screen nor the page
    // now on top.
    void replyAfterCloseShowsNoDialog()
    {
        Harness h;
        StubReply slow = StubReply::json(200, QByteArray(R"({"message":"Late."})"));
        slow.held = true;
        h.service.on("POST", u"/register/student"_s, slow);
        h.fillCommon();
        h.click(u"registerSubmit"_s);
        QTest::mouseClick(h.child(u"backButton"_s), Qt::LeftButton);
        QTRY_VERIFY(!h.screen);
        QTRY_COMPARE(h.sent(u"/register/student"_s).size(), 1);
        // The reply can be let go only once the request is held; releasing earlier would find
        // nothing to release.
        QTRY_COMPARE(h.service.heldCount("POST", u"/register/student"_s), 1);
        QCOMPARE(h.service.release("POST", u"/register/student"_s), 1);
        QVERIFY(settle());
        // Searches the whole stack, because dialog() gives null without looking once the screen is
        // gone.
        QVERIFY(h.stack.findChildren<QDialog *>().isEmpty());
        QCOMPARE(h.stack.top(), h.opener.data());
    }

    // Walks the teacher form, which shows more fields, with the Tab key and compares the order by
    // accessible name. It also checks that Enter has a default button to press and that no button
    // is without a name for screen readers.
    void keyboardAndNames()
    {
        Harness h;
        h.click(u"teacherTab"_s);
        QVERIFY(qobject_cast<QPushButton *>(h.child(u"registerSubmit"_s))->isDefault());
        QStringList order;
        QWidget *at = h.input(u"Full Name *"_s);
        at->setFocus();
        // The name is noted before Tab is pressed, so 13 rounds record the 13 fields and the last
        // Tab moves on to the submit button, which is checked below.
        for (int i = 0; i < 13; ++i) {
            order << QApplication::focusWidget()->accessibleName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        const QStringList expected{u"Full Name *"_s,
                                   u"Mobile Number *"_s,
                                   u"Email Address *"_s,
                                   u"Medium of Instruction"_s,
                                   u"Highest Qualification *"_s,
                                   u"Subject Specialization *"_s,
                                   u"Years of Experience"_s,
                                   u"Short Bio"_s,
                                   u"Upload Photo"_s,
                                   u"Upload CV/Resume"_s,
                                   u"State"_s,
                                   u"City"_s,
                                   u"Set PIN / Password *"_s};
        QCOMPARE(order, expected);
        QCOMPARE(QApplication::focusWidget(), h.child<QWidget>(u"registerSubmit"_s));
        // Covers the buttons of the whole screen, including those hidden for the current role; on
        // a failure the object name tells which one has no accessible name.
        for (QAbstractButton *button : h.screen->findChildren<QAbstractButton *>())
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
    }
};

QTEST_MAIN(TestRegisterScreen)
#include "test_ui_register_screen.moc"
