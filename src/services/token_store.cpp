#include "services/token_store.h"

#include "services/api_exception.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <qt6keychain/keychain.h>

namespace {

const QString kTokenKey = QStringLiteral("auth_token");

// The keychain said there is no service behind it: use the file instead.
struct LaterDeleter {
    void operator()(QObject *object) const { object->deleteLater(); }
};
template<typename T>
using JobPtr = std::unique_ptr<T, LaterDeleter>;

bool keychainMissing(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented
        || error == QKeychain::OtherError || error == QKeychain::AccessDenied;
}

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

KeychainTokenStore::KeychainTokenStore(QString service, std::unique_ptr<FileTokenStore> fallback)
    : service_(std::move(service))
    , fallback_(std::move(fallback))
{
}

QCoro::Task<std::optional<QString>> KeychainTokenStore::load()
{
    JobPtr<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(service_));
    job->setAutoDelete(false);
    job->setKey(kTokenKey);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    const QKeychain::Error error = job->error();
    if (error == QKeychain::NoError) {
        const QString token = job->textData();
        co_return token.isEmpty() ? std::nullopt : std::optional<QString>(token);
    }
    // A token kept in the file while the keychain was away still counts.
    if (error == QKeychain::EntryNotFound || keychainMissing(error))
        co_return co_await fallback_->load();
    throw StorageError(QStringLiteral("Could not read the stored sign-in from the keychain"));
}

QCoro::Task<> KeychainTokenStore::save(std::optional<QString> token)
{
    JobPtr<QKeychain::Job> job;
    if (token) {
        auto *write = new QKeychain::WritePasswordJob(service_);
        write->setTextData(*token);
        job.reset(write);
    } else {
        job.reset(new QKeychain::DeletePasswordJob(service_));
    }
    job->setAutoDelete(false);
    job->setKey(kTokenKey);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    const QKeychain::Error error = job->error();
    if (error == QKeychain::NoError || (!token && error == QKeychain::EntryNotFound)) {
        // Never leave a copy in the file once the keychain holds (or dropped) it.
        co_await fallback_->save(std::nullopt);
        co_return;
    }
    if (keychainMissing(error)) {
        co_await fallback_->save(token);
        co_return;
    }
    throw StorageError(QStringLiteral("Could not store the sign-in in the keychain"));
}

std::unique_ptr<TokenStore> makeDefaultTokenStore()
{
    return std::make_unique<KeychainTokenStore>(QStringLiteral("korvel-lms"),
                                                std::make_unique<FileTokenStore>(FileTokenStore::defaultPath()));
}
