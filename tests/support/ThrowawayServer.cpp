/*
 * Drives the PostgreSQL command-line tools as child processes and records in two flags how far the
 * server has come: m_created once the data folder holds a cluster, m_running while the server is
 * believed to be up. The methods that control the server build a command line and hand it to
 * run(), which deals with the root account and prints failures. start() may follow stop() or
 * crash() and finds the same data again, while startStandbyOf() fills the data folder from another
 * server and so must come before this object's first start().
 */
#include "ThrowawayServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace {

const QString Bin = QStringLiteral("/usr/lib/postgresql/15/bin/");

} // namespace

namespace {

QString parentFolder()
{
    const QString folder = qEnvironmentVariable("SURGIVANT_TEST_PG_FOLDER");
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

} // namespace

ThrowawayServer::ThrowawayServer() : m_dir(parentFolder() + QStringLiteral("/surgivant-pg-XXXXXX")) {}

ThrowawayServer::~ThrowawayServer()
{
    // The stop has to happen in this body: m_dir is destroyed after it and removes the folder the
    // server works in.
    if (m_running)
        run({Bin + QStringLiteral("pg_ctl"), QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
             QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
}

bool ThrowawayServer::run(const QStringList &command, QString *output) const
{
    QStringList args = command;
    QString program = args.takeFirst();
    // initdb refuses root: the server's files and processes belong to the postgres user.
    if (geteuid() == 0) {
        // `--` ends runuser's own options, so that a tool's -D or -U reaches the tool.
        args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args;
        program = QStringLiteral("runuser");
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // A program that cannot be started or takes over two minutes fails here too. pg_ctl's own
    // limit of 60 seconds ends first, so its message is still read.
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    const QString text = QString::fromLocal8Bit(p.readAll());
    if (output)
        *output = text;
    if (!ok)
        qWarning("%s %s failed: %s", qPrintable(program), qPrintable(args.join(u' ')), qPrintable(text));
    return ok;
}

bool ThrowawayServer::ownFolder() const
{
    if (!m_dir.isValid())
        return false;
    if (geteuid() == 0) {
        // QTemporaryDir opens the folder to its creator alone, here root, so the postgres user
        // could not enter it without the chown.
        const passwd *pg = getpwnam("postgres");
        if (!pg || chown(QFile::encodeName(m_dir.path()).constData(), pg->pw_uid, pg->pw_gid) != 0) {
            qWarning("The postgres user cannot own %s", qPrintable(m_dir.path()));
            return false;
        }
    }
    return true;
}

bool ThrowawayServer::start()
{
    if (!m_dir.isValid())
        return false;
    const QString data = m_dir.filePath(QStringLiteral("data"));
    // The flag is set only after initdb succeeds, so a later start() keeps the data of the earlier
    // run.
    if (!m_created) {
        if (!ownFolder())
            return false;
        if (!run({Bin + QStringLiteral("initdb"), QStringLiteral("-D"), data, QStringLiteral("-U"),
                  QStringLiteral("postgres"), QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                  QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")}))
            return false;
        m_created = true;
    }
    // -w holds the call until the server accepts connections, so a test may connect as soon as
    // this returns true. The log file takes the server's output.
    m_running = run({Bin + QStringLiteral("pg_ctl"), QStringLiteral("-D"), data, QStringLiteral("-l"),
                     m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("-t"),
                     QStringLiteral("60"), QStringLiteral("-o"),
                     QStringLiteral("-c listen_addresses='' -k %1 -c fsync=off").arg(m_dir.path()),
                     QStringLiteral("start")});
    return m_running;
}

bool ThrowawayServer::stop()
{
    if (!m_running)
        return true;
    // A failed stop leaves m_running true, and the destructor then tries once more.
    m_running = !run({Bin + QStringLiteral("pg_ctl"), QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                      QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
    return !m_running;
}

bool ThrowawayServer::crash()
{
    if (!m_running)
        return true;
    m_running = !run({Bin + QStringLiteral("pg_ctl"), QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                      QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
    return !m_running;
}

bool ThrowawayServer::startStandbyOf(const ThrowawayServer &primary)
{
    // A folder that already holds a cluster is turned down, since pg_basebackup needs an empty
    // target.
    if (m_created || !primary.m_running || !ownFolder())
        return false;
    const db::ConnectionSettings from = primary.settings();
    if (!run({Bin + QStringLiteral("pg_basebackup"), QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
              QStringLiteral("-R"), QStringLiteral("-X"), QStringLiteral("stream"), QStringLiteral("-c"),
              QStringLiteral("fast"), QStringLiteral("-h"), from.host, QStringLiteral("-p"), from.port,
              QStringLiteral("-U"), from.user}))
        return false;
    // With the copied data counted as the cluster, start() skips initdb.
    m_created = true;
    return start();
}

bool ThrowawayServer::promote()
{
    return m_running
           && run({Bin + QStringLiteral("pg_ctl"), QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                   QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("promote")});
}

db::ConnectionSettings ThrowawayServer::settings() const
{
    db::ConnectionSettings s;
    s.engine = db::Engine::PostgreSQL;
    // The port still matters with a folder as host, because it is part of the socket file's name;
    // servers in different folders can all use 5432.
    s.host = m_dir.path(); // a folder: the server's socket
    s.port = QStringLiteral("5432");
    s.database = QStringLiteral("postgres");
    s.user = QStringLiteral("postgres");
    return s;
}

bool ThrowawayServer::pause(qint64 pid)
{
    // kill() takes 0 or a negative number as a process group, so these are refused before the
    // call.
    return pid > 0 && ::kill(pid_t(pid), SIGSTOP) == 0;
}

bool ThrowawayServer::resume(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), SIGCONT) == 0;
}
