#pragma once

// The texts and choices of the teacher's test pages, apart from the widgets
// that show them: the list's chips, filters, cards and menu, the test form's
// starting values and record, and the question editor's record and labels.

#include "models/teacher_records.h"
#include "models/test_model.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace TeacherTestsRules {

struct TabChip
{
    QString value;
    QString label;
};
// "All Tests (3)" and the four others, in the order they stand.
QList<TabChip> tabChips(const TeacherTestsPayload &payload);

// A filter is active: any search text (blanks too), a tab or a course.
bool isFiltered(const QString &searchText, const QString &tab, const QString &courseFilter);

// The course filter's item for one course of the reply.
QString courseValue(const CourseFilterOption &course);
// Its title, cut after 20 characters.
QString courseLabel(const CourseFilterOption &course);

// Columns of the metric cards and of the test cards for the available width.
int metricColumns(int width);
int gridColumns(int width);

struct StatusLook
{
    QString label;
    QColor hue;
    QColor text;
};
StatusLook statusLook(TestStatus status);

// The course chip: the course's title, or "All Students" for a test of none.
QString courseChip(const TestModel &test);
// "Subject • Chapter", the subject alone, or nothing without a subject.
QString subjectLine(const TestModel &test);
// A mark rounded to a whole number, halves away from zero.
QString wholeNumber(double value);
// "-0.25 per wrong", or "None" without negative marking.
QString negativeMarking(const TestModel &test);

struct MenuEntry
{
    QString value;
    QString label;
    QString icon;
    bool destructive = false;
    friend bool operator==(const MenuEntry &, const MenuEntry &) = default;
};
// "Publish Test" or "Move to Draft" (not for a completed test), "Edit Settings", "Delete Test".
QList<MenuEntry> menuEntries(const TestModel &test);

QString deletePrompt(const QString &title);

struct Choice
{
    QString value;
    QString label;
};
const QList<Choice> &testTypes();
const QList<Choice> &statuses();

// The form's texts and switches.
struct TestForm
{
    QString title;
    QString subject;
    QString chapter;
    QString totalMarks = QStringLiteral("20");
    QString passingMarks = QStringLiteral("8");
    QString duration = QStringLiteral("30");
    QString negativeMarks = QStringLiteral("0.25");
    QString instructions;
    QString testType = QStringLiteral("mcq");
    QString status = QStringLiteral("published");
    bool hasNegativeMarking = false;
    bool oneAttemptOnly = true;
    bool showResultImmediately = true;
};
// The form as it starts for a test to edit.
TestForm formFor(const TestModel &test);
// The shortest decimal with at least one digit after the point: 0.25, 0.0, 1.0.
QString shortDecimal(double value);
// The status the form offers for a test's status.
QString statusValue(TestStatus status);

// The trimmed text as a real or a whole number, else the fallback.
double realOr(const QString &text, double fallback);
int wholeOr(const QString &text, int fallback);

// A course id as the record sends it, or nothing when it is no integer.
std::optional<qint64> courseIdOf(const QString &id);

// Which of the four fields an edit has touched; a create sends them all.
struct Touched
{
    bool testType = true;
    bool showResult = true;
    bool instructions = true;
};
// The record the form sends, with the fallbacks for unreadable numbers.
TestDraft draftOf(const TestForm &form, const std::optional<QString> &courseId, const Touched &touched);

// "4.0 marks", "2.5 marks".
QString marksBadge(double marks);
// The marks with one decimal.
QString oneDecimal(double marks);

struct QuestionForm
{
    QString question;
    std::array<QString, 4> options;
    QString marks = QStringLiteral("4");
    QString explanation;
    int correctIndex = 0;
};
QuestionForm questionFormFor(const TestQuestionModel &question);
// The question and all four options hold more than blanks.
bool questionComplete(const QuestionForm &form);
TestQuestionDraft questionDraftOf(const QuestionForm &form);

} // namespace TeacherTestsRules
