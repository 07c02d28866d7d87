// The card pages at real sizes: the teacher's tests, the teacher's courses,
// the student's enrolled courses, the student's tests and the public
// catalogue with 5,000 and 100,000 items, from the reply (the client holding
// all of it) to the painted page, with the growth of the resident memory it
// took and the slowest step of a scroll from the top to the bottom; each
// beside a plain QListView of the same rows as text, in the same window, in
// the same run. The time from the request the service saw is shown too: the
// fake service sends from this thread, so it is not held to the goal.
// Then, in the same round, from a click on a button that loads the page again
// to its cards painted, over the time of a click that fetches the same reply
// and shows its titles in a plain list.
// Goals at the median: painted within 100 ms (5,000) and 1 s (100,000) of
// the reply; memory within 50 MiB and 400 MiB; no scroll step over one frame
// at 60 Hz; the click to the cards within 1.5 times the plain list's.
// Each size runs once before its measured rounds, which is shown apart: the
// first large list of a process touches fresh memory.
// Run by hand (not by CI), without a reader:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_card_grids [name|all] [rounds=3] [size]
// and with one (Qt's accessibility on, a stand-in reader listening):
//   bench/with-reader-bus build/bench/bench_card_grids [name|all] [rounds=3]
// Names: teacher-tests teacher-courses student-courses student-tests catalogue.

#include "fake_service.h"
#include "screens/public/public_courses_screen.h"
#include "screens/public/public_views.h"
#include "screens/student/student_courses_screen.h"
#include "screens/student/student_shell.h"
#include "screens/student/student_tests_screen.h"
#include "screens/teacher/teacher_courses_screen.h"
#include "screens/teacher/teacher_shell.h"
#include "screens/teacher/teacher_tests_screen.h"
#include "services/api_client.h"
#include "widgets/adaptive_shell.h"
#include "widgets/card_grid.h"
#include "widgets/navigation_stack.h"
#include "widgets/search_field.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <boost/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One frame at 60 Hz.
constexpr double stepGoalMs = 1000.0 / 60;
// The click to the cards over the plain list's click to its rows.
constexpr double clickGoal = 1.5;

struct Figure
{
    std::string what;
    double goal;
    std::string unit;
    std::vector<double> values;
};

double ms(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

bool waitFor(const std::function<bool()> &done, int timeoutMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void settle()
{
    waitFor([] { return ApiClient::instance().requestsInFlight() == 0; });
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Kibibytes of /proc/self/status's field ("VmRSS", "VmHWM").
double kib(const char *field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// Starts a new peak from the memory resident now; returns it in MiB.
double startPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    return kib("VmRSS") / 1024;
}

double peakSince(double start)
{
    return kib("VmHWM") / 1024 - start;
}

int requestsTo(const FakeService &service, const QString &path)
{
    return int(std::count_if(service.requests().begin(), service.requests().end(), [&](const RecordedRequest &request) {
        return request.method == "GET" && request.path == path;
    }));
}

// Tests as a real account's list has them: every state, schedules with
// their zone, one title in ten long enough to take two lines.
QByteArray manyTests(int count)
{
    static const char *const states[] = {"draft", "upcoming", "running", "completed"};
    QByteArray json = "{\"tests\":[";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        const QByteArray day = QByteArray::number(2026 + i % 2) + '-' + QByteArray::number(1 + i % 12).rightJustified(2, '0')
            + '-' + QByteArray::number(1 + i % 28).rightJustified(2, '0');
        const QByteArray title = i % 10 == 0 ? "Test " + n + ": a full-length mock paper on mechanics, thermodynamics and optics"
                                             : "Test " + n;
        json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"title\":\"" + title
            + "\",\"subject\":\"Physics\",\"chapter\":\"Mechanics\",\"course_title\":\"Class 12 Physics\","
              "\"teacher_name\":\"Dr. Meera Iyer\",\"status\":\"" + states[i % 4] + "\",\"start_time\":\"" + day
            + "T09:30:00+05:30\",\"end_time\":\"" + day + "T12:30:00+05:30\",\"total_questions\":" + QByteArray::number(5 + i % 40)
            + ",\"total_marks\":" + QByteArray::number(20 + i % 80) + ",\"passing_marks\":8,\"duration_minutes\":60,"
              "\"has_negative_marking\":" + (i % 2 ? "true" : "false") + ",\"negative_marking_per_question\":0.25,"
              "\"attempted\":" + (i % 5 == 0 ? "true" : "false") + ",\"is_passed\":" + (i % 10 == 0 ? "true" : "false")
            + (i % 5 == 0 ? ",\"score_obtained\":12" : "") + "}";
    }
    return json + "]}";
}

QByteArray manyCourses(int count)
{
    QByteArray json = "{\"courses\":[";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"title\":\"Course " + n + "\",\"price\":999,\"status\":\""
            + (i % 3 == 0 ? "pending_approval" : "published") + "\"}";
    }
    return json + "]}";
}

QByteArray enrolledCourses(int count)
{
    QByteArray json = "{\"courses\":[";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"title\":\"Course " + n
            + "\",\"teacher_name\":\"Dr. Meera Iyer\",\"language\":\"Hindi\",\"total_lessons\":8,\"progress\":0.5}";
    }
    return json + "]}";
}

QByteArray catalogue(int count)
{
    QByteArray json = "{\"courses\":[";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        json += QByteArray(i ? "," : "") + "{\"id\":" + n + ",\"title\":\"Class " + QByteArray::number(6 + i % 7)
            + " Science: complete course " + n
            + "\",\"subtitle\":\"Physics, chemistry and biology\",\"teacher_name\":\"Dr. Meera Iyer\",\"rating\":4.5,"
              "\"total_lessons\":40,\"duration_text\":\"42 hours\",\"effective_price\":999.5,\"price\":1499,"
              "\"has_discount\":true}";
    }
    return json + "],\"mediums\":[]}";
}

// The slowest of the scroll steps from the top to the bottom (a page at a
// time, at most 400 steps spread over the range), each step painted.
double slowestStep(QAbstractScrollArea *area, QWidget *window)
{
    QScrollBar *bar = area->verticalScrollBar();
    bar->setValue(0);
    const int steps = std::min(400, std::max(1, bar->maximum() / std::max(1, bar->pageStep())));
    const double stride = double(bar->maximum()) / steps;
    double worst = 0;
    for (int step = 1; step <= steps; ++step) {
        QElapsedTimer clock;
        clock.start();
        bar->setValue(int(step * stride));
        QCoreApplication::processEvents();
        // The running event loop would delete the cards that went; a loop
        // driven from main never does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->repaint();
        worst = std::max(worst, ms(clock));
    }
    return worst;
}

// The reply to painted of each size's first round, which warms up: a
// process's first large list takes its memory fresh from the system, whose
// first touch of each page costs more than the work itself on some machines.
struct FirstRound
{
    std::string what;
    double ms;
};
std::vector<FirstRound> firstRounds;

// The sizes each page runs at.
std::vector<int> sizes = {5000, 100000};

struct Row
{
    Figure painted;
    Figure memory;
    Figure scroll;
    // From the request the service saw; not held to a goal, as the fake
    // service sends the reply from this same thread.
    Figure sent;
    // From the click that loads the page again to the cards painted.
    Figure click;
};

// Starts its clock when the client holds the whole reply to the path: the
// time from there to the painted page is the client's own.
class ReplyArrival
{
public:
    explicit ReplyArrival(const QString &path)
    {
        auto *network = ApiClient::instance().findChild<QNetworkAccessManager *>();
        connection_ = QObject::connect(network, &QNetworkAccessManager::finished, [this, path](QNetworkReply *reply) {
            if (reply->url().path().endsWith(path))
                clock_.start();
        });
    }
    ~ReplyArrival() { QObject::disconnect(connection_); }
    ReplyArrival(const ReplyArrival &) = delete;
    ReplyArrival &operator=(const ReplyArrival &) = delete;

    double sincePainted() const { return clock_.isValid() ? ms(clock_) : -1; }

private:
    QElapsedTimer clock_;
    QMetaObject::Connection connection_;
};

Row rowFor(const std::string &what, int count)
{
    const bool large = count > 5000;
    return {{what + ": reply to painted", large ? 1000.0 : 100.0, "ms", {}},
            {what + ": memory growth", large ? 400.0 : 50.0, "MiB", {}},
            {what + ": slowest scroll step", stepGoalMs, "ms", {}},
            {what + ": request seen to painted", 0, "ms", {}},
            {what + ": click to painted", 0, "ms", {}}};
}

// The same rows as text in a plain list view, set and painted.
void plainList(const QStringList &rows, Row &row)
{
    const double start = startPeak();
    QListView view;
    view.setUniformItemSizes(true);
    view.resize(1280, 900);
    view.show();
    waitFor([&] { return view.windowHandle() && view.windowHandle()->isExposed(); });
    QElapsedTimer clock;
    clock.start();
    auto *model = new QStringListModel(rows, &view);
    view.setModel(model);
    view.repaint();
    row.painted.values.push_back(ms(clock));
    row.sent.values.push_back(ms(clock));
    row.memory.values.push_back(peakSince(start));
    row.scroll.values.push_back(slowestStep(&view, &view));
}

// The titles of the reply's first list, as the plain list shows them.
QStringList titles(const QByteArray &body)
{
    const boost::json::object reply = boost::json::parse(std::string_view(body.constData(), std::size_t(body.size()))).as_object();
    QStringList out;
    const boost::json::array &items = reply.begin()->value().as_array();
    out.reserve(qsizetype(items.size()));
    for (const boost::json::value &item : items) {
        const boost::json::string &title = item.as_object().at("title").as_string();
        out << QString::fromUtf8(title.data(), qsizetype(title.size()));
    }
    return out;
}

// A button that asks for `path` when clicked, and a window of the page's size.
struct ClickPage
{
    QWidget window;
    QVBoxLayout *layout = new QVBoxLayout(&window);
    QPushButton *button = new QPushButton(u"Show"_s);

    ClickPage()
    {
        layout->addWidget(button);
        window.resize(1280, 900);
        window.show();
        waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
    }
};

// From a click on a button that fetches the reply to its titles painted in a
// plain list below it.
void plainClick(const QString &path, std::vector<double> &into)
{
    ClickPage page;
    QNetworkAccessManager network;
    bool shown = false;
    QObject::connect(page.button, &QPushButton::clicked, page.button, [&] {
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(ApiClient::instance().baseUrl() + path)));
        QObject::connect(reply, &QNetworkReply::finished, page.button, [&, reply] {
            const QByteArray bytes = reply->readAll();
            reply->deleteLater();
            auto *view = new QListView;
            view->setUniformItemSizes(true);
            view->setModel(new QStringListModel(titles(bytes), view));
            page.layout->addWidget(view, 1);
            shown = true;
        });
    });
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(page.button, Qt::LeftButton);
    waitFor([&] { return shown; });
    QCoreApplication::processEvents();
    page.window.repaint();
    into.push_back(ms(clock));
    settle();
}

// From a click on a button that loads the page again (it holds one record
// before) to its `count` cards painted.
void clientClick(const std::function<void()> &reload, const std::function<bool()> &shown, QWidget *window,
                 std::vector<double> &into)
{
    ClickPage page;
    QObject::connect(page.button, &QPushButton::clicked, page.button, reload);
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(page.button, Qt::LeftButton);
    waitFor(shown);
    QCoreApplication::processEvents();
    window->repaint();
    into.push_back(ms(clock));
    settle();
}

QStringList textRows(const QString &pattern, int count)
{
    QStringList rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows << pattern.arg(i + 1);
    return rows;
}

template<typename Shell, typename Screen>
struct Frame
{
    NavigationStack stack;
    QPointer<Shell> frame;

    explicit Frame(int tab)
    {
        frame = new Shell(tab);
        stack.push(frame);
        stack.resize(1280, 900);
        stack.show();
        waitFor([&] { return stack.windowHandle() && stack.windowHandle()->isExposed(); });
    }
    Screen *screen() const { return frame ? qobject_cast<Screen *>(frame->adaptiveShell()->page()) : nullptr; }
};

// A page in its frame reloaded onto the big reply: from the reply's arrival
// (the request seen by the service) to the painted grid.
template<typename Shell, typename Screen>
void framedPage(FakeService &service, int tab, const QString &path, const QByteArray &small, const QByteArray &big, int count,
                const std::function<void(Screen *)> &reload, Row &row)
{
    service.onJson("GET", path, 200, small);
    Frame<Shell, Screen> h(tab);
    waitFor([&] { return h.screen() && h.screen()->grid(); });
    settle();
    service.onJson("GET", path, 200, big);
    const double start = startPeak();
    const int before = requestsTo(service, path);
    const ReplyArrival arrival(path);
    reload(h.screen());
    waitFor([&] { return requestsTo(service, path) > before; });
    QElapsedTimer clock;
    clock.start();
    waitFor([&] { return h.screen()->grid() && h.screen()->grid()->count() == count; });
    h.stack.repaint();
    row.painted.values.push_back(arrival.sincePainted());
    row.sent.values.push_back(ms(clock));
    row.memory.values.push_back(peakSince(start));
    row.scroll.values.push_back(slowestStep(h.screen()->grid(), &h.stack));
    settle();
    service.onJson("GET", path, 200, small);
    reload(h.screen());
    waitFor([&] { return requestsTo(service, path) > before + 1 && h.screen()->grid() && h.screen()->grid()->count() == 1; });
    settle();
    service.onJson("GET", path, 200, big);
    clientClick([&] { reload(h.screen()); }, [&] { return h.screen()->grid() && h.screen()->grid()->count() == count; },
                &h.stack, row.click.values);
}

// Both sizes, each round the page beside the plain list of the same rows.
template<typename Shell, typename Screen>
std::vector<Row> framedPages(FakeService &service, int rounds, int tab, const QString &path, const std::string &what,
                             QByteArray (*reply)(int), const std::function<void(Screen *)> &reload, const QString &plainRow)
{
    std::vector<Row> rows;
    for (int count : sizes) {
        const QByteArray big = reply(count);
        Row grid = rowFor(std::to_string(count) + " " + what + ", card grid", count);
        Row plain = rowFor(std::to_string(count) + " " + what + ", plain list view", count);
        // The first round of a size only warms up: see main().
        Row warmUp = rowFor(what, count);
        for (int round = -1; round < rounds; ++round) {
            framedPage<Shell, Screen>(service, tab, path, reply(1), big, count, reload, round < 0 ? warmUp : grid);
            settle();
            plainList(textRows(plainRow, count), round < 0 ? warmUp : plain);
            plainClick(path, (round < 0 ? warmUp : plain).click.values);
        }
        firstRounds.push_back({std::to_string(count) + " " + what, warmUp.painted.values.front()});
        rows.push_back(grid);
        rows.push_back(plain);
    }
    return rows;
}

std::vector<Row> teacherTests(FakeService &service, int rounds)
{
    return framedPages<TeacherShell, TeacherTestsScreen>(
        service, rounds, TeacherTab::tests, u"/teacher/tests"_s, "tests", manyTests,
        [](TeacherTestsScreen *screen) { screen->fetchTests(); }, u"Test %1  Physics  running  5 questions  20 marks"_s);
}

std::vector<Row> teacherCourses(FakeService &service, int rounds)
{
    return framedPages<TeacherShell, TeacherCoursesScreen>(
        service, rounds, TeacherTab::courses, u"/teacher/courses"_s, "courses", manyCourses,
        [](TeacherCoursesScreen *screen) {
            auto *search = screen->findChild<SearchField *>(u"coursesSearch"_s);
            Q_EMIT search->submitted();
        },
        u"Course %1  999  published"_s);
}

// The student's pages load again through their view, as F5 does.
std::vector<Row> studentCourses(FakeService &service, int rounds)
{
    return framedPages<StudentShell, StudentCoursesScreen>(
        service, rounds, StudentTab::courses, u"/student/courses"_s, "enrolled courses", enrolledCourses,
        [](StudentCoursesScreen *screen) { screen->asyncView()->reload(); }, u"Course %1  Dr. Meera Iyer  Hindi  8 lessons  50%"_s);
}

std::vector<Row> studentTests(FakeService &service, int rounds)
{
    return framedPages<StudentShell, StudentTestsScreen>(
        service, rounds, StudentTab::tests, u"/student/tests"_s, "student tests", manyTests,
        [](StudentTestsScreen *screen) { screen->asyncView()->reload(); }, u"Test %1  Physics  running  5 questions  20 marks"_s);
}

std::vector<Row> publicCatalogue(FakeService &service, int rounds)
{
    std::vector<Row> rows;
    for (int count : sizes) {
        const QByteArray big = catalogue(count);
        Row shown = rowFor(std::to_string(count) + " catalogue courses, painted rows", count);
        Row plain = rowFor(std::to_string(count) + " catalogue courses, plain list view", count);
        Row warmUp = rowFor("catalogue", count);
        for (int round = -1; round < rounds; ++round) {
            Row &list = round < 0 ? warmUp : shown;
            service.onJson("GET", u"/courses"_s, 200, catalogue(1));
            {
                PublicCoursesScreen screen;
                screen.resize(1280, 900);
                screen.show();
                waitFor([&] { return screen.windowHandle() && screen.windowHandle()->isExposed(); });
                auto *view = screen.findChild<QListView *>(u"courseList"_s);
                waitFor([&] { return view && view->model() && view->model()->rowCount() == 1; });
                settle();
                service.onJson("GET", u"/courses"_s, 200, big);
                const double start = startPeak();
                const int before = requestsTo(service, u"/courses"_s);
                const ReplyArrival arrival(u"/courses"_s);
                Q_EMIT screen.findChild<SearchField *>()->submitted();
                waitFor([&] { return requestsTo(service, u"/courses"_s) > before; });
                QElapsedTimer clock;
                clock.start();
                waitFor([&] { return view->model()->rowCount() == count; });
                screen.repaint();
                list.painted.values.push_back(arrival.sincePainted());
                list.sent.values.push_back(ms(clock));
                list.memory.values.push_back(peakSince(start));
                list.scroll.values.push_back(slowestStep(view, &screen));
                settle();
                service.onJson("GET", u"/courses"_s, 200, catalogue(1));
                Q_EMIT screen.findChild<SearchField *>()->submitted();
                waitFor([&] { return view->model()->rowCount() == 1; });
                settle();
                service.onJson("GET", u"/courses"_s, 200, big);
                clientClick([&] { Q_EMIT screen.findChild<SearchField *>()->submitted(); },
                            [&] { return view->model()->rowCount() == count; }, &screen, list.click.values);
            }
            settle();
            plainList(textRows(u"Class Science: complete course %1  Dr. Meera Iyer  999.5"_s, count), round < 0 ? warmUp : plain);
            plainClick(u"/courses"_s, (round < 0 ? warmUp : plain).click.values);
        }
        firstRounds.push_back({std::to_string(count) + " catalogue courses", warmUp.painted.values.front()});
        rows.push_back(shown);
        rows.push_back(plain);
    }
    return rows;
}

struct Bench
{
    const char *name;
    std::vector<Row> (*run)(FakeService &, int);
};

const Bench benches[] = {
    {"teacher-tests", teacherTests},
    {"teacher-courses", teacherCourses},
    {"student-courses", studentCourses},
    {"student-tests", studentTests},
    {"catalogue", publicCatalogue},
};

bool report(Figure figure, bool held)
{
    std::sort(figure.values.begin(), figure.values.end());
    const double median = figure.values[figure.values.size() / 2];
    std::printf("  %-72s min %8.1f  median %8.1f  max %8.1f %s", figure.what.c_str(), figure.values.front(), median,
                figure.values.back(), figure.unit.c_str());
    if (!held) {
        std::printf("\n");
        return true;
    }
    const bool met = median <= figure.goal;
    std::printf("   goal %6.1f %s  %s\n", figure.goal, figure.unit.c_str(), met ? "met" : "MISSED");
    return met;
}

// Each round's click over the plain list's of the same round.
bool reportClick(const Row &ours, const Row &plain)
{
    Figure ratio{ours.click.what + " over the plain list's", clickGoal, "x", {}};
    for (std::size_t round = 0; round < ours.click.values.size(); ++round)
        ratio.values.push_back(ours.click.values[round] / plain.click.values[round]);
    report(ours.click, false);
    report(plain.click, false);
    std::sort(ratio.values.begin(), ratio.values.end());
    const double median = ratio.values[ratio.values.size() / 2];
    const bool met = median <= clickGoal;
    std::printf("  %-72s min %8.2f  median %8.2f  max %8.2f x   goal %6.1f x  %s\n", ratio.what.c_str(), ratio.values.front(),
                median, ratio.values.back(), clickGoal, met ? "met" : "MISSED");
    return met;
}

// Whether a reader's bus made Qt's accessibility active; it answers within
// a few turns of the loop after the start, if at all.
bool readerBus()
{
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return QAccessible::isActive();
}

QString loadAverage()
{
    QFile file(u"/proc/loadavg"_s);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().split(' ').mid(0, 3).join(' ')) : u"?"_s;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QByteArray chosen = argc > 1 ? QByteArray(argv[1]) : QByteArray("all");
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    if (argc > 3)
        sizes = {std::max(1, std::atoi(argv[3]))};

    const bool reader = readerBus();
    std::printf("accessibility %s; load average %s\n", reader ? "on (a reader's bus)" : "off", qPrintable(loadAverage()));

    FakeService service;
    ApiClient::instance().setBaseUrlForTesting(service.baseUrl());

    bool known = false;
    bool met = true;
    for (const Bench &bench : benches) {
        if (chosen != "all" && chosen != bench.name)
            continue;
        known = true;
        std::printf("%s (%d rounds after one that warms up):\n", bench.name, rounds);
        std::fflush(stdout);
        firstRounds.clear();
        const std::vector<Row> rows = bench.run(service, rounds);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Every other row is the plain view beside it: shown, not held to the goal.
            const bool held = i % 2 == 0;
            for (const Figure &figure : {rows[i].painted, rows[i].memory, rows[i].scroll})
                met = report(figure, held) && met;
            if (held) {
                report(rows[i].sent, false);
                met = reportClick(rows[i], rows[i + 1]) && met;
            }
        }
        for (const FirstRound &first : firstRounds)
            std::printf("  %-72s %8.1f ms (the warm-up round)\n", (first.what + ": reply to painted, first").c_str(), first.ms);
        std::fflush(stdout);
    }
    if (!known) {
        std::fprintf(stderr, "usage: bench_card_grids [name|all] [rounds=3] [size]; names: teacher-tests teacher-courses student-courses student-tests catalogue\n");
        return 2;
    }
    return met ? 0 : 1;
}
