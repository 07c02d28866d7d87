/*
 * Holds error texts and picks the one to show for a caught failure. An ApiException's message
 * wins, then the caller's fallback, then the error's own text.
 */
#include "utils/api_exception.h"

#include <utility>

// The parameter has been moved from by the second initializer, so utf8_ converts text_, which must
// be declared first.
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

OutcomeUnknownError::OutcomeUnknownError()
    : TransportError(QStringLiteral("The connection broke before the reply came"))
{
}

UnreadableReplyError::UnreadableReplyError(QString text, bool tooLarge)
    : TransportError(std::move(text))
    , tooLarge_(tooLarge)
{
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
        // Rethrowing a null pointer is undefined, so null skips to the fallback below.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return errorText(error, otherwise);
    } catch (...) {
    }
    // Also reached by exceptions not derived from std::exception; without a fallback the text is
    // empty.
    return otherwise.value_or(QString());
}
