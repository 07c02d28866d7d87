/*
 * Carries a failure's text, field errors and status in exceptions, and reduces a caught failure to
 * one text. The service's own message wins over the caller's wording, which in turn wins over the
 * exception's own text.
 */
#include "services/api_exception.h"

#include "utils/json.h"

#include <utility>

// Members are initialised in declaration order, so text_ must be declared before utf8_, which is
// encoded from it.
ClientError::ClientError(QString text)
    : text_(std::move(text))
    , utf8_(text_.toUtf8())
{
}

ApiException::ApiException(QString message, std::optional<boost::json::object> errors, int status)
    : ClientError(std::move(message))
    , errors_(std::move(errors))
    , status_(status)
{
}

UnreadableReplyError::UnreadableReplyError(QString text, bool tooLarge)
    : TransportError(std::move(text))
    , tooLarge_(tooLarge)
{
}

std::optional<QString> ApiException::firstFieldError() const
{
    if (!errors_ || errors_->empty())
        return std::nullopt;
    // Only the first entry counts: {"a": ["x", "y"]} gives "x", while {"a": [], "b": ["z"]} gives
    // nothing.
    const Json::Value &first = errors_->begin()->value();
    if (first.is_array() && !first.get_array().empty())
        return Json::textForm(first.get_array().front());
    if (!first.is_array() && !first.is_null())
        return Json::textForm(first);
    return std::nullopt;
}

QString errorText(const std::exception &error, const std::optional<QString> &otherwise)
{
    if (const auto *reply = dynamic_cast<const ApiException *>(&error))
        return reply->message();
    if (otherwise)
        return *otherwise;
    if (const auto *clientError = dynamic_cast<const ClientError *>(&error))
        return clientError->text();
    return QString::fromUtf8(error.what());
}

QString errorText(const std::exception_ptr &failure, const std::optional<QString> &otherwise)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return errorText(error, otherwise);
    } catch (...) {
    }
    // Reached for a null pointer, or for something thrown that is not a std::exception.
    return otherwise.value_or(QString());
}
