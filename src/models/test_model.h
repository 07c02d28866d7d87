#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class TestStatus { draft, upcoming, running, completed };

// "draft", "upcoming" and "completed" name their value; anything else, or
// nothing, is a running test.
TestStatus testStatusFromWire(const std::optional<QString> &value);

// A question with its options; correctIndex -1 when none is known.
class TestQuestionModel
{
public:
    TestQuestionModel(QString id, QString questionText, QStringList options, int correctIndex, double marks,
                      std::optional<QString> explanation);

    static TestQuestionModel fromJson(const Json::Object &json);

    const QString &id() const { return id_; }
    const QString &questionText() const { return questionText_; }
    const QStringList &options() const { return options_; }
    int correctIndex() const { return correctIndex_; }
    double marks() const { return marks_; }
    const std::optional<QString> &explanation() const { return explanation_; }

private:
    QString id_;
    QString questionText_;
    QStringList options_;
    int correctIndex_;
    double marks_;
    std::optional<QString> explanation_;
};

class TestModel
{
public:
    TestModel(QString id, QString title, QString subject, QString chapter, QString courseTitle,
              std::optional<QString> teacherName, std::optional<QDateTime> startTime,
              std::optional<QDateTime> endTime, bool oneAttemptOnly, bool isExpired, bool isUpcoming,
              int totalQuestions, double totalMarks, double passingMarks, int durationMinutes, TestStatus status,
              bool hasNegativeMarking, double negativeMarkingPerQuestion, QList<TestQuestionModel> questions,
              bool attempted, bool isApproved, bool isPassed, std::optional<double> scoreObtained);

    static TestModel fromJson(const Json::Object &json);

    const QString &id() const { return id_; }
    const QString &title() const { return title_; }
    const QString &subject() const { return subject_; }
    const QString &chapter() const { return chapter_; }
    const QString &courseTitle() const { return courseTitle_; }
    const std::optional<QString> &teacherName() const { return teacherName_; }
    const std::optional<QDateTime> &startTime() const { return startTime_; }
    const std::optional<QDateTime> &endTime() const { return endTime_; }
    bool oneAttemptOnly() const { return oneAttemptOnly_; }
    bool isExpired() const { return isExpired_; }
    bool isUpcoming() const { return isUpcoming_; }
    int totalQuestions() const { return totalQuestions_; }
    double totalMarks() const { return totalMarks_; }
    double passingMarks() const { return passingMarks_; }
    int durationMinutes() const { return durationMinutes_; }
    TestStatus status() const { return status_; }
    bool hasNegativeMarking() const { return hasNegativeMarking_; }
    double negativeMarkingPerQuestion() const { return negativeMarkingPerQuestion_; }
    const QList<TestQuestionModel> &questions() const { return questions_; }
    // The signed-in student has an attempt.
    bool attempted() const { return attempted_; }
    // The teacher has released the student's score.
    bool isApproved() const { return isApproved_; }
    bool isPassed() const { return isPassed_; }
    // No value is not the same as a score of 0.
    const std::optional<double> &scoreObtained() const { return scoreObtained_; }

private:
    QString id_;
    QString title_;
    QString subject_;
    QString chapter_;
    QString courseTitle_;
    std::optional<QString> teacherName_;
    std::optional<QDateTime> startTime_;
    std::optional<QDateTime> endTime_;
    bool oneAttemptOnly_;
    bool isExpired_;
    bool isUpcoming_;
    int totalQuestions_;
    double totalMarks_;
    double passingMarks_;
    int durationMinutes_;
    TestStatus status_;
    bool hasNegativeMarking_;
    double negativeMarkingPerQuestion_;
    QList<TestQuestionModel> questions_;
    bool attempted_;
    bool isApproved_;
    bool isPassed_;
    std::optional<double> scoreObtained_;
};

// One row of the student's exam history.
class StudentTestAttemptModel
{
public:
    StudentTestAttemptModel(QString testId, QString testTitle, QString courseTitle,
                            std::optional<QDateTime> submittedAt, double totalMarksObtained, double totalMarks,
                            double percentage, QString formattedTimeTaken, bool isPassed, bool isApproved);

    static StudentTestAttemptModel fromJson(const Json::Object &json);

    const QString &testId() const { return testId_; }
    const QString &testTitle() const { return testTitle_; }
    const QString &courseTitle() const { return courseTitle_; }
    const std::optional<QDateTime> &submittedAt() const { return submittedAt_; }
    double totalMarksObtained() const { return totalMarksObtained_; }
    double totalMarks() const { return totalMarks_; }
    double percentage() const { return percentage_; }
    const QString &formattedTimeTaken() const { return formattedTimeTaken_; }
    bool isPassed() const { return isPassed_; }
    bool isApproved() const { return isApproved_; }

private:
    QString testId_;
    QString testTitle_;
    QString courseTitle_;
    std::optional<QDateTime> submittedAt_;
    double totalMarksObtained_;
    double totalMarks_;
    double percentage_;
    QString formattedTimeTaken_;
    bool isPassed_;
    bool isApproved_;
};

// The student's tests reply; the facade reads it from the whole reply.
class StudentTestsPayload
{
public:
    StudentTestsPayload(QList<TestModel> tests, QList<StudentTestAttemptModel> attempts);

    const QList<TestModel> &tests() const { return tests_; }
    const QList<StudentTestAttemptModel> &attempts() const { return attempts_; }

private:
    QList<TestModel> tests_;
    QList<StudentTestAttemptModel> attempts_;
};

// One question of a result or an attempt; -1 indexes mean not answered / not known.
class TestAnswerReview
{
public:
    TestAnswerReview(QString questionText, QStringList options, int selectedIndex, int correctIndex,
                     std::optional<QString> explanation);

    static TestAnswerReview fromJson(const Json::Object &json);

    const QString &questionText() const { return questionText_; }
    const QStringList &options() const { return options_; }
    int selectedIndex() const { return selectedIndex_; }
    int correctIndex() const { return correctIndex_; }
    const std::optional<QString> &explanation() const { return explanation_; }

private:
    QString questionText_;
    QStringList options_;
    int selectedIndex_;
    int correctIndex_;
    std::optional<QString> explanation_;
};

// The scored result of the student's attempt.
class TestResult
{
public:
    TestResult(QString testId, QString testTitle, double scoreObtained, double totalMarks, bool isPassed,
               int correctAnswers, QList<TestAnswerReview> answers);

    static TestResult fromJson(const Json::Object &json);

    const QString &testId() const { return testId_; }
    const QString &testTitle() const { return testTitle_; }
    double scoreObtained() const { return scoreObtained_; }
    double totalMarks() const { return totalMarks_; }
    bool isPassed() const { return isPassed_; }
    int correctAnswers() const { return correctAnswers_; }
    const QList<TestAnswerReview> &answers() const { return answers_; }

private:
    QString testId_;
    QString testTitle_;
    double scoreObtained_;
    double totalMarks_;
    bool isPassed_;
    int correctAnswers_;
    QList<TestAnswerReview> answers_;
};

class TestCertificate
{
public:
    TestCertificate(QString certificateNumber, QString studentName, QString testTitle,
                    std::optional<QString> courseTitle, std::optional<QString> teacherName, double scoreObtained,
                    double totalMarks, double percentage, std::optional<QDateTime> issuedAt);

    static TestCertificate fromJson(const Json::Object &json);

    const QString &certificateNumber() const { return certificateNumber_; }
    const QString &studentName() const { return studentName_; }
    const QString &testTitle() const { return testTitle_; }
    const std::optional<QString> &courseTitle() const { return courseTitle_; }
    const std::optional<QString> &teacherName() const { return teacherName_; }
    double scoreObtained() const { return scoreObtained_; }
    double totalMarks() const { return totalMarks_; }
    double percentage() const { return percentage_; }
    const std::optional<QDateTime> &issuedAt() const { return issuedAt_; }

private:
    QString certificateNumber_;
    QString studentName_;
    QString testTitle_;
    std::optional<QString> courseTitle_;
    std::optional<QString> teacherName_;
    double scoreObtained_;
    double totalMarks_;
    double percentage_;
    std::optional<QDateTime> issuedAt_;
};

// A student's attempt in the teacher's result lists; id is the attempt's.
class TeacherAttemptSummary
{
public:
    TeacherAttemptSummary(QString id, QString studentName, std::optional<QString> testTitle, double scoreObtained,
                          double totalMarks, bool isPassed, bool isApproved, std::optional<QDateTime> submittedAt);

    static TeacherAttemptSummary fromJson(const Json::Object &json);

    const QString &id() const { return id_; }
    const QString &studentName() const { return studentName_; }
    const std::optional<QString> &testTitle() const { return testTitle_; }
    double scoreObtained() const { return scoreObtained_; }
    double totalMarks() const { return totalMarks_; }
    bool isPassed() const { return isPassed_; }
    bool isApproved() const { return isApproved_; }
    const std::optional<QDateTime> &submittedAt() const { return submittedAt_; }

private:
    QString id_;
    QString studentName_;
    std::optional<QString> testTitle_;
    double scoreObtained_;
    double totalMarks_;
    bool isPassed_;
    bool isApproved_;
    std::optional<QDateTime> submittedAt_;
};

// One attempt opened for review; the summary is read from the same object.
class TeacherAttemptDetail
{
public:
    TeacherAttemptDetail(TeacherAttemptSummary summary, int timeTakenSeconds, int correctAnswers, int wrongAnswers,
                         std::optional<QString> teacherFeedback, QList<TestAnswerReview> answers);

    static TeacherAttemptDetail fromJson(const Json::Object &json);

    const TeacherAttemptSummary &summary() const { return summary_; }
    int timeTakenSeconds() const { return timeTakenSeconds_; }
    int correctAnswers() const { return correctAnswers_; }
    int wrongAnswers() const { return wrongAnswers_; }
    const std::optional<QString> &teacherFeedback() const { return teacherFeedback_; }
    const QList<TestAnswerReview> &answers() const { return answers_; }

private:
    TeacherAttemptSummary summary_;
    int timeTakenSeconds_;
    int correctAnswers_;
    int wrongAnswers_;
    std::optional<QString> teacherFeedback_;
    QList<TestAnswerReview> answers_;
};
