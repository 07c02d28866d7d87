#pragma once

// Shared pieces of the tests: awaiting a task from a test body, a token store
// in memory, pointing the client at a fake service, a test case base that
// does so before every test function, and the time budget of a speed check.

#include "fake_service.h"
#include "services/api_client.h"
#include "services/token_store.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QTest>

#include <boost/json/serialize.hpp>

#include <memory>
#include <optional>

namespace TestSupport {

// A speed check's budget in milliseconds: as given in an optimised build; the
// unoptimised sanitizer build runs several times slower and gets five times as much.
constexpr qint64 timeBudget(qint64 ms)
{
#if defined(__SANITIZE_ADDRESS__)
    return ms * 5;
#else
    return ms;
#endif
}

namespace detail {

template<typename T>
QCoro::Task<> runInto(QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &failure, bool &done, QEventLoop &loop)
{
    try {
        result.emplace(co_await std::move(task));
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
    loop.quit();
}

inline QCoro::Task<> runInto(QCoro::Task<> task, std::exception_ptr &failure, bool &done, QEventLoop &loop)
{
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
    loop.quit();
}

} // namespace detail

// Runs the event loop until the task ends and rethrows what it threw; tests only.
template<typename T>
T await(QCoro::Task<T> &&task)
{
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr failure;
    bool done = false;
    detail::runInto(std::move(task), result, failure, done, loop);
    if (!done)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

inline void await(QCoro::Task<> &&task)
{
    QEventLoop loop;
    std::exception_ptr failure;
    bool done = false;
    detail::runInto(std::move(task), failure, done, loop);
    if (!done)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
}

// Runs the task and returns the exception it ended with, or nullptr.
template<typename T>
std::exception_ptr failureOf(QCoro::Task<T> &&task)
{
    try {
        await(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

class MemoryTokenStore : public TokenStore
{
public:
    explicit MemoryTokenStore(std::shared_ptr<std::optional<QString>> slot = std::make_shared<std::optional<QString>>())
        : slot_(std::move(slot))
    {
    }
    QCoro::Task<std::optional<QString>> load() override
    {
        // A copy: co_return would move out of the slot itself.
        std::optional<QString> token = *slot_;
        co_return token;
    }
    QCoro::Task<> save(std::optional<QString> token) override
    {
        *slot_ = std::move(token);
        co_return;
    }
    std::shared_ptr<std::optional<QString>> slot() const { return slot_; }

private:
    std::shared_ptr<std::optional<QString>> slot_;
};

// Points the one client at the fake service with a fresh in-memory store and
// no token; returns the store's slot so a test can read what was stored.
inline std::shared_ptr<std::optional<QString>> useFakeService(FakeService &service)
{
    auto store = std::make_unique<MemoryTokenStore>();
    auto slot = store->slot();
    ApiClient &client = ApiClient::instance();
    client.setBaseUrlForTesting(service.baseUrl());
    client.setTokenStoreForTesting(std::move(store));
    client.setDeadlinesForTesting(std::chrono::milliseconds(10'000), std::chrono::milliseconds(30'000));
    await(client.setToken(std::nullopt));
    return slot;
}

// A test case on the fake service: every test function gets a fresh service
// and a client pointed at it, signed in with `token` when one is given.
class FakeServiceCase : public QObject
{
    Q_OBJECT

public:
    explicit FakeServiceCase(std::optional<QString> token = std::nullopt)
        : token_(std::move(token))
    {
    }

protected:
    FakeService *service = nullptr;

private Q_SLOTS:
    void init()
    {
        service = new FakeService(this);
        useFakeService(*service);
        if (token_)
            await(ApiClient::instance().setToken(*token_));
    }

    void cleanup()
    {
        delete service;
        service = nullptr;
    }

private:
    std::optional<QString> token_;
};

inline QByteArray toBytes(const boost::json::value &value)
{
    const std::string text = boost::json::serialize(value);
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace TestSupport
