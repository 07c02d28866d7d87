// How much reading a large course-list reply into records costs on top of
// decoding its JSON. Goal: parse + records within 1.5x of the bare parse.
//
// Usage: bench_course_reading [courses=400] [rounds=15]

#include "models/course.h"
#include "utils/json.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

boost::json::object lessonJson(int course, int section, int lesson)
{
    static const char *const titles[] = {
        "Introduction (Free Demo Class)", "Balancing chemical equations", "Democracy and diversity",
        "परिचय (मुफ्त डेमो क्लास)", "Worked examples: part %d", "Lab walkthrough (demo)", "Revision and practice set",
        "Newton's laws of motion"};
    char title[128];
    std::snprintf(title, sizeof title, titles[(course + section + lesson) % 8], lesson);
    boost::json::object o;
    o["id"] = course * 10000 + section * 100 + lesson;
    o["title"] = title;
    o["duration_text"] = "12:30";
    o["is_completed"] = (lesson % 3) == 0;
    if (lesson % 4 == 0)
        o["is_free"] = lesson == 0;
    else
        o["is_demo"] = lesson % 4 == 1 ? boost::json::value(1) : boost::json::value(nullptr);
    o["video_url"] = "https://www.youtube.com/watch?v=dQw4w9WgXcQ&list=PL" + std::to_string(course);
    o["video_embed_url"] = nullptr;
    o["video_type"] = lesson % 5 == 0 ? "vimeo" : "youtube";
    o["duration_minutes"] = 5 + lesson;
    o["is_published"] = true;
    return o;
}

std::string replyText(int courses)
{
    boost::json::array list;
    for (int c = 0; c < courses; ++c) {
        boost::json::object course;
        course["id"] = c + 1;
        course["title"] = "Class " + std::to_string(6 + c % 7) + " Science - complete course " + std::to_string(c);
        course["subtitle"] = "Physics, chemistry and biology with worked examples and tests";
        course["thumbnail_url"] = "/uploads/thumbnails/course-" + std::to_string(c) + ".jpg";
        course["teacher_name"] = c % 5 == 0 ? boost::json::value(nullptr) : boost::json::value("Dr. Meera Iyer");
        course["price"] = 1499;
        course["discount_price"] = 999.5;
        course["duration_text"] = "42h 30m";
        course["total_lessons"] = 60;
        course["level"] = "Beginner";
        course["language"] = nullptr;
        course["medium"] = boost::json::object{{"id", 2}, {"name", "Hindi"}};
        course["rating"] = 4.7;
        course["enrollment_count"] = 1280 + c;
        course["progress"] = 0.25;
        course["is_enrolled"] = c % 2 == 0;
        course["status"] = "published";
        boost::json::array sections;
        for (int s = 0; s < 6; ++s) {
            boost::json::array lessons;
            for (int l = 0; l < 10; ++l)
                lessons.push_back(lessonJson(c, s, l));
            sections.push_back(boost::json::object{{"id", c * 100 + s},
                                                   {"title", "Chapter " + std::to_string(s + 1)},
                                                   {"description", "What this chapter covers, in one line."},
                                                   {"lessons", std::move(lessons)}});
        }
        course["sections"] = std::move(sections);
        list.push_back(std::move(course));
    }
    return boost::json::serialize(boost::json::object{{"success", true}, {"courses", std::move(list)}});
}

struct Timing
{
    double median = 0;
    double best = 0;
};

// Runs every candidate once per round, in turn, so a busy machine slows them
// alike; the best round is the least disturbed one.
std::vector<Timing> timeInTurn(int rounds, const std::vector<std::function<void()>> &work)
{
    std::vector<std::vector<double>> times(work.size());
    for (const auto &w : work)
        w(); // warm-up
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < work.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            work[i]();
            times[i].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::vector<Timing> out;
    for (auto &t : times) {
        std::sort(t.begin(), t.end());
        out.push_back({t[t.size() / 2], t.front()});
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int courses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;

    const std::string text = replyText(courses);
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    const double megabytes = double(bytes.size()) / (1024.0 * 1024.0);

    std::size_t sink = 0;
    qsizetype lessons = 0;
    const Json::Object parsed = *Json::parseObject(bytes);
    const std::vector<Timing> t = timeInTurn(rounds, {
        [&] { // bare parse, default allocator
            boost::json::value v = boost::json::parse(boost::json::string_view(bytes.constData(), std::size_t(bytes.size())));
            sink += v.as_object().size();
        },
        [&] { // bare parse into one arena
            boost::json::monotonic_resource arena;
            boost::json::value v =
                boost::json::parse(boost::json::string_view(bytes.constData(), std::size_t(bytes.size())), &arena);
            sink += v.as_object().size();
        },
        [&] { // what a facade does: the reading layer's parse, then the records
            const std::optional<Json::Object> reply = Json::parseObject(bytes);
            const QList<Course> list = Json::listOf<Course>(*reply, "courses");
            lessons = 0;
            for (const Course &course : list)
                for (const CourseSectionModel &section : course.sections)
                    lessons += section.lessons.size();
            sink += std::size_t(list.size());
        },
        [&] { sink += Json::parseObject(bytes)->size(); },
        [&] { sink += std::size_t(Json::listOf<Course>(parsed, "courses").size()); },
    });
    const char *const names[] = {"bare Boost.JSON parse", "bare parse, one arena", "parse + records",
                                 "  reading layer's parse", "  records from the tree"};

    std::printf("reply: %.2f MB, %d courses, %lld lessons, %d rounds\n", megabytes, courses,
                static_cast<long long>(lessons), rounds);
    std::printf("%-26s %12s %12s %12s\n", "", "median ms", "best ms", "best MB/s");
    for (std::size_t i = 0; i < t.size(); ++i)
        std::printf("%-26s %12.2f %12.2f %12.1f\n", names[i], t[i].median * 1000, t[i].best * 1000,
                    megabytes / t[i].best);
    std::printf("parse + records / bare parse:        %.2fx median, %.2fx best (goal <= 1.50x)\n",
                t[2].median / t[0].median, t[2].best / t[0].best);
    std::printf("parse + records / bare arena parse:  %.2fx median, %.2fx best\n", t[2].median / t[1].median,
                t[2].best / t[1].best);
    return sink == 0 ? 1 : 0;
}
