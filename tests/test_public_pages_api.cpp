// The public site's information pages through PublicApi against the fake
// service: what each call sends, the record each reply shape reads as, and
// the service's refusals.

#include "public_api_test_support.h"
#include "services/public_api.h"
#include "test_support.h"
#include "utils/api_exception.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using PublicApiTests::Sent;
using PublicApiTests::sent;

namespace {

// Everything but the email is fixed, so two enquiries built here can differ in just that field. An
// empty or null `email` stands for a visitor who gave none.
ContactEnquiry enquiry(const QString &email)
{
    ContactEnquiry enquiry;
    enquiry.name = u"Riya"_s;
    enquiry.mobile = u"9876543210"_s;
    enquiry.email = email;
    enquiry.subject = u"Fees"_s;
    enquiry.message = u"Hello"_s;
    return enquiry;
}

} // namespace

// Qt Test runs a private slot once for each row added by the slot of the same name plus `_data`,
// so the two names must be changed together. A slot without such a partner runs once.
class TestPublicPagesApi : public FakeServiceCase
{
    Q_OBJECT

private Q_SLOTS:
    void requests_data()
    {
        // The helper sets the columns, and the values streamed below must follow their order:
        // call, method, path, query, body. The call is wrapped in a lambda so that it is made
        // while its row runs, not while the table is being built.
        PublicApiTests::addRequestColumns();
        const QByteArray none;
        // The category `all` means no filter, so the category parameter is dropped and just the
        // page is sent.
        QTest::newRow("articles all") << sent([] { return PublicApi::articles(u"all"_s, u""_s); }) << QByteArray("GET") << u"/articles"_s << u"page=1"_s << none;
        // An empty category is not the same as `all`: the parameter still goes out, with nothing
        // after the equals sign.
        QTest::newRow("articles empty category") << sent([] { return PublicApi::articles(u""_s, u""_s); }) << QByteArray("GET") << u"/articles"_s << u"category=&page=1"_s << none;
        // The query is expected as one string, so the order of its parts counts: search, category,
        // page. A blank is written as %20, not as a plus sign.
        QTest::newRow("articles search before category") << sent([] { return PublicApi::articles(u"Exam Tips"_s, u"board exam"_s); }) << QByteArray("GET") << u"/articles"_s << u"search=board%20exam&category=Exam%20Tips&page=1"_s << none;
        // The match on `all` minds the case, so `All` is sent as an ordinary category name.
        QTest::newRow("articles All is a category") << sent([] { return PublicApi::articles(u"All"_s, u""_s); }) << QByteArray("GET") << u"/articles"_s << u"category=All&page=1"_s << none;
        QTest::newRow("article detail") << sent([] { return PublicApi::articleDetail(u"cbse-board-tips"_s); }) << QByteArray("GET") << u"/articles/cbse-board-tips"_s << QString() << none;
        // Leading dots alone do not make a key unusable. The keys refused further down are a bare
        // `..` and a bare `.`, while `..a` is a plain path segment.
        QTest::newRow("article key with dots") << sent([] { return PublicApi::articleDetail(u"..a"_s); }) << QByteArray("GET") << u"/articles/..a"_s << QString() << none;

        QTest::newRow("about") << sent([] { return PublicApi::about(); }) << QByteArray("GET") << u"/pages/about"_s << QString() << none;
        QTest::newRow("faqs") << sent([] { return PublicApi::faqs(); }) << QByteArray("GET") << u"/pages/faqs"_s << QString() << none;
        QTest::newRow("contact") << sent([] { return PublicApi::contact(); }) << QByteArray("GET") << u"/pages/contact"_s << QString() << none;
        QTest::newRow("submit contact with email")
            << sent([] { return PublicApi::submitContact(enquiry(u"riya@example.com"_s)); })
            << QByteArray("POST") << u"/pages/contact"_s << QString()
            << QByteArray(R"({"name":"Riya","mobile":"9876543210","email":"riya@example.com","subject":"Fees","message":"Hello"})");
        // With no email the key is left out of the body altogether, rather than sent as an empty
        // text.
        QTest::newRow("submit contact without email")
            << sent([] { return PublicApi::submitContact(enquiry(u""_s)); })
            << QByteArray("POST") << u"/pages/contact"_s << QString()
            << QByteArray(R"({"name":"Riya","mobile":"9876543210","subject":"Fees","message":"Hello"})");

        QTest::newRow("roadmap root") << sent([] { return PublicApi::roadmap(u"hindi"_s); }) << QByteArray("GET") << u"/roadmap/hindi"_s << QString() << none;
        // An empty child asks for the root, with no trailing slash, exactly as if the argument had
        // been left out.
        QTest::newRow("roadmap empty child") << sent([] { return PublicApi::roadmap(u"hindi"_s, u""_s); }) << QByteArray("GET") << u"/roadmap/hindi"_s << QString() << none;
        QTest::newRow("roadmap child") << sent([] { return PublicApi::roadmap(u"hindi"_s, u"science-stream"_s); }) << QByteArray("GET") << u"/roadmap/hindi/science-stream"_s << QString() << none;
        // The two keys are encoded separately. The slash inside `a/b` becomes %2F, so the child
        // stays one segment; left as it is, it would name a path one level deeper.
        QTest::newRow("roadmap segments") << sent([] { return PublicApi::roadmap(u"hin di"_s, u"a/b"_s); }) << QByteArray("GET") << u"/roadmap/hin%20di/a%2Fb"_s << QString() << none;
    }

    void requests()
    {
        // Nothing is fetched here because the helper reads the row itself, which is why its
        // partner `addRequestColumns` defines the columns.
        PublicApiTests::checkRequestRow(*service, "{}");
    }

    void unusableKeysAreRefusedBeforeSending_data()
    {
        // The helper that runs these rows is handed just the service, so it has to find the call
        // through this column's name.
        QTest::addColumn<Sent>("call");
        // An empty key would leave a path with no article in it, so the call must fail without a
        // request going out.
        QTest::newRow("article detail") << sent([] { return PublicApi::articleDetail(u""_s); });
        // The first key is required even when a child is given. An empty child is allowed, as the
        // request rows above show.
        QTest::newRow("roadmap") << sent([] { return PublicApi::roadmap(u""_s, u"science"_s); });
        // The network layer would resolve these and reach another path.
        QTest::newRow("dot dot") << sent([] { return PublicApi::articleDetail(u".."_s); });
        // The child goes through the same dot check as the first key.
        QTest::newRow("dot child") << sent([] { return PublicApi::roadmap(u"hindi"_s, u"."_s); });
    }

    void unusableKeysAreRefusedBeforeSending()
    {
        PublicApiTests::checkRefusedBeforeSending(*service);
    }

    // Every call passes the service's refusal on as it came.
    void refusalsPassThrough_data()
    {
        QTest::addColumn<Sent>("call");
        QTest::addColumn<int>("status");
        QTest::newRow("home") << sent([] { return PublicApi::home(u"hindi"_s); }) << 503;
        QTest::newRow("articles") << sent([] { return PublicApi::articles(u"all"_s, u""_s); }) << 500;
        QTest::newRow("article detail") << sent([] { return PublicApi::articleDetail(u"plan"_s); }) << 404;
        QTest::newRow("about") << sent([] { return PublicApi::about(); }) << 503;
        QTest::newRow("faqs") << sent([] { return PublicApi::faqs(); }) << 500;
        QTest::newRow("contact") << sent([] { return PublicApi::contact(); }) << 500;
        // The null email keeps this enquiry valid to send, so the 422 can come from the service
        // alone.
        QTest::newRow("submit contact") << sent([] { return PublicApi::submitContact(enquiry(QString())); }) << 422;
        QTest::newRow("roadmap") << sent([] { return PublicApi::roadmap(u"hindi"_s); }) << 404;
    }

    void refusalsPassThrough()
    {
        QFETCH(Sent, call);
        QFETCH(int, status);
        // `onAny` answers whatever request arrives, so the rows need no method or path. The body
        // is the same throughout and just the status changes from row to row.
        service->onAny(StubReply::json(status, QByteArray(R"({"message":"Not today.","errors":{"mobile":["Enter a valid mobile number."]}})")));
        try {
            await(call());
            // Reached when the call returns normally. The macro records a failure and leaves the
            // function, so a swallowed refusal cannot pass unnoticed.
            QFAIL("the refusal was not reported");
        } catch (const ApiException &error) {
            QCOMPARE(error.message(), u"Not today."_s);
            QCOMPARE(error.status(), status);
            // `errors()` is tested before it is dereferenced, so a refusal that lost its field
            // errors fails here instead of crashing the run.
            QVERIFY(error.errors() && error.errors()->contains("mobile"));
        }
    }

    void faqs_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("fails");
        // The second entry has no answer on purpose: the test expects its answer to read as an
        // empty text.
        QTest::newRow("list") << QByteArray(R"({"faqs":[{"question":"Q1","answer":"A1"},{"question":"Q2"}]})") << 2 << false;
        QTest::newRow("absent") << QByteArray("{}") << 0 << false;
        QTest::newRow("null") << QByteArray(R"({"faqs":null})") << 0 << false;
        // One stray item fails the whole list here. The teachers list in `about` behaves
        // differently and passes over such an item.
        QTest::newRow("item not an object") << QByteArray(R"({"faqs":[{"question":"Q1"},"Q2"]})") << 0 << true;
        // An object in place of the list is an error and is not taken as a list of one. The count
        // in the failing rows is a filler that goes unchecked.
        QTest::newRow("not a list") << QByteArray(R"({"faqs":{"question":"Q1"}})") << 0 << true;
    }

    void faqs()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        QFETCH(bool, fails);
        service->onJson("GET", u"/pages/faqs"_s, 200, reply);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(RecordError, await(PublicApi::faqs()));
            return;
        }
        const QList<FaqEntry> items = await(PublicApi::faqs());
        QCOMPARE(items.size(), count);
        // `first()` and `last()` need a list with items in it, so the empty rows stop at the size
        // check. With the one filled row they are Q1, answered, and Q2, unanswered.
        if (count > 0) {
            QCOMPARE(items.first().answer, u"A1"_s);
            QCOMPARE(items.last().answer, QString());
        }
    }

    void about()
    {
        // The reply mixes the cases checked below: a number where text is kept, a missing course
        // count, a photo path with a leading blank, a teacher without a title, and a list item
        // that is no object.
        service->onJson("GET", u"/pages/about"_s, 200,
                        R"({"stats":{"total_students":1200,"success_rate":"97%"},"teachers":[{"name":"Meera","photo":" /m.jpg"},"x"]})");
        const AboutPage page = await(PublicApi::about());
        QVERIFY(page.stats);
        QCOMPARE(page.stats->totalStudents, u"1200"_s);
        // The reply gives no course count, so this is the built-in fallback.
        QCOMPARE(page.stats->totalCourses, u"48"_s);
        QCOMPARE(page.stats->successRate, u"97%"_s);
        // The `"x"` is passed over without an error, which leaves Meera alone in the list.
        QCOMPARE(page.teachers.size(), 1);
        QCOMPARE(page.teachers.first().photo, u"/m.jpg"_s);
        QCOMPARE(page.teachers.first().title, u"Senior Faculty"_s);
    }

    void contact_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("fails");
        QTest::newRow("details") << QByteArray(R"({"contact":{"address":"Pune"}})") << u"Pune"_s << false;
        // The expected address is taken from the configuration rather than written out, so the row
        // still holds when the configured address changes.
        QTest::newRow("no details") << QByteArray("{}") << Config::campusAddress() << false;
        QTest::newRow("null details") << QByteArray(R"({"contact":null})") << Config::campusAddress() << false;
        // The empty address is a filler: a failing row returns before the address is compared.
        QTest::newRow("details not an object") << QByteArray(R"({"contact":["Pune"]})") << QString() << true;
    }

    void contact()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, address);
        QFETCH(bool, fails);
        service->onJson("GET", u"/pages/contact"_s, 200, reply);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(RecordError, await(PublicApi::contact()));
            return;
        }
        QCOMPARE(await(PublicApi::contact()).address, address);
    }

    void submitContact_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("the service's words") << QByteArray(R"({"message":"We will call you."})") << u"We will call you."_s;
        // An empty body with status 200 still counts as success and gets the standard sentence.
        QTest::newRow("no words") << QByteArray("") << u"Your query has been submitted successfully."_s;
        // A message of the wrong kind falls back to the same sentence instead of failing. By then
        // the enquiry has been accepted, and an error would suggest otherwise.
        QTest::newRow("words of another kind") << QByteArray(R"({"message":["ok"]})") << u"Your query has been submitted successfully."_s;
    }

    void submitContact()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        service->onJson("POST", u"/pages/contact"_s, 200, reply);
        QCOMPARE(await(PublicApi::submitContact(enquiry(QString()))).message, message);
    }

    void roadmap()
    {
        // The second branch has no slug and the second course no id, to show that incomplete items
        // are kept in the page and not dropped.
        service->onJson("GET", u"/roadmap/hindi/science"_s, 200,
                        R"({"current_node":{"name":"Science Stream","node_type":"stream"},"medium":{"name":"Hindi"},)"
                        R"("breadcrumbs":[{"name":"Hindi"},{"name":"Science Stream"}],)"
                        R"("sub_nodes":[{"name":"Physics","slug":"physics","courses_count":4},{"name":"Biology"}],)"
                        R"("courses":[{"id":7,"title":"Mechanics","teacher_name":"Ravi","effective_price":"499"},{"title":"No id"}]})");
        const RoadmapPage page = await(PublicApi::roadmap(u"hindi"_s, u"science"_s));
        QCOMPARE(page.title(), u"Science Stream"_s);
        QCOMPARE(page.nodeType, u"stream"_s);
        QCOMPARE(page.mediumName, std::optional<QString>(u"Hindi"_s));
        QCOMPARE(page.breadcrumbs, (QStringList{u"Hindi"_s, u"Science Stream"_s}));
        QCOMPARE(page.branches.size(), 2);
        QCOMPARE(page.branches.first().slug, std::optional<QString>(u"physics"_s));
        // The count arrives as the number 4 and is held as text, as is the course id 7 below.
        QCOMPARE(page.branches.first().coursesCount, u"4"_s);
        QCOMPARE(page.branches.last().slug, std::nullopt);
        QCOMPARE(page.courses.size(), 2);
        QCOMPARE(page.courses.first().id, u"7"_s);
        QCOMPARE(page.courses.first().effectivePrice, u"499"_s);
        // A course without an id gets an empty one here, whereas `Course::fromJson` gives the text
        // "null".
        QCOMPARE(page.courses.last().id, QString());
    }

    void articles()
    {
        // The stub names the path alone, although this call also sends `page=1` as its query.
        service->onJson("GET", u"/articles"_s, 200,
                        R"({"featured_article":{"slug":"plan","title":"Plan"},"articles":[{"slug":"jee","title":"JEE"},{"title":"No slug"}],)"
                        R"("categories":["Exam Tips","Careers"]})");
        const ArticleList list = await(PublicApi::articles(u"all"_s, QString()));
        QVERIFY(list.featured);
        QCOMPARE(list.featured->slug, std::optional<QString>(u"plan"_s));
        QCOMPARE(list.articles.size(), 2);
        // An article without a slug stays in the list with the slug absent, which a caller can
        // tell from an empty one.
        QCOMPARE(list.articles.last().slug, std::nullopt);
        QCOMPARE(list.categories, (QStringList{u"Exam Tips"_s, u"Careers"_s}));
    }

    void articleDetail_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("related");
        QTest::newRow("article") << QByteArray(R"({"article":{"title":"Plan","content":"<p>x</p>"},"related_articles":[{"slug":"b"}]})")
                                 << u"Plan"_s << 1;
        // The article and its related list are read independently, so a missing article does not
        // lose the related ones.
        QTest::newRow("no article") << QByteArray(R"({"related_articles":[{"slug":"b"}]})") << QString() << 1;
        QTest::newRow("empty reply") << QByteArray("") << QString() << 0;
    }

    void articleDetail()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, title);
        QFETCH(int, related);
        service->onJson("GET", u"/articles/plan"_s, 200, reply);
        const ArticleDetail detail = await(PublicApi::articleDetail(u"plan"_s));
        // A missing article is compared as an empty title, so this line does not tell it apart
        // from an article whose title is empty.
        QCOMPARE(detail.article ? detail.article->title : QString(), title);
        QCOMPARE(detail.related.size(), related);
    }
};

// The macro supplies `main`. The class is declared in a .cpp file, so the generated moc code must
// be included after it.
QTEST_MAIN(TestPublicPagesApi)
#include "test_public_pages_api.moc"
