#include "services/api_exception.h"

#include <utility>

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

QString errorText(const std::exception &error)
{
    if (const auto *clientError = dynamic_cast<const ClientError *>(&error))
        return clientError->text();
    return QString::fromUtf8(error.what());
}
