// The process bench_startup measures: the client's window, started as the
// client starts (KorvelLmsApp::setUpClient) and ended as soon as the screen
// the run is about is painted. A program of its own so that it links what the
// client links and nothing the bench's service needs. With "keychain" the
// sign-in is kept in the session's keyring under the client's own name, as on
// a desktop ("store" puts the bench's sign-in there, or takes it out), else in
// memory.
//   bench_startup_probe signin|student|store|clear <service address> [keychain]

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
#include <optional>

namespace {

constexpr const char *studentScene = "student";
constexpr const char *acceptedToken = "bench-token";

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

// Ends the process once the first frame showing the screen is painted.
template<typename Screen>
class FirstPaintOf final : public QObject
{
public:
    explicit FirstPaintOf(const QElapsedTimer &clock)
        : clock_(clock)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || seen_ || !watched->isWidgetType())
            return false;
        for (auto *w = static_cast<QWidget *>(watched); w; w = w->parentWidget()) {
            if (qobject_cast<Screen *>(w)) {
                seen_ = true;
                // The frame is complete once the paint that holds this one returns.
                QTimer::singleShot(0, qApp, [this] {
                    std::printf("first paint: %.2f ms\n", double(clock_.nsecsElapsed()) / 1e6);
                    std::fflush(stdout);
                    std::_Exit(0);
                });
                break;
            }
        }
        return false;
    }

private:
    const QElapsedTimer &clock_;
    bool seen_ = false;
};

template<typename Screen>
int probe(int argc, char *argv[], const QString &baseUrl, std::optional<QString> token, bool keychain)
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
    FirstPaintOf<Screen> watch(clock);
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
        std::fprintf(stderr, "usage: %s signin|student <service address>\n", argv[0]);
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
    if (std::strcmp(argv[1], studentScene) == 0)
        return probe<StudentShell>(argc, argv, baseUrl, QString::fromLatin1(acceptedToken), keychain);
    return probe<LoginScreen>(argc, argv, baseUrl, std::nullopt, keychain);
}
