// One copy of the program of a user whose database fails every station-log row it is given: each row
// waits in the user's queue, and right after it the copy writes what waits, its own rows and those of the
// user's other copies alike. Started by tst_StationLogQueue:
//   load_queue_writer --database <address> --copy <n> --rows <count>
// Exits 0 once nothing waits any more.
#include "Connection.h"
#include "HospitalDatabase.h"
#include "StationLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto option = [&args](const char *name) {
        const qsizetype at = args.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
    };
    const auto settings = db::ConnectionSettings::parse(option("--database"));
    if (!settings) {
        std::fprintf(stderr, "No database.\n");
        return 2;
    }
    const int copy = option("--copy").toInt();
    const int rows = option("--rows").toInt();
    int pending = 0;
    try {
        const std::unique_ptr<db::Connection> connection = hospital_db::open(*settings, hospital_db::Demo::Never);
        db::Connection &c = *connection;
        for (int row = 1; row <= rows; ++row) {
            c.failStatement(1, db::Fault::FromThenOn, db::ErrorKind::LostConnection);
            core::WriteStationLog(c, QStringLiteral("Q%1-%2").arg(copy).arg(row, 4, 10, QLatin1Char('0')),
                                  QStringLiteral("QUEUED"), QStringLiteral("1001"), QStringLiteral("OR"));
            c.clearFault();
            core::FlushStationLog(c);
        }
        // The other copies may still be queueing rows on a loaded machine: drain until this copy sees the
        // queue empty, within the time the test gives the copies to finish. A row another copy appends
        // after that is its own to write before it ends.
        QElapsedTimer draining;
        draining.start();
        for (;;) {
            core::FlushStationLog(c);
            pending = core::PendingStationLogRows();
            if (pending == 0 || draining.elapsed() > 100000)
                break;
            QThread::msleep(50);
        }
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "copy %d: %s\n", copy, e.what());
        return 2;
    }
    if (pending > 0)
        std::fprintf(stderr, "copy %d: %d rows still wait\n", copy, pending);
    return pending == 0 ? 0 : 1;
}
