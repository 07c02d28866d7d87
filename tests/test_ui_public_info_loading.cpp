// The public site's home and information pages load through the kit's AsyncView: F5
// keeps the page shown while it loads again and then shows the new reply,
// and a search's reply that ends after a newer search started is dropped.

#include "hostile_replies.h"
#include "public_pages_test_support.h"
#include "screens/public/public_about_screen.h"
#include "screens/public/public_article_detail_screen.h"
#include "screens/public/public_articles_screen.h"
#include "screens/public/public_contact_screen.h"
#include "screens/public/public_faqs_screen.h"
#include "screens/public/public_home_screen.h"
#include "screens/public/public_roadmap_screen.h"
#include "test_support.h"
#include "widgets/async_view.h"
#include "widgets/search_field.h"

#include <functional>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;

using Make = std::function<QWidget *()>;
// Makes the factory a metatype, the form in which the test table carries a value. A row holds a
// factory and not a ready widget because all rows are built before the first one runs, and each
// run needs a fresh screen that loads after its reply has been set.
Q_DECLARE_METATYPE(Make)

class TestUiPublicInfoLoading : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives two replies for one path whose texts differ, so the text on show tells which
    // reply the page was built from. The path has to match what the screen asks for: the slug
    // "hindi" gives /roadmap/hindi, and "plan" gives /articles/plan.
    void f5KeepsThePageWhileItLoads_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("secondText");

        QTest::newRow("home") << Make([] { return new PublicHomeScreen; }) << u"/home"_s
                              << QByteArray(R"({"featured_courses":[{"id":7,"title":"Physics Foundation"}]})") << u"Physics Foundation"_s
                              << QByteArray(R"({"featured_courses":[{"id":8,"title":"Chemistry Basics"}]})") << u"Chemistry Basics"_s;
        QTest::newRow("about") << Make([] { return new PublicAboutScreen; }) << u"/pages/about"_s
                               << QByteArray(R"({"teachers":[{"name":"Meera Iyer"}]})") << u"Meera Iyer"_s
                               << QByteArray(R"({"teachers":[{"name":"Ravi Kumar"}]})") << u"Ravi Kumar"_s;
        QTest::newRow("faqs") << Make([] { return new PublicFaqsScreen; }) << u"/pages/faqs"_s
                              << QByteArray(R"({"faqs":[{"question":"How do refunds work?"}]})") << u"How do refunds work?"_s
                              << QByteArray(R"({"faqs":[{"question":"Is there a demo?"}]})") << u"Is there a demo?"_s;
        QTest::newRow("contact") << Make([] { return new PublicContactScreen; }) << u"/pages/contact"_s
                                 << QByteArray(R"({"contact":{"address":"Pune"}})") << u"Pune"_s
                                 << QByteArray(R"({"contact":{"address":"Nagpur"}})") << u"Nagpur"_s;
        QTest::newRow("roadmap") << Make([] { return new PublicRoadmapScreen(u"hindi"_s); }) << u"/roadmap/hindi"_s
                                 << QByteArray(R"({"current_node":{"name":"Science Stream"}})") << u"Science Stream"_s
                                 << QByteArray(R"({"current_node":{"name":"Commerce Stream"}})") << u"Commerce Stream"_s;
        QTest::newRow("articles") << Make([] { return new PublicArticlesScreen; }) << u"/articles"_s
                                  << QByteArray(R"({"articles":[{"slug":"plan","title":"A Thirty-Day Plan"}]})") << u"A Thirty-Day Plan"_s
                                  << QByteArray(R"({"articles":[{"slug":"jee","title":"JEE or NEET"}]})") << u"JEE or NEET"_s;
        QTest::newRow("article") << Make([] { return new PublicArticleDetailScreen(u"plan"_s); }) << u"/articles/plan"_s
                                 << QByteArray(R"({"article":{"title":"A Thirty-Day Plan"}})") << u"A Thirty-Day Plan"_s
                                 << QByteArray(R"({"article":{"title":"A Forty-Day Plan"}})") << u"A Forty-Day Plan"_s;
    }

    // Loads the first reply, holds back the second one, presses F5 and looks at the page in
    // between. Only after the release may the second text replace the first.
    void f5KeepsThePageWhileItLoads()
    {
        QFETCH(Make, make);
        QFETCH(QString, path);
        QFETCH(QByteArray, first);
        QFETCH(QString, firstText);
        QFETCH(QByteArray, second);
        QFETCH(QString, secondText);

        // Set before the screen exists, so the first load finds its reply however early the screen
        // asks.
        service->onJson("GET", path, 200, first);
        QPointer<QWidget> screen = make();
        Stage stage(screen.data());
        stage.stack.activateWindow();
        // Keyboard focus belongs to the active window, so the setFocus() and the F5 key further
        // down depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&stage.stack));
        auto *view = screen->findChild<AsyncViewBase *>();
        QVERIFY(view);
        // The first load has to be over before the reply for the path is swapped, or that load
        // could be answered with the second text.
        QTRY_COMPARE(view->phase(), AsyncViewBase::Phase::loaded);
        QTRY_VERIFY(Hostile::seenTexts(screen).contains(firstText));

        StubReply reply = StubReply::json(200, second);
        // A held reply stays at the service until release(), which gives the checks below a
        // stretch of time in which the reload is surely unfinished.
        reply.held = true;
        service->on("GET", path, reply);
        // Kept to prove that F5 leaves the very same content widget in place. If the widget were
        // deleted, the QPointer would turn null and the comparison below would fail instead of
        // reading a stale address.
        QPointer<QWidget> content = view->content();
        content->setFocus();
        QTest::keyClick(content.data(), Qt::Key_F5);
        // Checked without waiting, since the key press itself has to start the reload. The request
        // reaches the service only later, through the event loop, so the next line waits for it.
        QVERIFY(view->isBusy());
        QTRY_COMPARE(service->heldCount("GET", path), 1);
        QCOMPARE(view->content(), content.data());
        QVERIFY(Hostile::seenTexts(screen).contains(firstText));
        // While old content is on show a reload is told by isBusy() alone; the spinner would mean
        // that the page had been taken away.
        QVERIFY(!spinnerShown(screen));

        QCOMPARE(service->release("GET", path), 1);
        QTRY_VERIFY(!view->isBusy());
        QTRY_VERIFY(Hostile::seenTexts(screen).contains(secondText));
        // The old text has to go as well: a page that added the new reply below the old one would
        // pass the line above.
        QTRY_VERIFY(!Hostile::seenTexts(screen).contains(firstText));
        // One request for the first load and one for F5. A third would mean that a single key
        // press loaded twice.
        QCOMPARE(service->requests().size(), 2);
    }

    // Starts two searches, keeps both replies waiting and then sends them in the order they were
    // asked for. The list may change to the second search's result only.
    void olderSearchIsDropped()
    {
        service->onJson("GET", u"/articles"_s, 200, R"({"articles":[{"slug":"plan","title":"A Thirty-Day Plan"}]})");
        QPointer<PublicArticlesScreen> screen = new PublicArticlesScreen;
        Stage stage(screen.data());
        QTRY_VERIFY(Hostile::seenTexts(screen).contains(u"A Thirty-Day Plan"_s));
        auto *search = screen->findChild<SearchField *>();
        QVERIFY(search);

        StubReply older = StubReply::json(200, R"({"articles":[{"slug":"old","title":"Older Search"}]})");
        older.held = true;
        service->on("GET", u"/articles"_s, older);
        QTest::keyClicks(search, u"old"_s);
        QTest::keyClick(search, Qt::Key_Return);
        // The first search has to reach the service while the "Older Search" reply is still the
        // one set for the path; both searches use the same path, so swapping too early would give
        // it the newer reply.
        QTRY_COMPARE(service->heldCount("GET", u"/articles"_s), 1);

        StubReply newer = StubReply::json(200, R"({"articles":[{"slug":"new","title":"Newer Search"}]})");
        newer.held = true;
        service->on("GET", u"/articles"_s, newer);
        // Without this the keys would be added to the text already there and the search would be
        // for "oldnew".
        search->clear();
        QTest::keyClicks(search, u"new"_s);
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_COMPARE(service->heldCount("GET", u"/articles"_s), 2);
        QCOMPARE(service->last().query, u"search=new&page=1"_s);
        // The first search's list stays while both wait.
        QVERIFY(Hostile::seenTexts(screen).contains(u"A Thirty-Day Plan"_s));

        // The older reply is sent first; only the newer one may show.
        QCOMPARE(service->release("GET", u"/articles"_s), 2);
        QTRY_VERIFY(Hostile::seenTexts(screen).contains(u"Newer Search"_s));
        // Gives a late effect of the older reply time to show before the checks that it left no
        // trace.
        QVERIFY(settle());
        QVERIFY(!Hostile::seenTexts(screen).contains(u"Older Search"_s));
        QVERIFY(Hostile::seenTexts(screen).contains(u"Newer Search"_s));
        // The dropped reply must not leave the view waiting for it.
        QVERIFY(!screen->asyncView()->isBusy());
    }
};

// The test class is defined in this .cpp, so its moc code has to be included after it, or the
// program would not link.
QTEST_MAIN(TestUiPublicInfoLoading)
#include "test_ui_public_info_loading.moc"
