#pragma once

#include "models/course.h"
#include "models/doubt.h"
#include "models/student_dashboard.h"
#include "models/student_payments.h"
#include "models/student_profile.h"
#include "models/test_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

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
    // Completes with the whole doubt and its conversation; a 2xx reply
    // without the doubt is a stored reply too, and gives nothing.
    static QCoro::Task<std::optional<Doubt>> replyDoubt(QString doubtId, QString message);

    static QCoro::Task<StudentSubscriptions> subscriptions();
    static QCoro::Task<StudentInvoice> invoice(QString paymentId);

    static QCoro::Task<StudentProfileDetail> profileDetail();
    // Completes with the new picture address as sent, or nothing.
    static QCoro::Task<std::optional<QString>> updateProfile(StudentProfileUpdate update);
    static QCoro::Task<> changePin(QString currentPin, QString newPin);

    static QCoro::Task<StudentTestsPayload> testsData();
    // The test with its questions.
    static QCoro::Task<TestModel> testDetail(QString testId);
    // One answer per question, an unanswered one as null. Completes with the
    // counts of the reply's "attempt" object.
    static QCoro::Task<TestSubmission> submitTest(QString testId, QList<TestAnswer> answers, int timeTakenSeconds);
    static QCoro::Task<TestResult> testResult(QString testId);
    static QCoro::Task<TestCertificate> testCertificate(QString testId);
};
