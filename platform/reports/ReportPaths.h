#pragma once

#include <QString>

namespace reports {

// The file a caller names as the system always has: Windows separators ("\Reports\X.RPT"), names in any
// letter case, and a path that starts at the program's folder. Empty when no such file exists.
QString resolveReportPath(const QString &path, const QString &programFolder);

} // namespace reports
