#pragma once

#include <QByteArray>
#include <QString>

#include <boost/json/object.hpp>

#include <exception>
#include <optional>

// Every failure the client reports is a ClientError; its text() is what a
// screen shows. Only ApiException stands for a reply of the service.
class ClientError : public std::exception
{
public:
    explicit ClientError(QString text);
    const QString &text() const { return text_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString text_;
    QByteArray utf8_;
};

// A reply of the service whose status is not 2xx.
class ApiException : public ClientError
{
public:
    ApiException(QString message, std::optional<boost::json::object> errors, int status);
    const QString &message() const { return text(); }
    // Field name to the service's value for it (as a rule a list of texts);
    // FieldErrors reads it.
    const std::optional<boost::json::object> &errors() const { return errors_; }
    int status() const { return status_; }

private:
    std::optional<boost::json::object> errors_;
    int status_;
};

// A refused or broken connection, a failed look-up, an unusable address.
class TransportError : public ClientError
{
public:
    using ClientError::ClientError;
};

// A write went out whole and the connection broke before any reply: the
// service may have acted on it. Sent again, it could act twice.
class OutcomeUnknownError : public TransportError
{
public:
    OutcomeUnknownError();
};

// A reply came but could not be read: cut short, too large, or no JSON.
class UnreadableReplyError : public TransportError
{
public:
    UnreadableReplyError(QString text, bool tooLarge = false);
    bool tooLarge() const { return tooLarge_; }

private:
    bool tooLarge_;
};

// No reply within the request's deadline.
class TimeoutError : public ClientError
{
public:
    using ClientError::ClientError;
};

// A reply whose values are not of the kinds its record asks for.
class RecordError : public ClientError
{
public:
    using ClientError::ClientError;
};

// The store that keeps the sign-in token could not be read or written.
class StorageError : public ClientError
{
public:
    using ClientError::ClientError;
};

// The one way a failure becomes the text a screen shows: a reply of the
// service (ApiException) gives its own message; any other failure gives
// `otherwise` where the place has a fixed text for those, else its own text.
// A place adds its own prefix or wrapping around the result.
QString errorText(const std::exception &error, const std::optional<QString> &otherwise = std::nullopt);
// The same for a failure caught by `catch (...)`; one that is no
// std::exception gives `otherwise`, else an empty text.
QString errorText(const std::exception_ptr &failure, const std::optional<QString> &otherwise = std::nullopt);
