// The teacher doubt pages' own rules: the badge of each status, the avatar's
// letter, whose side a reply stands on and what a reply sends; and the
// wrapped text their cards and bubbles draw.

#include "screens/teacher/teacher_doubt_views.h"
#include "screens/teacher/teacher_doubts_rules.h"
#include "theme/fonts.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using TeacherDoubtViews::SpacedText;

// Checks the teacher doubt pages' rules and their wrapped text against tables of input and
// expected result, with no service and no screen. A `_data` slot fills the rows, and QtTest runs
// the slot of the same name once per row; QFETCH reads the inputs and QTEST compares a result with
// the named column of the current row. The last two tests measure text with real font metrics, so
// they depend on line widths and not just on strings.
class TestUiTeacherDoubtsRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusLooks_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("color");
        QTest::newRow("approved") << u"approved"_s << u"Active"_s << QColor(0x4338CA);
        QTest::newRow("answered") << u"answered"_s << u"Answered"_s << QColor(0x059669);
        QTest::newRow("rejected") << u"rejected"_s << u"Rejected"_s << QColor(0xF43F5E);
        QTest::newRow("closed") << u"closed"_s << u"Closed"_s << QColor(0x94A3B8);
        QTest::newRow("pending") << u"pending_approval"_s << u"In Review"_s << QColor(0xF59E0B);
        QTest::newRow("unknown") << u"escalated"_s << u"In Review"_s << QColor(0xF59E0B);
        // The wire word is matched case and all: "Closed" is not "closed", so it gets the same
        // look as an unknown word.
        QTest::newRow("other case") << u"Closed"_s << u"In Review"_s << QColor(0xF59E0B);
        QTest::newRow("missing") << QString() << u"In Review"_s << QColor(0xF59E0B);
    }
    void statusLooks()
    {
        QFETCH(QString, wire);
        // A null string in the table stands for a reply without the status field, which the rule
        // takes as nullopt.
        const std::optional<QString> value = wire.isNull() ? std::nullopt : std::optional<QString>(wire);
        const TeacherDoubtsRules::StatusLook look = TeacherDoubtsRules::statusLook(doubtStatusFromWire(value));
        QTEST(look.label, "label");
        QTEST(look.color, "color");
    }

    void avatarText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << u"rohan Mehta"_s << u"r"_s;
        // With no name there is no letter to take, so the avatar falls back to a fixed "S".
        QTest::newRow("empty") << QString() << u"S"_s;
        // The first character as it stands, a space included.
        QTest::newRow("leading space") << u" Isha"_s << u" "_s;
        // This first letter takes two UTF-16 units. Cutting the name after one QChar would leave
        // half a surrogate pair, so both units must come back.
        QTest::newRow("beyond the basic plane") << u"\U0001D4D0nya"_s << u"\U0001D4D0"_s;
    }
    void avatarText()
    {
        QFETCH(QString, name);
        QTEST(TeacherDoubtsRules::avatarText(name), "text");
    }

    void sides_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("mine");
        QTest::newRow("teacher") << u"teacher"_s << true;
        // The role is compared exactly: a capital letter or a leading space puts the reply on the
        // other side.
        QTest::newRow("Teacher") << u"Teacher"_s << false;
        QTest::newRow("admin") << u"admin"_s << false;
        QTest::newRow("student") << u"student"_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("padded") << u" teacher"_s << false;
    }
    void sides()
    {
        QFETCH(QString, role);
        // Just the role is set, so the side has to follow from it with the other fields at their
        // defaults.
        DoubtReply reply;
        reply.senderRole = role;
        QTEST(TeacherDoubtsRules::isMine(reply), "mine");
    }

    void replyText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("plain") << u"Use v = u + at"_s << u"Use v = u + at"_s;
        QTest::newRow("padded") << u"  Use v = u + at \t"_s << u"Use v = u + at"_s;
        // Trimming leaves nothing here. QString compares null and empty as equal, so the row holds
        // for either.
        QTest::newRow("spaces only") << u"   "_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void replyText()
    {
        QFETCH(QString, typed);
        QTEST(TeacherDoubtsRules::replyText(typed), "sent");
    }

    // What a card reserves for its question is what the question draws.
    void spacedTextLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("elided");
        const QString longText = u"Why do we add the negative of the man's velocity to the rain's velocity "
                                 "when we look for the angle at which he should hold his umbrella while walking?"_s;
        QTest::newRow("short") << u"Is friction zero?"_s << 2 << 1 << false;
        QTest::newRow("long, two at most") << longText << 2 << 2 << true;
        // A limit of 0 means no limit. The 3 is then a lower bound, since where the text wraps
        // depends on the font's metrics.
        QTest::newRow("long, any number") << longText << 0 << 3 << false;
        // Hard breaks count as lines: three lines cut to two, so the second must end in an
        // ellipsis.
        QTest::newRow("line break") << u"First\nSecond\nThird"_s << 2 << 2 << true;
        // Empty text still takes the height of one line.
        QTest::newRow("empty") << QString() << 2 << 1 << false;
    }
    void spacedTextLines()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLines);
        QFETCH(int, lines);
        QFETCH(bool, elided);
        const QFont font = Fonts::inter(12);
        SpacedText shown(text, font, Qt::black, 1.4, maxLines);
        const int width = 260;
        // The lower bound holds for capped and uncapped rows; the exact count is asked just where
        // a limit is set.
        QVERIFY2(shown.lineCount(width) >= lines, qPrintable(shown.lines(width).join(u'|')));
        if (maxLines > 0)
            QCOMPARE(shown.lineCount(width), lines);
        // value() gives an empty string when the index is out of range, so the empty text passes
        // through here without a separate case.
        QCOMPARE(shown.lines(width).value(shown.lineCount(width) - 1).endsWith(QChar(0x2026)), elided);
        // The height is whole lines with nothing added: two lines at a pitch of 17 make 34.
        QCOMPARE(shown.heightForWidth(width), shown.lineCount(width) * shown.linePitch());
        // The static measure must agree with the built widget for the same text, font and limit;
        // otherwise space reserved from it would cut the text or leave a gap.
        QCOMPARE(SpacedText::heightFor(text, font, 1.4, maxLines, width), shown.heightForWidth(width));
        // 12 pixels at 1.4 make a line of 17.
        QCOMPARE(shown.linePitch(), 17);
        // The width limit also covers a line that was shortened, its ellipsis included.
        for (const QString &line : shown.lines(width))
            QVERIFY(QFontMetrics(font).horizontalAdvance(line) <= width);
    }

    void spacedTextNaturalWidthHoldsOneLine()
    {
        // The font size is fractional, so the text's width may be too. A natural width even
        // slightly below it would push the last word onto a second line.
        SpacedText shown(u"Thank you ma'am, it is clear now."_s, Fonts::inter(12.5), Qt::black, 1.4);
        QCOMPARE(shown.lineCount(shown.sizeHint().width()), 1);
        QCOMPARE(shown.sizeHint().height(), shown.linePitch());
    }
};

// The class has Q_OBJECT and lives in a .cpp file, so the moc output must be included after it for
// the slots to be found.
QTEST_MAIN(TestUiTeacherDoubtsRules)
#include "test_ui_teacher_doubts_rules.moc"
