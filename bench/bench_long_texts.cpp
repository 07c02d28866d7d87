// What hostile sizes of service text cost the catalogue, each paired with
// the toolkit's own widget given the same data in the same run:
//  - a list whose first course has a title of a megabyte, scrolled and
//    repainted: the longest stall of the interface (goal: none over 50 ms),
//    beside a plain list view of the same titles;
//  - the catalogue with 100,000 mediums, from the reply to the painted page,
//    beside a plain combo box filled with the same names.
// Run by hand (not by CI):
//   QT_QPA_PLATFORM=offscreen build/bench/bench_long_texts [rounds=5]

#include "fake_service.h"
#include "screens/public/public_courses_screen.h"
#include "screens/public/public_views.h"
#include "services/api_client.h"
#include "widgets/search_field.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>

#include <boost/json/serialize.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Measures a course page and plain Qt widgets with very long titles and very many names. main()
// keeps one screen open and, in each round, gives the fake service three replies in turn, timing a
// search for each with searchToPainted(); the list with the huge title is also scrolled by
// longestScrollFrame(). A plain list view and a combo box then get the same texts. There is no
// warm-up, so the first round counts too. The exit status depends on the worst scroll frame of the
// catalogue alone; the other figures are there to compare.
constexpr int courseCount = 60;
constexpr int mediumCount = 100000;

// Appends a phrase of 43 characters until the text reaches 1,048,576 bytes, which takes 24,386
// repeats and ends slightly above, at 1,048,598. It is plain ASCII, so bytes and characters are
// the same count.
std::string hugeTitle()
{
    std::string title;
    while (title.size() < 1'048'576)
        title += "Physics and chemistry with worked examples ";
    return title;
}

// Builds a full reply of 60 courses and the given number of mediums. With hugeFirst, both title
// and subtitle of the first course are huge, so the reply grows by about two megabytes.
QByteArray reply(bool hugeFirst, int mediums)
{
    boost::json::array list;
    for (int i = 0; i < courseCount; ++i) {
        boost::json::object course;
        course["id"] = i + 1;
        // Class numbers run from 6 to 12 and start over: course index 8 becomes "Class 7 Science
        // 8". main() builds the plain list's titles by the same formula, so the two must change
        // together.
        course["title"] = i == 0 && hugeFirst ? hugeTitle() : "Class " + std::to_string(6 + i % 7) + " Science " + std::to_string(i);
        course["subtitle"] = i == 0 && hugeFirst ? hugeTitle() : std::string("Physics, chemistry and biology");
        course["teacher_name"] = "Dr. Meera Iyer";
        course["effective_price"] = 999;
        list.push_back(std::move(course));
    }
    boost::json::array names;
    for (int i = 1; i <= mediums; ++i)
        names.push_back(boost::json::object{{"id", i}, {"name", "Medium " + std::to_string(i)}});
    const std::string text = boost::json::serialize(boost::json::object{{"courses", std::move(list)}, {"mediums", std::move(names)}});
    return QByteArray(text.data(), qsizetype(text.size()));
}

double ms(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Figure
{
    const char *what;
    std::vector<double> ms;
};

// Sorts a copy, so main() still has the unsorted samples afterwards. The figure needs at least one
// sample.
void print(Figure figure)
{
    std::sort(figure.ms.begin(), figure.ms.end());
    std::printf("  %-58s min %9.1f  median %9.1f  max %9.1f ms\n", figure.what, figure.ms.front(),
                figure.ms[figure.ms.size() / 2], figure.ms.back());
}

// Milliseconds from Enter in the search field to the list painted.
double searchToPainted(PublicCoursesScreen &screen)
{
    auto *search = screen.findChild<SearchField *>();
    auto *list = screen.findChild<QListView *>(QStringLiteral("courseList"));
    // Hidden by hand so that its return to view marks the new reply as shown. This relies on the
    // screen showing the list again once it has loaded.
    list->hide();
    QElapsedTimer timer;
    timer.start();
    // Emits the field's signal directly, so no typing or key handling is in the figure.
    Q_EMIT search->submitted();
    // Gives up after ten minutes, a cap wide enough for a very slow reply to be measured and not
    // cut off.
    while (!list->isVisible() && timer.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    screen.repaint();
    return ms(timer);
}

// The longest single frame of scrolling the list down and back, each step repainted.
double longestScrollFrame(QAbstractItemView *list)
{
    // Goes 20 steps down and 20 back up, so rows come into view from both ends. The steps are in
    // the bar's own units, and the bar clamps them at its ends.
    QScrollBar *bar = list->verticalScrollBar();
    double longest = 0;
    for (int step = 0; step < 40; ++step) {
        QElapsedTimer timer;
        timer.start();
        bar->setValue(step < 20 ? bar->value() + 60 : bar->value() - 60);
        list->viewport()->repaint();
        // Inside the clock, so that work the scroll step posted for later counts towards the frame
        // that caused it.
        QCoreApplication::processEvents();
        longest = std::max(longest, ms(timer));
    }
    return longest;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    FakeService service;
    ApiClient::instance().setBaseUrlForTesting(service.baseUrl());
    // Made after the base URL is set, so that requests it sends go to the fake service. The same
    // screen serves all rounds, and the list pointer below must stay valid through them.
    PublicCoursesScreen screen;
    screen.resize(1280, 800);
    screen.show();
    auto *list = screen.findChild<QListView *>(QStringLiteral("courseList"));

    const QString huge = QString::fromStdString(hugeTitle());
    QStringList titles{huge};
    for (int i = 1; i < courseCount; ++i)
        titles << QStringLiteral("Class %1 Science %2").arg(6 + i % 7).arg(i);
    QStringList mediumNames;
    for (int i = 1; i <= mediumCount; ++i)
        mediumNames << QStringLiteral("Medium %1").arg(i);

    Figure ordinaryShown{"catalogue, ordinary titles: reply to painted", {}}, hugeShown{"catalogue, a 1 MB title: reply to painted", {}},
        hugeScroll{"catalogue, a 1 MB title: longest scroll frame", {}}, plainShown{"plain list view, a 1 MB title: model to painted", {}},
        plainScroll{"plain list view, a 1 MB title: longest scroll frame", {}},
        mediumsShown{"catalogue, 100,000 mediums: reply to painted", {}},
        comboShown{"plain combo box, 100,000 names: filled to painted", {}};
    for (int round = 0; round < rounds; ++round) {
        // The order of the three replies affects the figures: from the second round on, this
        // ordinary one replaces the catalogue with 100,000 mediums left by the round before.
        service.onJson("GET", QStringLiteral("/courses"), 200, reply(false, 2));
        ordinaryShown.ms.push_back(searchToPainted(screen));
        service.onJson("GET", QStringLiteral("/courses"), 200, reply(true, 2));
        hugeShown.ms.push_back(searchToPainted(screen));
        hugeScroll.ms.push_back(longestScrollFrame(list));
        service.onJson("GET", QStringLiteral("/courses"), 200, reply(false, mediumCount));
        mediumsShown.ms.push_back(searchToPainted(screen));

        {
            // Shown before the timer starts, so filling and painting are measured but not the
            // first show. The scope destroys the view before the combo box is timed.
            QListView plain;
            plain.resize(1280, 800);
            plain.show();
            QStringListModel model;
            QElapsedTimer timer;
            timer.start();
            model.setStringList(titles);
            plain.setModel(&model);
            plain.repaint();
            plainShown.ms.push_back(ms(timer));
            plainScroll.ms.push_back(longestScrollFrame(&plain));
        }
        {
            QComboBox combo;
            combo.show();
            QElapsedTimer timer;
            timer.start();
            combo.addItems(mediumNames);
            combo.repaint();
            comboShown.ms.push_back(ms(timer));
        }
    }

    std::printf("long service texts (%d rounds, %d courses a reply):\n", rounds, courseCount);
    for (const Figure &figure : {ordinaryShown, hugeShown, hugeScroll, plainShown, plainScroll, mediumsShown, comboShown})
        print(figure);
    // Sorted here because print() sorted a copy. The last element is then the longest frame of all
    // rounds, and that, not the median, is held to the goal: a single frame of 51 ms misses it.
    std::sort(hugeScroll.ms.begin(), hugeScroll.ms.end());
    const bool met = hugeScroll.ms.back() <= 50;
    std::printf("  longest stall of the catalogue while scrolling: %.1f ms, goal 50 ms %s\n", hugeScroll.ms.back(),
                met ? "met" : "MISSED");
    return met ? 0 : 1;
}
