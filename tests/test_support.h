#pragma once

// Shared pieces of the tests: awaiting a task from a test body, a token store
// in memory, and pointing the client at a fake service.

#include "fake_service.h"
#include "services/api_client.h"
#include "services/token_store.h"

#include <QCoroTask>
#include <QTest>

#include <memory>

namespace TestSupport {

// Runs the event loop until the task ends; tests only.
template<typename T>
T await(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

inline void await(QCoro::Task<> &&task)
{
    QCoro::waitFor(std::move(task));
}

// Runs the task and returns the exception it ended with, or nullptr.
template<typename T>
std::exception_ptr failureOf(QCoro::Task<T> &&task)
{
    try {
        QCoro::waitFor(std::move(task));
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
    QCoro::Task<std::optional<QString>> load() override { co_return *slot_; }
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

inline QByteArray toBytes(const boost::json::value &value)
{
    const std::string text = boost::json::serialize(value);
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace TestSupport
