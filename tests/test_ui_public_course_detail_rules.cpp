// The course page's record and rules, apart from its views: the
// fallbacks of the facts and the fee, which address and title a preview opens
// with, and what the checkout is given.

#include "screens/public/course_detail_rules.h"
#include "test_support.h"

#include <QTest>

using namespace Qt::StringLiterals;
using TestSupport::objectOf;
namespace Rules = CourseDetailRules;

Q_DECLARE_METATYPE(Json::Object)

class TestPublicCourseDetailRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds the private slots through the meta-object and pairs them by name: facts_data()
    // runs once to fill the table, then facts() runs again for every row. A data slot whose name
    // does not match its test plus "_data" would not feed it. checkoutValues() has no table and
    // runs once.
    void facts_data();
    void facts();
    void teacher_data();
    void teacher();
    void lessonAddress_data();
    void lessonAddress();
    void choosePreview_data();
    void choosePreview();
    void checkout_data();
    void checkout();
    void checkoutValues();
};

// A row holds one course reply and the texts the page should show for it, so a changed fallback
// shows up under the row's name.
void TestPublicCourseDetailRules::facts_data()
{
    QTest::addColumn<QByteArray>("course");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fee");
    // The struck fee is optional, so that no second price stays distinct from an empty text.
    QTest::addColumn<std::optional<QString>>("struck");
    QTest::addColumn<QString>("rating");
    QTest::addColumn<QString>("lessons");
    QTest::addColumn<QString>("medium");
    QTest::addColumn<bool>("enrolled");

    // A value streamed into a row must have exactly its column's type, so the absent fee is a
    // typed empty optional rather than std::nullopt.
    const std::optional<QString> none;
    QTest::newRow("only id and title") << QByteArray(R"({"id":1,"title":"Algebra"})") << u"Algebra"_s << u"₹0"_s << none
                                       << u"4.9"_s << u"24 Lessons"_s << u"Universal"_s << false;
    // A null counts the same as a missing key. Here the title is null too, so it falls back to
    // "Course".
    QTest::newRow("nulls fall back") << QByteArray(R"({"title":null,"rating":null,"total_lessons":null,"medium":null})")
                                     << u"Course"_s << u"₹0"_s << none << u"4.9"_s << u"24 Lessons"_s << u"Universal"_s << false;
    // Fees are rounded to whole rupees, 1999.5 to 2000 and 2499.4 to 2499, and the rating to one
    // decimal, 4.84 to 4.8. The main fee comes from effective_price and the struck one from price.
    QTest::newRow("discount") << QByteArray(R"({"effective_price":1999.5,"price":2499.4,"has_discount":true,"rating":4.84,
                                               "total_lessons":12,"medium":{"name":"English"},"is_enrolled":true})")
                              << u"Course"_s << u"₹2000"_s << std::optional<QString>(u"₹2499"_s) << u"4.8"_s << u"12 Lessons"_s
                              << u"English"_s << true;
    // The number 1 and the text "true" are not the JSON value true, so there is neither a struck
    // fee nor an enrolment. A lesson count given as text is shown as it stands, "30+" becoming
    // "30+ Lessons". The fee stays ₹0 although price is 10, since price does not stand in for
    // effective_price.
    QTest::newRow("flags of other kinds do not count")
        << QByteArray(R"({"price":10,"has_discount":1,"is_enrolled":"true","total_lessons":"30+"})") << u"Course"_s << u"₹0"_s
        << none << u"4.9"_s << u"30+ Lessons"_s << u"Universal"_s << false;
    QTest::newRow("discount flag as text") << QByteArray(R"({"price":10,"has_discount":"true"})") << u"Course"_s << u"₹0"_s
                                           << none << u"4.9"_s << u"24 Lessons"_s << u"Universal"_s << false;
    // A medium object that carries just an id gives no name to show, so the fallback is the same
    // as for no medium at all.
    QTest::newRow("medium without name") << QByteArray(R"({"medium":{"id":3}})") << u"Course"_s << u"₹0"_s << none << u"4.9"_s
                                         << u"24 Lessons"_s << u"Universal"_s << false;
}

// The record is parsed once and the rules are asked about the same object. ratingText() takes the
// rating alone, while the other rules take the whole record.
void TestPublicCourseDetailRules::facts()
{
    QFETCH(QByteArray, course);
    QFETCH(QString, title);
    QFETCH(QString, fee);
    QFETCH(std::optional<QString>, struck);
    QFETCH(QString, rating);
    QFETCH(QString, lessons);
    QFETCH(QString, medium);
    QFETCH(bool, enrolled);

    const CourseDetail object = CourseDetail::fromJson(objectOf(course));
    QCOMPARE(Rules::title(object), title);
    QCOMPARE(Rules::feeText(object), fee);
    QCOMPARE(Rules::struckFeeText(object), struck);
    QCOMPARE(Rules::ratingText(object.rating), rating);
    QCOMPARE(Rules::lessonsText(object), lessons);
    QCOMPARE(Rules::mediumName(object), medium);
    QCOMPARE(Rules::isEnrolled(object), enrolled);
}

void TestPublicCourseDetailRules::teacher_data()
{
    QTest::addColumn<QByteArray>("teacher");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("line");

    // The teacher's title does not supply the initial: "Faculty" would give F, but the fallback T
    // is expected.
    QTest::newRow("no name, no figures") << QByteArray(R"({"title":"Faculty"})") << u"T"_s << u"5+ Years Experience • ★ 4.9"_s;
    QTest::newRow("empty name") << QByteArray(R"({"name":""})") << u"T"_s << u"5+ Years Experience • ★ 4.9"_s;
    // The initial is put in upper case, "meera" giving M, and 4.75 is rounded up to 4.8.
    QTest::newRow("lower-case name") << QByteArray(R"({"name":"meera","experience_years":14,"rating":4.75})") << u"M"_s
                                     << u"14+ Years Experience • ★ 4.8"_s;
    // Years sent as text read the same as a number, with the plus sign added by the line itself.
    QTest::newRow("years as text") << QByteArray(R"({"name":"Ravi","experience_years":"10"})") << u"R"_s
                                   << u"10+ Years Experience • ★ 4.9"_s;
}

void TestPublicCourseDetailRules::teacher()
{
    QFETCH(QByteArray, teacher);
    QFETCH(QString, initial);
    QFETCH(QString, line);
    const CourseDetailTeacher object = CourseDetailTeacher::fromJson(objectOf(teacher));
    QCOMPARE(Rules::teacherInitial(object), initial);
    QCOMPARE(Rules::experienceLine(object), line);
}

// The embed address comes before the video address, and the rows fix what makes the rule pass on
// to the second: a null or an empty text does, a blank one does not.
void TestPublicCourseDetailRules::lessonAddress_data()
{
    QTest::addColumn<QByteArray>("lesson");
    QTest::addColumn<std::optional<QString>>("address");

    QTest::newRow("embed first") << QByteArray(R"({"video_embed_url":"https://a.example/e","video_url":"https://a.example/v"})")
                                 << std::optional<QString>(u"https://a.example/e"_s);
    QTest::newRow("empty embed gives the video") << QByteArray(R"({"video_embed_url":"","video_url":"https://a.example/v"})")
                                                 << std::optional<QString>(u"https://a.example/v"_s);
    // Blanks are not trimmed at this step. A single space is returned as the address, and it is
    // choosePreview() that later treats such an address as nothing to play.
    QTest::newRow("blank embed is kept") << QByteArray(R"({"video_embed_url":" ","video_url":"https://a.example/v"})")
                                         << std::optional<QString>(u" "_s);
    QTest::newRow("null embed") << QByteArray(R"({"video_embed_url":null,"video_url":"https://a.example/v"})")
                                << std::optional<QString>(u"https://a.example/v"_s);
    // With neither key the result is an empty optional, not an empty text.
    QTest::newRow("none") << QByteArray(R"({"title":"A"})") << std::optional<QString>();
}

void TestPublicCourseDetailRules::lessonAddress()
{
    QFETCH(QByteArray, lesson);
    QFETCH(std::optional<QString>, address);
    QCOMPARE(Rules::lessonAddress(CourseDetailLesson::fromJson(objectOf(lesson))), address);
}

// The target and title columns are what the caller passes in; the address and chosenTitle columns
// are what comes back. The rows go down the order of choice: the address given, then the demo
// video, then the first free lesson with an address.
void TestPublicCourseDetailRules::choosePreview_data()
{
    QTest::addColumn<QByteArray>("course");
    QTest::addColumn<std::optional<QString>>("target");
    QTest::addColumn<std::optional<QString>>("title");
    QTest::addColumn<QString>("address");
    QTest::addColumn<std::optional<QString>>("chosenTitle");

    // The demo address has blanks around it to show the trimming, and a playable free lesson
    // follows to show that the demo wins over it.
    const QByteArray withDemo = R"({"demo_video_url":" https://youtu.be/dQw4w9WgXcQ ","sections":[
        {"lessons":[{"title":"Free","is_free":true,"video_url":"https://a.example/free.mp4"}]}]})";
    // The blank demo counts as none, so the lessons are searched. Those of the first section are
    // passed over for different reasons: not free, no address, a blank address, and a flag of 1
    // instead of true. The search goes on into the second section, where the empty embed gives way
    // to the video address, which is then trimmed.
    const QByteArray secondChapter = R"({"demo_video_url":"  ","sections":[
        {"title":"One","lessons":[{"title":"Locked","is_free":false,"video_url":"https://a.example/locked.mp4"},
                                  {"title":"Free, no video","is_free":true},
                                  {"title":"Free, blank","is_free":true,"video_embed_url":" "},
                                  {"title":"Flag as one","is_free":1,"video_url":"https://a.example/one.mp4"}]},
        {"title":"Two","lessons":[{"title":"Only free one","is_free":true,"video_embed_url":"",
                                   "video_url":" https://a.example/two.mp4 "}]}]})";
    const QByteArray untitled = R"({"sections":[{"lessons":[{"is_free":true,"video_url":"https://a.example/x.webm"}]}]})";
    const std::optional<QString> none;

    QTest::newRow("address given") << withDemo << std::optional<QString>(u" https://a.example/given.mp4 "_s)
                                   << std::optional<QString>(u"Given"_s) << u"https://a.example/given.mp4"_s
                                   << std::optional<QString>(u"Given"_s);
    QTest::newRow("demo video") << withDemo << none << none << u"https://youtu.be/dQw4w9WgXcQ"_s
                                << std::optional<QString>(u"Course Preview"_s);
    // The title passed in is kept even though the address is the demo's, so the title and the
    // video can come from different places.
    QTest::newRow("free lecture without address plays the demo under its title")
        << withDemo << std::optional<QString>() << std::optional<QString>(u"Free, no video"_s)
        << u"https://youtu.be/dQw4w9WgXcQ"_s << std::optional<QString>(u"Free, no video"_s);
    QTest::newRow("blank address counts as none") << withDemo << std::optional<QString>(u"   "_s) << none
                                                  << u"https://youtu.be/dQw4w9WgXcQ"_s
                                                  << std::optional<QString>(u"Course Preview"_s);
    // Without a title from the caller the lesson's own is used, not "Course Preview", which
    // belongs to the demo.
    QTest::newRow("first free lesson with an address") << secondChapter << none << none << u"https://a.example/two.mp4"_s
                                                       << std::optional<QString>(u"Only free one"_s);
    QTest::newRow("clicked title wins over the lesson's")
        << secondChapter << none << std::optional<QString>(u"Clicked"_s) << u"https://a.example/two.mp4"_s
        << std::optional<QString>(u"Clicked"_s);
    // A lesson without a title leaves the title unset; no fallback text is put in its place.
    QTest::newRow("lesson without title") << untitled << none << none << u"https://a.example/x.webm"_s << none;
    // A locked lesson is not offered even when nothing else can be played. The address is then
    // empty, and QCOMPARE takes a null and an empty QString as equal.
    QTest::newRow("nothing to play") << QByteArray(R"({"sections":[{"lessons":[{"is_free":false,"video_url":"https://a"}]}]})")
                                     << none << none << QString() << none;
}

void TestPublicCourseDetailRules::choosePreview()
{
    QFETCH(QByteArray, course);
    QFETCH(std::optional<QString>, target);
    QFETCH(std::optional<QString>, title);
    QFETCH(QString, address);
    QFETCH(std::optional<QString>, chosenTitle);

    const Rules::PreviewChoice choice = Rules::choosePreview(CourseDetail::fromJson(objectOf(course)), target, title);
    QCOMPARE(choice.address, address);
    QCOMPARE(choice.title, chosenTitle);
}

// The course's own id is tried first and the key the page was opened with second; if neither is a
// whole number the id is 0.
void TestPublicCourseDetailRules::checkout_data()
{
    QTest::addColumn<QByteArray>("course");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("courseId");

    QTest::newRow("integer id") << QByteArray(R"({"id":12})") << u"some-slug"_s << 12;
    // The 12 comes from the id sent as text, not from the digits at the end of the slug; the last
    // row, with the same slug and no id, gives 0.
    QTest::newRow("id as decimal text, opened by slug") << QByteArray(R"({"id":"12"})") << u"physics-12"_s << 12;
    QTest::newRow("id as decimal text, opened by id") << QByteArray(R"({"id":"12"})") << u"12"_s << 12;
    QTest::newRow("id not a number, key is") << QByteArray(R"({"id":"abc"})") << u"31"_s << 31;
    // A fractional id is rejected, not cut to 12, so the key decides and gives 7.
    QTest::newRow("real id, key is") << QByteArray(R"({"id":12.5})") << u"7"_s << 7;
    QTest::newRow("no id, slug") << QByteArray(R"({})") << u"physics-12"_s << 0;
}

void TestPublicCourseDetailRules::checkout()
{
    QFETCH(QByteArray, course);
    QFETCH(QString, key);
    QFETCH(int, courseId);
    QCOMPARE(Rules::checkoutRequest(CourseDetail::fromJson(objectOf(course)), key).courseId, courseId);
}

void TestPublicCourseDetailRules::checkoutValues()
{
    // The effective price of 1 is a decoy: the checkout must take price and discount_price from
    // their own fields, so a 1 in either would show the wrong source.
    const Rules::CheckoutRequest full = Rules::checkoutRequest(
        CourseDetail::fromJson(objectOf(R"({"id":5,"title":"Physics","price":2499,"discount_price":1999.5,"effective_price":1,
                    "thumbnail":"/storage/t.jpg","medium":{"name":"Hindi"}})")),
        u"5"_s);
    QCOMPARE(full.title, u"Physics"_s);
    QCOMPARE(full.price, 2499.0);
    // The amount keeps its fraction here, while the fee text on the page rounds it to ₹2000.
    QCOMPARE(full.discountPrice, std::optional<double>(1999.5));
    // The thumbnail is handed on as the relative path the reply held.
    QCOMPARE(full.thumbnailUrl, u"/storage/t.jpg"_s);
    QCOMPARE(full.mediumName, std::optional<QString>(u"Hindi"_s));

    // A missing title still becomes "Course", but a missing medium stays unset: the "Universal"
    // shown on the page is a display fallback and is not passed to the checkout.
    const Rules::CheckoutRequest bare = Rules::checkoutRequest(CourseDetail::fromJson(objectOf(R"({"discount_price":null})")), u"x"_s);
    QCOMPARE(bare.title, u"Course"_s);
    QCOMPARE(bare.price, 0.0);
    QCOMPARE(bare.discountPrice, std::optional<double>());
    QCOMPARE(bare.thumbnailUrl, QString());
    QCOMPARE(bare.mediumName, std::optional<QString>());
}

// The class is declared in this source file, so the moc output has to be included after it for its
// Q_OBJECT code to be built.
QTEST_MAIN(TestPublicCourseDetailRules)
#include "test_ui_public_course_detail_rules.moc"
