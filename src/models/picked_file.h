#pragma once

#include <QByteArray>
#include <QString>

// A file the user chose for an upload, as a value, and the file part of a
// multipart request: the facades send it without knowing how it was chosen,
// and the picker's checks (size, type, reading off the window's thread) are
// behind it. Request records hold it, so this header stays free of the
// network client.
struct PickedFile
{
    QString field;    // the multipart field name it was picked for
    QString filename; // without its folder
    QByteArray bytes;
};
