// Renders every registered screen against a running sample service at the
// window widths 1280, 760 and 420 and writes one PNG file per screen and width.
//
//   korvel-gallery --api http://127.0.0.1:8642/api --out build/screenshots [name ...]

#include "gallery_registry.h"
#include "gallery_stand_in.h"

#include "config.h"
#include "services/api_client.h"
#include "services/token_store.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "widgets/message_bar.h"
#include "widgets/navigation_stack.h"
#include "widgets/process_video_surface.h"
#include "widgets/spinner.h"

#include <QApplication>
#include <algorithm>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QMainWindow>
#include <QScreen>
#include <QSet>
#include <QTextStream>
#include <QThread>

namespace {

// The gallery never touches the real keychain.
class MemoryTokenStore : public TokenStore
{
public:
    QCoro::Task<std::optional<QString>> load() override { co_return token_; }
    QCoro::Task<> save(std::optional<QString> token) override
    {
        token_ = std::move(token);
        co_return;
    }

private:
    std::optional<QString> token_;
};

void pump(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

bool spinnerShown(const QWidget *root)
{
    for (const Spinner *spinner : root->findChildren<Spinner *>()) {
        if (spinner->isVisibleTo(root))
            return true;
    }
    return false;
}

// Waits until no spinner has been shown for a while, or the time is up.
void settle(const QWidget *root)
{
    QDeadlineTimer deadline(15'000);
    int quiet = 0;
    while (!deadline.hasExpired() && quiet < 400) {
        pump(50);
        quiet = spinnerShown(root) ? 0 : quiet + 50;
    }
}

bool signIn(GalleryAccount account, QTextStream &err)
{
    AuthController &auth = authController();
    if (auth.status() == AuthStatus::signedIn)
        QCoro::waitFor(auth.logout());
    AuthLoginResult result = AuthLoginResult::succeeded();
    switch (account) {
    case GalleryAccount::guest:
        return true;
    case GalleryAccount::student:
        result = QCoro::waitFor(auth.loginStudent(Config::demoStudentMobile(), Config::demoStudentPin()));
        break;
    case GalleryAccount::teacher:
        result = QCoro::waitFor(auth.loginTeacher(Config::demoTeacherEmail(), Config::demoTeacherPassword()));
        break;
    }
    if (!result.success)
        err << "Sign-in failed: " << result.message.value_or(QString()) << Qt::endl;
    return result.success;
}

// A video plays in the host's own window inside this one, which a widget
// grab does not see: then the screen's pixels are read instead.
QPixmap picture(QMainWindow &window)
{
    const auto surfaces = window.findChildren<ProcessVideoSurface *>();
    const bool embeds = std::any_of(surfaces.cbegin(), surfaces.cend(), [](const ProcessVideoSurface *surface) { return surface->embedsWindow(); });
    if (!embeds)
        return window.grab();
    window.raise();
    pump(100);
    return window.screen()->grabWindow(window.winId());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvel-gallery"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    AppTheme::apply(app);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("api"), QStringLiteral("Address of the sample service."), QStringLiteral("url")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder for the PNG files."), QStringLiteral("dir"),
                      QStringLiteral("screenshots")});
    parser.addPositionalArgument(QStringLiteral("name"), QStringLiteral("Only the screens with these names."));
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    ApiClient &client = ApiClient::instance();
    // Empty for the configured address.
    const QString api = parser.value(QStringLiteral("api"));
    client.setBaseUrlForTesting(api);
    client.setTokenStoreForTesting(std::make_unique<MemoryTokenStore>());
    // Videos play the way the client plays them: in the host beside it.
    ProcessVideoSurface::install(QStringLiteral(KORVEL_VIDEO_HOST));

    const QDir folder(parser.value(QStringLiteral("out")));
    if (!QDir().mkpath(folder.path())) {
        err << "Cannot create " << folder.path() << Qt::endl;
        return 1;
    }
    const QStringList only = parser.positionalArguments();
    const QList<int> widths{1280, 760, 420};
    constexpr int height = 820;

    // Each entry writes files named after it: a second entry of one name
    // would overwrite the first's pictures, whichever ran last winning.
    const QList<GalleryScreen> screens = galleryScreens();
    QSet<QString> names;
    bool clashes = false;
    for (const GalleryScreen &screen : screens) {
        if (names.contains(screen.name)) {
            err << "More than one gallery entry is named " << screen.name << Qt::endl;
            clashes = true;
        }
        names.insert(screen.name);
    }
    if (clashes)
        return 1;

    int failures = 0;
    std::optional<GalleryAccount> signedInAs;
    GalleryStandIn standIn(client.baseUrl());
    for (const GalleryScreen &screen : screens) {
        if (!only.isEmpty() && !only.contains(screen.name))
            continue;
        if (signedInAs != screen.account) {
            if (!signIn(screen.account, err)) {
                ++failures;
                continue;
            }
            signedInAs = screen.account;
        }
        // Signed in above; only the screen's own loads go to the stand-in.
        const bool standsIn = screen.replies != GalleryReplies::sample;
        if (standsIn) {
            standIn.answer(screen.replies);
            client.setBaseUrlForTesting(standIn.baseUrl());
        }
        for (int width : widths) {
            QMainWindow window;
            auto *stack = new NavigationStack;
            window.setCentralWidget(stack);
            new MessageBar(&window);
            window.resize(width, height);
            if (screen.pushed)
                stack->push(new QWidget);
            QWidget *page = screen.make();
            stack->push(page);
            window.show();
            // A held load never ends: its spinner is what is to be seen.
            if (screen.replies == GalleryReplies::held)
                pump(1200);
            else
                settle(&window);
            if (screen.prepare) {
                screen.prepare(page);
                pump(400);
                settle(&window);
            }
            const QString file = folder.filePath(QStringLiteral("%1-%2.png").arg(screen.name).arg(width));
            if (picture(window).save(file)) {
                out << file << Qt::endl;
            } else {
                err << "Cannot write " << file << Qt::endl;
                ++failures;
            }
            window.close();
        }
        if (standsIn)
            client.setBaseUrlForTesting(api);
    }
    return failures == 0 ? 0 : 1;
}
