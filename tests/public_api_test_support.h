#pragma once

// Pieces shared by the public facade tests: a call whose record is not
// looked at, and the request table every call of the public site is
// checked with.

#include "fake_service.h"

#include <QByteArray>
#include <QCoroTask>
#include <QMetaType>

#include <functional>

namespace PublicApiTests {

// A call whose record is not looked at.
using Sent = std::function<QCoro::Task<>()>;

namespace detail {

template<typename T>
QCoro::Task<> discarded(QCoro::Task<T> call)
{
    co_await std::move(call);
}

} // namespace detail

template<typename Call>
Sent sent(Call call)
{
    return [call] { return detail::discarded(call()); };
}

// The columns of a request table: the call and the method, path, query and
// (for a POST) body it must send.
void addRequestColumns();

// Checks the current row of such a table with `reply` as the answer:
// exactly one request of that shape.
void checkRequestRow(FakeService &service, const QByteArray &reply);

// The current row's call (column "call") fails with a RecordError before
// anything is sent.
void checkRefusedBeforeSending(FakeService &service);

} // namespace PublicApiTests

Q_DECLARE_METATYPE(PublicApiTests::Sent)
