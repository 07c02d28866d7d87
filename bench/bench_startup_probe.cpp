// The process bench_startup measures: the client's window, started as the
// client starts (KorvelLmsApp::setUpClient) and ended as soon as the screen
// the run is about is painted: the first frame (the spinner page, with a
// stored sign-in), the sign-in screen once the store has said there is none,
// or the student portal showing the dashboard's reply for a stored sign-in. A
// program of its own so that it links what the client links and nothing the
// bench's service needs. With "keychain" the sign-in is kept in the session's
// keyring under the client's own name, as on a desktop ("store" puts the
// bench's sign-in there, or takes it out), else in memory.
//   bench_startup_probe first|signin|student|store|clear <service address> [keychain]

#include "korvel_lms_app.h"
#include "screens/auth/login_screen.h"
#include "screens/student/student_shell.h"
#include "services/api_client.h"
#include "services/token_store.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

namespace {

constexpr const char *firstScene = "first";
constexpr const char *studentScene = "student";
constexpr const char *acceptedToken = "bench-token";

bool within(const QWidget *widget, const std::function<bool(const QWidget *)> &test)
{
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        if (test(at))
            return true;
    }
    return false;
}

bool named(const QWidget *widget, const char *name)
{
    return widget->objectName() == QLatin1String(name);
}

class MemoryTokenStore final : public TokenStore
{
public:
    explicit MemoryTokenStore(std::optional<QString> token)
        : token_(std::move(token))
    {
    }
    QCoro::Task<std::optional<QString>> load() override { co_return token_; }
    QCoro::Task<> save(std::optional<QString> token) override
    {
        token_ = std::move(token);
        co_return;
    }

private:
    std::optional<QString> token_;
};

// Ends the process once the first frame showing the screen is painted; a
// frame showing one of the screens that must not come before it ends the
// process with a failure.
class FirstPaintOf final : public QObject
{
public:
    using Test = std::function<bool(const QWidget *)>;

    FirstPaintOf(const QElapsedTimer &clock, Test screen, Test tooEarly)
        : clock_(clock)
        , screen_(std::move(screen))
        , tooEarly_(std::move(tooEarly))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || seen_ || !watched->isWidgetType())
            return false;
        const auto *widget = static_cast<QWidget *>(watched);
        if (tooEarly_ && within(widget, tooEarly_)) {
            std::fprintf(stderr, "another screen was painted first\n");
            std::_Exit(1);
        }
        if (within(widget, screen_)) {
            seen_ = true;
            // The frame is complete once the paint that holds this one returns.
            QTimer::singleShot(0, qApp, [this] {
                std::printf("first paint: %.2f ms\n", double(clock_.nsecsElapsed()) / 1e6);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    const QElapsedTimer &clock_;
    Test screen_;
    Test tooEarly_;
    bool seen_ = false;
};

int probe(int argc, char *argv[], const QString &baseUrl, std::optional<QString> token, bool keychain,
          FirstPaintOf::Test screen, FirstPaintOf::Test tooEarly = {})
{
    QElapsedTimer clock;
    clock.start();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // As the client starts, from where it lies, its helpers beside it.
    const QString clientPath = QStringLiteral(KORVEL_CLIENT_PATH);
    KorvelLmsApp::prepareProcess(clientPath, arguments);
    QApplication app(argc, argv);
    KorvelLmsApp::setUpClient(clientPath);
    FirstPaintOf watch(clock, std::move(screen), std::move(tooEarly));
    app.installEventFilter(&watch);
    ApiClient::instance().setBaseUrlForTesting(baseUrl);
    if (!keychain)
        ApiClient::instance().setTokenStoreForTesting(std::make_unique<MemoryTokenStore>(std::move(token)));
    KorvelLmsApp root;
    root.show();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s first|signin|student <service address> [keychain]\n", argv[0]);
        return 2;
    }
    const QString baseUrl = QString::fromLocal8Bit(argv[2]);
    const bool keychain = argc > 3 && std::strcmp(argv[3], "keychain") == 0;
    if (std::strcmp(argv[1], "store") == 0 || std::strcmp(argv[1], "clear") == 0) {
        QApplication app(argc, argv);
        // Under the client's name, where the measured starts look.
        KorvelLmsApp::setUpApplication();
        const std::optional<QString> token
            = std::strcmp(argv[1], "store") == 0 ? std::optional<QString>(QString::fromLatin1(acceptedToken)) : std::nullopt;
        QCoro::waitFor(ApiClient::instance().setToken(token));
        return ApiClient::instance().keepsToken() ? 0 : 1;
    }
    const auto signInScreen = [](const QWidget *w) { return qobject_cast<const LoginScreen *>(w) != nullptr; };
    const auto portal = [](const QWidget *w) { return qobject_cast<const StudentShell *>(w) != nullptr; };
    const QString stored = QString::fromLatin1(acceptedToken);
    if (std::strcmp(argv[1], firstScene) == 0) {
        return probe(argc, argv, baseUrl, stored, keychain, [](const QWidget *w) { return named(w, "splashSpinnerPage"); },
                     [&](const QWidget *w) { return signInScreen(w) || portal(w); });
    }
    if (std::strcmp(argv[1], studentScene) == 0) {
        // The dashboard's page is built only from its reply; a sign-in form
        // on the way there is a fault.
        return probe(argc, argv, baseUrl, stored, keychain,
                     [&](const QWidget *w) { return named(w, "dashboardScroll") && within(w, portal); }, signInScreen);
    }
    return probe(argc, argv, baseUrl, std::nullopt, keychain, signInScreen);
}
