// The student portal's endpoints for the demo student. Progress, doubts,
// attempts, purchases and profile changes are kept in memory, so they show up
// on the next load.

#include "config.h"
#include "sample_student.h"
#include "utils/json_fields.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Json::Array;
using Json::Object;
using Json::Value;

// The demo student's state, filled from the data files and then changed in place by the routes.
// findById() hands out pointers into these arrays, so a pointer must not be kept across an insert
// into the array it came from.
struct StudentDesk
{
    Array catalogue;
    Array mediums;
    // The order here is the order in which courses appear in replies. enrol() checks for the id
    // before appending, so a checkout adds no duplicate.
    QList<qint64> enrolled;
    QSet<qint64> completedLessons;
    // The course last opened, bought or given progress. The dashboard offers it for continuing,
    // and an id that matches no enrolled course, such as 0, leaves that offer null.
    qint64 lastCourseId = 0;
    // Keyed by the course id as text, with a day ready for display as the value, for example "5
    // Mar 2025" as enrol() writes it.
    Object enrolledAt;
    Array tests;
    Array attempts;
    Array doubts;
    Array orders;
    Object dashboard;
    Object profile;
    // One counter serves orders, doubts and attempts, so ids handed out at run time differ across
    // all three. The first one is 90001.
    qint64 lastId = 90'000;
    // Goes into the avatar's address, which gives each upload an address different from the one
    // before.
    int avatarUploads = 0;

    qint64 newId() { return ++lastId; }
};

// Returns a copy, and an empty array when the key holds none, so callers can loop without a check.
// Edits to the result do not reach the desk: a caller that changes the list has to store it back.
Array arrayIn(const Object &object, std::string_view key)
{
    const Array *items = Json::array(object, key);
    return items ? *items : Array();
}

// The same contract as arrayIn(): a copy, or an empty object when there is nothing to copy. Code
// that then calls at() on the result still needs the key to be there.
Object objectIn(const Object &object, std::string_view key)
{
    const Object *found = Json::object(object, key);
    return found ? *found : Object();
}

// Fills a local object and must not use desk(), directly or through helpers such as countsOf().
// desk() is still initialising its static while this runs, and entering it again at that point is
// undefined behaviour.
StudentDesk loadDesk()
{
    StudentDesk desk;
    const Object catalogue = SampleService::data(QStringLiteral("public_catalogue"));
    desk.catalogue = arrayIn(catalogue, "courses");
    desk.mediums = arrayIn(catalogue, "mediums");
    const Object portal = SampleService::data(QStringLiteral("student_portal"));
    for (const Value &id : arrayIn(portal, "enrolled_course_ids"))
        desk.enrolled.push_back(id.to_number<qint64>());
    for (const Value &id : arrayIn(portal, "completed_lesson_ids"))
        desk.completedLessons.insert(id.to_number<qint64>());
    desk.lastCourseId = Json::integer(portal, "last_course_id");
    desk.enrolledAt = objectIn(portal, "enrolled_at");
    desk.tests = arrayIn(portal, "tests");
    desk.attempts = arrayIn(portal, "attempts");
    desk.doubts = arrayIn(portal, "doubts");
    desk.orders = arrayIn(portal, "orders");
    desk.dashboard = objectIn(portal, "dashboard");
    desk.profile = objectIn(portal, "profile");
    return desk;
}

// One desk for the process: the checkout routes enrol into it too.
StudentDesk &desk()
{
    // Loaded on the first call and kept until the process ends. It belongs to the process and not
    // to a SampleService, so a second service in the same process would share these enrolments and
    // attempts.
    static StudentDesk instance = loadDesk();
    return instance;
}

// Read again from the data file on each call, so a caller may change the returned object freely:
// the change reaches that one reply and nothing else.
Object studentUser()
{
    return objectIn(SampleService::data(QStringLiteral("users")), "student");
}

QDateTime indiaTime(const QDateTime &time)
{
    // The offset is in seconds: 5 h 30 min is 18,000 + 1,800 = 19,800. The instant stays the same
    // and only its written form changes, so the ISO text ends in +05:30 whatever zone the machine
    // is in. A fixed offset is enough because India keeps no daylight saving time.
    return time.toOffsetFromUtc(19'800);
}

QString nowText()
{
    return indiaTime(QDateTime::currentDateTime()).toString(Qt::ISODate);
}

// Negative days give a past time, which is how sample attempts are dated relative to today.
QString daysFromNow(qint64 days)
{
    return indiaTime(QDateTime::currentDateTime().addDays(days)).toString(Qt::ISODate);
}

// Compares ids in text form, so a piece of the request path can be matched against a numeric id
// without conversion. The first match wins and no match gives nullptr. The result points into the
// array, so writing through it changes the stored item, and growing the array can leave it
// dangling. Pass another key to search by reference, as with "test_id" to find the attempt at a
// test.
Object *findById(Array &items, const QString &id, std::string_view key = "id")
{
    for (Value &item : items) {
        if (item.is_object() && Json::textForm(item.get_object(), key) == id)
            return &item.get_object();
    }
    return nullptr;
}

// The pointer stays usable after the call because the routes do not alter the catalogue once it is
// loaded. It is null for an unknown id.
const Object *catalogueCourse(qint64 id)
{
    return findById(desk().catalogue, QString::number(id));
}

// Courses refer to their medium by id, so the name has to be looked up. An id with no match gives
// an empty name.
QString mediumName(const Object &course)
{
    const Object *medium = findById(desk().mediums, Json::textForm(course, "medium_id"));
    return medium ? Json::text(*medium, "name") : QString();
}

struct Counts
{
    int total = 0;
    int completed = 0;
};

// Counts the course's own lessons and asks the desk about each, so completed cannot exceed total,
// and finished lessons of other courses do not matter. Sections of 3 and 5 lessons with 4 of them
// done give total 8 and completed 4. A course without sections gives two zeros, so callers must
// guard their division.
Counts countsOf(const Object &course)
{
    Counts counts;
    for (const Value &section : arrayIn(course, "sections")) {
        for (const Value &lesson : arrayIn(section.get_object(), "lessons")) {
            ++counts.total;
            if (desk().completedLessons.contains(Json::integer(lesson.get_object(), "id")))
                ++counts.completed;
        }
    }
    return counts;
}

// A catalogue course as the student's course record.
Object enrolledCourse(const Object &course)
{
    const Counts counts = countsOf(course);
    Array sections;
    for (const Value &sectionValue : arrayIn(course, "sections")) {
        const Object &section = sectionValue.get_object();
        Array lessons;
        for (const Value &lessonValue : arrayIn(section, "lessons")) {
            // A copy, so the completion flag goes into the reply and not into the shared
            // catalogue.
            Object lesson = lessonValue.get_object();
            lesson["is_completed"] = desk().completedLessons.contains(Json::integer(lesson, "id"));
            lessons.push_back(std::move(lesson));
        }
        Object shown{{"id", section.at("id")}, {"title", section.at("title")}, {"lessons", std::move(lessons)}};
        // An optional field: without a description the key is left out of the reply and not sent
        // as null.
        if (const Value *description = section.if_contains("description"))
            shown["description"] = *description;
        sections.push_back(std::move(shown));
    }
    const Object teacher = objectIn(course, "teacher");
    // Some names change on the way from catalogue to student record, such as "thumbnail" to
    // "thumbnail_url". The fields read with at() must be present in the catalogue course. Progress
    // is a fraction from 0 to 1, so 3 of 8 lessons give 0.375, and a course with no lessons gives
    // 0.0 because the division is skipped.
    return Object{
        {"id", course.at("id")},
        {"title", course.at("title")},
        {"subtitle", course.at("subtitle")},
        {"thumbnail_url", course.at("thumbnail")},
        {"teacher_name", teacher.at("name")},
        {"price", course.at("price")},
        {"discount_price", course.at("discount_price")},
        {"duration_text", course.at("duration_text")},
        {"total_lessons", counts.total},
        {"level", course.at("level")},
        {"language", Json::value(mediumName(course))},
        {"rating", course.at("rating")},
        {"enrollment_count", course.at("enrollment_count")},
        {"progress", counts.total ? double(counts.completed) / counts.total : 0.0},
        {"is_enrolled", true},
        {"status", "published"},
        {"sections", std::move(sections)},
    };
}

// Enrolled ids that the catalogue does not know are left out, so each course returned can be
// looked up there again. dashboard() relies on this when it dereferences the lookup without a
// check.
Array enrolledCourses()
{
    Array out;
    for (const qint64 id : std::as_const(desk().enrolled)) {
        if (const Object *course = catalogueCourse(id))
            out.push_back(enrolledCourse(*course));
    }
    return out;
}

// The enrolled course holding this lesson, or 0.
qint64 courseOfLesson(qint64 lessonId)
{
    // Searching the enrolled courses alone means that a lesson of any other course is reported as
    // not found, so progress cannot be saved for it.
    for (const qint64 courseId : std::as_const(desk().enrolled)) {
        const Object *course = catalogueCourse(courseId);
        if (!course)
            continue;
        for (const Value &section : arrayIn(*course, "sections")) {
            for (const Value &lesson : arrayIn(section.get_object(), "lessons")) {
                if (Json::integer(lesson.get_object(), "id") == lessonId)
                    return courseId;
            }
        }
    }
    // Zero stands for "no course", so it cannot serve as a real course id.
    return 0;
}

// The short English names of the months that end with the current one, as
// many as the sample has counts for.
Array recentMonths(const Object &activity)
{
    const Array *video = Json::array(activity, "video");
    const qsizetype count = video ? qsizetype(video->size()) : 0;
    const QDate today = QDate::currentDate();
    Array months;
    // Runs from the oldest month to the current one: with 6 counts in March the list is Oct, Nov,
    // Dec, Jan, Feb, Mar. addMonths() shortens the day where needed, so 31 March less one month
    // lands at the end of February and no month is skipped or repeated.
    for (qsizetype back = count - 1; back >= 0; --back)
        months.push_back(Json::value(QLocale(QLocale::English).monthName(today.addMonths(-int(back)).month(), QLocale::ShortFormat)));
    return months;
}

// Works all figures out afresh from the desk, so a saved lesson or a new enrolment shows on the
// next load. Only the parts under desk().dashboard are passed on as the data file has them.
Object dashboard()
{
    const Array courses = enrolledCourses();
    int total = 0, completed = 0, untouched = 0;
    // Remains null unless one of the enrolled courses is the last one used.
    Value continueCourse = nullptr;
    for (const Value &value : courses) {
        const Object &course = value.get_object();
        const Counts counts = countsOf(*catalogueCourse(Json::integer(course, "id")));
        total += counts.total;
        completed += counts.completed;
        // Lessons count as not started when their whole course is untouched. The open lessons of a
        // course with at least one finished lesson fall into the in-progress share instead.
        if (counts.completed == 0)
            untouched += counts.total;
        if (Json::integer(course, "id") == desk().lastCourseId)
            continueCourse = Object{{"id", course.at("id")}, {"title", course.at("title")}, {"progress", course.at("progress")}};
    }
    // Kept unrounded because two figures come from it: 5 of 15 lessons give 33.33, sent as 33.3 in
    // overall_progress and as 33 in the percent fields.
    const double overall = total ? 100.0 * completed / total : 0;
    const int completedPercent = int(std::lround(overall));
    // The in-progress share is what the other two leave of 100: with 40 lessons, 10 done and 12
    // untouched, the shares are 25, 30 and 45. Both are rounded separately and can add up to more
    // than 100: 1 done and 199 untouched of 200 round to 1 and 100, leaving -1, which the max()
    // below turns into 0.
    const int notStartedPercent = total ? int(std::lround(100.0 * untouched / total)) : 0;
    int newTests = 0;
    for (const Value &test : desk().tests) {
        const QString id = Json::textForm(test.get_object(), "id");
        // The first lookup goes by "test_id", since the attempts' own "id" is a different number.
        if (!findById(desk().attempts, id, "test_id") && Json::text(test.get_object(), "status") == QLatin1String("running"))
            ++newTests;
    }
    const Object &extra = desk().dashboard;
    const QDate today = QDate::currentDate();
    // Qt numbers weekdays from Monday 1 to Sunday 7. The remainder by 7 for start_day_of_week
    // turns that into Sunday 0 to Saturday 6, so a month beginning on a Wednesday gives 3 and one
    // beginning on a Sunday gives 0.
    return Object{
        {"stats", Object{{"enrolled_courses", courses.size()},
                         {"total_lessons", total},
                         {"completed_lessons", completed},
                         {"remaining_lessons", total - completed},
                         {"overall_progress", std::round(overall * 10) / 10},
                         {"overall_progress_percent", completedPercent},
                         {"total_points", extra.at("total_points")},
                         {"growth_percent", extra.at("growth_percent")},
                         {"student_new_tests_count", newTests}}},
        {"continue_learning", Object{{"course", std::move(continueCourse)}}},
        {"learning_activity", Object{{"months", recentMonths(extra.at("activity_data").as_object())},
                                     {"activity_data", extra.at("activity_data")}}},
        {"my_progress", Object{{"completed_percent", completedPercent},
                               {"in_progress_percent", std::max(0, 100 - completedPercent - notStartedPercent)},
                               {"not_started_percent", notStartedPercent}}},
        {"calendar", Object{{"month_name", Json::value(QLocale(QLocale::English).monthName(today.month()))},
                            {"current_day", today.day()},
                            {"days_in_month", today.daysInMonth()},
                            {"start_day_of_week", QDate(today.year(), today.month(), 1).dayOfWeek() % 7},
                            {"year", today.year()},
                            {"month", today.month()}}},
        {"assignments", extra.at("assignments")},
        {"schedule_items", extra.at("schedule_items")},
        {"recent_activities", extra.at("recent_activities")},
        {"courses", courses},
    };
}

// Each question falls into exactly one of the three counts, so together they equal the number of
// questions, and review holds one row per question in the test's order.
struct Score
{
    double obtained = 0;
    int correct = 0;
    int wrong = 0;
    int unanswered = 0;
    Array review;
};

// Expects answers keyed by question id in text form, with the chosen option's index as the value,
// which is how the submit route stores them. No score is kept with an attempt: each view calls
// this again, so the list, the history, the result and the certificate agree.
Score scoreOf(const Object &test, const Object &answers)
{
    Score score;
    // Zero unless the test turns negative marking on, so a per-question figure left in the data
    // has no effect by itself.
    const double penalty = Json::boolean(test, "has_negative_marking") ? Json::number(test, "negative_marking_per_question") : 0;
    for (const Value &value : arrayIn(test, "questions")) {
        const Object &question = value.get_object();
        const Value *chosen = answers.if_contains(Json::textForm(question, "id").toStdString());
        // A missing answer, or one that is not an integer, becomes -1, and any negative index is
        // treated as unanswered below. Unanswered questions cost nothing, even with negative
        // marking.
        const int selected = chosen && chosen->is_int64() ? int(chosen->get_int64()) : -1;
        const int correctIndex = Json::integer(question, "correct_index", -1);
        // A question that does not state its marks is worth one.
        const double marks = Json::number(question, "marks", 1);
        double obtained = 0;
        if (selected < 0) {
            ++score.unanswered;
        } else if (selected == correctIndex) {
            ++score.correct;
            obtained = marks;
        } else {
            ++score.wrong;
            // The data holds the penalty as a positive number of marks, and the sign is applied
            // here.
            obtained = -penalty;
        }
        score.obtained += obtained;
        score.review.push_back(Object{{"question_text", question.at("question_text")},
                                      {"options", question.at("options")},
                                      {"selected_index", selected < 0 ? Value(nullptr) : Value(selected)},
                                      {"correct_index", correctIndex},
                                      {"is_correct", selected == correctIndex},
                                      {"marks_obtained", obtained},
                                      {"explanation", question.contains("explanation") ? question.at("explanation") : Value(nullptr)}});
    }
    // The floor applies to the sum, not to single questions. One right answer at 1 mark and three
    // wrong at 0.5 each make 1 - 1.5 = -0.5, which becomes 0. The review rows keep their negative
    // marks, so adding them up can give less than the total shown.
    score.obtained = std::max(0.0, score.obtained);
    return score;
}

// Minutes and seconds are padded to two digits and there is no hour part: 125 seconds give "02m
// 05s" and 3725 give "62m 05s".
QString formattedTime(int seconds)
{
    return QStringLiteral("%1m %2s").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Attempts made while running carry the time they were sent. Sample attempts can carry a day
// offset instead, which is resolved against the current time, so their age stays the same whenever
// the service is run.
QString attemptTime(const Object &attempt)
{
    return Json::field(attempt, "submitted_at") ? Json::text(attempt, "submitted_at")
                                               : daysFromNow(Json::integer(attempt, "submitted_offset_days"));
}

// Visibility follows enrolment directly, so a course's tests appear as soon as a checkout has
// enrolled the student.
bool isVisible(const Object &test)
{
    return desk().enrolled.contains(Json::integer(test, "course_id"));
}

// A test as the student's list shows it: times relative to today, the
// student's own attempt, and no questions.
Object testCard(const Object &test)
{
    // Works on a copy, so the erasures leave the desk's test whole for scoring. The questions have
    // to go because they carry the correct answers, and the raw day offsets are replaced by real
    // times.
    Object card = test;
    card.erase("questions");
    card.erase("start_offset_days");
    card.erase("end_offset_days");
    // Both ends of the window and both comparisons use this one reading of the clock. A start
    // offset of 0 gives start equal to now, which is not upcoming, and an end offset of 0 is not
    // yet expired. As the window is worked out on each request, a test from -1 to 2 days stays
    // open however long the service runs.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime start = now.addDays(Json::integer(test, "start_offset_days"));
    const QDateTime end = now.addDays(Json::integer(test, "end_offset_days"));
    card["start_time"] = Json::value(indiaTime(start).toString(Qt::ISODate));
    card["end_time"] = Json::value(indiaTime(end).toString(Qt::ISODate));
    card["is_upcoming"] = start > now;
    card["is_expired"] = end < now;
    // Taken from the full test, since the card has already lost its questions.
    card["total_questions"] = arrayIn(test, "questions").size();
    const Object *attempt = findById(desk().attempts, Json::textForm(test, "id"), "test_id");
    card["attempted"] = attempt != nullptr;
    // Without an attempt both flags are false; with one, exactly one of them is true.
    card["is_approved"] = attempt && Json::boolean(*attempt, "is_approved");
    card["pending_approval"] = attempt && !Json::boolean(*attempt, "is_approved");
    // The score is added only once the attempt is approved. Until then score_obtained is not set
    // here and is_passed is false, so the list does not give away an unreleased result.
    if (attempt && Json::boolean(*attempt, "is_approved")) {
        const Score score = scoreOf(test, objectIn(*attempt, "answers"));
        card["score_obtained"] = score.obtained;
        card["is_passed"] = score.obtained >= Json::number(test, "passing_marks");
    } else {
        card["is_passed"] = false;
    }
    return card;
}

// Marks, percentage and the pass flag stay at zero or false until the attempt is approved, while
// the time taken and the date are shown from the start.
Object historyRow(const Object &attempt, const Object &test)
{
    const Score score = scoreOf(test, objectIn(attempt, "answers"));
    const bool approved = Json::boolean(attempt, "is_approved");
    // Multiplying by 1000 before rounding and dividing by 10 after keeps one decimal: 17.5 of 40
    // is 437.5, rounded to 438 and sent as 43.8. A total of zero gives 0.0 and no division.
    const double total = Json::number(test, "total_marks");
    const int seconds = Json::integer(attempt, "time_taken_seconds");
    return Object{{"test_id", test.at("id")},
                  {"test_title", test.at("title")},
                  {"course_title", test.at("course_title")},
                  {"submitted_at", Json::value(attemptTime(attempt))},
                  {"total_marks_obtained", approved ? score.obtained : 0.0},
                  {"total_marks", total},
                  {"percentage", approved && total > 0 ? std::round(score.obtained * 1000 / total) / 10 : 0.0},
                  {"time_taken_seconds", seconds},
                  {"formatted_time_taken", Json::value(formattedTime(seconds))},
                  {"is_passed", approved && score.obtained >= Json::number(test, "passing_marks")},
                  {"is_approved", approved},
                  {"status", approved ? "released" : "pending_review"}};
}

QString gatewayLabel(const QString &gateway)
{
    if (gateway == QLatin1String("paytm"))
        return QStringLiteral("Paytm UPI");
    if (gateway == QLatin1String("custom_qr"))
        return QStringLiteral("UPI QR (UTR verified)");
    // Any other gateway, an empty one included, gets this label.
    return QStringLiteral("Razorpay Online");
}

// Prices include 18% tax, so the tax is 18/118 of what was paid and is not added on top. For a
// base of 1500 and 1180 paid, the discount is 320, the tax 180 and the final amount 1180.
Object invoiceOf(const Object &order)
{
    const Object user = studentUser();
    const double paid = Json::number(order, "amount");
    // An order without a base amount uses the amount paid, which makes the discount zero.
    const double base = Json::number(order, "base_amount", paid);
    const QString number = Json::textForm(order, "order_number");
    // section() keeps everything from the third dash-separated piece on, so "KB-ORD-2025-0001"
    // becomes "INV-2025-0001". An order number with fewer pieces would leave just the prefix.
    return Object{{"invoice_number", Json::value(QStringLiteral("INV-") + number.section(QLatin1Char('-'), 2))},
                  {"order_number", order.at("order_number")},
                  {"date", order.at("date")},
                  {"course_title", order.at("course_title")},
                  {"course_medium", order.at("medium")},
                  {"student_name", user.at("name")},
                  {"student_email", user.at("email")},
                  {"amount", SampleForms::amount(base)},
                  {"discount_amount", SampleForms::amount(base - paid)},
                  {"gst_amount", SampleForms::amount(paid * 18 / 118)},
                  {"final_amount", SampleForms::amount(paid)},
                  {"payment_method", Json::value(gatewayLabel(Json::text(order, "gateway")))}};
}

using Handler = std::function<StubReply(SampleService::Call &)>;

// Student routes refuse a teacher's token.
SampleService::Route studentOnly(Handler handler)
{
    return [handler = std::move(handler)](SampleService::Call &call) {
        // These routes are registered as signedIn, so a missing or unknown token has already been
        // answered with 401. What reaches this check is a valid session, and 403 tells the client
        // that it belongs to another account.
        if (call.account != SampleStudent::account())
            return SampleService::error(403, QStringLiteral("This area is for students only."));
        return handler(call);
    };
}

} // namespace

bool SampleStudent::isEnrolled(qint64 courseId)
{
    return desk().enrolled.contains(courseId);
}

// Updates all that later replies read: the course list, the continue-learning course, the
// enrolment day and the order history. The course passed in must hold title, price, and a medium
// and teacher that each have a name.
void SampleStudent::enrol(const Json::Object &course, const QString &gateway, double amount,
                          const QString &paymentReference)
{
    StudentDesk &d = desk();
    const qint64 courseId = Json::integer(course, "id");
    // Makes a repeated checkout harmless: a course the student already has gets no second order,
    // and its enrolment day and the last-used course stay as they were.
    if (d.enrolled.contains(courseId))
        return;
    d.enrolled.push_back(courseId);
    d.lastCourseId = courseId;
    const QDateTime now = QDateTime::currentDateTime();
    const QString day = QLocale(QLocale::English).toString(now.date(), QStringLiteral("d MMM yyyy"));
    d.enrolledAt[QString::number(courseId).toStdString()] = Json::value(day);
    const qint64 id = d.newId();
    // The order number takes the year and the last four digits of the id, padded with zeros: id
    // 90001 in 2025 gives "KB-ORD-2025-0001". Orders are appended, so the array runs from oldest
    // to newest, which the payments route depends on when it reverses it.
    d.orders.push_back(Object{{"id", id},
                              {"order_number", Json::value(QStringLiteral("KB-ORD-%1-%2").arg(now.date().year()).arg(id % 10'000, 4, 10, QLatin1Char('0')))},
                              {"course_id", courseId},
                              {"course_title", course.at("title")},
                              {"medium", objectIn(course, "medium").at("name")},
                              {"teacher_name", objectIn(course, "teacher").at("name")},
                              {"payment_reference", Json::value(paymentReference)},
                              {"gateway", Json::value(gateway)},
                              {"amount", SampleForms::amount(amount)},
                              {"base_amount", course.at("price")},
                              {"date", Json::value(day)},
                              {"created_at", Json::value(nowText())}});
}

// Registration order does not matter among these routes: patterns must fit the whole path and an
// id part stops at a slash, so no two of them fit the same method and path.
void addStudentRoutes(SampleService &service)
{
    // Loads the data now, so the first request does not have to wait for it.
    desk();

    service.route("GET", QStringLiteral("/student/dashboard"), true, studentOnly([](SampleService::Call &) {
        return SampleService::ok(dashboard());
    }));

    service.route("GET", QStringLiteral("/student/courses"), true, studentOnly([](SampleService::Call &) {
        return SampleService::ok(Object{{"courses", enrolledCourses()}});
    }));

    service.route("GET", QStringLiteral("/student/courses/([^/]+)"), true, studentOnly([](SampleService::Call &call) {
        // Text that is not a number converts to 0 and so ends as a course that is not found,
        // unless the catalogue has a course 0.
        const qint64 id = call.arg(1).toLongLong();
        const Object *course = catalogueCourse(id);
        if (!course)
            return SampleForms::notFound(QStringLiteral("Course"));
        // Checked after existence, so an unknown course answers 404 and a known one that was not
        // bought answers 403.
        if (!desk().enrolled.contains(id))
            return SampleService::error(403, QStringLiteral("You are not enrolled in this course."));
        // Opening a course is enough to make it the one the dashboard offers to continue. A
        // refused request does not get this far.
        desk().lastCourseId = id;
        return SampleService::ok(Object{{"course", enrolledCourse(*course)}});
    }));

    service.route("POST", QStringLiteral("/student/progress"), true, studentOnly([](SampleService::Call &call) {
        const Object body = call.body().value_or(Object());
        const Value *lessonId = body.if_contains("lesson_id");
        // The id must be a JSON integer; the text "12" is refused with 422.
        if (!lessonId || !lessonId->is_int64())
            return SampleForms::invalid({{QStringLiteral("lesson_id"), QStringLiteral("The lesson id must be an integer.")}});
        const qint64 courseId = courseOfLesson(lessonId->get_int64());
        if (!courseId)
            return SampleForms::notFound(QStringLiteral("Lesson"));
        // Leaving is_completed out means completed, and false takes the mark away again. The ids
        // form a set, so sending the same state twice changes nothing.
        if (Json::boolean(body, "is_completed", true))
            desk().completedLessons.insert(lessonId->get_int64());
        else
            desk().completedLessons.remove(lessonId->get_int64());
        desk().lastCourseId = courseId;
        // Counted after the change, so the reply already includes this lesson. The lookup cannot
        // be null here because courseOfLesson() returns an id only after finding that course in
        // the catalogue.
        const Counts counts = countsOf(*catalogueCourse(courseId));
        return SampleService::ok(Object{{"success", true},
                                        {"message", "Progress saved."},
                                        {"course_progress", counts.total ? double(counts.completed) / counts.total : 0.0}});
    }));

    service.route("GET", QStringLiteral("/student/doubts"), true, studentOnly([](SampleService::Call &) {
        return SampleService::ok(Object{{"doubts", desk().doubts}});
    }));

    service.route("POST", QStringLiteral("/student/doubts"), true, studentOnly([](SampleService::Call &call) {
        const Object body = call.body().value_or(Object());
        const Value *courseId = body.if_contains("course_id");
        const QString subject = Json::textForm(body, "subject").trimmed();
        const QString question = Json::textForm(body, "question").trimmed();
        // Problems are collected and not returned one at a time, so the client can mark all wrong
        // fields at once. Their order matters, as invalid() uses the first as the overall message.
        QList<std::pair<QString, QString>> problems;
        // The order of these tests matters: the pointer is checked before its type, and the type
        // before the value is read.
        if (!courseId || !courseId->is_int64() || !desk().enrolled.contains(courseId->get_int64()))
            problems.push_back({QStringLiteral("course_id"), QStringLiteral("Please choose one of your enrolled courses.")});
        if (subject.isEmpty())
            problems.push_back({QStringLiteral("subject"), QStringLiteral("The subject field is required.")});
        // Measured after trimming, so blanks do not help a short question past the limit: four
        // characters are refused and five accepted.
        if (question.size() < 5)
            problems.push_back({QStringLiteral("question"), QStringLiteral("Please describe your doubt in a few words.")});
        if (!problems.isEmpty())
            return SampleForms::invalid(problems);
        const Object &course = *catalogueCourse(courseId->get_int64());
        const Object teacher = objectIn(course, "teacher");
        const QString now = nowText();
        const Object user = studentUser();
        // The question is also the first entry in replies, which is why the message count starts
        // at 1. The reply route later sets the count from the length of that list, so the two must
        // begin in step.
        Object doubt{{"id", desk().newId()},
                     {"student_name", user.at("name")},
                     {"teacher_name", teacher.at("name")},
                     {"teacher_code_display", Json::value(QStringLiteral("KB-T-") + Json::textForm(teacher, "id"))},
                     {"course_id", course.at("id")},
                     {"course_title", course.at("title")},
                     {"subject", Json::value(subject)},
                     {"question", Json::value(question)},
                     {"status", "pending"},
                     {"created_at", Json::value(now)},
                     {"last_activity_at", Json::value(now)},
                     {"total_messages_count", 1},
                     {"last_message_snippet", Json::value(question.left(80))},
                     {"unread", false},
                     {"replies", Array{Object{{"sender_name", user.at("name")},
                                              {"sender_role", "student"},
                                              {"message", Json::value(question)},
                                              {"sent_at", Json::value(now)}}}}};
        // Goes to the front, so the list runs from newest to oldest. The reply below is built from
        // the local copy, not from the array.
        desk().doubts.insert(desk().doubts.begin(), doubt);
        return SampleService::ok(Object{{"message", "Your doubt has been sent to the teacher."}, {"doubt", doubt}});
    }));

    service.route("POST", QStringLiteral("/student/doubts/([^/]+)/reply"), true, studentOnly([](SampleService::Call &call) {
        // Points at the stored doubt, so the assignments below change the desk itself. That holds
        // because nothing is added to the doubts while this handler runs.
        Object *doubt = findById(desk().doubts, call.arg(1));
        if (!doubt)
            return SampleForms::notFound(QStringLiteral("Doubt"));
        const QString status = Json::textForm(*doubt, "status");
        // Tested before the message, so a closed doubt is reported as closed even when the text is
        // empty.
        if (status == QLatin1String("rejected") || status == QLatin1String("closed"))
            return SampleService::error(422, QStringLiteral("This doubt is closed. Please ask a new one."));
        const QString message = Json::textForm(call.body().value_or(Object()), "message").trimmed();
        if (message.isEmpty())
            return SampleForms::invalid({{QStringLiteral("message"), QStringLiteral("The message field is required.")}});
        const QString now = nowText();
        // arrayIn() gives a copy, so the longer list has to be assigned back. The count below is
        // read before the list is moved away, since a moved-from array no longer has a size to
        // rely on.
        Array replies = arrayIn(*doubt, "replies");
        replies.push_back(Object{{"sender_name", studentUser().at("name")},
                                 {"sender_role", "student"},
                                 {"message", Json::value(message)},
                                 {"sent_at", Json::value(now)}});
        (*doubt)["total_messages_count"] = replies.size();
        (*doubt)["replies"] = std::move(replies);
        (*doubt)["last_activity_at"] = Json::value(now);
        (*doubt)["last_message_snippet"] = Json::value(message.left(80));
        (*doubt)["unread"] = false;
        return SampleService::ok(Object{{"message", "Reply sent."}, {"doubt", *doubt}});
    }));

    service.route("GET", QStringLiteral("/student/payments"), true, studentOnly([](SampleService::Call &) {
        double spent = 0;
        for (const Value &order : desk().orders)
            spent += Json::number(order.get_object(), "amount");
        Array enrollments;
        // Rows come from the enrolments and not from the orders, so a course the sample data
        // enrols without an order is still listed.
        for (const qint64 id : std::as_const(desk().enrolled)) {
            const Object *course = catalogueCourse(id);
            if (!course)
                continue;
            const Object *order = findById(desk().orders, QString::number(id), "course_id");
            // The row id is derived from the course id, so it is the same on each load: course 12
            // gives 8012. A course without a recorded enrolment day shows "Active" in its place.
            Object row{{"id", 8000 + id},
                       {"course_id", id},
                       {"course_title", course->at("title")},
                       {"teacher_name", objectIn(*course, "teacher").at("name")},
                       {"medium", Json::value(mediumName(*course))},
                       {"enrolled_at", Json::field(desk().enrolledAt, QString::number(id).toStdString())
                            ? desk().enrolledAt.at(QString::number(id).toStdString()) : Value("Active")}};
            // The key is left out, not sent as null, when the course has no order.
            if (order)
                row["order_number"] = order->at("order_number");
            enrollments.push_back(std::move(row));
        }
        // Reverses a copy to send the newest order first. The desk has to keep its oldest-first
        // order, or each load would turn the list round again.
        Array orders = desk().orders;
        std::reverse(orders.begin(), orders.end());
        return SampleService::ok(Object{{"stats", Object{{"active_courses_count", enrollments.size()}, {"total_spent", SampleForms::amount(spent)}}},
                                        {"orders", std::move(orders)},
                                        {"enrollments", std::move(enrollments)}});
    }));

    service.route("GET", QStringLiteral("/student/invoice/([^/]+)"), true, studentOnly([](SampleService::Call &call) {
        // The path carries the order's id, not its printed order number.
        const Object *order = findById(desk().orders, call.arg(1));
        if (!order)
            return SampleForms::notFound(QStringLiteral("Invoice"));
        return SampleService::ok(Object{{"invoice", invoiceOf(*order)}});
    }));

    service.route("GET", QStringLiteral("/student/profile"), true, studentOnly([](SampleService::Call &) {
        // The avatar is stored with the profile but clients get it inside "user", so it is moved
        // across in this copy. Erasing it from the copy leaves the stored one in place. Without an
        // upload or a sample value it goes out as null.
        Object reply = desk().profile;
        Object user = studentUser();
        user["avatar_url"] = reply.contains("avatar_url") ? reply.at("avatar_url") : Value(nullptr);
        reply.erase("avatar_url");
        reply["user"] = std::move(user);
        return SampleService::ok(reply);
    }));

    service.route("POST", QStringLiteral("/student/profile"), true, studentOnly([](SampleService::Call &call) {
        const QHash<QString, QString> form = SampleForms::fields(call.request);
        // All checks come before the first write, so a refused form leaves the stored profile as
        // it was.
        if (form.value(QStringLiteral("name")).trimmed().isEmpty())
            return SampleForms::invalid({{QStringLiteral("name"), QStringLiteral("The name field is required.")}});
        const QString pin = form.value(QStringLiteral("pin_code")).trimmed();
        // The code is optional: a blank one passes.
        if (!pin.isEmpty() && pin.size() != 6)
            return SampleForms::invalid({{QStringLiteral("pin_code"), QStringLiteral("The postal code must be 6 digits.")}});
        Object &profile = desk().profile;
        // All five are overwritten on each save, and one missing from the form is stored as empty
        // text, so a client has to send them all and not just the ones that changed.
        for (const char *key : {"bio", "address", "city", "state", "pin_code"})
            profile[key] = Json::value(form.value(QString::fromLatin1(key)));
        // Unlike the five above, the medium keeps its value when the form does not mention it.
        if (form.contains(QStringLiteral("registered_medium_id")))
            profile["medium_id"] = form.value(QStringLiteral("registered_medium_id")).toLongLong();
        for (const RecordedPart &part : call.request.parts()) {
            // Takes a file part named "avatar" that has content. An empty one, as a form sends
            // when no file was chosen, keeps the former picture. The image itself is not stored;
            // just its address changes, with the counter raised first so that the first upload
            // ends in "-1.png".
            if (part.filename && part.name == "avatar" && !part.body.isEmpty())
                profile["avatar_url"] = Json::value(QStringLiteral("/storage/avatars/student-101-%1.png").arg(++desk().avatarUploads));
        }
        Object user = studentUser();
        user["name"] = Json::value(form.value(QStringLiteral("name")).trimmed());
        if (form.contains(QStringLiteral("email")))
            user["email"] = Json::value(form.value(QStringLiteral("email")));
        user["avatar_url"] = profile.contains("avatar_url") ? profile.at("avatar_url") : Value(nullptr);
        return SampleService::ok(Object{{"message", "Profile updated successfully."}, {"user", std::move(user)}});
    }));

    // Captures the service by reference because the PIN lives there and is shared with sign-in.
    // The service owns the route table that holds this handler, so it outlives the handler as long
    // as it is not moved.
    service.route("POST", QStringLiteral("/student/change-pin"), true, studentOnly([&service](SampleService::Call &call) {
        const QHash<QString, QString> form = SampleForms::fields(call.request);
        // The current PIN is checked before anything is said about the new one. A missing field
        // reads as empty text and is compared like any other value.
        if (form.value(QStringLiteral("current_pin")) != service.studentPin())
            return SampleForms::invalid({{QStringLiteral("current_pin"), QStringLiteral("The current PIN is incorrect.")}});
        const QString pin = form.value(QStringLiteral("new_pin"));
        if (pin.size() < 4)
            return SampleForms::invalid({{QStringLiteral("new_pin"), QStringLiteral("The new PIN must be at least 4 digits.")}});
        if (pin != form.value(QStringLiteral("new_pin_confirmation")))
            return SampleForms::invalid({{QStringLiteral("new_pin"), QStringLiteral("The new PIN confirmation does not match.")}});
        // Reached only when all three checks have passed, so a failed attempt leaves the old PIN
        // in force.
        service.setStudentPin(pin);
        return SampleService::ok(Object{{"message", "PIN changed successfully. Please log in again."}});
    }));

    service.route("GET", QStringLiteral("/student/tests"), true, studentOnly([](SampleService::Call &) {
        Array tests, history;
        for (const Value &value : desk().tests) {
            const Object &test = value.get_object();
            if (isVisible(test))
                tests.push_back(testCard(test));
        }
        for (const Value &value : desk().attempts) {
            const Object &attempt = value.get_object();
            // An attempt whose test is no longer in the data is dropped from the history, since
            // its title and marks come from the test. Unlike the list above, the history does not
            // ask for enrolment.
            if (const Object *test = findById(desk().tests, Json::textForm(attempt, "test_id")))
                history.push_back(historyRow(attempt, *test));
        }
        return SampleService::ok(Object{{"tests", std::move(tests)}, {"attempts", std::move(history)}});
    }));

    service.route("GET", QStringLiteral("/student/tests/([^/]+)"), true, studentOnly([](SampleService::Call &call) {
        const Object *test = findById(desk().tests, call.arg(1));
        // A test of a course the student is not enrolled in gets the same answer as one that does
        // not exist.
        if (!test || !isVisible(*test))
            return SampleForms::notFound(QStringLiteral("Test"));
        // The card already holds the time window and the attempt flags, so the checks below read
        // them from it and cannot disagree with the list.
        const Object card = testCard(*test);
        if (Json::boolean(card, "is_upcoming"))
            return SampleService::error(403, QStringLiteral("This test has not started yet."));
        if (Json::boolean(card, "is_expired"))
            return SampleService::error(403, QStringLiteral("This test is closed."));
        if (Json::boolean(card, "attempted") && Json::boolean(card, "one_attempt_only"))
            return SampleService::error(403, QStringLiteral("You have already attempted this test."));
        Object shown = card;
        Array questions;
        for (const Value &value : arrayIn(*test, "questions")) {
            // A copy without the answer and its explanation, as the student is about to sit the
            // test. Both are sent later in the result's review rows.
            Object question = value.get_object();
            question.erase("correct_index");
            question.erase("explanation");
            questions.push_back(std::move(question));
        }
        shown["questions"] = std::move(questions);
        return SampleService::ok(Object{{"test", std::move(shown)}});
    }));

    service.route("POST", QStringLiteral("/student/tests/([^/]+)/submit"), true, studentOnly([](SampleService::Call &call) {
        const Object *test = findById(desk().tests, call.arg(1));
        if (!test || !isVisible(*test))
            return SampleForms::notFound(QStringLiteral("Test"));
        // A test that does not say otherwise allows one attempt. Pending attempts count too, so a
        // second submission is refused before the first has been approved.
        if (findById(desk().attempts, call.arg(1), "test_id") && Json::boolean(*test, "one_attempt_only", true))
            return SampleService::error(403, QStringLiteral("You have already attempted this test."));
        const Object body = call.body().value_or(Object());
        const Value *list = body.if_contains("answers");
        if (!list || !list->is_array())
            return SampleForms::invalid({{QStringLiteral("answers"), QStringLiteral("The answers field must be a list.")}});
        // Turns the list into an object keyed by question id, the form scoreOf() looks answers up
        // in. If a question is sent twice, the later selection replaces the earlier one.
        Object answers;
        int attempted = 0;
        for (const Value &item : list->get_array()) {
            if (!item.is_object())
                continue;
            const Object &answer = item.get_object();
            const Value *selected = answer.if_contains("selected_index");
            // Entries with a null or missing selection are not stored, and scoring later counts
            // those questions as unanswered. An empty list is accepted.
            if (selected && selected->is_int64()) {
                answers[Json::textForm(answer, "question_id").toStdString()] = *selected;
                ++attempted;
            }
        }
        const int seconds = Json::integer(body, "time_taken_seconds");
        const qint64 id = desk().newId();
        // Stored unapproved, so the test's card shows it as pending and its history row withholds
        // the marks. Only the raw selections are saved; the reply gives counts and no score.
        desk().attempts.push_back(Object{{"id", id},
                                         {"test_id", test->at("id")},
                                         {"submitted_at", Json::value(nowText())},
                                         {"time_taken_seconds", seconds},
                                         {"is_approved", false},
                                         {"answers", std::move(answers)}});
        return SampleService::ok(Object{
            {"message", "Test submitted. Your teacher will release the result after review."},
            {"attempt", Object{{"id", id},
                               {"test_id", test->at("id")},
                               {"attempted_questions", attempted},
                               {"total_questions", arrayIn(*test, "questions").size()},
                               {"time_taken_seconds", seconds},
                               {"status", "submitted"}}}});
    }));

    service.route("GET", QStringLiteral("/student/tests/([^/]+)/result"), true, studentOnly([](SampleService::Call &call) {
        const Object *test = findById(desk().tests, call.arg(1));
        const Object *attempt = findById(desk().attempts, call.arg(1), "test_id");
        if (!test || !attempt)
            return SampleForms::notFound(QStringLiteral("Attempt"));
        // The 403 is distinct from the 404 above: the attempt exists but its result is held back.
        if (!Json::boolean(*attempt, "is_approved"))
            return SampleService::error(403, QStringLiteral("Your result has not been released by the teacher yet."));
        // Scored from the stored selections at the time of the request, by the same function as
        // the list and history, so the figures match.
        const Score score = scoreOf(*test, objectIn(*attempt, "answers"));
        const double total = Json::number(*test, "total_marks");
        return SampleService::ok(Object{{"result", Object{
            {"test_id", test->at("id")},
            {"test_title", test->at("title")},
            {"course_title", test->at("course_title")},
            {"teacher_name", test->at("teacher_name")},
            {"score_obtained", score.obtained},
            {"total_marks", total},
            {"percentage", total > 0 ? std::round(score.obtained * 1000 / total) / 10 : 0.0},
            {"is_passed", score.obtained >= Json::number(*test, "passing_marks")},
            {"correct_answers", score.correct},
            {"wrong_answers", score.wrong},
            {"unanswered_questions", score.unanswered},
            {"time_taken_seconds", attempt->at("time_taken_seconds")},
            {"submitted_at", Json::value(attemptTime(*attempt))},
            {"answers", score.review}}}});
    }));

    service.route("GET", QStringLiteral("/student/tests/([^/]+)/certificate"), true, studentOnly([](SampleService::Call &call) {
        const Object *test = findById(desk().tests, call.arg(1));
        const Object *attempt = findById(desk().attempts, call.arg(1), "test_id");
        // An unapproved attempt answers 404 here, where the result route answers 403: until
        // release there is no certificate to speak of.
        if (!test || !attempt || !Json::boolean(*attempt, "is_approved"))
            return SampleForms::notFound(QStringLiteral("Certificate"));
        const Score score = scoreOf(*test, objectIn(*attempt, "answers"));
        const double total = Json::number(*test, "total_marks");
        // Reaching the passing marks exactly is a pass, the same rule as is_passed in the other
        // replies.
        if (score.obtained < Json::number(*test, "passing_marks"))
            return SampleService::error(403, QStringLiteral("A certificate is issued only for a passed test."));
        const Object user = studentUser();
        // The number is made of the test's and the student's ids, with no counter or date, so
        // asking again gives the same certificate number: test 5 and student 101 give
        // "KB-CERT-5-101". The issue date is the time the attempt was submitted, not the time of
        // this request.
        return SampleService::ok(Object{{"certificate", Object{
            {"certificate_number", Json::value(QStringLiteral("KB-CERT-%1-%2").arg(Json::textForm(*test, "id"), Json::textForm(user, "id")))},
            {"student_name", user.at("name")},
            {"test_title", test->at("title")},
            {"course_title", test->at("course_title")},
            {"teacher_name", test->at("teacher_name")},
            {"score_obtained", score.obtained},
            {"total_marks", total},
            {"percentage", total > 0 ? std::round(score.obtained * 1000 / total) / 10 : 0.0},
            {"issued_at", Json::value(attemptTime(*attempt))},
            {"avatar_url", user.at("avatar_url")}}}});
    }));
}
