#pragma once

#include "services/api_client.h"

#include <QByteArray>
#include <QString>

// A file the user chose for an upload, as a value: the facades send it
// without knowing how it was chosen.
struct PickedFile
{
    QString field;    // the multipart field name it was picked for
    QString filename; // without its folder
    QByteArray bytes;

    ApiFile toApiFile() const;
};
