#include "utils/helper_paths.h"

#include <QDir>
#include <QFileInfo>

namespace HelperPaths {

QString locate(const QString &clientDir, const QString &fileName)
{
    const QDir dir(clientDir);
    const QString beside = dir.filePath(fileName);
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = QDir::cleanPath(dir.filePath(QStringLiteral("../libexec/korvel-lms/") + fileName));
    if (QFileInfo::exists(installed))
        return installed;
    return beside;
}

} // namespace HelperPaths
