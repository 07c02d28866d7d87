#pragma once

#include <QString>

namespace HelperPaths {

// Where a program or module that ships with the client lies, given the
// client's own folder: beside the client, as in the build tree, else in the
// installed layout's ../libexec/korvel-lms. The first that exists; the path
// beside the client when neither does.
QString locate(const QString &clientDir, const QString &fileName);

} // namespace HelperPaths
