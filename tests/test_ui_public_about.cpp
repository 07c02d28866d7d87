// The about page against the fake service: the figures and their fallbacks,
// the faculty cards, the spinner and the error that replaces the page.

#include "public_pages_test_support.h"
#include "screens/public/public_about_screen.h"
#include "test_support.h"
#include "utils/formatters.h"
#include "widgets/network_image.h"

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace PublicPagesTest;

namespace {

// The screen is declared before the stage because members are built in that order and the stage is
// built from it. The pointer is only a guard: it turns null when the screen is destroyed and does
// not delete it.
struct Page
{
    QPointer<PublicAboutScreen> screen = new PublicAboutScreen;
    Stage stage{screen};

    // The spinner also goes away when a load fails, so this serves the error cases too. A timeout
    // marks the test as failed but returns only from this helper.
    void waitLoaded() const { QTRY_VERIFY(!spinnerShown(screen)); }
};

} // namespace

class TestPublicAbout : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    // An empty list of values means that the whole section is absent, which is not the same as a
    // section filled with fallback figures.
    void figures_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("values");

        QTest::newRow("no stats") << QByteArray(R"({"teachers":[]})") << QStringList();
        QTest::newRow("null stats") << QByteArray(R"({"stats":null})") << QStringList();
        QTest::newRow("stats without keys") << QByteArray(R"({"stats":{}})")
                                            << QStringList{u"1250+"_s, u"48+"_s, u"16+"_s, u"98.6%"_s};
        // An array is neither missing nor null, so the section is shown; no key can be read from
        // it, so each figure falls back.
        QTest::newRow("stats not an object") << QByteArray(R"({"stats":[1,2]})")
                                             << QStringList{u"1250+"_s, u"48+"_s, u"16+"_s, u"98.6%"_s};
        // Numbers, strings and fractions are written as they are, and the three counts get a plus
        // sign. The success rate gets nothing added: 92 stays "92", while the fallback "98.6%"
        // brings its own percent sign.
        QTest::newRow("values as they come")
            << QByteArray(R"({"stats":{"total_students":3400,"total_courses":"60","total_teachers":12.5,"success_rate":92}})")
            << QStringList{u"3400+"_s, u"60+"_s, u"12.5+"_s, u"92"_s};
        // A null value counts as a missing key, so the two nulls and the two keys left out all end
        // in the fallbacks.
        QTest::newRow("null values") << QByteArray(R"({"stats":{"total_students":null,"success_rate":null}})")
                                     << QStringList{u"1250+"_s, u"48+"_s, u"16+"_s, u"98.6%"_s};
    }

    void figures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, values);

        // The reply is registered before the page is built, since the screen sends its request
        // without being told to.
        service->onJson("GET", u"/pages/about"_s, 200, reply);
        Page page;
        page.waitLoaded();
        QCOMPARE(shownTexts(page.screen, u"statValue"_s), values);
        // The heading has to come and go with the figures, so that no title stands over an empty
        // section.
        QCOMPARE(allShownTexts(page.screen).contains(u"Our Impact in Numbers"_s), !values.isEmpty());
        if (!values.isEmpty())
            QCOMPARE(shownTexts(page.screen, u"statLabel"_s),
                     (QStringList{u"Learners"_s, u"Courses"_s, u"Faculty"_s, u"Pass Rate"_s}));
        // These fixed texts do not depend on the reply and must stand even when the figures are
        // left out.
        QVERIFY(allShownTexts(page.screen).contains(u"Comprehensive Curricula"_s));
        QVERIFY(allShownTexts(page.screen).contains(u"Distinguished Faculty"_s));
    }

    // The three lists run in parallel, one entry for each card in the order shown, so their
    // lengths also state how many cards there are.
    void faculty_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("initials");

        // Six teachers come in and the first four are shown, so Esha and Farah are dropped. None
        // has a title, hence the same fallback under each.
        QTest::newRow("six show four")
            << QByteArray(R"({"teachers":[{"name":"Asha"},{"name":"Bina"},{"name":"Chitra"},{"name":"Dev"},{"name":"Esha"},
                                          {"name":"Farah"}]})")
            << QStringList{u"Asha"_s, u"Bina"_s, u"Chitra"_s, u"Dev"_s}
            << QStringList{u"Senior Faculty"_s, u"Senior Faculty"_s, u"Senior Faculty"_s, u"Senior Faculty"_s}
            << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
        // Only the initial is put in upper case; the name stays as the service wrote it.
        QTest::newRow("lower-case name") << QByteArray(R"({"teachers":[{"name":"meera iyer","title":"Physics"}]})")
                                         << QStringList{u"meera iyer"_s} << QStringList{u"Physics"_s} << QStringList{u"M"_s};
        // A teacher without a name still gets a card: the name is left empty and the initial falls
        // back to "T".
        QTest::newRow("no name, no photo") << QByteArray(R"({"teachers":[{}]})") << QStringList{u""_s}
                                           << QStringList{u"Senior Faculty"_s} << QStringList{u"T"_s};
        // A photo of nothing but spaces counts as no photo, so no picture widget may be built for
        // it.
        QTest::newRow("empty name and photo") << QByteArray(R"({"teachers":[{"name":"","photo":"  "}]})") << QStringList{u""_s}
                                              << QStringList{u"Senior Faculty"_s} << QStringList{u"T"_s};
        // The bare 7 is no object and yields no card. The second entry is an object, so it keeps
        // its card, but its fields of the wrong kind are read as missing: empty name, "Senior
        // Faculty" and "T".
        QTest::newRow("values of another kind")
            << QByteArray(R"({"teachers":[7,{"name":5,"title":["x"],"photo":3},{"name":"Ravi"}]})") << QStringList{u""_s, u"Ravi"_s}
            << QStringList{u"Senior Faculty"_s, u"Senior Faculty"_s} << QStringList{u"T"_s, u"R"_s};
        QTest::newRow("teachers not a list") << QByteArray(R"({"teachers":{"name":"Asha"}})") << QStringList() << QStringList()
                                             << QStringList();
    }

    void faculty()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, names);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, initials);

        service->onJson("GET", u"/pages/about"_s, 200, reply);
        Page page;
        page.waitLoaded();
        QCOMPARE(shownTexts(page.screen, u"teacherName"_s), names);
        QCOMPARE(shownTexts(page.screen, u"teacherTitle"_s), titles);
        QCOMPARE(shownTexts(page.screen, u"teacherInitial"_s), initials);
        // No row has a usable photo address, so a picture widget here would mean that a blank or a
        // number was taken for one.
        QVERIFY(page.screen->findChildren<NetworkImage *>().isEmpty());
    }

    void photoAddressesResolved()
    {
        // A plain literal: moc would read the "//" of a raw one as a comment.
        service->onJson("GET", u"/pages/about"_s, 200,
                        "{\"teachers\":[{\"name\":\"Meera\",\"photo\":\"/storage/avatars/meera.png\"},"
                        "{\"name\":\"Ravi\",\"photo\":\"https://cdn.example.com/ravi.png\"}]}");
        Page page;
        page.waitLoaded();
        // Found by object name, so that other pictures on the page would not shift the indexes
        // used below.
        const QList<NetworkImage *> photos = page.screen->findChildren<NetworkImage *>(u"teacherPhoto"_s);
        QCOMPARE(photos.size(), 2);
        // The expected value comes from the same helper the app uses, so the next check is needed
        // too: it fails if the helper hands the relative path back unchanged.
        QCOMPARE(photos.at(0)->url(), resolveImageUrl(u"/storage/avatars/meera.png"_s));
        QVERIFY(photos.at(0)->url().startsWith(u"http"_s));
        // An address that is already absolute must come through untouched.
        QCOMPARE(photos.at(1)->url(), u"https://cdn.example.com/ravi.png"_s);
        // A picture that cannot be loaded shows the initial in its place.
        QTRY_VERIFY(photos.at(0)->failed() || photos.at(0)->hasImage());
        // Either outcome is allowed for the load itself; only a failed one has a placeholder to
        // check, which for Meera reads "M".
        if (photos.at(0)->failed())
            QCOMPARE(qobject_cast<QLabel *>(photos.at(0)->placeholder())->text(), u"M"_s);
    }

    void spinnerThenPage()
    {
        StubReply slow = StubReply::json(200, QByteArray(R"({"stats":{}})"));
        // The held reply keeps the page in its loading state for as long as the checks need.
        slow.held = true;
        service->on("GET", u"/pages/about"_s, slow);
        Page page;
        QVERIFY(spinnerShown(page.screen));
        QVERIFY(!allShownTexts(page.screen).contains(u"Our Core Educational Pillars"_s));
        // Waits until the request has reached the service, as a release before that would find
        // nothing to let go. The spinner is then checked again with the request truly under way.
        QTRY_COMPARE(service->heldCount("GET", u"/pages/about"_s), 1);
        QVERIFY(spinnerShown(page.screen));
        QCOMPARE(service->release("GET", u"/pages/about"_s), 1);
        QTRY_VERIFY(allShownTexts(page.screen).contains(u"Our Core Educational Pillars"_s));
        // Checked at once and without waiting: when the content is there, the spinner must already
        // be gone.
        QVERIFY(!spinnerShown(page.screen));
        QCOMPARE(service->requests().size(), 1);
    }

    // A message in the service's JSON is shown to the user after "Error: ". A body that is not
    // JSON gives a general text with the status in it, here HTTP 500.
    void failure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");

        QTest::newRow("service's message") << 503 << QByteArray(R"({"message":"Maintenance"})") << u"Error: Maintenance"_s;
        QTest::newRow("not JSON") << 500 << QByteArray("<html>")
                                  << u"Error: Something went wrong (HTTP 500). Please try again."_s;
    }

    void failure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);

        service->onJson("GET", u"/pages/about"_s, status, reply);
        Page page;
        page.waitLoaded();
        QCOMPARE(shownText(page.screen, u"aboutError"_s), shown);
        QVERIFY(!allShownTexts(page.screen).contains(u"Our Core Educational Pillars"_s));
        // No retry: only the back control is a button.
        for (QAbstractButton *button : page.screen->findChildren<QAbstractButton *>())
            QCOMPARE(button->objectName(), u"backButton"_s);
        // The back control must also be visible, as it is the only way off a failed page.
        QVERIFY(page.screen->findChild<QAbstractButton *>(u"backButton"_s)->isVisibleTo(page.screen));
    }

    void closedWhileLoading()
    {
        StubReply slow = StubReply::json(200, QByteArray(R"({"stats":{}})"));
        slow.held = true;
        service->on("GET", u"/pages/about"_s, slow);
        // Held by pointer so that the page can be destroyed in the middle of the test, while its
        // request is still open.
        auto page = std::make_unique<Page>();
        QTRY_COMPARE(service->requests().size(), 1);
        QTRY_COMPARE(service->heldCount("GET", u"/pages/about"_s), 1);
        page.reset();
        // The reply comes to a page that is gone.
        QCOMPARE(service->release("GET", u"/pages/about"_s), 1);
        // The test runs on past the release, so that a reply handler still reaching for the
        // destroyed page would do so inside this case.
        QVERIFY(settle());
    }
};

QTEST_MAIN(TestPublicAbout)
#include "test_ui_public_about.moc"
