#pragma once

// Small request and reply rules shared by the service facades.

#include "services/api_client.h"
#include "utils/json_tree.h"

#include <QString>

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Facade {

// An identifier handed in as text, read as a decimal whole number (digits
// only: no sign, no blanks). Anything else throws RecordError,
// so the caller fails before a request is made.
qint64 decimalInteger(const QString &text, std::string_view what);

// The object under key; absent, null or not an object fails the reply.
const Json::Object &requiredObject(const Json::Object &reply, std::string_view key);

// A text for a JSON body, or null when there is none.
Json::Value textOrNull(const std::optional<QString> &text);

// `build` (const Json::Object & -> R) runs where the client decodes the reply,
// off the window's thread for a large one (see ReplyReader): it reads the
// object and nothing else. The request fails as ApiClient's does, or with
// what `build` throws.

template<typename Build>
using Built = std::invoke_result_t<Build &, const Json::Object &>;

namespace detail {

template<typename Build>
struct Keep
{
    // Shared with the reader: it may outlive the call on a worker by a moment.
    std::shared_ptr<std::optional<Built<Build>>> slot = std::make_shared<std::optional<Built<Build>>>();

    ReplyReader reader(Build build) const
    {
        return [slot = slot, build = std::move(build)](Json::Object reply) mutable {
            slot->emplace(build(std::as_const(reply)));
        };
    }
    Built<Build> take() const { return std::move(**slot); }
};

} // namespace detail

template<typename Build>
QCoro::Task<Built<Build>> get(QString path, Build build)
{
    const detail::Keep<Build> keep;
    co_await ApiClient::instance().get(std::move(path), keep.reader(std::move(build)));
    co_return keep.take();
}

template<typename Build>
QCoro::Task<Built<Build>> post(QString path, std::optional<Json::Object> body, Build build)
{
    const detail::Keep<Build> keep;
    co_await ApiClient::instance().post(std::move(path), std::move(body), keep.reader(std::move(build)));
    co_return keep.take();
}

template<typename Build>
QCoro::Task<Built<Build>> put(QString path, Json::Object body, Build build)
{
    const detail::Keep<Build> keep;
    co_await ApiClient::instance().put(std::move(path), std::move(body), keep.reader(std::move(build)));
    co_return keep.take();
}

template<typename Build>
QCoro::Task<Built<Build>> del(QString path, Build build)
{
    const detail::Keep<Build> keep;
    co_await ApiClient::instance().del(std::move(path), keep.reader(std::move(build)));
    co_return keep.take();
}

template<typename Build>
QCoro::Task<Built<Build>> postMultipart(QString path, FormFields fields, QList<PickedFile> files, Build build)
{
    const detail::Keep<Build> keep;
    co_await ApiClient::instance().postMultipart(std::move(path), std::move(fields), std::move(files),
                                                 keep.reader(std::move(build)));
    co_return keep.take();
}

} // namespace Facade
