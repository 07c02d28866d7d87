#include "recorded_reply.h"

QByteArray recordedReply(const QString &fileName)
{
    // Found beside this file, where the data folder is.
    QFile file(QFINDTESTDATA(QStringLiteral("data/") + fileName));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(fileName));
    return file.readAll();
}
