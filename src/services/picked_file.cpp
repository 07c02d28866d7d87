#include "services/picked_file.h"

ApiFile PickedFile::toApiFile() const
{
    return ApiFile{field, bytes, filename};
}
