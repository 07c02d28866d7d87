// Files the user picks for an upload that the form cannot take: larger than
// the form's stated figure, empty, or named as a picture without being one.
// Each is refused under its field before anything is read or sent, and a
// good file still goes with the save: on the student's and the teacher's
// profiles, the faculty application, a new course and the UPI payment proof.

#include "form_page_support.h"
#include "scoped_sign_in.h"
#include "screens/auth/register_screen.h"
#include "screens/public/upi_qr_payment_dialog.h"
#include "screens/student/student_profile_screen.h"
#include "screens/teacher/teacher_course_create_screen.h"
#include "screens/teacher/teacher_course_curriculum_screen.h"
#include "screens/teacher/teacher_settings_screen.h"
#include "student_destination_harness.h"
#include "teacher_destination_harness.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "widgets/avatar_box.h"
#include "widgets/file_picker.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/panel.h"
#include "widgets/push_form.h"
#include "widgets/spinner.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Being qint64, it lifts every product it enters to 64 bits: 2048 * mb is 2147483648, one more
// than a 32-bit int can hold.
constexpr qint64 mb = 1024 * 1024;

// Encodes a small picture at run time, so the good row holds a file that really decodes.
// checkUpload later compares the sent body with these same bytes, so they must come through the
// form unaltered.
QByteArray pngBytes()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// 77 bytes, opening with the %PDF- header, so the content agrees with the .pdf name it is given.
const QByteArray pdfBytes("%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");

// Decides the names of the rows' files and whether the row of text named as a picture is added.
enum class Takes { pictures, documents };

// The rows every upload field answers: one byte over the field's limit,
// 2 GiB, empty, for a picture text named as one, and a good file that is sent.
void addUploadRows(int limitMb, Takes takes)
{
    // QFETCH in checkUpload looks these columns up by name and type, so a change here needs the
    // same change there.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Grown without writing: a sparse file that is never read.
    QTest::addColumn<qint64>("sparseSize");
    // Empty for a file that must be taken. checkUpload reads it as the switch between its two
    // outcomes, so a row for a refused file must carry its exact text.
    QTest::addColumn<QString>("refusal");

    const bool pictures = takes == Takes::pictures;
    // Built from the same limitMb as the row's size, so the test also holds the form to the figure
    // it states to the user.
    const QString tooLarge = u"The file is larger than %1 MB."_s.arg(limitMb);
    // The smallest size that must be refused. For a limit of 3 it is 3 * 1048576 + 1 = 3145729
    // bytes.
    QTest::addRow("larger than the form's %d MB", limitMb)
        << (pictures ? u"holiday.png"_s : u"portfolio.pdf"_s) << QByteArray() << limitMb * mb + 1 << tooLarge;
    // 2147483648 bytes: narrowed to a signed 32-bit number this turns negative and would slip
    // under any limit, so the row fails if a size is cut down on its way to the check.
    QTest::newRow("2 GiB") << (pictures ? u"disk.png"_s : u"disk.pdf"_s) << QByteArray() << 2048 * mb << tooLarge;
    // Neither bytes nor a sparse size, so the file exists on disk with a length of 0.
    QTest::newRow("empty") << (pictures ? u"me.png"_s : u"cv.pdf"_s) << QByteArray() << qint64(0) << u"The file is empty."_s;
    if (pictures) {
        // The name ends like a picture's and the size is well within the limit, so nothing but the
        // content can give this refusal away. Documents have no such row.
        QTest::newRow("text named .png") << u"notes.png"_s << QByteArray("dear diary\n") << qint64(0)
                                         << u"The file is not a picture."_s;
        QTest::newRow("a picture") << u"me.png"_s << pngBytes() << qint64(0) << QString();
    } else {
        QTest::newRow("a document") << u"cv.pdf"_s << pdfBytes << qint64(0) << QString();
    }
}

// The text of a refusal line while it shows, else nothing.
QString shownText(const QLabel *label)
{
    // No row expects this text, so a label that was renamed or removed fails the comparison
    // instead of passing for a field without a refusal.
    if (!label)
        return u"<no refusal line>"_s;
    // isVisible() is true only while the label's parents are shown too, so a page must be on
    // screen before its refusal can be read.
    return label->isVisible() ? label->text() : QString();
}

// Chooses the row's file on disk for the page's field, then saves the form:
// a refused file is told under the field alone and stays out of the save,
// a good one goes with it. The save's reply is held, so the form is still
// there to read when its request arrives.
template<typename Page>
void checkUpload(FakeService &service, Page &page)
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, sparseSize);
    QFETCH(QString, refusal);

    // Lives to the end of the function, so the file is still on disk when the form reads it for
    // the save.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    {
        // The inner scope closes the file, which flushes it, before the page looks at it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The rows with a sparse size have no bytes, so the file ends up exactly this long. For
        // the others 0 leaves the written bytes as they are.
        if (sparseSize > 0)
            QVERIFY(file.resize(sparseSize));
    }
    // Takes the place of the file dialog, which would otherwise wait for a person. The path is
    // captured by value, and the page's caption and filters are ignored.
    setFilePathPickerForTesting([path](const QString &, PickFileType, const QStringList &) { return std::optional(path); });
    // A failing QVERIFY or QCOMPARE returns from this function at once. The guard clears the
    // picker on that way out too, so a later test isn't handed a path in a deleted directory.
    const auto restore = qScopeGuard([] { setFilePathPickerForTesting({}); });
    // The line has to start out empty, or the wait below could end on an old refusal.
    QCOMPARE(page.refusal(), QString());

    page.pick();
    // Ends on either outcome, so a good file that is wrongly refused fails at once on the next
    // line, with both texts shown, and not after 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!page.refusal().isEmpty() || page.chosen(name), 20000);
    QCOMPARE(page.refusal(), refusal);
    // Exactly one of the two holds: a refused file must not also stand in the field as chosen.
    QCOMPARE(page.chosen(name), refusal.isEmpty());
    // The page's general message stays silent, as the refusal belongs to the field.
    QCOMPARE(page.told(), QString());

    // The reply must be registered, and marked as held, before submit() sends the request it
    // answers.
    StubReply answer = StubReply::json(200, page.answer);
    answer.held = true;
    service.on("POST", page.route, answer);
    // Forgets what the page asked for while loading, so the count below covers this save alone.
    service.clearRequests();
    page.submit();
    // Once one request is held, it has arrived in full and the form is still waiting, which is the
    // moment the checks below need.
    QTRY_COMPARE_WITH_TIMEOUT(service.heldCount("POST", page.route), 1, 20000);
    const QList<RecordedRequest> saves = service.sent("POST", page.route);
    QCOMPARE(saves.size(), 1);
    // One entry per file part, as part:filename:size. For a CV on the teacher's settings it reads
    // cv:cv.pdf:77.
    QList<QByteArray> files;
    QByteArray sentBytes;
    for (const RecordedPart &part : saves.first().parts()) {
        // Parts without a filename are the form's ordinary fields and are passed over.
        if (part.filename) {
            files << part.name + ':' + *part.filename + ':' + QByteArray::number(part.body.size());
            // Keeps the last file's body. The list comparison below comes first and allows a
            // single file, so there is no doubt whose bytes these are.
            sentBytes = part.body;
        }
    }
    if (refusal.isEmpty()) {
        QCOMPARE(files, QList<QByteArray>{page.part + ':' + name.toUtf8() + ':' + QByteArray::number(bytes.size())});
        QCOMPARE(sentBytes, bytes);
        QCOMPARE(page.refusal(), QString());
    } else {
        // The save itself still goes out for a refused file: it carries the other fields, has no
        // file part, and leaves the refusal showing.
        QCOMPARE(files, QList<QByteArray>());
        QCOMPARE(page.refusal(), refusal);
    }

    // Lets the held reply go. The count of 1 confirms that this save was the one waiting.
    QCOMPARE(service.release("POST", page.route), 1);
    QTRY_VERIFY_WITH_TIMEOUT(page.done(), 20000);
    QVERIFY(settle());
    // Where the form outlives its save, what it told of the file still stands.
    if (page.outlivesSave)
        QCOMPARE(page.refusal(), refusal);
}

// One of the page types that checkUpload drives. Each supplies route, answer, part and
// outlivesSave, and the calls pick, chosen, refusal, told, submit and done. All must compile for
// every page, even refusal() after a save that closes the form, as outlivesSave is tested at run
// time.
struct StudentProfilePage : StudentDestination<StudentProfileScreen>
{
    // Used twice: the constructor answers a GET on it to fill the form, and checkUpload answers
    // the POST that saves it.
    const QString route = u"/student/profile"_s;
    const QByteArray answer = R"({"message":"Profile updated."})";
    const QByteArray part = "avatar";
    static constexpr bool outlivesSave = true;

    explicit StudentProfilePage(FakeService &service)
    {
        // The sign-in and the replies are in place before open(), so the page finds them as soon
        // as it loads.
        auth.signIn(service,
                    R"({"user":{"name":"Aarav Sharma","role":"student","mobile":"9876543210","email":"aarav@example.in"}})",
                    u"student-token"_s);
        service.onJson("GET", u"/mediums"_s, 200, R"({"mediums":[{"id":1,"name":"Hindi"},{"id":2,"name":"English"}]})");
        service.onJson("GET", route, 200,
                       R"({"bio":"JEE aspirant","city":"Jaipur","state":"Rajasthan","pin_code":"302016","medium_id":2})");
        service.onJson("POST", u"/logout"_s, 200, "{}");
        open(StudentTab::settings, QSize(1280, 1600));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
    }

    void pick() const { TestSupport::click(FormPage::button(screen(), u"uploadPhoto"_s), u"uploadPhoto"_s); }
    // The avatar box shows the picture and not its name, so the name is left unused here.
    // checkUpload still compares it, in the request's file part.
    bool chosen(const QString &) const { return find<AvatarBox>(u"formAvatar"_s)->content().picked.has_value(); }
    QString refusal() const { return shownText(find<QLabel>(u"uploadPhotoError"_s)); }
    QString told() const { return message(); }
    void submit() const { TestSupport::click(FormPage::button(screen(), u"saveProfile"_s), u"saveProfile"_s); }
    // Differs from the message in answer, so it shows the page's own wording and not the server's
    // text passed on.
    bool done() const { return message() == u"Profile updated successfully!"_s; }
};

// The teacher's settings, for its photo or its CV.
struct TeacherSettingsPage : TeacherDestination<TeacherSettingsScreen>
{
    // Chooses which of the form's two uploads this page object drives. The other one is left
    // untouched.
    enum Field { photo, cv };

    const QString route = u"/teacher/profile"_s;
    const QByteArray answer = R"({"message":"Profile updated successfully.","user":{"avatar_url":null}})";
    const QByteArray part;
    // The common piece of the field's object names: Photo gives uploadPhoto, removePhoto and
    // uploadPhotoError.
    const QString button;
    static constexpr bool outlivesSave = true;

    TeacherSettingsPage(FakeService &service, Field field)
        : part(field == photo ? "avatar" : "cv")
        , button(field == photo ? u"Photo"_s : u"Cv"_s)
    {
        auth.signIn(service,
                    R"({"user":{"name":"Dr. Meera Iyer","role":"teacher","mobile":"9123456780","email":"meera@example.com"}})",
                    u"teacher-token"_s);
        service.onJson("GET", route, 200,
                       R"({"qualification":"Ph.D. in Physics","subject_specialization":"Physics","experience_years":12,)"
                       R"("city":"Bengaluru","state":"Karnataka","pin_code":"560011","payout_method":"upi",)"
                       R"("upi_id":"meera@okaxis"})");
        service.onJson("POST", u"/logout"_s, 200, "{}");
        open(TeacherTab::settings, QSize(1280, 1800));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
    }

    void pick() const { TestSupport::click(FormPage::button(screen(), u"upload"_s + button), button); }
    // The remove button stands beside a picked file only.
    bool chosen(const QString &) const { return find<QAbstractButton>(u"remove"_s + button)->isVisibleTo(screen()); }
    QString refusal() const { return shownText(find<QLabel>(u"upload%1Error"_s.arg(button))); }
    QString told() const { return message(); }
    void submit() const { TestSupport::click(FormPage::button(screen(), u"saveSettings"_s), u"saveSettings"_s); }
    // The page's own text again, unlike the one in answer, so it can't be met by echoing the
    // reply.
    bool done() const { return message() == u"Instructor profile and settings updated successfully."_s; }
};

// A faculty application, for its photo or its CV.
struct RegisterPage
{
    // Sets both the request part and the button. The photo's part is called photo here, where the
    // teacher's settings send avatar.
    enum Field { photo, cv };

    const QString route = u"/register/teacher"_s;
    const QByteArray answer = R"({"message":"Application received."})";
    const QByteArray part;
    const QString button;
    // Under the success dialog.
    static constexpr bool outlivesSave = true;
    NavigationStack stack;
    // The pointer turns null if the screen is deleted, which done() checks before it looks for the
    // dialog.
    QPointer<RegisterScreen> screen = new RegisterScreen;

    RegisterPage(FakeService &service, Field field)
        : part(field == photo ? "photo" : "cv")
        , button(field == photo ? u"uploadPhoto"_s : u"uploadCv"_s)
    {
        service.onJson("GET", u"/mediums"_s, 200, R"({"mediums":[{"id":3,"name":"Hindi Medium"}]})");
        // A plain page lies beneath, so the form isn't the bottom of the stack.
        stack.push(new QWidget);
        stack.push(screen);
        stack.resize(760, 1200);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        // The spinner hides when loading is over. Typing waits for that, so the form is ready when
        // it is filled.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->findChild<Spinner *>()->isVisible(), 20000);
        // Comes before the typing, so the captions are looked up with the teacher's form showing.
        TestSupport::click(FormPage::button(screen, u"teacherTab"_s), u"teacherTab"_s);
        // The starred fields are filled because checkUpload expects a request in every row, even
        // when the file is refused. A field left out could stop the save for a reason that has
        // nothing to do with the upload.
        type(u"Full Name *"_s, u"Asha Verma"_s);
        type(u"Mobile Number *"_s, u"9876543210"_s);
        type(u"Set PIN / Password *"_s, u"1234"_s);
        type(u"Email Address *"_s, u"asha@mail.in"_s);
        type(u"Highest Qualification *"_s, u"M.Sc"_s);
        type(u"Subject Specialization *"_s, u"Physics"_s);
    }

    void type(const QString &caption, const QString &text) const
    {
        QLineEdit *edit = FormPage::input(screen, caption);
        // Stops here with the caption in the report, before a null edit reaches retype().
        QVERIFY2(edit, qPrintable(caption));
        FormPage::retype(edit, caption, text);
    }
    void pick() const { TestSupport::click(FormPage::button(screen, button), button); }
    // The button takes the chosen file's name as its text, so a match proves both that a file was
    // taken and which one.
    bool chosen(const QString &name) const { return FormPage::button(screen, button)->text() == name; }
    // The field's error line, under the upload button.
    QString refusal() const
    {
        // The photo and the CV both name their error line fieldError. Searching the direct
        // children of this button's parent keeps one field's refusal from being read as the
        // other's.
        QWidget *field = FormPage::button(screen, button)->parentWidget();
        return shownText(field->findChild<QLabel *>(u"fieldError"_s, Qt::FindDirectChildrenOnly));
    }
    QString told() const { return shownText(screen->findChild<QLabel *>(u"registerError"_s)); }
    void submit() const { TestSupport::click(FormPage::button(screen, u"registerSubmit"_s), u"registerSubmit"_s); }
    // The success dialog is a child of the screen, so its presence marks the accepted application.
    bool done() const { return screen && screen->findChild<QDialog *>(); }
};

// A new course's form, above the list that opened it.
struct CourseCreatePage
{
    const QString route = u"/teacher/courses"_s;
    const QByteArray answer = R"({"course":{"id":310,"title":"Organic Chemistry","status":"pending_approval"}})";
    const QByteArray part = "thumbnail_file";
    // A new course goes on to its curriculum.
    static constexpr bool outlivesSave = false;
    // Declared before the stack and the form: the sign-in is in force when the form is built, and
    // is still there when the stack is destroyed, since members go in reverse order.
    const ScopedSignIn auth{u"teacher-token"_s};
    NavigationStack stack;
    QPointer<TeacherCourseCreateScreen> form = new TeacherCourseCreateScreen(std::nullopt);

    explicit CourseCreatePage(FakeService &service)
    {
        service.onJson("GET", u"/mediums"_s, 200, R"({"mediums":[{"id":1,"name":"English"}]})");
        service.onJson("GET", u"/learning-nodes"_s, 200, R"({"nodes":[{"id":11,"medium_id":1,"full_path":"Science"}]})");
        auto *list = new QWidget;
        stack.push(list);
        // The list must already be on the stack, as the form is opened from it. The empty callback
        // is enough because these tests don't look at the list afterwards.
        pushForm(list, form, [] {});
        stack.resize(900, 1400);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading(), 20000);
        type(u"courseTitle"_s, u"Organic Chemistry"_s);
        type(u"coursePrice"_s, u"2999"_s);
    }

    void type(const QString &objectName, const QString &text) const
    {
        auto *edit = form->findChild<QLineEdit *>(objectName);
        QVERIFY2(edit, qPrintable(objectName));
        FormPage::retype(edit, objectName, text);
    }
    void pick() const
    {
        // The thumbnail box is a panel and not a button, so it gets a real mouse click at its
        // centre.
        auto *box = form->findChild<ClickPanel *>(u"courseThumbnailUpload"_s);
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    }
    bool chosen(const QString &name) const { return form->findChild<QLabel *>(u"courseThumbnailFile"_s)->text() == name; }
    QString refusal() const { return shownText(form->findChild<QLabel *>(u"courseThumbnailError"_s)); }
    QString told() const { return MessageBar::containing(&stack)->text(); }
    void submit() const { TestSupport::click(FormPage::button(form, u"courseSave"_s), u"courseSave"_s); }
    // The cast gives null until the curriculum screen is on top, so this turns true when the form
    // has been left behind.
    bool done() const { return qobject_cast<TeacherCourseCurriculumScreen *>(stack.top()); }
};

// The UPI dialog over the checkout page, for its payment proof.
struct UpiProofPage
{
    const QString route = u"/checkout/custom-qr/submit"_s;
    const QByteArray answer = R"({"success":true})";
    const QByteArray part = "proof_image";
    // An accepted payment closes the dialog.
    static constexpr bool outlivesSave = false;
    ScopedSignIn auth;
    QPointer<QWidget> page = new QWidget;
    // The dialog deletes itself on closing, and this pointer then turns null. After an accepted
    // payment nothing may be read through it, which is why outlivesSave is false.
    QPointer<UpiQrPaymentDialog> dialog;
    int successes = 0;

    // Opening the dialog needs no prepared reply, so the service goes unused here.
    explicit UpiProofPage(FakeService &)
    {
        page->resize(1000, 760);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        UpiQrPayment payment;
        payment.orderId = 77;
        payment.upiId = u"korvel.fees@okbank"_s;
        payment.amount = 2499.5;
        // The callback holds this object's address, so the page object must stay where it is while
        // the dialog lives.
        dialog = new UpiQrPaymentDialog(payment, [this] { ++successes; }, page);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // open() returns at once, where exec() would block the test before it could pick a file.
        dialog->open();
        auto *reference = dialog->findChild<QLineEdit *>(u"upiReference"_s);
        QVERIFY(reference);
        FormPage::retype(reference, u"upiReference"_s, u"412345678901"_s);
    }
    // Runs before the members are destroyed, so the page and its dialog go while the sign-in is
    // still in force. A page already deleted leaves null, which delete ignores.
    ~UpiProofPage() { delete page; }

    void pick() const { TestSupport::click(FormPage::button(dialog, u"upiAttach"_s), u"upiAttach"_s); }
    // Checks that there is an attachment before reading its name, as a refused file leaves none.
    bool chosen(const QString &name) const { return dialog->attachment() && dialog->attachment()->filename == name; }
    QString refusal() const { return shownText(dialog->findChild<QLabel *>(u"upiAttachError"_s)); }
    QString told() const { return dialog->error(); }
    void submit() const { TestSupport::click(FormPage::button(dialog, u"upiSubmit"_s), u"upiSubmit"_s); }
    // Counts calls instead of setting a flag, so a success reported twice in one go doesn't pass
    // for one.
    bool done() const { return successes == 1; }
};

} // namespace

// Each test pairs a _data function, which gives the field's limit in MB, with a body that builds a
// new page for every row, so no refusal or chosen file carries over. The limits are the forms'
// stated figures and must change along with them.
class TestUiHostileUploads : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    void studentAvatar_data() { addUploadRows(3, Takes::pictures); }
    void studentAvatar()
    {
        StudentProfilePage page(*service);
        checkUpload(*service, page);
    }

    void teacherAvatar_data() { addUploadRows(3, Takes::pictures); }
    void teacherAvatar()
    {
        TeacherSettingsPage page(*service, TeacherSettingsPage::photo);
        checkUpload(*service, page);
    }

    // The CV's limit differs from the photo's 3 MB on the same form, so its first refused size is
    // 5242881 bytes.
    void teacherCv_data() { addUploadRows(5, Takes::documents); }
    void teacherCv()
    {
        TeacherSettingsPage page(*service, TeacherSettingsPage::cv);
        checkUpload(*service, page);
    }

    void registrationPhoto_data() { addUploadRows(10, Takes::pictures); }
    void registrationPhoto()
    {
        RegisterPage page(*service, RegisterPage::photo);
        checkUpload(*service, page);
    }

    void registrationCv_data() { addUploadRows(10, Takes::documents); }
    void registrationCv()
    {
        RegisterPage page(*service, RegisterPage::cv);
        checkUpload(*service, page);
    }

    void courseThumbnail_data() { addUploadRows(10, Takes::pictures); }
    void courseThumbnail()
    {
        CourseCreatePage page(*service);
        checkUpload(*service, page);
    }

    void upiProof_data() { addUploadRows(10, Takes::pictures); }
    void upiProof()
    {
        UpiProofPage page(*service);
        checkUpload(*service, page);
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestUiHostileUploads)
#include "test_ui_hostile_uploads.moc"
