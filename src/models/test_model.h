#pragma once

#include "utils/json_tree.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

enum class TestStatus { draft, upcoming, running, completed };

// "draft", "upcoming" and "completed" name their value; anything else, or
// nothing, is a running test.
TestStatus testStatusFromWire(const std::optional<QString> &value);

// A question with its options; correctIndex -1 when none is known.
struct TestQuestionModel
{
    QString id = QStringLiteral("null");
    QString questionText;
    QStringList options;
    int correctIndex = -1;
    double marks = 1;
    std::optional<QString> explanation;

    static TestQuestionModel fromJson(const Json::Object &json);
};

struct TestModel
{
    QString id = QStringLiteral("null");
    QString title;
    QString subject;
    QString chapter;
    QString courseTitle;
    std::optional<QString> teacherName;
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;
    bool oneAttemptOnly = true;
    // Absent, these follow the status: a completed test is expired, an upcoming one upcoming.
    bool isExpired = false;
    bool isUpcoming = false;
    int totalQuestions = 0;
    double totalMarks = 0;
    double passingMarks = 0;
    int durationMinutes = 0;
    TestStatus status = TestStatus::running;
    bool hasNegativeMarking = false;
    double negativeMarkingPerQuestion = 0;
    QList<TestQuestionModel> questions;
    // The signed-in student has an attempt.
    bool attempted = false;
    // The teacher has released the student's score.
    bool isApproved = false;
    bool isPassed = false;
    // No value is not the same as a score of 0.
    std::optional<double> scoreObtained;

    static TestModel fromJson(const Json::Object &json);
};

// One row of the student's exam history.
struct StudentTestAttemptModel
{
    QString testId = QStringLiteral("null");
    QString testTitle = QStringLiteral("Exam");
    QString courseTitle = QStringLiteral("Open Exam");
    std::optional<QDateTime> submittedAt;
    double totalMarksObtained = 0;
    double totalMarks = 0;
    double percentage = 0;
    QString formattedTimeTaken = QStringLiteral("00m 00s");
    bool isPassed = false;
    bool isApproved = false;

    static StudentTestAttemptModel fromJson(const Json::Object &json);
};

// The student's tests reply, read from the whole reply.
struct StudentTestsPayload
{
    QList<TestModel> tests;
    QList<StudentTestAttemptModel> attempts;

    static StudentTestsPayload fromJson(const Json::Object &json);
};

// One question of a result or an attempt; -1 indexes mean not answered / not known.
struct TestAnswerReview
{
    QString questionText;
    QStringList options;
    int selectedIndex = -1;
    int correctIndex = -1;
    std::optional<QString> explanation;

    static TestAnswerReview fromJson(const Json::Object &json);
};

// The scored result of the student's attempt.
struct TestResult
{
    QString testId = QStringLiteral("null");
    QString testTitle;
    double scoreObtained = 0;
    double totalMarks = 0;
    bool isPassed = false;
    int correctAnswers = 0;
    QList<TestAnswerReview> answers;

    static TestResult fromJson(const Json::Object &json);
};

struct TestCertificate
{
    QString certificateNumber;
    QString studentName;
    QString testTitle;
    std::optional<QString> courseTitle;
    std::optional<QString> teacherName;
    double scoreObtained = 0;
    double totalMarks = 0;
    double percentage = 0;
    std::optional<QDateTime> issuedAt;

    static TestCertificate fromJson(const Json::Object &json);
};

// The counts the service gives back for a submitted test; a count that is
// not a JSON integer is none.
struct TestSubmission
{
    std::optional<int> attemptedQuestions;
    std::optional<int> totalQuestions;

    static TestSubmission fromJson(const Json::Object &json);
};

// A student's attempt in the teacher's result lists; id is the attempt's.
struct TeacherAttemptSummary
{
    QString id = QStringLiteral("null");
    QString studentName;
    std::optional<QString> testTitle;
    double scoreObtained = 0;
    double totalMarks = 0;
    bool isPassed = false;
    bool isApproved = false;
    std::optional<QDateTime> submittedAt;

    static TeacherAttemptSummary fromJson(const Json::Object &json);
};

// One attempt opened for review; the summary is read from the same object.
struct TeacherAttemptDetail
{
    TeacherAttemptSummary summary;
    int timeTakenSeconds = 0;
    int correctAnswers = 0;
    int wrongAnswers = 0;
    std::optional<QString> teacherFeedback;
    QList<TestAnswerReview> answers;

    static TeacherAttemptDetail fromJson(const Json::Object &json);
};

// A test as the test form saves it, for both create and update.
struct TestDraft
{
    QString title;
    // Left out of the request when no course is linked.
    std::optional<qint64> courseId;
    QString subject;
    QString chapter;
    // The type, the show-result rule and the instructions are left out when
    // unset, so an edit that did not touch them keeps what the service holds.
    std::optional<QString> testType;
    double totalMarks = 0;
    double passingMarks = 0;
    int durationMinutes = 0;
    bool hasNegativeMarking = false;
    // Sent whether negative marking is on or not.
    double negativeMarkingPerQuestion = 0;
    QString status;
    bool oneAttemptOnly = true;
    std::optional<bool> showResultImmediately;
    std::optional<QString> instructions;
};

// A multiple-choice question as the question dialog saves it.
struct TestQuestionDraft
{
    QString questionText;
    // Options A to D.
    std::array<QString, 4> options;
    // 0 to 3; travels as the option's letter.
    int correctIndex = 0;
    double marks = 1;
    QString explanation;
};

// One question's answer in a submitted test; no index when left unanswered.
struct TestAnswer
{
    qint64 questionId = 0;
    std::optional<int> selectedIndex;
};
