// The figures and texts of the teacher's result pages.

#include "screens/teacher/teacher_results_rules.h"
#include "widgets/answer_review_card.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Sets just the two fields that the figures are computed from and leaves the rest of the summary
// at its defaults.
TeacherAttemptSummary attempt(double score, bool approved)
{
    TeacherAttemptSummary made;
    made.scoreObtained = score;
    made.isApproved = approved;
    return made;
}

} // namespace

// These rules are plain functions from values to values, so the tests need neither a service nor a
// window. Most slots read their cases from the _data slot of the same name, which Qt Test runs
// first; a new case is a new row there.
class TestUiTeacherResultsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Score and total are rounded separately to whole numbers, with halves going away from zero:
    // 7.5 of 19.5 reads 8/20, and -1.5 becomes -2, not -1. A negative score is kept, and a total
    // of zero is printed as it is.
    void scoreLine_data()
    {
        QTest::addColumn<double>("score");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("line");
        QTest::newRow("whole") << 12.0 << 20.0 << u"12/20"_s;
        QTest::newRow("halves round away from zero") << 7.5 << 19.5 << u"8/20"_s;
        QTest::newRow("below a half") << 7.4 << 20.2 << u"7/20"_s;
        QTest::newRow("negative marking below zero") << -1.5 << 12.0 << u"-2/12"_s;
        QTest::newRow("nothing") << 0.0 << 0.0 << u"0/0"_s;
    }
    void scoreLine()
    {
        QFETCH(double, score);
        QFETCH(double, total);
        QFETCH(QString, line);
        QCOMPARE(ResultsRules::scoreLine(score, total), line);
    }

    // The first character is taken without changing its case, and an empty name falls back to "S".
    void avatarInitial_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        QTest::newRow("name") << u"aarav Sharma"_s << u"a"_s;
        QTest::newRow("empty") << QString() << u"S"_s;
        QTest::newRow("Devanagari") << u"अनुज"_s << u"अ"_s;
        // This letter takes two UTF-16 units in a QString. Taking just the first unit would give
        // half a character, so the initial has to be cut by code point.
        QTest::newRow("outside the basic plane") << u"𝒜lex"_s << u"𝒜"_s;
    }
    void avatarInitial()
    {
        QFETCH(QString, name);
        QFETCH(QString, initial);
        QCOMPARE(ResultsRules::avatarInitial(name), initial);
    }

    // Pending counts the attempts that are not approved, while the average runs over approved and
    // pending alike: (12 + 3 + 6) / 3 = 7 with two pending. An empty list gives 0 instead of a
    // division by zero.
    void figures_data()
    {
        QTest::addColumn<QList<TeacherAttemptSummary>>("attempts");
        QTest::addColumn<int>("attempted");
        QTest::addColumn<int>("pending");
        QTest::addColumn<double>("average");
        QTest::newRow("none") << QList<TeacherAttemptSummary>{} << 0 << 0 << 0.0;
        QTest::newRow("mixed") << QList<TeacherAttemptSummary>{attempt(12, false), attempt(3, true), attempt(6, false)} << 3
                               << 2 << 7.0;
        // The average keeps its fraction: (5 + 6) / 2 stays 5.5.
        QTest::newRow("all approved") << QList<TeacherAttemptSummary>{attempt(5, true), attempt(6, true)} << 2 << 0 << 5.5;
    }
    void figures()
    {
        QFETCH(QList<TeacherAttemptSummary>, attempts);
        QFETCH(int, attempted);
        QFETCH(int, pending);
        QFETCH(double, average);
        const ResultsRules::Figures sums = ResultsRules::figures(attempts);
        QCOMPARE(sums.attempted, attempted);
        QCOMPARE(sums.pending, pending);
        QCOMPARE(sums.average, average);
    }

    // Seconds are rounded up to the next full minute, so 1 second already reads 1m and 61 seconds
    // read 2m, while exactly 60 stay at 1m. A negative duration is shown as 0m.
    void minutesText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << u"0m"_s;
        QTest::newRow("one second") << 1 << u"1m"_s;
        QTest::newRow("a minute") << 60 << u"1m"_s;
        QTest::newRow("a minute and a second") << 61 << u"2m"_s;
        QTest::newRow("nineteen minutes") << 1140 << u"19m"_s;
        QTest::newRow("negative") << -30 << u"0m"_s;
    }
    void minutesText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(ResultsRules::minutesText(seconds), text);
    }

    // Blank input gives no value at all, which differs from an empty string. Other input loses the
    // white space at its ends but keeps its inner line breaks.
    void feedback_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<QString>>("sent");
        QTest::newRow("empty") << QString() << std::optional<QString>();
        QTest::newRow("blank") << u"  \n\t "_s << std::optional<QString>();
        QTest::newRow("trimmed") << u"\n  Well done!\nKeep it up. \n"_s << std::optional<QString>(u"Well done!\nKeep it up."_s);
    }
    void feedback()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<QString>, sent);
        QCOMPARE(ResultsRules::feedback(typed), sent);
    }

    void texts()
    {
        QCOMPARE(ResultsRules::pendingText(1), u"1 result(s) awaiting your review."_s);
        QCOMPARE(ResultsRules::approvedText(0), u"Approved and released 0 result(s)."_s);
        // The argument is the approval as it was before the toggle: true means an approved result
        // was just taken back. approvalLabel below takes the current state instead.
        QCOMPARE(ResultsRules::toggledText(true), u"Result held back for review."_s);
        QCOMPARE(ResultsRules::toggledText(false), u"Result approved and released to student."_s);
        QCOMPARE(ResultsRules::approvalLabel(true), u"Approved"_s);
        QCOMPARE(ResultsRules::approvalLabel(false), u"Pending Review"_s);
    }

    // The marks hold one character per option: + for correct, x for a wrong choice, - for the
    // rest. With option 0 chosen and option 2 correct this gives "x-+-", so the correct option is
    // marked even when another was chosen.
    void optionMarks_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("marks");
        QTest::newRow("right choice") << 1 << 1 << u"-+--"_s;
        QTest::newRow("wrong choice") << 0 << 2 << u"x-+-"_s;
        // An index of -1 matches no option, so an unanswered question still shows its correct
        // option and has no wrong mark.
        QTest::newRow("unanswered") << -1 << 3 << u"---+"_s;
        QTest::newRow("no correct option known") << 2 << -1 << u"--x-"_s;
    }
    void optionMarks()
    {
        QFETCH(int, selected);
        QFETCH(int, correct);
        QFETCH(QString, marks);
        TestAnswerReview answer;
        answer.options = {u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        answer.selectedIndex = selected;
        answer.correctIndex = correct;
        QString shown;
        // The loop runs over the four options set above, so the expected strings have four
        // characters.
        for (int option = 0; option < 4; ++option) {
            switch (AnswerReviewCard::markOf(option, answer)) {
            case AnswerReviewCard::Mark::correct: shown += u'+'; break;
            case AnswerReviewCard::Mark::wrong: shown += u'x'; break;
            case AnswerReviewCard::Mark::other: shown += u'-'; break;
            }
        }
        QCOMPARE(shown, marks);
    }
};

QTEST_MAIN(TestUiTeacherResultsRules)
#include "test_ui_teacher_results_rules.moc"
