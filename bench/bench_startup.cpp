// How far the client's start is from the toolkit's floor. Each run starts a
// fresh process that ends as soon as its screen is painted: the client to its
// first frame (the spinner page, a stored session being looked up), to its
// sign-in screen once the store has answered (no stored session), to the
// student portal showing the dashboard's reply (a stored session the service
// accepts), and the bare window next to it (bench_bare_window, built with the
// same flags). Client and bare window run
// in turn, so a busy machine slows both alike, and each pair gives one ratio.
// Figures are whole processes: wall time from start to exit and peak memory.
// The client is bench_startup_probe, which links what the client links.
// Run by hand (not by CI):
//   QT_QPA_PLATFORM=offscreen build/bench/bench_startup [runs=15]
// On a display, with the sign-in kept in the session's keyring as on a desktop:
//   dbus-run-session -- sh -c 'printf x | gnome-keyring-daemon --unlock --components=secrets;
//     xvfb-run -a build/bench/bench_startup 15 keychain'
// One start of a scene under a profiler, the keyring holding what the scene
// starts from (scripts/startup-order runs this):
//   build/bench/bench_startup profile first|signin|student <program> [<argument>...]

#include "fake_service.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr const char *probeFlag = "--probe";
constexpr const char *profileFlag = "profile";
constexpr const char *firstScene = "first";
constexpr const char *signInScene = "signin";
constexpr const char *studentScene = "student";

// The probe program, built beside this one.
std::string probeBeside(const char *self)
{
    std::string path(self);
    const std::size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "bench_startup_probe";
}

struct Run
{
    double wallMs = 0;
    double peakMiB = 0;
    double paintMs = 0; // as the process itself saw it
};

Run runOnce(const std::vector<std::string> &command)
{
    std::vector<char *> args;
    for (const std::string &arg : command)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", args[0]);
        std::exit(1);
    }
    close(out[1]);
    std::string printed;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, std::size_t(n));
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    close(out[0]);
    posix_spawn_file_actions_destroy(&actions);

    Run run;
    run.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    // A spawned child shares this process's pages until it starts its
    // program, and its peak counts them: this process must stay smaller than
    // the programs it measures: it runs only the bench's service.
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    const std::size_t at = printed.find("first paint: ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
        std::fprintf(stderr, "%s did not reach its first paint\n", args[0]);
        std::exit(1);
    }
    run.paintMs = std::atof(printed.c_str() + at + std::strlen("first paint: "));
    return run;
}

// Runs the command (looked up on the PATH) to its end; its exit status.
int posixRun(const std::vector<std::string> &command)
{
    std::vector<char *> args;
    for (const std::string &arg : command)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Spread
{
    double min = 0;
    double median = 0;
    double max = 0;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

void printRow(const char *name, const Spread &s, const char *unit)
{
    std::printf("  %-28s %10.2f %10.2f %10.2f %s\n", name, s.min, s.median, s.max, unit);
}

struct Targets
{
    double wall;
    double memory;
};

void compare(const char *title, const std::vector<std::string> &client, const std::vector<std::string> &bare,
             const std::vector<std::string> &bareText, int runs, Targets targets)
{
    runOnce(client); // warm-up: page cache, font cache
    runOnce(bare);
    runOnce(bareText);
    std::vector<Run> a;
    std::vector<Run> b;
    std::vector<Run> c;
    for (int i = 0; i < runs; ++i) {
        a.push_back(runOnce(client));
        b.push_back(runOnce(bare));
        c.push_back(runOnce(bareText));
    }
    auto column = [](const std::vector<Run> &runs, double Run::*field) {
        std::vector<double> out;
        for (const Run &run : runs)
            out.push_back(run.*field);
        return out;
    };
    auto ratios = [&](const std::vector<Run> &yardstick, double Run::*field) {
        std::vector<double> out;
        for (std::size_t i = 0; i < a.size(); ++i)
            out.push_back(a[i].*field / yardstick[i].*field);
        return out;
    };
    std::printf("%s, %d runs each\n", title, runs);
    std::printf("  %-28s %10s %10s %10s\n", "", "min", "median", "max");
    printRow("client, whole process", spread(column(a, &Run::wallMs)), "ms");
    printRow("bare window, whole process", spread(column(b, &Run::wallMs)), "ms");
    const std::string wallTarget = "x (target <= " + std::to_string(targets.wall).substr(0, 3) + ")";
    const std::string memoryTarget = "x (target <= " + std::to_string(targets.memory).substr(0, 3) + ")";
    printRow("ratio", spread(ratios(b, &Run::wallMs)), wallTarget.c_str());
    printRow("client, in-process paint", spread(column(a, &Run::paintMs)), "ms");
    printRow("bare window, in-process paint", spread(column(b, &Run::paintMs)), "ms");
    printRow("client, peak memory", spread(column(a, &Run::peakMiB)), "MiB");
    printRow("bare window, peak memory", spread(column(b, &Run::peakMiB)), "MiB");
    printRow("ratio", spread(ratios(b, &Run::peakMiB)), memoryTarget.c_str());
    // The second yardstick starts the font machinery too: what is left is the client's own.
    printRow("bare + one line, whole", spread(column(c, &Run::wallMs)), "ms");
    printRow("ratio to it", spread(ratios(c, &Run::wallMs)), "x");
    printRow("bare + one line, memory", spread(column(c, &Run::peakMiB)), "MiB");
    printRow("ratio to it", spread(ratios(c, &Run::peakMiB)), "x");
    std::fflush(stdout);
}

// A student's dashboard of a few courses and a month of activity.
constexpr const char *dashboardReply = R"({"success":true,
  "stats":{"enrolled_courses":3,"total_lessons":17,"completed_lessons":5,"remaining_lessons":12,"overall_progress":29.4,
           "overall_progress_percent":29,"total_points":250,"growth_percent":4,"student_new_tests_count":2},
  "continue_learning":{"course":{"id":305,"title":"Class 10 Science","progress":0.14},"lesson":{"id":35012,"title":"Balancing equations"}},
  "learning_activity":{"months":["Jan","Feb","Mar","Apr"],
                       "activity_data":{"video":[2,4,1,3],"reading":[1,0,2,1],"assignment":[0,1,0,2],"quiz":[1,0,3,1]}},
  "my_progress":{"completed_percent":29,"in_progress_percent":47,"not_started_percent":24},
  "courses":[{"id":301,"title":"Class 12 Physics","teacher_name":"Dr. Meera Iyer","total_lessons":6,"progress":0.29},
             {"id":305,"title":"Class 10 Science","teacher_name":"Ravi Kumar","total_lessons":7,"progress":0.57},
             {"id":302,"title":"JEE Mathematics","teacher_name":"Dr. Meera Iyer","total_lessons":4,"progress":0}]})";

// Answers the stored session's /me and the student's dashboard; every other
// request gets an empty success.
class ServiceThread final : public QThread
{
public:
    QString begin()
    {
        start();
        ready_.acquire();
        return baseUrl_;
    }

protected:
    void run() override
    {
        FakeService service;
        service.onJson("GET", QStringLiteral("/me"), 200,
                       R"({"success":true,"user":{"id":7,"name":"Aarav Sharma","role":"student","mobile":"9876543210"}})");
        service.onJson("GET", QStringLiteral("/student/dashboard"), 200, dashboardReply);
        service.onAny(StubReply::json(200, QByteArray(R"({"success":true})")));
        baseUrl_ = service.baseUrl();
        ready_.release();
        exec();
    }

private:
    QSemaphore ready_;
    QString baseUrl_;
};

} // namespace

int main(int argc, char *argv[])
{
    // One measured start by hand (for a profiler): the probe in place of this process.
    if (argc >= 4 && std::strcmp(argv[1], probeFlag) == 0) {
        const std::string probe = probeBeside(argv[0]);
        char *args[] = {const_cast<char *>(probe.c_str()), argv[2], argv[3], nullptr};
        execv(args[0], args);
        std::perror(args[0]);
        return 1;
    }

    const bool profiling = argc >= 4 && std::strcmp(argv[1], profileFlag) == 0;
    const int runs = argc > 1 && !profiling ? std::max(1, std::atoi(argv[1])) : 15;
    const bool keychain = profiling || (argc > 2 && std::strcmp(argv[2], "keychain") == 0);
    QCoreApplication app(argc, argv);
    ServiceThread service;
    const std::string baseUrl = service.begin().toStdString();
    const std::string probe = (QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup_probe")).toStdString();
    const std::string bare = (QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window")).toStdString();

    std::printf("platform: %s; sign-in kept in %s\n",
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM").constData() : "default",
                keychain ? "the session's keyring" : "memory");
    const std::vector<std::string> bareText{bare, "--text"};
    // The keyring holds what the scene starts from: nothing, then the bench's sign-in.
    const auto keep = [&](const char *what) {
        if (keychain && posixRun({probe, what, baseUrl, "keychain"}) != 0) {
            std::fprintf(stderr, "the keyring did not take the sign-in: run inside a session bus with an unlocked keyring\n");
            std::exit(1);
        }
    };
    const auto scene = [&](const char *name) {
        std::vector<std::string> command{probe, name, baseUrl};
        if (keychain)
            command.emplace_back("keychain");
        return command;
    };
    if (profiling) {
        const char *name = argv[2];
        keep(std::strcmp(name, signInScene) == 0 ? "clear" : "store");
        std::vector<std::string> command(argv + 3, argv + argc);
        const std::vector<std::string> measured = scene(name);
        command.insert(command.end(), measured.begin(), measured.end());
        const int status = posixRun(command);
        keep("clear");
        service.quit();
        service.wait();
        return status;
    }
    keep("clear");
    // On a display with the keyring the goals are those of a desktop start.
    // The sign-in waits for the keychain's answer; the first frame (the
    // spinner) does not, and is held closer to the bare window.
    compare("start to the painted sign-in screen, after the store's answer", scene(signInScene), {bare}, bareText, runs,
            keychain ? Targets{2.5, 1.5} : Targets{1.5, 1.4});
    keep("store");
    compare("start to the first painted frame, stored session", scene(firstScene), {bare}, bareText, runs,
            keychain ? Targets{1.5, 1.5} : Targets{1.5, 1.4});
    compare("start to the student portal showing its dashboard, stored session", scene(studentScene), {bare}, bareText, runs,
            keychain ? Targets{2.5, 1.6} : Targets{1.5, 1.4});
    keep("clear");
    service.quit();
    service.wait();
    return 0;
}
