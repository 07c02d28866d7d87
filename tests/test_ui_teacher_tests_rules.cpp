// The rules of the teacher's test pages on their own: the list's chips,
// filters, course labels, columns, card texts and menu; the test form's
// starting values and the record it sends; the question editor's record.

#include "screens/teacher/teacher_tests_rules.h"

#include <QTest>

using namespace Qt::StringLiterals;
namespace Rules = TeacherTestsRules;

namespace {

// The parse result is dereferenced without a check, so the JSON given here has to be a well-formed
// object.
TestModel testOf(const QByteArray &json)
{
    return TestModel::fromJson(*Json::parseObject(json));
}

// Keeps the order of the entries, so comparing the result checks the menu's sequence as well as
// its wording.
QStringList labels(const QList<Rules::MenuEntry> &entries)
{
    QStringList out;
    for (const Rules::MenuEntry &entry : entries)
        out << entry.label;
    return out;
}

} // namespace

// Qt Test finds the tests through the meta-object: it runs the private slots one by one, and a
// slot with the same name plus _data runs first to fill the rows its partner fetches. Renaming one
// of a pair without the other breaks that link.
class TestUiTeacherTestsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabChipsCarryTheirCounts()
    {
        // The five counts all differ, so a chip that picked up its neighbour's number would show.
        // Zero is among them because an empty tab still carries its "(0)".
        TeacherTestsPayload payload;
        payload.allCount = 7;
        payload.publishedCount = 2;
        payload.runningCount = 1;
        payload.draftCount = 3;
        payload.completedCount = 0;
        QStringList shown;
        // Joining value and label into one string lets a single comparison cover the order, the
        // filter value and the text of the chips.
        for (const Rules::TabChip &chip : Rules::tabChips(payload))
            shown << chip.value + u'=' + chip.label;
        QCOMPARE(shown, QStringList({u"all=All Tests (7)"_s, u"published=Published (2)"_s, u"running=Running (1)"_s,
                                     u"draft=Draft (3)"_s, u"completed=Completed (0)"_s}));
    }

    void filtered_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("course");
        QTest::addColumn<bool>("filtered");
        // An empty search together with "all" for both tab and course is the one neutral state;
        // each later row changes a single input away from it.
        QTest::newRow("nothing") << QString() << u"all"_s << u"all"_s << false;
        // The search text is not trimmed before the check, so two spaces already make the list
        // count as filtered.
        QTest::newRow("blanks count as a search") << u"  "_s << u"all"_s << u"all"_s << true;
        QTest::newRow("a tab") << QString() << u"draft"_s << u"all"_s << true;
        QTest::newRow("a course") << QString() << u"all"_s << u"12"_s << true;
    }
    void filtered()
    {
        QFETCH(QString, search);
        QFETCH(QString, tab);
        QFETCH(QString, course);
        QFETCH(bool, filtered);
        QCOMPARE(Rules::isFiltered(search, tab, course), filtered);
    }

    void courseLabels_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        // The limit is 20 characters, and this title has exactly 20. The next row adds one letter,
        // and its label keeps the first 20 and appends three dots. The rows also mix a numeric id
        // with a quoted one, and both come out as plain text.
        QTest::newRow("twenty characters stay whole") << QByteArray(R"({"id":3,"title":"Class 12 Physics Pro"})") << u"3"_s
                                                      << u"Class 12 Physics Pro"_s;
        QTest::newRow("twenty-one are cut") << QByteArray(R"({"id":"4","title":"Class 12 Physics Prog"})") << u"4"_s
                                            << u"Class 12 Physics Pro..."_s;
        QTest::newRow("no title") << QByteArray(R"({"id":5})") << u"5"_s << u"Course"_s;
    }
    void courseLabels()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, value);
        QFETCH(QString, label);
        const CourseFilterOption course = CourseFilterOption::fromJson(*Json::parseObject(json));
        QCOMPARE(Rules::courseValue(course), value);
        QCOMPARE(Rules::courseLabel(course), label);
    }

    void columns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("metrics");
        QTest::addColumn<int>("cards");
        // The rows sit on both sides of the two breakpoints, 650 and 1050. Metrics and cards
        // change at the same widths but by different steps: 2, 3, 5 against 1, 2, 3.
        QTest::newRow("649") << 649 << 2 << 1;
        QTest::newRow("650") << 650 << 3 << 2;
        QTest::newRow("1049") << 1049 << 3 << 2;
        QTest::newRow("1050") << 1050 << 5 << 3;
    }
    void columns()
    {
        QFETCH(int, width);
        QFETCH(int, metrics);
        QFETCH(int, cards);
        QCOMPARE(Rules::metricColumns(width), metrics);
        QCOMPARE(Rules::gridColumns(width), cards);
    }

    void cardTexts()
    {
        // 12.5 is chosen to pin the rounding: a half goes up to 13, where rounding to the even
        // neighbour would give 12. The penalty is instead printed with two decimals and a minus
        // sign, so 0.5 reads -0.50.
        const TestModel full = testOf(R"({"subject":"Physics","chapter":"Kinematics","total_marks":12.5,
            "has_negative_marking":true,"negative_marking_per_question":0.5,"course_title":"Class 12"})");
        QCOMPARE(Rules::subjectLine(full), u"Physics • Kinematics"_s);
        QCOMPARE(Rules::wholeNumber(full.totalMarks), u"13"_s);
        QCOMPARE(Rules::negativeMarking(full), u"-0.50 per wrong"_s);
        QCOMPARE(Rules::courseChip(full), u"Class 12"_s);
        // The amount is set but has_negative_marking is absent, and the text is "None": the flag
        // decides, not the amount. A chapter without a subject yields an empty line, while a
        // subject without a chapter, checked last, stands alone without the bullet.
        const TestModel bare = testOf(R"({"chapter":"Kinematics","negative_marking_per_question":0.5})");
        QCOMPARE(Rules::subjectLine(bare), QString());
        QCOMPARE(Rules::negativeMarking(bare), u"None"_s);
        QCOMPARE(Rules::courseChip(bare), u"All Students"_s);
        QCOMPARE(Rules::subjectLine(testOf(R"({"subject":"Physics"})")), u"Physics"_s);
    }

    void statusLooks()
    {
        QCOMPARE(Rules::statusLook(TestStatus::running).label, u"RUNNING"_s);
        // The upcoming status is shown to the teacher as published; the other three labels match
        // their status names.
        QCOMPARE(Rules::statusLook(TestStatus::upcoming).label, u"PUBLISHED"_s);
        QCOMPARE(Rules::statusLook(TestStatus::completed).label, u"COMPLETED"_s);
        QCOMPARE(Rules::statusLook(TestStatus::draft).label, u"DRAFT"_s);
    }

    void menus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("entries");
        // These two entries close the menu for all four statuses. Only the entry before them
        // varies: a draft can be published, an upcoming or running test can go back to draft, and
        // a completed one offers no change of status.
        const QStringList rest{u"Edit Settings"_s, u"Delete Test"_s};
        QTest::newRow("completed") << u"completed"_s << rest;
        QTest::newRow("draft") << u"draft"_s << (QStringList{u"Publish Test"_s} + rest);
        QTest::newRow("upcoming") << u"upcoming"_s << (QStringList{u"Move to Draft"_s} + rest);
        QTest::newRow("running") << u"running"_s << (QStringList{u"Move to Draft"_s} + rest);
    }
    void menus()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, entries);
        // The status is spliced into the JSON text as it is, so a row's value must not need
        // escaping.
        QCOMPARE(labels(Rules::menuEntries(testOf(R"({"status":")" + status.toUtf8() + R"("})"))), entries);
    }

    void deletePromptQuotesTheTitle()
    {
        QCOMPARE(Rules::deletePrompt(u"Unit 5"_s), u"This permanently deletes \"Unit 5\" and all its questions."_s);
    }

    void formStartsFromTheTest_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("totalMarks");
        QTest::addColumn<QString>("negative");
        QTest::addColumn<QString>("status");
        // Exact, so a save that leaves the field alone keeps the stored marks.
        QTest::newRow("a fraction stays exact, a draft stays one")
            << QByteArray(R"({"total_marks":12.5,"negative_marking_per_question":0.25,"status":"draft"})") << u"12.5"_s
            << u"0.25"_s << u"draft"_s;
        // The two number fields are written differently: whole total marks lose the decimal (20),
        // while the negative amount keeps at least one (0.0, or 1.0 in the next row). A missing
        // amount reads as zero. Upcoming and running both map to the form's single "published"
        // choice.
        QTest::newRow("zero amount as 0.0, upcoming is published")
            << QByteArray(R"({"total_marks":20,"status":"upcoming"})") << u"20"_s << u"0.0"_s << u"published"_s;
        QTest::newRow("a whole amount keeps a decimal, running is published")
            << QByteArray(R"({"total_marks":40,"negative_marking_per_question":1,"status":"running"})") << u"40"_s << u"1.0"_s
            << u"published"_s;
        // A stored total of 0 stays "0" and is not replaced by the form's usual starting value.
        QTest::newRow("completed") << QByteArray(R"({"total_marks":0,"negative_marking_per_question":0.1,"status":"completed"})")
                                   << u"0"_s << u"0.1"_s << u"completed"_s;
    }
    void formStartsFromTheTest()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, totalMarks);
        QFETCH(QString, negative);
        QFETCH(QString, status);
        const Rules::TestForm form = Rules::formFor(testOf(json));
        QCOMPARE(form.totalMarks, totalMarks);
        QCOMPARE(form.negativeMarks, negative);
        QCOMPARE(form.status, status);
        // The list does not carry these four; the form keeps its own.
        QCOMPARE(form.testType, u"mcq"_s);
        QCOMPARE(form.showResultImmediately, true);
        QCOMPARE(form.instructions, QString());
    }

    void numbersFallBack_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("passing");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("sentTotal");
        QTest::addColumn<double>("sentPassing");
        QTest::addColumn<int>("sentDuration");
        QTest::addColumn<double>("sentAmount");
        // Empty fields give the fallbacks: total 20, passing 8, duration 30 and no negative marks.
        QTest::newRow("empty") << QString() << QString() << QString() << QString() << 20.0 << 8.0 << 30 << 0.0;
        // Blanks around a number are ignored, so " 50 " is read as 50. The duration has to be a
        // whole number: "45.5" is not cut to 45 but falls back to 30. Passing marks of 60 go
        // through unchanged although the total is 50.
        QTest::newRow("a decimal duration") << u" 50 "_s << u"60"_s << u"45.5"_s << u"0.5"_s << 50.0 << 60.0 << 30 << 0.5;
        // Qt's own text-to-double conversion accepts "inf", so this row makes sure that an
        // infinite value is turned down like any other unreadable text.
        QTest::newRow("unreadable") << u"ten"_s << u"inf"_s << u"x"_s << u"abc"_s << 20.0 << 8.0 << 30 << 0.0;
    }
    void numbersFallBack()
    {
        QFETCH(QString, total);
        QFETCH(QString, passing);
        QFETCH(QString, duration);
        QFETCH(QString, amount);
        Rules::TestForm form;
        form.title = u"  Unit 5  "_s;
        form.totalMarks = total;
        form.passingMarks = passing;
        form.duration = duration;
        form.negativeMarks = amount;
        const TestDraft draft = Rules::draftOf(form, std::nullopt, {});
        QCOMPARE(draft.title, u"Unit 5"_s);
        // QTEST looks up the expected value by column name, so these columns need no fetch. The
        // column's declared type must match the type of the draft's field.
        QTEST(draft.totalMarks, "sentTotal");
        QTEST(draft.passingMarks, "sentPassing");
        QTEST(draft.durationMinutes, "sentDuration");
        QTEST(draft.negativeMarkingPerQuestion, "sentAmount");
        QVERIFY(!draft.courseId);
    }

    void editLeavesUntouchedFieldsOut()
    {
        Rules::TestForm form;
        form.title = u"Unit"_s;
        // With all three flags false, the optional fields stay unset. The form holds its own
        // defaults for them, so sending them untouched would pass those defaults off as the
        // teacher's choice.
        const TestDraft untouched = Rules::draftOf(form, u"12"_s, Rules::Touched{false, false, false});
        QCOMPARE(untouched.courseId, std::optional<qint64>(12));
        QVERIFY(!untouched.testType && !untouched.showResultImmediately && !untouched.instructions);
        // The same form with an empty third argument sends all three. Instructions are then
        // present but empty, which is different from being left out.
        const TestDraft created = Rules::draftOf(form, std::nullopt, {});
        QCOMPARE(created.testType, std::optional<QString>(u"mcq"_s));
        QCOMPARE(created.showResultImmediately, std::optional<bool>(true));
        QCOMPARE(created.instructions, std::optional<QString>(QString()));
        // A course value that is not a number gives no id at all; the digits inside it are not
        // picked out.
        QVERIFY(!Rules::courseIdOf(u"c-12"_s));
    }

    void marksBadges_data()
    {
        QTest::addColumn<double>("marks");
        QTest::addColumn<QString>("badge");
        // The badge keeps one decimal for whole marks too, so 3 reads "3.0 marks".
        QTest::newRow("2.5") << 2.5 << u"2.5 marks"_s;
        QTest::newRow("3") << 3.0 << u"3.0 marks"_s;
        QTest::newRow("4") << 4.0 << u"4.0 marks"_s;
    }
    void marksBadges()
    {
        QFETCH(double, marks);
        QTEST(Rules::marksBadge(marks), "badge");
    }

    void questionFormStarts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("marks");
        // An index of -1 means that no answer is marked, and the form then selects the first
        // option, index 0.
        QTest::newRow("no correct index starts at A")
            << QByteArray(R"({"question_text":"Q","options":["a","b","c","d"],"correct_index":-1,"marks":2})") << 0
            << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s} << u"2.0"_s;
        // Unlike the whole marks above, which gain a decimal (2 becomes "2.0"), 0.25 keeps both of
        // its digits; one decimal would change the value.
        QTest::newRow("quarter marks stay exact")
            << QByteArray(R"({"question_text":"Q","options":["a","b","c","d"],"correct_index":0,"marks":0.25})") << 0
            << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s} << u"0.25"_s;
        // The form has exactly four option slots, so "e" is dropped. The correct index 3 still
        // points at "d", the last one kept.
        QTest::newRow("five options edit the first four")
            << QByteArray(R"({"question_text":"Q","options":["a","b","c","d","e"],"correct_index":3,"marks":2.5})") << 3
            << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s} << u"2.5"_s;
        // Missing options are filled up with empty strings to reach four, and missing marks start
        // at "1.0".
        QTest::newRow("two options leave two empty") << QByteArray(R"({"question_text":"Q","options":["a","b"],"correct_index":1})") << 1
                                                     << QStringList{u"a"_s, u"b"_s, QString(), QString()} << u"1.0"_s;
    }
    void questionFormStarts()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, chosen);
        QFETCH(QStringList, options);
        QFETCH(QString, marks);
        const Rules::QuestionForm form = Rules::questionFormFor(TestQuestionModel::fromJson(*Json::parseObject(json)));
        QCOMPARE(form.correctIndex, chosen);
        QCOMPARE(QStringList(form.options.begin(), form.options.end()), options);
        QCOMPARE(form.marks, marks);
        // The expected answer comes from the row itself: the question text is set in each row, so
        // the form is complete unless one of the four options is empty.
        QCOMPARE(Rules::questionComplete(form), !options.contains(QString()));
    }

    void questionRecord()
    {
        Rules::QuestionForm form;
        form.question = u" Why? "_s;
        form.options = {u" a "_s, u"b"_s, u"c"_s, u"d"_s};
        // Marks that cannot be read fall back to 1.0. The other texts are trimmed, which turns the
        // blank explanation below into an empty one.
        form.marks = u"four"_s;
        form.explanation = u"   "_s;
        form.correctIndex = 2;
        const TestQuestionDraft draft = Rules::questionDraftOf(form);
        QCOMPARE(draft.questionText, u"Why?"_s);
        QCOMPARE(draft.options[0], u"a"_s);
        QCOMPARE(draft.marks, 1.0);
        QCOMPARE(draft.explanation, QString());
        QCOMPARE(draft.correctIndex, 2);
        // An option made only of blanks counts as missing, so one such slot is enough to make the
        // question incomplete.
        form.options[3] = u"  "_s;
        QVERIFY(!Rules::questionComplete(form));
    }
};

// The guiless main creates only a core application, so the tests run without a display. The moc
// include after it is needed because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestUiTeacherTestsRules)
#include "test_ui_teacher_tests_rules.moc"
