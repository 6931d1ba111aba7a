/*
 * Turns a text that says which database to open into checked settings, and those settings back
 * into text. configured() picks the text and hands it to parse(), which splits off SQLite paths
 * itself and leaves PostgreSQL addresses to libpq, then applies stricter rules through refusal().
 * The accepted fields feed toString(), which writes an address parse() can read again, and
 * conninfo(), which writes key=value settings. A refused text yields no settings from parse(),
 * only a reason in the optional error string; configured() then falls back to the embedded
 * database. The last function prepares a folder and shares no state with the settings.
 */
#include "ConnectionSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <libpq-fe.h>

namespace db {

namespace {

const QString DefaultDatabase = QStringLiteral("surgivant");

std::optional<ConnectionSettings> refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

// The entries of a libpq list (hosts, host addresses, ports); none for an empty text.
QStringList listOf(const QString &value)
{
    // Splitting an empty text would give one empty entry, so an unset field would count as one
    // server and be refused by emptyEntry().
    return value.isEmpty() ? QStringList() : value.split(u',');
}

// libpq reads an empty entry of a list as its default: a list that has one names a server by chance.
QString emptyEntry(const QString &keyword, const QString &value)
{
    // Spaces alone count as empty too: "a, ,b" is refused just as "a,,b" is. An unset value has no
    // entries and passes.
    for (const QString &entry : listOf(value))
        if (entry.trimmed().isEmpty())
            return QStringLiteral("The database setting's %1 list \"%2\" has an empty entry.").arg(keyword, value);
    return {};
}

// The program's own rules, on the fields libpq parsed from the address.
QString refusal(const ConnectionSettings &s)
{
    // Returns the reason for refusing the settings, or an empty text when they pass. The checks
    // build on each other: empty entries are ruled out before entries are counted or read as
    // numbers.
    const QString hostAddresses = s.parameter(QStringLiteral("hostaddr"));
    // A host address or a service entry can stand in for the host, so only the lack of all three
    // is refused.
    if (s.host.isEmpty() && hostAddresses.isEmpty() && s.parameter(QStringLiteral("service")).isEmpty())
        return QStringLiteral("The database setting names no server: give its host (a server name, or a socket "
                              "folder such as /var/run/postgresql).");
    for (const auto &[keyword, value] : {std::pair{QStringLiteral("host"), s.host},
                                         std::pair{QStringLiteral("hostaddr"), hostAddresses},
                                         std::pair{QStringLiteral("port"), s.port}})
        if (const QString empty = emptyEntry(keyword, value); !empty.isEmpty())
            return empty;
    const QStringList hosts = listOf(s.host);
    for (const QString &host : hosts)
        if (host.contains(u'/') && !host.startsWith(u'/'))
            return QStringLiteral("The database setting's host \"%1\" is neither a server name nor a socket folder "
                                  "(a socket folder begins with /).")
                .arg(host);
    const QStringList addresses = listOf(hostAddresses);
    // libpq pairs the two lists by position, so two hosts with three addresses cannot be matched.
    // Either list may be missing altogether.
    if (!hosts.isEmpty() && !addresses.isEmpty() && hosts.size() != addresses.size())
        return QStringLiteral("The database setting names %1 hosts but %2 host addresses.").arg(hosts.size()).arg(addresses.size());
    const QStringList ports = listOf(s.port);
    for (const QString &port : ports) {
        bool ok = false;
        // toInt() clears ok for text such as "5432x", which leaves n at 0. An unset port never
        // enters this loop and is left to libpq.
        const int n = port.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > 65535)
            return QStringLiteral("The database setting's port \"%1\" is not a port number (1 to 65535).").arg(port);
    }
    // When a service alone names the server, both lists are empty and the count is taken as 1.
    // With hosts "a,b", the ports "5432" and "5432,5433" pass, while three ports are refused.
    const qsizetype servers = qMax(qMax(hosts.size(), addresses.size()), qsizetype(1));
    if (ports.size() > 1 && ports.size() != servers)
        return QStringLiteral("The database setting names %1 servers but %2 ports: give one port for all of them, or "
                              "one for each.")
            .arg(servers)
            .arg(ports.size());
    return {};
}

QString quoted(const QString &value)
{
    QString v = value;
    // Backslashes are doubled first; in the other order the backslash put before a quote would be
    // doubled as well and the quote would end the value. O'Hara becomes 'O\'Hara'.
    v.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + v + u'\'';
}

// `readable` lists the characters left as they are, such as the slashes of a socket folder; other
// reserved characters become %XX, so they cannot be taken for the address's own separators.
QString percentEncoded(const QString &value, const QByteArray &readable = {})
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, readable));
}

} // namespace

std::optional<ConnectionSettings> ConnectionSettings::parse(const QString &text, QString *error)
{
    const QString t = text.trimmed();
    ConnectionSettings s;
    if (t.startsWith(QStringLiteral("sqlite:"), Qt::CaseInsensitive)) {
        s.engine = Engine::SQLite;
        s.sqlitePath = t.mid(7);
        if (s.sqlitePath.startsWith(QStringLiteral("//")))
            s.sqlitePath = s.sqlitePath.mid(2);
        if (s.sqlitePath.isEmpty())
            return refuse(error, QStringLiteral("The database setting names no file."));
        return s;
    }
    char *parseError = nullptr;
    // Only parses the text, without connecting or filling in defaults, so an option the text
    // leaves out has a null value.
    PQconninfoOption *options = PQconninfoParse(t.toUtf8().constData(), &parseError);
    if (!options) {
        const QString why = parseError ? QString::fromUtf8(parseError).trimmed() : QStringLiteral("out of memory");
        // libpq allocated the message, so libpq frees it, after its text has been copied into
        // `why`. A null pointer is accepted here.
        PQfreemem(parseError);
        return refuse(error, QStringLiteral("The database setting is not an address Surgivant can read (%1). Give "
                                            "sqlite:/path/to/file.db, a postgresql:// address or libpq's key=value "
                                            "settings.")
                                 .arg(why));
    }
    s.engine = Engine::PostgreSQL;
    QString why;
    // The array ends at an entry with a null keyword. The first refusal leaves the loop by break,
    // not return, so that PQconninfoFree() below still runs.
    for (const PQconninfoOption *o = options; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QString keyword = QString::fromUtf8(o->keyword);
        const QString value = QString::fromUtf8(o->val);
        if (keyword == u"password")
            why = QStringLiteral("The database setting must not hold a password; use ~/.pgpass or PGPASSWORD.");
        else if (keyword == u"application_name")
            why = QStringLiteral("The database setting must not set application_name: Surgivant names each of its "
                                 "sessions itself, to find them again after a lost connection.");
        // The driver takes a semicolon for the end of a setting and would cut the value there.
        else if (value.contains(u';'))
            why = QStringLiteral("The database setting's %1 holds a semicolon, which the PostgreSQL driver cannot pass on.")
                      .arg(keyword);
        if (!why.isEmpty())
            break;
        if (keyword == u"host")
            s.host = value;
        else if (keyword == u"port")
            s.port = value;
        else if (keyword == u"dbname")
            s.database = value;
        else if (keyword == u"user")
            s.user = value;
        else
            s.parameters.append({keyword, value});
    }
    // The strings were copied into QStrings above, so nothing in `s` points into the freed array.
    PQconninfoFree(options);
    // Skipped when the loop has already refused, because it may have stopped with the fields only
    // partly filled.
    if (why.isEmpty())
        why = refusal(s);
    if (!why.isEmpty())
        return refuse(error, why);
    // Addresses without a database have always meant the hospital's; a service names its own.
    if (s.database.isEmpty() && s.parameter(QStringLiteral("service")).isEmpty())
        s.database = DefaultDatabase;
    return s;
}

QString ConnectionSettings::parameter(const QString &keyword) const
{
    // A parameter that is absent and one set to an empty value both give an empty text.
    for (const auto &[key, value] : parameters)
        if (key == keyword)
            return value;
    return {};
}

QString ConnectionSettings::toString() const
{
    if (engine == Engine::SQLite)
        return QStringLiteral("sqlite:") + sqlitePath;
    const QString userPart = user.isEmpty() ? QString() : percentEncoded(user) + u'@';
    QString server;
    QStringList query;
    // One server by its name is written as usual; lists and socket folders go in the query, where libpq
    // keeps every host with its own port.
    if (!host.isEmpty() && !host.contains(u',') && !host.startsWith(u'/') && !port.contains(u',')) {
        // An IPv6 address has colons of its own; the brackets keep them apart from the port, as in
        // [::1]:5432.
        server = host.contains(u':') ? u'[' + host + u']' : host;
        if (!port.isEmpty())
            server += u':' + port;
    } else {
        if (!host.isEmpty())
            query.append(QStringLiteral("host=") + percentEncoded(host, "/,"));
        if (!port.isEmpty())
            query.append(QStringLiteral("port=") + percentEncoded(port, ","));
    }
    for (const auto &[keyword, value] : parameters)
        query.append(keyword + u'=' + percentEncoded(value, "/,:"));
    QString text = QStringLiteral("postgresql://") + userPart + server + u'/' + percentEncoded(database);
    if (!query.isEmpty())
        text += u'?' + query.join(u'&');
    return text;
}

QString ConnectionSettings::conninfo() const
{
    QStringList fields;
    for (const auto &[keyword, value] : {std::pair{"host", host}, std::pair{"port", port}, std::pair{"dbname", database},
                                         std::pair{"user", user}})
        if (!value.isEmpty())
            fields.append(QLatin1String(keyword) + u'=' + quoted(value));
    for (const auto &[keyword, value] : parameters)
        fields.append(keyword + u'=' + quoted(value));
    return fields.join(u' ');
}

QString ConnectionSettings::serverName() const
{
    if (engine == Engine::SQLite)
        return QStringLiteral("(local)");
    if (!host.isEmpty())
        return host;
    const QString address = parameter(QStringLiteral("hostaddr"));
    // Reached only without a host: the numeric address comes first, then the name of the service.
    return address.isEmpty() ? parameter(QStringLiteral("service")) : address;
}

QString ConnectionSettings::embeddedDefaultPath()
{
    // The generic location does not include the application's name, so the path is the same
    // whichever program of the system asks for it.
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
    // A variable that is set but empty counts as unset, and the file is looked at next.
    if (text.isEmpty() && QFile::exists(configurationFile())) {
        QSettings file(configurationFile(), QSettings::IniFormat);
        text = file.value(QStringLiteral("Database")).toString();
    }
    if (text.isEmpty())
        return embeddedDefault();
    // The caller always gets usable settings, so only the text in `error` tells a refused setting
    // from one that was never made.
    if (auto parsed = parse(text, error))
        return *parsed;
    return embeddedDefault();
}

bool createPrivateFolder(const QString &path)
{
    // An existing folder keeps its permissions, and a file of that name gives false. The final
    // isDir() asks afresh, because mkdir() also fails when another process has created the folder
    // in the meantime.
    const QFileInfo folder(path);
    if (folder.exists())
        return folder.isDir();
    // The parents as the user's umask makes them; the folder itself for its user alone.
    return QDir().mkpath(folder.absolutePath())
           && (QDir().mkdir(folder.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
               || QFileInfo(path).isDir());
}

} // namespace db
