// The process bench_startup measures: the client's window, ended as soon as
// the screen the run is about is painted. A program of its own so that it
// links what the client links and nothing the bench's service needs.
//   bench_startup_probe signin|student <service address>

#include "korvel_lms_app.h"
#include "screens/auth/login_screen.h"
#include "screens/student/student_shell.h"
#include "services/api_client.h"
#include "services/token_store.h"

#include <QApplication>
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
int probe(int argc, char *argv[], const QString &baseUrl, std::optional<QString> token)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    FirstPaintOf<Screen> watch(clock);
    app.installEventFilter(&watch);
    ApiClient::instance().setBaseUrlForTesting(baseUrl);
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
    if (std::strcmp(argv[1], studentScene) == 0)
        return probe<StudentShell>(argc, argv, baseUrl, QString::fromLatin1(acceptedToken));
    return probe<LoginScreen>(argc, argv, baseUrl, std::nullopt);
}
