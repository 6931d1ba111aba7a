#pragma once

#include "ConnectionSettings.h"

#include <QString>
#include <QTemporaryDir>

// A PostgreSQL 15 server of one test's own, in a temporary folder and listening only on a socket there,
// so that a test may stop, start or stall it without touching the server other tests share. Run as
// root, the server runs as the postgres user. Removed with the object.
class ThrowawayServer
{
public:
    ThrowawayServer();
    ~ThrowawayServer();
    ThrowawayServer(const ThrowawayServer &) = delete;
    ThrowawayServer &operator=(const ThrowawayServer &) = delete;

    // Creates the cluster on the first call; false (with the reason printed) when it cannot.
    bool start();
    // A fast shut-down, as an administrator's `pg_ctl stop -m fast`.
    bool stop();

    // The server's own database, as the superuser.
    db::ConnectionSettings settings() const;

    // The process id of a server process (for example a connection's backend) may be paused and resumed.
    static bool pause(qint64 pid);
    static bool resume(qint64 pid);

private:
    bool run(const QStringList &command, QString *output = nullptr) const;

    QTemporaryDir m_dir;
    bool m_created = false;
    bool m_running = false;
};
