// The public site's page records read from the service's replies: a missing
// key and a value of another kind both give the page's fallback, and nothing
// a page reads fails its reply.

#include "models/article.h"
#include "models/public_pages.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Turns a row's JSON literal into the object a record reads from. Text that doesn't parse stops
// the whole run through qFatal, because an empty object returned in its place would look like {}
// and let rows that expect a fallback pass.
Json::Object objectOf(const QByteArray &text)
{
    auto parsed = Json::parseObject(text);
    if (!parsed)
        qFatal("not a JSON object: %s", text.constData());
    return *parsed;
}

// Gives an absent optional a visible marker, so a row can tell it from a text that is present but
// empty.
QString orNone(const std::optional<QString> &text)
{
    return text.value_or(u"<none>"_s);
}

using Field = std::function<QString(const Json::Object &)>;

// One field of one record, as text, by "Record.field".
const QHash<QString, Field> &fields()
{
    // Built on the first call and shared by every later row, which is why a reference can be
    // returned. Each entry parses a whole record and reduces one part of it to a QString, so a
    // single text column can hold the expected value of any field. The keys must be spelled
    // exactly as in the rows of fieldsRead_data.
    static const QHash<QString, Field> all{
        {u"FaqEntry.question"_s, [](const Json::Object &o) { return FaqEntry::fromJson(o).question; }},
        {u"FaqEntry.answer"_s, [](const Json::Object &o) { return FaqEntry::fromJson(o).answer; }},
        {u"SiteStats.totalStudents"_s, [](const Json::Object &o) { return SiteStats::fromJson(o).totalStudents; }},
        {u"SiteStats.successRate"_s, [](const Json::Object &o) { return SiteStats::fromJson(o).successRate; }},
        {u"FacultyMember.photo"_s, [](const Json::Object &o) { return FacultyMember::fromJson(o).photo; }},
        {u"FacultyMember.title"_s, [](const Json::Object &o) { return FacultyMember::fromJson(o).title; }},
        {u"AboutPage.stats"_s,
         [](const Json::Object &o) {
             const std::optional<SiteStats> stats = AboutPage::fromJson(o).stats;
             return stats ? stats->totalCourses : u"<none>"_s;
         }},
        {u"AboutPage.teachers"_s,
         [](const Json::Object &o) {
             QStringList names;
             // The loop runs over a data member of a temporary page, and the range reference keeps
             // that page alive until the loop ends. An accessor returning a reference would not
             // extend its life in the same way.
             for (const FacultyMember &teacher : AboutPage::fromJson(o).teachers)
                 names << teacher.name;
             return names.join(u',');
         }},
        {u"ContactDetails.helplineTitle"_s, [](const Json::Object &o) { return ContactDetails::fromJson(o).helplineTitle; }},
        {u"ContactDetails.phone"_s, [](const Json::Object &o) { return ContactDetails::fromJson(o).phone; }},
        {u"ContactDetails.supportEmail"_s, [](const Json::Object &o) { return ContactDetails::fromJson(o).supportEmail; }},
        {u"ContactDetails.address"_s, [](const Json::Object &o) { return ContactDetails::fromJson(o).address; }},
        {u"ContactReceipt.message"_s, [](const Json::Object &o) { return ContactReceipt::fromJson(o).message; }},
        {u"RoadmapBranch.slug"_s, [](const Json::Object &o) { return orNone(RoadmapBranch::fromJson(o).slug); }},
        {u"RoadmapBranch.coursesCount"_s, [](const Json::Object &o) { return RoadmapBranch::fromJson(o).coursesCount; }},
        {u"RoadmapCourse.id"_s, [](const Json::Object &o) { return RoadmapCourse::fromJson(o).id; }},
        {u"RoadmapCourse.thumbnail"_s, [](const Json::Object &o) { return RoadmapCourse::fromJson(o).thumbnail; }},
        {u"RoadmapCourse.effectivePrice"_s, [](const Json::Object &o) { return RoadmapCourse::fromJson(o).effectivePrice; }},
        {u"RoadmapPage.title"_s, [](const Json::Object &o) { return RoadmapPage::fromJson(o).title(); }},
        {u"RoadmapPage.nodeType"_s, [](const Json::Object &o) { return RoadmapPage::fromJson(o).nodeType; }},
        {u"RoadmapPage.mediumName"_s, [](const Json::Object &o) { return orNone(RoadmapPage::fromJson(o).mediumName); }},
        {u"RoadmapPage.breadcrumbs"_s, [](const Json::Object &o) { return RoadmapPage::fromJson(o).breadcrumbs.join(u','); }},
        {u"RoadmapPage.branches"_s,
         [](const Json::Object &o) {
             QStringList names;
             // The names keep the list's order. An empty list joins to an empty text, which is
             // what the row for sub_nodes of another kind expects.
             for (const RoadmapBranch &branch : RoadmapPage::fromJson(o).branches)
                 names << branch.name;
             return names.join(u',');
         }},
        {u"PublicArticleItem.slug"_s, [](const Json::Object &o) { return orNone(PublicArticleItem::fromJson(o).slug); }},
        {u"PublicArticleItem.category"_s, [](const Json::Object &o) { return PublicArticleItem::fromJson(o).category; }},
        {u"PublicArticleItem.author"_s, [](const Json::Object &o) { return PublicArticleItem::fromJson(o).author; }},
        {u"ArticleList.featured"_s,
         [](const Json::Object &o) {
             const std::optional<PublicArticleItem> featured = ArticleList::fromJson(o).featured;
             return featured ? featured->title : u"<none>"_s;
         }},
        {u"ArticleList.articles"_s,
         [](const Json::Object &o) {
             QStringList titles;
             for (const PublicArticleItem &article : ArticleList::fromJson(o).articles)
                 titles << article.title;
             return titles.join(u',');
         }},
        {u"ArticleList.categories"_s, [](const Json::Object &o) { return ArticleList::fromJson(o).categories.join(u','); }},
        {u"ArticleBody.html"_s, [](const Json::Object &o) { return ArticleBody::fromJson(o).html; }},
        {u"ArticleBody.viewsCount"_s, [](const Json::Object &o) { return ArticleBody::fromJson(o).viewsCount; }},
        {u"ArticleBody.authorName"_s, [](const Json::Object &o) { return ArticleBody::fromJson(o).authorName; }},
        {u"ArticleDetail.article"_s,
         [](const Json::Object &o) {
             const std::optional<ArticleBody> article = ArticleDetail::fromJson(o).article;
             return article ? article->title : u"<none>"_s;
         }},
        {u"ArticleDetail.related"_s,
         [](const Json::Object &o) {
             // Each related article becomes title:slug:image, with commas between articles, so one
             // text checks three fields as well as the order and the number of entries. Titles in
             // the rows must not contain either separator, or the result becomes ambiguous.
             QStringList related;
             for (const RelatedArticle &article : ArticleDetail::fromJson(o).related)
                 related << article.title + u':' + orNone(article.slug) + u':' + article.image;
             return related.join(u',');
         }},
    };
    return all;
}

} // namespace

// Qt Test pairs fieldsRead with fieldsRead_data by the _data suffix and runs the former once per
// row. A new check therefore usually needs just a row, plus an entry in fields() if the field
// isn't there yet.
class TestPublicPageRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The column names and types declared here must match the QFETCH lines in fieldsRead, and
    // their order must match the order in which row streams its values.
    void fieldsRead_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");

        // Converts the plain literals to the exact types of the columns, since Qt Test checks each
        // streamed value against its column's type.
        auto row = [](const char *name, const char *field, const char *json, const QString &expected) {
            QTest::newRow(name) << QString::fromLatin1(field) << QByteArray(json) << expected;
        };
        row("question", "FaqEntry.question", R"({"question":"How?"})", u"How?"_s);
        // A null QString compares equal to an empty one, so rows expecting QString() accept
        // either.
        row("question number", "FaqEntry.question", R"({"question":5})", QString());
        row("answer missing", "FaqEntry.answer", R"({})", QString());

        // Counts may arrive as numbers or as texts: 1200 becomes "1200" and "2k" stays as it is. A
        // missing key and an explicit null both give 1250.
        row("students number", "SiteStats.totalStudents", R"({"total_students":1200})", u"1200"_s);
        row("students text", "SiteStats.totalStudents", R"({"total_students":"2k"})", u"2k"_s);
        row("students missing", "SiteStats.totalStudents", R"({})", u"1250"_s);
        row("students null", "SiteStats.totalStudents", R"({"total_students":null})", u"1250"_s);
        row("success rate missing", "SiteStats.successRate", R"({})", u"98.6%"_s);
        row("photo trimmed", "FacultyMember.photo", R"({"photo":"  /storage/a.jpg "})", u"/storage/a.jpg"_s);
        row("photo number", "FacultyMember.photo", R"({"photo":3})", QString());
        row("faculty title missing", "FacultyMember.title", R"({})", u"Senior Faculty"_s);
        row("faculty title number", "FacultyMember.title", R"({"title":1})", u"Senior Faculty"_s);
        row("faculty title", "FacultyMember.title", R"({"title":"Dean"})", u"Dean"_s);
        row("stats object", "AboutPage.stats", R"({"stats":{"total_courses":9}})", u"9"_s);
        // A value of another kind still produces a stats record, with each field at its fallback,
        // hence 48 courses. Only a missing key or null leaves the page without stats, as the next
        // two rows show.
        row("stats of another kind", "AboutPage.stats", R"({"stats":[1]})", u"48"_s);
        row("stats missing", "AboutPage.stats", R"({})", u"<none>"_s);
        row("stats null", "AboutPage.stats", R"({"stats":null})", u"<none>"_s);
        // The 3 is dropped without ending the read, so the teacher after it is still listed.
        row("teachers skip non-objects", "AboutPage.teachers", R"({"teachers":[{"name":"Meera"},3,{"name":"Ravi"}]})",
            u"Meera,Ravi"_s);
        row("teachers not a list", "AboutPage.teachers", R"({"teachers":{"name":"Meera"}})", QString());

        row("helpline title number", "ContactDetails.helplineTitle", R"({"helpline_title":5})", u"Helpline & Admissions"_s);
        // Unlike the helpline title, the phone accepts a number. This one is larger than 32 bits
        // can hold, so reading it through an int, or printing it with an exponent, would fail the
        // row.
        row("phone number", "ContactDetails.phone", R"({"phone":6758422035})", u"6758422035"_s);
        row("phone missing", "ContactDetails.phone", R"({})", u"+91 6758422035"_s);
        // The order of preference is support_email, then email, then the configured address. In
        // the next row false is not a text, so it counts as missing and email is used.
        row("support email first", "ContactDetails.supportEmail", R"({"support_email":"help@k.in","email":"old@k.in"})",
            u"help@k.in"_s);
        row("email without support email", "ContactDetails.supportEmail", R"({"support_email":false,"email":"desk@k.in"})",
            u"desk@k.in"_s);
        // The expected value is taken from Config, so changing the configured address doesn't
        // break the row.
        row("no email", "ContactDetails.supportEmail", R"({})", Config::supportEmail());
        row("address of another kind", "ContactDetails.address", R"({"address":[]})", Config::campusAddress());
        row("receipt message", "ContactReceipt.message", R"({"message":"Thanks"})", u"Thanks"_s);
        row("receipt message number", "ContactReceipt.message", R"({"message":7})", u"Your query has been submitted successfully."_s);

        row("branch slug", "RoadmapBranch.slug", R"({"slug":"science"})", u"science"_s);
        // A slug has no fallback and isn't converted from a number: 5 leaves it absent, while a
        // courses_count of 3 is turned into text.
        row("branch slug number", "RoadmapBranch.slug", R"({"slug":5})", u"<none>"_s);
        row("branch count number", "RoadmapBranch.coursesCount", R"({"courses_count":3})", u"3"_s);
        row("branch count missing", "RoadmapBranch.coursesCount", R"({})", u"0"_s);
        row("course id number", "RoadmapCourse.id", R"({"id":7})", u"7"_s);
        // Null must give an empty id, not the word "null" or a zero.
        row("course id null", "RoadmapCourse.id", R"({"id":null})", QString());
        row("course thumbnail trimmed", "RoadmapCourse.thumbnail", R"({"thumbnail":" /a.jpg "})", u"/a.jpg"_s);
        row("course price number", "RoadmapCourse.effectivePrice", R"({"effective_price":499})", u"499"_s);
        row("course price missing", "RoadmapCourse.effectivePrice", R"({})", u"0"_s);
        row("title of nothing", "RoadmapPage.title", R"({})", u"Academic Roadmap"_s);
        // The node's name wins over the medium's. If it is empty, the medium's name followed by "
        // Roadmap" is used, and with neither the title is the general one.
        row("title of the node", "RoadmapPage.title", R"({"current_node":{"name":"Science"},"medium":{"name":"Hindi"}})",
            u"Science"_s);
        row("title of the medium", "RoadmapPage.title", R"({"current_node":{"name":""},"medium":{"name":"Hindi"}})",
            u"Hindi Roadmap"_s);
        // A medium name that is present but empty still counts as a name, so the title keeps just
        // the suffix with its leading space.
        row("title of an empty medium name", "RoadmapPage.title", R"({"medium":{"name":""}})", u" Roadmap"_s);
        row("title of a node of another kind", "RoadmapPage.title", R"({"current_node":[1]})", u"Academic Roadmap"_s);
        row("node type", "RoadmapPage.nodeType", R"({"current_node":{"node_type":"stream"}})", u"stream"_s);
        row("node type number", "RoadmapPage.nodeType", R"({"current_node":{"node_type":3}})", u"3"_s);
        row("node type missing", "RoadmapPage.nodeType", R"({"current_node":{}})", u"Academic Level"_s);
        row("medium name number", "RoadmapPage.mediumName", R"({"medium":{"name":3}})", u"<none>"_s);
        // The text "x" is skipped because it isn't an object, but the entry whose name is 5 stays
        // with an empty name. The trailing comma in "Hindi," is what proves that second entry.
        row("breadcrumbs", "RoadmapPage.breadcrumbs", R"({"breadcrumbs":[{"name":"Hindi"},"x",{"name":5}]})", u"Hindi,"_s);
        row("branches not a list", "RoadmapPage.branches", R"({"sub_nodes":{"a":1}})", QString());

        row("article slug number", "PublicArticleItem.slug", R"({"slug":1})", u"<none>"_s);
        row("article category missing", "PublicArticleItem.category", R"({})", u"General"_s);
        // The list item turns a numeric author into text, whereas the article body, in a later
        // row, replaces the same value with its fallback.
        row("article author number", "PublicArticleItem.author", R"({"author_name":5})", u"5"_s);
        row("article author missing", "PublicArticleItem.author", R"({})", u"Editorial Team"_s);
        row("featured", "ArticleList.featured", R"({"featured_article":{"title":"Plan"}})", u"Plan"_s);
        // Here a value of another kind means no featured article, unlike the stats of the about
        // page.
        row("featured of another kind", "ArticleList.featured", R"({"featured_article":[1]})", u"<none>"_s);
        row("articles not a list", "ArticleList.articles", R"({"articles":{"slug":"a"}})", QString());
        row("categories texts only", "ArticleList.categories", R"({"categories":["Exam Tips",1,"Careers"]})",
            u"Exam Tips,Careers"_s);
        row("categories not a list", "ArticleList.categories", R"({"categories":"news"})", QString());
        row("body content", "ArticleBody.html", R"({"content":"<p>x</p>","excerpt":"e"})", u"<p>x</p>"_s);
        // The excerpt stands in when content is not a text.
        row("body content of another kind", "ArticleBody.html", R"({"content":5,"excerpt":"e"})", u"e"_s);
        row("views number", "ArticleBody.viewsCount", R"({"views_count":12})", u"12"_s);
        row("views missing", "ArticleBody.viewsCount", R"({})", u"100"_s);
        row("author number", "ArticleBody.authorName", R"({"author_name":5})", u"Editorial Team"_s);
        // An empty object still counts as an article and takes the fallback title, while a list
        // around an object does not.
        row("article", "ArticleDetail.article", R"({"article":{}})", u"Article"_s);
        row("article of another kind", "ArticleDetail.article", R"({"article":[{"title":"x"}]})", u"<none>"_s);
        row("article missing", "ArticleDetail.article", R"({})", u"<none>"_s);
        row("related", "ArticleDetail.related",
            R"({"related_articles":[{"title":"Next","slug":"next","image":"/n.jpg"},{"title":"Other"},7]})",
            u"Next:next:/n.jpg,Other:<none>:"_s);
    }

    void fieldsRead()
    {
        QFETCH(QString, field);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        // Must come before the lookup below: value() gives an empty function for an unknown key,
        // and calling that throws. Here a misspelt field fails its row and is named in the
        // message.
        QVERIFY2(fields().contains(field), qPrintable(field));
        QCOMPARE(fields().value(field)(objectOf(json)), expected);
    }

    // The article list resolves its pictures to full addresses once, when
    // it reads them; the article page's pictures stay as the service has them.
    void listPicturesAreResolved()
    {
        const PublicArticleItem item = PublicArticleItem::fromJson(objectOf(R"({"image":"/storage/a.jpg"})"));
        // Only the start and end of the address are checked, so the test holds for whichever host
        // is configured, and "http" also matches https.
        QVERIFY(item.image.startsWith(u"http"_s));
        QVERIFY(item.image.endsWith(u"/storage/a.jpg"_s));
        QCOMPARE(ArticleBody::fromJson(objectOf(R"({"image":"/storage/a.jpg"})")).image, u"/storage/a.jpg"_s);
    }
};

// Generates the main function that runs the class. The moc output is included after it because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPublicPageRecords)
#include "test_public_page_records.moc"
