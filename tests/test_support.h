#pragma once

// Shared pieces of the tests: awaiting a task from a test body, a token store
// in memory, pointing the client at a fake service, a test case base that
// does so before every test function, and reading a JSON text to check.

#include "fake_service.h"
#include "services/api_client.h"
#include "services/token_store.h"
#include "utils/json_tree.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QTest>

#include <boost/json/value.hpp>

#include <memory>
#include <optional>

namespace TestSupport {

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

void await(QCoro::Task<> &&task);

// Waits until every request the client has sent is answered and handled,
// then lets what that handling posted run: past this point a late reply can
// no longer change anything. False when requests are still in flight after
// the timeout, which only a reply that never comes explains.
bool settle(int timeoutMs = 20'000);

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
    explicit MemoryTokenStore(std::shared_ptr<std::optional<QString>> slot = std::make_shared<std::optional<QString>>());
    QCoro::Task<std::optional<QString>> load() override;
    QCoro::Task<> save(std::optional<QString> token) override;
    std::shared_ptr<std::optional<QString>> slot() const { return slot_; }

private:
    std::shared_ptr<std::optional<QString>> slot_;
};

// Points the one client at the fake service with a fresh in-memory store and
// no token; returns the store's slot so a test can read what was stored.
std::shared_ptr<std::optional<QString>> useFakeService(FakeService &service);

// A test case on the fake service: every test function gets a fresh service
// and a client pointed at it, signed in with `token` when one is given.
class FakeServiceCase : public QObject
{
    Q_OBJECT

public:
    explicit FakeServiceCase(std::optional<QString> token = std::nullopt);

protected:
    FakeService *service = nullptr;

    // Qt Test calls the most derived slot of each name: a case class that
    // has its own init or cleanup calls these from it.
protected Q_SLOTS:
    void init();
    void cleanup();

private:
    std::optional<QString> token_;
};

QByteArray toBytes(const boost::json::value &value);

// The object the text holds. A text that holds none is a broken fixture and
// ends the run.
Json::Object objectOf(QByteArrayView text);

} // namespace TestSupport
