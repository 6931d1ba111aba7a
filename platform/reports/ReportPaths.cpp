/*
 * Turns a report path written with Windows separators and loose letter case into the path of an
 * existing file. resolveReportPath builds one or two candidates, and findIgnoringCase checks each
 * against the disk until one names a file.
 */
#include "ReportPaths.h"

#include <QDir>
#include <QFileInfo>

namespace reports {

namespace {

// Walks the path one name at a time, taking a name of another letter case where the exact one is missing.
QString findIgnoringCase(const QString &path)
{
    // An exact match ends the search before any folder is listed.
    if (QFileInfo(path).isFile())
        return path;
    const QStringList names = path.split(u'/', Qt::SkipEmptyParts);
    // The split drops the leading slash, so it is put back here; a relative path starts in the
    // current folder instead.
    QString found = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        const QDir dir(found.isEmpty() ? QStringLiteral(".") : found);
        QString next = dir.filePath(name);
        if (!QFileInfo::exists(next)) {
            next.clear();
            // Names before the last must match folders and the last a file; hidden entries count
            // too.
            const QDir::Filters filter = i + 1 < names.size() ? QDir::Dirs | QDir::NoDotAndDotDot : QDir::Files;
            for (const QString &entry : dir.entryList(filter | QDir::Hidden))
                if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                    next = dir.filePath(entry);
                    break;
                }
            if (next.isEmpty())
                return {};
        }
        found = next;
    }
    return QFileInfo(found).isFile() ? found : QString();
}

} // namespace

QString resolveReportPath(const QString &path, const QString &programFolder)
{
    QString p = path.trimmed();
    p.replace(u'\\', u'/');
    if (p.isEmpty())
        return {};
    const QString folder = QDir::cleanPath(programFolder);
    QStringList candidates;
    if (QDir::isAbsolutePath(p)) {
        // With the folder /opt/app, "\Reports\X.RPT" gives /Reports/X.RPT first, then
        // /opt/app/Reports/X.RPT.
        candidates.append(QDir::cleanPath(p));
        // "\Reports\X.RPT" is the program's folder with the rest of the path.
        candidates.append(QDir::cleanPath(folder + u'/' + p));
    } else {
        candidates.append(QDir::cleanPath(folder + u'/' + p));
    }
    for (const QString &candidate : candidates) {
        const QString found = findIgnoringCase(candidate);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace reports
