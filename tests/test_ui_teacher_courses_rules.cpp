// The rules behind the teacher's course list and course form, apart from
// their views: the rounded revenue figures, the status and price texts, the
// breakpoints, what an edit prefills and which keys a save leaves out.

#include "screens/teacher/teacher_course_create_rules.h"
#include "screens/teacher/teacher_courses_rules.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

// QTest keeps column values in a table by metatype, and both optional types serve as columns, in
// prices_data and draftOfEdit_data. The macro has to stand at global scope, ahead of their first
// use.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace Rules = TeacherCoursesRules;
namespace Form = CourseFormRules;

namespace {

// The filled-in form that the completeness and draft tests start from. Title, subtitle and price
// carry blanks at both ends, so a draft that equals the bare text proves the trimming. The
// learning node, discount, duration and long texts stay as a default Entries has them, and
// draftOfNewCourse relies on that.
Form::Entries entries(bool editing)
{
    Form::Entries made;
    made.editing = editing;
    made.mediumId = u"2"_s;
    made.title = u"  Organic Chemistry  "_s;
    made.subtitle = u" Reactions "_s;
    made.price = u" 2999 "_s;
    made.level = u"Beginner"_s;
    made.language = u"Hindi"_s;
    return made;
}

// Builds an option for nodesOfMedium, which picks by mediumId and reads back the id; the path is
// only derived from the id, as "Path 11".
LearningNodeOption node(const QString &id, const QString &medium)
{
    LearningNodeOption made;
    made.id = id;
    made.mediumId = medium;
    made.fullPath = u"Path "_s + id;
    return made;
}

} // namespace

// QTest runs each slot once per row of the slot with the same name plus _data, so the two names
// must change together. The column names in QFETCH must match those in addColumn, in spelling and
// in type.
class TestTeacherCoursesRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void revenueSplit_data()
    {
        QTest::addColumn<double>("payout");
        QTest::addColumn<double>("admin");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("payoutPill");
        QTest::addColumn<QString>("adminPill");
        // The sentence is the same for every share, so the rows below spell out only the amount in
        // front of it.
        const QString tail = u" on every ₹1,000 course enrollment directly to your payout account."_s;
        QTest::newRow("80 / 20") << 80.0 << 20.0 << u"Earn ₹800"_s + tail << u"Your Payout: 80%"_s << u"Admin Fee: 20%"_s;
        // The line works on 1,000 rupees, so 82.5 percent is exactly 825 and loses nothing. The
        // pills round each share by itself: 82.5 gives 83 and 17.5 gives 18, which together make
        // 101.
        QTest::newRow("halves round away from zero") << 82.5 << 17.5 << u"Earn ₹825"_s + tail << u"Your Payout: 83%"_s
                                                     << u"Admin Fee: 18%"_s;
        // 70.04 percent of 1,000 is 700.4, shown as 700. The admin share is printed from its own
        // argument and is not worked out as 100 less the payout.
        QTest::newRow("not adding up to 100 is shown as given") << 70.04 << 45.0 << u"Earn ₹700"_s + tail
                                                                 << u"Your Payout: 70%"_s << u"Admin Fee: 45%"_s;
        // A payout that is not a number reads as 0 in both the line and the pill, and leaves the
        // admin pill alone.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 20.0 << u"Earn ₹0"_s + tail
                                      << u"Your Payout: 0%"_s << u"Admin Fee: 20%"_s;
    }

    void revenueSplit()
    {
        QFETCH(double, payout);
        QFETCH(double, admin);
        QFETCH(QString, line);
        QFETCH(QString, payoutPill);
        QFETCH(QString, adminPill);
        QCOMPARE(Rules::revenueLine(payout), line);
        QCOMPARE(Rules::payoutPill(payout), payoutPill);
        QCOMPARE(Rules::adminPill(admin), adminPill);
    }

    void statusTexts_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        // The enum travels as an int, so the column needs no metatype of its own and a failed
        // comparison prints plain numbers.
        QTest::addColumn<int>("kind");
        QTest::newRow("published") << u"published"_s << u"Published (Live)"_s << int(Rules::StatusKind::published);
        QTest::newRow("pending") << u"pending_approval"_s << u"Under Review"_s << int(Rules::StatusKind::pending);
        QTest::newRow("draft") << u"draft"_s << u"DRAFT"_s << int(Rules::StatusKind::other);
        // A status without a wording of its own is shown in capitals and counted as other.
        QTest::newRow("rejected") << u"rejected"_s << u"REJECTED"_s << int(Rules::StatusKind::other);
        // No status at all reads like a draft, in label and in kind.
        QTest::newRow("empty") << QString() << u"DRAFT"_s << int(Rules::StatusKind::other);
    }

    void statusTexts()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(int, kind);
        QCOMPARE(Rules::statusLabel(status), label);
        QCOMPARE(int(Rules::statusKind(status)), kind);
    }

    void prices_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<std::optional<double>>("discount");
        QTest::addColumn<QString>("shown");
        // An empty text in this column stands for no struck-out price.
        QTest::addColumn<QString>("struck");
        QTest::newRow("discounted") << 2999.0 << std::optional<double>(1999) << u"₹1,999"_s << u"₹2,999"_s;
        // The old price is struck out only when the discount is below it; at 1999 against 1999 one
        // figure is enough.
        QTest::newRow("discount equal to the price") << 1999.0 << std::optional<double>(1999) << u"₹1,999"_s << QString();
        // The discount is what gets shown even when it is higher: 1,499 for a price of 999, with
        // nothing struck out.
        QTest::newRow("discount above the price") << 999.0 << std::optional<double>(1499) << u"₹1,499"_s << QString();
        // Digits are grouped the Indian way, three and then twos, so 150000 becomes 1,50,000 and
        // not 150,000.
        QTest::newRow("no discount") << 150000.0 << std::optional<double>() << u"₹1,50,000"_s << QString();
        QTest::newRow("free") << 0.0 << std::optional<double>() << u"₹0"_s << QString();
    }

    void prices()
    {
        QFETCH(double, price);
        QFETCH(std::optional<double>, discount);
        QFETCH(QString, shown);
        QFETCH(QString, struck);
        const Rules::PriceTexts texts = Rules::priceTexts(price, discount);
        QCOMPARE(texts.shown, shown);
        // An unset struck price is turned into the empty text the table uses for it.
        QCOMPARE(texts.struck.value_or(QString()), struck);
    }

    void breakpoints_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("kpi");
        QTest::addColumn<int>("grid");
        // Both counts change at 650, but only the grid changes again at 1050. Each limit is tested
        // on both sides, because the limit itself already belongs to the wider layout.
        QTest::newRow("narrow") << 388 << 2 << 1;
        QTest::newRow("just under 650") << 649 << 2 << 1;
        QTest::newRow("650") << 650 << 4 << 2;
        QTest::newRow("just under 1050") << 1049 << 4 << 2;
        QTest::newRow("1050") << 1050 << 4 << 3;
    }

    void breakpoints()
    {
        QFETCH(int, width);
        QFETCH(int, kpi);
        QFETCH(int, grid);
        QCOMPARE(Rules::kpiColumns(width), kpi);
        QCOMPARE(Rules::gridColumns(width), grid);
    }

    void cardTexts()
    {
        QCOMPARE(Rules::languageLabel(QString()), u"Universal"_s);
        QCOMPARE(Rules::languageLabel(u"Hinglish"_s), u"Hinglish"_s);
        QCOMPARE(Rules::subtitleLine(QString()), u"Comprehensive academic curriculum and lecture series."_s);
        QCOMPARE(Rules::lecturesLabel(6), u"Lectures (6)"_s);
        // Three cells have two gaps of 18 between them: 1000 - 36 = 964, and a third of that,
        // rounded down, is 321. Rounding up would make the row wider than its space.
        QCOMPARE(Rules::cellWidth(1000, 3, 18), 321);
    }

    void filtered_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("filtered");
        QTest::newRow("nothing") << QString() << u"all"_s << false;
        // The search text is not trimmed before the check, so three blanks are a filter, while the
        // status "all" is none.
        QTest::newRow("blanks count") << u"   "_s << u"all"_s << true;
        QTest::newRow("a status") << QString() << u"draft"_s << true;
    }

    void filtered()
    {
        QFETCH(QString, search);
        QFETCH(QString, status);
        QFETCH(bool, filtered);
        QCOMPARE(Rules::isFiltered(search, status), filtered);
    }

    void prefill_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("whole") << 2999.0 << u"2999"_s;
        QTest::newRow("a half rounds up") << 1499.5 << u"1500"_s;
        QTest::newRow("below a half") << 1499.49 << u"1499"_s;
        // Halves move away from zero on the negative side too, so -2.5 becomes -3 and not -2.
        QTest::newRow("negative half away from zero") << -2.5 << u"-3"_s;
    }

    void prefill()
    {
        QFETCH(double, price);
        QFETCH(QString, amount);
        QCOMPARE(Form::wholeAmount(price), amount);
    }

    void durationDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::newRow("hours") << u"40 hours"_s << u"40"_s;
        // The digits are joined as they come, without reading the units: 1 and 30 make 130, not 90
        // minutes.
        QTest::newRow("digits apart") << u"1 h 30 min"_s << u"130"_s;
        QTest::newRow("no digit") << u"Self-paced"_s << QString();
        // Devanagari digits count as digits in Unicode, so a general digit test would let them
        // through; only the ASCII ones may pass.
        QTest::newRow("other scripts' digits are not 0 to 9") << u"४० घंटे"_s << QString();
    }

    void durationDigits()
    {
        QFETCH(QString, text);
        QFETCH(QString, digits);
        QCOMPARE(Form::durationDigits(text), digits);
    }

    void choices()
    {
        const QStringList levels = Form::levels(u"Beginner"_s);
        // A level the list already holds is not added a second time, which is why the call with
        // blanks further down gives the same nine.
        QCOMPARE(levels.size(), 9);
        QCOMPARE(levels.first(), u"Undergraduate"_s);
        // A level the list does not hold is trimmed and put in front, so a course keeps a value
        // that is not among the usual choices.
        QCOMPARE(Form::levels(u"  Olympiad "_s).first(), u"Olympiad"_s);
        QCOMPARE(Form::levels(u"   "_s), levels);
        QCOMPARE(Form::languages(u"Tamil"_s),
                 QStringList({u"Tamil"_s, u"Hindi"_s, u"English"_s, u"Hindi + English"_s, u"Bilingual"_s, u"Universal"_s}));
        QCOMPARE(Form::shownChoice(levels, u"Advanced"_s), u"Advanced"_s);
        // A value that is not on the list falls back to its first entry.
        QCOMPARE(Form::shownChoice(levels, u"Unknown"_s), u"Undergraduate"_s);
        QCOMPARE(Form::trimmedOr(u"  "_s, u"Hindi"_s), u"Hindi"_s);
    }

    void nodesOfMedium()
    {
        // The node of medium 3 stands between the two of medium 2, so the check covers both the
        // picking and the kept order.
        const QList<LearningNodeOption> nodes{node(u"11"_s, u"2"_s), node(u"21"_s, u"3"_s), node(u"12"_s, u"2"_s)};
        QStringList ids;
        for (const LearningNodeOption &each : Form::nodesOf(nodes, u"2"_s))
            ids << each.id;
        QCOMPARE(ids, QStringList({u"11"_s, u"12"_s}));
        // Without a medium there are no nodes to offer, rather than all of them.
        QVERIFY(Form::nodesOf(nodes, std::nullopt).isEmpty());
    }

    void complete_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("medium");
        QTest::addColumn<bool>("complete");
        QTest::newRow("all there") << u"Physics"_s << u"99"_s << true << true;
        QTest::newRow("blank title") << u"  "_s << u"99"_s << true << false;
        QTest::newRow("blank price") << u"Physics"_s << u" "_s << true << false;
        QTest::newRow("no medium") << u"Physics"_s << u"99"_s << false << false;
        // Only the presence of a price is checked here; "abc" passes the form and is left to the
        // service to judge.
        QTest::newRow("a price that is no number is for the service") << u"Physics"_s << u"abc"_s << true << true;
    }

    void complete()
    {
        QFETCH(QString, title);
        QFETCH(QString, price);
        QFETCH(bool, medium);
        QFETCH(bool, complete);
        // Starts from a form with everything filled in, so each row fails only through the one
        // entry it takes away.
        Form::Entries made = entries(false);
        made.title = title;
        made.price = price;
        if (!medium)
            made.mediumId.reset();
        QCOMPARE(Form::complete(made), complete);
    }

    void draftOfNewCourse()
    {
        const CourseDraft draft = Form::draft(entries(false));
        QCOMPARE(draft.mediumId, std::optional(u"2"_s));
        QCOMPARE(draft.title, u"Organic Chemistry"_s);
        QCOMPARE(draft.subtitle, u"Reactions"_s);
        QCOMPARE(draft.price, u"2999"_s);
        // Entries that were never filled stay unset in the draft, which is not the same as being
        // set to an empty text.
        QVERIFY(!draft.learningNodeId);
        QVERIFY(!draft.discountPrice);
        QVERIFY(!draft.durationHours);
        // A new course sends the long texts even when they are empty.
        QCOMPARE(draft.demoVideoUrl, std::optional(QString()));
        QCOMPARE(draft.description, std::optional(QString()));
        QCOMPARE(draft.syllabusOverview, std::optional(QString()));
        QCOMPARE(draft.thumbnailUrl, QString());
    }

    void draftOfEdit_data()
    {
        QTest::addColumn<bool>("mediumChosen");
        QTest::addColumn<std::optional<QString>>("medium");
        // The form does hold medium 2 in this row, yet an edit leaves it out until the user has
        // chosen one.
        QTest::newRow("medium kept") << false << std::optional<QString>();
        QTest::newRow("medium chosen") << true << std::optional(u"2"_s);
    }

    void draftOfEdit()
    {
        QFETCH(bool, mediumChosen);
        QFETCH(std::optional<QString>, medium);
        Form::Entries made = entries(true);
        made.mediumChosen = mediumChosen;
        made.learningNodeId = u"11"_s;
        made.discountPrice = u" 1999 "_s;
        made.durationHours = u"40"_s;
        // Blanks alone count as empty: the text is trimmed first and then left out of the edit,
        // while the syllabus below is trimmed and sent.
        made.description = u"  "_s;
        made.syllabusOverview = u" Units 1-4 "_s;
        const CourseDraft draft = Form::draft(made);
        QCOMPARE(draft.mediumId, medium);
        QCOMPARE(draft.learningNodeId, std::optional(u"11"_s));
        QCOMPARE(draft.discountPrice, std::optional(u"1999"_s));
        QCOMPARE(draft.durationHours, std::optional(u"40"_s));
        // An edit leaves empty long texts out rather than wiping them.
        QVERIFY(!draft.demoVideoUrl);
        QVERIFY(!draft.description);
        QCOMPARE(draft.syllabusOverview, std::optional(u"Units 1-4"_s));
    }
};

// The rules need no widgets, so the test runs with a core application and no display. The class is
// declared in this source file, hence the moc include after it.
QTEST_GUILESS_MAIN(TestTeacherCoursesRules)
#include "test_ui_teacher_courses_rules.moc"
