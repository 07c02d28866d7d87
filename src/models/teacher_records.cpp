/*
 * Reads the teacher portal's JSON replies into records. Nested blocks mostly come through blockOf,
 * so that a missing block reads like an empty one, and a static default-built record supplies
 * fallbacks from the header's initialisers. The helpers in the unnamed namespace handle
 * alternative keys, numbers whose absence matters, and lists of plain values. Where a reply leaves
 * out a count that its lists can give, the count is worked out from them, so those lists are read
 * first and moved into the record only after the counting is done.
 */
#include "models/teacher_records.h"

#include "utils/formatters.h"
#include "utils/json_fields.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// An optional block reads as an empty object when absent; anything but an object fails.
const Json::Object &blockOf(const Json::Object &parent, std::string_view key)
{
    // Static because a reference to it is returned and must outlive the call; all callers share
    // this one object.
    static const Json::Object empty;
    const Json::Object *block = Json::object(parent, key);
    return block ? *block : empty;
}

// The first of the keys that holds a value; later keys are not looked at.
std::optional<double> firstNumber(const Json::Object &object, std::initializer_list<std::string_view> keys)
{
    // Presence decides, not the value: with "settled_payout" at 0 and "paid_out" at 50 the result
    // is 0. A value of the wrong kind under an earlier key is handed to Json::number too, not
    // passed over for the next key.
    for (const std::string_view key : keys) {
        if (Json::field(object, key))
            return Json::number(object, key);
    }
    return std::nullopt;
}

// Keeps "not sent" apart from a sent 0, so that callers can count for themselves only when the
// service gave no figure.
std::optional<int> optWhole(const Json::Object &object, std::string_view key)
{
    if (!Json::field(object, key))
        return std::nullopt;
    return Json::whole(object, key);
}

// The top-level key, else the one in the block; the second is read only when the first holds nothing.
std::optional<int> firstWhole(const Json::Object &top, std::string_view topKey, const Json::Object &block,
                              std::string_view blockKey)
{
    // Tests the optional, not the number in it: a top-level 0 beside a 5 in the block gives 0.
    if (std::optional<int> value = optWhole(top, topKey))
        return value;
    return optWhole(block, blockKey);
}

// The counterpart of optWhole for values read with Json::integer; the profile uses it to keep
// unknown years of experience apart from 0 years.
std::optional<int> optInteger(const Json::Object &object, std::string_view key)
{
    if (!Json::field(object, key))
        return std::nullopt;
    return Json::integer(object, key);
}

QStringList texts(const Json::Object &parent, std::string_view key)
{
    // An absent list gives an empty one.
    QStringList out;
    if (const Json::Array *items = Json::array(parent, key)) {
        for (const Json::Value &item : *items) {
            // One item of another kind fails the list instead of being skipped, since a dropped
            // month label would shift the later ones against the activity series.
            if (!item.is_string())
                Json::fail(key, "a list of texts");
            out << Json::toQString(item.get_string());
        }
    }
    return out;
}

// Numbers with their fractions dropped toward zero.
QList<int> series(const Json::Object &parent, std::string_view key)
{
    QList<int> out;
    if (const Json::Array *items = Json::array(parent, key)) {
        for (const Json::Value &item : *items) {
            if (!item.is_number())
                Json::fail(key, "a list of numbers");
            // Truncated before the range test, so 3.9 gives 3, -3.9 gives -3, and 2147483647.9
            // still fits as 2147483647.
            const double value = std::trunc(item.to_number<double>());
            // This has to come before the cast, because converting a double outside int's range is
            // undefined behaviour. Written as a negated "in range" so that a NaN, which compares
            // false with everything, fails as well.
            if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()))
                Json::fail(key, "a list of numbers in range");
            out << int(value);
        }
    }
    return out;
}

template<typename R, typename Pred>
int countOf(const QList<R> &items, Pred pred)
{
    // std::count_if returns the list's wider difference type; the records hold their counts as
    // int.
    return int(std::count_if(items.cbegin(), items.cend(), pred));
}

// The kept fields of a course never hold these; they only have to be of the right kind.
void validateDashboardExtras(const Json::Object &json, const Json::Object &stats)
{
    // The results are dropped on purpose: each call is made for the check that comes with reading.
    for (const std::string_view key : {"pending_reviews", "student_satisfaction", "monthly_growth"})
        Json::integer(stats, key);
    for (const std::string_view key : {"avg_rating", "admin_commission_percentage", "admin_earnings"})
        Json::number(stats, key);
    // Only the first key present is read, so when "total_sales" is there "total_gross_sales" goes
    // unchecked.
    firstNumber(stats, {"total_sales", "total_gross_sales"});

    const Json::Object &distribution = blockOf(json, "course_progress_distribution");
    for (const std::string_view key : {"completed_percent", "in_progress_percent", "draft_percent"})
        Json::integer(distribution, key);

    // Asks only for a list; the items are not looked at here.
    Json::array(json, "upcoming_classes");

    const Json::Object &calendar = blockOf(json, "calendar");
    Json::text(calendar, "month_name");
    for (const std::string_view key : {"current_day", "days_in_month", "start_day_of_week"})
        Json::integer(calendar, key);

    // Json::list collects what the reader returns, so the 0 is a mere filler for a list that is
    // thrown away.
    Json::list(json, "recent_payouts", [](const Json::Object &payout) {
        Json::text(payout, "course_title");
        Json::text(payout, "student_name");
        Json::number(payout, "teacher_amount");
        Json::text(payout, "paid_at");
        return 0;
    });
}

// Both lists are read, whichever is shown.
QList<TeacherRecentActivity> recentRows(const Json::Object &json)
{
    QList<TeacherRecentActivity> submissions = Json::listOf<TeacherRecentActivity>(json, "recent_submissions");
    QList<TeacherRecentActivity> activities = Json::listOf<TeacherRecentActivity>(json, "recent_activities");
    // The lists are never merged: one submission and five activities show one row, and the
    // activities appear only when there are no submissions.
    return submissions.isEmpty() ? activities : submissions;
}

} // namespace

// Takes either a "payout_details" block, as in the dashboard and earnings replies, or the whole
// profile reply, which has the same keys at its top level. A key changed here changes for all
// three.
PayoutDetails PayoutDetails::fromJson(const Json::Object &json)
{
    static const PayoutDetails defaults;
    // Only the method has a fallback; an account field that was not sent stays absent, which
    // differs from an empty text.
    return {
        .payoutMethod = Json::text(json, "payout_method", defaults.payoutMethod),
        .upiId = Json::optText(json, "upi_id"),
        .bankName = Json::optText(json, "bank_name"),
        .bankAccountNumber = Json::optText(json, "bank_account_number"),
        .bankIfsc = Json::optText(json, "bank_ifsc"),
        .bankAccountHolder = Json::optText(json, "bank_account_holder"),
    };
}

TeacherCourseOption TeacherCourseOption::fromJson(const Json::Object &json)
{
    static const TeacherCourseOption defaults;
    // The id is read in its text form, so a number serves as an id too; the title is read as a
    // plain text.
    return {
        .id = Json::textForm(json, "id", defaults.id),
        .title = Json::text(json, "title", defaults.title),
    };
}

TeacherRecentActivity TeacherRecentActivity::fromJson(const Json::Object &json)
{
    static const TeacherRecentActivity defaults;
    // The inner call for "task_title" is an argument of the outer one, so it runs even when
    // "title" is present. The order of choice is "title", then "task_title", then the default.
    return {
        .studentName = Json::textForm(json, "student_name", defaults.studentName),
        .title = Json::textForm(json, "title", Json::textForm(json, "task_title", defaults.title)),
        .courseTitle = Json::textForm(json, "course_title", defaults.courseTitle),
        .status = Json::textForm(json, "status", defaults.status),
        .time = Json::textForm(json, "time", defaults.time),
    };
}

TeacherDashboardData TeacherDashboardData::fromJson(const Json::Object &json)
{
    static const TeacherDashboardData defaults;
    const Json::Object &stats = blockOf(json, "stats");
    const Json::Object &activity = blockOf(json, "teaching_activity");
    // When "teaching_activity" is absent this looks inside the shared empty object and gets it
    // back, so the four series come out empty.
    const Json::Object &activityData = blockOf(activity, "activity_data");
    // Run before the record is built, so a bad value among the fields that are not kept rejects
    // the reply before its lists are read.
    validateDashboardExtras(json, stats);

    // Earnings and settled payout accept several key names, tried in the order given. The months
    // and the series are read independently, each with the length it was sent with.
    return {
        .totalStudents = Json::integer(stats, "total_students", defaults.totalStudents),
        .activeCourses = Json::integer(stats, "active_courses", defaults.activeCourses),
        .teacherSharePercentage = Json::number(stats, "teacher_share_percentage", defaults.teacherSharePercentage),
        .teacherEarnings = firstNumber(stats, {"teacher_earnings", "total_earnings", "total_earned"})
                               .value_or(defaults.teacherEarnings),
        .settledPayout = firstNumber(stats, {"settled_payout", "paid_out"}).value_or(defaults.settledPayout),
        .pendingPayout = Json::number(stats, "pending_payout", defaults.pendingPayout),
        .months = texts(activity, "months"),
        .liveClassActivity = series(activityData, "live_classes"),
        .lessonActivity = series(activityData, "lessons"),
        .assignmentActivity = series(activityData, "assignments"),
        .quizActivity = series(activityData, "quizzes"),
        .recentActivity = recentRows(json),
        .courses = Json::listOf<Course>(json, "courses"),
        .payoutDetails = PayoutDetails::fromJson(blockOf(json, "payout_details")),
    };
}

TeacherCoursesPayload TeacherCoursesPayload::fromJson(const Json::Object &json)
{
    static const TeacherCoursesPayload defaults;
    // Read ahead of the counts below, which fall back on this list.
    QList<Course> courses = Json::listOf<Course>(json, "courses");
    const Json::Object &teacher = blockOf(json, "teacher");
    const Json::Object &stats = blockOf(json, "stats");
    // Read for its check only; the record has no field for it.
    Json::number(stats, "total_lessons");

    const double commission = Json::number(teacher, "admin_commission_percentage", defaults.adminCommissionPercentage);
    // Without a percentage of its own the teacher gets what the commission leaves: a commission of
    // 25 gives 75, and with neither key sent the default 20 gives 80. When both are sent they are
    // taken as they are, with no check that they add up to 100.
    const double payout = Json::optNumber(teacher, "teacher_payout_percentage").value_or(100 - commission);
    // Holds the list by reference, so it may only be called before the list is moved into the
    // result.
    const auto withStatus = [&courses](QLatin1String status) {
        return countOf(courses, [status](const Course &course) { return course.status == status; });
    };
    // Each count falls back separately. For two published courses and one draft with no "stats",
    // the four come to 3, 2, 0 and 1. The argument of value_or is evaluated either way, so the
    // list is counted even when the service sent the figure.
    const int total = optWhole(stats, "total_courses").value_or(int(courses.size()));
    const int published = optWhole(stats, "published_courses").value_or(withStatus(QLatin1String("published")));
    const int pending = optWhole(stats, "pending_courses").value_or(withStatus(QLatin1String("pending_approval")));
    const int draft = optWhole(stats, "draft_courses").value_or(withStatus(QLatin1String("draft")));
    // The list is given up here, after the last count. The number of students cannot be told from
    // the courses, so it falls back on the default instead.
    return {
        .courses = std::move(courses),
        .teacherPayoutPercentage = payout,
        .adminCommissionPercentage = commission,
        .totalCourses = total,
        .publishedCourses = published,
        .pendingCourses = pending,
        .draftCourses = draft,
        .totalStudents = Json::whole(stats, "total_students", defaults.totalStudents),
    };
}

TeacherTestsPayload TeacherTestsPayload::fromJson(const Json::Object &json)
{
    static const TeacherTestsPayload defaults;
    QList<TestModel> tests = Json::listOf<TestModel>(json, "tests");
    const Json::Object &stats = blockOf(json, "stats");
    // Taken before the return because the initialisers run in order and the first one moves the
    // list away; its size read after that could no longer be relied on.
    const int all = optWhole(stats, "all_count").value_or(int(tests.size()));
    // The remaining counts are not worked out from the tests: four tests without "stats" give an
    // allCount of 4 and 0 for the others.
    return {
        .tests = std::move(tests),
        .allCount = all,
        .publishedCount = Json::whole(stats, "published_count", defaults.publishedCount),
        .runningCount = Json::whole(stats, "running_count", defaults.runningCount),
        .draftCount = Json::whole(stats, "draft_count", defaults.draftCount),
        .completedCount = Json::whole(stats, "completed_count", defaults.completedCount),
        .totalAttemptsCount = Json::whole(stats, "total_attempts_count", defaults.totalAttemptsCount),
        .courses = Json::listOf<CourseFilterOption>(json, "courses"),
    };
}

TeacherStudentsPayload TeacherStudentsPayload::fromJson(const Json::Object &json)
{
    QList<StudentRosterEntry> students = Json::listOf<StudentRosterEntry>(json, "students");
    QList<CourseFilterOption> courses = Json::listOf<CourseFilterOption>(json, "courses");
    const Json::Object &stats = blockOf(json, "stats");
    const int total = optWhole(stats, "total_students").value_or(int(students.size()));
    // A row sent without a status was given "active" by its own reader, so it counts here as well.
    const int active = optWhole(stats, "active_enrollments").value_or(countOf(students, [](const StudentRosterEntry &row) {
        return row.status == QLatin1String("active");
    }));
    // Counts the courses offered in the filter, not the distinct courses among the roster rows.
    const int courseCount = optWhole(stats, "courses_count").value_or(int(courses.size()));
    // Both lists are moved only now that the three counts, which may depend on them, are settled.
    return {
        .students = std::move(students),
        .totalStudents = total,
        .activeEnrollments = active,
        .coursesCount = courseCount,
        .courses = std::move(courses),
    };
}

// The choice of thread rests on "admin_messages" being present, not on its length, so an empty
// list there still wins over "messages". Both unread counts are settled before the total, which
// may be their sum.
TeacherMessengerData TeacherMessengerData::fromJson(const Json::Object &json)
{
    static const TeacherMessengerData defaults;
    // "messages" is the older name of the desk thread.
    QList<TeacherMessage> messages = Json::field(json, "admin_messages")
        ? Json::listOf<TeacherMessage>(json, "admin_messages")
        : Json::listOf<TeacherMessage>(json, "messages");
    QList<Doubt> doubts = Json::listOf<Doubt>(json, "student_doubts");
    const Json::Object &stats = blockOf(json, "stats");

    // Three sources in order: the top-level key, the key in "stats", then a count over the thread.
    const int unreadAdmin = firstWhole(json, "unread_admin_count", stats, "unread_admin")
                                .value_or(countOf(messages, [](const TeacherMessage &message) {
                                    // The teacher's own messages never count as unread. A message
                                    // sent without a role or a read flag does, since its reader's
                                    // defaults are "admin" and unread.
                                    return !message.isRead && message.senderRole == QLatin1String("admin");
                                }));
    // Has no field in the record; it is worked out only to feed the total below.
    const int unreadStudent = firstWhole(json, "unread_student_count", stats, "unread_student")
                                  .value_or(countOf(doubts, [](const Doubt &doubt) { return doubt.unread; }));
    // The extra one is the desk thread, which counts even when it has no messages: three doubts
    // give 4, none gives 1.
    const int conversations = optWhole(stats, "total_conversations").value_or(int(doubts.size()) + 1);
    const int answered = Json::whole(stats, "answered_doubts", defaults.answeredDoubts);
    // The sum takes the counts as settled above, whatever their source: a sent
    // "unread_admin_count" of 2 and three unread doubts counted from the list give 5.
    const int totalUnread = firstWhole(json, "total_unread_count", stats, "total_unread")
                                .value_or(unreadStudent + unreadAdmin);
    return {
        .adminMessages = std::move(messages),
        .studentDoubts = std::move(doubts),
        .unreadAdminCount = unreadAdmin,
        .totalConversations = conversations,
        .answeredDoubts = answered,
        .totalUnreadCount = totalUnread,
        .courses = Json::listOf<TeacherCourseOption>(json, "courses"),
    };
}

TeacherEarningsData TeacherEarningsData::fromJson(const Json::Object &json)
{
    static const TeacherEarningsData defaults;
    // Looked up directly and not through blockOf, which would turn a missing block into an empty
    // one and so show every total as 0 instead of failing.
    const Json::Object *found = Json::object(json, "stats");
    if (!found)
        Json::fail("stats", "an object");
    // Relies on Json::fail not returning; otherwise a null pointer would be dereferenced here.
    const Json::Object &stats = *found;
    // Totals and counts are taken from "stats" and not recomputed from the sales, and each
    // percentage has its own default. The sales go through Json::list with an explicit reader
    // because they need PaymentModel::fromTeacherJson.
    return {
        .totalEarned = Json::number(stats, "total_earned", defaults.totalEarned),
        .paidOut = Json::number(stats, "paid_out", defaults.paidOut),
        .pendingPayout = Json::number(stats, "pending_payout", defaults.pendingPayout),
        .totalGrossSales = Json::number(stats, "total_gross_sales", defaults.totalGrossSales),
        .adminEarnings = Json::number(stats, "admin_earnings", defaults.adminEarnings),
        .teacherSharePercentage = Json::number(stats, "teacher_share_percentage", defaults.teacherSharePercentage),
        .adminCommissionPercentage =
            Json::number(stats, "admin_commission_percentage", defaults.adminCommissionPercentage),
        .totalCount = Json::whole(stats, "total_count", defaults.totalCount),
        .pendingCount = Json::whole(stats, "pending_count", defaults.pendingCount),
        .paidCount = Json::whole(stats, "paid_count", defaults.paidCount),
        .courses = Json::listOf<TeacherCourseOption>(json, "courses"),
        .payoutDetails = PayoutDetails::fromJson(blockOf(json, "payout_details")),
        .earnings = Json::list(json, "earnings",
                               [](const Json::Object &item) { return PaymentModel::fromTeacherJson(item); }),
    };
}

TeacherPayoutSlip TeacherPayoutSlip::fromJson(const Json::Object &json)
{
    static const TeacherPayoutSlip defaults;
    // The identifying texts are read in their text form, so a slip or order number sent as a JSON
    // number is kept. The net payout comes from its own key and is not worked out from the gross
    // amount and the commission.
    return {
        .slipNumber = Json::textForm(json, "slip_number", defaults.slipNumber),
        .orderNumber = Json::textForm(json, "order_number", defaults.orderNumber),
        .transactionRef = Json::textForm(json, "transaction_ref", defaults.transactionRef),
        .date = Json::textForm(json, "date", defaults.date),
        .teacherName = Json::textForm(json, "teacher_name", defaults.teacherName),
        .studentName = Json::textForm(json, "student_name", defaults.studentName),
        .courseTitle = Json::textForm(json, "course_title", defaults.courseTitle),
        .grossAmount = Json::number(json, "gross_amount", defaults.grossAmount),
        .platformCommission = Json::number(json, "platform_commission", defaults.platformCommission),
        .netPayout = Json::number(json, "net_payout", defaults.netPayout),
        .payoutDestination = Json::textForm(json, "payout_destination", defaults.payoutDestination),
    };
}

TeacherProfileDetail TeacherProfileDetail::fromJson(const Json::Object &json)
{
    static const TeacherProfileDetail defaults;
    // Only JSON true and the number 1 switch masking on; the text "1" does not.
    bool mask = defaults.maskStudentMobile;
    // A value of any other kind leaves the default in place without failing the reply. Among
    // numbers only 1 counts, so 0 and 2 both switch masking off.
    if (const Json::Value *flag = Json::field(json, "mask_student_mobile")) {
        if (flag->is_bool())
            mask = flag->get_bool();
        else if (flag->is_number())
            mask = flag->to_number<double>() == 1.0;
    }
    // Read ahead because two fields use it: a commission of 15 with no share sent gives the
    // teacher 85.
    const double commission = Json::number(json, "admin_commission_percentage", defaults.adminCommissionPercentage);
    // The payout keys lie beside the profile's own, so the whole reply is passed on. Without a
    // "user" block resolveImageUrl is handed an absent value, not skipped, because the picture
    // field is a plain text and not an optional.
    return {
        .qualification = Json::optText(json, "qualification"),
        .subjectSpecialization = Json::optText(json, "subject_specialization"),
        .experienceYears = optInteger(json, "experience_years"),
        .bio = Json::optText(json, "bio"),
        .address = Json::optText(json, "address"),
        .city = Json::optText(json, "city"),
        .state = Json::optText(json, "state"),
        .pinCode = Json::optText(json, "pin_code"),
        .cvPath = Json::optText(json, "cv_path"),
        .avatarUrl = resolveImageUrl(Json::optText(blockOf(json, "user"), "avatar_url")),
        .maskStudentMobile = mask,
        .payout = PayoutDetails::fromJson(json),
        .adminCommissionPercentage = commission,
        .teacherSharePercentage = Json::optNumber(json, "teacher_share_percentage").value_or(100 - commission),
    };
}
