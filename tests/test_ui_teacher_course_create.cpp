// The course form on the fake service, used as a teacher would: the media
// and nodes it loads, the category that follows the medium, what an edit
// fills in, the parts a save sends in each mode, the thumbnail file, and
// where the form goes after a save or a refusal.

#include "accessibility_support.h"
#include "test_support.h"

#include "screens/teacher/teacher_course_create_screen.h"
#include "screens/teacher/teacher_course_curriculum_screen.h"
#include "widgets/busy_button.h"
#include "widgets/drop_down.h"
#include "widgets/file_picker.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/panel.h"
#include "widgets/push_form.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The ids are JSON numbers, while the form hands them back as text: id 1 is read as "1". English
// stands first, so it is the medium a fresh form shows and the one a test has to move away from.
const QByteArray mediums = R"({"mediums":[{"id":1,"name":"English"},{"id":2,"name":"Hindi"}]})";
// The media are mixed on purpose of the check: 11 and 12 belong to medium 1, 21 and 22 to medium
// 2, so a category list that is right must have been filtered by medium_id. Node 22 has no
// full_path and ends up as an empty label.
const QByteArray nodes = R"({"nodes":[{"id":11,"medium_id":1,"full_path":"Science › Class 11 › Physics"},
    {"id":21,"medium_id":2,"full_path":"Vigyan › Kaksha 10"},{"id":12,"medium_id":1,"full_path":"Competitive › JEE"},
    {"id":22,"medium_id":2}]})";
// Serves both as the reply to a create and as the curriculum the next screen loads. Its id 310 is
// what puts 310 in the curriculum path, and it carries no sections.
const QByteArray savedCourse = R"({"course":{"id":310,"title":"Organic Chemistry","status":"pending_approval"}})";

using Parts = QList<std::pair<QString, QString>>;

// Gives the text fields of a multipart request as name and value pairs in the order sent.
// Comparing the result with a Parts list therefore checks the order and any repeated field too,
// not just the values.
Parts textParts(const RecordedRequest &request)
{
    Parts parts;
    for (const RecordedPart &part : request.parts()) {
        // A part counts as a file when it has a filename at all, whatever the name is. Such parts
        // are dropped here, so a test that wants to rule them out has to look at request.parts()
        // itself.
        if (!part.filename)
            parts.push_back({QString::fromUtf8(part.name), QString::fromUtf8(part.body)});
    }
    return parts;
}

// Names in the order sent, repeats kept. A test with a local variable called keys has to write
// ::keys to reach this function.
QStringList keys(const Parts &parts)
{
    QStringList names;
    for (const auto &part : parts)
        names << part.first;
    return names;
}

// A course whose stored values can't go into the form as they are: a price with a fraction, hours
// inside a phrase, a level padded with blanks and a language of blanks alone. It names no medium,
// so what an edit shows for the medium comes from the loaded list.
Course storedCourse()
{
    Course course;
    course.id = u"301"_s;
    course.title = u"Class 12 Physics"_s;
    course.subtitle = u"Board preparation"_s;
    // Halfway between two whole numbers: the price field is expected to show 1500.
    course.price = 1499.5;
    course.durationText = u"40 hours"_s;
    course.thumbnailUrl = u"http://127.0.0.1/storage/physics.jpg"_s;
    course.level = u" Olympiad "_s;
    course.language = u"  "_s;
    return course;
}

// The form pushed above a list page that counts its reloads.
struct Harness
{
    // Held by reference, so the fake service has to outlive the harness.
    FakeService &service;
    NavigationStack stack;
    QPointer<QWidget> list = new QWidget;
    // Goes null if the form is destroyed. After a successful save the form is off the stack, so
    // tests then look at the stack and the counters instead.
    QPointer<TeacherCourseCreateScreen> form;
    int reloads = 0;

    // Without a course the form is in create mode, with one in edit mode. The replies are
    // registered before the form is made, so that its first requests find them, and the
    // constructor waits until loading has ended. A test can read the choices right after this
    // without waiting again.
    explicit Harness(FakeService &fake, std::optional<Course> course = std::nullopt, const QByteArray &mediumReply = mediums)
        : service(fake)
    {
        service.onJson("GET", u"/mediums"_s, 200, mediumReply);
        service.onJson("GET", u"/learning-nodes"_s, 200, nodes);
        stack.push(list);
        form = new TeacherCourseCreateScreen(std::move(course));
        // The callback stands for the list page's reload. Counting the calls lets a test tell a
        // single reload from none or from two.
        pushForm(list, form, [this] { ++reloads; });
        stack.resize(900, 1400);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading(), 20000);
    }

    // Text fields are the default type. The result is null when no child has both the name and the
    // type, which is how a test shows that a control is absent.
    template<typename T = QLineEdit>
    T *find(const QString &objectName) const
    {
        return form->findChild<T *>(objectName);
    }
    // Types at the cursor and does not clear the field first. To replace a text the caller selects
    // it beforehand, as the thumbnail test does.
    void type(const QString &objectName, const QString &text) const
    {
        QWidget *editor = find<QWidget>(objectName);
        editor->setFocus();
        QTest::keyClicks(editor, text);
    }
    // Labels in list order, read by index, so that an item with an empty label still takes its
    // place in the result.
    QStringList items(const QString &objectName) const
    {
        QStringList shown;
        auto *box = find<DropDown>(objectName);
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        return shown;
    }
    // Empty when nothing is selected, but also when the selected item has an empty label. Where
    // the difference matters the tests compare currentIndex() with -1.
    QString current(const QString &objectName) const { return find<DropDown>(objectName)->currentText(); }
    // Picks the item as a user does: opens the list and clicks it.
    void choose(const QString &objectName, const QString &item) const
    {
        auto *box = find<DropDown>(objectName);
        const int index = box->findText(item);
        // Stops with the item's name in the failure text, since a missing item would otherwise
        // give an index of -1 and a click on an empty rectangle.
        QVERIFY2(index >= 0, qPrintable(item));
        box->showPopup();
        QAbstractItemView *view = box->view();
        // The item's rectangle is asked for only once the popup is on screen, when the view has
        // been laid out.
        QTRY_VERIFY(view->isVisible());
        const QRect rect = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        // The popup closes as the choice is taken, so waiting for it lets the caller read the new
        // selection at once.
        QTRY_VERIFY(!view->isVisible());
    }
    // Only clicks. Sending is asynchronous, so callers poll posts(), message() or the stack
    // afterwards.
    void save() const
    {
        auto *button = find<BusyButton>(u"courseSave"_s);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    // Counts saves alone: the form's loads are GET requests and would otherwise blur every count.
    QList<RecordedRequest> posts() const
    {
        return service.sent([](const RecordedRequest &request) { return request.method == "POST"; });
    }
    // Looks the bar up from the stack and not from the form, so the text can still be read after
    // the form has left.
    QString message() const { return MessageBar::containing(&stack)->text(); }
};

} // namespace

// Each test builds its own Harness on the service that FakeServiceCase holds. The token given to
// the base is the one expected back in the Authorization header.
class TestUiTeacherCourseCreate : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiTeacherCourseCreate()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    // Qt Test runs this after each test function and data row, failed ones too. The picker set by
    // a test refers to that test's local variables, so it has to go once the test has returned.
    // This slot hides the one of the base, which is why that is called by hand.
    void cleanup()
    {
        setFilePickerForTesting({});
        FakeServiceCase::cleanup();
    }

    void loadsMediaThenNodes()
    {
        Harness h(*service);
        // Read without a wait: the harness returns when loading is over, so both requests are
        // already recorded, and a needless third one made while loading would show.
        QCOMPARE(service->requests().size(), 2);
        QCOMPARE(service->requests().at(0).target(), u"/mediums"_s);
        QCOMPARE(service->requests().at(1).target(), u"/learning-nodes"_s);
        QCOMPARE(service->requests().at(1).header("Authorization"), QByteArray("Bearer teacher-token"));
        QCOMPARE(h.items(u"courseMedium"_s), QStringList({u"English"_s, u"Hindi"_s}));
        QCOMPARE(h.current(u"courseMedium"_s), u"English"_s);
        QCOMPARE(h.form->mediumId(), std::optional(u"1"_s));
        // Nodes 11 and 12 of the four, in the order the service listed them. The nodes of Hindi
        // are left out because English is the medium shown.
        QCOMPARE(h.items(u"courseCategory"_s), QStringList({u"Science › Class 11 › Physics"_s, u"Competitive › JEE"_s}));
        // Unlike the medium, the category starts with nothing selected, so a course can't get a
        // category the teacher did not pick.
        QCOMPARE(h.find<DropDown>(u"courseCategory"_s)->currentIndex(), -1);
        QCOMPARE(h.current(u"courseLevel"_s), u"Beginner"_s);
        QCOMPARE(h.current(u"courseLanguage"_s), u"Hindi"_s);
        QCOMPARE(h.find<BusyButton>(u"courseSave"_s)->accessibleName(), u"Create & Continue to Curriculum"_s);
        // Present in create mode only; the edit test checks that it is missing there.
        QVERIFY(h.find<QWidget>(u"courseApprovalNote"_s));
        QCOMPARE(h.find(u"courseTitle"_s)->accessibleName(), u"Course Title *"_s);
        QCOMPARE(h.find<DropDown>(u"courseMedium"_s)->accessibleName(), u"Medium *"_s);
    }

    void f5ReloadsTheChoicesUnderTheTypedForm()
    {
        Harness h(*service);
        h.type(u"courseTitle"_s, u"Optics"_s);
        // English is gone, Hindi stays and Marathi is new, so the reload has to replace the list
        // and also find another medium for the one that was shown.
        StubReply more = StubReply::json(200, R"({"mediums":[{"id":2,"name":"Hindi"},{"id":3,"name":"Marathi"}]})");
        // A held reply is kept back until release(), which gives the test time to look at the form
        // in the middle of the reload.
        more.held = true;
        service->on("GET", u"/mediums"_s, more);
        // The focus check at the end needs an active window, and F5 is sent to the text field to
        // show that the key works while typing.
        h.stack.activateWindow();
        QTest::keyClick(h.find(u"courseTitle"_s), Qt::Key_F5);
        QTRY_COMPARE(service->heldCount("GET", u"/mediums"_s), 1);
        QVERIFY(h.form->isLoading());
        // The form stays in place while its choices load again.
        QVERIFY(h.find(u"courseTitle"_s)->isVisible());
        // The old choices remain until the new ones arrive.
        QCOMPARE(h.items(u"courseMedium"_s), QStringList({u"English"_s, u"Hindi"_s}));
        QCOMPARE(service->release("GET", u"/mediums"_s), 1);
        QTRY_VERIFY(!h.form->isLoading());
        QCOMPARE(h.items(u"courseMedium"_s), QStringList({u"Hindi"_s, u"Marathi"_s}));
        // The medium shown before is gone, so the first one is taken.
        QCOMPARE(h.form->mediumId(), std::optional(u"2"_s));
        // The category list follows the medium that was taken: nodes 21 and 22, the second with
        // its empty label.
        QCOMPARE(h.items(u"courseCategory"_s), QStringList({u"Vigyan › Kaksha 10"_s, QString()}));
        QCOMPARE(h.find(u"courseTitle"_s)->text(), u"Optics"_s);
        QVERIFY(h.find(u"courseTitle"_s)->hasFocus());
    }

    void anotherMediumEmptiesTheCategory()
    {
        Harness h(*service);
        h.choose(u"courseCategory"_s, u"Competitive › JEE"_s);
        QCOMPARE(h.form->learningNodeId(), std::optional(u"12"_s));
        h.choose(u"courseMedium"_s, u"Hindi"_s);
        QCOMPARE(h.form->mediumId(), std::optional(u"2"_s));
        // Node 12 belongs to English. Had it been kept, a save would have paired medium 2 with a
        // node of medium 1.
        QVERIFY(!h.form->learningNodeId());
        QCOMPARE(h.find<DropDown>(u"courseCategory"_s)->currentIndex(), -1);
        // A node without a path is offered with an empty label.
        QCOMPARE(h.items(u"courseCategory"_s), QStringList({u"Vigyan › Kaksha 10"_s, QString()}));
    }

    void requiredBeforeSending_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QByteArray>("mediumReply");
        // Blanks alone count as no title, so the check is made on the trimmed text.
        QTest::newRow("no title") << u"   "_s << u"999"_s << mediums;
        QTest::newRow("no price") << u"Optics"_s << QString() << mediums;
        // With an empty list there is no first medium to fall back on.
        QTest::newRow("no medium") << u"Optics"_s << u"999"_s << QByteArray(R"({"mediums":[]})");
        // An object where a list is expected makes the load fail. Loading must still come to an
        // end, or the harness would run into its timeout.
        QTest::newRow("media failed to load") << u"Optics"_s << u"999"_s << QByteArray(R"({"mediums":{"id":1}})");
    }

    void requiredBeforeSending()
    {
        QFETCH(QString, title);
        QFETCH(QString, price);
        QFETCH(QByteArray, mediumReply);
        Harness h(*service, std::nullopt, mediumReply);
        h.type(u"courseTitle"_s, title);
        h.type(u"coursePrice"_s, price);
        h.save();
        QCOMPARE(h.message(), u"Title, price, and medium are required."_s);
        // That nothing was sent can't be polled for, so the test lets things settle first and
        // counts after.
        QVERIFY(settle());
        QVERIFY(h.posts().isEmpty());
        QCOMPARE(h.stack.top(), h.form.data());
    }

    void createSendsEveryFieldAndGoesToTheCurriculum()
    {
        service->onJson("POST", u"/teacher/courses"_s, 200, savedCourse);
        // After the save the curriculum screen loads on its own, from a path built with the id in
        // the reply.
        service->onJson("GET", u"/teacher/courses/310/curriculum"_s, 200, savedCourse);
        Harness h(*service);
        h.type(u"courseTitle"_s, u"  Organic Chemistry "_s);
        h.type(u"courseSubtitle"_s, u"Reactions"_s);
        h.choose(u"courseMedium"_s, u"Hindi"_s);
        // Chosen after the medium, since changing the medium empties the category.
        h.choose(u"courseCategory"_s, u"Vigyan › Kaksha 10"_s);
        h.type(u"coursePrice"_s, u"2999"_s);
        h.type(u"courseDuration"_s, u" 40 "_s);
        h.choose(u"courseLevel"_s, u"Advanced"_s);
        h.choose(u"courseLanguage"_s, u"Hindi + English"_s);
        h.save();
        QTRY_COMPARE(h.posts().size(), 1);
        const RecordedRequest request = h.posts().first();
        QCOMPARE(request.target(), u"/teacher/courses"_s);
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data"));
        // A create sends the fields left empty as well, with empty values. Title and duration
        // arrive trimmed: "  Organic Chemistry " becomes "Organic Chemistry" and " 40 " becomes
        // "40". Hindi goes as medium 2 and its category as node 21.
        QCOMPARE(textParts(request), Parts({{u"medium_id"_s, u"2"_s},
                                            {u"learning_node_id"_s, u"21"_s},
                                            {u"title"_s, u"Organic Chemistry"_s},
                                            {u"subtitle"_s, u"Reactions"_s},
                                            {u"price"_s, u"2999"_s},
                                            {u"duration_hours"_s, u"40"_s},
                                            {u"level"_s, u"Advanced"_s},
                                            {u"language"_s, u"Hindi + English"_s},
                                            {u"demo_video_url"_s, QString()},
                                            {u"thumbnail_url"_s, QString()},
                                            {u"description"_s, QString()},
                                            {u"syllabus_overview"_s, QString()}}));
        // Twelve parts in all and twelve text parts above, so no file part went along when no
        // picture was picked.
        QCOMPARE(request.parts().size(), 12);

        QTRY_VERIFY(qobject_cast<TeacherCourseCurriculumScreen *>(h.stack.top()));
        // The list and the curriculum screen: the form was replaced, so going back does not lead
        // to it.
        QCOMPARE(h.stack.depth(), 2);
        QCOMPARE(h.message(), u"Course 'Organic Chemistry' created! Now add your chapters."_s);
        QCOMPARE(MessageBar::containing(&h.stack)->background(), QColor(0x059669));
        // The list below learns of the new course, and of what the editor
        // changed, once the teacher is back on it.
        QVERIFY(settle());
        QCOMPARE(h.reloads, 0);
        h.stack.maybePop();
        QCOMPARE(h.stack.top(), h.list.data());
        QTRY_COMPARE(h.reloads, 1);
        // A second reload could only come later, so the count is checked once more after settling.
        QVERIFY(settle());
        QCOMPARE(h.reloads, 1);
    }

    void editFillsInTheCourse()
    {
        Harness h(*service, storedCourse());
        QCOMPARE(h.find(u"courseTitle"_s)->text(), u"Class 12 Physics"_s);
        QCOMPARE(h.find(u"courseSubtitle"_s)->text(), u"Board preparation"_s);
        // 1499.5 is shown as a whole number, 1500.
        QCOMPARE(h.find(u"coursePrice"_s)->text(), u"1500"_s);
        // A missing discount leaves the field empty instead of showing 0.
        QCOMPARE(h.find(u"courseDiscountPrice"_s)->text(), QString());
        QCOMPARE(h.find(u"courseDuration"_s)->text(), u"40"_s);
        QCOMPARE(h.find(u"courseThumbnailUrl"_s)->text(), u"http://127.0.0.1/storage/physics.jpg"_s);
        // The stored " Olympiad " is trimmed and stands first in the list, so that an edit can
        // show and keep it.
        QCOMPARE(h.items(u"courseLevel"_s).first(), u"Olympiad"_s);
        QCOMPARE(h.current(u"courseLevel"_s), u"Olympiad"_s);
        // A language of blanks counts as none, and the form falls back to Hindi as it does for a
        // new course.
        QCOMPARE(h.current(u"courseLanguage"_s), u"Hindi"_s);
        QCOMPARE(h.current(u"courseMedium"_s), u"English"_s);
        QCOMPARE(h.find<BusyButton>(u"courseSave"_s)->accessibleName(), u"Save Changes"_s);
        QVERIFY(!h.find<QWidget>(u"courseApprovalNote"_s));
    }

    void editWithoutDigitsInTheDuration()
    {
        Course course = storedCourse();
        // The duration field takes the number out of the text, "40 hours" giving 40. Here there is
        // none, so it stays empty.
        course.durationText = u"Self-paced"_s;
        course.discountPrice = 999.5;
        Harness h(*service, course);
        QCOMPARE(h.find(u"courseDuration"_s)->text(), QString());
        QCOMPARE(h.find(u"courseDiscountPrice"_s)->text(), u"1000"_s);
    }

    // An edit keeps the stored medium unless one is chosen, and leaves empty
    // long texts out.
    void editSendsWhatItShould_data()
    {
        QTest::addColumn<bool>("chooseMedium");
        QTest::addColumn<QStringList>("keys");
        // Compared with a create, the category, the demo address and the two long texts are
        // missing. The subtitle and the hours are sent because the stored course fills them in.
        const QStringList common{u"title"_s, u"subtitle"_s, u"price"_s, u"duration_hours"_s, u"level"_s, u"language"_s,
                                 u"thumbnail_url"_s};
        QTest::newRow("medium untouched") << false << common;
        // A chosen medium goes first, where a create puts it too.
        QTest::newRow("medium chosen") << true << (QStringList{u"medium_id"_s} + common);
    }

    void editSendsWhatItShould()
    {
        QFETCH(bool, chooseMedium);
        QFETCH(QStringList, keys);
        service->onJson("POST", u"/teacher/courses/301"_s, 200, R"({"course":{"id":301,"title":"Class 12 Physics"}})");
        Harness h(*service, storedCourse());
        if (chooseMedium)
            h.choose(u"courseMedium"_s, u"Hindi"_s);
        h.save();
        QTRY_COMPARE(h.posts().size(), 1);
        const RecordedRequest request = h.posts().first();
        QCOMPARE(request.target(), u"/teacher/courses/301"_s);
        const Parts parts = textParts(request);
        QCOMPARE(::keys(parts), keys);
        if (chooseMedium)
            QCOMPARE(parts.first().second, u"2"_s);
        // The place in the expected names serves as the place in the parts, which holds because
        // the line above has just shown both lists to be equal. The price is at 2 without a medium
        // and at 3 with one. The value sent is the rounded one from the field.
        QCOMPARE(parts.at(int(keys.indexOf(u"price"_s))).second, u"1500"_s);
        QCOMPARE(parts.at(int(keys.indexOf(u"level"_s))).second, u"Olympiad"_s);

        // An edit returns to the list at once, where a create goes on to the curriculum.
        QTRY_COMPARE(h.stack.depth(), 1);
        QCOMPARE(h.message(), u"Course updated successfully."_s);
        QTRY_COMPARE(h.reloads, 1);
    }

    // The field shows the picture's full address; an edit that leaves it
    // alone sends back the address the service gave, not the resolved one.
    void untouchedThumbnailGoesBackAsStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("relative, untouched") << u"/storage/courses/physics.jpg"_s << QString() << u"/storage/courses/physics.jpg"_s;
        QTest::newRow("loopback https, untouched") << u"https://localhost/storage/physics.jpg"_s << QString()
                                                   << u"https://localhost/storage/physics.jpg"_s;
        // The blanks around the stored address must come back too: it is returned as it was and
        // not trimmed.
        QTest::newRow("padded, untouched") << u" storage/physics.jpg "_s << QString() << u" storage/physics.jpg "_s;
        QTest::newRow("changed") << u"/storage/courses/physics.jpg"_s << u"https://img.example/new.png"_s
                                 << u"https://img.example/new.png"_s;
    }

    void untouchedThumbnailGoesBackAsStored()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        boost::json::object json{{"id", 301}, {"title", "Class 12 Physics"}, {"price", 1499}, {"level", "Advanced"},
                                 {"language", "English"}, {"duration_text", "40 hours"}};
        json["thumbnail_url"] = stored.toStdString();
        // The course is read from JSON because that is where the address is resolved. Setting the
        // fields by hand would leave no stored address to differ from the shown one.
        const Course course = Course::fromJson(json);
        service->onJson("POST", u"/teacher/courses/301"_s, 200, R"({"course":{"id":301,"title":"Class 12 Physics"}})");
        Harness h(*service, course);
        QLineEdit *address = h.find(u"courseThumbnailUrl"_s);
        QCOMPARE(address->text(), course.thumbnailUrl);
        // Guards the test itself: were both addresses equal, sending the wrong one would go
        // unnoticed.
        QVERIFY(address->text() != stored);
        if (!typed.isEmpty()) {
            // type() adds at the cursor, so the old address is selected to be replaced.
            address->selectAll();
            h.type(u"courseThumbnailUrl"_s, typed);
        }
        h.save();
        QTRY_COMPARE(h.posts().size(), 1);
        const Parts parts = textParts(h.posts().first());
        // The whole list is compared, so the subtitle that the JSON lacks shows up here as a part
        // with an empty value.
        QCOMPARE(parts, Parts({{u"title"_s, u"Class 12 Physics"_s},
                               {u"subtitle"_s, QString()},
                               {u"price"_s, u"1499"_s},
                               {u"duration_hours"_s, u"40"_s},
                               {u"level"_s, u"Advanced"_s},
                               {u"language"_s, u"English"_s},
                               {u"thumbnail_url"_s, sent}}));
        QTRY_COMPARE(h.stack.depth(), 1);
    }

    void thumbnailFileTravelsBesideTheAddress()
    {
        // Counts the dialogs, because a cancelled one leaves nothing else to wait for.
        int opened = 0;
        // The length is given so that the body is exactly four bytes. The first is no valid UTF-8
        // on its own, so a body passed through text on its way would not compare equal.
        std::optional<PickedFile> answer = PickedFile{u"thumbnail_file"_s, u"cover.png"_s, QByteArray("\x89PNG", 4)};
        // The answer is captured by reference: emptying it later makes the next call of the same
        // picker behave like a cancelled dialog.
        setFilePickerForTesting([&](const QString &field, PickFileType type, const QStringList &) {
            ++opened;
            // A failed QCOMPARE returns without a value, which the picker can't do, so the checks
            // sit in an inner function that returns nothing.
            [&] {
                QCOMPARE(field, u"thumbnail_file"_s);
                QCOMPARE(type, PickFileType::image);
            }();
            return answer;
        });
        service->onJson("POST", u"/teacher/courses"_s, 200, savedCourse);
        Harness h(*service);
        auto *box = h.find<ClickPanel>(u"courseThumbnailUpload"_s);
        QCOMPARE(h.find<QLabel>(u"courseThumbnailFile"_s)->text(), u"Tap to upload thumbnail image"_s);
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QTRY_COMPARE(h.find<QLabel>(u"courseThumbnailFile"_s)->text(), u"cover.png"_s);
        QCOMPARE(box->accessibleName(), u"cover.png"_s);
        // A cancelled dialog keeps the earlier choice.
        answer.reset();
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        // The label does not change on a cancel, so checking it before the second dialog has run
        // would prove nothing.
        QTRY_COMPARE(opened, 2);
        QCOMPARE(h.find<QLabel>(u"courseThumbnailFile"_s)->text(), u"cover.png"_s);

        h.type(u"courseTitle"_s, u"Organic Chemistry"_s);
        h.type(u"coursePrice"_s, u"2999"_s);
        h.type(u"courseThumbnailUrl"_s, u"https://img.example/c.png"_s);
        h.save();
        QTRY_COMPARE(h.posts().size(), 1);
        // The list is kept in a variable of its own because the reference below points into it.
        const QList<RecordedPart> parts = h.posts().first().parts();
        const RecordedPart &file = parts.last();
        QCOMPARE(file.name, QByteArray("thumbnail_file"));
        QCOMPARE(file.filename, std::optional(QByteArray("cover.png")));
        QCOMPARE(file.body, QByteArray("\x89PNG", 4));
        // A picked file does not displace the typed address: both are sent.
        QVERIFY(textParts(h.posts().first()).contains(std::pair(u"thumbnail_url"_s, u"https://img.example/c.png"_s)));
    }

    void refusedSaveKeepsTheForm()
    {
        service->onJson("POST", u"/teacher/courses"_s, 422,
                        R"({"message":"The price must be a number.","errors":{"price":["The price must be a number."]}})");
        Harness h(*service);
        h.type(u"courseTitle"_s, u"Organic Chemistry"_s);
        // The form passes a price that is no number on to the service, and the refusal shown below
        // is the service's own message.
        h.type(u"coursePrice"_s, u"abc"_s);
        h.save();
        QTRY_COMPARE(h.message(), u"Could not save course: The price must be a number."_s);
        QTRY_VERIFY(!h.form->isSaving());
        // The button can be used again, so the teacher can correct the price and retry.
        QVERIFY(h.find<BusyButton>(u"courseSave"_s)->isEnabled());
        QCOMPARE(h.find(u"coursePrice"_s)->text(), u"abc"_s);
        QCOMPARE(h.stack.top(), h.form.data());
        QCOMPARE(h.reloads, 0);

        // A reply without its course is a failed save too.
        MessageBar::containing(&h.stack)->dismiss();
        // Replaces the 422 reply registered for the same path above.
        service->onJson("POST", u"/teacher/courses"_s, 200, R"({"message":"ok"})");
        h.save();
        // The refusal before began with the same words. It was dismissed first, or this would be
        // true before the second reply came in.
        QTRY_VERIFY(h.message().startsWith(u"Could not save course: "_s));
        QCOMPARE(h.stack.top(), h.form.data());
    }

    void busyWhileSaving()
    {
        StubReply late = StubReply::json(200, QByteArray(R"({"course":{"id":301,"title":"Class 12 Physics"}})"));
        // Keeps the save open long enough to look at the form during it.
        late.held = true;
        service->on("POST", u"/teacher/courses/301"_s, late);
        Harness h(*service, storedCourse());
        h.save();
        auto *button = h.find<BusyButton>(u"courseSave"_s);
        QTRY_VERIFY(h.form->isSaving());
        QVERIFY(button->isBusy());
        QVERIFY(!button->isEnabled());
        QTRY_COMPARE(service->heldCount("POST", u"/teacher/courses/301"_s), 1);
        // click() on a disabled button does nothing, so a second press during the save must not
        // start another one. The count at the end confirms it.
        h.form->findChild<BusyButton *>()->click();
        QVERIFY(h.form->isSaving());
        QCOMPARE(service->release("POST", u"/teacher/courses/301"_s), 1);
        QTRY_COMPARE(h.stack.depth(), 1);
        QVERIFY(settle());
        QCOMPARE(h.posts().size(), 1);
    }

    void mainControlsForAssistiveTechnology()
    {
        Harness h(*service);
        const Accessibility::Reading medium = Accessibility::read(h.find<DropDown>(u"courseMedium"_s));
        // The name joins the label and the current choice, while the value holds the choice alone.
        QCOMPARE(medium.name, u"Medium *: English"_s);
        QCOMPARE(medium.value, u"English"_s);
        QCOMPARE(Accessibility::read(h.find<QWidget>(u"courseThumbnailUpload"_s)).name, u"Tap to upload thumbnail image"_s);
        // The form is empty, so the message about required fields shows that the press reached the
        // save, with no reply for a POST needed.
        const Accessibility::Outcome pressed =
            Accessibility::perform(h.find<BusyButton>(u"courseSave"_s), QAccessibleActionInterface::pressAction());
        QVERIFY(pressed.offered);
        QTRY_COMPARE(h.message(), u"Title, price, and medium are required."_s);
    }

    void backSendsNothing()
    {
        Harness h(*service);
        h.type(u"courseTitle"_s, u"Draft"_s);
        // A typed draft does not stop the teacher from leaving.
        QVERIFY(h.stack.maybePop());
        QTRY_COMPARE(h.stack.depth(), 1);
        QVERIFY(settle());
        QVERIFY(h.posts().isEmpty());
        // Leaving without a save changes nothing for the list, so its reload is not called.
        QCOMPARE(h.reloads, 0);
    }
};

QTEST_MAIN(TestUiTeacherCourseCreate)
#include "test_ui_teacher_course_create.moc"
