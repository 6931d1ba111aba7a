#pragma once

#include "Dialect.h"

#include <QString>
#include <optional>

namespace db {

// Which hospital database to open. Written as a text:
//   sqlite:/path/to/surgivant.db
//   postgresql://user@host:port/database
//   postgresql://user@localhost:port/database?host=/folder/of/the/socket   (a server on a local socket)
// No password is ever part of it: the PostgreSQL client library takes the password from ~/.pgpass or
// the PGPASSWORD variable.
struct ConnectionSettings
{
    Engine engine = Engine::SQLite;
    QString sqlitePath;
    QString host;
    int port = 5432;
    QString database;
    QString user;

    static std::optional<ConnectionSettings> parse(const QString &text, QString *error = nullptr);
    QString toString() const;
    // A name for the status bar: the host, or the file.
    QString serverName() const;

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
