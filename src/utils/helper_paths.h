#pragma once

#include <QString>

namespace HelperPaths {

// Where the install puts the programs and modules that ship with the
// client, from the client's own folder ("../libexec/korvel-lms" in the
// usual layout), as the build was configured.
QString installedFolder();

// Where a program or module that ships with the client lies, given the
// client's own folder: beside the client, as in the build tree, else in
// `installed`, relative to the client's folder (or absolute). The first
// that exists; the path beside the client when neither does.
QString locate(const QString &clientDir, const QString &fileName, const QString &installed = installedFolder());

} // namespace HelperPaths
