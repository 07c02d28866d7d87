#include "utils/helper_paths.h"

#include <QDir>
#include <QFileInfo>

namespace HelperPaths {

QString installedFolder()
{
    // Set by the build from the install's folders, which a distribution may
    // choose (a libexec folder named lib, say).
    return QStringLiteral(KORVEL_HELPERS_FROM_CLIENT);
}

QString locate(const QString &clientDir, const QString &fileName, const QString &installed)
{
    const QDir dir(clientDir);
    const QString beside = dir.filePath(fileName);
    if (QFileInfo::exists(beside) || installed.isEmpty())
        return beside;
    const QString there = QDir::cleanPath(QDir(dir.filePath(installed)).filePath(fileName));
    if (QFileInfo::exists(there))
        return there;
    return beside;
}

} // namespace HelperPaths
