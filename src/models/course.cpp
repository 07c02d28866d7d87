/*
 * Reads courses with their chapters and lessons from JSON, each level building the records of the
 * level below. Along the way it settles values that can come in several shapes: whether a lesson
 * is a free demo, from its title or its flags, and the course language, from a text or from the
 * medium. The remaining methods work on the finished records only, cleaning a title for show and
 * adding up completed lessons.
 */
#include "models/course.h"

#include "utils/formatters.h"
#include "utils/json_fields.h"

#include <QRegularExpression>

namespace {

// A flag counts as on when it is true, 1, "1" or "true"; anything else is off.
bool flagIsOn(const Json::Value *flag)
{
    if (!flag)
        return false;
    // The same number can arrive as a signed, unsigned or floating value, so each kind has its own
    // case: 1 and 1.0 are on, 2 is off. Texts must match exactly, so "True" is off.
    switch (flag->kind()) {
    case boost::json::kind::bool_:
        return flag->get_bool();
    case boost::json::kind::int64:
        return flag->get_int64() == 1;
    case boost::json::kind::uint64:
        return flag->get_uint64() == 1;
    case boost::json::kind::double_:
        return flag->get_double() == 1.0;
    case boost::json::kind::string: {
        const boost::json::string &text = flag->get_string();
        return text == "1" || text == "true";
    }
    default:
        return false;
    }
}

// Marks are included because Devanagari vowel signs are marks rather than letters; without them a
// word could seem to end in its middle.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}

bool isDevanagari(QChar c)
{
    return c.unicode() >= 0x0900 && c.unicode() <= 0x097F;
}

// "demo" counts only as a word of its own, so "Democracy" or "demographics"
// are no demo. One pass over the title: this runs for every lesson of every
// course list.
bool titleMarksDemo(const QString &title)
{
    // Static, so the two words are set up once and not for each title.
    static const QString hindiDemo = QStringLiteral("डेमो");
    static const QString hindiFree = QStringLiteral("मुफ्त");
    const QChar *chars = title.constData();
    const qsizetype size = title.size();
    bool devanagari = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        if (isDevanagari(chars[i]))
            devanagari = true;
        // Setting bit 0x20 turns an ASCII capital into its small letter: 'D' is 0x44 and becomes
        // 0x64, 'd'. The length test keeps the reads up to i + 3 inside the title: with four
        // characters, i = 0 goes on and i = 1 is skipped.
        if ((c | 0x20) != u'd' || i + 4 > size)
            continue;
        // The neighbours are looked at only where they exist, so a title may begin or end with the
        // word. "Demo-1" matches, while "Demo1" and "demo_1" do not, because digits and the
        // underscore are word characters.
        if ((chars[i + 1].unicode() | 0x20) == u'e' && (chars[i + 2].unicode() | 0x20) == u'm'
            && (chars[i + 3].unicode() | 0x20) == u'o' && (i == 0 || !isWordChar(chars[i - 1]))
            && (i + 4 == size || !isWordChar(chars[i + 4])))
            return true;
    }
    // The Hindi words are searched for only when the pass met a Devanagari character, which spares
    // other titles two more searches. They match anywhere in the title, without the word
    // boundaries asked of the Latin word.
    return devanagari && (title.contains(hindiDemo) || title.contains(hindiFree));
}

bool lessonIsDemo(const Json::Object &json, const QString &title)
{
    // The title outranks both flags: a lesson called "Demo" is a demo even when "is_free" is
    // false.
    if (titleMarksDemo(title))
        return true;
    // "is_demo" only counts when "is_free" holds nothing, so a false "is_free" wins.
    const Json::Value *free = Json::field(json, "is_free");
    // With "is_free" 0 and "is_demo" true the result is off, since the first flag found is the
    // only one judged.
    return flagIsOn(free ? free : Json::field(json, "is_demo"));
}

// A "language" text wins over "medium". Without it, a medium object must carry a text "name", a
// medium of another kind gives its text form, and having neither gives an empty string.
QString languageOf(const Json::Object &json)
{
    if (const Json::Value *language = Json::field(json, "language")) {
        if (!language->is_string())
            Json::fail("language", "a text");
        return Json::toQString(language->get_string());
    }
    const Json::Value *medium = Json::field(json, "medium");
    if (!medium)
        return {};
    if (medium->is_object()) {
        const Json::Value *name = Json::field(medium->get_object(), "name");
        if (!name || !name->is_string())
            Json::fail("medium.name", "a text");
        return Json::toQString(name->get_string());
    }
    return Json::textForm(*medium);
}

} // namespace

CourseLesson CourseLesson::fromJson(const Json::Object &json)
{
    static const CourseLesson defaults;
    // Read in the order the service writes the fields, which finds each key
    // at the first try.
    QString id = Json::id(json);
    QString title = Json::textForm(json, "title", defaults.title);
    QString durationText = Json::text(json, "duration_text", defaults.durationText);
    const bool isCompleted = Json::boolean(json, "is_completed", defaults.isCompleted);
    // Has to come before the title is moved into the record below, as the test reads it.
    const bool demo = lessonIsDemo(json, title);
    QString videoUrl = Json::text(json, "video_url", defaults.videoUrl);
    return {
        .id = std::move(id),
        .title = std::move(title),
        .durationText = std::move(durationText),
        .isCompleted = isCompleted,
        .isDemo = demo,
        .videoEmbedUrl = Json::optText(json, "video_embed_url"),
        .videoUrl = std::move(videoUrl),
        .videoType = Json::text(json, "video_type", defaults.videoType),
        .durationMinutes = Json::integer(json, "duration_minutes", defaults.durationMinutes),
        .isPublished = Json::boolean(json, "is_published", defaults.isPublished),
    };
}

// Only a bracket holding nothing but the marker is cut: "Algebra (Free Demo Class)" shows as
// "Algebra", while "Algebra (Demo 2)" stays whole. The stored title is not changed.
QString CourseLesson::displayTitle() const
{
    // Compiled once and kept. The leading \s* takes the space before the bracket too, so "Intro
    // (Demo) Part 2" becomes "Intro Part 2" with a single space.
    static const QRegularExpression hindiMarker(QStringLiteral("\\s*\\((?:मुफ्त\\s*)?डेमो(?:\\s*क्लास)?\\)"),
                                                QRegularExpression::CaseInsensitiveOption
                                                    | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression englishMarker(QStringLiteral("\\s*\\((?:Free\\s*)?Demo(?:\\s*Class)?\\)"),
                                                  QRegularExpression::CaseInsensitiveOption
                                                      | QRegularExpression::UseUnicodePropertiesOption);
    // Most titles carry no marker at all; skip the expressions for them.
    if (!title.contains(QLatin1Char('(')))
        return title.trimmed();
    // Worked on as a copy, because remove() edits the string in place and this method is const.
    QString shown = title;
    shown.remove(hindiMarker);
    shown.remove(englishMarker);
    return shown.trimmed();
}

CourseSectionModel CourseSectionModel::fromJson(const Json::Object &json)
{
    static const CourseSectionModel defaults;
    // Not shown, but a description of the wrong kind still fails the reply.
    if (const Json::Value *description = Json::field(json, "description"); description && !description->is_string())
        Json::fail("description", "a text");
    return {
        .id = Json::id(json),
        .title = Json::text(json, "title", defaults.title),
        .lessons = Json::listOf<CourseLesson>(json, "lessons"),
    };
}

int CourseSectionModel::completedLessons() const
{
    int done = 0;
    for (const CourseLesson &lesson : lessons)
        done += lesson.isCompleted ? 1 : 0;
    return done;
}

Course Course::fromJson(const Json::Object &json)
{
    static const Course defaults;
    // "thumbnail_url" is read twice on purpose: the resolved address is for showing, and the raw
    // one must stay unresolved so that an edit sends back what the service holds.
    return {
        .id = Json::id(json),
        .title = Json::text(json, "title", defaults.title),
        .subtitle = Json::text(json, "subtitle", defaults.subtitle),
        .thumbnailUrl = resolveImageUrl(Json::optText(json, "thumbnail_url")),
        .storedThumbnailUrl = Json::optText(json, "thumbnail_url"),
        .teacherName = Json::text(json, "teacher_name", defaults.teacherName),
        .price = Json::number(json, "price", defaults.price),
        .discountPrice = Json::optNumber(json, "discount_price"),
        .durationText = Json::text(json, "duration_text", defaults.durationText),
        .totalLessons = Json::integer(json, "total_lessons", defaults.totalLessons),
        .level = Json::text(json, "level", defaults.level),
        .language = languageOf(json),
        .rating = Json::number(json, "rating", defaults.rating),
        .enrollmentCount = Json::integer(json, "enrollment_count", defaults.enrollmentCount),
        .progress = Json::number(json, "progress", defaults.progress),
        .isEnrolled = Json::boolean(json, "is_enrolled", defaults.isEnrolled),
        .status = Json::textForm(json, "status", defaults.status),
        .sections = Json::listOf<CourseSectionModel>(json, "sections"),
    };
}

// Counts the lessons actually read, not "total_lessons": chapters with 3 and 2 completed lessons
// give 5, and a course without sections gives 0 whatever its total says.
int Course::completedLessons() const
{
    int done = 0;
    for (const CourseSectionModel &section : sections)
        done += section.completedLessons();
    return done;
}
