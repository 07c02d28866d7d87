#include "models/course.h"

#include "utils/formatters.h"

#include <QRegularExpression>

namespace {

// A flag counts as on when it is true, 1, "1" or "true"; anything else is off.
bool flagIsOn(const Json::Value *flag)
{
    if (!flag)
        return false;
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
    static const QString hindiDemo = QStringLiteral("डेमो");
    static const QString hindiFree = QStringLiteral("मुफ्त");
    const QChar *chars = title.constData();
    const qsizetype size = title.size();
    bool devanagari = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        if (isDevanagari(chars[i]))
            devanagari = true;
        if ((c | 0x20) != u'd' || i + 4 > size)
            continue;
        if ((chars[i + 1].unicode() | 0x20) == u'e' && (chars[i + 2].unicode() | 0x20) == u'm'
            && (chars[i + 3].unicode() | 0x20) == u'o' && (i == 0 || !isWordChar(chars[i - 1]))
            && (i + 4 == size || !isWordChar(chars[i + 4])))
            return true;
    }
    return devanagari && (title.contains(hindiDemo) || title.contains(hindiFree));
}

bool lessonIsDemo(const Json::Object &json, const QString &title)
{
    if (titleMarksDemo(title))
        return true;
    // "is_demo" only counts when "is_free" holds nothing, so a false "is_free" wins.
    const Json::Value *free = Json::field(json, "is_free");
    return flagIsOn(free ? free : Json::field(json, "is_demo"));
}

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

CourseLesson::CourseLesson(QString id, QString title, QString durationText, bool isCompleted, bool isDemo,
                           std::optional<QString> videoEmbedUrl, QString videoUrl, QString videoType,
                           int durationMinutes, bool isPublished)
    : id_(std::move(id))
    , title_(std::move(title))
    , durationText_(std::move(durationText))
    , isCompleted_(isCompleted)
    , isDemo_(isDemo)
    , videoEmbedUrl_(std::move(videoEmbedUrl))
    , videoUrl_(std::move(videoUrl))
    , videoType_(std::move(videoType))
    , durationMinutes_(durationMinutes)
    , isPublished_(isPublished)
{
}

CourseLesson CourseLesson::fromJson(const Json::Object &json)
{
    QString title = Json::textForm(json, "title");
    const bool demo = lessonIsDemo(json, title);
    return CourseLesson(Json::id(json), std::move(title), Json::text(json, "duration_text"),
                        Json::boolean(json, "is_completed"), demo, Json::optText(json, "video_embed_url"),
                        Json::text(json, "video_url"), Json::text(json, "video_type", QStringLiteral("youtube")),
                        Json::integer(json, "duration_minutes"), Json::boolean(json, "is_published", true));
}

QString CourseLesson::displayTitle() const
{
    static const QRegularExpression hindiMarker(QStringLiteral("\\s*\\((?:मुफ्त\\s*)?डेमो(?:\\s*क्लास)?\\)"),
                                                QRegularExpression::CaseInsensitiveOption
                                                    | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression englishMarker(QStringLiteral("\\s*\\((?:Free\\s*)?Demo(?:\\s*Class)?\\)"),
                                                  QRegularExpression::CaseInsensitiveOption
                                                      | QRegularExpression::UseUnicodePropertiesOption);
    // Most titles carry no marker at all; skip the expressions for them.
    if (!title_.contains(QLatin1Char('(')))
        return title_.trimmed();
    QString shown = title_;
    shown.remove(hindiMarker);
    shown.remove(englishMarker);
    return shown.trimmed();
}

CourseSectionModel::CourseSectionModel(QString id, QString title, QList<CourseLesson> lessons)
    : id_(std::move(id))
    , title_(std::move(title))
    , lessons_(std::move(lessons))
{
}

CourseSectionModel CourseSectionModel::fromJson(const Json::Object &json)
{
    (void)Json::text(json, "description");
    return CourseSectionModel(Json::id(json), Json::text(json, "title"), Json::listOf<CourseLesson>(json, "lessons"));
}

int CourseSectionModel::completedLessons() const
{
    int done = 0;
    for (const CourseLesson &lesson : lessons_)
        done += lesson.isCompleted() ? 1 : 0;
    return done;
}

Course::Course(QString id, QString title, QString subtitle, QString thumbnailUrl, QString teacherName, double price,
               std::optional<double> discountPrice, QString durationText, int totalLessons, QString level,
               QString language, double rating, int enrollmentCount, double progress, bool isEnrolled,
               QString status, QList<CourseSectionModel> sections)
    : id_(std::move(id))
    , title_(std::move(title))
    , subtitle_(std::move(subtitle))
    , thumbnailUrl_(std::move(thumbnailUrl))
    , teacherName_(std::move(teacherName))
    , price_(price)
    , discountPrice_(discountPrice)
    , durationText_(std::move(durationText))
    , totalLessons_(totalLessons)
    , level_(std::move(level))
    , language_(std::move(language))
    , rating_(rating)
    , enrollmentCount_(enrollmentCount)
    , progress_(progress)
    , isEnrolled_(isEnrolled)
    , status_(std::move(status))
    , sections_(std::move(sections))
{
}

Course Course::fromJson(const Json::Object &json)
{
    return Course(Json::id(json), Json::text(json, "title"), Json::text(json, "subtitle"),
                  resolveImageUrl(Json::optText(json, "thumbnail_url")),
                  Json::text(json, "teacher_name", QStringLiteral("Korvel Faculty")), Json::number(json, "price"),
                  Json::optNumber(json, "discount_price"), Json::text(json, "duration_text"),
                  Json::integer(json, "total_lessons"), Json::text(json, "level"), languageOf(json),
                  Json::number(json, "rating"), Json::integer(json, "enrollment_count"),
                  Json::number(json, "progress"), Json::boolean(json, "is_enrolled"),
                  Json::textForm(json, "status", QStringLiteral("published")),
                  Json::listOf<CourseSectionModel>(json, "sections"));
}

int Course::completedLessons() const
{
    int done = 0;
    for (const CourseSectionModel &section : sections_)
        done += section.completedLessons();
    return done;
}
