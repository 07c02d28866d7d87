// The doubts centre's rules on their own: what a search keeps, the status
// labels, message counts, message times, whose message a reply is, how a
// reply lands in the list and when the doubt form is complete.

#include "screens/student/student_doubts_rules.h"

#include "local_zone.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

// Sets only the fields that the list rules read. The question is left out by default, so a doubt
// carries one only where a test passes it, and whatever else Doubt holds stays as a fresh Doubt
// has it.
Doubt doubt(const QString &id, const QString &teacher, const QString &course, const QString &subject,
            const QString &question = QString())
{
    Doubt made;
    made.id = id;
    made.teacherName = teacher;
    made.courseTitle = course;
    made.subject = subject;
    made.question = question;
    return made;
}

} // namespace

// Qt Test runs a slot once for each row that its namesake ending in _data adds. The two slots
// without such a table, rowTexts and replyLandsInTheList, run once and build their own doubts.
class TestUiStudentDoubtsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("nothing typed keeps all") << u""_s << QStringList({u"1"_s, u"2"_s, u"3"_s});
        QTest::newRow("spaces only keep all") << u"   "_s << QStringList({u"1"_s, u"2"_s, u"3"_s});
        // Case is ignored: "MEERA" finds "Dr. Meera Iyer", the teacher of doubt 1.
        QTest::newRow("teacher, any case") << u"MEERA"_s << QStringList({u"1"_s});
        // A match may start in the middle of a word: "hemis" sits inside "Chemistry", the course
        // of doubt 2.
        QTest::newRow("course, inside a word") << u"hemis"_s << QStringList({u"2"_s});
        // Outer spaces are dropped before matching. With them kept, "  vectors " would not be
        // found in the subject "Vectors".
        QTest::newRow("subject, trimmed") << u"  vectors "_s << QStringList({u"3"_s});
        // "Class 12 Physics" and "Class 11 Chemistry" both match and stay in list order. "Maths
        // Crash Course" does not hold the word.
        QTest::newRow("shared by two, order kept") << u"class"_s << QStringList({u"1"_s, u"2"_s});
        // Doubt 1 has the question "Newton rings" and no other text holds that word, so an empty
        // result shows that the question is left out of the search.
        QTest::newRow("question text is never searched") << u"newton"_s << QStringList();
        QTest::newRow("nothing matches") << u"zzz"_s << QStringList();
    }

    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, kept);
        const QList<Doubt> doubts{doubt(u"1"_s, u"Dr. Meera Iyer"_s, u"Class 12 Physics"_s, u"Optics"_s, u"Newton rings"_s),
                                  doubt(u"2"_s, u"Anita Rao"_s, u"Class 11 Chemistry"_s, u"Moles"_s),
                                  doubt(u"3"_s, u"R. Gupta"_s, u"Maths Crash Course"_s, u"Vectors"_s)};
        QStringList ids;
        // The typed text passes through searchQuery first, and visibleDoubts filters by its
        // result. The ids are collected in the order returned, so the comparison checks the order
        // as well as the choice.
        for (const Doubt &each : DoubtsRules::visibleDoubts(doubts, DoubtsRules::searchQuery(typed)))
            ids << each.id;
        QCOMPARE(ids, kept);
    }

    void status_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("takesReplies");
        QTest::newRow("answered") << u"answered"_s << u"Answered"_s << true;
        QTest::newRow("pending") << u"pending"_s << u"In Review"_s << true;
        // A status word that the client does not know is treated like "pending": labelled "In
        // Review" and still open for replies.
        QTest::newRow("unknown") << u"escalated"_s << u"In Review"_s << true;
        QTest::newRow("approved") << u"approved"_s << u"Active"_s << true;
        // "rejected" and "closed" share the label "Active" with "approved" but take no replies.
        // The label therefore cannot tell whether a reply is allowed; takesReplies has to be
        // asked.
        QTest::newRow("rejected") << u"rejected"_s << u"Active"_s << false;
        QTest::newRow("closed") << u"closed"_s << u"Active"_s << false;
    }

    void status()
    {
        QFETCH(QString, wire);
        QFETCH(QString, label);
        QFETCH(bool, takesReplies);
        const DoubtStatus status = doubtStatusFromWire(wire);
        QCOMPARE(DoubtsRules::statusLook(status).label, label);
        QCOMPARE(DoubtsRules::takesReplies(status), takesReplies);
    }

    void messageCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        // Zero takes the plural; the singular "msg" is for exactly one.
        QTest::newRow("none") << 0 << u"0 msgs"_s;
        QTest::newRow("one") << 1 << u"1 msg"_s;
        QTest::newRow("two") << 2 << u"2 msgs"_s;
        QTest::newRow("eleven") << 11 << u"11 msgs"_s;
    }

    void messageCount()
    {
        QFETCH(int, count);
        QFETCH(QString, shown);
        QCOMPARE(DoubtsRules::messageCount(count), shown);
    }

    // Shown in the user's zone, whatever zone the instant came in.
    void timeAndDate_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("shown");
        const QTimeZone utc = QTimeZone::utc();
        QTest::newRow("afternoon") << QByteArray("UTC") << QDateTime(QDate(2026, 2, 3), QTime(13, 5), utc) << u"1:05 PM, 3 Feb"_s;
        // A missing instant gives an empty text instead of some default date. The comparison does
        // not tell a null QString from an empty one.
        QTest::newRow("no instant") << QByteArray("UTC") << QDateTime() << QString();
        // On the twelve-hour clock, hour 0 is written as 12 AM, and in the next row hour 12 as 12
        // PM. A plain remainder by 12 would show 0 for both.
        QTest::newRow("midnight") << QByteArray("UTC") << QDateTime(QDate(2026, 12, 31), QTime(0, 0), utc) << u"12:00 AM, 31 Dec"_s;
        QTest::newRow("noon") << QByteArray("UTC") << QDateTime(QDate(2026, 1, 9), QTime(12, 30), utc) << u"12:30 PM, 9 Jan"_s;
        QTest::newRow("morning") << QByteArray("UTC") << QDateTime(QDate(2026, 7, 20), QTime(9, 7), utc) << u"9:07 AM, 20 Jul"_s;
        // 19800 seconds is 5 h 30 min ahead of UTC, the same offset as the user's zone, so the
        // clock time comes out unchanged.
        QTest::newRow("Indian offset in India") << QByteArray("Asia/Kolkata")
                                                << QDateTime(QDate(2026, 7, 20), QTime(23, 59), QTimeZone(19800))
                                                << u"11:59 PM, 20 Jul"_s;
        // 23:59 at +5:30 is 18:29 UTC. New York is four hours behind UTC in July, which gives
        // 14:29, shown as 2:29 PM on the same date.
        QTest::newRow("Indian offset in New York") << QByteArray("America/New_York")
                                                   << QDateTime(QDate(2026, 7, 20), QTime(23, 59), QTimeZone(19800))
                                                   << u"2:29 PM, 20 Jul"_s;
        // 20:00 UTC plus 5 h 30 min is 01:30 on the following day, so the date has to be converted
        // along with the time: 20 Jul becomes 21 Jul.
        QTest::newRow("UTC, the next day in India") << QByteArray("Asia/Kolkata")
                                                    << QDateTime(QDate(2026, 7, 20), QTime(20, 0), utc) << u"1:30 AM, 21 Jul"_s;
    }

    void timeAndDate()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, instant);
        QFETCH(QString, shown);
        // The zone is held in a named object so that it lasts to the end of the function. A
        // temporary would be destroyed before the time is formatted.
        const LocalZone user(zone.constData());
        QCOMPARE(DoubtsRules::formatTimeAndDate(instant), shown);
    }

    void teacherMessage_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("teacher");
        // The role is compared exactly. Other capitals, a leading space or an empty role make the
        // message count as not the teacher's.
        QTest::newRow("teacher") << u"teacher"_s << true;
        QTest::newRow("capitalised") << u"Teacher"_s << false;
        QTest::newRow("upper case") << u"TEACHER"_s << false;
        QTest::newRow("padded") << u" teacher"_s << false;
        QTest::newRow("student") << u"student"_s << false;
        QTest::newRow("none") << u""_s << false;
    }

    void teacherMessage()
    {
        QFETCH(QString, role);
        QFETCH(bool, teacher);
        DoubtReply reply;
        reply.senderRole = role;
        QCOMPARE(DoubtsRules::isTeacherMessage(reply), teacher);
    }

    void rowTexts()
    {
        // This doubt has no teacher name and no last message, so the first checks read the
        // fallbacks: "T" for the initial and the subject for the snippet. A last message, once
        // set, takes the subject's place.
        Doubt plain = doubt(u"1"_s, u""_s, u"Course"_s, u"The subject"_s);
        QCOMPARE(DoubtsRules::teacherInitial(plain.teacherName), u"T"_s);
        QCOMPARE(DoubtsRules::teacherInitial(u"anita Rao"_s), u"A"_s);
        QCOMPARE(DoubtsRules::rowSnippet(plain), u"The subject"_s);
        plain.lastMessageSnippet = u"Last words"_s;
        QCOMPARE(DoubtsRules::rowSnippet(plain), u"Last words"_s);
        QCOMPARE(DoubtsRules::lastMoved(plain), plain.createdAt);
        const QDateTime later = plain.createdAt.addDays(2);
        plain.lastActivityAt = later;
        QCOMPARE(DoubtsRules::lastMoved(plain), later);
    }

    void replyLandsInTheList()
    {
        const QList<Doubt> doubts{doubt(u"1"_s, u"A"_s, u"C"_s, u"one"_s), doubt(u"2"_s, u"B"_s, u"C"_s, u"two"_s)};
        // The id decides where the doubt goes. Id 2 is already in the list, so its entry is
        // replaced where it stands and the size stays at two.
        const QList<Doubt> replaced = DoubtsRules::withDoubt(doubts, doubt(u"2"_s, u"B"_s, u"C"_s, u"two, answered"_s));
        QCOMPARE(replaced.size(), 2);
        QCOMPARE(replaced.at(1).subject, u"two, answered"_s);
        // Id 9 is not in the list, so the doubt is added at the front and the size grows to three.
        // The source list is const, so this call starts from the same two doubts as the one
        // before.
        const QList<Doubt> inserted = DoubtsRules::withDoubt(doubts, doubt(u"9"_s, u"Z"_s, u"C"_s, u"new"_s));
        QCOMPARE(inserted.size(), 3);
        QCOMPARE(inserted.first().id, u"9"_s);
    }

    void formComplete_data()
    {
        QTest::addColumn<bool>("course");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("complete");
        QTest::newRow("all given") << true << u"Optics"_s << u"Why?"_s << true;
        QTest::newRow("no course") << false << u"Optics"_s << u"Why?"_s << false;
        QTest::newRow("blank subject") << true << u"   "_s << u"Why?"_s << false;
        // Line breaks and tabs count as blank too, so a question made up of them leaves the form
        // incomplete.
        QTest::newRow("blank question") << true << u"Optics"_s << u" \n\t "_s << false;
        QTest::newRow("padded texts") << true << u"  Optics "_s << u"\n Why? "_s << true;
    }

    void formComplete()
    {
        QFETCH(bool, course);
        QFETCH(QString, subject);
        QFETCH(QString, question);
        QFETCH(bool, complete);
        // The course column stands for whether a course is chosen: true passes an id, false passes
        // an empty optional. The id's own value plays no part in the expected results.
        QCOMPARE(DoubtsRules::formComplete(course ? std::optional<QString>(u"3"_s) : std::nullopt, subject, question), complete);
    }

    void initialCourse_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("openedFor");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("opened for a held course") << QStringList({u"4"_s, u"7"_s}) << u"7"_s << u"7"_s;
        // A course the student does not hold cannot be chosen. The choice falls back to the first
        // id in the list, here 4, just as it does when no course was asked for.
        QTest::newRow("opened for another course") << QStringList({u"4"_s, u"7"_s}) << u"9"_s << u"4"_s;
        QTest::newRow("opened without a course") << QStringList({u"4"_s, u"7"_s}) << QString() << u"4"_s;
        // With no courses held there is nothing to fall back to, so the result is an empty
        // optional even though course 7 was asked for.
        QTest::newRow("no courses") << QStringList() << u"7"_s << QString();
    }

    void initialCourse()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, openedFor);
        QFETCH(QString, chosen);
        // A null string in the table stands for a form opened without a course. The test is
        // isNull, so an empty but non-null string would be passed on as an id.
        const std::optional<QString> opened = openedFor.isNull() ? std::nullopt : std::optional<QString>(openedFor);
        QCOMPARE(DoubtsRules::initialCourse(ids, opened).value_or(QString()), chosen);
    }
};

// Runs without a GUI application object, so what is tested here must not create widgets, fonts or
// pixmaps.
QTEST_GUILESS_MAIN(TestUiStudentDoubtsRules)
#include "test_ui_student_doubts_rules.moc"
