// The teacher's course list and course form when the service answers badly:
// the list's load, the form's two loads and its save each show their own
// text for every fault, nothing entered is lost, and a healthy reply goes
// through afterwards.

#include "hostile_replies.h"
#include "teacher_destination_harness.h"
#include "test_support.h"

#include "screens/teacher/teacher_course_create_screen.h"
#include "screens/teacher/teacher_course_curriculum_screen.h"
#include "screens/teacher/teacher_courses_screen.h"
#include "screens/teacher/teacher_courses_views.h"
#include "screens/teacher/teacher_shell.h"
#include "widgets/adaptive_shell.h"
#include "widgets/busy_button.h"
#include "widgets/card_grid.h"
#include "widgets/display_text.h"
#include "widgets/drop_down.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using Hostile::Fault;

namespace {

// The healthy list served after "Retry" in listLoad(). It holds exactly one course, which is the
// number that test then expects.
const QByteArray oneCourse = R"({"courses":[{"id":301,"title":"Class 12 Physics","status":"published"}]})";
const QByteArray mediums = R"({"mediums":[{"id":1,"name":"English"}]})";
// medium_id 1 ties this node to the medium of id 1 in `mediums`, so that the two replies describe
// one consistent set of choices.
const QByteArray nodes = R"({"nodes":[{"id":11,"medium_id":1,"full_path":"Science"}]})";

// Opens the course form over a plain page and waits until its loads have ended, so the replies for
// /mediums and /learning-nodes must be registered before a Form is made. The plain page gives the
// form something to close onto: a depth of 1 afterwards means that the form is gone. `form` is a
// QPointer and turns null when the screen is deleted, which save() uses to see it close.
struct Form
{
    NavigationStack stack;
    QPointer<TeacherCourseCreateScreen> form;

    Form()
    {
        stack.push(new QWidget);
        // The form is given no course, and saving it posts to /teacher/courses, the path that the
        // tests below answer.
        form = new TeacherCourseCreateScreen(std::nullopt);
        stack.push(form);
        stack.resize(900, 1200);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading(), 20000);
    }
    // Searches by object name and gives null when there is no such child. The default type lets
    // text fields be fetched as find(name); other widgets name their type.
    template<typename T = QLineEdit>
    T *find(const QString &name) const
    {
        return form->findChild<T *>(name);
    }
    // Types only into fields that are empty. A second call after a failed save therefore presses
    // Save with what the form has kept, instead of appending to it and making "OpticsOptics".
    void fillAndSave() const
    {
        for (const auto &[name, text] : {std::pair(u"courseTitle"_s, u"Optics"_s), std::pair(u"coursePrice"_s, u"999"_s)}) {
            if (find(name)->text().isEmpty()) {
                find(name)->setFocus();
                QTest::keyClicks(find(name), text);
            }
        }
        auto *save = find<BusyButton>(u"courseSave"_s);
        QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    }
    // Empty while no message is shown, which is what save() polls on.
    QString message() const { return MessageBar::containing(&stack)->text(); }
};

} // namespace

// Signs in with a teacher's token and, like the tests of the student pages, has each test register
// its replies on `service` before it opens a screen.
class TestUiHostileTeacherCourses : public FakeServiceCase
{
    Q_OBJECT

public:
    TestUiHostileTeacherCourses()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    // A far bigger account than any seen: the page shows at once, the grid
    // stays within the window, few cards live, and the last one opens.
    void aHundredThousandCourses()
    {
        QByteArray json = "{\"courses\":[";
        for (int i = 0; i < 100000; ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            // The indexes 0, 3, 6 and so on are pending and the others published. 99999 is
            // divisible by 3, so the last card has the same status as the first.
            const QByteArray status = i % 3 == 0 ? "pending_approval" : "published";
            json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"title\":\"Course " + n
                + "\",\"price\":999,\"status\":\"" + status + "\"}";
        }
        json += "]}";
        service->onJson("GET", u"/teacher/courses"_s, 200, json);
        TeacherDestination<TeacherCoursesScreen> page;
        page.open(TeacherTab::courses, QSize(1280, 900));
        TeacherCoursesScreen *screen = page.screen();
        // grid() stays null until the page has courses to show, so waiting for it also waits for
        // the large reply to be read.
        QTRY_VERIFY_WITH_TIMEOUT(screen->grid(), Hostile::floodMs);
        CardGrid *grid = screen->grid();
        QCOMPARE(grid->count(), 100000);
        QVERIFY(grid->height() <= page.stack.height());
        // The cast checks that the grid's card is a real course card and not some other widget
        // standing in its place.
        auto *first = qobject_cast<TeacherCoursesViews::CourseCard *>(grid->cardAt(0));
        QVERIFY(first);
        QCOMPARE(first->findChild<QWidget *>(u"courseTitle"_s)->accessibleName(), u"Course 1"_s);
        // Scrolled to the end as a user drags the bar there.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        // The card at the end is built only once scrolling has reached it, hence the wait.
        // cardAt() does not bring a card into view, so it is the scroll bar that gets it made.
        QTRY_VERIFY(grid->cardAt(99999));
        auto *last = qobject_cast<TeacherCoursesViews::CourseCard *>(grid->cardAt(99999));
        QCOMPARE(last->course().title, u"Course 100000"_s);
        QVERIFY(grid->viewport()->rect().contains(last->geometry()));
        // Counts from the frame and not from the grid, so cards left alive elsewhere in the page
        // are counted too: at most 200 for 100,000 courses.
        QTRY_VERIFY(page.frame->findChildren<TeacherCoursesViews::CourseCard *>().size() <= 200);
        // Measured again, since scrolling to the end must not have made the grid grow.
        QVERIFY(grid->height() <= page.stack.height());
        auto *edit = last->findChild<QAbstractButton *>(u"courseEdit"_s);
        // The button may become visible later than its card, and a click on a hidden widget would
        // prove nothing.
        QTRY_VERIFY(edit->isVisible());
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QTRY_COMPARE(page.stack.depth(), 2);
        QVERIFY(qobject_cast<TeacherCourseCurriculumScreen *>(page.stack.top()));
    }

    // addRows() asks the function for each fault's expected text. A null text stands for a reply
    // that is shown as an empty list; the others take the words of the failure after "Failed to
    // load courses: ".
    void listLoad_data()
    {
        Hostile::addRows([](Fault fault) {
            // An empty reply is a teacher without courses, not a failure.
            return fault == Fault::emptyBody || fault == Fault::listBody ? QString()
                                                                         : Hostile::failureText(fault, u"Failed to load courses: "_s);
        });
    }

    // Ends early for the faults that read as an empty list. The others go on to "Retry" on the
    // same screen, with the healthy reply registered just before the click.
    void listLoad()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        Hostile::script(*service, "GET", u"/teacher/courses"_s, fault,
                        R"({"stats":{"total_courses":"4"},"courses":[{"id":1,"title":7}]})");
        TeacherDestination<TeacherCoursesScreen> page;
        page.open(TeacherTab::courses, QSize(1280, 900));
        TeacherCoursesScreen *screen = page.screen();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 20000);
        if (expected.isNull()) {
            QVERIFY(screen->reply());
            QVERIFY(Hostile::seenTexts(screen).contains(u"No Courses Yet"_s));
            return;
        }
        auto *error = screen->findChild<QLabel *>(u"coursesErrorText"_s);
        QVERIFY(error && error->isVisible());
        QVERIFY2(Hostile::matches(error->text(), expected), qPrintable(error->text()));

        service->onJson("GET", u"/teacher/courses"_s, 200, oneCourse);
        auto *retry = screen->findChild<QAbstractButton *>(u"coursesRetry"_s);
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        // The error state holds until a reply has been stored, so this waits for the second load
        // to deliver one.
        QTRY_VERIFY(screen->reply());
        QCOMPARE(screen->reply()->courses.size(), 1);
        QLabel *gone = screen->findChild<QLabel *>(u"coursesErrorText"_s);
        // The screen may delete the label or merely hide it; either will do, as long as the old
        // error is no longer seen.
        QVERIFY(!gone || !gone->isVisible());
    }

    // A course whose title and subtitle run to a megabyte: its card shows
    // them cut, and a status chip answers right after the page is painted.
    void listWithHugeTexts()
    {
        // 17 bytes with the space, so 17 * 61681 = 1,048,577 bytes, just over a megabyte.
        const QByteArray huge = QByteArray("Class 12 Physics ").repeated(61681);
        QVERIFY(huge.size() > 1'000'000);
        service->onJson("GET", u"/teacher/courses"_s, 200,
                        "{\"courses\":[{\"id\":301,\"title\":\"" + huge + "\",\"subtitle\":\"" + huge + "\",\"language\":\"" + huge
                            + "\",\"status\":\"published\"}]}");
        TeacherDestination<TeacherCoursesScreen> page;
        page.open(TeacherTab::courses, QSize(1280, 900));
        TeacherCoursesScreen *screen = page.screen();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 20000);
        QTRY_VERIFY(screen->findChild<TeacherCoursesViews::CourseCard *>());
        auto *card = screen->findChild<TeacherCoursesViews::CourseCard *>();
        for (const QString &name : {u"courseTitle"_s, u"courseSubtitle"_s}) {
            auto *text = card->findChild<QWidget *>(name);
            QVERIFY2(text, qPrintable(name));
            // Read through accessibleName() because the title and subtitle are looked up as plain
            // widgets. The loop after this one covers whatever QLabels the card has.
            QVERIFY(text->accessibleName().size() <= displayTextLength);
            QVERIFY(text->accessibleName().startsWith(u"Class 12 Physics"_s));
        }
        for (const QLabel *label : card->findChildren<QLabel *>())
            QVERIFY2(label->text().size() <= displayTextLength, qPrintable(label->objectName()));
        page.stack.repaint();

        // The chip makes the page ask the service again. The count from before the click tells
        // that new request from the first load's.
        const int before = int(service->requests().size());
        auto *chip = screen->findChild<QAbstractButton *>(u"chip_draft"_s);
        QVERIFY(chip);
        QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
        QTRY_VERIFY(service->requests().size() > before);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 20000);
    }

    // Whichever of the two loads fails, the form opens without choices and
    // says so only when saved.
    void formLoad_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("mediumsFail");
        for (Fault fault : Hostile::allFaults()) {
            // Two rows for each fault, one for either load, so that only one of the two is at
            // fault at a time.
            QTest::addRow("media: %s", Hostile::name(fault)) << fault << true;
            QTest::addRow("nodes: %s", Hostile::name(fault)) << fault << false;
        }
    }

    void formLoad()
    {
        QFETCH(Fault, fault);
        QFETCH(bool, mediumsFail);
        if (mediumsFail) {
            Hostile::script(*service, "GET", u"/mediums"_s, fault, R"({"mediums":[{"id":1,"name":5}]})");
        } else {
            service->onJson("GET", u"/mediums"_s, 200, mediums);
            Hostile::script(*service, "GET", u"/learning-nodes"_s, fault, R"({"nodes":[{"id":11,"full_path":3}]})");
        }
        Form form;
        QVERIFY(form.find<QWidget>(u"courseFormScroll"_s)->isVisible());
        // A failed load and an empty list of nodes both leave the category without choices, so
        // this holds for every row.
        QCOMPARE(form.find<DropDown>(u"courseCategory"_s)->count(), 0);
        // Only when both loads succeed are the media offered.
        const bool offered = !mediumsFail && (fault == Fault::emptyBody || fault == Fault::listBody);
        QCOMPARE(form.find<DropDown>(u"courseMedium"_s)->count(), offered ? 1 : 0);
        // A healthy answer waits even in the rows where no save may be sent. If the form did post,
        // the save would go through, so a count of 0 at the end means that the form itself held it
        // back.
        service->onJson("POST", u"/teacher/courses"_s, 200, R"({"course":{"id":9,"title":"Optics"}})");
        form.fillAndSave();
        if (offered) {
            QTRY_VERIFY(qobject_cast<TeacherCourseCurriculumScreen *>(form.stack.top()));
            return;
        }
        // Title and price have been typed by now, so it is the missing medium that stops the save.
        QCOMPARE(form.message(), u"Title, price, and medium are required."_s);
        // Lets pending work run out before the count, so that a POST sent late would still be
        // seen.
        QVERIFY(settle());
        QCOMPARE(service->count([](const RecordedRequest &request) { return request.method == "POST"; }), 0);
    }

    void save_data()
    {
        // A save is an upload, with the upload's deadline.
        Hostile::addRows([](Fault fault) {
            // The arguments are the prefix of a reported failure, the words for what may have gone
            // through when the connection drops, and the text for a timeout, which differs from
            // that of an ordinary request.
            return Hostile::writeFailureText(fault, u"Could not save course: "_s, u"Your course"_s, u"The upload timed out"_s);
        });
    }

    // Both loads are healthy, so the POST is the only thing that can fail. A dropped connection
    // closes the form; after any other fault the form stays with its entries, and a second save
    // leads to the curriculum.
    void save()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        service->onJson("GET", u"/mediums"_s, 200, mediums);
        service->onJson("GET", u"/learning-nodes"_s, 200, nodes);
        Hostile::script(*service, "POST", u"/teacher/courses"_s, fault, R"({"course":{"id":9,"title":["Optics"]}})");
        Form form;
        form.fillAndSave();
        QTRY_VERIFY_WITH_TIMEOUT(!form.message().isEmpty(), 20000);
        QVERIFY2(Hostile::matches(form.message(), expected), qPrintable(form.message()));
        if (fault == Fault::dropped) {
            // It may have gone through: the form closes as if saved, for the
            // list below to load again.
            QTRY_VERIFY(!form.form);
            QCOMPARE(form.stack.depth(), 1);
            QVERIFY(settle());
            // One POST only: a save that may have reached the service must not be sent again by
            // itself, or the course could be created twice.
            QCOMPARE(service->count("POST", u"/teacher/courses"_s), 1);
            return;
        }
        QTRY_VERIFY(!form.form->isSaving());
        QVERIFY(form.find<BusyButton>(u"courseSave"_s)->isEnabled());
        // What was typed has survived the failure, and the form is still the top page, so the user
        // can simply save again.
        QCOMPARE(form.find(u"courseTitle"_s)->text(), u"Optics"_s);
        QCOMPARE(form.stack.top(), form.form.data());

        MessageBar::containing(&form.stack)->dismiss();
        service->onJson("POST", u"/teacher/courses"_s, 200, R"({"course":{"id":9,"title":"Optics"}})");
        // A successful save opens the curriculum of the course in the reply, here id 9, and that
        // screen loads from this path.
        service->onJson("GET", u"/teacher/courses/9/curriculum"_s, 200, R"({"course":{"id":9,"title":"Optics"}})");
        form.fillAndSave();
        QTRY_VERIFY(qobject_cast<TeacherCourseCurriculumScreen *>(form.stack.top()));
    }
};

QTEST_MAIN(TestUiHostileTeacherCourses)
#include "test_ui_hostile_teacher_courses.moc"
