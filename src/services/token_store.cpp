#include "services/token_store.h"

#include "utils/api_exception.h"

#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

const QString kTokenKey = QStringLiteral("auth_token");

struct LaterDeleter {
    void operator()(QObject *object) const { object->deleteLater(); }
};
template<typename T>
using JobPtr = std::unique_ptr<T, LaterDeleter>;

Keychain::Outcome outcomeOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return Keychain::Outcome::ok;
    case QKeychain::EntryNotFound:
        return Keychain::Outcome::notFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return Keychain::Outcome::noService;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
    case QKeychain::OtherError:
        break;
    }
    return Keychain::Outcome::refused;
}

// The names on the session bus, those that start on demand included.
QCoro::Task<QStringList> busNames(QDBusConnection bus, QString method)
{
    QDBusPendingCallWatcher watcher(bus.asyncCall(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), method)));
    co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    const QDBusPendingReply<QStringList> reply = watcher;
    co_return reply.isValid() ? reply.value() : QStringList();
}

// Whether any keychain service is there to answer on the session bus,
// running or started on demand. The keychain library reports a service
// that is not there at all as it reports any other failure.
QCoro::Task<bool> keychainServiceInstalled()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return false;
    QStringList present = co_await busNames(bus, QStringLiteral("ListNames"));
    present += co_await busNames(bus, QStringLiteral("ListActivatableNames"));
    for (const char *name : {"org.freedesktop.secrets", "org.kde.kwalletd6", "org.kde.kwalletd5", "org.kde.kwalletd"}) {
        if (present.contains(QString::fromLatin1(name)))
            co_return true;
    }
    co_return false;
}

// A save's wait for the keychain's answer to its call: it ends when the
// keychain answers, when a later save takes its place, or when its time is up.
class SaveWait : public QObject
{
    Q_OBJECT

public:
    enum class End { answered, overtaken, timeUp };

    SaveWait(quint64 number, std::chrono::milliseconds time)
        : number_(number)
        , left_(time)
    {
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { finish(End::timeUp); });
        timer_.start(time);
    }

    quint64 number() const { return number_; }
    const std::optional<End> &end() const { return end_; }
    Keychain::Outcome outcome() const { return outcome_; }
    const std::exception_ptr &failure() const { return failure_; }

    void finish(End end, Keychain::Outcome outcome = Keychain::Outcome::ok, std::exception_ptr failure = nullptr)
    {
        if (end_)
            return;
        end_ = end;
        outcome_ = outcome;
        failure_ = std::move(failure);
        timer_.stop();
        Q_EMIT ended();
    }

    // True when this ends the wait.
    bool elapse(std::chrono::milliseconds time)
    {
        if (end_)
            return false;
        left_ -= time;
        if (left_ > std::chrono::milliseconds(0)) {
            timer_.start(left_);
            return false;
        }
        finish(End::timeUp);
        return true;
    }

Q_SIGNALS:
    void ended();

private:
    quint64 number_;
    std::chrono::milliseconds left_;
    QTimer timer_;
    std::optional<End> end_;
    Keychain::Outcome outcome_ = Keychain::Outcome::ok;
    std::exception_ptr failure_;
};

bool clearedOrAbsent(Keychain::Outcome outcome)
{
    return outcome == Keychain::Outcome::ok || outcome == Keychain::Outcome::notFound;
}

class SystemKeychain : public Keychain
{
public:
    explicit SystemKeychain(QString service)
        : service_(std::move(service))
    {
    }

    QCoro::Task<Entry> read(QString key) override
    {
        JobPtr<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(service_));
        co_await run(*job, key);
        Entry entry;
        entry.outcome = co_await outcomeOfJob(job->error());
        if (entry.outcome == Outcome::ok)
            entry.value = job->textData();
        co_return entry;
    }

    QCoro::Task<Outcome> write(QString key, QString value) override
    {
        JobPtr<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(service_));
        job->setTextData(value);
        co_await run(*job, key);
        co_return co_await outcomeOfJob(job->error());
    }

    QCoro::Task<Outcome> remove(QString key) override
    {
        JobPtr<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(service_));
        co_await run(*job, key);
        co_return co_await outcomeOfJob(job->error());
    }

private:
    static QCoro::Task<> run(QKeychain::Job &job, const QString &key)
    {
        job.setAutoDelete(false);
        job.setKey(key);
        job.start();
        co_await qCoro(&job, &QKeychain::Job::finished);
    }

    static QCoro::Task<Outcome> outcomeOfJob(QKeychain::Error error)
    {
        const Outcome outcome = outcomeOf(error);
        if (error == QKeychain::OtherError && !(co_await keychainServiceInstalled()))
            co_return Outcome::noService;
        co_return outcome;
    }

    QString service_;
};

} // namespace

FileTokenStore::FileTokenStore(QString path)
    : path_(std::move(path))
{
}

QString FileTokenStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QLatin1Char('/') + kTokenKey;
}

QCoro::Task<std::optional<QString>> FileTokenStore::load()
{
    QFile file(path_);
    if (!file.exists())
        co_return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw StorageError(QStringLiteral("Could not read the stored sign-in"));
    const QString token = QString::fromUtf8(file.readAll()).trimmed();
    if (token.isEmpty())
        co_return std::nullopt;
    co_return token;
}

QCoro::Task<> FileTokenStore::save(std::optional<QString> token)
{
    if (!token) {
        if (QFile::exists(path_) && !QFile::remove(path_))
            throw StorageError(QStringLiteral("Could not remove the stored sign-in"));
        co_return;
    }
    const QFileInfo info(path_);
    QDir dir = info.absoluteDir();
    if (!dir.exists() && !dir.mkpath(QStringLiteral(".")))
        throw StorageError(QStringLiteral("Could not create the folder for the stored sign-in"));
    QFile::setPermissions(dir.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QSaveFile file(path_);
    // QSaveFile writes a new file and renames it, so restrict it before any byte lands.
    if (!file.open(QIODevice::WriteOnly))
        throw StorageError(QStringLiteral("Could not store the sign-in"));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(token->toUtf8());
    if (!file.commit())
        throw StorageError(QStringLiteral("Could not store the sign-in"));
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::unique_ptr<Keychain> makeSystemKeychain(QString service)
{
    return std::make_unique<SystemKeychain>(std::move(service));
}

TokenSaving &TokenSaving::instance()
{
    static TokenSaving *one = new TokenSaving;
    return *one;
}

struct KeychainTokenStore::State
{
    std::shared_ptr<Keychain> keychain;
    std::unique_ptr<FileTokenStore> fallback;
    // The latest state asked for, and its number; the number of the last
    // one the keychain answered for while it was the latest.
    std::optional<QString> wanted;
    quint64 asked = 0;
    quint64 settled = 0;
    // A keychain call is out.
    bool calling = false;
    // The store went: the call out ends, and changes nothing.
    bool gone = false;
    bool keeps = true;
    // The save told as waiting, or 0.
    quint64 late = 0;
    QList<QPointer<SaveWait>> waits;

    QString markerPath() const { return fallback->path() + QStringLiteral(".keychain-stale"); }

    void writeMarker() const
    {
        QDir().mkpath(QFileInfo(markerPath()).absolutePath());
        QFile marker(markerPath());
        if (!marker.open(QIODevice::WriteOnly) || !marker.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw StorageError(QStringLiteral("Could not remove the stored sign-in from the keychain"));
    }

    void removeMarker() const
    {
        // A marker left behind only blocks a restore, which is the safe side.
        QFile::remove(markerPath());
    }

    void answerWaits(quint64 number, Keychain::Outcome outcome, const std::exception_ptr &failure)
    {
        for (const QPointer<SaveWait> &wait : QList<QPointer<SaveWait>>(waits)) {
            if (wait && wait->number() == number)
                wait->finish(SaveWait::End::answered, outcome, failure);
        }
    }

    void stopTellingWaiting()
    {
        if (!late)
            return;
        late = 0;
        Q_EMIT TokenSaving::instance().waitingChanged(false);
    }
};

namespace {

// What the keychain's answer for the latest state means for the file, the
// marker and whether the token is kept.
QCoro::Task<> takeAnswer(KeychainTokenStore::State &state, std::optional<QString> token, Keychain::Outcome outcome)
{
    if (!token) {
        if (clearedOrAbsent(outcome))
            state.removeMarker();
        co_return;
    }
    switch (outcome) {
    case Keychain::Outcome::ok:
        // Never leave a copy in the file once the keychain holds it.
        co_await state.fallback->save(std::nullopt);
        state.removeMarker();
        state.keeps = true;
        co_return;
    case Keychain::Outcome::noService:
        co_await state.fallback->save(token);
        state.keeps = true;
        co_return;
    case Keychain::Outcome::notFound:
    case Keychain::Outcome::refused:
        break;
    }
    // A keychain that refuses is no reason to put the token in a plain file:
    // it stays in memory for this run, and nothing older is restored later.
    state.keeps = false;
    state.writeMarker();
    co_await state.fallback->save(std::nullopt);
}

// Asks the keychain for the latest state until it has answered for it. Runs
// on by itself: the state stays alive until the keychain answers.
QCoro::Task<> settleKeychain(std::shared_ptr<KeychainTokenStore::State> state)
{
    state->calling = true;
    while (!state->gone && state->settled != state->asked) {
        const quint64 number = state->asked;
        const std::optional<QString> token = state->wanted;
        const Keychain::Outcome outcome = token ? co_await state->keychain->write(kTokenKey, *token)
                                                : co_await state->keychain->remove(kTokenKey);
        // Asked for something else meanwhile: that goes to the keychain next.
        if (state->gone || number != state->asked)
            continue;
        // A failure here goes to the save waiting, if one still is.
        std::exception_ptr failure;
        try {
            co_await takeAnswer(*state, token, outcome);
        } catch (...) {
            failure = std::current_exception();
            if (token)
                state->keeps = false;
        }
        if (state->gone)
            break;
        state->settled = number;
        state->answerWaits(number, outcome, failure);
        if (state->late == number) {
            state->stopTellingWaiting();
            if (!state->keeps)
                Q_EMIT TokenSaving::instance().notKept();
        }
    }
    state->calling = false;
}

} // namespace

KeychainTokenStore::KeychainTokenStore(std::unique_ptr<Keychain> keychain, std::unique_ptr<FileTokenStore> fallback)
    : state_(std::make_shared<State>())
{
    state_->keychain = std::move(keychain);
    state_->fallback = std::move(fallback);
}

KeychainTokenStore::~KeychainTokenStore()
{
    state_->gone = true;
}

bool KeychainTokenStore::keepsToken() const
{
    return state_->keeps;
}

QString KeychainTokenStore::markerPath() const
{
    return state_->markerPath();
}

int KeychainTokenStore::elapseForTesting(std::chrono::milliseconds time)
{
    int ended = 0;
    for (const QPointer<SaveWait> &wait : QList<QPointer<SaveWait>>(state_->waits)) {
        if (wait && wait->elapse(time))
            ++ended;
    }
    return ended;
}

QCoro::Task<std::optional<QString>> KeychainTokenStore::load()
{
    const std::shared_ptr<State> state = state_;
    // The file is written only while the keychain is away and removed once
    // the keychain takes a token, so a token in it is the newer one.
    if (std::optional<QString> token = co_await state->fallback->load())
        co_return token;
    if (QFile::exists(state->markerPath())) {
        // The keychain still holds a token that was signed out or replaced.
        const Keychain::Outcome cleared = co_await state->keychain->remove(kTokenKey);
        if (clearedOrAbsent(cleared))
            state->removeMarker();
        co_return std::nullopt;
    }
    const Keychain::Entry entry = co_await state->keychain->read(kTokenKey);
    switch (entry.outcome) {
    case Keychain::Outcome::ok:
        co_return entry.value.isEmpty() ? std::nullopt : std::optional<QString>(entry.value);
    case Keychain::Outcome::notFound:
    case Keychain::Outcome::noService:
        co_return std::nullopt;
    case Keychain::Outcome::refused:
        break;
    }
    throw StorageError(QStringLiteral("Could not read the stored sign-in from the keychain"));
}

QCoro::Task<> KeychainTokenStore::save(std::optional<QString> token)
{
    const std::shared_ptr<State> state = state_;
    const quint64 number = ++state->asked;
    const bool overtaking = state->calling;
    state->wanted = token;
    // Saves before this one are no longer waited for, nor told.
    for (const QPointer<SaveWait> &earlier : QList<QPointer<SaveWait>>(state->waits)) {
        if (earlier && earlier->number() < number)
            earlier->finish(SaveWait::End::overtaken);
    }
    state->stopTellingWaiting();

    std::exception_ptr fileFailure;
    std::exception_ptr markerFailure;
    if (token) {
        state->keeps = true;
    } else {
        // The file's copy goes at once, whatever the keychain answers.
        try {
            co_await state->fallback->save(std::nullopt);
        } catch (...) {
            fileFailure = std::current_exception();
        }
    }
    // What the keychain holds until it has answered for this state is not
    // this state: a removal not done yet, or an older call still out.
    if (!token || overtaking) {
        try {
            state->writeMarker();
        } catch (...) {
            markerFailure = std::current_exception();
        }
    }

    SaveWait wait(number, answerWait);
    state->waits.removeAll(nullptr);
    state->waits.append(&wait);
    if (!state->calling)
        settleKeychain(state);
    if (!wait.end())
        co_await qCoro(&wait, &SaveWait::ended);

    if (fileFailure)
        std::rethrow_exception(fileFailure);
    switch (*wait.end()) {
    case SaveWait::End::answered:
        if (wait.failure())
            std::rethrow_exception(wait.failure());
        // Neither cleared nor marked: it would come back at the next start.
        if (!token && !clearedOrAbsent(wait.outcome()) && markerFailure)
            std::rethrow_exception(markerFailure);
        break;
    case SaveWait::End::timeUp:
        // The keychain may have answered after the time was up but before
        // this went on: then nothing waits any more, and nothing would say
        // the wait was over.
        if (token && state->asked == number && state->settled != number && !state->gone) {
            state->late = number;
            Q_EMIT TokenSaving::instance().waitingChanged(true);
        }
        if (markerFailure)
            std::rethrow_exception(markerFailure);
        break;
    case SaveWait::End::overtaken:
        break;
    }
}

std::unique_ptr<TokenStore> makeDefaultTokenStore()
{
    return std::make_unique<KeychainTokenStore>(makeSystemKeychain(QStringLiteral("korvel-lms")),
                                                std::make_unique<FileTokenStore>(FileTokenStore::defaultPath()));
}

#include "token_store.moc"
