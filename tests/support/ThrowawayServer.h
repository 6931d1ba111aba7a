#pragma once

#include "ConnectionSettings.h"

#include <QString>
#include <QTemporaryDir>

// A PostgreSQL 15 server of one test's own, in a temporary folder and listening only on a socket there,
// so that a test may stop, start or stall it without touching the server other tests share. Run as
// root, the server runs as the postgres user. Stopped and removed with the object. The folder is made
// in SURGIVANT_TEST_PG_FOLDER when set (./test.sh names its throwaway cluster's, whose clean-up stops
// every server left in it), else in the temporary folder.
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
    // A hard stop, as when the server's machine fails: `pg_ctl stop -m immediate`.
    bool crash();
    // Makes this server a streaming standby of the running `primary` (a base backup of its data with
    // `pg_basebackup -R`) and starts it; false (printed) when it cannot.
    bool startStandbyOf(const ThrowawayServer &primary);
    // Ends a standby's recovery: it becomes a primary that takes writes.
    bool promote();

    // The server's own database, as the superuser.
    db::ConnectionSettings settings() const;

    // The process id of a server process (for example a connection's backend) may be paused and resumed.
    static bool pause(qint64 pid);
    static bool resume(qint64 pid);

private:
    bool run(const QStringList &command, QString *output = nullptr) const;
    // The folder belongs to the user the server runs as.
    bool ownFolder() const;

    QTemporaryDir m_dir;
    bool m_created = false;
    bool m_running = false;
};
