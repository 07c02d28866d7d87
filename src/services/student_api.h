#pragma once

#include "models/course.h"
#include "models/doubt.h"
#include "models/test_model.h"
#include "utils/file_picker_helper.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The whole reply of the student dashboard, read block by block; a missing
// block reads as an empty one.
class StudentDashboardData
{
public:
    StudentDashboardData(int enrolledCourses, int totalLessons, int completedLessons, int remainingLessons,
                         int overallProgressPercent, int totalPoints, int growthPercent, int studentNewTestsCount,
                         std::optional<Json::Object> continueCourse, QStringList months, QList<int> videoActivity,
                         QList<int> readingActivity, QList<int> assignmentActivity, QList<int> quizActivity,
                         int completedPercent, int inProgressPercent, int notStartedPercent, QList<Course> courses);

    static StudentDashboardData fromJson(const Json::Object &json);

    int enrolledCourses() const { return enrolledCourses_; }
    int totalLessons() const { return totalLessons_; }
    int completedLessons() const { return completedLessons_; }
    int remainingLessons() const { return remainingLessons_; }
    int overallProgressPercent() const { return overallProgressPercent_; }
    int totalPoints() const { return totalPoints_; }
    int growthPercent() const { return growthPercent_; }
    int studentNewTestsCount() const { return studentNewTestsCount_; }
    // The loose course object "Continue Learning" reopens.
    const std::optional<Json::Object> &continueCourse() const { return continueCourse_; }
    // The month labels and the four series are parallel; a shorter series
    // has no entry for the later months.
    const QStringList &months() const { return months_; }
    const QList<int> &videoActivity() const { return videoActivity_; }
    const QList<int> &readingActivity() const { return readingActivity_; }
    const QList<int> &assignmentActivity() const { return assignmentActivity_; }
    const QList<int> &quizActivity() const { return quizActivity_; }
    int completedPercent() const { return completedPercent_; }
    int inProgressPercent() const { return inProgressPercent_; }
    int notStartedPercent() const { return notStartedPercent_; }
    const QList<Course> &courses() const { return courses_; }

private:
    int enrolledCourses_;
    int totalLessons_;
    int completedLessons_;
    int remainingLessons_;
    int overallProgressPercent_;
    int totalPoints_;
    int growthPercent_;
    int studentNewTestsCount_;
    std::optional<Json::Object> continueCourse_;
    QStringList months_;
    QList<int> videoActivity_;
    QList<int> readingActivity_;
    QList<int> assignmentActivity_;
    QList<int> quizActivity_;
    int completedPercent_;
    int inProgressPercent_;
    int notStartedPercent_;
    QList<Course> courses_;
};

// The student's own profile details; name, mobile and e-mail come from the
// signed-in user instead.
class StudentProfileDetail
{
public:
    StudentProfileDetail(std::optional<QString> bio, std::optional<QString> address, std::optional<QString> city,
                         std::optional<QString> state, std::optional<QString> pinCode,
                         std::optional<QString> mediumId, std::optional<QDateTime> createdAt,
                         std::optional<QString> avatarUrl);

    static StudentProfileDetail fromJson(const Json::Object &json);

    const std::optional<QString> &bio() const { return bio_; }
    const std::optional<QString> &address() const { return address_; }
    const std::optional<QString> &city() const { return city_; }
    const std::optional<QString> &state() const { return state_; }
    const std::optional<QString> &pinCode() const { return pinCode_; }
    const std::optional<QString> &mediumId() const { return mediumId_; }
    const std::optional<QDateTime> &createdAt() const { return createdAt_; }
    // As sent, not yet resolved against the service's address.
    const std::optional<QString> &avatarUrl() const { return avatarUrl_; }

private:
    std::optional<QString> bio_;
    std::optional<QString> address_;
    std::optional<QString> city_;
    std::optional<QString> state_;
    std::optional<QString> pinCode_;
    std::optional<QString> mediumId_;
    std::optional<QDateTime> createdAt_;
    std::optional<QString> avatarUrl_;
};

// The student endpoints, one operation each. Identifiers are sent as single
// path segments; an empty one fails before anything is sent.
class StudentApi
{
public:
    static QCoro::Task<StudentDashboardData> dashboard();
    static QCoro::Task<QList<Course>> myCourses();
    static QCoro::Task<Course> courseDetail(QString courseId);
    // The lesson id must be a whole number; the reply is not read.
    static QCoro::Task<> updateProgress(QString lessonId);

    static QCoro::Task<QList<Doubt>> doubts();
    // The course id must be a whole number.
    static QCoro::Task<Doubt> createDoubt(QString courseId, QString subject, QString question);
    // Completes with the whole doubt and its conversation.
    static QCoro::Task<Doubt> replyDoubt(QString doubtId, QString message);

    // The payments page reads the whole reply.
    static QCoro::Task<Json::Object> subscriptions();
    static QCoro::Task<Json::Object> invoice(QString paymentId);

    static QCoro::Task<StudentProfileDetail> profileDetail();
    // Completes with the new picture address as sent, or nothing. The picture
    // travels under the field it was picked for.
    static QCoro::Task<std::optional<QString>> updateProfile(QString name, std::optional<QString> email,
                                                             std::optional<QString> mediumId, QString bio,
                                                             QString address, QString city, QString state,
                                                             QString pinCode, std::optional<PickedFile> avatar);
    static QCoro::Task<> changePin(QString currentPin, QString newPin);

    static QCoro::Task<StudentTestsPayload> testsData();
    // The test with its questions.
    static QCoro::Task<TestModel> testDetail(QString testId);
    // answers: one {"question_id", "selected_index" or null} per question.
    // Completes with the reply's "attempt" object.
    static QCoro::Task<Json::Object> submitTest(QString testId, Json::Array answers, int timeTakenSeconds);
    static QCoro::Task<TestResult> testResult(QString testId);
    static QCoro::Task<TestCertificate> testCertificate(QString testId);
};
