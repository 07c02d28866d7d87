/*
 * Lets synchronous test bodies drive coroutine code and puts the shared client on a fake service.
 * await() spins a local event loop that runInto() quits once the task ends. Before a test
 * function, init() resets the client through useFakeService() and then applies the case's token;
 * cleanup() drops the service.
 */
#include "test_support.h"

#include <boost/json/serialize.hpp>

namespace TestSupport {

namespace {

// Stores the exception instead of throwing, since await() discards the returned task. The
// references point into await()'s frame, which stays alive until done is set.
QCoro::Task<> runInto(QCoro::Task<> task, std::exception_ptr &failure, bool &done, QEventLoop &loop)
{
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
    loop.quit();
}

} // namespace

void await(QCoro::Task<> &&task)
{
    QEventLoop loop;
    std::exception_ptr failure;
    bool done = false;
    runInto(std::move(task), failure, done, loop);
    // A task that finished without suspending has already called quit(), which does not affect a
    // later exec(); entering the loop then would hang.
    if (!done)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
}

bool settle(int timeoutMs)
{
    const bool idle = QTest::qWaitFor([] { return ApiClient::instance().requestsInFlight() == 0; }, timeoutMs);
    QCoreApplication::processEvents();
    // processEvents() does not handle DeferredDelete events, so objects released with
    // deleteLater() need this explicit pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return idle;
}

MemoryTokenStore::MemoryTokenStore(std::shared_ptr<std::optional<QString>> slot)
    : slot_(std::move(slot))
{
}

QCoro::Task<std::optional<QString>> MemoryTokenStore::load()
{
    // A copy: co_return would move out of the slot itself.
    std::optional<QString> token = *slot_;
    co_return token;
}

QCoro::Task<> MemoryTokenStore::save(std::optional<QString> token)
{
    *slot_ = std::move(token);
    co_return;
}

std::shared_ptr<std::optional<QString>> useFakeService(FakeService &service)
{
    auto store = std::make_unique<MemoryTokenStore>();
    // Taken before the store is moved into the client; the shared pointer keeps the slot readable
    // afterwards.
    auto slot = store->slot();
    ApiClient &client = ApiClient::instance();
    client.setBaseUrlForTesting(service.baseUrl());
    client.setTokenStoreForTesting(std::move(store));
    client.setDeadlinesForTesting(std::chrono::milliseconds(10'000), std::chrono::milliseconds(30'000));
    await(client.setToken(std::nullopt));
    return slot;
}

FakeServiceCase::FakeServiceCase(std::optional<QString> token)
    : token_(std::move(token))
{
}

void FakeServiceCase::init()
{
    service = new FakeService(this);
    useFakeService(*service);
    // Must follow useFakeService(), which clears the token.
    if (token_)
        await(ApiClient::instance().setToken(*token_));
}

void FakeServiceCase::cleanup()
{
    delete service;
    service = nullptr;
}

QByteArray toBytes(const boost::json::value &value)
{
    const std::string text = boost::json::serialize(value);
    return QByteArray(text.data(), qsizetype(text.size()));
}

Json::Object objectOf(QByteArrayView text)
{
    std::optional<Json::Object> parsed = Json::parseObject(text);
    // qFatal() ends the process, so the dereference below always has a value.
    if (!parsed)
        qFatal("not a JSON object: %s", text.toByteArray().constData());
    return std::move(*parsed);
}

} // namespace TestSupport
