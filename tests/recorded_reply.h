#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// A recorded reply from the tests' data folder.
inline QByteArray recordedReply(const QString &fileName)
{
    QFile file(QFINDTESTDATA(QStringLiteral("data/") + fileName));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(fileName));
    return file.readAll();
}
