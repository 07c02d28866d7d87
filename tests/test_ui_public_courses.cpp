// The course catalogue against the fake service: the query of each load,
// the rows with their fallbacks, the chips, the empty and error views, a
// superseded load dropped, and the student's "Explore" destination.

#include "accessibility_support.h"
#include "public_pages_test_support.h"
#include "screens/public/public_course_detail_screen.h"
#include "screens/public/public_courses_screen.h"
#include "screens/public/public_views.h"
#include "screens/student/student_shell.h"
#include "test_support.h"
#include "widgets/search_field.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;

namespace {

// The first course fills every field the row tests read, and the second has just an id, a text
// one, so that its other fields show the fallbacks. The mediums come in the order the chips are
// expected in, with English as id 2.
const QByteArray catalogue = R"({
    "courses":[{"id":301,"title":"Class 12 Physics","subtitle":"Boards","teacher_name":"Dr. Meera Iyer","medium":"English",
                "rating":4.8,"total_lessons":6,"duration_text":"42 hours","effective_price":1999.5,"price":2499,
                "has_discount":true,"thumbnail":"/storage/thumbnails/physics.jpg"},
               {"id":"x-2"}],
    "mediums":[{"id":1,"name":"Hindi"},{"id":2,"name":"English"}]
})";

// Holds a catalogue screen on a stage and finds its parts for the tests. The accessors search the
// widget tree again at each call, because a load may replace the chips.
struct Page
{
    // A QPointer turns null if the screen is destroyed, so it does not dangle should the stage go
    // first.
    QPointer<PublicCoursesScreen> screen;
    Stage stage;

    explicit Page(PublicCoursesScreen *page, int width = 760)
        : screen(page)
        , stage(page, width)
    {
    }

    // The chips a load rebuilds show through an event their layout posts:
    // past settle() they are there to be found.
    // A new search keeps the old rows until the new ones come, so the load
    // has ended only when the view is no longer busy.
    void waitLoaded() const
    {
        // Both signs are needed: a first load shows the spinner, while a refresh keeps the rows on
        // view and shows no spinner, so there the busy flag alone tells that it is still running.
        // An error or an empty list also ends the wait.
        QTRY_VERIFY(!screen->asyncView()->isBusy() && !spinnerShown(screen));
        QVERIFY(settle());
    }
    SearchField *search() const { return screen->findChild<SearchField *>(); }
    QList<QAbstractButton *> chips() const
    {
        // isVisibleTo() asks whether a chip would show if the screen did, so chips that a load has
        // hidden are left out whatever the state of the window. The tests rely on the order: 0 is
        // "All Mediums", 1 Hindi, 2 English.
        QList<QAbstractButton *> shown;
        for (QAbstractButton *chip : screen->findChildren<QAbstractButton *>(u"filterChip"_s))
            if (chip->isVisibleTo(screen))
                shown << chip;
        return shown;
    }
    QListView *list() const { return screen->findChild<QListView *>(u"courseList"_s); }
    // The cast is unchecked and holds as long as the list uses the course model directly; a proxy
    // model put between them would make it invalid.
    auto *model() const { return static_cast<PublicCourseListModel *>(list()->model()); }
};

// `count` courses with ids from 1, in the two mediums.
QByteArray manyCourses(int count)
{
    QByteArray json = "{\"courses\":[";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        // The comma goes before every course but the first, which keeps the array valid JSON. For
        // a count of 2 the ids are 1 and 2 and the titles "Course 1" and "Course 2".
        json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"title\":\"Course " + n + "\"}";
    }
    return json + "],\"mediums\":[{\"id\":1,\"name\":\"Hindi\"},{\"id\":2,\"name\":\"English\"}]}";
}

// Gives the query strings of the catalogue requests in order, one for each load, so the size
// counts the loads and last() is the newest one.
QStringList courseQueries(const FakeService &service)
{
    return service.queries(u"/courses"_s);
}

} // namespace

// The cases share a pattern: register the reply, build the page, which loads by itself, wait, act,
// wait again, then compare the queries or the rows. The reply must be registered before the page
// is built, or the first load would find no answer. Registering another reply for the same path
// changes what later loads get.
class TestPublicCourses : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    // The icons in the search field are buttons a reader hears by name; the
    // cross, pressed, empties the field and loads the whole catalogue.
    void searchButtonsNamed()
    {
        service->onJson("GET", u"/courses"_s, 200, catalogue);
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        QVERIFY(Accessibility::findInTree(page.search(), QAccessible::Button, u"Search"_s));
        // The search is made first so that there is something to clear; the cross is hidden while
        // the field is empty.
        QTest::keyClicks(page.search(), u"physics"_s);
        QTest::keyClick(page.search(), Qt::Key_Return);
        page.waitLoaded();
        QAccessibleInterface *clear = Accessibility::findInTree(page.search(), QAccessible::Button, u"Clear search"_s);
        QVERIFY(clear);
        clear->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // A press through the accessibility interface may take effect a little later, so the text
        // is polled instead of being compared at once.
        QTRY_COMPARE(page.search()->text(), QString());
        page.waitLoaded();
        QCOMPARE(courseQueries(*service).last(), u"page=1"_s);
    }

    // The magnifier, clicked or pressed by a reader, searches as Enter does,
    // once.
    void magnifierSearches_data()
    {
        QTest::addColumn<bool>("byReader");
        QTest::newRow("pressed by a reader") << true;
        QTest::newRow("clicked") << false;
    }
    void magnifierSearches()
    {
        QFETCH(bool, byReader);
        service->onJson("GET", u"/courses"_s, 200, catalogue);
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        QTest::keyClicks(page.search(), u"physics"_s);
        // The icon is looked up by the name a screen reader would hear, so a lost or changed name
        // fails the test as well.
        QAbstractButton *magnifier = nullptr;
        for (QAbstractButton *icon : page.search()->findChildren<QAbstractButton *>()) {
            if (Accessibility::read(icon).name == u"Search")
                magnifier = icon;
        }
        QVERIFY(magnifier);
        if (byReader)
            QVERIFY(Accessibility::perform(magnifier, QAccessibleActionInterface::pressAction()).offered);
        else
            QTest::mouseClick(magnifier, Qt::LeftButton);
        // The second request is awaited before waitLoaded(). Until the press takes effect the page
        // is still idle from its first load, and waitLoaded() would return at once.
        QTRY_COMPARE(courseQueries(*service).size(), 2);
        page.waitLoaded();
        // The whole list is compared, not just its last entry, so a magnifier that searched twice
        // would fail.
        QCOMPARE(courseQueries(*service), QStringList({u"page=1"_s, u"search=physics&page=1"_s}));
    }

    void searchQuery_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("query");

        QTest::newRow("blanks trimmed") << u"  physics  "_s << u"search=physics&page=1"_s;
        // Nothing is left after trimming, so the search parameter is dropped rather than sent
        // empty.
        QTest::newRow("blanks only") << u"   "_s << u"page=1"_s;
        // The ampersand has to be sent as %26, since a bare one would end the search value and
        // begin another parameter. The spaces become %20.
        QTest::newRow("space and ampersand") << u"maths & physics"_s << u"search=maths%20%26%20physics&page=1"_s;
    }

    void searchQuery()
    {
        QFETCH(QString, typed);
        QFETCH(QString, query);

        service->onJson("GET", u"/courses"_s, 200, catalogue);
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        QCOMPARE(courseQueries(*service), QStringList{u"page=1"_s});
        QTest::keyClicks(page.search(), typed);
        QTest::keyClick(page.search(), Qt::Key_Return);
        page.waitLoaded();
        QCOMPARE(courseQueries(*service).last(), query);
    }

    void mediumChips()
    {
        service->onJson("GET", u"/courses"_s, 200, catalogue);
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        QStringList labels;
        for (QAbstractButton *chip : page.chips())
            labels << chip->text();
        // The chip for all mediums is put in front of those the reply names, which keep the
        // reply's order.
        QCOMPARE(labels, (QStringList{u"All Mediums"_s, u"Hindi"_s, u"English"_s}));
        QVERIFY(page.chips().at(0)->isChecked());

        // The third chip is English, whose id in the reply is 2, hence medium_id=2. The chips are
        // fetched anew after every load, as the earlier ones may have been replaced.
        QTest::mouseClick(page.chips().at(2), Qt::LeftButton);
        page.waitLoaded();
        QCOMPARE(courseQueries(*service).last(), u"medium_id=2&page=1"_s);
        QVERIFY(page.chips().at(2)->isChecked());
        QVERIFY(!page.chips().at(0)->isChecked());
        // A click on the selected chip loads again, still selected.
        QTest::mouseClick(page.chips().at(2), Qt::LeftButton);
        page.waitLoaded();
        QCOMPARE(courseQueries(*service).last(), u"medium_id=2&page=1"_s);
        // Going back to the first chip removes medium_id from the query instead of sending an
        // empty one.
        QTest::mouseClick(page.chips().at(0), Qt::LeftButton);
        page.waitLoaded();
        QCOMPARE(courseQueries(*service).last(), u"page=1"_s);
        // Four loads in all: the first one, English twice, and all mediums.
        QCOMPARE(courseQueries(*service).size(), 4);
    }

    // A chip pressed from the keyboard keeps the focus once its courses
    // come, so Space again loads the same medium rather than undoing it.
    void aChosenChipKeepsTheFocus()
    {
        service->onJson("GET", u"/courses"_s, 200, catalogue);
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        // A widget gets the keyboard focus only in an active window, so the window is activated
        // before the chip is focused.
        page.stage.stack.activateWindow();
        QAbstractButton *english = page.chips().at(2);
        english->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(english->hasFocus());
        for (int press = 0; press < 2; ++press) {
            // The key goes to whatever holds the focus, not to the chip found earlier. If the
            // first load lost the focus or moved it to another chip, the second press would land
            // elsewhere and the query would differ.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            page.waitLoaded();
            QCOMPARE(courseQueries(*service).last(), u"medium_id=2&page=1"_s);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(page.chips().at(2)));
            QVERIFY(page.chips().at(2)->isChecked());
            QVERIFY(!page.chips().at(0)->isChecked());
        }
    }

    // Another medium or search opens its courses from the first, not at
    // the row the list before was scrolled to; the same list again (F5)
    // keeps the row in view.
    void aNewQueryOpensAtTheTop_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("top");
        QTest::newRow("a chip") << u"chip"_s << true;
        QTest::newRow("a search") << u"search"_s << true;
        QTest::newRow("F5") << u"refresh"_s << false;
    }

    void aNewQueryOpensAtTheTop()
    {
        QFETCH(QString, how);
        QFETCH(bool, top);
        // The service gives the same 300 courses whatever the query, so a change of the row at the
        // top comes from scrolling and not from other contents. The list is long enough for row 55
        // to be scrolled to the top.
        service->onJson("GET", u"/courses"_s, 200, manyCourses(300));
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        page.stage.stack.activateWindow();
        QListView *list = page.list();
        const QModelIndex row = page.model()->index(55, 0);
        list->scrollTo(row, QAbstractItemView::PositionAtTop);
        // The row at the top is read one pixel below the viewport's upper edge, halfway across. It
        // is polled because the scrolling may wait for the layout, and it proves that the list has
        // left row 0 before the action.
        QTRY_COMPARE(list->indexAt(QPoint(list->viewport()->width() / 2, 1)).row(), 55);
        if (how == u"chip") {
            QTest::mouseClick(page.chips().at(2), Qt::LeftButton);
        } else if (how == u"search") {
            QTest::keyClicks(page.search(), u"Course"_s);
            QTest::keyClick(page.search(), Qt::Key_Return);
        } else {
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, Qt::Key_F5);
        }
        // The second request must have gone out before the wait, or waitLoaded() could be
        // satisfied by the first load.
        QTRY_COMPARE(courseQueries(*service).size(), 2);
        page.waitLoaded();
        QCOMPARE(list->indexAt(QPoint(list->viewport()->width() / 2, 1)).row(), top ? 0 : 55);
    }

    void rowsAndFallbacks()
    {
        service->onJson("GET", u"/courses"_s, 200, catalogue);
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        QVERIFY(page.list()->isVisibleTo(page.screen));
        const QList<PublicCourseItem> &courses = page.model()->courses();
        QCOMPARE(courses.size(), 2);
        const PublicCourseItem &full = courses.at(0);
        // A numeric id is held as text, so 301 and "x-2" fit the same field.
        QCOMPARE(full.id, u"301"_s);
        // The row rounds as the course page does: 1999.5 is shown as ₹2000. The base price is
        // filled because has_discount is true.
        QCOMPARE(full.price, u"₹2000"_s);
        QCOMPARE(full.basePrice, u"₹2499"_s);
        QCOMPARE(full.rating, u"4.8"_s);
        QCOMPARE(full.medium, u"English"_s);
        // The reply holds a path starting with /storage, so the row must have made it into a full
        // address before it can be fetched.
        QVERIFY(full.thumbnail.startsWith(u"http"_s));
        // This course has nothing but its id. The fields with a fallback get one, while the
        // subtitle and the base price stay empty.
        const PublicCourseItem &bare = courses.at(1);
        QCOMPARE(bare.id, u"x-2"_s);
        QCOMPARE(bare.title, u"Course"_s);
        QCOMPARE(bare.subtitle, QString());
        QCOMPARE(bare.teacher, u"Senior Faculty"_s);
        QCOMPARE(bare.medium, u"Universal"_s);
        QCOMPARE(bare.rating, u"4.9"_s);
        QCOMPARE(bare.lessons, u"24"_s);
        QCOMPARE(bare.duration, u"Self-Paced"_s);
        QCOMPARE(bare.price, u"₹0"_s);
        QCOMPARE(bare.basePrice, QString());
    }

    // Just the JSON value true brings out the base price. The text "1" does not count, so a
    // loosely typed flag cannot show a struck price.
    void discount_data()
    {
        QTest::addColumn<QByteArray>("course");
        QTest::addColumn<QString>("base");

        QTest::newRow("true") << QByteArray(R"({"price":999,"has_discount":true})") << u"₹999"_s;
        QTest::newRow("false") << QByteArray(R"({"price":999,"has_discount":false})") << QString();
        QTest::newRow("absent") << QByteArray(R"({"price":999})") << QString();
        QTest::newRow("truthy text") << QByteArray(R"({"price":999,"has_discount":"1"})") << QString();
    }

    void discount()
    {
        QFETCH(QByteArray, course);
        QFETCH(QString, base);
        service->onJson("GET", u"/courses"_s, 200, R"({"courses":[)" + course + "]}");
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        QCOMPARE(page.model()->courses().at(0).basePrice, base);
    }

    void emptyKeepsChips()
    {
        service->onJson("GET", u"/courses"_s, 200, R"({"courses":[],"mediums":[{"id":1,"name":"Hindi"}]})");
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        QVERIFY(allShownTexts(page.screen).contains(u"No courses found"_s));
        QVERIFY(allShownTexts(page.screen).contains(u"Try searching with different keywords or medium filters."_s));
        // The two chips are "All Mediums" and Hindi. They have to stay when nothing is found, or
        // the user could not leave the medium that gave the empty list.
        QCOMPARE(page.chips().size(), 2);
        QVERIFY(!page.list()->isVisibleTo(page.screen));
    }

    void replyWithoutMediumsRemovesChips()
    {
        service->onJson("GET", u"/courses"_s, 200, catalogue);
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        QCOMPARE(page.chips().size(), 3);
        service->onJson("GET", u"/courses"_s, 200, R"({"courses":[{"id":1}]})");
        // Return in an empty field loads the catalogue again, which here brings the reply without
        // mediums.
        QTest::keyClick(page.search(), Qt::Key_Return);
        page.waitLoaded();
        // With no mediums in the reply "All Mediums" goes as well, since there is nothing left to
        // choose between.
        QCOMPARE(page.chips().size(), 0);
    }

    void errorThenRetry()
    {
        service->onJson("GET", u"/courses"_s, 503, R"({"message":"Catalogue is being updated."})");
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        // The text after "Error: " is the message from the body of the 503 reply, not a general
        // one.
        QVERIFY(allShownTexts(page.screen).contains(u"Error: Catalogue is being updated."_s));
        auto *retry = page.screen->findChild<QPushButton *>(u"retryButton"_s);
        QVERIFY(retry && retry->isVisibleTo(page.screen));
        // The good reply is put in place before the click, because the retry sends its request
        // with whatever answer is registered then.
        service->onJson("GET", u"/courses"_s, 200, catalogue);
        QTest::mouseClick(retry, Qt::LeftButton);
        page.waitLoaded();
        QVERIFY(page.list()->isVisibleTo(page.screen));
        QCOMPARE(page.model()->courses().size(), 2);
    }

    void clearButton()
    {
        service->onJson("GET", u"/courses"_s, 200, catalogue);
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        QVERIFY(!page.search()->clearAction()->isVisible());
        QTest::keyClicks(page.search(), u"physics"_s);
        QTest::keyClick(page.search(), Qt::Key_Return);
        page.waitLoaded();
        QVERIFY(page.search()->clearAction()->isVisible());
        // The action is triggered directly, without the mouse; emptying the field must by itself
        // load the whole catalogue, and the cross hides again.
        page.search()->clearAction()->trigger();
        page.waitLoaded();
        QCOMPARE(page.search()->text(), QString());
        QCOMPARE(courseQueries(*service).last(), u"page=1"_s);
        QVERIFY(!page.search()->clearAction()->isVisible());
    }

    // The older answer arrives last and is dropped.
    void supersededLoadDropped()
    {
        service->onJson("GET", u"/courses"_s, 200, catalogue);
        Page page(new PublicCoursesScreen);
        page.waitLoaded();

        StubReply slow = StubReply::json(200, QByteArray(R"({"courses":[{"title":"Old"}]})"));
        // A held reply stays with the service until release(), which lets the test decide the
        // order in which the two answers arrive.
        slow.held = true;
        service->on("GET", u"/courses"_s, slow);
        QTest::keyClicks(page.search(), u"old"_s);
        QTest::keyClick(page.search(), Qt::Key_Return);
        QTRY_COMPARE(courseQueries(*service).size(), 2);
        // The old request must have reached the service before the answer is changed, or it would
        // be given the new reply and nothing would be out of order.
        QTRY_COMPARE(service->heldCount("GET", u"/courses"_s), 1);
        service->onJson("GET", u"/courses"_s, 200, R"({"courses":[{"title":"New"}]})");
        page.search()->clear();
        QTest::keyClicks(page.search(), u"new"_s);
        QTest::keyClick(page.search(), Qt::Key_Return);
        // The first catalogue had two rows, so a size of one means that a search has been
        // answered. The old reply is still held, so it can only be the new one.
        QTRY_COMPARE(page.model()->courses().size(), 1);
        QTRY_COMPARE(page.model()->courses().at(0).title, u"New"_s);
        // The count of 1 proves that the old request was still waiting and is answered now.
        // settle() then gives the late reply time to do harm before the title is read again.
        QCOMPARE(service->release("GET", u"/courses"_s), 1);
        QVERIFY(settle());
        QCOMPARE(page.model()->courses().at(0).title, u"New"_s);
        QVERIFY(!spinnerShown(page.screen));
    }

    // F5 loads the same search again; the rows stay until the new ones come.
    void refreshKeepsRowsUntilTheNewOnesCome()
    {
        service->onJson("GET", u"/courses"_s, 200, catalogue);
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        page.stage.stack.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page.stage.stack));

        StubReply next = StubReply::json(200, QByteArray(R"({"courses":[{"title":"Fresh"}]})"));
        next.held = true;
        service->on("GET", u"/courses"_s, next);
        page.list()->setFocus();
        QTest::keyClick(page.list(), Qt::Key_F5);
        // Once the request is held, the page is known to be in the middle of its refresh, and the
        // checks up to the release look at that state.
        QTRY_COMPARE(service->heldCount("GET", u"/courses"_s), 1);
        QCOMPARE(courseQueries(*service), (QStringList{u"page=1"_s, u"page=1"_s}));
        QVERIFY(!spinnerShown(page.screen));
        QVERIFY(page.list()->isVisibleTo(page.screen));
        // The two rows of the first load are still there; they are replaced in one step when the
        // held reply brings its single course.
        QCOMPARE(page.model()->courses().size(), 2);

        QCOMPARE(service->release("GET", u"/courses"_s), 1);
        page.waitLoaded();
        QCOMPARE(page.model()->courses().size(), 1);
        QCOMPARE(page.model()->courses().at(0).title, u"Fresh"_s);
        QVERIFY(page.list()->isVisibleTo(page.screen));
    }

    void largeReply()
    {
        boost::json::array courses;
        // The ids run from 0 to 4999, so the last row is 4999.
        for (int i = 0; i < 5000; ++i)
            courses.push_back(boost::json::object{{"id", i}, {"title", "Course " + std::to_string(i)}, {"effective_price", 499}});
        const QByteArray body = toBytes(boost::json::object{{"courses", courses}});
        service->onJson("GET", u"/courses"_s, 200, body);
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        QCOMPARE(page.model()->rowCount(), 5000);
        page.list()->scrollToBottom();
        // The point lies 40 pixels above the lower edge, so it should meet one of the last rows
        // after scrolling to the end. The bound of 4990 leaves room for the row height and any
        // margin.
        QVERIFY(page.list()->indexAt(QPoint(page.list()->viewport()->width() / 2, page.list()->viewport()->height() - 40)).row() > 4990);
    }

    void tapOpensTheCoursePage()
    {
        service->onJson("GET", u"/courses"_s, 200, catalogue);
        Page page(new PublicCoursesScreen);
        page.waitLoaded();
        QSignalSpy opened(page.screen.data(), &PublicCoursesScreen::courseOpened);
        const QRect first = page.list()->visualRect(page.model()->index(0));
        // An item view takes mouse events on its viewport, and visualRect() is in the viewport's
        // coordinates, so the click goes there and not to the list itself.
        QTest::mouseClick(page.list()->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).at(0).toString(), u"301"_s);
        // The catalogue itself sits second on the stage's stack, so the course page opened above
        // it makes three.
        QCOMPARE(page.stage.stack.depth(), 3);
        auto *detail = qobject_cast<PublicCourseDetailScreen *>(page.stage.stack.top());
        QVERIFY(detail);
    }

    void studentExplore()
    {
        service->onJson("GET", u"/courses"_s, 200, catalogue);
        // The shell may ask for more than the catalogue; an empty object answers any other
        // request.
        service->onAny(StubReply::json(200, QByteArray("{}")));
        NavigationStack stack;
        auto *shell = new StudentShell(StudentTab::explore);
        stack.push(shell);
        stack.resize(1000, 800);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        // From here on the name means the screen and hides the JSON fixture used for the reply
        // above.
        auto *catalogue = shell->findChild<PublicCoursesScreen *>();
        QVERIFY(catalogue);
        QTRY_VERIFY(!spinnerShown(catalogue));
        // Opening the shell on this tab must load the catalogue once, not once for the shell and
        // again for the tab.
        QCOMPARE(courseQueries(*service), QStringList{u"page=1"_s});
        // The first page of the window has nothing to go back to.
        auto *back = catalogue->findChild<QAbstractButton *>(u"backButton"_s);
        // The button has to exist and be hidden: checking for its absence alone would also pass if
        // it had been renamed.
        QVERIFY(back && !back->isVisibleTo(catalogue));
    }
};

QTEST_MAIN(TestPublicCourses)
#include "test_ui_public_courses.moc"
