// The teacher facade's dashboard, course list, course form and curriculum
// operations against the fake service over real HTTP.

#include "services/teacher_api.h"
#include "teacher_api_test_support.h"
#include "test_support.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace TestSupport;
using namespace TeacherTests;

namespace {

// Joins the numbers in decimal with commas and no spaces. An empty list gives an empty string, so
// an absent activity series shows in an expected line as nothing between two bars.
QString ints(const QList<int> &values)
{
    QStringList out;
    for (const int value : values)
        out << QString::number(value);
    return out.join(u',');
}

// Flattens a dashboard into sixteen fields joined by bars, so that one string comparison covers
// them all. The order is six figures, the months, four activity series, two list sizes, then the
// payout method, UPI id and bank account. The two lists appear only as counts; the contents of
// recentActivity are checked in recentActivity(). Adding or moving a field here means changing
// every expected dashboard line.
QString dashboardLine(const TeacherDashboardData &d)
{
    return QStringList{QString::number(d.totalStudents), QString::number(d.activeCourses),
                       num(d.teacherSharePercentage), num(d.teacherEarnings), num(d.settledPayout),
                       num(d.pendingPayout), d.months.join(u','), ints(d.liveClassActivity),
                       ints(d.lessonActivity), ints(d.assignmentActivity), ints(d.quizActivity),
                       QString::number(d.recentActivity.size()),
                       QString::number(d.courses.size()), d.payoutDetails.payoutMethod,
                       opt(d.payoutDetails.upiId), opt(d.payoutDetails.bankAccountNumber)}
        .join(u'|');
}

// Gives eight fields: the number of courses in the list, the total, published, pending and draft
// counts, the students, then the payout and commission percentages. The first is the size of the
// list and the second the count the payload carries, and the two can differ.
QString coursesLine(const TeacherCoursesPayload &p)
{
    return QStringList{QString::number(p.courses.size()), QString::number(p.totalCourses),
                       QString::number(p.publishedCourses), QString::number(p.pendingCourses),
                       QString::number(p.draftCourses), QString::number(p.totalStudents),
                       num(p.teacherPayoutPercentage), num(p.adminCommissionPercentage)}
        .join(u'|');
}

// Writes the course as id, title, status and sections, with each section as its title and its
// lessons in brackets. A section without lessons still shows as empty brackets, so a lost section
// cannot be mistaken for an empty one.
QString courseLine(const Course &course)
{
    QStringList sections;
    for (const CourseSectionModel &section : course.sections) {
        QStringList lessons;
        for (const CourseLesson &lesson : section.lessons)
            lessons << lesson.id + u':' + lesson.videoType;
        sections << section.title + u'[' + lessons.join(u',') + u']';
    }
    return course.id + u'|' + course.title + u'|' + course.status + u'|' + sections.join(u';');
}

PickedFile picked(const QString &field, const QString &filename, const QByteArray &bytes)
{
    return PickedFile{field, filename, bytes};
}

// The eleven text parts a new course must send, in the order they must arrive.
// createCourseSendsFieldsThenThumbnail compares them with the request by index, so the order
// counts here. The values must match courseDraft below; a change to one needs the same change to
// the other. Discount price and duration hours have no entry because that draft leaves them unset.
const FormFields courseFields{{u"medium_id"_s, u"1"_s},   {u"learning_node_id"_s, u"12"_s},
                              {u"title"_s, u"Optics"_s},  {u"subtitle"_s, u"Light for beginners"_s},
                              {u"price"_s, u"1499"_s},
                              {u"level"_s, u"Beginner"_s}, {u"language"_s, u"English"_s},
                              {u"demo_video_url"_s, u""_s}, {u"thumbnail_url"_s, u""_s},
                              {u"description"_s, u"Rays & lenses"_s}, {u"syllabus_overview"_s, u""_s}};

// The same course as the form hands it over for a new course.
CourseDraft courseDraft(std::optional<PickedFile> thumbnail = std::nullopt)
{
    CourseDraft course;
    course.mediumId = u"1"_s;
    course.learningNodeId = u"12"_s;
    course.title = u"Optics"_s;
    course.subtitle = u"Light for beginners"_s;
    course.price = u"1499"_s;
    course.level = u"Beginner"_s;
    course.language = u"English"_s;
    // An empty string is a value and is sent as an empty part, while an unset field sends no part
    // at all. The empty strings here are therefore deliberate input, and
    // updateCourseWithoutThumbnailSendsOnlyText covers the unset case with reset().
    course.demoVideoUrl = u""_s;
    course.thumbnailUrl = u""_s;
    course.description = u"Rays & lenses"_s;
    course.syllabusOverview = u""_s;
    course.thumbnail = std::move(thumbnail);
    return course;
}

// Fills every lesson field that the tests vary. There is no argument for the published flag,
// because the expected request bodies carry is_published as true whatever the draft says.
LessonDraft lessonDraft(QString title, QString videoUrl, QString videoType, int durationMinutes, bool isDemo)
{
    LessonDraft lesson;
    lesson.title = std::move(title);
    lesson.videoUrl = std::move(videoUrl);
    lesson.videoType = std::move(videoType);
    lesson.durationMinutes = durationMinutes;
    lesson.isDemo = isDemo;
    return lesson;
}

// Writes each node as id, medium id and full path with colons between them. A missing path leaves
// a trailing colon, as in "8:3:".
QString nodesLine(const QList<LearningNodeOption> &nodes)
{
    QStringList out;
    for (const LearningNodeOption &node : nodes)
        out << node.id + u':' + node.mediumId + u':' + node.fullPath;
    return out.join(u',');
}

// A valid reply to a course save. The id is a number here and is read back as the text "310".
// refusedBeforeSending also serves it, so that a request sent by mistake would succeed and show up
// as a wrong result.
constexpr char courseReply[] = R"({"course":{"id":310,"title":"Optics","status":"pending_approval"}})";

} // namespace

// Most tests come in pairs: Qt Test calls the slot ending in _data first to fill a table, then
// runs the slot of the same name once per row. Each test stubs replies on the service object from
// the base class, calls the facade, and compares either a flattened line or the recorded requests.
// The checks on the number of requests need every row to start with an empty request log.
class TestTeacherApiCourses : public FakeServiceCase
{
    Q_OBJECT

public:
    // The token given here is the one requests() expects back in its Bearer value, so the two must
    // be changed together.
    TestTeacherApiCourses()
        : FakeServiceCase(u"teacher-token"_s)
    {
    }

private Q_SLOTS:
    // One row per request shape: what is sent, and what is read back.
    void requests_data()
    {
        // Each row below supplies, in this order, the operation, the method, the path, the query,
        // the request body, the reply and the text the operation must return. The stream operators
        // match values to columns by position alone, so an empty query or body still has to be
        // written out.
        addRequestColumns();

        QTest::newRow("dashboard")
            << Operation([] { return dashboardLine(await(TeacherApi::dashboard())); }) << QByteArray("GET")
            << u"/teacher/dashboard"_s << QString() << QByteArray()
            << QByteArray(R"({"stats":{"total_students":244,"active_courses":2,"teacher_share_percentage":82.5,
                "teacher_earnings":21358.4,"settled_payout":12795.2,"pending_payout":8563.2},
                "teaching_activity":{"months":["Jan","Feb"],"activity_data":{"live_classes":[4,6],
                "lessons":[12,15],"assignments":[3,4],"quizzes":[2,3]}},
                "recent_submissions":[{"student_name":"Aarav"}],"recent_activities":[],
                "courses":[{"id":301,"title":"Physics"}],
                "payout_details":{"payout_method":"bank","bank_account_number":"30214567891"}})")
            << u"244|2|82.5|21358.4|12795.2|8563.2|Jan,Feb|4,6|12,15|3,4|2,3|1|1|bank|-|30214567891"_s;

        // The lambda captures both filters by value because the operation runs later, once per
        // row, when requests_data has already returned and its arguments are gone.
        const auto payload = [](std::optional<QString> search, std::optional<QString> status) {
            return Operation([=] { return coursesLine(await(TeacherApi::coursesPayload(search, status))); });
        };
        // The stats block gives the total only. The published count of 1 in the expected lines is
        // therefore counted from the list, which shows that a missing count is filled in by itself
        // even when stats is present. The percentages fall back to 80 and 20.
        const QByteArray listReply = R"({"courses":[{"id":1,"status":"published"}],"stats":{"total_courses":1}})";
        QTest::newRow("courses without filters")
            << payload(std::nullopt, std::nullopt) << QByteArray("GET") << u"/teacher/courses"_s << QString()
            << QByteArray() << listReply << u"1|1|1|0|0|0|80|20"_s;
        // The search text loses its outer blanks, and the status "all" means no filter, so no
        // status key is sent.
        QTest::newRow("courses: trimmed search, status all")
            << payload(u"  data  "_s, u"all"_s) << QByteArray("GET") << u"/teacher/courses"_s << u"search=data"_s
            << QByteArray() << listReply << u"1|1|1|0|0|0|80|20"_s;
        // A search of blanks only is empty after trimming, and an empty status counts as none, so
        // the request has no query at all.
        QTest::newRow("courses: blank search, empty status")
            << payload(u"   "_s, u""_s) << QByteArray("GET") << u"/teacher/courses"_s << QString() << QByteArray()
            << listReply << u"1|1|1|0|0|0|80|20"_s;
        // The search comes before the status, and a blank inside the text is written as a plus
        // sign. This is form encoding, used for the query only; a blank in a path identifier
        // becomes %20, as identifiersStayOneSegment shows.
        QTest::newRow("courses: search and status, form-encoded")
            << payload(u"data science"_s, u"draft"_s) << QByteArray("GET") << u"/teacher/courses"_s
            << u"search=data+science&status=draft"_s << QByteArray() << listReply << u"1|1|1|0|0|0|80|20"_s;
        // Unescaped, the ampersand would start a new key. It becomes %26, the equals sign %3D, and
        // the letter ü its two UTF-8 bytes, %C3%BC.
        QTest::newRow("courses: ampersand and non-ASCII are escaped")
            << payload(u"R&D für=1"_s, std::nullopt) << QByteArray("GET") << u"/teacher/courses"_s
            << u"search=R%26D+f%C3%BCr%3D1"_s << QByteArray() << listReply << u"1|1|1|0|0|0|80|20"_s;
        // Ids may arrive as numbers or as text, and both are read as text: 1 gives "1" and "c-2"
        // stays as it is.
        QTest::newRow("courses list")
            << Operation([] {
                   QStringList ids;
                   for (const Course &course : await(TeacherApi::courses()))
                       ids << course.id;
                   return ids.join(u',');
               })
            << QByteArray("GET") << u"/teacher/courses"_s << QString() << QByteArray()
            << QByteArray(R"({"courses":[{"id":1},{"id":"c-2"}]})") << u"1,c-2"_s;
        QTest::newRow("learning nodes")
            << Operation([] { return nodesLine(await(TeacherApi::learningNodes())); }) << QByteArray("GET")
            << u"/learning-nodes"_s << QString() << QByteArray()
            << QByteArray(R"({"nodes":[{"id":7,"medium_id":2,"full_path":"Science > Physics"}]})")
            << u"7:2:Science > Physics"_s;

        // Lesson 12 has no video_type and is read as youtube, and the second section has no
        // lessons key and is read as an empty list.
        QTest::newRow("curriculum")
            << Operation([] { return courseLine(await(TeacherApi::curriculum(u"301"_s))); }) << QByteArray("GET")
            << u"/teacher/courses/301/curriculum"_s << QString() << QByteArray()
            << QByteArray(R"({"course":{"id":301,"title":"Physics","status":"published","sections":[
                {"id":1,"title":"Kinematics","lessons":[{"id":11,"video_type":"vimeo"},{"id":12}]},
                {"id":2,"title":"Optics"}]}})")
            << u"301|Physics|published|Kinematics[11:vimeo,12:youtube];Optics[]"_s;

        // The operation returns nothing of its own, so "done" only shows that the call finished
        // without throwing. The unknown key in the reply must not disturb it.
        QTest::newRow("create chapter")
            << Operation([] {
                   await(TeacherApi::createSection(u"301"_s, u"Waves"_s, u"Sound & light"_s));
                   return u"done"_s;
               })
            << QByteArray("POST") << u"/teacher/courses/301/sections"_s << QString()
            << QByteArray(R"({"title":"Waves","description":"Sound & light"})") << QByteArray(R"({"ignored":1})")
            << u"done"_s;

        // The chapter id is handed over as the text "3101" but sent as a JSON number, which is why
        // ids that are not whole numbers are refused in refusedBeforeSending. The empty reply body
        // is accepted, unlike after a course save.
        QTest::newRow("create lesson")
            << Operation([] {
                   await(TeacherApi::createLesson(u"301"_s, u"3101"_s,
                                                  lessonDraft(u"Intro"_s, u"https://youtu.be/x"_s, u"youtube"_s, 12, true)));
                   return u"done"_s;
               })
            << QByteArray("POST") << u"/teacher/courses/301/lessons"_s << QString()
            << Json::serialize(Json::Object{{"course_section_id", 3101},
                                            {"title", "Intro"},
                                            {"video_url", "https://youtu.be/x"},
                                            {"video_type", "youtube"},
                                            {"duration_minutes", 12},
                                            {"is_demo", true},
                                            {"is_published", true}})
            << QByteArray() << u"done"_s;

        // Only the lesson id is in the path, and the body names no chapter. A duration of 0 and a
        // false demo flag are sent as values and not left out.
        QTest::newRow("update lesson is a POST, always published")
            << Operation([] {
                   await(TeacherApi::updateLesson(u"55"_s, lessonDraft(u"Intro"_s, u"https://vimeo.com/1"_s, u"vimeo"_s, 0, false)));
                   return u"done"_s;
               })
            << QByteArray("POST") << u"/teacher/lessons/55"_s << QString()
            << Json::serialize(Json::Object{{"title", "Intro"},
                                            {"video_url", "https://vimeo.com/1"},
                                            {"video_type", "vimeo"},
                                            {"duration_minutes", 0},
                                            {"is_demo", false},
                                            {"is_published", true}})
            << QByteArray("{}") << u"done"_s;

        QTest::newRow("delete lesson")
            << Operation([] {
                   await(TeacherApi::deleteLesson(u"55"_s));
                   return u"done"_s;
               })
            << QByteArray("DELETE") << u"/teacher/lessons/55"_s << QString() << QByteArray() << QByteArray()
            << u"done"_s;
    }

    void requests()
    {
        checkRequestRow(*service, "Bearer teacher-token");
    }

    void dashboardReading_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");

        // The line of a dashboard with nothing in it: zero figures, a share of 80, five empty
        // fields for the months and the four series, two empty lists, the payout method upi, and a
        // dash for each absent account field.
        const QString defaults = u"0|0|80|0|0|0||||||0|0|upi|-|-"_s;
        QTest::newRow("empty reply") << QByteArray("{}") << defaults;
        // A null block reads the same as an absent one. A block of another wrong kind fails, as
        // the stats list further down shows.
        QTest::newRow("null blocks") << QByteArray(R"({"stats":null,"teaching_activity":null,"payout_details":null})")
                                     << defaults;
        QTest::newRow("earnings from total_earned")
            << QByteArray(R"({"stats":{"total_earned":5400}})") << u"0|0|80|5400|0|0||||||0|0|upi|-|-"_s;
        // The earnings keys are tried in turn and a null one is passed over, so total_earnings
        // gives 100. The text in total_earned would be the wrong kind, but reading stops at the
        // first key with a value and never reaches it.
        QTest::newRow("null earnings, then total_earnings; later keys unread")
            << QByteArray(R"({"stats":{"teacher_earnings":null,"total_earnings":100,"total_earned":"x"}})")
            << u"0|0|80|100|0|0||||||0|0|upi|-|-"_s;
        QTest::newRow("settled from paid_out")
            << QByteArray(R"({"stats":{"paid_out":12.5}})") << u"0|0|80|0|12.5|0||||||0|0|upi|-|-"_s;
        // Fractions are cut toward zero: 3.9 becomes 3 and -2.5 becomes -2, where rounding down
        // would give -3. The lessons are the second series, so one empty field stands before them
        // and two after.
        QTest::newRow("series drop fractions")
            << QByteArray(R"({"teaching_activity":{"months":["Jan","Feb"],"activity_data":{"lessons":[3.9,-2.5]}}})")
            << u"0|0|80|0|0|0|Jan,Feb||3,-2|||0|0|upi|-|-"_s;
        // These keys have no field in the flattened line, yet their kinds are still checked, as
        // the failing rows below show. The text in total_gross_sales passes only because
        // total_sales is present and is taken first. The items of upcoming_classes may be of mixed
        // kinds; only the list itself has to be a list.
        QTest::newRow("kept-out keys of the right kind")
            << QByteArray(R"({"stats":{"pending_reviews":5,"avg_rating":4.7,"total_sales":10,"total_gross_sales":"x"},
                "course_progress_distribution":{"completed_percent":38},"upcoming_classes":[1,"a"],
                "calendar":{"month_name":"June","current_day":14},
                "recent_payouts":[{"course_title":"A","student_name":"B","teacher_amount":1.5,"paid_at":"2025-06-01"}]})")
            << defaults;

        // The text readOrFail gives when the reply cannot be read. In the rows below one value of
        // the wrong kind is enough to fail the whole dashboard, even where that value would not be
        // shown.
        const QString fails = u"fail"_s;
        QTest::newRow("recent payout that is a number") << QByteArray(R"({"recent_payouts":[5]})") << fails;
        QTest::newRow("recent payout with a numeric title")
            << QByteArray(R"({"recent_payouts":[{"course_title":3}]})") << fails;
        QTest::newRow("recent payout amount as text")
            << QByteArray(R"({"recent_payouts":[{"teacher_amount":"10"}]})") << fails;
        // A count written as 3.0 is refused here although its value is whole. The course list is
        // more lenient: coursesReading_data accepts 12.7 for total_courses and cuts it to 12.
        QTest::newRow("student count as a real") << QByteArray(R"({"stats":{"total_students":3.0}})") << fails;
        QTest::newRow("course count as text") << QByteArray(R"({"stats":{"active_courses":"2"}})") << fails;
        QTest::newRow("stats as a list") << QByteArray(R"({"stats":[]})") << fails;
        QTest::newRow("activity data as text")
            << QByteArray(R"({"teaching_activity":{"activity_data":"x"}})") << fails;
        QTest::newRow("series item as text")
            << QByteArray(R"({"teaching_activity":{"activity_data":{"quizzes":[1,"2"]}}})") << fails;
        QTest::newRow("months as an object") << QByteArray(R"({"teaching_activity":{"months":{}}})") << fails;
        QTest::newRow("pending reviews as text") << QByteArray(R"({"stats":{"pending_reviews":"5"}})") << fails;
        QTest::newRow("total sales as text") << QByteArray(R"({"stats":{"total_sales":"5"}})") << fails;
        QTest::newRow("gross sales as text when total sales is absent")
            << QByteArray(R"({"stats":{"total_gross_sales":"5"}})") << fails;
        // Progress percentages must be whole numbers: 38 passes in the row of kept-out keys above,
        // while 1.5 fails here.
        QTest::newRow("progress percent as a real")
            << QByteArray(R"({"course_progress_distribution":{"draft_percent":1.5}})") << fails;
        QTest::newRow("upcoming classes as an object") << QByteArray(R"({"upcoming_classes":{}})") << fails;
        QTest::newRow("calendar month name as a number") << QByteArray(R"({"calendar":{"month_name":6}})") << fails;
        QTest::newRow("recent submission that is text") << QByteArray(R"({"recent_submissions":["a"]})") << fails;
        QTest::newRow("payout details as text") << QByteArray(R"({"payout_details":"upi"})") << fails;
        // A course inside the dashboard is read strictly too, so a single lesson count written as
        // 1.0 fails the entire reply.
        QTest::newRow("bad course") << QByteArray(R"({"courses":[{"total_lessons":1.0}]})") << fails;
    }

    void dashboardReading()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        // The status is 200 in every row, so a failure can come only from reading the body and not
        // from an HTTP error.
        service->onJson("GET", u"/teacher/dashboard"_s, 200, reply);
        QCOMPARE(readOrFail([] { return dashboardLine(await(TeacherApi::dashboard())); }), expected);
    }

    // The rows of the recent-activity table: the submissions, else the
    // activities, each value in its text form and each missing one its
    // fallback; a row that is not an object fails the reply, even in the
    // list that is not shown.
    void recentActivity_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");

        // The two lists are not merged: one submission is enough to hide both activities.
        QTest::newRow("submissions before activities")
            << QByteArray(R"({"recent_submissions":[{"student_name":"Asha"}],"recent_activities":[{"student_name":"Kabir"},{}]})")
            << u"Asha|Lecture Video|Course Syllabus|Watched|Recently"_s;
        // An empty submissions list counts as none, so the activities are shown. The empty object
        // among them still makes a row, built from fallbacks alone.
        QTest::newRow("no submissions: the activities")
            << QByteArray(R"({"recent_submissions":[],"recent_activities":[{"student_name":"Kabir"},{}]})")
            << u"Kabir|Lecture Video|Course Syllabus|Watched|Recently;"
               u"Enrolled Student|Lecture Video|Course Syllabus|Watched|Recently"_s;
        QTest::newRow("null submissions: the activities")
            << QByteArray(R"({"recent_submissions":null,"recent_activities":[{"time":"3 days ago"}]})")
            << u"Enrolled Student|Lecture Video|Course Syllabus|Watched|3 days ago"_s;
        QTest::newRow("neither") << QByteArray("{}") << QString();
        QTest::newRow("every key present")
            << QByteArray(R"({"recent_submissions":[{"student_name":"Aarav Sharma","title":"Laws of Motion",
                "course_title":"Class 12 Physics","status":"Submitted","time":"2 hours ago"}]})")
            << u"Aarav Sharma|Laws of Motion|Class 12 Physics|Submitted|2 hours ago"_s;
        QTest::newRow("task title when no title")
            << QByteArray(R"({"recent_submissions":[{"student_name":"rohan","task_title":"Work-Energy","course_title":"Physics",
                "status":"Submitted","time":"Yesterday"}]})")
            << u"rohan|Work-Energy|Physics|Submitted|Yesterday"_s;
        // The empty student name stays empty, because the fallback is for a missing or null value
        // and not for an empty one.
        QTest::newRow("title before task title")
            << QByteArray(R"({"recent_submissions":[{"student_name":"","title":"Quiz 3","task_title":"Other"}]})")
            << u"|Quiz 3|Course Syllabus|Watched|Recently"_s;
        QTest::newRow("null title: the task title")
            << QByteArray(R"({"recent_submissions":[{"title":null,"task_title":"Other"}]})")
            << u"Enrolled Student|Other|Course Syllabus|Watched|Recently"_s;
        // Text fields take any scalar here and write it as text, so the number 42 is a valid
        // student name. This differs from the strict reading of recent payouts, where a numeric
        // title fails the reply.
        QTest::newRow("numbers and booleans as text")
            << QByteArray(R"({"recent_submissions":[{"student_name":42,"title":7,"course_title":3.5,"status":true,"time":1718000000}]})")
            << u"42|7|3.5|true|1718000000"_s;
        QTest::newRow("a list or an object as its JSON")
            << QByteArray(R"({"recent_submissions":[{"student_name":["A"],"title":{"t":1}}]})")
            << u"[\"A\"]|{\"t\":1}|Course Syllabus|Watched|Recently"_s;

        const QString fails = u"fail"_s;
        QTest::newRow("submission that is text") << QByteArray(R"({"recent_submissions":["Aarav"]})") << fails;
        // The submission alone would fill the table, yet the number in the unused activities list
        // still fails the reply.
        QTest::newRow("activity that is a number, beside submissions")
            << QByteArray(R"({"recent_submissions":[{"student_name":"Asha"}],"recent_activities":[3]})") << fails;
        QTest::newRow("submissions as an object") << QByteArray(R"({"recent_submissions":{"student_name":"Asha"}})") << fails;
        QTest::newRow("activities as text") << QByteArray(R"({"recent_activities":"none"})") << fails;
    }

    void recentActivity()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        service->onJson("GET", u"/teacher/dashboard"_s, 200, reply);
        QCOMPARE(readOrFail([] {
                     QStringList rows;
                     for (const TeacherRecentActivity &row : await(TeacherApi::dashboard()).recentActivity)
                         rows << QStringList{row.studentName, row.title, row.courseTitle, row.status, row.time}.join(u'|');
                     return rows.join(u';');
                 }),
                 expected);
    }

    void coursesReading_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");

        // courses|total|published|pending|draft|students|payout|commission
        QTest::newRow("counted when stats is absent")
            << QByteArray(R"({"courses":[{"status":"published"},{"status":"published"},{"status":"draft"}]})")
            << u"3|3|2|0|1|0|80|20"_s;
        // Only "pending_approval" counts as pending and only the exact lower-case words count
        // elsewhere. Of the four courses, the empty one is published and one is pending, while
        // "Published" and "DRAFT" fall into no group. The total is 4, so the groups need not add
        // up to it.
        QTest::newRow("status compared with letter case; absent status is published")
            << QByteArray(R"({"courses":[{"status":"Published"},{},{"status":"pending_approval"},{"status":"DRAFT"}]})")
            << u"4|4|1|1|0|0|80|20"_s;
        // The first field stays 1, the real size of the list, while the other counts come from
        // stats. They are cut toward zero, so 12.7 gives 12 and -1.9 gives -1. A given pending
        // count of 0 is a value and is not replaced by counting.
        QTest::newRow("given counts are kept even when they disagree")
            << QByteArray(R"({"courses":[{"status":"draft"}],"stats":{"total_courses":12.7,"published_courses":5,
                "pending_courses":0,"draft_courses":-1.9,"total_students":44.2}})")
            << u"1|12|5|0|-1|44|80|20"_s;
        // With only the commission given, the payout is the rest of 100: 100 - 25 = 75.
        QTest::newRow("commission only") << QByteArray(R"({"teacher":{"admin_commission_percentage":25}})")
                                         << u"0|0|0|0|0|0|75|25"_s;
        // When both are given neither is adjusted, although 60 and 30 add up to 90.
        QTest::newRow("both percentages as given")
            << QByteArray(R"({"teacher":{"admin_commission_percentage":30,"teacher_payout_percentage":60}})")
            << u"0|0|0|0|0|0|60|30"_s;
        // The derivation works one way only. A payout of 90 leaves the commission at its default
        // of 20 and does not turn it into 10.
        QTest::newRow("payout only") << QByteArray(R"({"teacher":{"teacher_payout_percentage":90}})")
                                     << u"0|0|0|0|0|0|90|20"_s;
        QTest::newRow("null blocks") << QByteArray(R"({"teacher":null,"stats":null,"courses":null})")
                                     << u"0|0|0|0|0|0|80|20"_s;
        // This total has no place in the flattened line, but its kind is checked: 4.5 passes here,
        // and the text "4" fails below.
        QTest::newRow("total lessons of the right kind") << QByteArray(R"({"stats":{"total_lessons":4.5}})")
                                                         << u"0|0|0|0|0|0|80|20"_s;

        QTest::newRow("total as text") << QByteArray(R"({"stats":{"total_courses":"12"}})") << u"fail"_s;
        QTest::newRow("total lessons as text") << QByteArray(R"({"stats":{"total_lessons":"4"}})") << u"fail"_s;
        QTest::newRow("teacher as text") << QByteArray(R"({"teacher":"x"})") << u"fail"_s;
        QTest::newRow("commission as text") << QByteArray(R"({"teacher":{"admin_commission_percentage":"20"}})")
                                            << u"fail"_s;
        QTest::newRow("courses as an object") << QByteArray(R"({"courses":{}})") << u"fail"_s;
    }

    void coursesReading()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        service->onJson("GET", u"/teacher/courses"_s, 200, reply);
        QCOMPARE(readOrFail([] { return coursesLine(await(TeacherApi::coursesPayload())); }), expected);
    }

    void learningNodesReading_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");

        // id:medium:path per node
        QTest::newRow("ids in text form") << QByteArray(R"({"nodes":[{"id":"n-1","medium_id":"2","full_path":"A"},
                {"id":8,"medium_id":3}]})")
                                          << u"n-1:2:A,8:3:"_s;
        // A missing id reads as the text "null", while a missing medium id or path reads as empty.
        // Code that tests an id for emptiness will therefore not catch a node without one.
        QTest::newRow("node without fields") << QByteArray(R"({"nodes":[{}]})") << u"null::"_s;
        QTest::newRow("no nodes") << QByteArray("{}") << QString();
        QTest::newRow("null nodes") << QByteArray(R"({"nodes":null})") << QString();

        QTest::newRow("nodes as an object") << QByteArray(R"({"nodes":{"id":1}})") << u"fail"_s;
        QTest::newRow("node that is text") << QByteArray(R"({"nodes":["Physics"]})") << u"fail"_s;
        QTest::newRow("path as a number") << QByteArray(R"({"nodes":[{"full_path":5}]})") << u"fail"_s;
    }

    void learningNodesReading()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        service->onJson("GET", u"/learning-nodes"_s, 200, reply);
        QCOMPARE(readOrFail([] { return nodesLine(await(TeacherApi::learningNodes())); }), expected);
    }

    void emptyPayload()
    {
        // What the course list shows before its first reply.
        const TeacherCoursesPayload empty;
        // A payload built without a reply must equal one read from a reply of null blocks, so the
        // 80 and 20 have to be the defaults of the type itself.
        QCOMPARE(coursesLine(empty), u"0|0|0|0|0|0|80|20"_s);
    }

    // A course save or curriculum load cannot do without its "course".
    void requiredCourse_data()
    {
        QTest::addColumn<Action>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");

        const auto curriculum = Action([] { await(TeacherApi::curriculum(u"301"_s)); });
        const auto create = Action([] { await(TeacherApi::createCourse(courseDraft())); });
        const auto update = Action([] { await(TeacherApi::updateCourse(u"301"_s, courseDraft())); });
        QTest::newRow("curriculum without course") << curriculum << QByteArray("GET")
                                                   << u"/teacher/courses/301/curriculum"_s << QByteArray("{}");
        QTest::newRow("curriculum with a null course") << curriculum << QByteArray("GET")
                                                       << u"/teacher/courses/301/curriculum"_s
                                                       << QByteArray(R"({"course":null})");
        // Creating a lesson accepts an empty body, but creating a course returns the saved course
        // and so cannot.
        QTest::newRow("empty body after create") << create << QByteArray("POST") << u"/teacher/courses"_s
                                                 << QByteArray();
        QTest::newRow("course as a list after update") << update << QByteArray("POST") << u"/teacher/courses/301"_s
                                                       << QByteArray(R"({"course":[]})");
        // The course itself is present here. The failure comes from the duration given as text,
        // three levels down, which shows that no partial curriculum is returned.
        QTest::newRow("bad lesson in the curriculum")
            << curriculum << QByteArray("GET") << u"/teacher/courses/301/curriculum"_s
            << QByteArray(R"({"course":{"sections":[{"lessons":[{"duration_minutes":"5"}]}]}})");
    }

    void requiredCourse()
    {
        QFETCH(Action, operation);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        service->onJson(method, path, 200, reply);
        QCOMPARE(failureKind(operation), u"record"_s);
        // One recorded request proves that the failure came from reading the reply. In
        // refusedBeforeSending the same "record" failure must leave no request behind.
        QCOMPARE(service->requests().size(), 1);
    }

    // Identifiers that cannot name a path, and chapter ids that are not whole
    // numbers, fail before anything is sent.
    void refusedBeforeSending_data()
    {
        QTest::addColumn<Action>("operation");

        // Builds a lesson call that differs only in its course and chapter ids, so the draft
        // cannot be the reason for a refusal. The ids are captured by value because the action
        // runs after this function has returned.
        const auto lesson = [](QString course, QString chapter) {
            return Action([=] {
                await(TeacherApi::createLesson(course, chapter, lessonDraft(u"T"_s, u"u"_s, u"youtube"_s, 1, false)));
            });
        };
        QTest::newRow("curriculum of no course") << Action([] { await(TeacherApi::curriculum({})); });
        QTest::newRow("update of no course")
            << Action([] { await(TeacherApi::updateCourse({}, courseDraft())); });
        QTest::newRow("chapter of no course")
            << Action([] { await(TeacherApi::createSection({}, u"A"_s, u"B"_s)); });
        QTest::newRow("lesson of no course") << lesson({}, u"1"_s);
        QTest::newRow("chapter id with letters") << lesson(u"301"_s, u"abc"_s);
        // Although 12.0 equals a whole number, the id is judged by its characters, so the dot is
        // enough to refuse it.
        QTest::newRow("chapter id with a fraction") << lesson(u"301"_s, u"12.0"_s);
        // An identifier is not trimmed, unlike the search text of the course list.
        QTest::newRow("chapter id with blanks") << lesson(u"301"_s, u" 12"_s);
        QTest::newRow("empty chapter id") << lesson(u"301"_s, u""_s);
        QTest::newRow("update of no lesson")
            << Action([] { await(TeacherApi::updateLesson({}, lessonDraft(u"T"_s, u"u"_s, u"mp4"_s, 1, false))); });
        QTest::newRow("delete of no lesson") << Action([] { await(TeacherApi::deleteLesson({})); });
        // Dot segments would be resolved away, reaching the parent path.
        QTest::newRow("delete of lesson ..") << Action([] { await(TeacherApi::deleteLesson(u".."_s)); });
        QTest::newRow("chapter of course .")
            << Action([] { await(TeacherApi::createSection(u"."_s, u"A"_s, u"B"_s)); });
    }

    void refusedBeforeSending()
    {
        QFETCH(Action, operation);
        // Any request would be answered with success, so a call that was not refused would return
        // normally and miss the expected "record" failure.
        service->onAny(StubReply::json(200, QByteArray(courseReply)));
        QCOMPARE(failureKind(operation), u"record"_s);
        QVERIFY(service->requests().isEmpty());
    }

    // An identifier is digits only: a signed one is refused before sending.
    void signedChapterIdIsRefused()
    {
        service->onJson("POST", u"/teacher/courses/301/lessons"_s, 200, "{}");
        // Common number parsers accept a leading plus, so parsing alone would let "+7" through as
        // 7. This checks the exception type itself, where the table tests compare the name that
        // failureKind gives.
        QVERIFY_THROWS_EXCEPTION(RecordError,
                                 await(TeacherApi::createLesson(u"301"_s, u"+7"_s, lessonDraft(u"T"_s, u"u"_s, u"iframe"_s, 1, false))));
        QVERIFY(service->requests().isEmpty());
    }

    // An identifier from a reply stays one path segment.
    void identifiersStayOneSegment_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("path");
        // The paths are compared in their escaped form. Unescaped, the slash would make two
        // segments and address something other than the lesson.
        QTest::newRow("slash") << u"a/b"_s << u"/teacher/lessons/a%2Fb"_s;
        QTest::newRow("query") << u"7?x=1"_s << u"/teacher/lessons/7%3Fx%3D1"_s;
        // Only one dot or two dots have a special meaning in a path, so three are an ordinary name
        // and go out unchanged, while refusedBeforeSending rejects "." and "..".
        QTest::newRow("three dots are no dot segment") << u"..."_s << u"/teacher/lessons/..."_s;
        QTest::newRow("blank") << u"1 2"_s << u"/teacher/lessons/1%202"_s;
    }

    void identifiersStayOneSegment()
    {
        QFETCH(QString, id);
        QFETCH(QString, path);
        service->onAny(StubReply::json(200, QByteArray("{}")));
        await(TeacherApi::deleteLesson(id));
        QCOMPARE(service->requests().size(), 1);
        QCOMPARE(service->last().path, path);
        // For the id "7?x=1" this proves that nothing after the question mark slipped out of the
        // path and into the query.
        QCOMPARE(service->last().query, QString());
    }

    void serviceErrorsPassThrough()
    {
        // An empty title and description are sent as they are; only the course id is checked
        // before sending. The failure carries the top-level message and not the text listed under
        // errors.
        service->onJson("POST", u"/teacher/courses/301/sections"_s, 422,
                        R"({"message":"The title field is required.","errors":{"title":["Required."]}})");
        QCOMPARE(failureKind([] { await(TeacherApi::createSection(u"301"_s, {}, {})); }),
                 u"api: The title field is required."_s);
        // With no body there is no message to pass on, so a general sentence with the status code
        // takes its place.
        service->onJson("GET", u"/teacher/dashboard"_s, 500, "");
        QCOMPARE(failureKind([] { await(TeacherApi::dashboard()); }),
                 u"api: Something went wrong (HTTP 500). Please try again."_s);
        service->onJson("GET", u"/learning-nodes"_s, 403, R"({"message":"Not allowed."})");
        QCOMPARE(failureKind([] { await(TeacherApi::learningNodes()); }), u"api: Not allowed."_s);
    }

    void createCourseSendsFieldsThenThumbnail()
    {
        service->onJson("POST", u"/teacher/courses"_s, 200, courseReply);
        // Picked for another field, the thumbnail still goes as "thumbnail_file".
        const Course course =
            await(TeacherApi::createCourse(courseDraft(picked(u"photo"_s, u"cover.png"_s, QByteArray("\x89PNG\0x", 6)))));
        QCOMPARE(course.id, u"310"_s);
        QCOMPARE(course.status, u"pending_approval"_s);

        const RecordedRequest request = service->last();
        QCOMPARE(request.method, QByteArray("POST"));
        // With a file to carry, the request has to be sent in parts and not as JSON like the
        // lesson calls.
        QVERIFY(!request.header("Content-Type").startsWith("application/json"));
        const QList<RecordedPart> parts = request.parts();
        // Eleven text parts and the file make twelve. Checking the count first also keeps the
        // indexing in the loop below within range.
        QCOMPARE(parts.size(), courseFields.size() + 1);
        for (qsizetype i = 0; i < courseFields.size(); ++i) {
            QCOMPARE(QString::fromUtf8(parts[i].name), courseFields[i].first);
            QCOMPARE(QString::fromUtf8(parts[i].body), courseFields[i].second);
            // A part with a file name would be taken for an upload, so the text parts must have
            // none.
            QVERIFY(!parts[i].filename);
        }
        const RecordedPart &file = parts.last();
        QCOMPARE(file.name, QByteArray("thumbnail_file"));
        QCOMPARE(file.filename, std::optional<QByteArray>("cover.png"));
        // The content type stays general and is not derived from the .png ending.
        QCOMPARE(file.contentType, QByteArray("application/octet-stream"));
        // The length is given because the data holds a zero byte. Without it the array would end
        // after the fourth byte, and the test could not tell whether the bytes after a zero
        // survive the upload.
        QCOMPARE(file.body, QByteArray("\x89PNG\0x", 6));
    }

    // An edit keeps the stored medium and leaves the empty long texts out.
    void updateCourseWithoutThumbnailSendsOnlyText()
    {
        service->onJson("POST", u"/teacher/courses/301"_s, 200, courseReply);
        CourseDraft course = courseDraft();
        // The four fields unset here must vanish from the request, and the two set after them must
        // appear. That turns the eleven parts of a new course into nine: 11 - 4 + 2.
        course.mediumId.reset();
        course.learningNodeId.reset();
        course.demoVideoUrl.reset();
        course.syllabusOverview.reset();
        course.discountPrice = u"999"_s;
        course.durationHours = u"40"_s;
        await(TeacherApi::updateCourse(u"301"_s, course));
        const RecordedRequest request = service->last();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, u"/teacher/courses/301"_s);
        QStringList sent;
        for (const RecordedPart &part : request.parts()) {
            QVERIFY(!part.filename);
            sent << QString::fromUtf8(part.name + '=' + part.body);
        }
        // The comparison covers order as well as content: the discount and the duration come
        // directly after the price. The thumbnail address is still sent empty, because the draft
        // holds an empty string there and was not reset.
        QCOMPARE(sent, (QStringList{u"title=Optics"_s, u"subtitle=Light for beginners"_s, u"price=1499"_s,
                                    u"discount_price=999"_s, u"duration_hours=40"_s, u"level=Beginner"_s,
                                    u"language=English"_s, u"thumbnail_url="_s, u"description=Rays & lenses"_s}));
    }

    // A file name is the user's: a quote or line break in it must not end the
    // part header or start a new one.
    void fileNameCannotBreakThePartHeader()
    {
        service->onJson("POST", u"/teacher/courses"_s, 200, courseReply);
        // The name closes the quoted value, adds a header line of its own and then a blank line,
        // which would end the part header if it were written out as it stands.
        const QString name = u"a\".png\r\nContent-Type: text/html\r\n\r\n<script>"_s;
        await(TeacherApi::createCourse(courseDraft(picked(u"thumbnail_file"_s, name, "img"))));
        const QList<RecordedPart> parts = service->last().parts();
        QCOMPARE(parts.size(), courseFields.size() + 1);
        // Index 2 is the title, as in courseFields. Finding it intact shows that the file name did
        // not disturb the parts before the file.
        QCOMPARE(parts[2].body, QByteArray("Optics"));
        const RecordedPart &file = parts.last();
        QCOMPARE(file.name, QByteArray("thumbnail_file"));
        // Only the quote, carriage return and line feed are escaped, as %22, %0D and %0A. The
        // colon, slash and angle brackets stay, since they cannot end the quoted name.
        QCOMPARE(file.filename, std::optional<QByteArray>("a%22.png%0D%0AContent-Type: text/html%0D%0A%0D%0A<script>"));
        // Had the line break taken effect, the text/html from the name could have appeared here as
        // the type of the part.
        QCOMPARE(file.contentType, QByteArray("application/octet-stream"));
        QCOMPARE(file.body, QByteArray("img"));
    }
};

// Runs the tests with a core application, which supplies the event loop for the HTTP traffic
// without needing a display. The .moc include after it is required because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTeacherApiCourses)
#include "test_teacher_api_courses.moc"
