// The operating room's discharge notices on the generated hospital, on the embedded engine or
// (SURGIVANT_BENCH_PG) on PostgreSQL: the list of notices billing has not forwarded (among half a million
// orders, nearly all forwarded) and one admission's discharge checks (its order's status, its pending
// requests) should each come within three times the warm engine running the statements they need,
// timed alternately in one run: medians. Figures go out as FIGURE lines for bench/run.sh.
// Run: build/bin/bench_discharge [patients]
#include "BenchFigures.h"
#include "BenchStart.h"
#include "Connection.h"
#include "EngineTiming.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "notice_queries.h"
#include "transfer_queries.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int runs = 101;

bool timed(db::Connection &c, const char *engineName, const QString &what, const std::function<void()> &action)
{
    const bench::Timing t = bench::timeAgainstEngine(c, runs, action);
    std::printf("%-40s %10d %6d %6d %12.3f %12.3f\n", qPrintable(what), t.statements, t.needed, t.rows, t.programMs,
                t.baselineMs);
    // Below a twentieth of a millisecond a read is its round trip and the driver's call alone.
    return bench::printFigure(QStringLiteral("%1 (%2 rows), median").arg(what).arg(t.rows), engineName, t, {3.0, 0.05});
}

} // namespace

int main(int argc, char **argv)
{
    bench::startAsTheProgram();
    QCoreApplication app(argc, argv);
    const bench::OpenedDatabase database;
    const char *engineName = database.engineName();
    database.generateHospital(bench::argumentOr(argc, argv, 1, 1000000));
    db::Connection &c = database.connection();
    // One admission whose processing sheet billing has printed, so that every check runs.
    const QString idNum = bench::idNum(4);
    c.execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RECORDSTATUS = 'P' WHERE IDNUM = ?"), {idNum});
    const QDateTime now = c.serverNow();
    const discharge::DischargeAttempt attempt{idNum, QDateTime(QDate(2000, 1, 1), QTime(0, 0)), now, now, QStringLiteral("1"),
                                              QStringLiteral("1")};

    std::printf("\n%-40s %10s %6s %6s %12s %12s\n", "read", "statements", "needed", "rows", "program ms", "engine ms");
    int listed = 0;
    bool pass = timed(c, engineName, QStringLiteral("discharge notice list"), [&] { listed = int(discharge::dischargeNotices(c).size()); });
    pass = timed(c, engineName, QStringLiteral("one admission's discharge checks"), [&] { discharge::dischargeRefusal(c, attempt); })
           && pass;
    std::printf("notices listed: %d\n", listed);
    return pass ? 0 : 1;
}
