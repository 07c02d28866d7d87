// How long a long doubts history takes from its reply to the first painted
// list, and how smoothly it scrolls. Goal: 5,000 doubts painted within
// 100 ms of the reply; a scroll step paints well under a frame (16 ms).
// Run by hand (not by CI):
//   QT_QPA_PLATFORM=offscreen build/bench/bench_doubts_list [doubts=5000]

#include "screens/student/doubt_list_view.h"
#include "utils/json_fields.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextStream>

#include <boost/json.hpp>

namespace {

// Gives the list of doubts as JSON text, not as ready records, so that main can time the parsing
// as well.
std::string replyOf(int count)
{
    boost::json::array doubts;
    for (int i = 0; i < count; ++i) {
        boost::json::array replies;
        for (int r = 0; r < 3; ++r) {
            replies.push_back(boost::json::object{{"sender_name", "Dr. Meera Iyer"},
                                                  {"sender_role", r % 2 ? "teacher" : "student"},
                                                  {"message", "Because we fixed 'up' as positive, g is negative in both halves."},
                                                  {"sent_at", "2026-02-04T09:30:00+05:30"}});
        }
        // Ids run from 10000 without repeats. The remainders mix the rows: i = 0 is pending, 1 and
        // 2 are answered, 3 is pending again. The message count of 3 matches the replies built
        // above, so change both together.
        doubts.push_back(boost::json::object{{"id", 10000 + i},
                                             {"course_id", 301},
                                             {"course_title", "Class 12 Physics: Mechanics to Modern Physics"},
                                             {"teacher_name", i % 2 ? "Dr. Meera Iyer" : "Pt. Rakesh Tiwari"},
                                             {"teacher_code_display", "KB-T-201"},
                                             {"subject", "Sign of acceleration in vertical motion"},
                                             {"question", "Why is g negative both ways?"},
                                             {"status", i % 3 ? "answered" : "pending"},
                                             {"created_at", "2026-02-03T13:05:00Z"},
                                             {"last_activity_at", "2026-02-04T09:30:00Z"},
                                             {"total_messages_count", 3},
                                             {"last_message_snippet", "Because we fixed 'up' as positive..."},
                                             {"replies", replies}});
    }
    return boost::json::serialize(boost::json::object{{"doubts", doubts}});
}

} // namespace

int main(int argc, char *argv[])
{
    // Must exist before the first widget is made.
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    QTextStream out(stdout);

    DoubtListView list;
    list.resize(340, 700);
    list.show();
    // Handles the events of showing the still empty list now, so that they don't fall into the
    // timed part.
    QApplication::processEvents();

    // Built before the timer starts, so making the text is not counted.
    const std::string body = replyOf(count);
    QElapsedTimer timer;
    timer.start();
    const Json::Object reply = boost::json::parse(body).as_object();
    const QList<Doubt> doubts = Json::listOf<Doubt>(reply, "doubts");
    // The timer is read here but not restarted, so the later reading also contains this span.
    const qint64 parsed = timer.nsecsElapsed();
    list.doubtModel()->setDoubts(doubts, doubts.first().id);
    // Paints before it returns; update() would only queue the paint, and the reading below would
    // miss it.
    list.repaint();
    const qint64 painted = timer.nsecsElapsed();

    QElapsedTimer scroll;
    scroll.start();
    const int steps = 200;
    QScrollBar *bar = list.verticalScrollBar();
    for (int step = 1; step <= steps; ++step) {
        // Multiplying first keeps the integer division from giving 0 until the last step: with a
        // maximum of 1000, step 1 goes to 5 and step 200 to 1000. The product must fit an int, so
        // the maximum may reach about 10.7 million.
        bar->setValue(bar->maximum() * step / steps);
        // Forces one paint a step; queued updates would merge into fewer.
        list.viewport()->repaint();
    }
    // Nanoseconds to milliseconds a step: 400,000,000 ns over 200 steps gives 2 ms.
    const double perStep = double(scroll.nsecsElapsed()) / steps / 1e6;

    out << count << " doubts: parsed into records in " << parsed / 1e6 << " ms, list painted "
        << (painted - parsed) / 1e6 << " ms later (" << painted / 1e6 << " ms in all); " << perStep
        << " ms per scroll step" << Qt::endl;
    // The exit code doesn't depend on the goals; compare the printed figures with them.
    return 0;
}
