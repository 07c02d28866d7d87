// The messages centre's pure rules: what the thread list keeps for the
// course, the category and the search, when the desk is listed, which doubt
// is selected, and the texts of its cards and bubbles.

#include "screens/teacher/teacher_messages_rules.h"

#include "local_zone.h"

#include <QTest>

using namespace Qt::StringLiterals;
namespace Rules = TeacherMessagesRules;

// Makes the enum known to Qt's meta-type system, which the data tables use to store a cell and
// QFETCH to read it back with the same type. The macro specialises a Qt template, so it has to
// stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(MessageCategoryFilter)

namespace {

// The fixtures' times are checked as a user in UTC sees them, whatever
// the machine's zone.
const LocalZone shownInUtc("UTC");

// Builds a doubt whose course title and subject derive from its id: "2" gives "Physics 2" and
// "Topic 2". A search for either text can therefore hit one doubt through one field. Fields not
// set here keep their defaults, which cardTexts() relies on for the snippet and the last activity.
Doubt doubt(const QString &id, const QString &name, std::optional<QString> course, bool unread,
            const QString &question = u"How?"_s)
{
    Doubt made;
    made.id = id;
    made.studentName = name;
    made.courseId = std::move(course);
    // The title is filled even when the doubt has no course id, so doubt 3 can be found by
    // "physics 3" while a course filter still drops it.
    made.courseTitle = u"Physics "_s + id;
    made.subject = u"Topic "_s + id;
    made.question = question;
    made.unread = unread;
    return made;
}

// Three doubts in reply order: 1 and 3 are unread, 2 is read, and 3 belongs to no course. The
// expected id lists in the tables depend on these values and on this order.
QList<Doubt> sample()
{
    return {doubt(u"1"_s, u"Rohan Mehta"_s, u"301"_s, true, u"Rain and umbrella"_s),
            doubt(u"2"_s, u"Sneha Kulkarni"_s, u"302"_s, false, u"Integration by parts"_s),
            doubt(u"3"_s, u"Aarav"_s, std::nullopt, true, u"Friction"_s)};
}

// Turns a list into one comparable text, such as "1,3", so that a comparison checks both
// membership and order. An empty list gives an empty text, which equals the null QString() used as
// the expected value.
QString ids(const QList<Doubt> &doubts)
{
    QStringList out;
    for (const Doubt &one : doubts)
        out << one.id;
    return out.join(u',');
}

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row. The rules are called with plain values and no widget is built.
class TestUiTeacherMessagesRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filteredDoubts_data()
    {
        // The course column carries three cases in one text: null for no course chosen, empty for
        // a course id that is empty, and otherwise the id to keep.
        QTest::addColumn<QString>("course");
        QTest::addColumn<MessageCategoryFilter>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("expected");

        const auto all = MessageCategoryFilter::all;
        QTest::newRow("everything, in reply order") << QString() << all << QString() << u"1,2,3"_s;
        QTest::newRow("students alike") << QString() << MessageCategoryFilter::students << QString() << u"1,2,3"_s;
        // The admin category stands for the desk alone, so no doubt passes even though neither a
        // course nor a search narrows the list.
        QTest::newRow("the desk category lists no doubt") << QString() << MessageCategoryFilter::admin << QString() << QString();
        QTest::newRow("unread only") << QString() << MessageCategoryFilter::unread << QString() << u"1,3"_s;
        // Doubt 2 has course 302 and doubt 3 has no course id at all, so neither equals 301 and
        // only doubt 1 is left.
        QTest::newRow("a course drops other courses and doubts without one") << u"301"_s << all << QString() << u"1"_s;
        // u""_s is empty but not null, so the test passes on a real, empty course id here and not
        // std::nullopt.
        QTest::newRow("an empty course id filters nothing") << u""_s << all << QString() << u"1,2,3"_s;
        // The blanks around the word and its case must not matter: "  SNEHA " still finds Sneha
        // Kulkarni.
        QTest::newRow("the name, in any case") << QString() << all << u"  SNEHA "_s << u"2"_s;
        QTest::newRow("the course title") << QString() << all << u"physics 3"_s << u"3"_s;
        QTest::newRow("the subject") << QString() << all << u"topic 1"_s << u"1"_s;
        QTest::newRow("the question") << QString() << all << u"friction"_s << u"3"_s;
        QTest::newRow("spaces only count as no search") << QString() << all << u"   "_s << u"1,2,3"_s;
        // Course 302 leaves doubt 2 alone, and that one is read, so the unread category removes
        // it. Passing one condition is not enough.
        QTest::newRow("every test must pass") << u"302"_s << MessageCategoryFilter::unread << QString() << QString();
        QTest::newRow("nothing found") << QString() << all << u"math"_s << QString();
    }

    void filteredDoubts()
    {
        QFETCH(QString, course);
        QFETCH(MessageCategoryFilter, category);
        QFETCH(QString, search);
        QFETCH(QString, expected);
        // Only a null text becomes std::nullopt. Testing isEmpty() here would lose the row with
        // the empty course id.
        const std::optional<QString> courseId = course.isNull() ? std::nullopt : std::optional<QString>(course);
        // The raw text goes through searchQuery() first, so the rows cover the preparation of the
        // search and the matching together.
        QCOMPARE(ids(Rules::filteredDoubts(sample(), courseId, category, Rules::searchQuery(search))), expected);
    }

    void deskShown_data()
    {
        QTest::addColumn<MessageCategoryFilter>("category");
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("shown");

        QTest::newRow("all") << MessageCategoryFilter::all << 0 << QString() << true;
        QTest::newRow("the desk") << MessageCategoryFilter::admin << 0 << QString() << true;
        // The unread count matters only to the unread category: five unread messages do not bring
        // the desk into the students' list.
        QTest::newRow("students") << MessageCategoryFilter::students << 5 << QString() << false;
        QTest::newRow("unread with nothing unread") << MessageCategoryFilter::unread << 0 << QString() << false;
        // One unread message is the lowest count that lists the desk here; the row above shows
        // that zero hides it.
        QTest::newRow("unread with one unread") << MessageCategoryFilter::unread << 1 << QString() << true;
        QTest::newRow("the word desk") << MessageCategoryFilter::all << 0 << u"Desk"_s << true;
        QTest::newRow("a fragment") << MessageCategoryFilter::admin << 0 << u"sup"_s << true;
        // The search runs over the desk's phrase as one string. "k sup" covers the end of one
        // word, the space and the start of the next, so matching word by word would fail this row.
        QTest::newRow("across two words") << MessageCategoryFilter::all << 0 << u"k sup"_s << true;
        QTest::newRow("not in the phrase") << MessageCategoryFilter::all << 0 << u"math"_s << false;
        QTest::newRow("spaces only") << MessageCategoryFilter::all << 0 << u"  "_s << true;
    }

    void deskShown()
    {
        QFETCH(MessageCategoryFilter, category);
        QFETCH(int, unread);
        QFETCH(QString, search);
        QFETCH(bool, shown);
        QCOMPARE(Rules::deskShown(category, unread, Rules::searchQuery(search)), shown);
    }

    // The first column names the doubts that passed the filter and the second the id chosen
    // before. The last two are the id that select() keeps and the doubt it shows, which can
    // differ.
    void selection_data()
    {
        QTest::addColumn<QString>("filteredIds");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("selectedId");
        QTest::addColumn<QString>("shownId");

        // A null text stands for nothing.
        QTest::newRow("nothing yet: the first") << u"1,2,3"_s << QString() << u"1"_s << u"1"_s;
        QTest::newRow("a listed doubt stays") << u"1,2,3"_s << u"2"_s << u"2"_s << u"2"_s;
        // Doubt 2 is still in the reply but not in the filtered list, so the choice moves to 1,
        // the first one listed.
        QTest::newRow("one filtered out moves to the first") << u"1,3"_s << u"2"_s << u"1"_s << u"1"_s;
        QTest::newRow("one gone from the reply moves to the first") << u"1,2"_s << u"9"_s << u"1"_s << u"1"_s;
        // With an empty filtered list there is no first doubt to move to. The id stays 2, and its
        // doubt is taken from the whole reply instead of the filtered list.
        QTest::newRow("none left keeps the choice and its doubt") << QString() << u"2"_s << u"2"_s << u"2"_s;
        // The id 9 is kept, but the reply has no such doubt, so there is an id and nothing to
        // show.
        QTest::newRow("none left and gone from the reply") << QString() << u"9"_s << u"9"_s << QString();
        QTest::newRow("none at all") << QString() << QString() << QString() << QString();
    }

    void selection()
    {
        QFETCH(QString, filteredIds);
        QFETCH(QString, current);
        QFETCH(QString, selectedId);
        QFETCH(QString, shownId);
        QList<Doubt> filtered;
        for (const Doubt &one : sample()) {
            // Splitting an empty text gives one empty part, not an empty list. No sample id is
            // empty, so the filtered list still comes out empty as the last rows need.
            if (filteredIds.split(u',').contains(one.id))
                filtered << one;
        }
        const std::optional<QString> chosen = current.isNull() ? std::nullopt : std::optional<QString>(current);
        const Rules::Selection selection = Rules::select(sample(), filtered, chosen);
        QCOMPARE(selection.id.value_or(QString()), selectedId);
        // The doubt may be absent even when an id is set, so it is tested before its id is read.
        QCOMPARE(selection.doubt ? selection.doubt->id : QString(), shownId);
    }

    void cardTexts()
    {
        QCOMPARE(Rules::studentInitial(u"rohan"_s), u"R"_s);
        // A student without a name still gets a letter: the fallback is "S".
        QCOMPARE(Rules::studentInitial(QString()), u"S"_s);

        Doubt one = doubt(u"1"_s, u"Rohan"_s, std::nullopt, false, u"The question"_s);
        QCOMPARE(Rules::doubtSnippet(one), u"The question"_s);
        // A snippet that is present but empty counts like a missing one, so the card falls back to
        // the question again.
        one.lastMessageSnippet = QString();
        QCOMPARE(Rules::doubtSnippet(one), u"The question"_s);
        one.lastMessageSnippet = u"Latest"_s;
        QCOMPARE(Rules::doubtSnippet(one), u"Latest"_s);
        one.createdAt = QDateTime(QDate(2025, 6, 1), QTime(9, 0), Qt::UTC);
        // While lastActivityAt is unset, the creation time stands in for it; once set, it takes
        // over, here 3 June instead of 1 June.
        QCOMPARE(Rules::lastActivity(one), one.createdAt);
        one.lastActivityAt = QDateTime(QDate(2025, 6, 3), QTime(9, 0), Qt::UTC);
        QCOMPARE(Rules::lastActivity(one), *one.lastActivityAt);

        QCOMPARE(Rules::messageCount(0), u"0 msgs"_s);
        QCOMPARE(Rules::unreadSubtitle(0), u"All caught up"_s);
        QCOMPARE(Rules::unreadSubtitle(1), u"Action needed"_s);
        QCOMPARE(Rules::courseHint(3), u"All Courses (3)"_s);
    }

    void deskTexts_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("fromDesk");
        QTest::addColumn<bool>("tag");
        QTest::addColumn<QString>("preview");

        QTest::newRow("the desk") << u"admin"_s << u"Course Approval"_s << true << true << u"Admin: Hi"_s;
        QTest::newRow("the teacher") << u"teacher"_s << u"General Support"_s << false << false << u"You: Hi"_s;
        // Two rules read the role differently. Only "admin" counts as from the desk, while the
        // preview says "You" only for "teacher", so "moderator" gets the teacher's side and the
        // "Admin:" prefix.
        QTest::newRow("another role is drawn as the teacher's") << u"moderator"_s << u"Teacher Query"_s << false << false
                                                               << u"Admin: Hi"_s;
        QTest::newRow("no role, no subject") << u""_s << u""_s << false << false << u"Admin: Hi"_s;
        // The role is compared with its case, so "Admin" is not the desk. The tag depends on the
        // subject alone and still shows.
        QTest::newRow("a capitalised role is not the desk") << u"Admin"_s << u"Payout & Settlement"_s << false << true
                                                            << u"Admin: Hi"_s;
    }

    void deskTexts()
    {
        QFETCH(QString, role);
        QFETCH(QString, subject);
        QFETCH(bool, fromDesk);
        QFETCH(bool, tag);
        QFETCH(QString, preview);
        TeacherMessage message;
        message.senderRole = role;
        message.subject = subject;
        message.message = u"Hi"_s;
        message.createdAt = QDateTime(QDate(2025, 6, 9), QTime(15, 42), Qt::UTC);
        QCOMPARE(Rules::isFromDesk(message), fromDesk);
        QCOMPARE(Rules::showsTopicTag(subject), tag);
        QCOMPARE(Rules::deskPreview(message), preview);
        // The caption's name follows fromDesk, and 15:42 in UTC is written as "9 Jun, 3:42 PM",
        // without a year or a leading zero.
        QCOMPARE(Rules::deskCaption(message),
                 (fromDesk ? u"Korvel Admin • "_s : u"You (Faculty) • "_s) + u"9 Jun, 3:42 PM"_s);
    }

    void deskPreviewWithoutMessages()
    {
        QCOMPARE(Rules::deskPreview(std::nullopt), u"Direct line to platform management..."_s);
    }

    void replyTexts_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("caption");

        QTest::newRow("the teacher") << u"teacher"_s << true << u"You (Faculty) • 2 Jun, 9:05 AM"_s;
        QTest::newRow("the student") << u"student"_s << false << u"Rohan • 2 Jun, 9:05 AM"_s;
        // "Teacher" is not "teacher", so the reply is treated as the student's and its caption
        // carries the name passed in.
        QTest::newRow("only the case differs") << u"Teacher"_s << false << u"Rohan • 2 Jun, 9:05 AM"_s;
        QTest::newRow("no role") << u""_s << false << u"Rohan • 2 Jun, 9:05 AM"_s;
    }

    void replyTexts()
    {
        QFETCH(QString, role);
        QFETCH(bool, own);
        QFETCH(QString, caption);
        DoubtReply reply;
        reply.senderRole = role;
        reply.sentAt = QDateTime(QDate(2025, 6, 2), QTime(9, 5), Qt::UTC);
        QCOMPARE(Rules::isTeacherReply(reply), own);
        QCOMPARE(Rules::replyCaption(reply, u"Rohan"_s), caption);
    }

    void subjects()
    {
        // List equality includes the order, so moving a topic fails this check as much as renaming
        // one.
        QCOMPARE(Rules::topics(), (QStringList{u"General Support"_s, u"Course Approval"_s, u"Payout & Settlement"_s,
                                               u"Technical Issue"_s}));
        QCOMPARE(Rules::deskSubject(u"  Course Approval "_s), u"Course Approval"_s);
        // A subject of blanks is empty once trimmed and falls back to "General Support", the first
        // of the topics.
        QCOMPARE(Rules::deskSubject(u"  "_s), u"General Support"_s);
    }
};

// The rules need no windows, so this main creates a QCoreApplication and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestUiTeacherMessagesRules)
#include "test_ui_teacher_messages_rules.moc"
