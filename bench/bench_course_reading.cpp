// How much reading a large course-list reply into records costs on top of
// decoding its JSON: the client's own path for a reply body (character set,
// parse, records) against a bare Boost.JSON parse of the same bytes into the
// same kind of arena. Goal: within 1.5x. The records are read, not freed,
// inside the timing: a screen keeps them.
//
// Usage: bench_course_reading [courses=400] [rounds=15]

#include "models/course.h"
#include "services/reply_reader.h"
#include "utils/json_fields.h"
#include "utils/json_tree.h"

#include <QCoreApplication>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Ids stay distinct while a course has under 100 sections and a section under 100 lessons: course
// 3, section 2, lesson 7 gives 30207, and picks title (3 + 2 + 7) % 8 = 4, the one with a number
// in it.
boost::json::object lessonJson(int course, int section, int lesson)
{
    static const char *const titles[] = {
        "Introduction (Free Demo Class)", "Balancing chemical equations", "Democracy and diversity",
        "परिचय (मुफ्त डेमो क्लास)", "Worked examples: part %d", "Lab walkthrough (demo)", "Revision and practice set",
        "Newton's laws of motion"};
    char title[128];
    // The table entry is itself the format. Only "part %d" consumes the lesson argument; for the
    // others snprintf ignores it. A new title with a literal percent sign must write it as %%.
    std::snprintf(title, sizeof title, titles[(course + section + lesson) % 8], lesson);
    boost::json::object o;
    o["id"] = course * 10000 + section * 100 + lesson;
    o["title"] = title;
    o["duration_text"] = "12:30";
    o["is_completed"] = (lesson % 3) == 0;
    // Varies both the key and the type the record reader meets. Lessons 0, 4 and 8 carry is_free,
    // true for lesson 0 alone; lessons 1, 5 and 9 carry is_demo as the number 1, and the rest
    // carry it as null.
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

// Each course gets 6 sections of 10 lessons, matching its total_lessons of 60, so the default 400
// courses hold 24,000 lessons. The text depends on the course count alone, which keeps runs
// comparable.
std::string replyText(int courses)
{
    boost::json::array list;
    for (int c = 0; c < courses; ++c) {
        boost::json::object course;
        course["id"] = c + 1;
        course["title"] = "Class " + std::to_string(6 + c % 7) + " Science - complete course " + std::to_string(c);
        course["subtitle"] = "Physics, chemistry and biology with worked examples and tests";
        course["thumbnail_url"] = "/uploads/thumbnails/course-" + std::to_string(c) + ".jpg";
        // Both branches are wrapped in a value because the conditional operator needs one common
        // type. Courses 0, 5, 10 and so on have a null teacher.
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
    // In seconds, as is best; main multiplies by 1000 to print.
    double median = 0;
    double best = 0;
};

struct Candidate
{
    // Runs once to warm up and once per round, so it must be repeatable and leave nothing behind
    // that reset does not clear.
    std::function<void()> work;
    // Frees what work kept, outside the timing.
    std::function<void()> reset = [] {};
};

// Runs every candidate once per round, in turn, so a busy machine slows them
// alike; the best round is the least disturbed one.
std::vector<Timing> timeInTurn(int rounds, const std::vector<Candidate> &candidates)
{
    std::vector<std::vector<double>> times(candidates.size());
    for (const Candidate &c : candidates) { // warm-up
        c.work();
        c.reset();
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            candidates[i].work();
            // The clock is read before reset runs. What work destroys on its own way out, such as
            // a local tree, is therefore still timed; only what it stored outside itself escapes.
            times[i].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            candidates[i].reset();
        }
    }
    std::vector<Timing> out;
    for (auto &t : times) {
        std::sort(t.begin(), t.end());
        // Needs at least one round. With 15 rounds the median is element 7 of the sorted times;
        // with an even count it is the upper of the middle two, so 4 rounds give element 2.
        out.push_back({t[t.size() / 2], t.front()});
    }
    return out;
}

// Counts what the arena asks of the heap, to show how large a tree gets.
class CountingResource final : public boost::json::memory_resource
{
public:
    // Only grows: freed blocks are not subtracted, so this is the total ever requested and not the
    // peak.
    std::size_t taken = 0;

private:
    void *do_allocate(std::size_t n, std::size_t align) override
    {
        taken += n;
        return ::operator new(n, std::align_val_t(align));
    }
    // Memory from the aligned operator new must go back through the aligned operator delete with
    // the same alignment.
    void do_deallocate(void *p, std::size_t, std::size_t align) override { ::operator delete(p, std::align_val_t(align)); }
    bool do_is_equal(const memory_resource &other) const noexcept override { return this == &other; }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int courses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
    // At least 1, even for text that atoi reads as 0, because timeInTurn indexes into the
    // collected times.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;

    const std::string reply = replyText(courses);
    const QByteArray bytes(reply.data(), qsizetype(reply.size()));
    const double megabytes = double(bytes.size()) / (1024.0 * 1024.0);

    const boost::json::string_view text(bytes.constData(), std::size_t(bytes.size()));
    const QByteArray contentType = "application/json";

    // Gathers a result from each candidate and feeds the exit status, so the compiler cannot
    // discard the timed work as unused.
    std::size_t sink = 0;
    qsizetype lessons = 0;
    // Lives outside the candidates so that freeing the records falls to their reset, after the
    // clock has stopped.
    QList<Course> kept;
    const Json::Object parsed = *Json::parseObject(bytes);
    // The order here is a contract: names below labels these by position, and the closing ratios
    // take t[3] as the reply path and t[0] to t[2] as the bare parses. The last two candidates
    // time the two halves of t[3] separately.
    const std::vector<Timing> t = timeInTurn(rounds, {
        {[&] { // bare parse, default allocator
             boost::json::value v = boost::json::parse(text);
             sink += v.as_object().size();
         }},
        {[&] { // bare parse into an arena on the stack: the floor, freed as a whole
             // Declared before the value so that it is destroyed after it; the value's nodes live
             // in this arena.
             boost::json::monotonic_resource arena(Json::arenaFirstBlock(bytes.size()));
             boost::json::value v = boost::json::parse(text, &arena);
             sink += v.as_object().size();
         }},
        {[&] { // bare parse into the arena a reply needs, one its values share
             // The value's storage pointer shares ownership of this arena, so it lasts as long as
             // something still refers to it.
             boost::json::value v = boost::json::parse(
                 text, boost::json::make_shared_resource<boost::json::monotonic_resource>(Json::arenaFirstBlock(bytes.size())));
             sink += v.as_object().size();
         }},
        {[&] { // what a facade does with a reply body
             DecodedBody reply = decodeBody(contentType, bytes);
             kept = Json::listOf<Course>(*reply.data, "courses");
             sink += std::size_t(kept.size());
         },
         [&] {
             // Starts again from zero on each reset, so the printed figure is one reply's lessons
             // and not the sum over the rounds.
             lessons = 0;
             for (const Course &course : kept)
                 for (const CourseSectionModel &section : course.sections)
                     lessons += section.lessons.size();
             kept.clear();
         }},
        {[&] { sink += decodeBody(contentType, bytes).data->size(); }},
        {[&] { kept = Json::listOf<Course>(parsed, "courses"); }, [&] { kept.clear(); }},
    });
    const char *const names[] = {"bare Boost.JSON parse", "bare parse, stack arena", "bare parse, shared arena", "reply body to records",
                                 "  body to tree", "  records from the tree"};

    // Measured after the timed rounds, with the tree taking its memory straight from the counter,
    // so the counting costs none of the candidates anything.
    CountingResource counted;
    sink += boost::json::parse(text, &counted).as_object().size();

    std::printf("reply: %.2f MB, %d courses, %lld lessons, %d rounds\n", megabytes, courses,
                static_cast<long long>(lessons), rounds);
    std::printf("%-26s %12s %12s %12s\n", "", "median ms", "best ms", "best MB/s");
    // Throughput is always the reply's text size over the best time, even for the row that starts
    // from a finished tree: 10 MB in 0.02 s prints 500.
    for (std::size_t i = 0; i < t.size(); ++i)
        std::printf("%-26s %12.2f %12.2f %12.1f\n", names[i], t[i].median * 1000, t[i].best * 1000,
                    megabytes / t[i].best);
    std::printf("tree: %.2f times its text\n", double(counted.taken) / double(bytes.size()));
    // A ratio of the two medians, not a median of per-round ratios: 30 ms over 20 ms prints 1.50x.
    std::printf("records / bare parse:          %.2fx median, %.2fx best\n", t[3].median / t[0].median,
                t[3].best / t[0].best);
    std::printf("records / bare stack arena:    %.2fx median, %.2fx best\n", t[3].median / t[1].median,
                t[3].best / t[1].best);
    std::printf("records / bare shared arena:   %.2fx median, %.2fx best (goal <= 1.50x)\n", t[3].median / t[2].median,
                t[3].best / t[2].best);
    // The ratios are only printed; the exit status does not depend on the goal.
    return sink == 0 ? 1 : 0;
}
