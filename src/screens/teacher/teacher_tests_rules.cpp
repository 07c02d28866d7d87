/*
 * Turns test records into the texts, column counts and menu entries the test pages show, and turns
 * form texts back into the drafts that are sent. Apart from two constant lists it keeps no state.
 * Editing is a round trip: formFor and questionFormFor write the stored values as text, and
 * draftOf and questionDraftOf trim and parse that text again, with a fallback for numbers that
 * can't be read. The tab and menu values are plain strings compared again in the tests screen, so
 * both sides must change together.
 */
#include "screens/teacher/teacher_tests_rules.h"
#include "widgets/service_text.h"

#include <cmath>

namespace TeacherTestsRules {

// The labels passed to the lambda end in an open bracket; it appends the count and closes it, so a
// draftCount of 2 gives "Draft (2)". The value is what the screen keeps as its tab and sends with
// a load.
QList<TabChip> tabChips(const TeacherTestsPayload &payload)
{
    const auto chip = [](const char *value, const char *label, int count) {
        return TabChip{QString::fromLatin1(value), QString::fromLatin1(label) + QString::number(count) + u')'};
    };
    return {chip("all", "All Tests (", payload.allCount), chip("published", "Published (", payload.publishedCount),
            chip("running", "Running (", payload.runningCount), chip("draft", "Draft (", payload.draftCount),
            chip("completed", "Completed (", payload.completedCount)};
}

bool isFiltered(const QString &searchText, const QString &tab, const QString &courseFilter)
{
    return !searchText.isEmpty() || tab != QLatin1String("all") || courseFilter != QLatin1String("all");
}

QString courseValue(const CourseFilterOption &course)
{
    return course.id;
}

// A title of exactly 20 stays whole; one of 25 becomes its first 20 plus three dots, 23 in all.
QString courseLabel(const CourseFilterOption &course)
{
    const QString &title = course.title;
    return title.size() > 20 ? title.left(20) + QStringLiteral("...") : title;
}

// Each limit belongs to the wider arrangement: 1050 gives five columns, 1049 gives three.
int metricColumns(int width)
{
    return width >= 1050 ? 5 : width >= 650 ? 3 : 2;
}

int gridColumns(int width)
{
    return width >= 1050 ? 3 : width >= 650 ? 2 : 1;
}

StatusLook statusLook(TestStatus status)
{
    switch (status) {
    case TestStatus::running: return {QStringLiteral("RUNNING"), QColor(0x22C55E), QColor(0x15803D)};
    case TestStatus::upcoming: return {QStringLiteral("PUBLISHED"), QColor(0x3B82F6), QColor(0x1D4ED8)};
    case TestStatus::completed: return {QStringLiteral("COMPLETED"), QColor(0x8B5CF6), QColor(0x6D28D9)};
    case TestStatus::draft: return {QStringLiteral("DRAFT"), QColor(0x64748B), QColor(0x334155)};
    }
    return {};
}

QString courseChip(const TestModel &test)
{
    return test.courseTitle.isEmpty() ? QStringLiteral("All Students") : test.courseTitle;
}

// A chapter without a subject shows nothing, because the subject is tested first.
QString subjectLine(const TestModel &test)
{
    if (test.subject.isEmpty())
        return QString();
    return test.chapter.isEmpty() ? test.subject : ServiceText::isolated(test.subject) + QStringLiteral(" • ") + ServiceText::isolated(test.chapter);
}

// Rounding comes before formatting so that 2.5 gives "3"; formatting alone may take a half to the
// even digit. Infinity and NaN give "0".
QString wholeNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(std::round(value), 'f', 0);
}

QString negativeMarking(const TestModel &test)
{
    if (!test.hasNegativeMarking)
        return QStringLiteral("None");
    return u'-' + QString::number(test.negativeMarkingPerQuestion, 'f', 2) + QStringLiteral(" per wrong");
}

// A draft can be published, an upcoming or running test can go back to draft, and a completed one
// gets neither entry. The last field of the delete entry marks it as destructive.
QList<MenuEntry> menuEntries(const TestModel &test)
{
    QList<MenuEntry> entries;
    if (test.status != TestStatus::completed) {
        if (test.status == TestStatus::draft)
            entries.push_back({QStringLiteral("toggle_publish"), QStringLiteral("Publish Test"), QStringLiteral("public_rounded")});
        else
            entries.push_back({QStringLiteral("toggle_publish"), QStringLiteral("Move to Draft"), QStringLiteral("public_off_rounded")});
    }
    entries.push_back({QStringLiteral("edit"), QStringLiteral("Edit Settings"), QStringLiteral("edit_outlined")});
    entries.push_back({QStringLiteral("delete"), QStringLiteral("Delete Test"), QStringLiteral("delete_outline_rounded"), true});
    return entries;
}

QString deletePrompt(const QString &title)
{
    return QStringLiteral("This permanently deletes \"") + ServiceText::isolated(title) + QStringLiteral("\" and all its questions.");
}

const QList<Choice> &testTypes()
{
    static const QList<Choice> types{{QStringLiteral("mcq"), QStringLiteral("Multiple Choice (MCQ)")},
                                     {QStringLiteral("true_false"), QStringLiteral("True / False")},
                                     {QStringLiteral("short_answer"), QStringLiteral("Short Answer")}};
    return types;
}

const QList<Choice> &statuses()
{
    static const QList<Choice> choices{{QStringLiteral("draft"), QStringLiteral("Draft (hidden)")},
                                       {QStringLiteral("published"), QStringLiteral("Published (live now)")},
                                       {QStringLiteral("completed"), QStringLiteral("Completed")}};
    return choices;
}

QString shortDecimal(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0.0");
    // Seventeen significant digits are enough for any finite double to read back unchanged, so
    // they bound the loop below.
    QString text = QString::number(value, 'g', 17);
    // The shortest text that reads back as the same number.
    for (int precision = 1; precision <= 17; ++precision) {
        const QString candidate = QString::number(value, 'g', precision);
        if (candidate.toDouble() == value) {
            text = candidate;
            break;
        }
    }
    // One digit is enough to read 100 back, so the loop leaves "1e+02". Fixed notation turns that
    // into "100.000000", and the trimming stops at "100.0" because one zero must stay after the
    // point.
    if (text.contains(u'e')) {
        text = QString::number(value, 'f', 6);
        while (text.endsWith(u'0') && !text.endsWith(QLatin1String(".0")))
            text.chop(1);
    }
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

// The form has a single choice for a live test, so upcoming and running both become "published".
// The values must match those in statuses().
QString statusValue(TestStatus status)
{
    switch (status) {
    case TestStatus::draft: return QStringLiteral("draft");
    case TestStatus::completed: return QStringLiteral("completed");
    case TestStatus::upcoming:
    case TestStatus::running: return QStringLiteral("published");
    }
    return QStringLiteral("published");
}

namespace {

// Marks as the form starts: whole marks as digits, others exactly, so a
// save that leaves the field alone sends back the stored number.
QString marksField(double marks)
{
    // 20 becomes "20" and 2.5 becomes "2.5". A number that is not finite also takes the first
    // branch and becomes "0".
    return !std::isfinite(marks) || marks == std::round(marks) ? wholeNumber(marks) : shortDecimal(marks);
}

} // namespace

// The test type, the instructions and the show-result switch are not filled from the test and keep
// the form's defaults. The Touched flags let draftOf leave them out, so these defaults need not
// overwrite stored values.
TestForm formFor(const TestModel &test)
{
    TestForm form;
    form.title = test.title;
    form.subject = test.subject;
    form.chapter = test.chapter;
    form.totalMarks = marksField(test.totalMarks);
    form.passingMarks = marksField(test.passingMarks);
    form.duration = QString::number(test.durationMinutes);
    form.hasNegativeMarking = test.hasNegativeMarking;
    form.negativeMarks = shortDecimal(test.negativeMarkingPerQuestion);
    form.oneAttemptOnly = test.oneAttemptOnly;
    form.status = statusValue(test.status);
    return form;
}

double realOr(const QString &text, double fallback)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // JSON has no infinities or NaN; such a text is no number to send.
    return ok && std::isfinite(value) ? value : fallback;
}

// Text such as "30.5", an empty field or a number too large for int gives the fallback. Negative
// numbers are accepted.
int wholeOr(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

std::optional<qint64> courseIdOf(const QString &id)
{
    bool ok = false;
    const qint64 value = id.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The fallbacks 20, 8 and 30 equal the starting texts of TestForm. Negative marks are copied even
// when the switch for them is off.
TestDraft draftOf(const TestForm &form, const std::optional<QString> &courseId, const Touched &touched)
{
    TestDraft draft;
    draft.title = form.title.trimmed();
    // Without a course id the draft's field is left as TestDraft makes it; with one, it gets the
    // result of courseIdOf, which is empty for text that is no integer.
    if (courseId)
        draft.courseId = courseIdOf(*courseId);
    draft.subject = form.subject.trimmed();
    draft.chapter = form.chapter.trimmed();
    if (touched.testType)
        draft.testType = form.testType;
    draft.totalMarks = realOr(form.totalMarks, 20);
    draft.passingMarks = realOr(form.passingMarks, 8);
    draft.durationMinutes = wholeOr(form.duration, 30);
    draft.hasNegativeMarking = form.hasNegativeMarking;
    draft.negativeMarkingPerQuestion = realOr(form.negativeMarks, 0);
    draft.status = form.status;
    draft.oneAttemptOnly = form.oneAttemptOnly;
    if (touched.showResult)
        draft.showResultImmediately = form.showResultImmediately;
    if (touched.instructions)
        draft.instructions = form.instructions.trimmed();
    return draft;
}

QString oneDecimal(double marks)
{
    return QString::number(std::isfinite(marks) ? marks : 0, 'f', 1);
}

QString marksBadge(double marks)
{
    return oneDecimal(marks) + QStringLiteral(" marks");
}

// A question with fewer than four options gets empty texts for the rest, since value() returns a
// default past the end of the list.
QuestionForm questionFormFor(const TestQuestionModel &question)
{
    QuestionForm form;
    form.question = question.questionText;
    for (int i = 0; i < 4; ++i)
        form.options[size_t(i)] = question.options.value(i);
    // Exact, so an untouched save keeps the stored marks.
    form.marks = shortDecimal(question.marks);
    form.explanation = question.explanation.value_or(QString());
    // The index must point into the four options, so a stored -1 or 4 becomes 0.
    form.correctIndex = question.correctIndex >= 0 && question.correctIndex <= 3 ? question.correctIndex : 0;
    return form;
}

bool questionComplete(const QuestionForm &form)
{
    if (form.question.trimmed().isEmpty())
        return false;
    for (const QString &option : form.options) {
        if (option.trimmed().isEmpty())
            return false;
    }
    return true;
}

// Trims and converts without checking for blanks; questionComplete is the separate test for that.
// Marks that can't be read become 1.
TestQuestionDraft questionDraftOf(const QuestionForm &form)
{
    TestQuestionDraft draft;
    draft.questionText = form.question.trimmed();
    for (size_t i = 0; i < 4; ++i)
        draft.options[i] = form.options[i].trimmed();
    draft.correctIndex = form.correctIndex;
    draft.marks = realOr(form.marks, 1);
    draft.explanation = form.explanation.trimmed();
    return draft;
}

} // namespace TeacherTestsRules
