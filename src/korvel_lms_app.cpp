#include "korvel_lms_app.h"

#include "config.h"
#include "services/token_store.h"
#include "splash_gate.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "utils/helper_paths.h"
#include "widgets/message_bar.h"
#include "widgets/module_video_surface.h"
#include "widgets/navigation_stack.h"
#include "widgets/picture_cache.h"
#include "widgets/process_video_surface.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QLoggingCategory>
#include <QProcessEnvironment>

namespace {

Q_LOGGING_CATEGORY(videoLog, "korvel.video", QtWarningMsg)

} // namespace

KorvelLmsApp::KorvelLmsApp(QWidget *parent)
    : QMainWindow(parent)
{
    // Before the first page: the faces a page asks for are registered only
    // once the theme is applied, and a page made earlier would also be
    // polished and laid out again under the theme's style and font.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        AppTheme::apply(*app);
    navigation_ = new NavigationStack;
    gate_ = new SplashGate;
    setWindowTitle(QStringLiteral("Korvel Brinova Global"));
    setMinimumSize(360, 560);
    resize(1280, 820);
    setCentralWidget(navigation_);
    navigation_->push(gate_);
    messageBar_ = new MessageBar(this);
    tellTokenSaving();
}

QString KorvelLmsApp::keyringWaitText()
{
    return QStringLiteral("Waiting for the keyring to save your sign-in...");
}

void KorvelLmsApp::tellTokenSaving()
{
    // The keyring's password prompt may stand for a while: the bar says why
    // the sign-in is not saved yet, and goes once the keyring has answered.
    const TokenSaving &saving = TokenSaving::instance();
    connect(&saving, &TokenSaving::waitingChanged, this, [this](bool waiting) {
        if (waiting)
            messageBar_->showMessage(keyringWaitText(), MessageOptions::lasting(std::chrono::seconds(20)));
        else if (messageBar_->text() == keyringWaitText())
            messageBar_->dismiss();
    });
    connect(&saving, &TokenSaving::notKept, this, [this] { messageBar_->showMessage(AuthLoginResult::notRememberedText()); });
}

void KorvelLmsApp::prepareProcess(const QString &clientPath, const QStringList &arguments)
{
    // The web engine, when it has to run in this process, shares the
    // window's OpenGL contexts. Asking for that loads the whole GL stack at
    // start, so it is asked for only where the helper may not run.
    if (!ProcessVideoSurface::canRunBeforeStart(clientPath, arguments, QProcessEnvironment::systemEnvironment()))
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void KorvelLmsApp::setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("korvel-lms"));
    QApplication::setOrganizationName(QStringLiteral("Korvel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvel Brinova Global"));
    QGuiApplication::setDesktopFileName(Config::applicationId());
    // The same picture the desktop entry's icon is installed from.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/icon.svg")));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void KorvelLmsApp::setUpClient(const QString &clientPath)
{
    setUpApplication();
    // Only the client itself keeps pictures on disk: tests and tools that
    // build its screens leave the user's cache alone.
    PictureCache::instance().setDiskCacheDirectory(PictureCache::defaultDiskCacheDirectory());

    // Videos play in the helper beside the client; without it (or where its
    // window cannot be shown here) in this process. Where each was found is
    // told under korvel.video (QT_LOGGING_RULES="korvel.video.info=true").
    const QString host = ProcessVideoSurface::hostBeside(clientPath);
    if (ProcessVideoSurface::canRun(host)) {
        qCInfo(videoLog, "Videos play in %s", qPrintable(host));
        ProcessVideoSurface::install(host);
        return;
    }
    const QString module = ModuleVideoSurface::moduleBeside(clientPath);
    ModuleVideoSurface::install(module);
    if (VideoSurface::unavailableReason().isEmpty()) {
        qCInfo(videoLog, "Videos play in this process, with %s", qPrintable(module));
    } else {
        const QString clientDir = QFileInfo(clientPath).absolutePath();
        qCWarning(videoLog, "No video player beside the client or in %s",
                  qPrintable(QDir::cleanPath(QDir(clientDir).filePath(HelperPaths::installedFolder()))));
    }
}

SplashGate *KorvelLmsApp::splashGate() const
{
    return gate_;
}
