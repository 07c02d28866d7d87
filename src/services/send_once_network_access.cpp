#include "services/send_once_network_access.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// A body that goes out once: it reads through to its source and cannot go
// back to its start, which is what Qt asks of a body before it sends a
// request again. Without a source it is an empty body, so that a DELETE
// cannot be sent twice either.
class OnceBody : public QIODevice
{
public:
    explicit OnceBody(QIODevice *source)
        : source_(source)
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override
    {
        return (source_ ? source_->bytesAvailable() : 0) + QIODevice::bytesAvailable();
    }
    bool atEnd() const override { return (!source_ || source_->atEnd()) && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!source_ || source_->atEnd())
            return -1;
        return source_->read(data, maxSize);
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *source_;
};

bool isWrite(QNetworkAccessManager::Operation op, const QNetworkRequest &request)
{
    switch (op) {
    case QNetworkAccessManager::GetOperation:
    case QNetworkAccessManager::HeadOperation:
        return false;
    case QNetworkAccessManager::CustomOperation: {
        const QByteArray verb = request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray().toUpper();
        return verb != "GET" && verb != "HEAD" && verb != "OPTIONS";
    }
    default:
        return true;
    }
}

} // namespace

QNetworkReply *SendOnceNetworkAccess::createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData)
{
    // A sequential body has no length to send ahead, so Qt would buffer it
    // whatever the request says, and a buffer can be sent again; this
    // client sends none.
    if (!isWrite(op, request) || (outgoingData && outgoingData->isSequential()))
        return QNetworkAccessManager::createRequest(op, request, outgoingData);

    QNetworkRequest once(request);
    // Without the length Qt would buffer the body to learn it, and a buffer
    // can be read again.
    once.setHeader(QNetworkRequest::ContentLengthHeader,
                   outgoingData ? outgoingData->size() - outgoingData->pos() : qint64(0));
    once.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *body = new OnceBody(outgoingData);
    QNetworkReply *reply = QNetworkAccessManager::createRequest(op, once, body);
    body->setParent(reply);
    return reply;
}
