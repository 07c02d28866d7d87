#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// A recorded reply from the tests' data folder.
QByteArray recordedReply(const QString &fileName);
