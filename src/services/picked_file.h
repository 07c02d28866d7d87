#pragma once

#include <QByteArray>
#include <QString>

struct ApiFile;

// A file the user chose for an upload, as a value: the facades send it
// without knowing how it was chosen. Request records hold it, so this header
// stays free of the network client.
struct PickedFile
{
    QString field;    // the multipart field name it was picked for
    QString filename; // without its folder
    QByteArray bytes;

    ApiFile toApiFile() const;
};
