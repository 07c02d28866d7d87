#pragma once

#include <QCoroTask>
#include <QObject>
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

// What becomes of a token the keychain has not taken within
// KeychainTokenStore::answerWait (a locked keyring waits on its password
// prompt), for the window to tell: the sign-in has gone on with the token in
// memory, and the write goes on.
class TokenSaving : public QObject
{
    Q_OBJECT

public:
    static TokenSaving &instance();

Q_SIGNALS:
    // True once a save has outlasted its wait; false when that write has
    // ended, or a later save (a sign-out, another token) took its place.
    void waitingChanged(bool waiting);
    // That write failed: the token is in memory only, and the next start asks
    // for a sign-in.
    void notKept();

private:
    TokenSaving() = default;
};

// The token in the keychain; the file only while no keychain service answers.
// A keychain that refuses leaves the token in memory only. One keychain call
// runs at a time, always for the latest state asked for, so a write that
// lands late is followed by what was asked after it. A save waits for the
// keychain's answer for answerWait at most; after that its caller goes on
// and TokenSaving tells the rest. While the keychain's entry may hold
// something else than the latest state (one not cleared, or an older call
// still out), a marker beside the file keeps it from being restored until
// the keychain has settled.
class KeychainTokenStore : public TokenStore
{
public:
    KeychainTokenStore(std::unique_ptr<Keychain> keychain, std::unique_ptr<FileTokenStore> fallback);
    ~KeychainTokenStore() override;
    KeychainTokenStore(const KeychainTokenStore &) = delete;
    KeychainTokenStore &operator=(const KeychainTokenStore &) = delete;

    QCoro::Task<std::optional<QString>> load() override;
    QCoro::Task<> save(std::optional<QString> token) override;
    // False only once the keychain has refused the token saved last; true
    // while it has not answered.
    bool keepsToken() const override;
    QString markerPath() const;

    static constexpr std::chrono::milliseconds answerWait{3000};
    // Test seam for time: `time` passes now for the saves waiting on the
    // keychain, as if it had gone by; returns how many stopped waiting.
    int elapseForTesting(std::chrono::milliseconds time);

    // What the store's keychain calls share with it; they outlive it.
    struct State;

private:
    std::shared_ptr<State> state_;
};

std::unique_ptr<TokenStore> makeDefaultTokenStore();
