#pragma once

#include "models/course.h"
#include "models/doubt.h"
#include "models/learning_node_option.h"
#include "models/teacher_records.h"
#include "models/test_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// Every request of the teacher portal, one operation per endpoint. An empty
// identifier fails before anything is sent.
class TeacherApi
{
public:
    static QCoro::Task<TeacherDashboardData> dashboard();
    // "search" trimmed, left out when blank; "status" left out when empty or "all".
    static QCoro::Task<TeacherCoursesPayload> coursesPayload(std::optional<QString> search = std::nullopt,
                                                             std::optional<QString> status = std::nullopt);
    static QCoro::Task<QList<Course>> courses();
    // The categories the course form offers, each under its medium.
    static QCoro::Task<QList<LearningNodeOption>> learningNodes();
    // A multipart POST, the texts in the form's order, then the thumbnail.
    static QCoro::Task<Course> createCourse(CourseDraft course);
    static QCoro::Task<Course> updateCourse(QString courseId, CourseDraft course);
    static QCoro::Task<Course> curriculum(QString courseId);
    static QCoro::Task<> createSection(QString courseId, QString title, QString description);
    // The chapter id must be a decimal integer; otherwise nothing is sent.
    static QCoro::Task<> createLesson(QString courseId, QString chapterId, LessonDraft lesson);
    static QCoro::Task<> updateLesson(QString lessonId, LessonDraft lesson);
    static QCoro::Task<> deleteLesson(QString lessonId);

    static QCoro::Task<TeacherTestsPayload> testsPayload(QString courseFilter, QString search, QString tab);
    static QCoro::Task<TestModel> createTest(TestDraft test);
    static QCoro::Task<TestModel> updateTest(QString testId, TestDraft test);
    static QCoro::Task<> deleteTest(QString testId);
    // A 2xx reply means the test was toggled; one without the test gives nothing, not a failure.
    static QCoro::Task<std::optional<TestModel>> togglePublish(QString testId);
    static QCoro::Task<QList<TestQuestionModel>> testQuestions(QString testId);
    // An index outside A to D fails before anything is sent.
    static QCoro::Task<> addQuestion(QString testId, TestQuestionDraft question);
    static QCoro::Task<> updateQuestion(QString testId, QString questionId, TestQuestionDraft question);
    static QCoro::Task<> deleteQuestion(QString testId, QString questionId);
    static QCoro::Task<QList<TeacherAttemptSummary>> testResults(QString testId);
    static QCoro::Task<int> bulkApprove(QString testId);
    static QCoro::Task<QList<TeacherAttemptSummary>> allResults(std::optional<QString> status = std::nullopt);
    static QCoro::Task<TeacherAttemptDetail> attemptDetail(QString attemptId);
    // A 2xx reply means the attempt was toggled; one without the attempt gives nothing, not a failure.
    static QCoro::Task<std::optional<TeacherAttemptSummary>> toggleApproval(QString attemptId,
                                                                            std::optional<QString> feedback = std::nullopt);

    static QCoro::Task<TeacherStudentsPayload> studentsPayload(QString courseFilter, QString search, QString status);
    static QCoro::Task<QList<Doubt>> doubts();
    // A 2xx reply without the doubt is a stored reply too, and gives nothing.
    static QCoro::Task<std::optional<Doubt>> replyDoubt(QString doubtId, QString message);
    static QCoro::Task<TeacherMessengerData> messengerData(std::optional<QString> courseId = std::nullopt);
    static QCoro::Task<> sendMessage(QString subject, QString message);
    // Never fails: marking read is a courtesy the screen does not wait for.
    static QCoro::Task<> markAdminMessagesRead();
    // The search is sent as given; callers trim it.
    static QCoro::Task<TeacherEarningsData> earnings(std::optional<QString> courseId, QString search,
                                                     QString payoutStatus);
    static QCoro::Task<TeacherPayoutSlip> payoutSlip(QString paymentId);
    static QCoro::Task<> updatePayoutDetails(PayoutDetailsUpdate details);
    static QCoro::Task<TeacherProfileDetail> profileDetail();
    // The new picture address, or nothing when the reply names none.
    static QCoro::Task<std::optional<QString>> updateProfile(TeacherProfileUpdate update);
    static QCoro::Task<> changePassword(QString currentPin, QString newPin);
};
