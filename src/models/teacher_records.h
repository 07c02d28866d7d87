#pragma once

// The teacher portal's replies read as records: dashboard, course, test,
// student, message and earnings lists, the payout slip and the profile.

#include "models/course.h"
#include "models/doubt.h"
#include "models/payment.h"
#include "models/student_roster.h"
#include "models/teacher_message.h"
#include "models/test_model.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A teacher's payout method ("upi" or "bank") and account.
class PayoutDetails
{
public:
    PayoutDetails(QString payoutMethod, std::optional<QString> upiId, std::optional<QString> bankName,
                  std::optional<QString> bankAccountNumber, std::optional<QString> bankIfsc,
                  std::optional<QString> bankAccountHolder);

    static PayoutDetails fromJson(const Json::Object &json);

    const QString &payoutMethod() const { return payoutMethod_; }
    const std::optional<QString> &upiId() const { return upiId_; }
    const std::optional<QString> &bankName() const { return bankName_; }
    const std::optional<QString> &bankAccountNumber() const { return bankAccountNumber_; }
    const std::optional<QString> &bankIfsc() const { return bankIfsc_; }
    const std::optional<QString> &bankAccountHolder() const { return bankAccountHolder_; }

private:
    QString payoutMethod_;
    std::optional<QString> upiId_;
    std::optional<QString> bankName_;
    std::optional<QString> bankAccountNumber_;
    std::optional<QString> bankIfsc_;
    std::optional<QString> bankAccountHolder_;
};

// A course in the course filters of the earnings and messages screens.
class TeacherCourseOption
{
public:
    TeacherCourseOption(QString id, QString title);

    static TeacherCourseOption fromJson(const Json::Object &json);

    const QString &id() const { return id_; }
    const QString &title() const { return title_; }

private:
    QString id_;
    QString title_;
};

// The whole dashboard reply. The month labels and the four series are parallel.
class TeacherDashboardData
{
public:
    TeacherDashboardData(int totalStudents, int activeCourses, double teacherSharePercentage, double teacherEarnings,
                         double settledPayout, double pendingPayout, QStringList months,
                         QList<int> liveClassActivity, QList<int> lessonActivity, QList<int> assignmentActivity,
                         QList<int> quizActivity, QList<Json::Object> recentSubmissions,
                         QList<Json::Object> recentActivities, QList<Course> courses, PayoutDetails payoutDetails);

    static TeacherDashboardData fromJson(const Json::Object &json);

    int totalStudents() const { return totalStudents_; }
    int activeCourses() const { return activeCourses_; }
    // The teacher's share of a sale, in percent.
    double teacherSharePercentage() const { return teacherSharePercentage_; }
    double teacherEarnings() const { return teacherEarnings_; }
    double settledPayout() const { return settledPayout_; }
    double pendingPayout() const { return pendingPayout_; }
    const QStringList &months() const { return months_; }
    const QList<int> &liveClassActivity() const { return liveClassActivity_; }
    const QList<int> &lessonActivity() const { return lessonActivity_; }
    const QList<int> &assignmentActivity() const { return assignmentActivity_; }
    const QList<int> &quizActivity() const { return quizActivity_; }
    const QList<Json::Object> &recentSubmissions() const { return recentSubmissions_; }
    const QList<Json::Object> &recentActivities() const { return recentActivities_; }
    const QList<Course> &courses() const { return courses_; }
    const PayoutDetails &payoutDetails() const { return payoutDetails_; }

private:
    int totalStudents_;
    int activeCourses_;
    double teacherSharePercentage_;
    double teacherEarnings_;
    double settledPayout_;
    double pendingPayout_;
    QStringList months_;
    QList<int> liveClassActivity_;
    QList<int> lessonActivity_;
    QList<int> assignmentActivity_;
    QList<int> quizActivity_;
    QList<Json::Object> recentSubmissions_;
    QList<Json::Object> recentActivities_;
    QList<Course> courses_;
    PayoutDetails payoutDetails_;
};

// The teacher's course list with the commission split and the counts.
class TeacherCoursesPayload
{
public:
    TeacherCoursesPayload(QList<Course> courses, double teacherPayoutPercentage, double adminCommissionPercentage,
                          int totalCourses, int publishedCourses, int pendingCourses, int draftCourses,
                          int totalStudents);

    // Counts the "stats" block leaves out are counted over the courses.
    static TeacherCoursesPayload fromJson(const Json::Object &json);

    const QList<Course> &courses() const { return courses_; }
    double teacherPayoutPercentage() const { return teacherPayoutPercentage_; }
    double adminCommissionPercentage() const { return adminCommissionPercentage_; }
    int totalCourses() const { return totalCourses_; }
    int publishedCourses() const { return publishedCourses_; }
    int pendingCourses() const { return pendingCourses_; }
    int draftCourses() const { return draftCourses_; }
    int totalStudents() const { return totalStudents_; }

private:
    QList<Course> courses_;
    double teacherPayoutPercentage_;
    double adminCommissionPercentage_;
    int totalCourses_;
    int publishedCourses_;
    int pendingCourses_;
    int draftCourses_;
    int totalStudents_;
};

// The teacher's test list with the tab counts and the course filter.
class TeacherTestsPayload
{
public:
    TeacherTestsPayload(QList<TestModel> tests, int allCount, int publishedCount, int runningCount, int draftCount,
                        int completedCount, int totalAttemptsCount, QList<Json::Object> courses);

    static TeacherTestsPayload fromJson(const Json::Object &json);

    const QList<TestModel> &tests() const { return tests_; }
    int allCount() const { return allCount_; }
    int publishedCount() const { return publishedCount_; }
    int runningCount() const { return runningCount_; }
    int draftCount() const { return draftCount_; }
    int completedCount() const { return completedCount_; }
    int totalAttemptsCount() const { return totalAttemptsCount_; }
    // Loose course objects; the filter reads "id" and "title".
    const QList<Json::Object> &courses() const { return courses_; }

private:
    QList<TestModel> tests_;
    int allCount_;
    int publishedCount_;
    int runningCount_;
    int draftCount_;
    int completedCount_;
    int totalAttemptsCount_;
    QList<Json::Object> courses_;
};

// The roster of enrolments with its counts and the course filter.
class TeacherStudentsPayload
{
public:
    TeacherStudentsPayload(QList<StudentRosterEntry> students, int totalStudents, int activeEnrollments,
                           int coursesCount, QList<Json::Object> courses);

    static TeacherStudentsPayload fromJson(const Json::Object &json);

    const QList<StudentRosterEntry> &students() const { return students_; }
    int totalStudents() const { return totalStudents_; }
    int activeEnrollments() const { return activeEnrollments_; }
    int coursesCount() const { return coursesCount_; }
    // Loose course objects; the filter reads "id" and "title".
    const QList<Json::Object> &courses() const { return courses_; }

private:
    QList<StudentRosterEntry> students_;
    int totalStudents_;
    int activeEnrollments_;
    int coursesCount_;
    QList<Json::Object> courses_;
};

// The messages centre: the administration desk thread and the student doubts.
class TeacherMessengerData
{
public:
    TeacherMessengerData(QList<TeacherMessage> adminMessages, QList<Doubt> studentDoubts, int unreadAdminCount,
                         int totalConversations, int answeredDoubts, int totalUnreadCount,
                         QList<TeacherCourseOption> courses);

    static TeacherMessengerData fromJson(const Json::Object &json);

    const QList<TeacherMessage> &adminMessages() const { return adminMessages_; }
    const QList<Doubt> &studentDoubts() const { return studentDoubts_; }
    int unreadAdminCount() const { return unreadAdminCount_; }
    int totalConversations() const { return totalConversations_; }
    int answeredDoubts() const { return answeredDoubts_; }
    int totalUnreadCount() const { return totalUnreadCount_; }
    const QList<TeacherCourseOption> &courses() const { return courses_; }

private:
    QList<TeacherMessage> adminMessages_;
    QList<Doubt> studentDoubts_;
    int unreadAdminCount_;
    int totalConversations_;
    int answeredDoubts_;
    int totalUnreadCount_;
    QList<TeacherCourseOption> courses_;
};

// Earnings with their totals, the payout account and the sales.
class TeacherEarningsData
{
public:
    TeacherEarningsData(double totalEarned, double paidOut, double pendingPayout, double totalGrossSales,
                        double adminEarnings, double teacherSharePercentage, double adminCommissionPercentage,
                        int totalCount, int pendingCount, int paidCount, QList<TeacherCourseOption> courses,
                        PayoutDetails payoutDetails, QList<PaymentModel> earnings);

    // A reply without a "stats" object fails.
    static TeacherEarningsData fromJson(const Json::Object &json);

    double totalEarned() const { return totalEarned_; }
    double paidOut() const { return paidOut_; }
    double pendingPayout() const { return pendingPayout_; }
    double totalGrossSales() const { return totalGrossSales_; }
    double adminEarnings() const { return adminEarnings_; }
    double teacherSharePercentage() const { return teacherSharePercentage_; }
    double adminCommissionPercentage() const { return adminCommissionPercentage_; }
    int totalCount() const { return totalCount_; }
    int pendingCount() const { return pendingCount_; }
    int paidCount() const { return paidCount_; }
    const QList<TeacherCourseOption> &courses() const { return courses_; }
    const PayoutDetails &payoutDetails() const { return payoutDetails_; }
    const QList<PaymentModel> &earnings() const { return earnings_; }

private:
    double totalEarned_;
    double paidOut_;
    double pendingPayout_;
    double totalGrossSales_;
    double adminEarnings_;
    double teacherSharePercentage_;
    double adminCommissionPercentage_;
    int totalCount_;
    int pendingCount_;
    int paidCount_;
    QList<TeacherCourseOption> courses_;
    PayoutDetails payoutDetails_;
    QList<PaymentModel> earnings_;
};

// The payout slip of one sale; the date is shown as sent.
class TeacherPayoutSlip
{
public:
    TeacherPayoutSlip(QString slipNumber, QString orderNumber, QString transactionRef, QString date,
                      QString teacherName, QString studentName, QString courseTitle, double grossAmount,
                      double platformCommission, double netPayout, QString payoutDestination);

    static TeacherPayoutSlip fromJson(const Json::Object &json);

    const QString &slipNumber() const { return slipNumber_; }
    const QString &orderNumber() const { return orderNumber_; }
    const QString &transactionRef() const { return transactionRef_; }
    const QString &date() const { return date_; }
    const QString &teacherName() const { return teacherName_; }
    const QString &studentName() const { return studentName_; }
    const QString &courseTitle() const { return courseTitle_; }
    double grossAmount() const { return grossAmount_; }
    double platformCommission() const { return platformCommission_; }
    double netPayout() const { return netPayout_; }
    const QString &payoutDestination() const { return payoutDestination_; }

private:
    QString slipNumber_;
    QString orderNumber_;
    QString transactionRef_;
    QString date_;
    QString teacherName_;
    QString studentName_;
    QString courseTitle_;
    double grossAmount_;
    double platformCommission_;
    double netPayout_;
    QString payoutDestination_;
};

// The settings page's profile; name, e-mail and mobile come from the signed-in user.
class TeacherProfileDetail
{
public:
    TeacherProfileDetail(std::optional<QString> qualification, std::optional<QString> subjectSpecialization,
                         std::optional<int> experienceYears, std::optional<QString> bio,
                         std::optional<QString> address, std::optional<QString> city, std::optional<QString> state,
                         std::optional<QString> pinCode, std::optional<QString> cvPath, QString avatarUrl,
                         bool maskStudentMobile, QString payoutMethod, std::optional<QString> upiId,
                         std::optional<QString> bankName, std::optional<QString> bankAccountNumber,
                         std::optional<QString> bankIfsc, std::optional<QString> bankAccountHolder,
                         double adminCommissionPercentage, double teacherSharePercentage);

    static TeacherProfileDetail fromJson(const Json::Object &json);

    const std::optional<QString> &qualification() const { return qualification_; }
    const std::optional<QString> &subjectSpecialization() const { return subjectSpecialization_; }
    const std::optional<int> &experienceYears() const { return experienceYears_; }
    const std::optional<QString> &bio() const { return bio_; }
    const std::optional<QString> &address() const { return address_; }
    const std::optional<QString> &city() const { return city_; }
    const std::optional<QString> &state() const { return state_; }
    const std::optional<QString> &pinCode() const { return pinCode_; }
    const std::optional<QString> &cvPath() const { return cvPath_; }
    // Already resolved to a full address ("" when there is none).
    const QString &avatarUrl() const { return avatarUrl_; }
    bool maskStudentMobile() const { return maskStudentMobile_; }
    const QString &payoutMethod() const { return payoutMethod_; }
    const std::optional<QString> &upiId() const { return upiId_; }
    const std::optional<QString> &bankName() const { return bankName_; }
    const std::optional<QString> &bankAccountNumber() const { return bankAccountNumber_; }
    const std::optional<QString> &bankIfsc() const { return bankIfsc_; }
    const std::optional<QString> &bankAccountHolder() const { return bankAccountHolder_; }
    double adminCommissionPercentage() const { return adminCommissionPercentage_; }
    double teacherSharePercentage() const { return teacherSharePercentage_; }

private:
    std::optional<QString> qualification_;
    std::optional<QString> subjectSpecialization_;
    std::optional<int> experienceYears_;
    std::optional<QString> bio_;
    std::optional<QString> address_;
    std::optional<QString> city_;
    std::optional<QString> state_;
    std::optional<QString> pinCode_;
    std::optional<QString> cvPath_;
    QString avatarUrl_;
    bool maskStudentMobile_;
    QString payoutMethod_;
    std::optional<QString> upiId_;
    std::optional<QString> bankName_;
    std::optional<QString> bankAccountNumber_;
    std::optional<QString> bankIfsc_;
    std::optional<QString> bankAccountHolder_;
    double adminCommissionPercentage_;
    double teacherSharePercentage_;
};
