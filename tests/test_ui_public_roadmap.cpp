// The roadmap page against the fake service: the address of each node, the
// title and hero with their fallbacks, branches that open their own page,
// the course cards with the price as it comes, and the error with "Retry".

#include "accessibility_support.h"
#include "config.h"
#include "public_pages_test_support.h"
#include "screens/public/public_course_detail_screen.h"
#include "screens/public/public_roadmap_screen.h"
#include "test_support.h"
#include "utils/formatters.h"
#include "widgets/network_image.h"
#include "widgets/page_title_bar.h"

#include <QApplication>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;

namespace {

// A node with deliberately uneven data. The course counts come as the number 3, as the text "2"
// and not at all, and "Class 12" has no slug, which the branch tests use to reach the medium's
// root. The tests find tiles by their position in sub_nodes, so a change of order here changes
// them too.
const QByteArray scienceNode = R"({
    "medium":{"id":1,"name":"Hindi","slug":"hindi"},
    "current_node":{"name":"Science Stream","slug":"science","node_type":"stream","description":"Physics to Biology."},
    "breadcrumbs":[{"name":"Science Stream","slug":"science"}],
    "sub_nodes":[{"name":"Class 10","slug":"class-10","courses_count":3},{"name":"Class 12","courses_count":"2"},
                 {"name":"Olympiads","slug":"olympiad"}],
    "courses":[{"id":305,"title":"Class 10 Science","teacher_name":"Pt. Rakesh Tiwari","effective_price":999,
                "thumbnail":"/storage/thumbnails/science.jpg"}]
})";

// Puts a roadmap screen on a stage and reads it the way a user would see it. The accessors look
// the widgets up anew at each call, because a reload may replace them, and they need the screen to
// be alive.
struct Page
{
    QPointer<PublicRoadmapScreen> screen;
    Stage stage;

    explicit Page(PublicRoadmapScreen *page)
        : screen(page)
        , stage(page)
    {
    }

    QString title() const { return screen->findChild<PageTitleBar *>()->title(); }
    // Waits for the spinner to go, which is so after a failure as well as after a load;
    // failureThenRetry() relies on that. The spinner has to be up already when this is called, or
    // it returns at once.
    void waitLoaded() const { QTRY_VERIFY(!spinnerShown(screen)); }
    QList<QAbstractButton *> branches() const { return screen->findChildren<QAbstractButton *>(u"branchTile"_s); }
    // Null while the page has no such button, so a test can check with it that the error is gone.
    QPushButton *retry() const { return screen->findChild<QPushButton *>(u"roadmapRetry"_s); }
};

// The paths of the pages' own requests, not those of their pictures.
QStringList roadmapPaths(const FakeService &service)
{
    // Keeps the order of arrival, so last() is the page opened most recently, and keeps repeats,
    // so a needless reload shows in the size.
    QStringList paths;
    for (const RecordedRequest &request : service.requests()) {
        if (request.path.startsWith(u"/roadmap/"_s))
            paths << request.path;
    }
    return paths;
}

// Joins the shown texts so that one comparison checks their number, order and wording, as in "3
// Branches|1 Available". The result is empty when none is shown, and also when a single shown
// label has no text.
QString texts(const QWidget *root, const QString &objectName)
{
    return shownTexts(root, objectName).join(u'|');
}

} // namespace

// Each test sets the service's replies before it builds the page, because building the page starts
// the load. Replies marked as held let a test look at the waiting state for as long as it needs.
class TestPublicRoadmap : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    // A missing node and an empty one both mean the medium's root, so neither may leave a trailing
    // slash in the path.
    void address_data()
    {
        QTest::addColumn<QString>("medium");
        QTest::addColumn<std::optional<QString>>("node");
        QTest::addColumn<QString>("path");

        QTest::newRow("medium root") << u"hindi"_s << std::optional<QString>() << u"/roadmap/hindi"_s;
        QTest::newRow("empty node is the root") << u"hindi"_s << std::optional<QString>(u""_s) << u"/roadmap/hindi"_s;
        QTest::newRow("node") << u"hindi"_s << std::optional<QString>(u"class-10"_s) << u"/roadmap/hindi/class-10"_s;
        // Slugs are encoded one by one: the space becomes %20, "/" becomes %2F and "?" becomes
        // %3F. Left as they are, "a/b?c" would add a path segment and start a query.
        QTest::newRow("encoded slugs") << u"hindi medium"_s << std::optional<QString>(u"a/b?c"_s)
                                       << u"/roadmap/hindi%20medium/a%2Fb%3Fc"_s;
    }

    void address()
    {
        QFETCH(QString, medium);
        QFETCH(std::optional<QString>, node);
        QFETCH(QString, path);

        // Answers whatever address is asked for, so a wrong one shows up in the path comparison
        // below and not as a page that failed to load.
        service->onAny(StubReply::json(200, scienceNode));
        Page page(new PublicRoadmapScreen(medium, node));
        page.waitLoaded();
        QCOMPARE(roadmapPaths(*service).size(), 1);
        // The page's own request comes first, since the address of the course picture is known
        // only from its reply.
        const RecordedRequest &sent = service->requests().first();
        QCOMPARE(sent.method, QByteArray("GET"));
        QCOMPARE(sent.path, path);
        QCOMPARE(sent.query, QString());
    }

    void loadedNode()
    {
        service->on("GET", u"/roadmap/hindi/science"_s, StubReply::json(200, scienceNode));
        // The third argument is the title to show while waiting; the check below expects the
        // node's own name, "Science Stream", in its place.
        Page page(new PublicRoadmapScreen(u"hindi"_s, u"science"_s, u"Science"_s));
        page.waitLoaded();
        QCOMPARE(page.title(), u"Science Stream"_s);
        QCOMPARE(texts(page.screen, u"breadcrumb"_s), u"Science Stream"_s);
        QCOMPARE(texts(page.screen, u"typeBadgeText"_s), u"STREAM"_s);
        QCOMPARE(texts(page.screen, u"mediumPill"_s), u"Hindi"_s);
        QCOMPARE(texts(page.screen, u"heroTitle"_s), u"Science Stream"_s);
        QCOMPARE(texts(page.screen, u"heroDescription"_s), u"Physics to Biology."_s);
        // The two section counts come from the lengths of sub_nodes and courses, three and one.
        QCOMPARE(texts(page.screen, u"sectionCount"_s), u"3 Branches|1 Available"_s);
        // A count is read from a number and from text alike, and a missing one counts as 0.
        QCOMPARE(texts(page.screen, u"branchCount"_s), u"3 Courses|2 Courses|0 Courses"_s);
        QCOMPARE(page.branches().size(), 3);
        QCOMPARE(page.branches().at(0)->accessibleName(), u"Class 10"_s);
        QCOMPARE(texts(page.screen, u"courseTeacher"_s), u"Pt. Rakesh Tiwari"_s);
        QCOMPARE(texts(page.screen, u"coursePrice"_s), u"₹999"_s);

        // Tiles are 1.25 times as wide as they are high, two to a row.
        QAbstractButton *first = page.branches().at(0);
        // The size is settled by the layout, so this waits for it. Two pixels are allowed for
        // rounding: a tile 160 high should be 200 wide, and 198 to 202 passes.
        QTRY_VERIFY(qAbs(first->width() - 1.25 * first->height()) <= 2);
        QCOMPARE(page.branches().at(1)->y(), first->y());
        QVERIFY(page.branches().at(2)->y() > first->y());
    }

    // The title falls back in steps: the node's name, then the medium's name with "Roadmap" after
    // it, then "Academic Roadmap". The badge falls back to "ACADEMIC LEVEL", while the pill has no
    // fallback and is not shown without a medium name.
    void mediumRoot_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("pill");

        QTest::newRow("no current node") << QByteArray(R"({"medium":{"name":"Hindi"},"current_node":null,"sub_nodes":[]})")
                                         << u"Hindi Roadmap"_s << u"ACADEMIC LEVEL"_s << u"Hindi"_s;
        // A node that is there but has neither name nor type has to end in the same fallbacks as a
        // null node.
        QTest::newRow("node without name or type") << QByteArray(R"({"medium":{"name":"English"},"current_node":{"node_type":null}})")
                                                   << u"English Roadmap"_s << u"ACADEMIC LEVEL"_s << u"English"_s;
        QTest::newRow("no medium") << QByteArray(R"({})") << u"Academic Roadmap"_s << u"ACADEMIC LEVEL"_s << QString();
        // Two values of an unexpected kind: the type 9 is a number and is shown as "9", and the
        // medium is plain text where an object is expected, so it gives no name for the pill.
        QTest::newRow("type of any kind") << QByteArray(R"({"medium":"hindi","current_node":{"name":"Class 9","node_type":9}})")
                                          << u"Class 9"_s << u"9"_s << QString();
    }

    void mediumRoot()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, title);
        QFETCH(QString, badge);
        QFETCH(QString, pill);

        service->onJson("GET", u"/roadmap/hindi"_s, 200, reply);
        Page page(new PublicRoadmapScreen(u"hindi"_s));
        page.waitLoaded();
        QCOMPARE(page.title(), title);
        // The title bar and the hero have to agree, whichever fallback supplied the name.
        QCOMPARE(texts(page.screen, u"heroTitle"_s), title);
        QCOMPARE(texts(page.screen, u"typeBadgeText"_s), badge);
        QCOMPARE(texts(page.screen, u"mediumPill"_s), pill);
        // No row gives a description, so each one ends in this standard sentence.
        QCOMPARE(texts(page.screen, u"heroDescription"_s),
                 u"Explore comprehensive learning paths, subjects, and specialized branches designed for academic excellence."_s);
        // Without crumbs, branches or courses none of their sections shows.
        QCOMPARE(texts(page.screen, u"breadcrumb"_s), QString());
        QCOMPARE(texts(page.screen, u"sectionCount"_s), QString());
        QVERIFY(!allShownTexts(page.screen).contains(u"Home"_s));
    }

    // The price keeps the form it has in the reply: 499.0 and 499 are equal as numbers but have to
    // appear as "₹499.0" and "₹499". Reading the value into a double and printing that would lose
    // the difference. A missing or null price becomes "₹0".
    void price_data()
    {
        QTest::addColumn<QByteArray>("course");
        QTest::addColumn<QString>("price");

        QTest::newRow("real") << QByteArray(R"({"effective_price":499.0})") << u"₹499.0"_s;
        QTest::newRow("integer") << QByteArray(R"({"effective_price":499})") << u"₹499"_s;
        QTest::newRow("fraction") << QByteArray(R"({"effective_price":499.5})") << u"₹499.5"_s;
        QTest::newRow("text") << QByteArray(R"({"effective_price":"499.00"})") << u"₹499.00"_s;
        QTest::newRow("missing") << QByteArray(R"({})") << u"₹0"_s;
        QTest::newRow("null") << QByteArray(R"({"effective_price":null})") << u"₹0"_s;
    }

    void price()
    {
        QFETCH(QByteArray, course);
        QFETCH(QString, price);

        // Wraps the row's course into a whole reply; the row "integer" becomes
        // {"courses":[{"effective_price":499}]}.
        service->onJson("GET", u"/roadmap/hindi/x"_s, 200, R"({"courses":[)" + course + "]}");
        Page page(new PublicRoadmapScreen(u"hindi"_s, u"x"_s));
        page.waitLoaded();
        QCOMPARE(texts(page.screen, u"coursePrice"_s), price);
    }

    // Covers a thumbnail with a path, one that is missing and one that is only a space. The last
    // two have to show the stock photo.
    void coursePictures()
    {
        service->onJson("GET", u"/roadmap/hindi/x"_s, 200,
                        R"({"courses":[{"title":"A","thumbnail":"/storage/thumbnails/a.jpg"},{"title":"B"},
                                       {"title":"C","thumbnail":" "}]})");
        Page page(new PublicRoadmapScreen(u"hindi"_s, u"x"_s));
        page.waitLoaded();
        const QList<NetworkImage *> pictures = page.screen->findChildren<NetworkImage *>(u"coursePicture"_s);
        QCOMPARE(pictures.size(), 3);
        QCOMPARE(pictures.at(0)->url(), resolveImageUrl(u"/storage/thumbnails/a.jpg"_s));
        // The comparison above would also hold if resolveImageUrl() gave the path back unchanged,
        // so this checks that a full address came out.
        QVERIFY(pictures.at(0)->url().startsWith(u"http"_s));
        QCOMPARE(pictures.at(1)->url(), resolveImageUrl(Config::stockCoursePhoto()));
        QCOMPARE(pictures.at(2)->url(), resolveImageUrl(Config::stockCoursePhoto()));
    }

    // The tile is an index into branches() and so into the sub_nodes of scienceNode. Tile 1 is
    // "Class 12", which has no slug, and therefore its page asks for the medium's root.
    void branchOpensItsPage_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<std::optional<QString>>("slug");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("waitingTitle");

        QTest::newRow("with slug") << 0 << std::optional<QString>(u"class-10"_s) << u"/roadmap/hindi/class-10"_s << u"Class 10"_s;
        QTest::newRow("without slug opens the root") << 1 << std::optional<QString>() << u"/roadmap/hindi"_s << u"Class 12"_s;
    }

    // Clicks a tile on a loaded page, follows the opened page from its waiting state to its reply,
    // and goes back. The opened page's reply is held under another path than the first page's, so
    // only the opened page waits.
    void branchOpensItsPage()
    {
        QFETCH(int, tile);
        QFETCH(std::optional<QString>, slug);
        QFETCH(QString, path);
        QFETCH(QString, waitingTitle);

        service->on("GET", u"/roadmap/hindi/science"_s, StubReply::json(200, scienceNode));
        StubReply slow = StubReply::json(200, QByteArray(R"({"medium":{"name":"Hindi"}})"));
        slow.held = true;
        service->on("GET", path, slow);
        Page page(new PublicRoadmapScreen(u"hindi"_s, u"science"_s));
        page.waitLoaded();

        QTest::mouseClick(page.branches().at(tile), Qt::LeftButton);
        // Three deep: the stage's bottom page, the science page and the one just opened.
        QCOMPARE(page.stage.stack.depth(), 3);
        auto *opened = qobject_cast<PublicRoadmapScreen *>(page.stage.stack.top());
        QVERIFY(opened);
        QCOMPARE(opened->mediumSlug(), u"hindi"_s);
        // Compares the optional itself: a tile without a slug has to pass on no value, not an
        // empty string.
        QCOMPARE(opened->nodeSlug(), slug);
        // The tile's name serves as the title until the reply comes.
        QCOMPARE(opened->findChild<PageTitleBar *>()->title(), waitingTitle);
        QVERIFY(spinnerShown(opened));
        QTRY_COMPARE(service->heldCount("GET", path), 1);
        QVERIFY(spinnerShown(opened));
        QCOMPARE(service->release("GET", path), 1);
        QTRY_VERIFY(!spinnerShown(opened));
        QCOMPARE(roadmapPaths(*service).last(), path);

        // Back returns to this page as it was, with no new request.
        const auto asked = roadmapPaths(*service).size();
        QTest::mouseClick(opened->findChild<QAbstractButton *>(u"backButton"_s), Qt::LeftButton);
        QCOMPARE(page.stage.stack.depth(), 2);
        QCOMPARE(page.title(), u"Science Stream"_s);
        // Gives a wrongly sent request time to arrive before the requests are counted again.
        QVERIFY(settle());
        QCOMPARE(roadmapPaths(*service).size(), asked);
    }

    // A course card is a button named by its title that opens the course's
    // page, by mouse, keyboard or assistive technology.
    void courseOpensItsPage_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << u"click"_s;
        QTest::newRow("Tab, then Enter") << u"enter"_s;
        QTest::newRow("Tab, then Space") << u"space"_s;
        QTest::newRow("press action") << u"press"_s;
    }

    // Opens the same card in four ways, which all have to end at the same course page. Before that
    // it checks what assistive technology and the Tab key depend on: the accessible name and the
    // focus policy.
    void courseOpensItsPage()
    {
        QFETCH(QString, how);
        service->on("GET", u"/roadmap/hindi/science"_s, StubReply::json(200, scienceNode));
        Page page(new PublicRoadmapScreen(u"hindi"_s, u"science"_s));
        page.waitLoaded();
        const QList<QAbstractButton *> cards = page.screen->findChildren<QAbstractButton *>(u"roadmapCourseButton"_s);
        QCOMPARE(cards.size(), 1);
        QAbstractButton *card = cards.first();
        QCOMPARE(card->accessibleName(), u"Class 10 Science"_s);
        QCOMPARE(Accessibility::read(card).name, u"Class 10 Science"_s);
        QCOMPARE(card->focusPolicy(), Qt::StrongFocus);

        if (how == u"click"_s) {
            QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        } else if (how == u"press"_s) {
            QVERIFY(Accessibility::perform(card, QAccessibleActionInterface::pressAction()).offered);
        } else {
            page.stage.stack.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&page.stage.stack));
            // Starts from the first branch tile and presses Tab until the card has the focus, so
            // the card has to be in the real tab order. Each key goes to the widget that has the
            // focus at that moment. The limit of 20 ends the loop if the card is never reached,
            // and the check after it then fails.
            page.branches().first()->setFocus(Qt::TabFocusReason);
            for (int tabs = 0; tabs < 20 && !card->hasFocus(); ++tabs)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(card->hasFocus());
            // Return stands for the "enter" row; the only other row that gets here is "space".
            QTest::keyClick(card, how == u"enter"_s ? Qt::Key_Return : Qt::Key_Space);
        }
        QTRY_COMPARE(page.stage.stack.depth(), 3);
        auto *detail = qobject_cast<PublicCourseDetailScreen *>(page.stage.stack.top());
        QVERIFY(detail);
        // The reply has the id as the number 305, and the detail page is given it as text.
        QCOMPARE(detail->courseId(), u"305"_s);
    }

    // The shown text is the service's message with each "Exception: " taken out, not just a
    // leading one: "Exception: Down. Exception: Later." becomes "Down. Later." A body that is not
    // JSON has no message, so the page names the HTTP status instead.
    void failureThenRetry_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");

        QTest::newRow("service's message") << 404 << QByteArray(R"({"message":"Roadmap node not found."})")
                                           << u"Roadmap node not found."_s;
        QTest::newRow("every prefix removed") << 500 << QByteArray(R"({"message":"Exception: Down. Exception: Later."})")
                                              << u"Down. Later."_s;
        QTest::newRow("no message") << 502 << QByteArray("Bad gateway") << u"Something went wrong (HTTP 502). Please try again."_s;
    }

    // Loads a failing reply, then swaps in a good one and presses "Retry". The good reply is held
    // so that the page can be looked at between the click and the answer.
    void failureThenRetry()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);

        service->onJson("GET", u"/roadmap/hindi/class-10"_s, status, reply);
        Page page(new PublicRoadmapScreen(u"hindi"_s, u"class-10"_s, u"Class 10"_s));
        page.waitLoaded();
        QVERIFY(page.retry());
        // A failed load brings no name, so the title given to the constructor stays.
        QCOMPARE(page.title(), u"Class 10"_s);
        QCOMPARE(texts(page.screen, u"roadmapError"_s), shown);

        StubReply slow = StubReply::json(200, scienceNode);
        slow.held = true;
        service->on("GET", u"/roadmap/hindi/class-10"_s, slow);
        QTest::mouseClick(page.retry(), Qt::LeftButton);
        QVERIFY(spinnerShown(page.screen));
        // findChild() finds hidden widgets too, so the button has to be out of the page's tree,
        // not merely hidden.
        QCOMPARE(page.retry(), nullptr);
        QTRY_COMPARE(service->heldCount("GET", u"/roadmap/hindi/class-10"_s), 1);
        QVERIFY(spinnerShown(page.screen));
        QCOMPARE(service->release("GET", u"/roadmap/hindi/class-10"_s), 1);
        QTRY_COMPARE(page.title(), u"Science Stream"_s);
        QVERIFY(!spinnerShown(page.screen));
        QCOMPARE(texts(page.screen, u"roadmapError"_s), QString());
        // The failed request and the retried one; a higher count would mean that the page had
        // asked again by itself.
        QCOMPARE(roadmapPaths(*service).size(), 2);
    }

    void failedAfterPageStaysAFailure()
    {
        // The page starts without a title while it waits: "Academic Roadmap".
        service->onJson("GET", u"/roadmap/hindi/x"_s, 503, R"({"message":"Later"})");
        Page page(new PublicRoadmapScreen(u"hindi"_s, u"x"_s));
        QCOMPARE(page.title(), u"Academic Roadmap"_s);
        page.waitLoaded();
        QCOMPARE(page.title(), u"Academic Roadmap"_s);
        QCOMPARE(texts(page.screen, u"roadmapError"_s), u"Later"_s);
    }

    // Destroys the page while its request is still unanswered and then sends the answer. There is
    // nothing to compare at the end: the test passes if handling the late reply does not touch the
    // destroyed page.
    void closedWhileLoading()
    {
        StubReply slow = StubReply::json(200, scienceNode);
        slow.held = true;
        service->on("GET", u"/roadmap/hindi"_s, slow);
        // On the heap so that the page and its stage can be destroyed in the middle of the test.
        auto page = std::make_unique<Page>(new PublicRoadmapScreen(u"hindi"_s));
        QTRY_COMPARE(service->requests().size(), 1);
        // The request has to be waiting at the service before the page goes, or there would be no
        // reply left to release.
        QTRY_COMPARE(service->heldCount("GET", u"/roadmap/hindi"_s), 1);
        page.reset();
        // The answer comes to a page that is gone.
        QCOMPARE(service->release("GET", u"/roadmap/hindi"_s), 1);
        // Runs the event loop, in which the late reply is delivered.
        QVERIFY(settle());
    }
};

QTEST_MAIN(TestPublicRoadmap)
#include "test_ui_public_roadmap.moc"
