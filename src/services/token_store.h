#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// Where the bearer token lives between runs, under the name "auth_token".
class TokenStore
{
public:
    virtual ~TokenStore() = default;
    virtual QCoro::Task<std::optional<QString>> load() = 0;
    // Nothing removes the stored token.
    virtual QCoro::Task<> save(std::optional<QString> token) = 0;
    // Whether the token saved last is there at the next start.
    virtual bool keepsToken() const { return true; }
};

// A file readable by its owner only, in a folder only the owner can enter.
class FileTokenStore : public TokenStore
{
public:
    explicit FileTokenStore(QString path);
    QCoro::Task<std::optional<QString>> load() override;
    QCoro::Task<> save(std::optional<QString> token) override;
    const QString &path() const { return path_; }

    // The file in the application's config location.
    static QString defaultPath();

private:
    QString path_;
};

// The system keychain as the token store uses it; a seam for tests.
class Keychain
{
public:
    // noService: nothing answers (no keychain on this system, or not now);
    // refused: a keychain answered but would not do it.
    enum class Outcome { ok, notFound, noService, refused };
    struct Entry
    {
        Outcome outcome = Outcome::notFound;
        QString value;
    };

    virtual ~Keychain() = default;
    virtual QCoro::Task<Entry> read(QString key) = 0;
    virtual QCoro::Task<Outcome> write(QString key, QString value) = 0;
    virtual QCoro::Task<Outcome> remove(QString key) = 0;
};

// The system keychain under the given service name.
std::unique_ptr<Keychain> makeSystemKeychain(QString service);

// The token in the keychain; the file only while no keychain service answers.
// A keychain that answers but refuses, or does not answer a write within
// writeDeadline (a locked keyring waiting on a prompt nobody sees), leaves
// the token in memory only. When
// the keychain's entry cannot be cleared (or not replaced), a marker beside
// the file keeps it from being restored until it is cleared.
class KeychainTokenStore : public TokenStore
{
public:
    KeychainTokenStore(std::unique_ptr<Keychain> keychain, std::unique_ptr<FileTokenStore> fallback);
    QCoro::Task<std::optional<QString>> load() override;
    QCoro::Task<> save(std::optional<QString> token) override;
    bool keepsToken() const override { return keeps_; }
    QString markerPath() const;

    static constexpr std::chrono::milliseconds writeDeadline{3000};
    // Test seam: every write waiting now is given up at once, as its deadline
    // would; returns how many were waiting.
    int expireWritesForTesting();

private:
    QCoro::Task<std::optional<Keychain::Outcome>> writeInTime(QString token);
    void writeMarker() const;
    void removeMarker() const;

    std::shared_ptr<Keychain> keychain_;
    std::unique_ptr<FileTokenStore> fallback_;
    bool keeps_ = true;
};

std::unique_ptr<TokenStore> makeDefaultTokenStore();
