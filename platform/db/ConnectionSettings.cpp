#include "ConnectionSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace db {

std::optional<ConnectionSettings> ConnectionSettings::parse(const QString &text, QString *error)
{
    const QString t = text.trimmed();
    ConnectionSettings s;
    if (t.startsWith(QStringLiteral("sqlite:"), Qt::CaseInsensitive)) {
        s.engine = Engine::SQLite;
        s.sqlitePath = t.mid(7);
        if (s.sqlitePath.startsWith(QStringLiteral("//")))
            s.sqlitePath = s.sqlitePath.mid(2);
        if (s.sqlitePath.isEmpty()) {
            if (error)
                *error = QStringLiteral("The database setting names no file.");
            return std::nullopt;
        }
        return s;
    }
    if (t.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive)
        || t.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive)) {
        const QUrl url(t);
        // A server on this machine may be named by its socket folder, as libpq writes it: ?host=/folder.
        const QUrlQuery query(url);
        const QString socketFolder = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
        const QString host = socketFolder.startsWith(u'/') ? socketFolder : url.host();
        if (!url.isValid() || host.isEmpty()) {
            if (error)
                *error = QStringLiteral("The database setting is not a valid PostgreSQL address.");
            return std::nullopt;
        }
        if (!url.password().isEmpty()) {
            if (error)
                *error = QStringLiteral("The database setting must not hold a password; use ~/.pgpass.");
            return std::nullopt;
        }
        s.engine = Engine::PostgreSQL;
        s.host = host;
        const int queryPort = query.queryItemValue(QStringLiteral("port")).toInt();
        s.port = url.port(queryPort > 0 ? queryPort : 5432);
        s.user = url.userName();
        s.database = url.path().mid(1);
        if (s.database.isEmpty())
            s.database = QStringLiteral("surgivant");
        return s;
    }
    if (error)
        *error = QStringLiteral("The database setting must begin with sqlite: or postgresql://.");
    return std::nullopt;
}

QString ConnectionSettings::toString() const
{
    if (engine == Engine::SQLite)
        return QStringLiteral("sqlite:") + sqlitePath;
    QString userPart = user.isEmpty() ? QString() : user + u'@';
    if (host.startsWith(u'/'))
        return QStringLiteral("postgresql://%1/%2?host=%3&port=%4").arg(userPart, database, host).arg(port);
    return QStringLiteral("postgresql://%1%2:%3/%4").arg(userPart, host).arg(port).arg(database);
}

QString ConnectionSettings::serverName() const
{
    return engine == Engine::SQLite ? QStringLiteral("(local)") : host;
}

QString ConnectionSettings::embeddedDefaultPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.local/share");
    return dir + QStringLiteral("/Surgivant/surgivant.db");
}

ConnectionSettings ConnectionSettings::embeddedDefault()
{
    ConnectionSettings s;
    s.sqlitePath = embeddedDefaultPath();
    return s;
}

QString ConnectionSettings::configurationFile()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.config");
    return dir + QStringLiteral("/Surgivant/surgivant.conf");
}

ConnectionSettings ConnectionSettings::configured(QString *error)
{
    QString text = qEnvironmentVariable("SURGIVANT_DATABASE");
    if (text.isEmpty() && QFile::exists(configurationFile())) {
        QSettings file(configurationFile(), QSettings::IniFormat);
        text = file.value(QStringLiteral("Database")).toString();
    }
    if (text.isEmpty())
        return embeddedDefault();
    if (auto parsed = parse(text, error))
        return *parsed;
    return embeddedDefault();
}

bool createPrivateFolder(const QString &path)
{
    const QFileInfo folder(path);
    if (folder.exists())
        return folder.isDir();
    // The parents as the user's umask makes them; the folder itself for its user alone.
    return QDir().mkpath(folder.absolutePath())
           && (QDir().mkdir(folder.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
               || QFileInfo(path).isDir());
}

} // namespace db
