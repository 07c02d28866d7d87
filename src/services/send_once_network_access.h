#pragma once

#include <QNetworkAccessManager>

// A network manager that sends every write (any method but GET, HEAD and
// OPTIONS) at most once. Qt's HTTP layer sends a request again by itself
// when the connection closes before any reply, a write included, though the
// service may already have acted on the first copy. Here a write's body
// cannot be read twice, so Qt cannot resend it: the reply fails with
// ContentReSendError instead, and the caller decides.
class SendOnceNetworkAccess : public QNetworkAccessManager
{
    Q_OBJECT

public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;
};
