// The main window's six poll reads on the generated hospital, on the embedded engine or
// (SURGIVANT_BENCH_PG) on PostgreSQL. Each poll, through the read the main window makes, is timed against
// its statement written out by hand with the same bound values, alternately in one run; the poll should
// stay within twice its statement. On PostgreSQL, `workstations` threads, each with its own connection and
// station code, then poll at the main window's intervals for `seconds`: a poll read's p95 should stay
// under 1 ms. Figures go out as FIGURE lines for bench/run.sh.
// Run: build/bin/bench_polls [patients] [workstations] [seconds]
#include "BenchDatabase.h"
#include "Connection.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "poll_queries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

namespace {

constexpr int runs = 101;

struct Poll
{
    const char *name;
    int intervalMs;
    // As the main window reads it: whether rows wait, or for the discharge notices their count.
    std::function<int(db::Connection &, const QString &station)> read;
    QString sql; // the same read written out by hand
    bool withStation;
};

// The statements the polls' procedures run, with the station as their one bound value where they take it.
QList<Poll> polls()
{
    const QString name = QStringLiteral("COALESCE(m.LastName || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                                        "COALESCE(m.MiddleName, ''), d.PatientName, '')");
    const QString doctors = QStringLiteral("COALESCE(s.LastName || ', ' || COALESCE(s.FirstName, ''), '') AS \"Surgeon\", "
                                           "COALESCE(an.LastName || ', ' || COALESCE(an.FirstName, ''), '') AS \"Anesthesiologist\", ");
    const QString joins = QStringLiteral("FROM SCHEDULE..tbORScheduleDetails d "
                                         "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = d.HospNum "
                                         "LEFT JOIN BUILD_FILE..tbCoDoctor s ON s.DoctorID = d.DoctorID1 "
                                         "LEFT JOIN BUILD_FILE..tbCoDoctor an ON an.DoctorID = d.DoctorID2 ");
    const QString admission = QStringLiteral("(SELECT MIN(p.IDNum) FROM PATIENT_DATA..tbPatient p WHERE p.HospNum = d.HospNum "
                                             "AND p.DcrDate IS NULL)");
    return {
        {"schedule requests", 5000, [](db::Connection &c, const QString &) { return int(shell::scheduleRequestsWaiting(c)); },
         QStringLiteral("SELECT ") + name + QStringLiteral(" AS \"Patient Name\", COALESCE(d.ProcedureDesc, '') AS \"Procedure\", ")
             + doctors
             + QStringLiteral(
                 "d.StartTime AS \"Schedule\", CAST(d.TransNum AS VARCHAR(20)) AS \"Request No.\", "
                 "COALESCE(d.ProcedureCode, '') AS \"Code\", COALESCE(d.StationCode, '') AS \"Station\", d.TransNum AS \"TransNum\", "
                 "COALESCE(d.DoctorID1, '') AS \"SurgeonID\", COALESCE(d.DoctorID2, '') AS \"AnesthesiologistID\", "
                 "COALESCE(d.AsstSurgeon1, '') AS \"CoSurgeonID1\", COALESCE(d.AsstSurgeonName1, '') AS \"Co-Surgeon 1\", "
                 "COALESCE(d.AsstSurgeon2, '') AS \"CoSurgeonID2\", COALESCE(d.AsstSurgeonName2, '') AS \"Co-Surgeon 2\", "
                 "COALESCE(d.AsstSurgeon3, '') AS \"CoSurgeonID3\", COALESCE(d.AsstSurgeonName3, '') AS \"Co-Surgeon 3\", "
                 "COALESCE(d.TimeTag, '') AS \"TimeTag\", COALESCE(d.Remarks, '') AS \"Remarks\", d.RequestDate AS \"Requested On\" ")
             + joins + QStringLiteral("WHERE d.RecordStatus = 'R' ORDER BY d.RequestDate, d.TransNum"),
         false},
        {"admitted with a schedule", 5000, [](db::Connection &c, const QString &) { return int(shell::admittedPatientsWithScheduleWaiting(c)); },
         QStringLiteral("SELECT ") + name + QStringLiteral(" AS \"Patient Name\", COALESCE(d.ProcedureDesc, '') AS \"Operation\", ")
             + doctors + QStringLiteral("d.StartTime AS \"Schedule\", ") + admission
             + QStringLiteral(" AS \"Adm #\", COALESCE(d.ProcedureCode, '') AS \"Code\", d.RecordStatus AS \"Status\", "
                              "d.TransNum AS \"TransNum\", COALESCE(r.RoomName, '') AS \"Room\", "
                              "COALESCE(d.Length, 0) AS \"Length (min)\", COALESCE(d.AsstSurgeonName1, '') AS \"Co-Surgeon\", "
                              "COALESCE(d.HospNum, '') AS \"Hospital #\", COALESCE(d.ConfirmedBy, '') AS \"Confirmed By\" ")
             + joins
             + QStringLiteral("LEFT JOIN SCHEDULE..tbORRoom r ON r.RoomID = d.RoomID "
                              "WHERE d.RecordStatus = 'C' AND d.ToBeAdmitted = 1 AND COALESCE(d.ORNotified, '') <> 'Y' AND ")
             + admission + QStringLiteral(" IS NOT NULL ORDER BY d.StartTime, d.TransNum"),
         false},
        {"verified results", 5000, [](db::Connection &c, const QString &s) { return int(shell::verifiedResultsToPrint(c, s)); },
         QStringLiteral("SELECT AutoPrintID, RequestNum, IdNum, RevenueID, ItemID, VerifiedDate, VerifiedBy "
                        "FROM STATION..tbNurseResultsAutoPrint WHERE StationID = ? AND PrintedDate IS NULL "
                        "ORDER BY VerifiedDate, AutoPrintID"),
         true},
        {"panic values", 30000, [](db::Connection &c, const QString &s) { return int(shell::panicValuesUnread(c, s)); },
         QStringLiteral("SELECT PanicID, RequestNum, IdNum, HospNum, LabExamID, Result, ResultDate "
                        "FROM LABORATORY..tbLBPanicValues WHERE StationID = ? AND ReadDate IS NULL ORDER BY ResultDate DESC, PanicID DESC"),
         true},
        {"revoked requests", 60000, [](db::Connection &c, const QString &s) { return int(shell::revokedRequestsUnacknowledged(c, s)); },
         QStringLiteral(
             "SELECT f.RequestNum, COALESCE(m.LastName, '') AS LastName, COALESCE(m.FirstName, '') AS FirstName, "
             "COALESCE(m.MiddleName, '') AS MiddleName, "
             "COALESCE(lb.LabExam, xr.XrayExam, us.UltraExam, '') || ' (' || f.ItemID || ')' AS ExamName, "
             "f.RevokeDate, COALESCE(f.RevokeBy, '') AS RevokeBy, COALESCE(f.RevokeRemarks, '') AS Remarks, f.IdNum, "
             "f.RevAcknow_Date, COALESCE(f.RevAcknow_UserID, '') AS RevAcknow_UserID, f.RequestDate "
             "FROM STATION..tbNurseCommunicationFile f "
             "LEFT OUTER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = f.HospNum "
             "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam lb ON f.RevenueID = 'LB' AND lb.LabExamID = f.ItemID "
             "LEFT OUTER JOIN BUILD_FILE..tbCoXrayExam xr ON f.RevenueID = 'XR' AND xr.XrayExamID = f.ItemID "
             "LEFT OUTER JOIN BUILD_FILE..tbCoUltraExam us ON f.RevenueID = 'US' AND us.UltraExamID = f.ItemID "
             "WHERE f.StationID = ? AND f.RecordStatus = 'R' AND f.RevAcknow_Date IS NULL "
             "ORDER BY f.RevokeDate DESC, f.RequestNum DESC"),
         true},
        {"discharge notices", 60000, [](db::Connection &c, const QString &) { return shell::dischargeNoticeCount(c); },
         QStringLiteral("SELECT COUNT(*) AS recCount FROM STATION..TBNURSEDISCHARGENOTICE n "
                        "WHERE n.RECORDSTATUS IN ('S', 'F') AND NOT EXISTS (SELECT 1 FROM STATION..tbNurseDepartmentClearance d "
                        "WHERE d.IDNum = n.IDNUM AND d.DepartmentCode = 'OR' AND d.ClearDate IS NOT NULL)"),
         false},
    };
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double percentile(const QList<double> &sorted, double p)
{
    const qsizetype at = qBound<qsizetype>(0, qsizetype(std::ceil(p * sorted.size())) - 1, sorted.size() - 1);
    return sorted.at(at);
}

double msSince(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// Each poll against its statement, alternately, for the operating room's station.
bool pollsAgainstStatements(db::Connection &c, const char *engine)
{
    const QString station = QStringLiteral("OR");
    bool allPass = true;
    std::printf("\n%-26s %6s %12s %12s %7s\n", "poll", "rows", "poll ms", "statement ms", "ratio");
    for (const Poll &poll : polls()) {
        const db::Params params = poll.withStation ? db::Params{station} : db::Params{};
        QList<double> polled, direct;
        const bool counting = poll.sql.contains(QLatin1String("COUNT(*)"));
        int rows = 0;
        int seen = 0;
        int counted = 0;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            seen = poll.read(c, station);
            polled.append(msSince(timer));
            timer.restart();
            db::ResultSet rs = c.query(poll.sql, params);
            rows = 0;
            while (rs.next()) {
                if (counting)
                    counted = db::value::integer(rs.value(0));
                ++rows;
            }
            direct.append(msSince(timer));
        }
        // The statement must read what the poll reads, or the two times compare nothing.
        const int expected = counting ? counted : int(rows > 0);
        if (seen != expected)
            std::printf("  the poll saw %d, its statement %d\n", seen, expected);
        const double p = median(polled);
        const double d = median(direct);
        // Below a twentieth of a millisecond both are the round trip alone.
        const bool pass = p <= 2 * qMax(d, 0.05) && seen == expected;
        allPass = allPass && pass;
        std::printf("%-26s %6d %12.3f %12.3f %7.2f\n", poll.name, rows, p, d, p / qMax(d, 0.001));
        printFigure(qPrintable(QStringLiteral("poll %1 (%2 rows), median").arg(QLatin1String(poll.name)).arg(rows)), engine,
                    QStringLiteral("%1 ms").arg(p, 0, 'f', 3), QStringLiteral("<= 2 x statement %1 ms").arg(d, 0, 'f', 3), pass);
    }
    return allPass;
}

// `workstations` threads polling at the main window's intervals, each poll starting at a random moment
// of its first interval; every read's time. A failing read is counted and the polls go on, as the main
// window's do.
bool workstationsPolling(const db::ConnectionSettings &settings, int workstations, int seconds, const char *engine)
{
    // The round trip of the emptiest statement, timed alongside as the floor under every poll read.
    QList<Poll> all = polls();
    const qsizetype pollCount = all.size();
    all.append({"round trip (SELECT 1)", 5000, [](db::Connection &c, const QString &) { return int(c.query(QStringLiteral("SELECT 1")).next()); },
                QString(), false});
    std::mutex opening;
    std::mutex collecting;
    QList<QList<double>> latencies(all.size());
    std::atomic<int> failures = 0;
    std::atomic<int> ready = 0;
    std::vector<std::thread> threads;
    for (int w = 0; w < workstations; ++w)
        threads.emplace_back([&, w] {
            const QString station = bench::stationCodes().at(w % bench::stationCodes().size());
            std::unique_ptr<db::Connection> c;
            try {
                {
                    std::lock_guard<std::mutex> lock(opening);
                    c = hospital_db::open(settings, hospital_db::Demo::Never);
                }
                // A workstation polls all day: before the measured time its connection has read each poll
                // more often than the five times PostgreSQL plans a prepared statement afresh.
                for (int round = 0; round < 6; ++round)
                    for (const Poll &p : all)
                        p.read(*c, station);
            } catch (const db::DbError &e) {
                ++failures;
                ++ready;
                std::fprintf(stderr, "workstation %d cannot start polling: %s\n", w, e.what());
                return;
            }
            ++ready;
            while (ready < workstations)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            QRandomGenerator random(quint32(4000 + w));
            QList<qint64> due;
            for (const Poll &p : all)
                due.append(random.bounded(p.intervalMs));
            QList<QList<double>> own(all.size());
            QElapsedTimer clock;
            clock.start();
            const qint64 end = qint64(seconds) * 1000;
            for (;;) {
                const auto next = std::min_element(due.begin(), due.end());
                if (*next >= end)
                    break;
                const qsizetype k = next - due.begin();
                const qint64 wait = *next - clock.elapsed();
                if (wait > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
                QElapsedTimer timer;
                timer.start();
                try {
                    all.at(k).read(*c, station);
                    own[k].append(msSince(timer));
                } catch (const db::DbError &e) {
                    ++failures;
                    std::fprintf(stderr, "workstation %d, %s: %s\n", w, all.at(k).name, e.what());
                }
                due[k] += all.at(k).intervalMs;
            }
            std::lock_guard<std::mutex> lock(collecting);
            for (qsizetype k = 0; k < all.size(); ++k)
                latencies[k] += own.at(k);
            c.reset();
        });
    for (std::thread &t : threads)
        t.join();

    const QString what = QStringLiteral("%1 workstations polling for %2 s").arg(workstations).arg(seconds);
    std::printf("\n%s\n%-26s %7s %9s %9s %9s\n", qPrintable(what), "poll", "reads", "p50 ms", "p95 ms", "p99 ms");
    QList<double> every;
    for (qsizetype k = 0; k < all.size(); ++k) {
        QList<double> sorted = latencies.at(k);
        std::sort(sorted.begin(), sorted.end());
        if (k < pollCount)
            every += sorted;
        if (!sorted.isEmpty())
            std::printf("%-26s %7lld %9.3f %9.3f %9.3f\n", all.at(k).name, static_cast<long long>(sorted.size()),
                        percentile(sorted, 0.5), percentile(sorted, 0.95), percentile(sorted, 0.99));
    }
    std::sort(every.begin(), every.end());
    if (every.isEmpty()) {
        printFigure(qPrintable(what + QStringLiteral(", a poll read p50/p95/p99")), engine, QStringLiteral("no reads"),
                    QStringLiteral("p95 < 1 ms"), false);
        return false;
    }
    const double p95 = percentile(every, 0.95);
    const bool pass = p95 < 1.0 && failures == 0;
    QList<double> floor = latencies.last();
    std::sort(floor.begin(), floor.end());
    if (!floor.isEmpty())
        printFigure(qPrintable(what + QStringLiteral(", a round trip of SELECT 1 p50/p95/p99")), engine,
                    QStringLiteral("%1/%2/%3 ms")
                        .arg(percentile(floor, 0.5), 0, 'f', 3)
                        .arg(percentile(floor, 0.95), 0, 'f', 3)
                        .arg(percentile(floor, 0.99), 0, 'f', 3),
                    QStringLiteral("-"), true);
    printFigure(qPrintable(what + QStringLiteral(", a poll read p50/p95/p99 (%1 reads, %2 failed)").arg(every.size()).arg(int(failures))),
                engine,
                QStringLiteral("%1/%2/%3 ms")
                    .arg(percentile(every, 0.5), 0, 'f', 3)
                    .arg(p95, 0, 'f', 3)
                    .arg(percentile(every, 0.99), 0, 'f', 3),
                QStringLiteral("p95 < 1 ms, none failed"), pass);
    return pass;
}

} // namespace

int main(int argc, char **argv)
{
    db::value::readTimeZoneOnce();
    QCoreApplication app(argc, argv);
    const int patients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int workstations = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100;
    const int seconds = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 60;

    BenchDatabase database;
    const char *engine = database.engineName();
    bool pass;
    {
        auto connection = hospital_db::open(database.settings(), hospital_db::Demo::Never);
        bench::generateHospital(*connection, bench::HospitalSize::ofPatients(patients));
        pass = pollsAgainstStatements(*connection, engine);
    }
    if (database.settings().engine == db::Engine::PostgreSQL)
        pass = workstationsPolling(database.settings(), workstations, seconds, engine) && pass;
    return pass ? 0 : 1;
}
