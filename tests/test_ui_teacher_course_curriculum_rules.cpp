// The curriculum editor's rules: what an edit starts from, how a typed
// duration is read and what the rows and chips say.

#include "screens/teacher/teacher_course_curriculum_rules.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the functions of CurriculumRules on plain values, with no widget shown and no service
// called. Each slot whose name ends in _data fills a table, and Qt Test runs the slot of the same
// name without the suffix once per row. That slot fetches the columns by name, so a column's name
// and type must agree in both. The label, address and chip tests fill only the fields of a lesson,
// course or section that their rule needs and leave the others at their defaults. No slot leaves
// anything behind for another, so they can run singly and in any order.
class TestUiTeacherCourseCurriculumRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void providersInDropDownOrder()
    {
        // Values and labels go into two parallel lists, so one comparison each covers the order,
        // the number of entries and the spelling.
        QStringList values;
        QStringList labels;
        for (const CurriculumRules::Provider &provider : CurriculumRules::providers()) {
            values << provider.value;
            labels << provider.label;
        }
        QCOMPARE(values, (QStringList{u"youtube"_s, u"vimeo"_s, u"mp4"_s, u"iframe"_s}));
        QCOMPARE(labels, (QStringList{u"YouTube Video / Shorts"_s, u"Vimeo Player"_s, u"Direct MP4 Stream"_s,
                                      u"Embed / iFrame"_s}));
        // The default is the first entry of the list above; reordering the providers must keep the
        // two in step.
        QCOMPARE(CurriculumRules::defaultProvider(), u"youtube"_s);
    }

    void editProvider_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("edited");
        // Needs trimming, case folding and a mapping together: "  DiReCt " is read as "direct",
        // which is edited as "mp4".
        QTest::newRow("direct in mixed case with blanks") << u"  DiReCt "_s << u"mp4"_s;
        QTest::newRow("mp4") << u"mp4"_s << u"mp4"_s;
        QTest::newRow("capitals") << u"Vimeo"_s << u"vimeo"_s;
        QTest::newRow("iframe") << u"iframe"_s << u"iframe"_s;
        QTest::newRow("youtube") << u"youtube"_s << u"youtube"_s;
        // A value outside the list, and an empty one, start the edit from the default provider
        // instead of leaving nothing chosen.
        QTest::newRow("unknown") << u"wistia"_s << u"youtube"_s;
        QTest::newRow("empty") << QString() << u"youtube"_s;
    }
    void editProvider()
    {
        QFETCH(QString, stored);
        QFETCH(QString, edited);
        QCOMPARE(CurriculumRules::editProvider(stored), edited);
    }

    void durationMinutes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("minutes");
        QTest::newRow("whole") << u"45"_s << 45;
        QTest::newRow("blanks around") << u"  45 "_s << 45;
        // The sign survives reading, so -5 is passed on as it is; durationFieldText() is what
        // turns it into an empty field.
        QTest::newRow("negative") << u"-5"_s << -5;
        QTest::newRow("plus sign") << u"+7"_s << 7;
        // The whole text has to be an integer: "4.5" is not cut down to 4, nor "45 min" below to
        // 45.
        QTest::newRow("fraction") << u"4.5"_s << 0;
        QTest::newRow("word") << u"forty"_s << 0;
        QTest::newRow("unit after") << u"45 min"_s << 0;
        QTest::newRow("empty") << QString() << 0;
        // 99999999999 is above 2147483647, the largest 32-bit int, and gives 0 instead of a
        // wrapped number.
        QTest::newRow("past the integer range") << u"99999999999"_s << 0;
    }
    void durationMinutes()
    {
        QFETCH(QString, typed);
        QFETCH(int, minutes);
        QCOMPARE(CurriculumRules::durationMinutes(typed), minutes);
    }

    void durationFieldText_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("shown");
        // Zero and less show an empty field, which durationMinutes() reads back as 0.
        QTest::newRow("negative") << -5 << QString();
        QTest::newRow("zero") << 0 << QString();
        QTest::newRow("one") << 1 << u"1"_s;
        QTest::newRow("many") << 45 << u"45"_s;
    }
    void durationFieldText()
    {
        QFETCH(int, minutes);
        QFETCH(QString, shown);
        QCOMPARE(CurriculumRules::durationFieldText(minutes), shown);
    }

    void durationLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("shown");
        // The stored text is shown unchanged even though minutes are set; 65 minutes alone would
        // read "65 min".
        QTest::newRow("text wins") << u"1 hr 5 min"_s << 65 << u"1 hr 5 min"_s;
        QTest::newRow("minutes without text") << QString() << 38 << u"38 min"_s;
        QTest::newRow("neither") << QString() << 0 << u"0 min"_s;
    }
    void durationLabel()
    {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        QFETCH(QString, shown);
        CourseLesson lesson;
        lesson.durationText = text;
        lesson.durationMinutes = minutes;
        QCOMPARE(CurriculumRules::durationLabel(lesson), shown);
    }

    void lessonAddress_data()
    {
        QTest::addColumn<QString>("url");
        // The column holds the optional itself, so each row must build a std::optional<QString>;
        // QFETCH asks for exactly that type.
        QTest::addColumn<std::optional<QString>>("embed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("video address first") << u"https://youtu.be/a"_s << std::optional<QString>(u"https://e/1"_s)
                                             << u"https://youtu.be/a"_s;
        QTest::newRow("embed without video address") << QString() << std::optional<QString>(u"https://e/1"_s)
                                                     << u"https://e/1"_s;
        QTest::newRow("blanks count as an address") << u"  "_s << std::optional<QString>(u"https://e/1"_s) << u"  "_s;
        QTest::newRow("neither") << QString() << std::optional<QString>() << QString();
    }
    void lessonAddress()
    {
        QFETCH(QString, url);
        QFETCH(std::optional<QString>, embed);
        QFETCH(QString, chosen);
        CourseLesson lesson;
        lesson.videoUrl = url;
        lesson.videoEmbedUrl = embed;
        QCOMPARE(CurriculumRules::lessonAddress(lesson), chosen);
    }

    void chips()
    {
        Course course;
        // The total is set to 7 while the sections hold one lesson, which shows that lessonsChip()
        // reads the course's own total and does not count.
        course.totalLessons = 7;
        course.sections = {CourseSectionModel(), CourseSectionModel()};
        course.sections[1].lessons = {CourseLesson()};
        QCOMPARE(CurriculumRules::sectionsChip(course), u"2 Sections"_s);
        QCOMPARE(CurriculumRules::lessonsChip(course), u"7 Lessons"_s);
        // The line counts the lessons of the one section, and the noun stays plural at one as it
        // does at none.
        QCOMPARE(CurriculumRules::lessonCountLine(course.sections[0]), u"0 lessons"_s);
        QCOMPARE(CurriculumRules::lessonCountLine(course.sections[1]), u"1 lessons"_s);
    }
};

QTEST_MAIN(TestUiTeacherCourseCurriculumRules)
#include "test_ui_teacher_course_curriculum_rules.moc"
