// The main window's six poll reads on the generated hospital, on the embedded engine or
// (SURGIVANT_BENCH_PG) on PostgreSQL. Each poll, through the read the main window makes, is timed
// against the warm bare engine running the statements that read needed, alternately in one run:
// medians; a poll should stay within twice the engine. On PostgreSQL, `workstations` threads, each with its own
// connection and station code, then poll at the main window's intervals for `seconds`, every poll read
// followed by the bare engine running what it sent on the same session: a poll read's p95 should stay
// within twice the engine's. Figures go out as FIGURE lines for bench/run.sh.
// Run: build/bin/bench_polls [patients] [workstations] [seconds]
#include "BenchFigures.h"
#include "BenchStart.h"
#include "Connection.h"
#include "EngineTiming.h"
#include "HospitalDatabase.h"
#include "HospitalGenerator.h"
#include "poll_queries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

namespace {

constexpr int runs = 101;
constexpr double ratioTarget = 2.0;
// Below a twentieth of a millisecond a read is its round trip and the driver's call alone.
constexpr double floorMs = 0.05;
constexpr double p95RatioTarget = 2.0;

struct Poll
{
    const char *name;
    int intervalMs;
    // As the main window reads it: whether rows wait, or for the discharge notices their count.
    std::function<int(db::Connection &, const QString &station)> read;
};

const QList<Poll> &polls()
{
    static const QList<Poll> all = {
        {"schedule requests", 5000, [](db::Connection &c, const QString &) { return int(shell::scheduleRequestsWaiting(c)); }},
        {"admitted with a schedule", 5000,
         [](db::Connection &c, const QString &) { return int(shell::admittedPatientsWithScheduleWaiting(c)); }},
        {"verified results", 5000, [](db::Connection &c, const QString &s) { return int(shell::verifiedResultsToPrint(c, s)); }},
        {"panic values", 30000, [](db::Connection &c, const QString &s) { return int(shell::panicValuesUnread(c, s)); }},
        {"revoked requests", 60000,
         [](db::Connection &c, const QString &s) { return int(shell::revokedRequestsUnacknowledged(c, s)); }},
        {"discharge notices", 60000, [](db::Connection &c, const QString &) { return shell::dischargeNoticeCount(c); }},
    };
    return all;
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

// Each poll against the engine on its statements, for the operating room's station.
bool pollsAgainstTheEngine(db::Connection &c, const char *engineName)
{
    const QString station = QStringLiteral("OR");
    bool allPass = true;
    std::printf("\n%-26s %6s %10s %6s %12s %12s %7s\n", "poll", "seen", "statements", "rows", "poll ms", "engine ms", "ratio");
    for (const Poll &poll : polls()) {
        int seen = 0;
        const bench::Timing t = bench::timeAgainstEngine(c, runs, [&] { seen = poll.read(c, station); });
        std::printf("%-26s %6d %10d %6d %12.3f %12.3f %7.2f\n", poll.name, seen, t.statements, t.rows, t.programMs,
                    t.baselineMs, t.programMs / qMax(t.baselineMs, 0.001));
        const QString what = QStringLiteral("poll %1 (%2 rows), median").arg(QLatin1String(poll.name)).arg(t.rows);
        allPass = bench::printFigure(what, engineName, t, {ratioTarget, floorMs}, true, {},
                                     QStringLiteral("the database layer's work per call (names mapped, text scanned, "
                                                    "time-out watch, rows copied into variants and the procedure's "
                                                    "result built again)"))
                  && allPass;
    }
    return allPass;
}

// `workstations` threads polling at the main window's intervals, each poll starting at a random moment
// of its first interval, each read followed by the bare engine running the statements the read sent
// (recorded beforehand for each station) on the workstation's session. A failing read is counted and the polls go on, as the
// main window's do.
bool workstationsPolling(db::Connection &recording, const db::ConnectionSettings &settings, int workstations,
                         int seconds, const char *engineName)
{
    // The statements of each poll for each station, as a workstation's read sends them.
    QHash<QString, QList<QList<db::SentStatement>>> sentBy;
    for (const QString &station : bench::stationCodes()) {
        QList<QList<db::SentStatement>> sent;
        for (const Poll &p : polls()) {
            bench::StatementRecording recorder(recording);
            p.read(recording, station);
            sent.append(recorder.sent());
        }
        sentBy.insert(station, sent);
    }
    const qsizetype pollCount = polls().size();
    std::mutex opening;
    std::mutex collecting;
    QList<double> programLatencies;
    QList<double> engineLatencies;
    QList<QList<double>> perPoll(pollCount);
    std::atomic<int> failures = 0;
    std::atomic<int> ready = 0;
    std::vector<std::thread> threads;
    for (int w = 0; w < workstations; ++w)
        threads.emplace_back([&, w] {
            const QString station = bench::stationCodes().at(w % bench::stationCodes().size());
            const QList<QList<db::SentStatement>> sent = sentBy.value(station);
            std::unique_ptr<db::Connection> c;
            std::unique_ptr<bench::EngineReplay> engine;
            try {
                {
                    std::lock_guard<std::mutex> lock(opening);
                    c = hospital_db::open(settings, hospital_db::Demo::Never);
                    engine = std::make_unique<bench::EngineReplay>(*c);
                }
                // A workstation polls all day: before the measured time its connection has read each poll
                // more often than the five times PostgreSQL plans a prepared statement afresh.
                for (int round = 0; round < 6; ++round)
                    for (qsizetype k = 0; k < pollCount; ++k) {
                        polls().at(k).read(*c, station);
                        engine->run(sent.at(k));
                    }
            } catch (const std::exception &e) {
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
            for (const Poll &p : polls())
                due.append(random.bounded(p.intervalMs));
            QList<double> ownProgram, ownEngine;
            QList<QList<double>> ownPerPoll(pollCount);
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
                try {
                    QElapsedTimer timer;
                    timer.start();
                    polls().at(k).read(*c, station);
                    ownProgram.append(msSince(timer));
                    ownPerPoll[k].append(ownProgram.last());
                    timer.restart();
                    engine->run(sent.at(k));
                    ownEngine.append(msSince(timer));
                } catch (const std::exception &e) {
                    ++failures;
                    std::fprintf(stderr, "workstation %d, %s: %s\n", w, polls().at(k).name, e.what());
                }
                due[k] += polls().at(k).intervalMs;
            }
            std::lock_guard<std::mutex> lock(collecting);
            programLatencies += ownProgram;
            engineLatencies += ownEngine;
            for (qsizetype k = 0; k < pollCount; ++k)
                perPoll[k] += ownPerPoll.at(k);
            engine.reset();
            c.reset();
        });
    for (std::thread &t : threads)
        t.join();

    const QString what = QStringLiteral("%1 workstations polling for %2 s").arg(workstations).arg(seconds);
    std::printf("\n%s\n%-26s %7s %9s %9s %9s\n", qPrintable(what), "poll", "reads", "p50 ms", "p95 ms", "p99 ms");
    for (qsizetype k = 0; k < pollCount; ++k) {
        QList<double> sorted = perPoll.at(k);
        std::sort(sorted.begin(), sorted.end());
        if (!sorted.isEmpty())
            std::printf("%-26s %7lld %9.3f %9.3f %9.3f\n", polls().at(k).name, static_cast<long long>(sorted.size()),
                        percentile(sorted, 0.5), percentile(sorted, 0.95), percentile(sorted, 0.99));
    }
    std::sort(programLatencies.begin(), programLatencies.end());
    std::sort(engineLatencies.begin(), engineLatencies.end());
    const QString figure = what + QStringLiteral(", a poll read p95 (%1 reads, %2 failed)").arg(programLatencies.size()).arg(int(failures));
    const auto p95Figure = [&](double p95, double engineP95, bool pass) {
        std::printf("FIGURE\t%s\t%s\t%.3f\t%.3f\t%.2f\t-\t-\tp95 <= %g x the engine's p95, none failed\t%s\n",
                    qPrintable(figure), engineName, p95, engineP95, engineP95 > 0 ? p95 / engineP95 : 0.0, p95RatioTarget,
                    pass ? "ok" : "over");
        std::fflush(stdout);
    };
    if (programLatencies.isEmpty() || engineLatencies.isEmpty()) {
        p95Figure(0, 0, false);
        bench::printReason(figure, engineName, QStringLiteral("no poll was read"));
        return false;
    }
    const double p95 = percentile(programLatencies, 0.95);
    const double engineP95 = percentile(engineLatencies, 0.95);
    std::printf("%-26s %7lld %9.3f %9.3f %9.3f\n", "the engine, same statements", static_cast<long long>(engineLatencies.size()),
                percentile(engineLatencies, 0.5), engineP95, percentile(engineLatencies, 0.99));
    const bool pass = p95 <= p95RatioTarget * qMax(engineP95, floorMs) && failures == 0;
    p95Figure(p95, engineP95, pass);
    if (!pass)
        bench::printReason(figure, engineName,
                           failures ? QStringLiteral("%1 reads failed").arg(int(failures))
                                    : QStringLiteral("the server's own p95 on the same statements is %1 ms")
                                          .arg(engineP95, 0, 'f', 3));
    return pass;
}

} // namespace

int main(int argc, char **argv)
{
    bench::startAsTheProgram();
    QCoreApplication app(argc, argv);
    const int workstations = bench::argumentOr(argc, argv, 2, 100);
    const int seconds = bench::argumentOr(argc, argv, 3, 60);

    const bench::OpenedDatabase database;
    const char *engineName = database.engineName();
    db::Connection &c = database.connection();
    database.generateHospital(bench::argumentOr(argc, argv, 1, 1000000));
    bool pass = pollsAgainstTheEngine(c, engineName);
    if (database.settings().engine == db::Engine::PostgreSQL)
        pass = workstationsPolling(c, database.settings(), workstations, seconds, engineName) && pass;
    return pass ? 0 : 1;
}
