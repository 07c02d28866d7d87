// How long the catalogue takes from a search to a painted list for a large
// reply, against the fake service on 127.0.0.1, and what one scrolled frame
// of that list costs. Goal: 5,000 courses shown within 100 ms of the reply
// (a one-course reply is measured the same way, so the difference is what
// the size costs), and frames well under 16 ms while scrolling.
//
// Usage: bench_public_catalogue [courses=5000] [rounds=5]

#include "fake_service.h"
#include "screens/public/public_courses_screen.h"
#include "screens/public/public_views.h"
#include "services/api_client.h"
#include "widgets/search_field.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>

#include <boost/json/serialize.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QByteArray reply(int courses)
{
    boost::json::array list;
    for (int i = 0; i < courses; ++i) {
        boost::json::object course;
        course["id"] = i + 1;
        course["title"] = "Class " + std::to_string(6 + i % 7) + " Science: complete course with worked examples " + std::to_string(i);
        course["subtitle"] = "Physics, chemistry and biology with chapter tests";
        course["teacher_name"] = "Dr. Meera Iyer";
        course["medium"] = i % 2 ? "Hindi" : "English";
        course["rating"] = 4.5 + (i % 5) / 10.0;
        course["total_lessons"] = 40 + i % 20;
        course["duration_text"] = "42 hours";
        course["effective_price"] = 999.5;
        course["price"] = 1499;
        course["has_discount"] = true;
        course["thumbnail"] = "/storage/thumbnails/course-" + std::to_string(i % 50) + ".jpg";
        list.push_back(std::move(course));
    }
    const std::string text = boost::json::serialize(boost::json::object{
        {"courses", std::move(list)}, {"mediums", boost::json::array{boost::json::object{{"id", 1}, {"name", "Hindi"}}}}});
    return QByteArray(text.data(), qsizetype(text.size()));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds from Enter in the search field to the list painted.
double searchToPainted(PublicCoursesScreen &screen)
{
    auto *search = screen.findChild<SearchField *>();
    auto *list = screen.findChild<QListView *>(QStringLiteral("courseList"));
    list->hide();
    QElapsedTimer timer;
    timer.start();
    Q_EMIT search->submitted();
    while (!list->isVisible() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    list->viewport()->repaint();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int courses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    FakeService service;
    ApiClient::instance().setBaseUrlForTesting(service.baseUrl());
    PublicCoursesScreen screen;
    screen.resize(900, 800);
    screen.show();

    std::vector<double> small, large;
    for (int round = 0; round < rounds; ++round) {
        service.onJson("GET", QStringLiteral("/courses"), 200, reply(1));
        small.push_back(searchToPainted(screen));
        service.onJson("GET", QStringLiteral("/courses"), 200, reply(courses));
        large.push_back(searchToPainted(screen));
    }

    auto *list = screen.findChild<QListView *>(QStringLiteral("courseList"));
    QScrollBar *bar = list->verticalScrollBar();
    std::vector<double> frames;
    for (int step = 0; step < 300; ++step) {
        QElapsedTimer timer;
        timer.start();
        bar->setValue(bar->value() + 90);
        list->viewport()->repaint();
        frames.push_back(timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
    }

    const double extra = median(large) - median(small);
    std::printf("search to painted list, median of %d: 1 course %.1f ms, %d courses %.1f ms (size costs %.1f ms)\n", rounds,
                median(small), courses, median(large), extra);
    std::printf("scrolled frame: median %.2f ms, worst %.2f ms\n", median(frames), *std::max_element(frames.begin(), frames.end()));
    return extra <= 100 ? 0 : 1;
}
