#pragma once

// The teacher portal's replies read as records: dashboard, course, test,
// student, message and earnings lists, the payout slip and the profile.

#include "models/course.h"
#include "models/course_filter_option.h"
#include "models/doubt.h"
#include "models/payment.h"
#include "models/picked_file.h"
#include "models/student_roster.h"
#include "models/teacher_message.h"
#include "models/test_model.h"
#include "utils/json_tree.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A teacher's payout method ("upi" or "bank") and account.
struct PayoutDetails
{
    QString payoutMethod = QStringLiteral("upi");
    std::optional<QString> upiId;
    std::optional<QString> bankName;
    std::optional<QString> bankAccountNumber;
    std::optional<QString> bankIfsc;
    std::optional<QString> bankAccountHolder;

    static PayoutDetails fromJson(const Json::Object &json);
};

// The payout page's save: all six texts go, whatever the method.
struct PayoutDetailsUpdate
{
    QString payoutMethod;
    QString upiId;
    QString bankName;
    QString bankAccountNumber;
    QString bankIfsc;
    QString bankAccountHolder;
};

// A course in the course filters of the earnings and messages screens.
struct TeacherCourseOption
{
    QString id;
    QString title = QStringLiteral("Untitled Course");

    static TeacherCourseOption fromJson(const Json::Object &json);
};

// A row of the dashboard's recent student activity; each value is read in
// its text form, whatever its kind.
struct TeacherRecentActivity
{
    QString studentName = QStringLiteral("Enrolled Student");
    // The title, else the task's title.
    QString title = QStringLiteral("Lecture Video");
    QString courseTitle = QStringLiteral("Course Syllabus");
    QString status = QStringLiteral("Watched");
    QString time = QStringLiteral("Recently");

    static TeacherRecentActivity fromJson(const Json::Object &json);
};

// The whole dashboard reply. The month labels and the four series are parallel.
struct TeacherDashboardData
{
    int totalStudents = 0;
    int activeCourses = 0;
    // The teacher's share of a sale, in percent.
    double teacherSharePercentage = 80;
    double teacherEarnings = 0;
    double settledPayout = 0;
    double pendingPayout = 0;
    QStringList months;
    QList<int> liveClassActivity;
    QList<int> lessonActivity;
    QList<int> assignmentActivity;
    QList<int> quizActivity;
    // The recent submissions, else the recent activities.
    QList<TeacherRecentActivity> recentActivity;
    QList<Course> courses;
    PayoutDetails payoutDetails;

    static TeacherDashboardData fromJson(const Json::Object &json);
};

// The teacher's course list with the commission split and the counts. A
// default-built one is the empty list shown while nothing has arrived.
struct TeacherCoursesPayload
{
    QList<Course> courses;
    double teacherPayoutPercentage = 80;
    double adminCommissionPercentage = 20;
    int totalCourses = 0;
    int publishedCourses = 0;
    int pendingCourses = 0;
    int draftCourses = 0;
    int totalStudents = 0;

    // Counts the "stats" block leaves out are counted over the courses.
    static TeacherCoursesPayload fromJson(const Json::Object &json);
};

// The teacher's test list with the tab counts and the course filter.
struct TeacherTestsPayload
{
    QList<TestModel> tests;
    int allCount = 0;
    int publishedCount = 0;
    int runningCount = 0;
    int draftCount = 0;
    int completedCount = 0;
    int totalAttemptsCount = 0;
    QList<CourseFilterOption> courses;

    static TeacherTestsPayload fromJson(const Json::Object &json);
};

// The roster of enrolments with its counts and the course filter.
struct TeacherStudentsPayload
{
    QList<StudentRosterEntry> students;
    int totalStudents = 0;
    int activeEnrollments = 0;
    int coursesCount = 0;
    QList<CourseFilterOption> courses;

    static TeacherStudentsPayload fromJson(const Json::Object &json);
};

// The messages centre: the administration desk thread and the student doubts.
struct TeacherMessengerData
{
    QList<TeacherMessage> adminMessages;
    QList<Doubt> studentDoubts;
    int unreadAdminCount = 0;
    // Absent, the doubts plus the desk thread.
    int totalConversations = 1;
    int answeredDoubts = 0;
    int totalUnreadCount = 0;
    QList<TeacherCourseOption> courses;

    static TeacherMessengerData fromJson(const Json::Object &json);
};

// Earnings with their totals, the payout account and the sales.
struct TeacherEarningsData
{
    double totalEarned = 0;
    double paidOut = 0;
    double pendingPayout = 0;
    double totalGrossSales = 0;
    double adminEarnings = 0;
    double teacherSharePercentage = 80;
    double adminCommissionPercentage = 20;
    int totalCount = 0;
    int pendingCount = 0;
    int paidCount = 0;
    QList<TeacherCourseOption> courses;
    PayoutDetails payoutDetails;
    QList<PaymentModel> earnings;

    // A reply without a "stats" object fails.
    static TeacherEarningsData fromJson(const Json::Object &json);
};

// The payout slip of one sale; the date is shown as sent.
struct TeacherPayoutSlip
{
    QString slipNumber;
    QString orderNumber;
    QString transactionRef;
    QString date;
    QString teacherName;
    QString studentName;
    QString courseTitle;
    double grossAmount = 0;
    double platformCommission = 0;
    double netPayout = 0;
    QString payoutDestination;

    static TeacherPayoutSlip fromJson(const Json::Object &json);
};

// The settings page's profile; name, e-mail and mobile come from the signed-in user.
struct TeacherProfileDetail
{
    std::optional<QString> qualification;
    std::optional<QString> subjectSpecialization;
    std::optional<int> experienceYears;
    std::optional<QString> bio;
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> pinCode;
    std::optional<QString> cvPath;
    // Already resolved to a full address ("" when there is none).
    QString avatarUrl;
    bool maskStudentMobile = false;
    // Read as the payout page reads it.
    PayoutDetails payout;
    double adminCommissionPercentage = 20;
    // Absent, what the commission leaves.
    double teacherSharePercentage = 80;

    static TeacherProfileDetail fromJson(const Json::Object &json);
};

// What the settings page saves; texts go as they are, in the order the service expects.
struct TeacherProfileUpdate
{
    QString name;
    QString email;
    QString qualification;
    QString subjectSpecialization;
    std::optional<int> experienceYears;
    QString bio;
    QString address;
    QString city;
    QString state;
    QString pinCode;
    bool maskStudentMobile = false;
    QString payoutMethod;
    QString upiId;
    QString bankName;
    QString bankAccountNumber;
    QString bankIfsc;
    QString bankAccountHolder;
    std::optional<PickedFile> photo;
    std::optional<PickedFile> cv;
};
