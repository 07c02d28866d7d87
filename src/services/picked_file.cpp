/*
 * Turns a picked file into the client's ApiFile, which takes the bytes before the name.
 */
#include "services/picked_file.h"

#include "services/api_client.h"

ApiFile PickedFile::toApiFile() const
{
    return ApiFile{field, bytes, filename};
}
