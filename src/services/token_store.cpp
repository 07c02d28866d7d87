#include "services/token_store.h"

#include "services/api_exception.h"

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

// One keychain write and its deadline; whichever comes first ends it.
class PendingWrite : public QObject
{
    Q_OBJECT

public:
    PendingWrite()
    {
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] { end(std::nullopt); });
    }

    void start(std::chrono::milliseconds within) { deadline_.start(within); }
    void end(std::optional<Keychain::Outcome> outcome)
    {
        if (over_)
            return;
        over_ = true;
        outcome_ = outcome;
        deadline_.stop();
        Q_EMIT ended();
    }
    bool over() const { return over_; }
    const std::optional<Keychain::Outcome> &outcome() const { return outcome_; }

Q_SIGNALS:
    void ended();

private:
    QTimer deadline_;
    bool over_ = false;
    std::optional<Keychain::Outcome> outcome_;
};

QList<QPointer<PendingWrite>> &pendingWrites()
{
    static QList<QPointer<PendingWrite>> writes;
    return writes;
}

// Runs on by itself past the deadline: the keychain and the record of the
// write stay alive until the keychain answers.
QCoro::Task<> runWrite(std::shared_ptr<Keychain> keychain, QString key, QString value, std::shared_ptr<PendingWrite> pending)
{
    const Keychain::Outcome outcome = co_await keychain->write(std::move(key), std::move(value));
    pending->end(outcome);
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

KeychainTokenStore::KeychainTokenStore(std::unique_ptr<Keychain> keychain, std::unique_ptr<FileTokenStore> fallback)
    : keychain_(std::move(keychain))
    , fallback_(std::move(fallback))
{
}

int KeychainTokenStore::expireWritesForTesting()
{
    int expired = 0;
    for (const QPointer<PendingWrite> &write : QList<QPointer<PendingWrite>>(pendingWrites())) {
        if (write && !write->over()) {
            write->end(std::nullopt);
            ++expired;
        }
    }
    return expired;
}

QCoro::Task<std::optional<Keychain::Outcome>> KeychainTokenStore::writeInTime(QString token)
{
    auto pending = std::make_shared<PendingWrite>();
    QList<QPointer<PendingWrite>> &writes = pendingWrites();
    writes.removeAll(nullptr);
    writes.append(pending.get());
    pending->start(writeDeadline);
    runWrite(keychain_, kTokenKey, std::move(token), pending);
    if (!pending->over())
        co_await qCoro(pending.get(), &PendingWrite::ended);
    co_return pending->outcome();
}

QString KeychainTokenStore::markerPath() const
{
    return fallback_->path() + QStringLiteral(".keychain-stale");
}

void KeychainTokenStore::writeMarker() const
{
    QDir().mkpath(QFileInfo(markerPath()).absolutePath());
    QFile marker(markerPath());
    if (!marker.open(QIODevice::WriteOnly) || !marker.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw StorageError(QStringLiteral("Could not remove the stored sign-in from the keychain"));
}

void KeychainTokenStore::removeMarker() const
{
    // A marker left behind only blocks a restore, which is the safe side.
    QFile::remove(markerPath());
}

QCoro::Task<std::optional<QString>> KeychainTokenStore::load()
{
    // The file is written only while the keychain is away and removed once
    // the keychain takes a token, so a token in it is the newer one.
    if (std::optional<QString> token = co_await fallback_->load())
        co_return token;
    if (QFile::exists(markerPath())) {
        // The keychain still holds a token that was signed out or replaced.
        const Keychain::Outcome cleared = co_await keychain_->remove(kTokenKey);
        if (cleared == Keychain::Outcome::ok || cleared == Keychain::Outcome::notFound)
            removeMarker();
        co_return std::nullopt;
    }
    const Keychain::Entry entry = co_await keychain_->read(kTokenKey);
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
    if (!token) {
        // Both stores are cleared whatever the other answers.
        std::exception_ptr failure;
        try {
            co_await fallback_->save(std::nullopt);
        } catch (...) {
            failure = std::current_exception();
        }
        const Keychain::Outcome removed = co_await keychain_->remove(kTokenKey);
        if (removed == Keychain::Outcome::ok || removed == Keychain::Outcome::notFound) {
            removeMarker();
        } else {
            try {
                writeMarker();
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    keeps_ = true;
    // A write that outlasts its deadline counts as refused; if it lands
    // later, the marker keeps it from being restored.
    const Keychain::Outcome written = (co_await writeInTime(*token)).value_or(Keychain::Outcome::refused);
    switch (written) {
    case Keychain::Outcome::ok:
        // Never leave a copy in the file once the keychain holds it.
        co_await fallback_->save(std::nullopt);
        removeMarker();
        co_return;
    case Keychain::Outcome::noService:
        co_await fallback_->save(token);
        co_return;
    case Keychain::Outcome::notFound:
    case Keychain::Outcome::refused:
        break;
    }
    // A keychain that refuses is no reason to put the token in a plain file:
    // it stays in memory for this run, and nothing older is restored later.
    keeps_ = false;
    writeMarker();
    co_await fallback_->save(std::nullopt);
}

std::unique_ptr<TokenStore> makeDefaultTokenStore()
{
    return std::make_unique<KeychainTokenStore>(makeSystemKeychain(QStringLiteral("korvel-lms")),
                                                std::make_unique<FileTokenStore>(FileTokenStore::defaultPath()));
}

#include "token_store.moc"
