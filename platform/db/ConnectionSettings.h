#pragma once

#include "Dialect.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace db {

// Which hospital database to open. Written as a text:
//   sqlite:/path/to/surgivant.db
//   a PostgreSQL address as libpq reads it, a URI or key=value settings, with every parameter libpq knows:
//     postgresql://nurse@hisdb01:5432,hisdb02:5432/hospital?target_session_attrs=read-write
//     host=hisdb01,hisdb02 port=5432 dbname=hospital user=nurse target_session_attrs=read-write
//     postgresql://nurse@/hospital?host=/folder/of/the/socket&port=5432   (a server on a local socket)
// No password is ever part of it: libpq takes the password from ~/.pgpass or the PGPASSWORD variable.
struct ConnectionSettings
{
    Engine engine = Engine::SQLite;
    QString sqlitePath;
    // PostgreSQL, as libpq has them: host and port may be lists, one port for every host or one each;
    // an empty field is left to libpq.
    QString host;
    QString port;
    QString database;
    QString user;
    // Every other parameter of the address, by libpq's keyword, in libpq's order.
    QList<std::pair<QString, QString>> parameters;

    static std::optional<ConnectionSettings> parse(const QString &text, QString *error = nullptr);
    QString toString() const;
    // The whole address as libpq's key=value settings, for the driver.
    QString conninfo() const;
    // A name for the status bar: the host (or hosts), or the file.
    QString serverName() const;
    // The value of another parameter of the address; empty when it sets none.
    QString parameter(const QString &keyword) const;

    // The embedded database in the user's data folder.
    static ConnectionSettings embeddedDefault();
    static QString embeddedDefaultPath();
    // The environment variable SURGIVANT_DATABASE, else the Database= line of surgivant.conf in the
    // user's configuration folder, else the embedded database.
    static ConnectionSettings configured(QString *error = nullptr);
    static QString configurationFile();
};

// Creates the folder `path` (with its parents) when it is missing, readable by this user only, as the
// embedded database's folder must be: it holds the patients, the hashes and the cipher key. True when
// the folder is there afterwards.
bool createPrivateFolder(const QString &path);

} // namespace db
