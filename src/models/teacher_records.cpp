#include "models/teacher_records.h"

#include "utils/formatters.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// An optional block reads as an empty object when absent; anything but an object fails.
const Json::Object &blockOf(const Json::Object &parent, std::string_view key)
{
    static const Json::Object empty;
    const Json::Object *block = Json::object(parent, key);
    return block ? *block : empty;
}

// The first of the keys that holds a value; later keys are not looked at.
std::optional<double> firstNumber(const Json::Object &object, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        if (Json::field(object, key))
            return Json::number(object, key);
    }
    return std::nullopt;
}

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
    if (std::optional<int> value = optWhole(top, topKey))
        return value;
    return optWhole(block, blockKey);
}

std::optional<int> optInteger(const Json::Object &object, std::string_view key)
{
    if (!Json::field(object, key))
        return std::nullopt;
    return Json::integer(object, key);
}

// Every item must be an object; each is kept as it came.
QList<Json::Object> looseObjects(const Json::Object &parent, std::string_view key)
{
    return Json::list(parent, key, [](const Json::Object &item) { return item; });
}

QStringList texts(const Json::Object &parent, std::string_view key)
{
    QStringList out;
    if (const Json::Array *items = Json::array(parent, key)) {
        for (const Json::Value &item : *items) {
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
            const double value = std::trunc(item.to_number<double>());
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
    return int(std::count_if(items.cbegin(), items.cend(), pred));
}

// The kept fields of a course never hold these; they only have to be of the right kind.
void validateDashboardExtras(const Json::Object &json, const Json::Object &stats)
{
    for (const std::string_view key : {"pending_reviews", "student_satisfaction", "monthly_growth"})
        Json::integer(stats, key);
    for (const std::string_view key : {"avg_rating", "admin_commission_percentage", "admin_earnings"})
        Json::number(stats, key);
    firstNumber(stats, {"total_sales", "total_gross_sales"});

    const Json::Object &distribution = blockOf(json, "course_progress_distribution");
    for (const std::string_view key : {"completed_percent", "in_progress_percent", "draft_percent"})
        Json::integer(distribution, key);

    Json::array(json, "upcoming_classes");

    const Json::Object &calendar = blockOf(json, "calendar");
    Json::text(calendar, "month_name");
    for (const std::string_view key : {"current_day", "days_in_month", "start_day_of_week"})
        Json::integer(calendar, key);

    Json::list(json, "recent_payouts", [](const Json::Object &payout) {
        Json::text(payout, "course_title");
        Json::text(payout, "student_name");
        Json::number(payout, "teacher_amount");
        Json::text(payout, "paid_at");
        return 0;
    });
}

} // namespace

// --- PayoutDetails -------------------------------------------------------------

PayoutDetails::PayoutDetails(QString payoutMethod, std::optional<QString> upiId, std::optional<QString> bankName,
                             std::optional<QString> bankAccountNumber, std::optional<QString> bankIfsc,
                             std::optional<QString> bankAccountHolder)
    : payoutMethod_(std::move(payoutMethod))
    , upiId_(std::move(upiId))
    , bankName_(std::move(bankName))
    , bankAccountNumber_(std::move(bankAccountNumber))
    , bankIfsc_(std::move(bankIfsc))
    , bankAccountHolder_(std::move(bankAccountHolder))
{
}

PayoutDetails PayoutDetails::fromJson(const Json::Object &json)
{
    return PayoutDetails(Json::text(json, "payout_method", QStringLiteral("upi")), Json::optText(json, "upi_id"),
                         Json::optText(json, "bank_name"), Json::optText(json, "bank_account_number"),
                         Json::optText(json, "bank_ifsc"), Json::optText(json, "bank_account_holder"));
}

// --- TeacherCourseOption -----------------------------------------------------------

TeacherCourseOption::TeacherCourseOption(QString id, QString title)
    : id_(std::move(id))
    , title_(std::move(title))
{
}

TeacherCourseOption TeacherCourseOption::fromJson(const Json::Object &json)
{
    return TeacherCourseOption(Json::textForm(json, "id"), Json::text(json, "title", QStringLiteral("Untitled Course")));
}

// --- TeacherDashboardData ------------------------------------------------------------

TeacherDashboardData::TeacherDashboardData(int totalStudents, int activeCourses, double teacherSharePercentage,
                                           double teacherEarnings, double settledPayout, double pendingPayout,
                                           QStringList months, QList<int> liveClassActivity,
                                           QList<int> lessonActivity, QList<int> assignmentActivity,
                                           QList<int> quizActivity, QList<Json::Object> recentSubmissions,
                                           QList<Json::Object> recentActivities, QList<Course> courses,
                                           PayoutDetails payoutDetails)
    : totalStudents_(totalStudents)
    , activeCourses_(activeCourses)
    , teacherSharePercentage_(teacherSharePercentage)
    , teacherEarnings_(teacherEarnings)
    , settledPayout_(settledPayout)
    , pendingPayout_(pendingPayout)
    , months_(std::move(months))
    , liveClassActivity_(std::move(liveClassActivity))
    , lessonActivity_(std::move(lessonActivity))
    , assignmentActivity_(std::move(assignmentActivity))
    , quizActivity_(std::move(quizActivity))
    , recentSubmissions_(std::move(recentSubmissions))
    , recentActivities_(std::move(recentActivities))
    , courses_(std::move(courses))
    , payoutDetails_(std::move(payoutDetails))
{
}

TeacherDashboardData TeacherDashboardData::fromJson(const Json::Object &json)
{
    const Json::Object &stats = blockOf(json, "stats");
    const Json::Object &activity = blockOf(json, "teaching_activity");
    const Json::Object &activityData = blockOf(activity, "activity_data");
    validateDashboardExtras(json, stats);

    return TeacherDashboardData(
        Json::integer(stats, "total_students"), Json::integer(stats, "active_courses"),
        Json::number(stats, "teacher_share_percentage", 80),
        firstNumber(stats, {"teacher_earnings", "total_earnings", "total_earned"}).value_or(0),
        firstNumber(stats, {"settled_payout", "paid_out"}).value_or(0), Json::number(stats, "pending_payout"),
        texts(activity, "months"), series(activityData, "live_classes"), series(activityData, "lessons"),
        series(activityData, "assignments"), series(activityData, "quizzes"), looseObjects(json, "recent_submissions"),
        looseObjects(json, "recent_activities"), Json::listOf<Course>(json, "courses"),
        PayoutDetails::fromJson(blockOf(json, "payout_details")));
}

// --- TeacherCoursesPayload -------------------------------------------------------------

TeacherCoursesPayload::TeacherCoursesPayload(QList<Course> courses, double teacherPayoutPercentage,
                                             double adminCommissionPercentage, int totalCourses, int publishedCourses,
                                             int pendingCourses, int draftCourses, int totalStudents)
    : courses_(std::move(courses))
    , teacherPayoutPercentage_(teacherPayoutPercentage)
    , adminCommissionPercentage_(adminCommissionPercentage)
    , totalCourses_(totalCourses)
    , publishedCourses_(publishedCourses)
    , pendingCourses_(pendingCourses)
    , draftCourses_(draftCourses)
    , totalStudents_(totalStudents)
{
}

TeacherCoursesPayload TeacherCoursesPayload::fromJson(const Json::Object &json)
{
    QList<Course> courses = Json::listOf<Course>(json, "courses");
    const Json::Object &teacher = blockOf(json, "teacher");
    const Json::Object &stats = blockOf(json, "stats");
    Json::number(stats, "total_lessons");

    const double commission = Json::number(teacher, "admin_commission_percentage", 20);
    const double payout = Json::optNumber(teacher, "teacher_payout_percentage").value_or(100 - commission);
    const auto withStatus = [&courses](QLatin1String status) {
        return countOf(courses, [status](const Course &course) { return course.status() == status; });
    };
    const int total = optWhole(stats, "total_courses").value_or(int(courses.size()));
    const int published = optWhole(stats, "published_courses").value_or(withStatus(QLatin1String("published")));
    const int pending = optWhole(stats, "pending_courses").value_or(withStatus(QLatin1String("pending_approval")));
    const int draft = optWhole(stats, "draft_courses").value_or(withStatus(QLatin1String("draft")));
    const int students = Json::whole(stats, "total_students");
    return TeacherCoursesPayload(std::move(courses), payout, commission, total, published, pending, draft, students);
}

// --- TeacherTestsPayload -----------------------------------------------------------------

TeacherTestsPayload::TeacherTestsPayload(QList<TestModel> tests, int allCount, int publishedCount, int runningCount,
                                         int draftCount, int completedCount, int totalAttemptsCount,
                                         QList<Json::Object> courses)
    : tests_(std::move(tests))
    , allCount_(allCount)
    , publishedCount_(publishedCount)
    , runningCount_(runningCount)
    , draftCount_(draftCount)
    , completedCount_(completedCount)
    , totalAttemptsCount_(totalAttemptsCount)
    , courses_(std::move(courses))
{
}

TeacherTestsPayload TeacherTestsPayload::fromJson(const Json::Object &json)
{
    QList<TestModel> tests = Json::listOf<TestModel>(json, "tests");
    const Json::Object &stats = blockOf(json, "stats");
    const int all = optWhole(stats, "all_count").value_or(int(tests.size()));
    return TeacherTestsPayload(std::move(tests), all, Json::whole(stats, "published_count"),
                               Json::whole(stats, "running_count"), Json::whole(stats, "draft_count"),
                               Json::whole(stats, "completed_count"), Json::whole(stats, "total_attempts_count"),
                               looseObjects(json, "courses"));
}

// --- TeacherStudentsPayload ------------------------------------------------------------------

TeacherStudentsPayload::TeacherStudentsPayload(QList<StudentRosterEntry> students, int totalStudents,
                                               int activeEnrollments, int coursesCount, QList<Json::Object> courses)
    : students_(std::move(students))
    , totalStudents_(totalStudents)
    , activeEnrollments_(activeEnrollments)
    , coursesCount_(coursesCount)
    , courses_(std::move(courses))
{
}

TeacherStudentsPayload TeacherStudentsPayload::fromJson(const Json::Object &json)
{
    QList<StudentRosterEntry> students = Json::listOf<StudentRosterEntry>(json, "students");
    QList<Json::Object> courses = looseObjects(json, "courses");
    const Json::Object &stats = blockOf(json, "stats");
    const int total = optWhole(stats, "total_students").value_or(int(students.size()));
    const int active = optWhole(stats, "active_enrollments").value_or(countOf(students, [](const StudentRosterEntry &row) {
        return row.status() == QLatin1String("active");
    }));
    const int courseCount = optWhole(stats, "courses_count").value_or(int(courses.size()));
    return TeacherStudentsPayload(std::move(students), total, active, courseCount, std::move(courses));
}

// --- TeacherMessengerData ----------------------------------------------------------------------

TeacherMessengerData::TeacherMessengerData(QList<TeacherMessage> adminMessages, QList<Doubt> studentDoubts,
                                           int unreadAdminCount, int totalConversations, int answeredDoubts,
                                           int totalUnreadCount, QList<TeacherCourseOption> courses)
    : adminMessages_(std::move(adminMessages))
    , studentDoubts_(std::move(studentDoubts))
    , unreadAdminCount_(unreadAdminCount)
    , totalConversations_(totalConversations)
    , answeredDoubts_(answeredDoubts)
    , totalUnreadCount_(totalUnreadCount)
    , courses_(std::move(courses))
{
}

TeacherMessengerData TeacherMessengerData::fromJson(const Json::Object &json)
{
    // "messages" is the older name of the desk thread.
    QList<TeacherMessage> messages = Json::field(json, "admin_messages")
        ? Json::listOf<TeacherMessage>(json, "admin_messages")
        : Json::listOf<TeacherMessage>(json, "messages");
    QList<Doubt> doubts = Json::listOf<Doubt>(json, "student_doubts");
    const Json::Object &stats = blockOf(json, "stats");

    const int unreadAdmin = firstWhole(json, "unread_admin_count", stats, "unread_admin")
                                .value_or(countOf(messages, [](const TeacherMessage &message) {
                                    return !message.isRead() && message.senderRole() == QLatin1String("admin");
                                }));
    const int unreadStudent = firstWhole(json, "unread_student_count", stats, "unread_student")
                                  .value_or(countOf(doubts, [](const Doubt &doubt) { return doubt.unread(); }));
    const int conversations = optWhole(stats, "total_conversations").value_or(int(doubts.size()) + 1);
    const int answered = Json::whole(stats, "answered_doubts");
    const int totalUnread = firstWhole(json, "total_unread_count", stats, "total_unread")
                                .value_or(unreadStudent + unreadAdmin);
    return TeacherMessengerData(std::move(messages), std::move(doubts), unreadAdmin, conversations, answered,
                                totalUnread, Json::listOf<TeacherCourseOption>(json, "courses"));
}

// --- TeacherEarningsData -------------------------------------------------------------------------

TeacherEarningsData::TeacherEarningsData(double totalEarned, double paidOut, double pendingPayout,
                                         double totalGrossSales, double adminEarnings, double teacherSharePercentage,
                                         double adminCommissionPercentage, int totalCount, int pendingCount,
                                         int paidCount, QList<TeacherCourseOption> courses,
                                         PayoutDetails payoutDetails, QList<PaymentModel> earnings)
    : totalEarned_(totalEarned)
    , paidOut_(paidOut)
    , pendingPayout_(pendingPayout)
    , totalGrossSales_(totalGrossSales)
    , adminEarnings_(adminEarnings)
    , teacherSharePercentage_(teacherSharePercentage)
    , adminCommissionPercentage_(adminCommissionPercentage)
    , totalCount_(totalCount)
    , pendingCount_(pendingCount)
    , paidCount_(paidCount)
    , courses_(std::move(courses))
    , payoutDetails_(std::move(payoutDetails))
    , earnings_(std::move(earnings))
{
}

TeacherEarningsData TeacherEarningsData::fromJson(const Json::Object &json)
{
    const Json::Object *stats = Json::object(json, "stats");
    if (!stats)
        Json::fail("stats", "an object");
    return TeacherEarningsData(
        Json::number(*stats, "total_earned"), Json::number(*stats, "paid_out"), Json::number(*stats, "pending_payout"),
        Json::number(*stats, "total_gross_sales"), Json::number(*stats, "admin_earnings"),
        Json::number(*stats, "teacher_share_percentage", 80), Json::number(*stats, "admin_commission_percentage", 20),
        Json::whole(*stats, "total_count"), Json::whole(*stats, "pending_count"), Json::whole(*stats, "paid_count"),
        Json::listOf<TeacherCourseOption>(json, "courses"), PayoutDetails::fromJson(blockOf(json, "payout_details")),
        Json::list(json, "earnings", [](const Json::Object &item) { return PaymentModel::fromTeacherJson(item); }));
}

// --- TeacherPayoutSlip -------------------------------------------------------------------------------

TeacherPayoutSlip::TeacherPayoutSlip(QString slipNumber, QString orderNumber, QString transactionRef, QString date,
                                     QString teacherName, QString studentName, QString courseTitle,
                                     double grossAmount, double platformCommission, double netPayout,
                                     QString payoutDestination)
    : slipNumber_(std::move(slipNumber))
    , orderNumber_(std::move(orderNumber))
    , transactionRef_(std::move(transactionRef))
    , date_(std::move(date))
    , teacherName_(std::move(teacherName))
    , studentName_(std::move(studentName))
    , courseTitle_(std::move(courseTitle))
    , grossAmount_(grossAmount)
    , platformCommission_(platformCommission)
    , netPayout_(netPayout)
    , payoutDestination_(std::move(payoutDestination))
{
}

TeacherPayoutSlip TeacherPayoutSlip::fromJson(const Json::Object &json)
{
    return TeacherPayoutSlip(Json::textForm(json, "slip_number"), Json::textForm(json, "order_number"),
                             Json::textForm(json, "transaction_ref"), Json::textForm(json, "date"),
                             Json::textForm(json, "teacher_name"), Json::textForm(json, "student_name"),
                             Json::textForm(json, "course_title"), Json::number(json, "gross_amount"),
                             Json::number(json, "platform_commission"), Json::number(json, "net_payout"),
                             Json::textForm(json, "payout_destination"));
}

// --- TeacherProfileDetail -----------------------------------------------------------------------------

TeacherProfileDetail::TeacherProfileDetail(
    std::optional<QString> qualification, std::optional<QString> subjectSpecialization,
    std::optional<int> experienceYears, std::optional<QString> bio, std::optional<QString> address,
    std::optional<QString> city, std::optional<QString> state, std::optional<QString> pinCode,
    std::optional<QString> cvPath, QString avatarUrl, bool maskStudentMobile, QString payoutMethod,
    std::optional<QString> upiId, std::optional<QString> bankName, std::optional<QString> bankAccountNumber,
    std::optional<QString> bankIfsc, std::optional<QString> bankAccountHolder, double adminCommissionPercentage,
    double teacherSharePercentage)
    : qualification_(std::move(qualification))
    , subjectSpecialization_(std::move(subjectSpecialization))
    , experienceYears_(experienceYears)
    , bio_(std::move(bio))
    , address_(std::move(address))
    , city_(std::move(city))
    , state_(std::move(state))
    , pinCode_(std::move(pinCode))
    , cvPath_(std::move(cvPath))
    , avatarUrl_(std::move(avatarUrl))
    , maskStudentMobile_(maskStudentMobile)
    , payoutMethod_(std::move(payoutMethod))
    , upiId_(std::move(upiId))
    , bankName_(std::move(bankName))
    , bankAccountNumber_(std::move(bankAccountNumber))
    , bankIfsc_(std::move(bankIfsc))
    , bankAccountHolder_(std::move(bankAccountHolder))
    , adminCommissionPercentage_(adminCommissionPercentage)
    , teacherSharePercentage_(teacherSharePercentage)
{
}

TeacherProfileDetail TeacherProfileDetail::fromJson(const Json::Object &json)
{
    // Only JSON true and the number 1 switch masking on; the text "1" does not.
    bool mask = false;
    if (const Json::Value *flag = Json::field(json, "mask_student_mobile")) {
        if (flag->is_bool())
            mask = flag->get_bool();
        else if (flag->is_number())
            mask = flag->to_number<double>() == 1.0;
    }
    const double commission = Json::number(json, "admin_commission_percentage", 20);
    return TeacherProfileDetail(
        Json::optText(json, "qualification"), Json::optText(json, "subject_specialization"),
        optInteger(json, "experience_years"), Json::optText(json, "bio"), Json::optText(json, "address"),
        Json::optText(json, "city"), Json::optText(json, "state"), Json::optText(json, "pin_code"),
        Json::optText(json, "cv_path"), resolveImageUrl(Json::optText(blockOf(json, "user"), "avatar_url")), mask,
        Json::text(json, "payout_method", QStringLiteral("upi")), Json::optText(json, "upi_id"),
        Json::optText(json, "bank_name"), Json::optText(json, "bank_account_number"), Json::optText(json, "bank_ifsc"),
        Json::optText(json, "bank_account_holder"), commission,
        Json::optNumber(json, "teacher_share_percentage").value_or(100 - commission));
}
