#pragma once

#include <QCoroTask>
#include <QString>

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

// The system keychain; where no keychain service answers, the file store.
class KeychainTokenStore : public TokenStore
{
public:
    explicit KeychainTokenStore(QString service, std::unique_ptr<FileTokenStore> fallback);
    QCoro::Task<std::optional<QString>> load() override;
    QCoro::Task<> save(std::optional<QString> token) override;

private:
    QString service_;
    std::unique_ptr<FileTokenStore> fallback_;
};

std::unique_ptr<TokenStore> makeDefaultTokenStore();
